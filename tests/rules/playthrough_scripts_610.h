#pragma once

// The scripted player's clicks for level 610, the first tap level: won
// with the stars its script claims and the achievements its play earns.
// It cannot be lost.

#include <vector>

#include "tests/rules/campaign_play.h"

namespace qim_test {

const std::vector<sCampaignLevel>& Level610();

} // namespace qim_test
