// The OpenGL device draws the shared scenes as the software device does:
// exactly for pixel-snapped, texel-for-texel drawing, within a small
// tolerance elsewhere (filtering and blending round differently). Needs a
// display with OpenGL (run through with-xvfb).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/gl/gl_device.h"
#include "tests/support/gfx_scenes.h"
#include "tests/support/png_io.h"

namespace {

using namespace plat;
using qim_test::cImage;

class GlDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        m_pWindow = SDL_CreateWindow("gfx", 0, 0, qim_test::kSceneWidth, qim_test::kSceneHeight,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (m_pDevice)
            m_pDevice->Release();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }

    IDevice* Make(bool lowerProfile) {
        PresentParams pp{};
        pp.BackBufferFormat = FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = SWAPEFFECT_COPY;
        pp.hDeviceWindow = m_pWindow;
        pp.Windowed = 1;
        EXPECT_EQ(gl::CreateGlDevice(m_pWindow, pp, GfxConfig(), lowerProfile, &m_pDevice), kOk);
        return m_pDevice;
    }

    SDL_Window* m_pWindow = nullptr;
    IDevice* m_pDevice = nullptr;
};

std::string GoldenPath(const char* name) { return std::string(FAIRHAVEN_GFX_GOLDEN_DIR) + "/" + name + ".png"; }

// Largest channel difference over the picture, and where.
int Compare(const cImage& a, const cImage& b, int& atX, int& atY) {
    int worst = 0;
    for (int y = 0; y < a.m_iHeight; ++y)
        for (int x = 0; x < a.m_iWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                int d = std::abs((int)((a.At(x, y) >> (8 * c)) & 0xFF) - (int)((b.At(x, y) >> (8 * c)) & 0xFF));
                if (d > worst) {
                    worst = d;
                    atX = x;
                    atY = y;
                }
            }
    return worst;
}

TEST_F(GlDevice, DrawsEverySceneAsTheSoftwareDevice) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    for (const qim_test::cGfxScene& scene : qim_test::GfxScenes()) {
        cImage got, want;
        ASSERT_TRUE(qim_test::RenderScene(d, scene, got)) << scene.m_sName;
        ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want)) << scene.m_sName;
        int x = 0, y = 0;
        int worst = Compare(got, want, x, y);
        // Filtering and blending round once more or less per step.
        EXPECT_LE(worst, scene.m_bExact ? 0 : 3)
            << scene.m_sName << " at " << x << "," << y << std::hex << ": " << got.At(x, y) << " against "
            << want.At(x, y);
    }
}

TEST_F(GlDevice, LowerProfileDrawsTheSame) {
    IDevice* d = Make(true);
    ASSERT_NE(d, nullptr);
    for (const char* name : {"glyphs_opaque", "combiners"}) {
        for (const qim_test::cGfxScene& scene : qim_test::GfxScenes()) {
            if (std::string(scene.m_sName) != name)
                continue;
            cImage got, want;
            ASSERT_TRUE(qim_test::RenderScene(d, scene, got));
            ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want));
            int x = 0, y = 0;
            EXPECT_LE(Compare(got, want, x, y), scene.m_bExact ? 0 : 3) << name << " at " << x << "," << y;
        }
    }
}

TEST_F(GlDevice, KeepsTheBackBufferAndTheFrontImageAcrossPresent) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(qim_test::CheckCopySwap(d), "");
    EXPECT_EQ(qim_test::CheckViewportBounds(d), "");
    EXPECT_EQ(qim_test::CheckUploadsBetweenDraws(d), "");
    EXPECT_EQ(qim_test::CheckCullModes(d), "");
}

TEST_F(GlDevice, NeedsAnOpenGlWindow) {
    SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(plain, nullptr);
    PresentParams pp{};
    pp.Windowed = 1;
    IDevice* d = nullptr;
    EXPECT_EQ(gl::CreateGlDevice(plain, pp, GfxConfig(), false, &d), kErrNotAvailable);
    EXPECT_EQ(d, nullptr);
    SDL_DestroyWindow(plain);
}

// The three creation attempts through the library the engine loads: with
// the software device forced, the first two fail and the third shows the
// software device in the same (OpenGL) window.
TEST_F(GlDevice, CreationAttemptsInAWindow) {
    GfxModule* m = LoadGfxModule("d3d8.dll");
    ASSERT_NE(m, nullptr);
    for (GfxBackend backend : {GfxBackend::Auto, GfxBackend::Software}) {
        GfxConfig c;
        c.eBackend = backend;
        SetGfxConfig(c);
        IGfx* gfx = GetGfxProc(m, "Direct3DCreate8")(kGfxSdkVersion);
        ASSERT_NE(gfx, nullptr);
        PresentParams pp{};
        pp.BackBufferFormat = FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = SWAPEFFECT_COPY;
        pp.hDeviceWindow = m_pWindow;
        pp.Windowed = 1;
        const uint32_t flags[3] = {CREATE_HARDWARE_VERTEXPROCESSING, CREATE_MIXED_VERTEXPROCESSING,
                                   CREATE_SOFTWARE_VERTEXPROCESSING};
        IDevice* d = nullptr;
        int attempt = 0;
        for (; attempt < 3 && !d; ++attempt)
            gfx->CreateDevice(kDefaultAdapter, DEVTYPE_HAL, m_pWindow, flags[attempt], &pp, &d);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(attempt, backend == GfxBackend::Auto ? 1 : 3);
        for (const qim_test::cGfxScene& scene : qim_test::GfxScenes()) {
            if (std::string(scene.m_sName) != "glyphs_opaque")
                continue;
            cImage got, want;
            ASSERT_TRUE(qim_test::RenderScene(d, scene, got));
            ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want));
            int x = 0, y = 0;
            EXPECT_EQ(Compare(got, want, x, y), 0) << "attempt " << attempt << " at " << x << "," << y;
        }
        d->Release();
        gfx->Release();
    }
    SetGfxConfig(GfxConfig());
    FreeGfxModule(m);
}

// A resize asks for a reset; the reset takes the new client size.
TEST_F(GlDevice, ResetTakesTheNewWindowSize) {
    IDevice* d = Make(false);
    ASSERT_NE(d, nullptr);
    SDL_SetWindowSize(m_pWindow, 40, 30);
    d->OnWindowResized(40, 30);
    EXPECT_EQ(d->TestCooperativeLevel(), kErrDeviceNotReset);
    PresentParams pp{};
    pp.BackBufferFormat = FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = SWAPEFFECT_COPY;
    pp.Windowed = 1;
    ASSERT_EQ(d->Reset(&pp), kOk);
    EXPECT_EQ(d->TestCooperativeLevel(), kOk);
    Viewport vp;
    d->GetViewport(&vp);
    int w = 0, h = 0;
    SDL_GetWindowSize(m_pWindow, &w, &h);
    EXPECT_EQ((int)vp.Width, w);
    EXPECT_EQ((int)vp.Height, h);
}

} // namespace
