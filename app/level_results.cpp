/*
 * Records finished levels in the profile and answers whether a level is locked. Each setter looks
 * up its values by key, compares the new result with the stored one and writes back at once.
 * Running totals go through AddTo, which clamps at the top instead of wrapping. SetLevelStars also
 * leaves its gain in g_pMiddle when that object exists. The lock tests only read the profile.
 */
#include "app/level_results.h"

#include <climits>

#include "app/middle.h"
#include "app/player.h"

namespace {

// Sums that a long career could push past the stored width stay at the top.
uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return a > UINT32_MAX - b ? UINT32_MAX : a + b; }

void AddTo(cProfileValue value, uint32_t amount) { value.SetUInt(SaturatingAdd(value.AsUInt(), amount)); }

// An empty limit unlocks nothing, although an empty name would compare equal to it.
bool SortsAtOrBefore(const std::string& name, const std::string& limit) {
    return !limit.empty() && name.compare(limit) <= 0;
}

} // namespace

void SetLevelTime(const std::string& levelName, float seconds) {
    GetProfileValue("levels", levelName, "last_time").SetReal(seconds);
    cProfileValue best = GetProfileValue("levels", levelName, "best_time");
    const float old = best.AsFloat();
    // A time of 0 (a play without a clock) never replaces a real best time.
    if (old <= 0.0f || (seconds > 0.0f && old > seconds))
        best.SetReal(seconds);
}

void SetLevelScore(const std::string& levelName, uint32_t score) {
    GetProfileValue("levels", levelName, "last_score").SetUInt(score);
    cProfileValue best = GetProfileValue("levels", levelName, "best_score");
    const uint32_t old = best.AsUInt();
    if (old == 0 || old < score)
        best.SetUInt(score);
    AddTo(GetProfileValue("levels", levelName, "total_score"), score);
}

void SetLevelStars(const std::string& levelName, uint32_t stars) {
    // Cleared before the early return below, so a result that is no better does not leave the
    // previous level's gain behind.
    if (g_pMiddle)
        g_pMiddle->m_iStarGain = 0;
    cProfileValue best = GetProfileValue("levels", levelName, "stars");
    const uint32_t old = best.AsUInt();
    if (!best.IsValid() || old >= stars)
        return;
    // Cannot wrap, since old is below stars here: a best of 1 and a result of 3 add 2 to the
    // total, not 3.
    const uint32_t gain = stars - old;
    if (g_pMiddle)
        g_pMiddle->m_iStarGain = static_cast<int32_t>(gain > INT32_MAX ? INT32_MAX : gain);
    AddTo(GetProfileValue("total_stars"), gain);
    best.SetUInt(stars);
}

void AddGold(uint32_t amount) { AddTo(GetProfileValue("gold"), amount); }

bool IsLevelLocked(const std::string& levelName) {
    return !SortsAtOrBefore(levelName, GetProfileValue("extra_max_level").AsString()) &&
           !SortsAtOrBefore(levelName, GetProfileValue("max_level").AsString());
}

// The long long sum cannot overflow for a large index; index 5 asks about "605".
bool IsLevelIndexLocked(int index) { return IsLevelLocked(std::to_string(600LL + index)); }
