#pragma once

// The state of the levels' own scripted rules; a new level starts from the
// defaults.

#include <cstdint>
#include <string>

#include "engine/tween.h"

struct sScriptState {
    // The rules that set a level up on their first call clear it.
    bool m_bFirstTick = true;
    // The fires the level names are lit (while its opening talk shows).
    bool m_bNamedFiresLit = false;
    qim::FloatTween m_ScriptTimer{1.0f};
    // The evacuation levels' source person was found.
    bool m_bSourcePerson = false;
    int32_t m_iFogPhase = 0;
    bool m_bThreeHelicopters = false;
};

// The tap levels: the food that waits for a closed tap, and the taps' decor.
struct sTapState {
    float m_fRespawnDelay = 0.0f;
    std::string m_sRespawnName;
    float m_afTapRate[2] = {0.0f, 0.0f};
    float m_afTapAlpha[2] = {1.0f, 1.0f};
};
