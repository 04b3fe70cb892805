/*
 * Checks that cRender keeps a cache of the device state and sends only the calls a change needs.
 * Most tests change some state through the renderer and compare the calls a recording device wrote
 * down as text. Reading them with TakeCalls also empties the record, so each comparison covers the
 * steps since the one before. Matrices and viewports are read from the recorded device state
 * instead, and the front buffer test draws real pixels on the software device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/draw2d.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "tests/support/render_fixture.h"

namespace {

using qim::cRender;
using qim::sIntRect;
using qim_test::cRenderFixture;
using qim_test::eTestDevice;
using Lines = std::vector<std::string>;

qim::Matrix4 Identity() {
    qim::Matrix4 m = {};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    return m;
}

// Hands out a reference, so what a test keeps from it follows later calls; tests that need an
// earlier state copy it.
const plat::cDeviceState& DeviceState(cRenderFixture& f) { return f.Recording()->State(); }

// Works without the fixture, which brings a renderer of its own, and therefore sets up folders,
// engine core and log itself.
TEST(Render, CreateKeepsTheFirstRendererAndDestroyLogs) {
    qim_test::cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    qim::CreateRender();
    cRender* first = qim::g_pRender;
    ASSERT_NE(first, nullptr);
    qim::CreateRender();
    // The second call leaves the existing renderer in place, so pointers to it stay valid.
    EXPECT_EQ(qim::g_pRender, first);
    qim::DestroyRender();
    EXPECT_EQ(qim::g_pRender, nullptr);
    // The second CreateRender logs both that a renderer exists and Ok. The renderer's own
    // "Destroyed" line comes before the Ok of DestroyRender.
    EXPECT_EQ(log.GetConsole()->GetLines(),
              (Lines{"^7CreateRender^6: ^6Ok", "^7CreateRender^6: ^5Already exist", "^7CreateRender^6: ^6Ok",
                     "^7cRender^6: ^6Destroyed.", "^7DestroyRender^6: ^6Ok"}));
}

TEST(Render, HardwareDefaultsInOrderAndDepthOnlyWithAutoDepthBuffer) {
    for (bool depth : {false, true}) {
        cRenderFixture f(eTestDevice::Recording, 1024, 768, depth);
        // Puts blending into the cache, so that the check further down can tell that it was reset.
        f.Render().SetBlendFunc(5, 6);
        f.TakeCalls();
        f.Render().SetHardwareDefaults();
        // The order counts, as the whole list is compared: the depth state, when there is one,
        // comes second.
        Lines want = {"SetRenderState(22, 1)"};
        if (depth)
            want.push_back("SetRenderState(7, 0)");
        Lines rest = {"SetRenderState(23, 2)",          "SetTextureStageState(0, 4, 4)",
                      "SetTextureStageState(0, 24, 2)", "SetTextureStageState(1, 24, 2)",
                      "SetTextureStageState(2, 24, 2)", "SetTextureStageState(3, 24, 2)",
                      "SetRenderState(137, 0)"};
        want.insert(want.end(), rest.begin(), rest.end());
        EXPECT_EQ(f.TakeCalls(), want) << "depth " << depth;
        // The cache is back at its defaults, so blending reaches the device again.
        EXPECT_FALSE(f.Render().IsBlendEnabled());
        // The software defaults are logged first: setting the hardware defaults resets the cache
        // on the way.
        EXPECT_EQ(f.TakeLog(), (Lines{"^7  cRender^6: ^6Set software defaults - ok",
                                      "^7  cRender^6: ^6Set hardware defaults - ok"}));
    }
}

TEST(Render, SoftwareDefaultsResetTheCacheWithoutTouchingTheDevice) {
    cRenderFixture f(eTestDevice::Recording, 1024, 768);
    qim::cDeviceTexture* t;
    {
        qim::cTextureDesc d;
        d.m_iWidth = d.m_iHeight = 2;
        d.m_Format = qim::GetImageFormatDesc(qim::IMAGE_FORMAT_R8G8B8A8);
        t = f.Render().CreateTexture(&d);
    }
    // Moves each cached value away from its default, as the checks below would otherwise prove
    // nothing.
    qim::Matrix4 p = Identity();
    p.m[0][0] = 3.0f;
    f.Render().SetMatrix(p, qim::MATRIX_PROJECTION);
    f.Render().SetBlendFunc(5, 6);
    f.Render().SetAlphaTest(0.5f);
    f.Render().BindTexture(t);
    f.Render().SetVertexFormat(qim::kVertexFormat2D);
    f.Render().SetTextureStage(qim::cStageCombiner{4, 2, 3, 4, 2, 3});
    f.TakeCalls();
    f.Render().SetSoftwareDefaults();
    // Cache and device may disagree from here on: the device still has the old state until the
    // next calls set it.
    EXPECT_TRUE(f.TakeCalls().empty());
    EXPECT_EQ(f.Render().GetProjection().m[0][0], 1.0f);
    EXPECT_FALSE(f.Render().IsBlendEnabled());
    EXPECT_FALSE(f.Render().IsAlphaTestEnabled());
    EXPECT_EQ(f.Render().GetAlphaThreshold(), 0.0f);
    EXPECT_EQ(f.Render().GetStage(0).m_pTexture, nullptr);
    EXPECT_EQ(f.Render().GetStage(0).m_Combiner, qim::kDefaultCombiner);
    // The empty format equals no format used for drawing, so the cache cannot wrongly skip the
    // next one.
    EXPECT_EQ(f.Render().GetVertexFormat(), (qim::cVertexFormat{false, false, false, 0}));
    // So the next format always reaches the device.
    f.Render().SetVertexFormat(qim::kVertexFormat2D);
    EXPECT_EQ(f.TakeCalls(), Lines{"SetVertexShader(0x142)"});
    // CreateTexture leaves ownership with the caller. The delete comes while the fixture and its
    // renderer still exist.
    delete t;
}

TEST(Render, ViewportCountsFromTheBottomAndAnEmptyOneRestoresTheScreen) {
    cRenderFixture f(eTestDevice::Recording, 1024, 768);
    // Nothing stored: an empty viewport changes nothing.
    f.Render().SetViewport(0, 0, 0, 0);
    EXPECT_TRUE(f.TakeCalls().empty());
    f.Render().SetViewport(10, 20, 100, 50);
    // The device counts y from the top: 768 - 20 - 50 = 698.
    EXPECT_EQ(f.TakeCalls(), Lines{"SetViewport(10, 698, 100, 50, 0, 1)"});
    EXPECT_EQ(f.Render().GetViewport().height, 50);
    // One side of 0 is enough to make the viewport empty.
    f.Render().SetViewport(5, 5, 0, 10);
    EXPECT_EQ(f.TakeCalls(), Lines{"SetViewport(0, 0, 1024, 768, 0, 1)"});
    // The cache now holds the empty viewport, which is why the next empty one sends nothing.
    EXPECT_EQ(f.Render().GetViewport().width, 0);
    f.Render().SetViewport(0, 0, 0, 0);
    EXPECT_TRUE(f.TakeCalls().empty());
}

TEST(Render, ProjectionDepthIsMappedForTheDeviceAndTheTextureMatrixSqueezed) {
    cRenderFixture f(eTestDevice::Recording, 1024, 768);
    qim::Matrix4 p = Identity();
    p.m[2][2] = -0.0078125f;
    p.m[3][2] = 0.25f;
    f.Render().SetMatrix(p, qim::MATRIX_PROJECTION);
    // The cache keeps the caller's matrix, while the device gets a changed one: _33 is half of
    // m[2][2], and the 0.25 in m[3][2] arrives as 0.75.
    EXPECT_EQ(f.Render().GetProjection().m[2][2], -0.0078125f);
    EXPECT_EQ(DeviceState(f).m_Projection._33, -0.00390625f);
    EXPECT_EQ(DeviceState(f).m_Projection._43, 0.75f);

    // Numbers the elements 1 to 16 row by row, so that each value found on the device tells where
    // it came from.
    qim::Matrix4 t = {};
    float v = 1.0f;
    for (auto& row : t.m)
        for (float& e : row)
            e = v++;
    f.Render().SetMatrix(t, qim::MATRIX_TEXTURE);
    const plat::Matrix& d = DeviceState(f).m_aTexture[0];
    // The third row is dropped and the fourth, 13 14 15, moves up into its place. The fourth
    // column is cleared, and the last row is that of an identity matrix.
    const float want[4][4] = {{1, 2, 3, 0}, {5, 6, 7, 0}, {13, 14, 15, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(d.m[r][c], want[r][c]) << r << "," << c;

    // World and view matrices arrive unchanged: 14 is row 4, column 2, and 3 is row 1, column 3.
    f.Render().SetMatrix(t, qim::MATRIX_WORLD);
    EXPECT_EQ(DeviceState(f).m_World._42, 14.0f);
    f.Render().SetMatrix(t, qim::MATRIX_VIEW);
    EXPECT_EQ(DeviceState(f).m_View._13, 3.0f);
}

TEST(Render, MaterialColourIsEmissiveWithDiffuseAlpha) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    f.Render().SetMaterialColor(1.0f, 0.5f, 0.25f, 0.75f);
    // The colour goes into the emissive part, which shows without any light. The alpha is set in
    // both parts.
    EXPECT_EQ(f.TakeCalls(), Lines{"SetMaterial(diffuse 0 0 0 0.75, emissive 1 0.5 0.25 0.75)"});
}

TEST(Render, BlendFactorsReachTheDeviceOnlyWhenTheyChange) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    // The steps build on each other. A factor of 0 on either side turns blending off and leaves
    // the device's factors alone. That is why the last step, 2 and 2 again, only has to switch
    // blending on: the device still has these factors from the third step.
    struct {
        int src, dst;
        Lines calls;
    } steps[] = {
        {5, 6, {"SetRenderState(27, 1)", "SetRenderState(19, 5)", "SetRenderState(20, 6)"}},
        {5, 6, {}},
        {2, 2, {"SetRenderState(19, 2)", "SetRenderState(20, 2)"}},
        {0, 6, {"SetRenderState(27, 0)"}},
        {2, 0, {}},
        {2, 2, {"SetRenderState(27, 1)"}},
    };
    for (const auto& s : steps) {
        f.Render().SetBlendFunc(s.src, s.dst);
        EXPECT_EQ(f.TakeCalls(), s.calls) << s.src << "," << s.dst;
    }
}

TEST(Render, VertexFormatsAndTheirDeviceCodes) {
    // The size is 12 bytes for the position, 12 more for the second flag, 4 for the colour and 4
    // per texture coordinate: {true, true, true, 1} gives 12 + 12 + 4 + 4 = 32. Two coordinates
    // add no high bits to the code; one, three and four add 0x30000, 0x10000 and 0x20000.
    struct {
        qim::cVertexFormat format;
        uint32_t fvf;
        int size;
    } cases[] = {
        {{true, false, true, 2}, 0x142, 24},    {{true, true, true, 1}, 0x30152, 32},
        {{true, false, false, 3}, 0x10102, 24}, {{true, false, false, 4}, 0x20102, 28},
        {{false, false, true, 0}, 0x40, 4},     {{false, false, false, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.format.GetFvf(), c.fvf);
        EXPECT_EQ(c.format.GetVertexSize(), c.size);
    }
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    f.Render().SetVertexFormat(qim::kVertexFormat2D);
    f.Render().SetVertexFormat(qim::kVertexFormat2D);
    // One call for two identical requests.
    EXPECT_EQ(f.TakeCalls(), Lines{"SetVertexShader(0x142)"});
}

TEST(Render, TextureCreationByFormatAndFilter) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    struct {
        int format;
        uint32_t device; // 0: nothing created
    } cases[] = {
        {0, 0},
        {1, plat::FMT_L8},
        {2, plat::FMT_A8L8},
        {3, plat::FMT_R5G6B5},
        {4, plat::FMT_X8R8G8B8},
        {5, 0},
        {6, plat::FMT_X8R8G8B8},
        {7, plat::FMT_A8R8G8B8},
        {8, plat::FMT_DXT1},
        {9, plat::FMT_DXT3},
        {10, plat::FMT_DXT5},
        {11, 0},
        {12, 0},
        {13, 0},
        {14, 0},
    };
    for (const auto& c : cases) {
        qim::cTextureDesc d;
        d.m_iWidth = 8;
        d.m_iHeight = 4;
        d.m_Format = qim::GetImageFormatDesc(c.format);
        qim::cDeviceTexture* t = f.Render().CreateTexture(&d);
        Lines calls = f.TakeCalls();
        if (c.device == 0) {
            EXPECT_EQ(t, nullptr) << c.format;
            // An unsupported format is turned down before the device is asked.
            EXPECT_TRUE(calls.empty()) << c.format;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.format;
        ASSERT_EQ(calls.size(), 1u);
        // Compares the start of the line only and leaves open what the record adds after it.
        EXPECT_EQ(calls[0].rfind("CreateTexture(8, 4, 1, 0, " + std::to_string(c.device) + ", 1)", 0), 0u) << calls[0];
        EXPECT_EQ(t->m_Format.iFormat, c.format);
        delete t;
        // Drops what deleting the texture recorded, so that the next case starts with an empty
        // record.
        f.TakeCalls();
    }
    for (int filter = 0; filter < 4; ++filter) {
        qim::cTextureDesc d;
        d.m_iWidth = 8;
        d.m_iHeight = 4;
        d.m_Format = qim::GetImageFormatDesc(qim::IMAGE_FORMAT_R8G8B8A8);
        d.m_iFilter = filter;
        d.m_iAddressMode = plat::TADDRESS_CLAMP;
        std::unique_ptr<qim::cDeviceTexture> t(f.Render().CreateTexture(&d));
        ASSERT_TRUE(t);
        // Filters 0 and 1 use a single level. Filters 2 and 3 get the full chain, which for 8 x 4
        // is 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
        EXPECT_EQ(t->m_pTexture->GetLevelCount(), filter < 2 ? 1u : 4u) << filter;
        EXPECT_EQ(t->m_iFilter, filter);
        EXPECT_EQ(t->m_iAddressMode, (int)plat::TADDRESS_CLAMP);
    }
    EXPECT_EQ(f.Render().CreateTexture(nullptr), nullptr);
    // Without a device a valid description gives null as well, so callers have to check the
    // result.
    f.ReleaseDevice();
    qim::cTextureDesc d;
    d.m_iWidth = d.m_iHeight = 4;
    d.m_Format = qim::GetImageFormatDesc(qim::IMAGE_FORMAT_R8G8B8A8);
    EXPECT_EQ(f.Render().CreateTexture(&d), nullptr);
}

// The caller owns the result. The call record is emptied here, so a test must read what it wants
// from it before making another texture.
qim::cDeviceTexture* MakeDeviceTexture(cRenderFixture& f, int filter, int address) {
    qim::cTextureDesc d;
    d.m_iWidth = d.m_iHeight = 2;
    d.m_Format = qim::GetImageFormatDesc(qim::IMAGE_FORMAT_R8G8B8A8);
    d.m_iFilter = filter;
    d.m_iAddressMode = address;
    qim::cDeviceTexture* t = f.Render().CreateTexture(&d);
    f.TakeCalls();
    return t;
}

TEST(Render, BindingSkipsTheSameTextureAndSetsFilterAndAddressOnChange) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    std::unique_ptr<qim::cDeviceTexture> a(MakeDeviceTexture(f, 1, plat::TADDRESS_WRAP));
    std::unique_ptr<qim::cDeviceTexture> b(MakeDeviceTexture(f, 0, plat::TADDRESS_CLAMP));
    std::string ida = "tex#" + std::to_string(f.TextureId(a.get()));
    std::string idb = "tex#" + std::to_string(f.TextureId(b.get()));
    f.Render().BindTexture(a.get());
    // No address calls follow, because wrapping is what the stage has already.
    EXPECT_EQ(f.TakeCalls(), (Lines{"SetTexture(0, " + ida + ")", "SetTextureStageState(0, 17, 2)",
                                    "SetTextureStageState(0, 16, 2)", "SetTextureStageState(0, 18, 0)"}));
    // Bound already: the changed filter and address are not looked at.
    a->m_iFilter = 3;
    a->m_iAddressMode = plat::TADDRESS_MIRROR;
    f.Render().BindTexture(a.get());
    EXPECT_TRUE(f.TakeCalls().empty());
    f.Render().BindTexture(b.get());
    // The three filter states are sent together, even the third, whose value stays 0. Clamping
    // differs from the wrapping set before, so three address states follow.
    EXPECT_EQ(f.TakeCalls(),
              (Lines{"SetTexture(0, " + idb + ")", "SetTextureStageState(0, 17, 1)", "SetTextureStageState(0, 16, 1)",
                     "SetTextureStageState(0, 18, 0)", "SetTextureStageState(0, 13, 3)",
                     "SetTextureStageState(0, 14, 3)", "SetTextureStageState(0, 25, 3)"}));
    f.Render().BindTexture(nullptr);
    f.Render().BindTexture(nullptr);
    // The second null finds nothing bound and sends nothing.
    EXPECT_EQ(f.TakeCalls(), Lines{"SetTexture(0, null)"});
}

TEST(Render, FilterKindsGiveTheirMinMagMipFilters) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    const char* want[4] = {"1 1 0", "2 2 0", "2 2 1", "2 2 2"};
    for (int filter = 0; filter < 4; ++filter) {
        // Has a different filter kind, so that binding the tested texture after it is a change of
        // filter and brings out the calls.
        std::unique_ptr<qim::cDeviceTexture> other(MakeDeviceTexture(f, (filter + 1) % 4, plat::TADDRESS_WRAP));
        std::unique_ptr<qim::cDeviceTexture> t(MakeDeviceTexture(f, filter, plat::TADDRESS_WRAP));
        f.Render().BindTexture(other.get());
        f.TakeCalls();
        f.Render().BindTexture(t.get());
        Lines calls = f.TakeCalls();
        // One SetTexture and three filter states. Both textures wrap, so no address calls get in
        // between.
        ASSERT_EQ(calls.size(), 4u);
        // Takes the one digit after the last space, which is the value being set.
        auto value = [](const std::string& line) { return line.substr(line.rfind(' ') + 1, 1); };
        EXPECT_EQ(value(calls[1]) + " " + value(calls[2]) + " " + value(calls[3]), want[filter]) << filter;
        f.Render().BindTexture(nullptr);
    }
}

TEST(Render, DeletingABoundDeviceTextureUnbindsIt) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    qim::cDeviceTexture* t = MakeDeviceTexture(f, 1, plat::TADDRESS_WRAP);
    f.Render().BindTexture(t);
    f.TakeCalls();
    delete t;
    EXPECT_EQ(f.TakeCalls(), Lines{"SetTexture(0, null)"});
    // The cache must forget the pointer as well: a later texture could get the same address, would
    // seem to be bound already and would never reach the device.
    EXPECT_EQ(f.Render().GetStage(0).m_pTexture, nullptr);
    // A new texture, wherever it lands in memory, is bound again.
    std::unique_ptr<qim::cDeviceTexture> next(MakeDeviceTexture(f, 1, plat::TADDRESS_WRAP));
    f.Render().BindTexture(next.get());
    EXPECT_EQ(f.TakeCalls().at(0), "SetTexture(0, tex#" + std::to_string(f.TextureId(next.get())) + ")");
}

TEST(Render, CombinerSetOnlyWhenItDiffers) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    // The cache starts with the default combiner, so setting it is no change.
    f.Render().SetTextureStage(qim::kDefaultCombiner);
    EXPECT_TRUE(f.TakeCalls().empty());
    f.Render().SetTextureStage(qim::cStageCombiner{4, 2, 3, 4, 2, 1});
    // One difference is enough for the six values to be sent together.
    EXPECT_EQ(f.TakeCalls(), (Lines{"SetTextureStageState(0, 1, 4)", "SetTextureStageState(0, 2, 2)",
                                    "SetTextureStageState(0, 3, 3)", "SetTextureStageState(0, 4, 4)",
                                    "SetTextureStageState(0, 5, 2)", "SetTextureStageState(0, 6, 1)"}));
    f.Render().SetTextureStage(qim::cStageCombiner{4, 2, 3, 4, 2, 1});
    EXPECT_TRUE(f.TakeCalls().empty());
}

TEST(Render, DrawingCountsStatisticsAndRefusesEmptyPrimitives) {
    cRenderFixture f(eTestDevice::Recording, 64, 64);
    f.Render().SetVertexFormat(qim::kVertexFormat2D);
    ASSERT_EQ(f.Device()->BeginScene(), plat::kOk);
    f.TakeCalls();
    qim::cVertex v[6] = {};
    // Each row lacks something a draw needs. The last one has data, but two vertices do not make a
    // triangle.
    struct {
        int primitives, vertices;
        const void* data;
    } empty[] = {{0, 6, v}, {2, 0, v}, {2, 6, nullptr}, {-1, 6, v}, {1, 2, v}};
    for (const auto& e : empty) {
        f.Render().DrawPrimitives(e.primitives, e.vertices, e.data);
        EXPECT_TRUE(f.Logged("^5Trying to draw empty primitive.")) << e.primitives << " " << e.vertices;
    }
    EXPECT_EQ(f.Render().GetFrameStats().m_iDrawCalls, 0);
    EXPECT_TRUE(f.TakeCalls().empty());

    f.Render().DrawPrimitives(2, 6, v);
    EXPECT_EQ(f.TakeCalls(), Lines{"DrawPrimitiveUP(4, 2, 24)"});
    // A count that would read past the vertices is cut to what they hold.
    f.Render().DrawPrimitives(5, 6, v);
    EXPECT_EQ(f.TakeCalls(), Lines{"DrawPrimitiveUP(4, 2, 24)"});
    // Makes the next draw fail on the device; the renderer logs the code and goes on.
    f.Recording()->Log().FailNext("DrawPrimitiveUP", plat::kErrInvalidCall);
    f.Render().DrawPrimitives(1, 3, v);
    EXPECT_TRUE(f.Logged("^7cRender^6: ^5DrawPrimitives. DIP return code: 0x8876086C"));
    const qim::cDrawStats& s = f.Render().GetFrameStats();
    // 6 + 6 + 3 vertices and 2 + 2 + 1 triangles: the cut draw counts with its reduced number, and
    // the failed one counts too.
    EXPECT_EQ(s.m_iVertices, 15);
    EXPECT_EQ(s.m_iPrimitives, 5);
    EXPECT_EQ(s.m_iDrawCalls, 3);
    // Finishing stores the numbers as those of the last frame, and resetting clears the current
    // ones, so finishing has to come first.
    f.Render().FinishFrameStats();
    f.Render().ResetFrameStats();
    EXPECT_EQ(f.Render().GetFrameStats().m_iDrawCalls, 0);
    EXPECT_EQ(f.Render().GetLastFrameStats().m_iDrawCalls, 3);
    f.Device()->EndScene();
}

TEST(Render, IntersectRectTable) {
    // Where rects touch or lie apart, the position is still the larger left and lower edge, and a
    // negative size becomes 0. In the last row 2147483000 + 2000 does not fit in an int: the right
    // edge must not wrap, and 2147483647 - 2147483000 = 647 remains.
    struct {
        sIntRect a, b, want;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
        {{-5, -5, 10, 10}, {0, 0, 1366, 768}, {0, 0, 5, 5}},
        {{2147483000, 0, 2000, 10}, {0, 0, 2147483647, 10}, {2147483000, 0, 647, 10}},
    };
    for (const auto& c : cases) {
        sIntRect r = qim::IntersectRect(c.a, c.b);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

// Where the device puts a point: window pixel, x from the left, y from the top.
void DevicePixel(const plat::cDeviceState& s, float x, float y, float& px, float& py) {
    // Points are row vectors, so world comes first and the offsets stand in _41 and _42. There is
    // no division by w, which holds for the orthographic projections used here. The y axis is
    // turned over because the window counts from the top.
    plat::Matrix m = plat::MultiplyMatrix(plat::MultiplyMatrix(s.m_World, s.m_View), s.m_Projection);
    float nx = x * m._11 + y * m._21 + m._41;
    float ny = x * m._12 + y * m._22 + m._42;
    px = (nx + 1.0f) * (float)s.m_Viewport.Width * 0.5f + (float)s.m_Viewport.X;
    py = (1.0f - ny) * (float)s.m_Viewport.Height * 0.5f + (float)s.m_Viewport.Y;
}

TEST(Render, ClipViewportKeepsEverythingInPlaceAtEveryWindowShape) {
    const int sizes[][2] = {{1024, 768}, {1366, 768}, {1920, 1080}, {2560, 1080}, {800, 700}};
    // Two of the points lie outside the 1366 x 768 area: positions must hold there too, as shapes
    // may reach beyond the clip.
    const float points[][2] = {{0, 0}, {683, 384}, {1366, 768}, {171, 500}, {-100, 20}, {1500, 700}};
    for (const auto& size : sizes) {
        cRenderFixture f(eTestDevice::Recording, size[0], size[1]);
        qim::SetOrthoProjection(true, 1366.0f, 768.0f);
        float before[6][2];
        for (int i = 0; i < 6; ++i)
            DevicePixel(DeviceState(f), points[i][0], points[i][1], before[i][0], before[i][1]);
        // The clip is in window pixels counted from the bottom. At 1024 x 768 it is {204, 256,
        // 512, 192}, which puts the device viewport at y = 768 - 256 - 192 = 320.
        sIntRect clip{size[0] / 5, size[1] / 3, size[0] / 2, size[1] / 4};
        f.Render().SetClipViewport(clip);
        const plat::Viewport& vp = DeviceState(f).m_Viewport;
        EXPECT_EQ(vp.X, (uint32_t)clip.x);
        EXPECT_EQ(vp.Y, (uint32_t)(size[1] - clip.y - clip.height));
        EXPECT_EQ(vp.Width, (uint32_t)clip.width);
        EXPECT_EQ(vp.Height, (uint32_t)clip.height);
        // The edges are whole units, so at 2560 x 1080 the compensation is
        // off by a few hundredths of a pixel; never by a visible amount.
        for (int i = 0; i < 6; ++i) {
            float px, py;
            DevicePixel(DeviceState(f), points[i][0], points[i][1], px, py);
            EXPECT_NEAR(px, before[i][0], 0.05f) << size[0] << "x" << size[1] << " point " << i;
            EXPECT_NEAR(py, before[i][1], 0.05f) << size[0] << "x" << size[1] << " point " << i;
        }
        // The cached projection is the caller's, not the compensated one.
        EXPECT_EQ(f.Render().GetProjection().m[1][1], 2.0f / 768.0f);
    }
}

TEST(Render, ClipsDoNotNestAndEndingRestoresWhatWasBeforeTheFirst) {
    cRenderFixture f(eTestDevice::Recording, 1024, 768);
    qim::SetOrthoProjection(true, 1366.0f, 768.0f);
    // Copies, not references, since the clips below change the device state.
    plat::Viewport vp0 = DeviceState(f).m_Viewport;
    plat::Matrix p0 = DeviceState(f).m_Projection;
    f.Render().SetClipViewport(sIntRect{100, 100, 200, 200});
    // The second clip takes the first one's place. What will be restored stays the state from
    // before the first, not the first clip.
    f.Render().SetClipViewport(sIntRect{150, 120, 50, 60});
    EXPECT_TRUE(f.Render().IsClipActive());
    EXPECT_EQ(DeviceState(f).m_Viewport.Width, 50u);
    f.TakeCalls();
    // Entirely outside the screen: the clip ends.
    f.Render().SetClipViewport(sIntRect{2000, 100, 50, 50});
    EXPECT_FALSE(f.Render().IsClipActive());
    // A single end undoes both clips, so callers must not expect to return to an outer one.
    EXPECT_EQ(f.TakeCalls().size(), 2u);
    EXPECT_EQ(DeviceState(f).m_Viewport.Width, vp0.Width);
    EXPECT_EQ(DeviceState(f).m_Viewport.Height, vp0.Height);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(DeviceState(f).m_Projection.m[i / 4][i % 4], p0.m[i / 4][i % 4]);
    // Ending again does nothing.
    f.Render().SetClipViewport(sIntRect{0, 0, 0, 0});
    EXPECT_TRUE(f.TakeCalls().empty());
}

void DrawCorner(void*) {
    // One unit is one pixel on the 8 x 4 screen, so the quad from (0, 0) to (2, 1) covers exactly
    // two pixels of the bottom row. The batch is local and has to be flushed before it goes out of
    // scope.
    qim::SetOrthoProjection(false, 8.0f, 4.0f);
    qim::ClearScreen(0.0f, 0.0f, 1.0f, 1.0f);
    qim::cRenderBatch batch;
    batch.AddQuad(nullptr, qim::sRectF{0, 0, 1, 1}, qim::sRectF{0, 0, 2, 1}, 0xFFFF0000u);
    batch.Flush();
}

TEST(Render, FrontBufferIsReadAsRgbBottomRowFirst) {
    cRenderFixture f(eTestDevice::Software, 8, 4);
    std::vector<uint8_t> topDown;
    ASSERT_TRUE(f.Frame(&DrawCorner, nullptr, topDown));
    // Starts with values that cannot be right, so the checks show that each field was written.
    sIntRect rect{-1, -1, -1, -1};
    std::unique_ptr<uint8_t[]> px = f.Render().ReadFrontBuffer(&rect);
    ASSERT_TRUE(px);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 8);
    EXPECT_EQ(rect.height, 4);
    // The red quad covers the two leftmost pixels of the bottom row.
    const uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
    for (int x = 0; x < 8; ++x)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(px[x * 3 + c], x < 2 ? red[c] : blue[c]) << x;
    // Rows follow each other without padding, three bytes a pixel, so the fourth row from the
    // bottom starts at byte 3 * 8 * 3 = 72.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(px[(3 * 8) * 3 + c], blue[c]); // top row
    f.ReleaseDevice();
    // The rect is optional, and without a device the result is an empty pointer.
    EXPECT_FALSE(f.Render().ReadFrontBuffer(nullptr));
}

TEST(Render, FrontBufferReadFailsCleanly) {
    cRenderFixture f(eTestDevice::Recording, 16, 16);
    // Lets each step of the read fail in turn; the result must be empty whichever one it is.
    for (const char* call : {"GetDisplayMode", "CreateImageSurface", "GetFrontBuffer"}) {
        f.Recording()->Log().FailNext(call, plat::kErrInvalidCall);
        EXPECT_FALSE(f.Render().ReadFrontBuffer(nullptr)) << call;
    }
    // FailNext affects one call, so this read goes through and shows that the failed ones left the
    // renderer usable.
    EXPECT_TRUE(f.Render().ReadFrontBuffer(nullptr));
}

TEST(Render, VisibleLeftEdgeGuardsAnEmptyScreen) {
    // A NaN from 0 / 0 would fail this comparison, since NaN equals nothing; an empty screen has
    // to give a plain 0.
    EXPECT_EQ(qim::VisibleLeftEdge(0, 0), 0.0f);
    EXPECT_EQ(qim::VisibleLeftEdge(1366, 768), 0.0f);
}

} // namespace
