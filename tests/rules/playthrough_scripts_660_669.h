#pragma once

// The scripted player's clicks for the levels 660 to 669: each level won
// with the stars its script claims, the levels that can be lost lost by
// their own clicks, and the achievements each winning play earns; "669"
// ends the extra game and rolls the credits.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

// The achievements each winning play earns are in the level's
// m_vAchievements.
const std::vector<sCampaignLevel>& Levels660To669();

} // namespace qim_test
