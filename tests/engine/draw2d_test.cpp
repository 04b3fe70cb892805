/*
 * Checks the 2D drawing functions by the device calls they cause and the state they leave in the
 * renderer. A fixture supplies a renderer of a given window size, and its recording device notes
 * each call as a line of text. TakeCalls hands over the lines gathered so far and empties the
 * list, so tests call it after their setup to see only the calls under test. Some functions are
 * also called with no fixture alive, where they must cope without a renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw2d.h"
#include "engine/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using qim::sRectF;
using qim_test::cRenderFixture;
using qim_test::eTestDevice;
using Lines = std::vector<std::string>;

// The virtual screen is 1366 by 768, and a window shows 768 * w / h units of its width, centred.
// For 1440x900 that is 1228.8, so 68.6 are cut off on each side and the edges 68.6 and 1297.4 are
// truncated to 68 and 1297. A window wider than the virtual screen gives a negative left edge, one
// narrower than 4:3 counts as 4:3, and a height of 0 gives the full width.
TEST(Draw2D, VisibleEdgesOfTheVirtualScreen) {
    struct {
        int w, h, left, right;
    } cases[] = {
        {1024, 768, 171, 1195}, {800, 600, 171, 1195},    {1366, 768, 0, 1366},  {1920, 1080, 0, 1365},
        {1440, 900, 68, 1297},  {2560, 1080, -227, 1593}, {640, 768, 171, 1195}, {800, 0, 0, 1366},
    };
    for (const auto& c : cases) {
        cRenderFixture f(eTestDevice::None, c.w, c.h);
        if (c.h == 0) // the height as the engine core stores it for an empty window
            f.Render().SetScreenRect(qim::sIntRect{0, 0, c.w, 0});
        // Starting at 1 shows that the function really writes both values, since 0 is a valid
        // result for the left edge.
        int left = 1, right = 1;
        qim::GetVisibleEdges(left, right);
        EXPECT_EQ(left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(right, c.right) << c.w << "x" << c.h;
    }
    // The last fixture went out of scope with the loop, so there is no renderer now and the full
    // width comes back.
    int left = 1, right = 1;
    qim::GetVisibleEdges(left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1366);
}

TEST(Draw2D, OrthoProjectionWithAndWithoutTheSideBars) {
    struct {
        bool flag;
        float left, right;
    } cases[] = {{true, 171, 1195}, {false, 0, 1366}};
    for (const auto& c : cases) {
        cRenderFixture f(eTestDevice::Recording, 1024, 768);
        EXPECT_TRUE(qim::SetOrthoProjection(c.flag, 1366.0f, 768.0f));
        Lines calls = f.TakeCalls();
        ASSERT_EQ(calls.size(), 6u);
        EXPECT_EQ(calls[0], "SetViewport(0, 0, 1024, 768, 0, 1)");
        // Only the start of the line is compared, because the matrix follows in the same text; its
        // values are checked through the renderer below.
        EXPECT_EQ(calls[1].rfind("SetTransform(3, ", 0), 0u);
        EXPECT_EQ(calls[2].rfind("SetTransform(2, ", 0), 0u);
        EXPECT_EQ(calls[3].rfind("SetTransform(256, ", 0), 0u);
        EXPECT_EQ(calls[4].rfind("SetTransform(16, ", 0), 0u);
        EXPECT_EQ(calls[5], "SetVertexShader(0x142)");

        const qim::Matrix4& p = f.Render().GetProjection();
        // The visible edges map to -1 and 1. With 171 and 1195 the scale is 2 / 1024 and the shift
        // -1366 / 1024, so x = 171 gives (342 - 1366) / 1024 = -1 and x = 1195 gives 1.
        EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / (c.right - c.left));
        EXPECT_FLOAT_EQ(p.m[3][0], -(c.right + c.left) / (c.right - c.left));
        EXPECT_FLOAT_EQ(p.m[1][1], 2.0f / 768.0f);
        EXPECT_EQ(p.m[3][1], -1.0f);
        EXPECT_EQ(p.m[2][2], -0.0078125f);
        EXPECT_EQ(p.m[3][2], 0.0f);
        EXPECT_EQ(p.m[3][3], 1.0f);
        EXPECT_EQ(p.m[0][1], 0.0f);
        const qim::Matrix4& v = f.Render().GetView();
        EXPECT_EQ(v.m[3][0], -0.5f);
        EXPECT_EQ(v.m[3][1], 0.5f);
        EXPECT_EQ(v.m[0][0], 1.0f);
        // v becomes 1 - v on the device.
        const plat::Matrix& t = f.Recording()->State().m_aTexture[0];
        EXPECT_EQ(t._22, -1.0f);
        EXPECT_EQ(t._32, 1.0f);
        EXPECT_EQ(t._33, 0.0f);
        EXPECT_EQ(t._11, 1.0f);
        EXPECT_EQ(f.Render().GetViewport().width, 1024);
    }
}

TEST(Draw2D, BlendModesAndTheAlphaTestGoThroughTheCache) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    struct {
        int mode;
        float threshold;
        Lines calls;
    } steps[] = {
        {1, 0.0f, {"SetRenderState(27, 1)", "SetRenderState(19, 5)", "SetRenderState(20, 6)"}},
        {1, 0.5f, {"SetRenderState(15, 1)", "SetRenderState(25, 5)", "SetRenderState(24, 127)"}},
        {1, 0.5f, {}},
        {2, 0.5f, {"SetRenderState(19, 2)", "SetRenderState(20, 2)"}},
        {0, 0.0f, {"SetRenderState(27, 0)", "SetRenderState(15, 0)"}},
        {7, 0.0f, {}},
        // Back on: the comparison is still GREATER, the threshold unchanged.
        {0, 0.5f, {"SetRenderState(15, 1)"}},
        {0, 0.25f, {"SetRenderState(24, 63)"}},
    };
    // The steps share one renderer and their order matters, as each lists only the states that
    // differ from what the steps before it left. Mode 2 after mode 1 therefore sends two states
    // and not three. The threshold is scaled by 255 and truncated: 0.5 gives 127 and 0.25 gives
    // 63.
    for (const auto& s : steps) {
        qim::SetBlendMode(s.mode, s.threshold);
        EXPECT_EQ(f.TakeCalls(), s.calls) << s.mode << " " << s.threshold;
    }
}

TEST(Draw2D, ModulateColourChoosesTheCombinerByChannels) {
    struct {
        uint32_t color;
        qim::cStageCombiner combiner;
    } cases[] = {
        {0xFF804020u, {4, 2, 3, 4, 2, 1}}, // opaque: colour times the factor
        {0x80FF8040u, {4, 2, 3, 4, 2, 3}}, // colour and alpha
        {0x80FFFFFFu, {4, 2, 1, 4, 2, 3}}, // alpha only
        {0x00000000u, {4, 2, 3, 4, 2, 3}},
    };
    // The third number of the combiner is 3 when red, green or blue is not FF, and the sixth is 3
    // when alpha is not FF; otherwise they are 1. So 0x80FFFFFF changes only the sixth. A new
    // fixture for each case keeps the states cached by one from hiding calls in the next.
    for (const auto& c : cases) {
        cRenderFixture f(eTestDevice::Recording, 64, 64);
        qim::SetModulateColor(c.color);
        Lines calls = f.TakeCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0], "SetRenderState(60, " + std::to_string(c.color) + ")");
        EXPECT_EQ(f.Render().GetStage(0).m_Combiner, c.combiner) << std::hex << c.color;
        // White puts the plain combiner back and leaves the factor alone.
        qim::SetModulateColor(0xFFFFFFFFu);
        calls = f.TakeCalls();
        for (const std::string& line : calls)
            EXPECT_EQ(line.rfind("SetRenderState", 0), std::string::npos) << line;
        EXPECT_EQ(f.Render().GetStage(0).m_Combiner, qim::kDefaultCombiner);
        EXPECT_EQ(f.Recording()->State().m_aRender[plat::RS_TEXTUREFACTOR], c.color);
    }
}

TEST(Draw2D, ClipRectIsTransformedToWindowPixels) {
    cRenderFixture f(eTestDevice::Recording, 1366, 768);
    qim::SetOrthoProjection(true, 1366.0f, 768.0f);
    f.TakeCalls();
    // Through the half-pixel view offset: x - 0.5 and y + 0.5, each
    // truncated; single precision leaves the height a hair below 100.
    qim::SetClipRect(sRectF{100, 200, 300, 100});
    EXPECT_TRUE(f.Render().IsClipActive());
    const plat::Viewport& vp = f.Recording()->State().m_Viewport;
    EXPECT_EQ(vp.X, 99u);
    // The device counts Y from the top of the window, while the clip rectangle counts from the
    // bottom. The viewport starts at the rectangle's upper edge: 768 - 200 - 99 = 469.
    EXPECT_EQ(vp.Y, 768u - 200u - 99u);
    EXPECT_EQ(vp.Width, 300u);
    EXPECT_EQ(vp.Height, 99u);
    for (const sRectF& empty : {sRectF{100, 200, 0, 100}, sRectF{100, 200, 50, -1}}) {
        // A valid clip is set first, so that the empty rectangle has something to remove and the
        // full viewport must come back.
        qim::SetClipRect(sRectF{100, 200, 300, 100});
        qim::SetClipRect(empty);
        EXPECT_FALSE(f.Render().IsClipActive());
        EXPECT_EQ(f.Recording()->State().m_Viewport.Width, 1366u);
    }
}

TEST(Draw2D, ClearScreenWritesTheRecordsColour) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    f.Render().GetDeviceRecord().m_uClearStencil = 3;
    qim::ClearScreen(0.25f, 0.5f, 0.75f, 1.0f);
    // Channels are scaled by 255 and truncated: 0.25 gives 63.75 and so 3F, 0.75 gives 191.25 and
    // so BF. The stencil value 3 set in the record comes out as the last argument of Clear.
    EXPECT_EQ(f.Render().GetDeviceRecord().m_uClearColor, 0xFF3F7FBFu);
    EXPECT_EQ(f.TakeCalls(), Lines{"Clear(0, 1, 0xFF3F7FBF, 1, 3)"});
}

TEST(Draw2D, DrawTrianglesBindsAndDrawsDirectly) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 2, 2, 1);
    qim::cTexturePtr t = qim::CreateTextureFromImage("t", &image);
    qim::SetOrthoProjection(false, 64, 64);
    // Direct3D wants draw calls between BeginScene and EndScene.
    ASSERT_EQ(f.Device()->BeginScene(), plat::kOk);
    f.TakeCalls();
    qim::cVertex v[3] = {};
    qim::DrawTriangles(t, 1, 3, v);
    Lines calls = f.TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SetTexture(0, tex#" + std::to_string(f.TextureId(t->GetDeviceTexture())) + ")");
    EXPECT_EQ(calls.back(), "DrawPrimitiveUP(4, 1, 24)");
    qim::DrawTriangles(nullptr, 1, 3, v);
    // Without a texture the stage is unbound explicitly, so the triangle does not pick up the one
    // bound before. No other state has changed, so these two calls are all.
    EXPECT_EQ(f.TakeCalls(), (Lines{"SetTexture(0, null)", "DrawPrimitiveUP(4, 1, 24)"}));
    f.Device()->EndScene();
}

// No fixture exists here, so there are no calls to compare: the test passes if each function
// returns without crashing. SetOrthoProjection still reports true, and DrawTriangles must not read
// the null vertices.
TEST(Draw2D, NothingHappensWithoutRenderer) {
    qim::ClearScreen(1, 1, 1, 1);
    EXPECT_TRUE(qim::SetOrthoProjection(true, 1366, 768));
    qim::SetBlendMode(1, 0.5f);
    qim::SetModulateColor(0x80808080u);
    qim::SetClipRect(sRectF{0, 0, 10, 10});
    qim::DrawTriangles(nullptr, 1, 3, nullptr);
}

} // namespace
