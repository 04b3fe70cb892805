#pragma once

// The state of a level's weather, night cycle and lightning; a new level
// starts from the defaults.

#include <cfloat>
#include <cstdint>
#include <string>

#include "app/sprite_lookup.h"
#include "engine/tween.h"
#include "scene/light_spots.h"
#include "scene/scene_widget.h"

struct ParticleEmitter;

// The colour the scene fades to at night and back, as three floats.
struct ColorTween {
    float m_afFrom[3] = {1.0f, 1.0f, 1.0f};
    float m_afTo[3] = {1.0f, 1.0f, 1.0f};
    float m_afValue[3] = {1.0f, 1.0f, 1.0f};
    float m_fSpeed = 0.2f;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;

    // From the current value toward the target at the speed; a distance
    // under 0.0001 jumps there.
    void SetTarget(float r, float g, float b);
    // There at once, nothing running.
    void Reset(float r, float g, float b);
    bool IsRunning() const { return m_fElapsed < m_fDuration; }
    // Moves the value on by the seconds; false once it is there.
    bool Update(float dt);
    // The value as an opaque ARGB colour, each channel truncated.
    uint32_t ToArgb() const;
};

struct sNightState {
    std::string m_sWeather;
    // The emitter the snow weather made (the scene's particles own it).
    ParticleEmitter* m_pSnowEmitter = nullptr;
    float m_fSavedSnowRate = 0.0f;
    int32_t m_iNightCount = -1;
    int32_t m_iNightsBegun = 0;
    bool m_bNight = false;
    float m_fDayLength = 0.0f;
    float m_fNightLength = 0.0f;
    // White, so that a level without night keeps the weather's colour.
    ColorTween m_ColorTween;
    qim::FloatTween m_NightPhase{1.0f};
    qim::FloatTween m_LightStrength{0.2f};
    // The bonfires that light their surroundings on the special-rules
    // levels, and the light spots the bonfires register.
    ObjectList m_vLightSources;
    LightSpotList m_vLightSpots;
    // Seconds to the next strike; none comes unless the script or a test
    // arms it.
    float m_fNextStrike = FLT_MAX;
    float m_fNextFlash = 0.0f;
    float m_fFlashLeft = 0.0f;
    int32_t m_iFlashesLeft = 0;
    // Where the strike's bolt comes down (level x), and its picture, looked
    // up at the first flash.
    float m_fBoltX = 0.0f;
    bool m_bBoltLooked = false;
    SpriteInfoEx m_Bolt;
};
