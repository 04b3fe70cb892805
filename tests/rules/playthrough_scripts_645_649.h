#pragma once

// The scripted player's clicks for the levels 645 to 649: each level won
// with the stars its script claims and the achievements its rules unlock
// on the way, the levels that can be lost lost by their own clicks, and
// the plays of their own that show an achievement withheld.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Levels645To649();

// The level of that name from the list.
const sCampaignLevel& Level645To649(const std::string& name);

// A win from the map by other clicks, with these stars, after which the
// achievements named are still not in the player's data.
const std::vector<sAchievementPlay>& WithheldAchievementPlays645To649();

} // namespace qim_test
