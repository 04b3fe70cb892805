#pragma once

// The scripted player's clicks for the extra levels 650 to 659: each level
// won with the stars its script claims, the levels that can be lost lost by
// their own clicks, and the achievements each winning play earns.

#include <string>
#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Levels650To659();

} // namespace qim_test
