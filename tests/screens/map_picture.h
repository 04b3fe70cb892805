#pragma once

// The data set's main map on the map screen as a player sees it on the way
// back from level 609: the refresh of the screen itself turns the record
// of the finished level into progress (600 to 608 finished with their
// stars, 609 just finished, 610 open and selected, the rest locked, the
// destroyed places by their points), then 45 ticks and frames run. The
// headless picture test and the OpenGL comparison under a display
// (tests/scene/display) draw it.

#include <string>

#include "tests/screens/map_fixture.h"

namespace map_picture {

// An application object with a fresh player, the data set loaded and the
// screen (owned by the engine core, which must exist first).
struct sMapScreen {
    map_test::cMapMiddle m_Middle;
    cMapWidget* m_pMap = nullptr;

    // False with the reason.
    bool Build(std::string& error);
};

} // namespace map_picture
