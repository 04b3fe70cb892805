#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "scene/curve.h"

namespace {

using qim::vec2;

struct sKey {
    float t;
    vec2 v;
};

// One evaluation of a curve built from keys: linear or the spline in a
// boundary mode, at time t.
struct sCase {
    const char* m_pName;
    std::vector<sKey> m_vKeys;
    bool m_bSpline;
    int m_iMode;
    float m_fPeriod;
    float m_fT;
    vec2 m_Want;
};

template <class C>
void Fill(C& c, const std::vector<sKey>& keys) {
    for (const sKey& key : keys)
        c.AddKey(key.t, key.v);
}

const std::vector<sKey> kLine = {{0.0f, {0.0f, 0.0f}}, {10.0f, {100.0f, 0.0f}}};
const std::vector<sKey> kHump = {{0.0f, {0.0f, 0.0f}}, {1.0f, {1.0f, 1.0f}}, {2.0f, {2.0f, 0.0f}}};
// A path whose first two points coincide in time; a key added at a time
// that is taken goes before the key there, so (7, 7) is the first key.
const std::vector<sKey> kShared = {{0.0f, {5.0f, 5.0f}}, {0.0f, {7.0f, 7.0f}}, {4.0f, {11.0f, 7.0f}}};
const std::vector<sKey> kSharedEnd = {{0.0f, {0.0f, 0.0f}}, {2.0f, {2.0f, 0.0f}}, {2.0f, {9.0f, 9.0f}}};

TEST(KeyedCurves, EvaluationsByKindModeAndTime) {
    const sCase cases[] = {
        {"linear inside", kLine, false, 0, 0.0f, 2.5f, {25.0f, 0.0f}},
        {"linear before the first key", kLine, false, 0, 0.0f, -1.0f, {0.0f, 0.0f}},
        {"linear past the last key", kLine, false, 0, 0.0f, 12.0f, {100.0f, 0.0f}},
        {"linear on a key", kHump, false, 0, 0.0f, 1.0f, {1.0f, 1.0f}},
        {"linear empty", {}, false, 0, 0.0f, 3.0f, {0.0f, 0.0f}},
        {"linear shared first time", kShared, false, 0, 0.0f, 0.0f, {7.0f, 7.0f}},
        {"linear after a shared time", kShared, false, 0, 0.0f, 2.0f, {8.0f, 6.0f}},
        {"linear shared last time", kSharedEnd, false, 0, 0.0f, 2.0f, {9.0f, 9.0f}},
        {"spline through a key", kHump, true, 0, 0.0f, 1.0f, {1.0f, 1.0f}},
        {"spline first key", kHump, true, 0, 0.0f, 0.0f, {0.0f, 0.0f}},
        {"spline last key", kHump, true, 0, 0.0f, 2.0f, {2.0f, 0.0f}},
        // Midway between the keys of a straight line the spline stays on it.
        {"spline on a straight line", kLine, true, 0, 0.0f, 5.0f, {50.0f, 0.0f}},
        {"spline extrapolates before", kLine, true, 0, 0.0f, -10.0f, {-100.0f, 0.0f}},
        {"spline clamped before", kLine, true, 1, 0.0f, -3.0f, {0.0f, 0.0f}},
        {"spline clamped after", kLine, true, 1, 0.0f, 30.0f, {100.0f, 0.0f}},
        {"closed loop back at the start", kHump, true, 2, 1.0f, 3.0f, {0.0f, 0.0f}},
        {"one key", {{3.0f, {4.0f, 5.0f}}}, true, 0, 0.0f, 9.0f, {4.0f, 5.0f}},
        {"spline empty", {}, true, 0, 0.0f, 1.0f, {0.0f, 0.0f}},
        {"spline shared first time", kShared, true, 0, 0.0f, 0.0f, {7.0f, 7.0f}},
        {"spline shared last time", kSharedEnd, true, 0, 0.0f, 2.0f, {9.0f, 9.0f}},
    };
    for (const sCase& c : cases) {
        vec2 got;
        if (c.m_bSpline) {
            curve_CatmullRomSpline<vec2> spline;
            spline.SetBoundaryMode(c.m_iMode);
            spline.SetPeriod(c.m_fPeriod);
            Fill(spline, c.m_vKeys);
            got = spline.Evaluate(c.m_fT);
        } else {
            curve<vec2> line;
            Fill(line, c.m_vKeys);
            got = line.Evaluate(c.m_fT);
        }
        EXPECT_NEAR(got.x, c.m_Want.x, 1e-4f) << c.m_pName;
        EXPECT_NEAR(got.y, c.m_Want.y, 1e-4f) << c.m_pName;
    }
}

TEST(KeyedCurves, SharedTimesNeverGiveNaN) {
    curve_CatmullRomSpline<vec2> spline;
    Fill(spline, kShared);
    curve<vec2> line;
    Fill(line, kShared);
    for (float t = -2.0f; t <= 6.0f; t += 0.25f) {
        for (const vec2& v : {spline.Evaluate(t), spline.GetTangent(t), spline.GetSecondDerivative(t), line.Evaluate(t),
                              line.GetTangent(t)}) {
            EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << t;
            EXPECT_FALSE(std::isinf(v.x) || std::isinf(v.y)) << t;
        }
    }
}

TEST(KeyedCurves, KeysKeepTimeOrder) {
    curve<vec2> c;
    EXPECT_EQ(c.AddKey(5.0f, vec2{5.0f, 0.0f}), 0);
    EXPECT_EQ(c.AddKey(1.0f, vec2{1.0f, 0.0f}), 0);
    EXPECT_EQ(c.AddKey(3.0f, vec2{3.0f, 0.0f}), 1);
    ASSERT_EQ(c.KeyCount(), 3);
    EXPECT_EQ(c.GetKeyTime(0), 1.0f);
    EXPECT_EQ(c.GetKeyTime(1), 3.0f);
    EXPECT_EQ(c.GetKeyTime(2), 5.0f);
    c.RemoveKey(1);
    EXPECT_EQ(c.KeyCount(), 2);
    EXPECT_EQ(c.GetKeyTime(1), 5.0f);
    c.Clear();
    EXPECT_TRUE(c.IsPastEnd(0.0f));
}

TEST(KeyedCurves, TangentsEndsAndPeriod) {
    curve<vec2> line;
    Fill(line, kLine);
    for (float t : {-5.0f, 0.0f, 4.0f, 10.0f, 20.0f}) {
        EXPECT_EQ(line.GetTangent(t).x, 100.0f) << t;
        EXPECT_EQ(line.GetTangent(t).y, 0.0f) << t;
    }
    EXPECT_EQ(line.GetSecondDerivative(3.0f).x, 0.0f);
    EXPECT_TRUE(line.IsPastEnd(10.0f));
    EXPECT_FALSE(line.IsPastEnd(9.9f));

    // On a straight line with even steps the spline moves at the line's speed.
    curve_CatmullRomSpline<vec2> spline;
    Fill(spline, kLine);
    EXPECT_NEAR(spline.GetTangent(5.0f).x, 10.0f, 1e-4f);
    EXPECT_NEAR(spline.GetSecondDerivative(5.0f).x, 0.0f, 1e-4f);

    spline.SetBoundaryMode(CURVE_CLOSED_LOOP);
    spline.SetPeriod(1.0f);
    EXPECT_EQ(spline.GetPeriod(), 1.0f);
    EXPECT_FALSE(spline.IsPastEnd(1000.0f));
    spline.SetBoundaryMode(CURVE_EXTRAPOLATE);
    EXPECT_EQ(spline.GetPeriod(), 0.0f);
    EXPECT_TRUE(spline.IsPastEnd(10.0f));
}

// A key's time is no special point of the spline: the derivatives there are
// those of the segment the key ends, in every mode, and in clamp mode a time
// outside the keys takes those of the nearest key.
TEST(KeyedCurves, SplineDerivativesAtKeyTimes) {
    struct sDerivative {
        const char* m_pName;
        const std::vector<sKey>* m_pKeys;
        int m_iMode;
        float m_fT;
        vec2 m_Tangent;
        vec2 m_Second;
    };
    const sDerivative cases[] = {
        // (value 2 - value 0) / 2; -v(-1) + 4 v(0) - 5 v(1) + 2 v(2).
        {"middle key", &kHump, CURVE_EXTRAPOLATE, 1.0f, {1.0f, 0.0f}, {0.0f, -4.0f}},
        // Before the first key the keys go on straight: along the first segment.
        {"first key", &kHump, CURVE_EXTRAPOLATE, 0.0f, {1.0f, 1.0f}, {0.0f, 0.0f}},
        {"last key", &kHump, CURVE_EXTRAPOLATE, 2.0f, {1.0f, -1.0f}, {0.0f, 2.0f}},
        {"clamped first key", &kLine, CURVE_CLAMP, 0.0f, {10.0f, 0.0f}, {0.0f, 0.0f}},
        {"clamped before the keys", &kHump, CURVE_CLAMP, -3.0f, {1.0f, 1.0f}, {0.0f, 0.0f}},
        {"clamped after the keys", &kHump, CURVE_CLAMP, 9.0f, {1.0f, -1.0f}, {0.0f, 2.0f}},
        // The loop goes on to the first key after the last.
        {"closed loop key", &kHump, CURVE_CLOSED_LOOP, 2.0f, {-0.5f, -0.5f}, {-6.0f, 4.0f}},
    };
    for (const sDerivative& c : cases) {
        curve_CatmullRomSpline<vec2> spline;
        spline.SetBoundaryMode(c.m_iMode);
        spline.SetPeriod(1.0f);
        Fill(spline, *c.m_pKeys);
        const vec2 tangent = spline.GetTangent(c.m_fT);
        const vec2 second = spline.GetSecondDerivative(c.m_fT);
        EXPECT_NEAR(tangent.x, c.m_Tangent.x, 1e-4f) << c.m_pName;
        EXPECT_NEAR(tangent.y, c.m_Tangent.y, 1e-4f) << c.m_pName;
        EXPECT_NEAR(second.x, c.m_Second.x, 1e-4f) << c.m_pName;
        EXPECT_NEAR(second.y, c.m_Second.y, 1e-4f) << c.m_pName;
        // The tangent is continuous through the key (a clamped time outside
        // the keys stands still).
        if (c.m_iMode != CURVE_CLAMP) {
            EXPECT_NEAR(spline.GetTangent(c.m_fT - 1e-3f).x, tangent.x, 0.02f) << c.m_pName;
            EXPECT_NEAR(spline.GetTangent(c.m_fT + 1e-3f).y, tangent.y, 0.02f) << c.m_pName;
        }
    }
}

TEST(KeyedCurves, WalkingForwardFindsEachSegmentWithoutSearching) {
    curve<vec2> path;
    for (int k = 0; k <= 100; ++k)
        path.AddKey(static_cast<float>(k) * 10.0f, vec2{static_cast<float>(k), 0.0f});
    path.Evaluate(0.5f); // the first search sets the hint
    const int before = path.GetBisectionCount();
    for (float t = 0.5f; t < 1000.0f; t += 0.7f)
        path.Evaluate(t);
    EXPECT_EQ(path.GetBisectionCount(), before);
    // A jump back has to search.
    path.Evaluate(3.0f);
    EXPECT_EQ(path.GetBisectionCount(), before + 1);
}

} // namespace
