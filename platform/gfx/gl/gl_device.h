#pragma once

// The OpenGL device: OpenGL 3.3 core (or, as the second attempt, a lower
// profile) through an SDL context on the given window.

#include "platform/gfx/gfx_device.h"

namespace plat {
namespace gl {

// lowerProfile: the second attempt, OpenGL 3.0 (then 2.1) instead of 3.3 core.
HRes CreateGlDevice(SDL_Window* window, const PresentParams& params, const GfxConfig& config, bool lowerProfile,
                    IDevice** device);

// How an OpenGL device's presents showed their frames, counted from its start.
struct sGlPresentCounts {
    uint64_t uParts = 0;   // only the redrawn rectangles copied to the window, no swap
    uint64_t uWhole = 0;   // the whole picture copied to the window, no swap
    uint64_t uSwap = 0;    // the whole picture and a swap
    uint64_t uNothing = 0; // nothing changed: nothing copied
};
// False, and counts untouched, for any device but the OpenGL one.
bool GetGlPresentCounts(IDevice* device, sGlPresentCounts& counts);

} // namespace gl
} // namespace plat
