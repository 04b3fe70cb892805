#pragma once

// The scripted player's clicks for the levels of the data set, with the
// stars each script wins. The play-through, its replay and the real-window
// play share them.

#include <string>
#include <vector>

#include "tests/support/scripted_player.h"

namespace qim_test {

struct sLevelScript {
    int m_iIndex;
    std::string m_sName;
    tClickScript m_vClicks;
    int m_iStars;
    // Achievements the level's own rules unlock on the way to the win.
    std::vector<std::string> m_vAchievements = {};
};

// Levels 600 to 602.
const std::vector<sLevelScript>& FirstLevelScripts();
// Levels 603 to 609.
const std::vector<sLevelScript>& LaterLevelScripts();

} // namespace qim_test
