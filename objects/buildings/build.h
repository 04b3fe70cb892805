#pragma once

// A production building and the base of every building. A house, sawmill,
// burger stand, derrick or dog-food plant stands as a ruin (level -1) or
// built at level 0 to 2; workers build it from the ruin and upgrade it for
// wood. Built, it pays its production into the stock at every income tick
// and makes its items reappear at a fixed period. It can burn (down to a
// ruin when nobody puts it out), be robbed, swing while a cop frees it,
// wobble while the bonus of its kind runs, and crumble in a tremble. A
// building made on a plot starts disabled until its worker arrives.

#include <memory>
#include <string>
#include <vector>

#include "objects/buildings/unit_home.h"
#include "objects/effects/fire_effects.h"
#include "scene/game_object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

class cBuildPlace;
class cMan;

// The five production kinds and what they make.
struct sProductionKind {
    const char* m_sKind;
    int32_t m_iResource;   // ResourceKind
    const char* m_sPrefix; // of the sprites
    const char* m_sStartSound;
    const char* m_sItemKind; // what its items are called
    int32_t m_iBonus;        // LevelBonusKind that makes it wobble
    int32_t m_aPrices[3];    // wood from the ruin, to level 1, to level 2
};

// Null for any other kind ("gas" is the derrick's other name).
const sProductionKind* FindProductionKind(const std::string& kind);
// The item kind that a building of the kind makes ("wood" for "sawmill");
// "" for any other kind.
std::string GetProductionItemKind(const std::string& kind);
// Renames an item for a building that makes name: left alone when present
// and already so named; else name, with the "2" of a large pile kept.
void RenameProducedItem(cObject* item, const std::string& name);

class cBuild : public tTyped<OBJECT_TYPE_BUILD, cGameObject>, public cUnitHome {
public:
    static constexpr float kFireMaximum = 100.0f;
    static constexpr float kBuildSeconds = 6.0f;

    explicit cBuild(cBaseWidget* owner);
    ~cBuild() override;

    void Update() override;
    void Draw() override;
    void DrawOverlay() override;
    void DrawDebug() override;
    int OnMessage(int code, intptr_t param) override;
    void SetKind(const std::string& kind) override;
    uint32_t GetColor() const override;
    int HitTest(const qim::vec2& point) const override;
    // Crumbles back to a ruin as the shake runs.
    void OnShakeProgress(float progress) override;
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // The picture of the next level fills as the work runs; a robbed
    // building swings instead.
    int Work(float dt) override;
    qim::vec2 GetEntryPoint(const qim::vec2& from, const cObject* unit = nullptr) override;

    virtual bool HasBuildFireworks();
    // Work time, price and production of the current level.
    virtual void ApplyLevel();
    bool IsBuilt() override;
    virtual void SetBonusWobble(bool on);
    virtual void AddProducedItem(cGameObject* item);
    virtual void DrawSwing();
    // Starts a swing; the new swing flag.
    virtual bool SetSwing();
    // Can be robbed now.
    virtual bool IsReadyForOrderA();
    bool IsRobbed() override;
    // The previous robber goes home.
    virtual void SetRobber(cMan* robber);
    // Can catch fire now.
    virtual bool IsReadyForOrderB();
    bool IsBurning() override;
    virtual void SetOnFire();
    virtual void BecomeRuin();
    virtual bool IsDestroyable();
    virtual void Enable();
    virtual void Disable();

    // State.
    int32_t GetLevelNumber() const { return m_iLevel; }
    void SetLevelNumber(int32_t level) { m_iLevel = level; }
    int32_t GetMaximumLevel() const { return m_iMaxLevel; }
    void SetMaximumLevel(int32_t level) { m_iMaxLevel = level; }
    const ResourceAmounts& GetProduction() const { return m_Production; }
    const std::vector<cGameObject*>& GetProducedItems() const { return m_vProducedItems; }
    float GetProductionTimer() const { return m_fProductionTimer; }
    float GetProductionPeriod() const { return m_fProductionPeriod; }
    bool IsDisabled() const { return m_bDisabled; }
    cMan* GetRobber() const { return m_pRobber; }
    float GetFireLeft() const { return m_fFireLeft; }
    float GetColourFactor() const { return m_fColourFactor; }
    bool IsWobbling() const { return m_bWobble; }
    float GetSwingPosition() const { return m_fSwingPosition; }
    float GetSwingAngle() const;
    cBuildPlace* GetBuildPlace() const { return m_pBuildPlace; }
    void SetBuildPlace(cBuildPlace* place) { m_pBuildPlace = place; }
    cParticleEffect* GetBuildSmoke() const { return m_pBuildSmoke.get(); }
    const cFlames& GetFlames() const { return m_Flames; }
    const std::string& GetStartSound() const { return m_sStartSound; }

protected:
    // Nobody works on it now.
    bool NobodyWorks() const { return !(m_fWorkTimeLeft > 0.0f); }
    // The level's stock (empty on another scene).
    ResourceAmounts GetStock() const;
    // "<text of key>\nPrice: <price>".
    std::string PriceHint(const char* key);
    // Nothing while worked on, else the robbery's or the fire's hint;
    // false when neither applies.
    bool GetEmergencyHint(std::string& hint);
    void StartSmoke();
    void StepProduction();
    void PayIncome();
    // The build or upgrade is done.
    void FinishBuild();
    qim::vec2 ScreenPoint(const qim::vec2& point) const;

    int32_t m_iLevel;
    int32_t m_iMaxLevel;
    ResourceAmounts m_Price;
    ResourceAmounts m_Production;
    std::vector<cGameObject*> m_vProducedItems; // owned by the level
    float m_fProductionTimer;
    float m_fProductionPeriod;
    bool m_bDisabled;
    cSprite m_RobberIcon; // a service building's unit icon
    cSprite m_RepairIcon;
    float m_fBobPhase;
    cSprite m_StarIcon;
    qim::vec2 m_StarOffset;
    std::unique_ptr<cParticleEffect> m_pBuildSmoke;
    std::string m_sStartSound;
    bool m_bOrderFlagA;
    cMan* m_pRobber;
    bool m_bOrderFlagB;
    bool m_bBurning;
    float m_fFireLeft;
    float m_fFireMaximum;
    cFlames m_Flames;
    float m_fColourFactor;
    bool m_bWobble;
    float m_fWobblePhase;
    float m_fSwingMin;
    float m_fSwingMax;
    float m_fSwingPosition;
    float m_fSwingSpeed;
    bool m_bSwingFlag;
    float m_fRobberySwingTimer;
    cBuildPlace* m_pBuildPlace;
};

// The object's building side, or null.
cBuild* AsBuild(cObject* object);
