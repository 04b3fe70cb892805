#pragma once

// A fire that a worker keeps burning by feeding it wood, a wood a second.
// A warming fire (datum 0) keeps the people named "bonfire" warm: untended
// it cools, its thermometer grows and a marker pulses on it once it is
// cold, and when it is frozen while anyone still depends on it the level is
// lost. A light source (datum above 0) lights a spot of that radius at
// night while it burns and has no temperature.

#include <cstdint>
#include <memory>
#include <vector>

#include "objects/effects/dual_progress_bar.h"
#include "scene/game_object.h"
#include "scene/particle_effect.h"
#include "scene/typed_object.h"

class cMan;

class cBonfire : public tTyped<OBJECT_TYPE_BONFIRE, cGameObject> {
public:
    // Below it the fire is cold: the warning shows.
    static constexpr float kColdTemperature = 0.4f;
    // What an unfed fire that people depend on loses a tick, from 1 (warm)
    // to 0 (frozen).
    static constexpr float kCooling = 0.001f;

    explicit cBonfire(cBaseWidget* owner);
    ~cBonfire() override;

    void Update() override;
    // The fire, its smoke and flames.
    void Draw() override;
    // A selected light source shows the circle it lights.
    void DrawEditor() override;
    // The thermometer of a warming fire that people depend on.
    void DrawOverlay() override;
    // Always "bonfire"; a light source by the datum.
    void SetKind(const std::string& kind) override;
    bool IsAvailable() const override { return true; }
    // Nothing to order while it burns.
    int GetActionStatus() override;
    ResourceAmounts GetPrice() override;
    std::string GetHintText() override;
    int GetNeededUnitType() override;
    // The feeding worker: lit at once, then a wood a second from the stock;
    // without wood the worker is let go.
    int Work(float dt) override;

    // The feeding worker is let go; the fire goes out on the next update.
    virtual void ReleaseFeeder();
    virtual void Light();
    virtual void Extinguish();
    virtual bool IsLit() const { return m_bLit; }
    virtual float GetLightRadius() const { return m_fLightSize * 0.8f; }
    // What the heat rules set.
    virtual void SetHeatValue(float value) { m_fTemperature = value; }

    float GetTemperature() const { return m_fTemperature; }
    void SetTemperature(float temperature) { m_fTemperature = temperature; }
    bool IsLightSource() const { return m_bLightSource; }
    int GetLightSpot() const { return m_iLightSpot; }
    int32_t GetWarningMarker() const { return m_iWarningMarker; }
    bool IsNobodyAtRisk() const { return m_bNobodyAtRisk; }
    const std::vector<cMan*>& GetDependants() const { return m_vDependants; }
    const DualProgressBar& GetThermometer() const { return m_Thermometer; }
    float GetWoodDebt() const { return m_fWoodDebt; }

private:
    void CollectDependants();
    void StepWarning();

    float m_fLightSize;
    float m_fWoodDebt;
    float m_fBurnRate;
    std::unique_ptr<cParticleEffect> m_pFire;
    std::unique_ptr<cParticleEffect> m_pSmoke;
    DualProgressBar m_Thermometer;
    int32_t m_iWarningMarker;
    float m_fTemperature;
    std::vector<cMan*> m_vDependants;
    int32_t m_iDependantCount;
    bool m_bNobodyAtRisk;
    bool m_bLightSource;
    int m_iLightSpot;
    bool m_bLit;
};
