#pragma once

// The OpenGL device: OpenGL 3.3 core (or, as the second attempt, a lower
// profile) through an SDL context on the given window.

#include "platform/gfx/gfx_device.h"

namespace plat {
namespace gl {

// lowerProfile: the second attempt, OpenGL 3.0 (then 2.1) instead of 3.3 core.
HRes CreateGlDevice(SDL_Window* window, const PresentParams& params, const GfxConfig& config, bool lowerProfile,
                    IDevice** device);

} // namespace gl
} // namespace plat
