#include "engine/point_in_polygon.h"

namespace qim {

bool PointInPolygon(const vec2* points, int count, const vec2& point) {
    if (!points || count < 2)
        return false;
    bool inside = false;
    const vec2* a = &points[count - 1];
    for (int i = 0; i < count; ++i) {
        const vec2* b = &points[i];
        // Which side of the edge the point lies on; the half-open y tests
        // count a vertex on the ray once.
        float s = (b->y - a->y) * (a->x - point.x) - (b->x - a->x) * (a->y - point.y);
        if ((b->y < point.y && point.y <= a->y && s > 0.0f) || (a->y < point.y && point.y <= b->y && s < 0.0f))
            inside = !inside;
        a = b;
    }
    return inside;
}

} // namespace qim
