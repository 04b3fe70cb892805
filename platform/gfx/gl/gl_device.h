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
    // Frames go to the window through the X server's shared memory from a
    // thread of the device's, which shows each while the next is drawn; the
    // window's back buffer is not used.
    bool bSharedMemory = false;
};
// False, and counts untouched, for any device but the OpenGL one.
bool GetGlPresentCounts(IDevice* device, sGlPresentCounts& counts);
// Returns once the window shows every frame presented so far (at once where
// presents show their frames themselves). False for any device but the
// OpenGL one.
bool WaitGlShown(IDevice* device);

// Whether the texture is an OpenGL device's whose level 0 lives only in the
// driver (after its upload), with no copy in memory.
bool GlTextureHeldByDriverOnly(ITexture* texture);

} // namespace gl
} // namespace plat
