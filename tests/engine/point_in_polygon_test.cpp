#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/point_in_polygon.h"

namespace {

using qim::vec2;
using Polygon = std::vector<vec2>;

bool Hit(const Polygon& polygon, float x, float y) {
    return qim::PointInPolygon(polygon.data(), static_cast<int>(polygon.size()), vec2{x, y});
}

TEST(PointInPolygonTest, InsideAndOutsideInEitherWinding) {
    const Polygon square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // An L: the notch at the top right is outside.
    const Polygon ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Polygon triangle = {{-3, -1}, {3, -1}, {0, 4}};
    struct sCase {
        const Polygon* polygon;
        float x, y;
        bool inside;
    };
    const sCase cases[] = {
        {&square, 0.5f, 0.5f, true},    {&square, 1.5f, 0.5f, false},   {&square, -0.5f, 0.5f, false},
        {&square, 0.5f, 1.5f, false},   {&square, 0.5f, -0.5f, false},  {&square, 0.99f, 0.01f, true},
        {&ell, 0.5f, 1.5f, true},       {&ell, 1.5f, 0.5f, true},       {&ell, 1.5f, 1.5f, false},
        {&ell, 1.0f, 0.5f, true},       {&ell, 2.5f, 1.0f, false},      {&triangle, 0.0f, 0.0f, true},
        {&triangle, 2.0f, 2.0f, false}, {&triangle, -1.0f, 2.0f, true}, {&triangle, 0.0f, 4.5f, false},
    };
    for (const sCase& c : cases) {
        Polygon reversed(c.polygon->rbegin(), c.polygon->rend());
        EXPECT_EQ(Hit(*c.polygon, c.x, c.y), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(Hit(reversed, c.x, c.y), c.inside) << c.x << ", " << c.y << " reversed";
    }
}

TEST(PointInPolygonTest, FewerThanTwoPointsAreNeverHit) {
    const Polygon one = {{0, 0}};
    EXPECT_FALSE(Hit(one, 0, 0));
    EXPECT_FALSE(qim::PointInPolygon(nullptr, 0, vec2{0, 0}));
    EXPECT_FALSE(qim::PointInPolygon(one.data(), -1, vec2{0, 0}));
    // Two points enclose nothing.
    EXPECT_FALSE(Hit({{0, 0}, {1, 1}}, 0.5f, 0.5f));
}

TEST(PointInPolygonTest, OverlapsCountEvenOdd) {
    // A five-pointed star drawn in one stroke: its centre is crossed twice.
    const Polygon star = {{0, 10}, {6, -8}, {-9.5f, 3}, {9.5f, 3}, {-6, -8}};
    EXPECT_FALSE(Hit(star, 0, 0));
    EXPECT_TRUE(Hit(star, 0, 7)); // a tip
    EXPECT_FALSE(Hit(star, 0, 12));
}

TEST(PointInPolygonTest, SharedEdgeBelongsToExactlyOneSide) {
    // Two squares side by side and one on top: points on the shared edges
    // and corners hit exactly one of them, so a click never picks two.
    const Polygon left = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Polygon right = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    const Polygon above = {{0, 1}, {1, 1}, {1, 2}, {0, 2}};
    const vec2 points[] = {{1.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.25f}, {0.25f, 1.0f}};
    for (const vec2& p : points) {
        int hits = int(Hit(left, p.x, p.y)) + int(Hit(right, p.x, p.y)) + int(Hit(above, p.x, p.y));
        EXPECT_EQ(hits, 1) << p.x << ", " << p.y;
    }
}

} // namespace
