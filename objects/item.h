#pragma once

// Things a unit picks up from the level: resource piles in three sizes, a
// dynamite charge, the search object of a "find" task, and the cargo a boat,
// an off-road car or a helicopter fetches. Picking one up makes it vanish;
// the production buildings make theirs reappear. A taken item is neither
// drawn (except in the editor) nor hit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math2d.h"
#include "objects/item_side.h"
#include "scene/game_object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

class cItem : public tTyped<OBJECT_TYPE_ITEM, cGameObject>, public cItemSide {
public:
    static constexpr float kRadius = 36.0f;

    explicit cItem(cBaseWidget* owner);
    ~cItem() override;

    // The spark now and then; a boat's cargo bobs on the water.
    void Update() override;
    void Draw() override;
    // The fish's animation ended: another of its three, at random.
    int OnMessage(int code, intptr_t param) override;
    // The kind's picture, yield, price and spark.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    ResourceAmounts GetPrice() override { return m_Price; }
    ResourceAmounts GetProfit() override { return m_Profit; }
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // A vehicle's cargo takes its work time; anything else is taken at once.
    int Work(float dt) override;
    float GetRadius() override { return kRadius; }
    qim::sRectF GetClickRect() override;

    bool IsPresent() override { return m_iPresent != 0; }
    void SetPresent(bool present) override { m_iPresent = present ? 1 : 0; }
    // The dynamite's barrier, chosen when the level is prepared.
    cGameObject* GetTargetBarrier() override { return m_pTargetBarrier; }
    void SetTargetBarrier(cGameObject* barrier) { m_pTargetBarrier = barrier; }

    bool IsFloating() const { return m_bFloating; }
    bool IsFish() const { return m_bFish; }
    bool IsOffroadCargo() const { return m_bOffroadCargo; }
    bool IsHelicopterCargo() const { return m_bHelicopterCargo; }
    bool HasSpark() const { return m_bHasSpark; }
    const qim::vec2& GetSparkOffset() const { return m_SparkOffset; }
    float GetSparkTimer() const { return m_fSparkTimer; }
    const cSprite& GetSpark() const { return m_Spark; }

private:
    void ResetKind();
    // Off-road, helicopter or boat cargo: fetched by a vehicle.
    bool IsVehicleCargo() const { return m_bFloating || m_bOffroadCargo || m_bHelicopterCargo; }

    int32_t m_iPresent;
    ResourceAmounts m_Price;
    ResourceAmounts m_Profit;
    bool m_bFloating;
    bool m_bFish;
    float m_fBobPhase;
    bool m_bOffroadCargo;
    bool m_bHelicopterCargo;
    cSprite m_Spark;
    bool m_bHasSpark;
    qim::vec2 m_SparkOffset;
    float m_fSparkTimer;
    cGameObject* m_pTargetBarrier;
};

// The item of the object, or null.
cItem* AsItem(cObject* object);

// The dictionary's text of the kind, then a line with the price against the
// level's stock and one with the yield, each only when not all zero. Shared
// by the things units pick up.
std::string PickupHintText(const cObject* object, const std::string& kind, const ResourceAmounts& price,
                           const ResourceAmounts& profit);
// Uniform in [0, 1): one 15-bit draw of the game's generator.
float PickupChance();

// Every kind SetKind gives a picture and a use: each pile in its sizes
// ("food1", "food2"; "food" is "food1"; "food0" the editor's placeholder),
// dynamite, the boat's, the off-road car's and the helicopter's cargo, and
// "find", which stands for every kind that begins with it.
std::vector<std::string> ItemKinds();
