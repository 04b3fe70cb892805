#pragma once

// The 70 levels of the data set in play order, each with the clicks of its
// winning play, for the checks and the contact sheets of the levels'
// pictures.

#include <string>
#include <vector>

#include "tests/support/scripted_player.h"

namespace qim_test {

struct sPictureLevel {
    std::string m_sName;
    tClickScript m_vClicks;
};

// 600 to 669.
const std::vector<sPictureLevel>& PictureLevels();

} // namespace qim_test
