#pragma once

#include "engine/math2d.h"

namespace qim {

// Even-odd test of a point against a polygon closed from its last point back
// to its first. Fewer than two points are never hit.
bool PointInPolygon(const vec2* points, int count, const vec2& point);

} // namespace qim
