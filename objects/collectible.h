#pragma once

// A collectible hidden on the level that a rescue dog sniffs out. Found,
// it is gone from the level and recorded in the player's data for good.

#include <string>

#include "objects/item_side.h"
#include "scene/game_object.h"
#include "scene/typed_object.h"

class cCollectible : public tTyped<OBJECT_TYPE_COLLECTIBLE, cGameObject>, public cItemSide {
public:
    explicit cCollectible(cBaseWidget* owner);
    ~cCollectible() override;

    void Update() override;
    void Draw() override;
    // A kind beginning with "collectible" is its own picture and costs 40
    // bone to search for.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    ResourceAmounts GetPrice() override { return m_Price; }
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // Found when the work is done: recorded, shown, the level told.
    int Work(float dt) override;

    bool IsPresent() override { return m_bPresent; }
    void SetPresent(bool present) override { m_bPresent = present; }

private:
    bool m_bPresent;
    ResourceAmounts m_Price;
};
