#pragma once

// The data set's main map on the map screen as a player sees it on the way
// back from level 609: the refresh of the screen itself turns the record
// of the finished level into progress (600 to 608 finished with their
// stars, 609 just finished, 610 open and selected, the rest locked, the
// destroyed places by their points), then 45 ticks and frames run. The
// headless picture test and the OpenGL comparison under a display draw it.

#include <string>

class cMiddle;
class cMapWidget;

namespace map_picture {

// The data set must be loaded (data_scenes::LoadDataSet) and the
// application object have an active player. The engine core owns the
// screen. Null with error.
cMapWidget* BuildMapScreen(cMiddle& middle, std::string& error);

} // namespace map_picture
