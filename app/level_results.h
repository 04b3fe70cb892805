#pragma once

// The results of finished levels and the locks of the level map, in the
// active player's document of the current game mode. The writers change only
// the document; the caller saves it.

#include <cstdint>
#include <string>

// "levels"/name/"last_time" = t; "best_time" = t when it is not above 0, or
// when t is above 0 and smaller.
void SetLevelTime(const std::string& levelName, float seconds);
// "last_score" = s; "best_score" = s when it is 0 or smaller; "total_score"
// grows by s.
void SetLevelScore(const std::string& levelName, uint32_t score);
// The star gain becomes the stars above the level's best ("stars"), which
// "total_stars" gains and "stars" takes; 0 when the result is no better.
void SetLevelStars(const std::string& levelName, uint32_t stars);
void AddGold(uint32_t amount);

// Unlocked when the name sorts (byte for byte) at or before a non-empty
// "max_level" or "extra_max_level".
bool IsLevelLocked(const std::string& levelName);
// The level named by 600 + index.
bool IsLevelIndexLocked(int index);
