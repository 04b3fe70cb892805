#pragma once

// The scripted player's clicks for the levels 640 to 644: each level won
// with the stars its script claims, the levels that can be lost lost by
// their own clicks, and the achievements each winning play earns.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_630_639.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Levels640To644();

// Achievements that the winning plays earn on the way.
const std::vector<sLevelAchievement>& AchievementsOf640To644();

} // namespace qim_test
