#pragma once

// The plane's drop points. A worker at a delivery place calls an idle plane
// over it; the package it drops sends goods flying to the items the place
// makes, which show again. A medic place counts down while the level's
// patients are ill and loses the level when the time runs out; a plane's
// package of medicine sets the countdown back to its full time.

#include <memory>
#include <string>
#include <vector>

#include "engine/render_batch.h"
#include "engine/tween.h"
#include "objects/buildings/build.h"
#include "objects/effects/dual_progress_bar.h"
#include "objects/vehicles/flying_cargo.h"
#include "scene/game_object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

class cMan;
class cPlane;

// The package falling from a plane onto its owner.
struct PackageDrop {
    cObject* m_pOwner = nullptr;
    cSprite m_Package;
    cSprite m_Shadow;
    float m_fHeight = 0.0f; // 0: nothing falls
    float m_fPhase = 0.0f;  // of the swing, radians
    float m_fAlpha = 0.0f;

    void Init(cObject* owner);
    void SetUp();
    // -1 nothing falls, 1 falling, 0 on the step it lands.
    int Update();
    void Draw(qim::cRenderBatch* batch) const;
    // From the plane's height over the owner; ignored while one falls.
    void Start(const cObject* plane);
    bool IsFalling() const { return m_fHeight > 0.0f; }
};

class cDeliverPlacePlane : public tTyped<OBJECT_TYPE_DELIVER_PLACE_PLANE, cBuild> {
public:
    explicit cDeliverPlacePlane(cBaseWidget* owner);
    ~cDeliverPlacePlane() override;

    void Update() override;
    void Draw() override;
    int OnMessage(int code, intptr_t param) override;
    // Built from the start, for 100 money.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    // Refused while no plane of the level is idle.
    int GetActionStatus() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // The worker's call: sends the first idle plane, then waits for it to
    // come back idle.
    int Work(float dt) override;

    cPlane* GetAssignedPlane() const { return m_pPlane; }
    const PackageDrop& GetDrop() const { return m_Drop; }
    const FlyingCargoList* GetFlyingGoods() const { return m_pGoods.get(); }

private:
    cPlane* m_pPlane; // not owned
    PackageDrop m_Drop;
    std::unique_ptr<FlyingCargoList> m_pGoods;
    cSprite m_Highlight;
};

// The action status of a delivery place that no idle plane can serve.
const int ACTION_NO_PLANE_FREE = 6;

class cMedicPlacePlane : public tTyped<OBJECT_TYPE_MEDIC_PLACE_PLANE, cGameObject> {
public:
    // Seconds left below which the place warns.
    static constexpr float kWarningSeconds = 30.0f;

    explicit cMedicPlacePlane(cBaseWidget* owner);
    ~cMedicPlacePlane() override;

    void Update() override;
    void Draw() override;
    void DrawOverlay() override;
    int OnMessage(int code, intptr_t param) override;
    // The full time is the object's data, in seconds.
    void SetKind(const std::string& kind) override;
    bool IsAvailable() const override;
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;

    float GetFullTime() const { return m_fFullTime; }
    float GetTimeLeft() const { return m_Countdown.m_Value; }
    const DualProgressBar& GetCureBar() const { return *m_pBar; }
    int32_t GetMarkerId() const { return m_iMarker; }
    const PackageDrop& GetDrop() const { return m_Drop; }
    const std::vector<cMan*>& GetPatients() const { return m_vPatients; }
    bool IsAllCured() const { return m_bAllCured; }
    // The level's rules start it again from the seconds.
    virtual void StartCountdown(float seconds);

private:
    void RestartCountdown();
    void FindPatients();
    bool AnyoneIll() const;
    void StepWarning();

    ResourceAmounts m_Price;
    float m_fFullTime;
    qim::FloatTween m_Countdown;
    std::unique_ptr<DualProgressBar> m_pBar;
    int32_t m_iMarker;
    PackageDrop m_Drop;
    std::vector<cMan*> m_vPatients; // not owned
    bool m_bAllCured;
};
