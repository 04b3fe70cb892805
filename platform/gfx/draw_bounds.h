#pragma once

// The screen rectangle a draw can touch, worked out on the CPU from its
// vertices, the transforms and the viewport. Generous by a pixel or two
// (snapping, fill rules); the whole viewport where a vertex lies on or
// behind the eye or a value is not finite.

#include <vector>

#include "platform/gfx/device_base.h"

namespace plat {

// The viewport within the back buffer.
Rect ViewportRect(const Viewport& vp, int backWidth, int backHeight);
// The world, view and projection transforms as one.
Matrix WorldViewProjection(const cDeviceState& state);
// Where the transform (WorldViewProjection) and the viewport put a position,
// in the back buffer's pixels (a pretransformed one: as given). False where
// it lies on or behind the eye, or the place is not finite or far outside.
bool ScreenPlace(const Matrix& transform, const Viewport& vp, bool pretransformed, const float pos[3], double& px,
                 double& py);
// count vertices from vertices, stride bytes apart, positions first.
// screen, when given, receives each vertex's picture position (x, y),
// and stays empty when the bounds are the whole viewport.
Rect DrawBounds(const cDeviceState& state, bool pretransformed, int count, const uint8_t* vertices, uint32_t stride,
                int backWidth, int backHeight, std::vector<double>* screen = nullptr);

// The pixels that the draw's triangles surely cover (whatever the fill
// rule and the snapping), as rectangles within the viewport: one for each
// quad (a list's six-vertex quad as the sprite batch writes it, or a strip
// of four) whose corners form an axis-aligned rectangle on the screen.
// Nothing when a vertex could be clipped by depth or lies behind the eye.
void CoveredRects(const cDeviceState& state, bool pretransformed, uint32_t type, int count, const uint8_t* vertices,
                  uint32_t stride, int backWidth, int backHeight, std::vector<Rect>& out);

} // namespace plat
