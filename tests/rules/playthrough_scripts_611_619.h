#pragma once

// The scripted player's clicks for the levels 611 to 619: each level won
// with the stars its script claims, and the levels that can be lost lost
// by their own clicks.

#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Levels611To619();

} // namespace qim_test
