// A draw's screen bounds without perspective come from the corners of its
// positions' box; they must hold every vertex the way the vertex-by-vertex
// walk (asked for the vertices' places) finds them, and be those very
// bounds for the unturned 2-D screen set-up.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gfx/draw_bounds.h"

namespace {

using plat::Matrix;
using plat::Rect;

// Compares two ways for plat::DrawBounds to find a draw's screen rectangle under an orthographic
// 640 by 480 set-up. Scattered vertices go through the vertex walk and the box-corner route with
// one shared state. The box result must enclose the walked one, and equal it where the world
// matrix only scales and moves. A second test puts one unusable x among ordinary vertices and
// expects the full viewport.
struct sVertex {
    float x, y, z;
    uint32_t color;
};

plat::cDeviceState ScreenState(const Matrix& world) {
    plat::cDeviceState s{};
    s.m_World = world;
    s.m_View = plat::IdentityMatrix();
    // Pixels as units, as the engine's 2-D set-up.
    Matrix p{};
    // Pixel x 0 maps to clip -1 and 640 to 1, so x = 320 gives 320 * 2 / 640 - 1 = 0. The fourth
    // column stays 0, 0, 0, 1, which keeps w at 1 and the draw free of perspective.
    p._11 = 2.0f / 640;
    p._41 = -1.0f;
    p._22 = 2.0f / 480;
    p._42 = -1.0f;
    p._33 = -0.00390625f;
    p._43 = 0.5f;
    p._44 = 1.0f;
    s.m_Projection = p;
    s.m_Viewport = plat::Viewport{0, 0, 640, 480, 0.0f, 1.0f};
    return s;
}

Rect Walked(const plat::cDeviceState& s, const std::vector<sVertex>& v) {
    std::vector<double> places;
    // The places argument is the only difference from Boxed, so a mismatch comes from the route
    // taken and not from the input.
    return plat::DrawBounds(s, false, (int)v.size(), reinterpret_cast<const uint8_t*>(v.data()), sizeof(sVertex), 640,
                            480, &places);
}

Rect Boxed(const plat::cDeviceState& s, const std::vector<sVertex>& v) {
    return plat::DrawBounds(s, false, (int)v.size(), reinterpret_cast<const uint8_t*>(v.data()), sizeof(sVertex), 640,
                            480);
}

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

std::vector<sVertex> Scatter(uint32_t seed, int count, float spread) {
    std::vector<sVertex> v(count);
    for (sVertex& e : v) {
        auto next = [&] {
            // Unsigned arithmetic wraps, and the captured seed carries on from one vertex to the
            // next, so a seed gives the same vertices on each run.
            seed = seed * 1103515245u + 12345u;
            return (float)((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        e = {next() * spread - 20.0f, next() * spread - 10.0f, next(), 0xFFFFFFFFu};
    }
    return v;
}

TEST(DrawBounds, WithoutPerspectiveTheBoxCornersBoundEveryVertex) {
    struct {
        const char* name;
        Matrix world;
        bool exact; // unturned: the same bounds as the walk
    } cases[] = {{"screen", plat::IdentityMatrix(), true},
                 {"moved and scaled", plat::IdentityMatrix(), true},
                 {"turned", plat::IdentityMatrix(), false},
                 {"depth leaning into x", plat::IdentityMatrix(), false}};
    cases[1].world._11 = 1.5f;
    cases[1].world._22 = 0.75f;
    cases[1].world._41 = 33.25f;
    cases[1].world._42 = -12.5f;
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    cases[2].world._11 = c;
    cases[2].world._12 = s;
    cases[2].world._21 = -s;
    cases[2].world._22 = c;
    // Adds 40 * z to x. Vertices at x 0, z 1 and x 100, z 0 walk to 40..100, but the box pairs its
    // extremes and gives 0..140, hence only containment is asked.
    cases[3].world._31 = 40.0f;
    for (const auto& k : cases)
        for (uint32_t seed : {1u, 7u, 99u}) {
            const plat::cDeviceState state = ScreenState(k.world);
            const std::vector<sVertex> v = Scatter(seed, 30, 500.0f);
            const Rect walked = Walked(state, v), boxed = Boxed(state, v);
            EXPECT_TRUE(Holds(boxed, walked)) << k.name << " seed " << seed;
            if (k.exact) {
                EXPECT_TRUE(boxed.left == walked.left && boxed.top == walked.top && boxed.right == walked.right &&
                            boxed.bottom == walked.bottom)
                    << k.name << " seed " << seed;
            }
        }
}

TEST(DrawBounds, WithoutPerspectiveANonFinitePositionGivesTheViewport) {
    const plat::cDeviceState state = ScreenState(plat::IdentityMatrix());
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e7f}) {
        std::vector<sVertex> v = Scatter(5, 12, 100.0f);
        // The other vertices keep x within -20..80, so only this one can widen the result to the
        // whole viewport. 3e7 is finite but expected to count as unusable too.
        v[7].x = bad;
        const Rect r = Boxed(state, v);
        EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 640 && r.bottom == 480) << bad;
    }
}

} // namespace
