/*
 * Checks how a progress bar turns its progress into geometry, both as a straight bar and as a pie.
 * The fixture places one bar in a window and gives it the upper half of a texture. The straight
 * cases read the laid-out rectangles back from the control, then confirm them with a draw and hit
 * tests; the pie has its drawn vertices checked instead.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ctrl_progress.h"
#include "tests/engine/ctrl_fixture.h"

namespace {

using qim::sRectF;

class ProgressCtrl : public ctrl_test::cCtrlFixture {
protected:
    void SetUp() override {
        cCtrlFixture::SetUp();
        m_pBar = new qim::cProgressBarSysCtrl(m_pWindow, "progress");
        m_pBar->SetUVRect(0.0f, 0.5f, 1.0f, 0.5f);
        m_pBar->SetRect(100, 50, 200, 100);
    }

    qim::cProgressBarSysCtrl* m_pBar = nullptr;
};

// The last two arguments only label a failure, since the table cases share one loop.
void ExpectRect(const sRectF& got, const sRectF& want, const char* what, float p) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what << " at " << p;
    EXPECT_FLOAT_EQ(got.y, want.y) << what << " at " << p;
    EXPECT_FLOAT_EQ(got.width, want.width) << what << " at " << p;
    EXPECT_FLOAT_EQ(got.height, want.height) << what << " at " << p;
}

TEST_F(ProgressCtrl, TheBarShowsItsShareOfRectAndTexture) {
    const struct {
        float progress;
        bool vertical;
        float kept;
        // For the vertical case, 0.25 of the height 100 gives 25, and 0.25 of the texture height
        // 0.5 gives 0.125; both keep their lower edge.
        sRectF bar, uv;
    } cases[] = {
        {0.5f, false, 0.5f, {100, 50, 100, 100}, {0, 0.5f, 0.5f, 0.5f}},
        {1.5f, false, 1.0f, {100, 50, 200, 100}, {0, 0.5f, 1, 0.5f}},
        {-1.0f, false, 0.0f, {100, 50, 0, 100}, {0, 0.5f, 0, 0.5f}},
        {std::numeric_limits<float>::quiet_NaN(), false, 0.0f, {100, 50, 0, 100}, {0, 0.5f, 0, 0.5f}},
        // Vertical: from the bottom edge, the bottom part of the texture.
        {0.25f, true, 0.25f, {100, 50, 200, 25}, {0, 0.5f, 1, 0.125f}},
    };
    for (const auto& c : cases) {
        m_pBar->SetVertical(c.vertical);
        m_pBar->SetProgress(c.progress);
        // An exact comparison works for the NaN case too because the bar keeps 0; a stored NaN
        // would equal nothing.
        EXPECT_EQ(m_pBar->GetProgress(), c.kept) << c.progress;
        ExpectRect(m_pBar->GetBar().GetRect(), c.bar, "bar", c.progress);
        ExpectRect(m_pBar->GetBar().GetUVRect(), c.uv, "uv", c.progress);
    }

    // Straight, it draws the bar picture.
    m_pBar->SetVertical(false);
    m_pBar->SetProgress(0.5f);
    ASSERT_EQ(Draw(*m_pBar), 6);
    EXPECT_FLOAT_EQ(Bounds(0, 6).x1, 200.0f);
    EXPECT_FLOAT_EQ(Bounds(0, 6).u1, 0.5f);

    // A new texture rectangle waits for the next layout; a move is one.
    m_pBar->SetUVRect(0, 0, 1, 1);
    // Still the old v: setting the rectangle alone leaves the inner bar as it was.
    EXPECT_FLOAT_EQ(m_pBar->GetBar().GetUVRect().y, 0.5f);
    m_pBar->Move(10, 20);
    ExpectRect(m_pBar->GetBar().GetRect(), sRectF{110, 70, 100, 100}, "moved bar", 0.5f);
    ExpectRect(m_pBar->GetBar().GetUVRect(), sRectF{0, 0, 0.5f, 1}, "moved uv", 0.5f);
    EXPECT_TRUE(m_pBar->HitTest(111, 71));
    // The left edge itself, x 110, lies outside; one pixel further in hits.
    EXPECT_FALSE(m_pBar->HitTest(110, 71));
}

TEST_F(ProgressCtrl, APieSweepsClockwiseFromTheTop) {
    m_pBar->SetCircular(true);
    m_pBar->SetProgress(0.25f);
    // 32 segments, each a triangle from the centre (200, 100), radius 50.
    ASSERT_EQ(Draw(*m_pBar), 32 * 3);
    const qim::cVertex* v = Batch()->GetVertices();
    EXPECT_FLOAT_EQ(v[0].x, 200.0f);
    EXPECT_FLOAT_EQ(v[0].y, 100.0f);
    EXPECT_NEAR(v[1].x, 200.0f, 1e-3f);
    EXPECT_NEAR(v[1].y, 150.0f, 1e-3f);
    // Vertex 95 is the last of segment 31 (31 * 3 + 2), where the quarter sweep ends at 3 o'clock.
    EXPECT_NEAR(v[95].x, 250.0f, 1e-3f);
    EXPECT_NEAR(v[95].y, 100.0f, 1e-3f);
    // The quarter from 12 to 3 o'clock, texture centred on the full bar's.
    const sBounds b = Bounds(0, 96);
    EXPECT_GE(b.x0, 200.0f - 1e-3f);
    EXPECT_GE(b.y0, 100.0f - 1e-3f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    // The middle of the texture rectangle: 0.5 + 0.5 / 2.
    EXPECT_FLOAT_EQ(v[0].v, 0.75f);
}

} // namespace
