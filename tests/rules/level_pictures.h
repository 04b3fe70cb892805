#pragma once

// The 70 levels of the data set in play order, each with the clicks of its
// winning play, for the checks and the contact sheets of the levels'
// pictures; and the short lists of what is known not to pass yet.

#include <set>
#include <string>
#include <vector>

#include "tests/support/scripted_player.h"

namespace qim_test {

struct sPictureLevel {
    std::string m_sName;
    tClickScript m_vClicks;
    // An object its scripts click lies under a panel of the heads-up
    // display: known, and being laid out again.
    bool m_bLayoutException = false;
};

// 600 to 669.
const std::vector<sPictureLevel>& PictureLevels();
// The map nodes known to lie under a panel of the map's window.
const std::set<std::string>& MapNodeExceptions();

} // namespace qim_test
