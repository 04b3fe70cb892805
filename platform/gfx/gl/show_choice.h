#pragma once

// How a present shows a frame whose redrawn rectangles are known, on a
// window whose back buffer holds the last presented picture: each copy of
// a part to the window costs the window system a round of its own (and the
// wait for the drawing), so several parts may go better as the one
// rectangle around them, and a frame that redrew about all of the window
// goes best by a swap. After a swap the window's back buffer holds nothing
// known, and the next frame must show the whole window again.

#include <vector>

#include "platform/gfx/gfx_values.h"

namespace plat {
namespace gl {

enum class eShow {
    kParts,  // each redrawn rectangle copied (none: nothing to show)
    kAround, // the one rectangle around them copied
    kWhole,  // the whole picture copied
    kSwap    // the whole picture swapped in
};

// For rectangles inside a width x height window; never kWhole.
eShow ChooseShow(const std::vector<Rect>& rects, int width, int height);

// The rectangle around all of them (empty for none).
Rect Around(const std::vector<Rect>& rects);

} // namespace gl
} // namespace plat
