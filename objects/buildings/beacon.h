#pragma once

// A light that blinks with its on, off and delay times (its tag,
// "on;off;delay"). An unnamed beacon is lit from the start; a named one
// lights while a generator powers it and goes out two seconds after the
// last power. A lit first beacon lets planes land at night on some levels.

#include <string>

#include "scene/game_object.h"
#include "scene/sprite.h"
#include "scene/typed_object.h"

enum BeaconState : int32_t {
    BEACON_OFF = 1,
    BEACON_LIT = 2,
};

class cBeacon : public tTyped<OBJECT_TYPE_BEACON, cGameObject> {
public:
    // Seconds a named beacon stays lit after its last power.
    static constexpr float kActivationSeconds = 2.0f;

    explicit cBeacon(cBaseWidget* owner);

    // The blink, only while lit.
    void Update() override;
    void Draw() override;
    void DrawEditor() override;
    // The data picks the frame; an empty tag becomes the default timing.
    void SetKind(const std::string& kind) override;
    int HitTest(const qim::vec2& point) const override;
    bool IsAvailable() const override;
    int OnStateChanged(int oldState, int newState) override;
    int GetActionStatus() override;
    // The power of a generator: lights an unlit beacon (WORK_STARTED).
    int Work(float dt) override;
    float GetRadius() override;
    qim::sRectF GetClickRect() override;

    float GetOnTime() const { return m_fOnTime; }
    float GetOffTime() const { return m_fOffTime; }
    float GetDelay() const { return m_fDelay; }
    float GetOnTimer() const { return m_fOnTimer; }
    float GetOffTimer() const { return m_fOffTimer; }
    float GetDelayTimer() const { return m_fDelayTimer; }
    bool IsAlwaysOn() const { return m_bAlwaysOn; }
    // Shows its light now.
    bool IsShining() const;

private:
    float m_fDelayTimer;
    float m_fDelay;
    float m_fOnTimer;
    float m_fOnTime;
    float m_fOffTimer;
    float m_fOffTime;
    float m_fActivationTimer;
    bool m_bAlwaysOn;
    cSprite m_Glow;
};

// The level's first beacon, or null.
cBeacon* FindFirstBeacon(cBaseWidget* level);
