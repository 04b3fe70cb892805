#pragma once

// The state of the fire spread of fire levels; a new level starts from the
// defaults.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/tween.h"

// Buildings and plots burning at once at a leap of the fire that earn
// "achieve_012"; its description says the number.
constexpr int kBurningForAchievement = 5;

struct sFireState {
    qim::FloatTween m_FireTimer;
    // The warning markers of people in the fire's way: id, seconds left.
    std::vector<std::pair<int32_t, float>> m_vFireMarkers;
};
