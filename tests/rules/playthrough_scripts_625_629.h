#pragma once

// The scripted player's clicks for the levels 625 to 629: each level won
// with the stars its script claims, the levels that can be lost lost by
// their own clicks, and the achievements each winning play earns.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Levels625To629();

// A play of its own for what the winning play does not show: the level won
// from the map by these clicks, with these stars, and which achievements
// are in the player's data afterwards and which are not.
const std::vector<sAchievementPlay>& AchievementPlays625To629();

} // namespace qim_test
