#pragma once

// What blocks the level's roads until it is cleared: fallen trees, stones,
// broken roads and bridges, plane parts and wreckage, a stone that only
// dynamite removes, fires, fog, oil, swarms, floods and darkness. Closed
// (state 0) it occupies the road points it covers; opened (state 1) it lets
// them go and the level recomputes what can be reached. Each kind has its
// price, yield, work time and the unit it calls for; some burn, and the
// particle barriers (fog, oil, fire) are drawn only by their effect.

#include <memory>
#include <string>

#include "objects/effects/fire_effects.h"
#include "scene/effect_layer.h"
#include "scene/game_object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

enum BarrierState : int32_t {
    BARRIER_CLOSED = 0,
    BARRIER_OPENED = 1,
};

class cBarrier : public tTyped<OBJECT_TYPE_BARRIER, cGameObject> {
public:
    // Seconds from placing the dynamite to the blast.
    static constexpr float kDynamiteSeconds = 5.0f;

    // Layer 5; the level counts one more barrier left.
    explicit cBarrier(cBaseWidget* owner);
    ~cBarrier() override;

    void Update() override;
    void Draw() override;
    void DrawOverlay() override;
    int OnMessage(int code, intptr_t param) override;
    // The kind's table row, its effects, then closed.
    void SetKind(const std::string& kind) override;
    // The level's count of barriers left follows the stored changes.
    void SetState(int state) override;
    uint32_t GetColor() const override;
    // A particle barrier is the square of its radius.
    qim::sRectF GetRect(int frame) const override;
    void GetQuad(qim::vec2 out[4], int frame) const override;
    int HitTest(const qim::vec2& point) const override;
    bool IsAvailable() const override;
    // Closed: on the road, 7001; opened: off it, 7000 and the tags.
    int OnStateChanged(int oldState, int newState) override;
    // A full shake closes an opened barrier again.
    void OnShakeProgress(float progress) override;
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    ResourceAmounts GetProfit() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // The picture follows the work done.
    int Work(float dt) override;
    float GetRadius() override;
    // On the barrier's rim towards the asking point.
    qim::vec2 GetEntryPoint(const qim::vec2& from, const cObject* unit = nullptr) override;

    virtual bool CanCatchFire();
    virtual bool IsBurning();
    virtual void SetOnFire();
    // Held while the gas tap named by the tag flows (levels "634", "614",
    // "626", "669"; "211"; "005").
    virtual bool IsFedByOpenTap();
    virtual bool IsFedByOpenTapB();
    virtual bool IsFedByOpenTapC();

    bool IsParticleBarrier() const { return m_bParticle; }
    bool NeedsDynamite() const { return m_bNeedsDynamite; }
    bool IsSwarm() const { return m_bSwarm; }
    bool IsDarkness() const { return m_bDarkness; }
    bool CanBurn() const { return m_bCanBurn; }
    bool HidesWhenCleared() const { return m_bHidesWhenCleared; }
    bool IsDynamiteLit() const { return m_bDynamiteLit; }
    // A worker fetches or carries the stick of dynamite that blows it up.
    bool IsDynamiteUnderWay() const;
    // The last seconds of the countdown.
    bool IsSmoking() const { return m_bSmoking; }
    float GetDynamiteCountdown() const { return m_fDynamiteCountdown; }
    float GetFireLeft() const { return m_fFireLeft; }
    float GetFireMaximum() const { return m_fFireMaximum; }
    float GetColourFactor() const { return m_fColourFactor; }
    float GetParticleRadius() const { return m_fRadius; }
    cParticleEffect* GetEffect(int i) const { return m_apEffects[i].get(); }
    const cEffectLayer* GetExplosionLayer() const { return m_pExplosions.get(); }

private:
    // Resets every field the kind sets.
    void ResetKind();
    void ApplyKindTable(const std::string& kind);
    void MakeParticleBarrier(const std::string& info, const std::string& options, float radius);
    void StepFire();
    void StepDynamite();
    // A gas tap named by the tag is flowing.
    bool HasOpenTap() const;
    // Every plane-part barrier is open now (level "664").
    bool AllPlanePartsOpen() const;
    bool IsCraneJob() const;
    bool IsOpened() const { return m_iState == BARRIER_OPENED; }
    bool NobodyWorks() const { return !(m_fWorkTimeLeft > 0.0f); }

    ResourceAmounts m_Price;
    ResourceAmounts m_Profit;
    std::unique_ptr<cParticleEffect> m_apEffects[2];
    bool m_bHidesWhenCleared;
    bool m_bNeedsDynamite;
    bool m_bSwarm;
    bool m_bDarkness;
    float m_fDynamiteCountdown;
    float m_fExplosionTimer;
    cSprite m_Dynamite;
    std::unique_ptr<cEffectLayer> m_pExplosions;
    bool m_bDynamiteLit;
    bool m_bSmoking;
    bool m_bCanBurn;
    bool m_bBurning;
    float m_fFireLeft;
    float m_fFireMaximum;
    float m_fColourFactor;
    bool m_bParticle;
    float m_fRadius;
};

// The object's barrier side, or null.
cBarrier* AsBarrier(cObject* object);
