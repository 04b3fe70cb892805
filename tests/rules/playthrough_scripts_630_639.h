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

// A play of its own for achievements that the winning play does not earn:
// the level won from the map by these clicks, with these stars, and the
// achievements in the player's data afterwards.
struct sAchievementPlay {
    std::string m_sLevel;
    tClickScript m_vClicks;
    int m_iStars;
    std::vector<std::string> m_vIds;
};
const std::vector<sAchievementPlay>& AchievementPlays630To639();

} // namespace qim_test
