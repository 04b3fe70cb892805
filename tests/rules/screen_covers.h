#pragma once

// What stands over a scene on screen and hides what is under it: the
// panels of the level's heads-up display and the talk's portraits, the
// panels of a map's window. Read from the windows as laid out (the task
// panel stretched for the level's rows), for every check of a layout.

#include <string>
#include <vector>

#include "engine/render_batch.h"

class cBaseWidget;

namespace qim_test {

struct sScreenCover {
    std::string m_sName;
    qim::sRectF m_Rect; // GUI units, y up
};

// The shown panels of the heads-up display of the level in play, and both
// talk portraits, shown or not: talks come and go over the level.
std::vector<sScreenCover> LevelCovers();
// The shown panels and buttons of the maps' window.
std::vector<sScreenCover> MapCovers();
// The shown controls of a window that draw something, or of them only
// those named; nothing while the window itself is hidden.
std::vector<sScreenCover> WindowCovers(const std::string& window, const std::vector<std::string>& only = {});

// The camera positions the scene can take: its camera set over the whole
// level in steps of at most the given units, each place as the scene
// clamps it, once each. The camera is put back.
std::vector<qim::vec2> ReachableCameraPositions(cBaseWidget& scene, float step);

} // namespace qim_test
