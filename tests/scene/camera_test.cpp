/*
 * Checks the camera of a scene: how zoom and position are limited, how points pass between window
 * pixels, virtual units and level points, and how the camera moves by itself during play. Virtual
 * space is 1366 by 768 units with y up, so the point the camera looks at lands on (683, 384). The
 * Camera tests reuse one Scene() for all rows of a table, while the CameraWindows tests build a
 * GUI core of the wanted window size for each row. The last test checks matrix inversion without a
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/scene_widget.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::Matrix4;
using qim::vec2;

class Camera : public qim_test::cSceneFixture<qim_test::cRecordingScene> {};

Matrix4 Identity() {
    Matrix4 m = {};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

TEST_F(Camera, UpdateViewClampsZoomAndCameraIntoTheLevel) {
    // The lowest zoom is the one at which the level still fills the screen, here 1366 / 2732 =
    // 0.5. The camera stays half a view from each level edge: at zoom 1 a level 2732 wide allows x
    // from 683 to 2049, and at zoom 0.5 only the centre is left. The value 1000.5 tells rounding
    // away from zero (1001) from rounding to even (1000).
    const struct {
        float width, height, cameraX, cameraY, zoom;
        float wantX, wantY, wantZoom;
    } rows[] = {
        {1366, 768, 0, 0, 1, 683, 384, 1},              // the screen's size: centred
        {2732, 768, 0, 0, 1, 683, 384, 1},              // held inside on the left
        {2732, 768, 5000, 0, 1, 2049, 384, 1},          // and on the right
        {2732, 1536, 1000, 700, 10, 1000, 700, 4},      // zoom at most 4
        {2732, 1536, 1000, 700, 0.1f, 1366, 768, 0.5f}, // at least the fit
        {100000, 768, 1000.5f, 0, 1, 1001, 384, 1},     // halves away from zero
        {100000, 768, 1001.5f, 0, 1, 1002, 384, 1},
        {100000, 768, 1000.4f, 0, 1, 1000, 384, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.width << "x" << row.height << " cam " << row.cameraX);
        // Level size and zoom are set before the position because its allowed range depends on
        // both. No Update follows, so the limits must already show in the getters.
        Scene().SetLevelSize(row.width, row.height);
        Scene().SetZoom(row.zoom);
        Scene().SetCameraPosition(row.cameraX, row.cameraY);
        EXPECT_EQ(Scene().GetZoom(), row.wantZoom);
        EXPECT_EQ(Scene().GetCameraPosition().x, row.wantX);
        EXPECT_EQ(Scene().GetCameraPosition().y, row.wantY);
    }
}

TEST_F(Camera, TheViewMatrixShowsTheCameraAtTheScreenCentre) {
    Scene().SetLevelSize(1366, 768);
    const vec2 same = Scene().WorldToVirtual(vec2{100.0f, 700.0f});
    EXPECT_EQ(same.x, 100.0f);
    EXPECT_EQ(same.y, 700.0f);

    Scene().SetLevelSize(2732, 1536);
    Scene().SetZoom(2.0f);
    Scene().SetCameraPosition(1000.0f, 600.0f);
    Scene().SetCameraOffset(10.0f, -20.0f);
    // zoom x (p - camera - offset) + (683, 384)
    const vec2 centre = Scene().WorldToVirtual(vec2{1010.0f, 580.0f});
    EXPECT_FLOAT_EQ(centre.x, 683.0f);
    EXPECT_FLOAT_EQ(centre.y, 384.0f);
    const vec2 corner = Scene().WorldToVirtual(vec2{700.0f, 400.0f});
    EXPECT_FLOAT_EQ(corner.x, 2.0f * (700.0f - 1010.0f) + 683.0f);
    EXPECT_FLOAT_EQ(corner.y, 2.0f * (400.0f - 580.0f) + 384.0f);
    const vec2 back = Scene().VirtualToWorld(corner);
    EXPECT_NEAR(back.x, 700.0f, 1e-3f);
    EXPECT_NEAR(back.y, 400.0f, 1e-3f);

    // Only the rectangle's corner goes through the view transform; at zoom 2 the size still comes
    // back as 30 by 40.
    const qim::sRectF rect = Scene().WorldRectToVirtual(qim::sRectF{700.0f, 400.0f, 30.0f, 40.0f});
    EXPECT_FLOAT_EQ(rect.x, corner.x);
    EXPECT_FLOAT_EQ(rect.y, corner.y);
    EXPECT_EQ(rect.width, 30.0f);
    EXPECT_EQ(rect.height, 40.0f);
}

// Window pixels (y down) to virtual units and, on a 2732 by 1536 level seen
// at zoom 2 around (1366, 768), to level points: (v - (683, 384)) / 2 +
// (1366, 768).
TEST(CameraWindows, ScreenToVirtualAndWorldFollowTheWindowShape) {
    // In the 1024 by 768 window a pixel is one unit, and (1366 - 1024) / 2 = 171 units are hidden
    // on each side. In the 1920 by 1080 window 1920 columns cover 1365.33 units; the rows expect a
    // whole width of 1365 and no margin, hence 682.5 in the middle.
    const struct {
        int width, height;
        int px, py;
        float vx, vy;
    } rows[] = {
        {1366, 768, 0, 0, 0, 768},         {1366, 768, 1366, 768, 1366, 0},
        {1366, 768, 683, 384, 683, 384},   {1024, 768, 0, 0, 171, 768}, // 4:3: the margin is 171
        {1024, 768, 1024, 768, 1195, 0},   {1024, 768, 512, 192, 683, 576},
        {1920, 1080, 0, 0, 0, 768}, // a touch wider than 1366:768
        {1920, 1080, 1920, 1080, 1365, 0}, {1920, 1080, 960, 540, 682.5f, 384},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.width << "x" << row.height << " at " << row.px << "," << row.py);
        qim_test::cGuiCore core(false, row.width, row.height);
        cBaseWidget scene("camera");
        const vec2 v = scene.ScreenToVirtual(vec2{static_cast<float>(row.px), static_cast<float>(row.py)});
        EXPECT_FLOAT_EQ(v.x, row.vx);
        EXPECT_FLOAT_EQ(v.y, row.vy);

        scene.SetLevelSize(2732, 1536);
        scene.SetZoom(2.0f);
        scene.SetCameraPosition(1366.0f, 768.0f);
        core.Host().SetCursorClientPos(row.px, row.py);
        const vec2 world = scene.GetCursorWorldPosition();
        EXPECT_NEAR(world.x, (row.vx - 683.0f) / 2.0f + 1366.0f, 1e-3f);
        EXPECT_NEAR(world.y, (row.vy - 384.0f) / 2.0f + 768.0f, 1e-3f);
    }
}

TEST(CameraWindows, TheCursorWithinAnEdgeMarginScrolls) {
    // Distances count from the visible edge: pixel 5 in the 1024 wide window is virtual x 176, 5
    // units from 171. The nonzero start shows that an axis with no edge nearby keeps its velocity
    // instead of being reset.
    const struct {
        int width, height;
        int px, py;
        float vx, vy; // velocity after the call; it starts at (3, 4)
    } rows[] = {
        {1024, 768, 5, 384, -1000, 4},   // 5 units inside the left visible edge
        {1024, 768, 1019, 384, 1000, 4}, // and the right one
        {1024, 768, 512, 763, 3, -1000}, // the bottom edge
        {1024, 768, 512, 5, 3, 1000},    // the top edge
        {1024, 768, 0, 0, -1000, 1000},  // a corner
        {1024, 768, 512, 384, 3, 4},     // inside: unchanged
        {1366, 768, 5, 384, -1000, 4},   {1366, 768, 20, 384, 3, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.width << "x" << row.height << " at " << row.px << "," << row.py);
        qim_test::cGuiCore core(false, row.width, row.height);
        cBaseWidget scene("camera");
        scene.SetScrollVelocity(vec2{3.0f, 4.0f});
        core.Host().SetCursorClientPos(row.px, row.py);
        scene.UpdateEdgeScroll();
        EXPECT_EQ(scene.GetScrollVelocity().x, row.vx);
        EXPECT_EQ(scene.GetScrollVelocity().y, row.vy);
    }
}

TEST_F(Camera, UpdateEasesTheZoomAndDampsTheScrollInPlay) {
    // The first row gives 1 + 3 x 1 x 0.1 = 1.3. In the fourth the camera moves by the velocity
    // from before the damping, 100 x 0.1 = 10 units, and only then is the velocity divided by 1.5.
    // In the last, 0.0012 / 1.5 = 0.0008 is below the threshold and becomes 0.
    const struct {
        float zoom, target, vx, dt;
        float wantZoom, wantCameraX, wantVx;
    } rows[] = {
        {1.0f, 2.0f, 0.0f, 0.1f, 1.3f, 1366.0f, 0.0f},     // 3 x d x dt
        {1.9998f, 2.0f, 0.0f, 0.1f, 2.0f, 1366.0f, 0.0f},  // the last step snaps
        {2.0f, 2.00005f, 0.0f, 0.1f, 2.0f, 1366.0f, 0.0f}, // too close to move
        {2.0f, 2.0f, 100.0f, 0.1f, 2.0f, 1376.0f, 100.0f / 1.5f},
        {2.0f, 2.0f, 0.0012f, 0.1f, 2.0f, 1366.0f, 0.0f}, // damped below 0.001
    };
    Scene().SetMode(WIDGET_MODE_PLAY);
    Scene().SetLevelSize(2732, 1536);
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.zoom << " -> " << row.target << ", v " << row.vx);
        Scene().SetZoom(row.zoom);
        Scene().SetZoomTarget(row.target);
        Scene().SetCameraPosition(1366.0f, 768.0f);
        Scene().SetScrollVelocity(vec2{row.vx, 0.0f});
        Scene().Update(row.dt);
        EXPECT_FLOAT_EQ(Scene().GetZoom(), row.wantZoom);
        EXPECT_EQ(Scene().GetCameraPosition().x, row.wantCameraX);
        EXPECT_FLOAT_EQ(Scene().GetScrollVelocity().x, row.wantVx);
    }

    // Outside play mode neither the new target nor the velocity may act, so zoom and camera keep
    // the values the last row left.
    Scene().SetMode(WIDGET_MODE_NONE);
    Scene().SetZoomTarget(3.0f);
    Scene().SetScrollVelocity(vec2{100.0f, 0.0f});
    Scene().Update(0.1f);
    EXPECT_EQ(Scene().GetZoom(), 2.0f);
    EXPECT_EQ(Scene().GetCameraPosition().x, 1366.0f);
}

TEST(InvertMatrix, InvertsByCofactorsAndGivesTheIdentityForASingularMatrix) {
    Matrix4 m = {};
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    m.m[0][0] = 2 * c;
    m.m[0][1] = 2 * s;
    m.m[1][0] = -3 * s;
    m.m[1][1] = 3 * c;
    m.m[2][2] = 1;
    m.m[3][0] = 40;
    m.m[3][1] = -7;
    m.m[3][3] = 1;
    // InvertMatrix overwrites its argument, so it works on a copy and m stays available for the
    // product.
    Matrix4 inverse = m;
    InvertMatrix(inverse);
    Matrix4 product;
    qim::MultiplyMatrices(product, m, inverse);
    const Matrix4 identity = Identity();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(product.m[i][j], identity.m[i][j], 1e-5f) << i << "," << j;

    // The second row is twice the first and the third is zero, so the determinant is exactly 0.
    Matrix4 singular = {};
    singular.m[0][0] = 1;
    singular.m[1][0] = 2;
    singular.m[3][3] = 1e-3f;
    InvertMatrix(singular);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(singular.m[i][j], identity.m[i][j]) << i << "," << j;
}

} // namespace
