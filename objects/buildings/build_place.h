#pragma once

// An empty plot on which the player chooses a production building. It
// keeps the items that the building will make; once a building is made on
// it, it is occupied, and once the building's worker arrives it is built
// and no longer drawn or clicked. It can burn like a building.

#include <string>
#include <vector>

#include "objects/effects/fire_effects.h"
#include "scene/game_object.h"
#include "scene/typed_object.h"

class cBuild;

class cBuildPlace : public tTyped<OBJECT_TYPE_BUILD_PLACE, cGameObject> {
public:
    static constexpr float kFireWorkSeconds = 6.0f;

    explicit cBuildPlace(cBaseWidget* owner);
    ~cBuildPlace() override;

    void Update() override;
    void Draw() override;
    void DrawDebug() override;
    int OnMessage(int code, intptr_t param) override;
    void SetKind(const std::string& kind) override;
    uint32_t GetColor() const override;
    int HitTest(const qim::vec2& point) const override;
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // A firefighter goes to the picture's fire point.
    qim::vec2 GetEntryPoint(const qim::vec2& from, const cObject* unit = nullptr) override;

    virtual void AddLinkedItem(cGameObject* item);
    // The linked items renamed for a building that makes name.
    virtual void SetItemsResource(const std::string& name);
    // Neither built, occupied, burning, worked on, nor the plot whose
    // build menu is open.
    virtual bool IsFreeForBuilding();
    virtual bool IsBurning();
    virtual void SetOnFire();

    const std::vector<cGameObject*>& GetLinkedItems() const { return m_vLinkedItems; }
    bool IsBuilt() const { return m_bBuilt; }
    // Built puts a fire out: nobody could reach it any more.
    void SetBuilt(bool built);
    bool IsOccupied() const { return m_bOccupied; }
    void SetOccupied(bool occupied) { m_bOccupied = occupied; }
    cBuild* GetBuilding() const { return m_pBuilding; }
    void SetBuilding(cBuild* building) { m_pBuilding = building; }
    float GetColourFactor() const { return m_fColourFactor; }
    const cFlames& GetFlames() const { return m_Flames; }

private:
    bool IsMenuOpenOnThis() const;
    void PutOut();

    std::vector<cGameObject*> m_vLinkedItems; // owned by the level
    bool m_bBuilt;
    bool m_bOccupied;
    bool m_bBurning;
    cFlames m_Flames;
    float m_fColourFactor;
    cBuild* m_pBuilding;
};

cBuildPlace* AsBuildPlace(cObject* object);
