#pragma once

// The scripted player's clicks for the levels 630 to 639: each level won
// with the stars its script claims, the levels that can be lost lost by
// their own clicks, and the achievements each winning play earns.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Levels630To639();

const std::vector<sLevelAchievement>& AchievementsOf630To639();

const std::vector<sAchievementPlay>& AchievementPlays630To639();

} // namespace qim_test
