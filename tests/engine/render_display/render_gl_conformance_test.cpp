// The engine's 2D drawing on the OpenGL device against the software
// device's golden pictures (tests/fixtures/render): exact where the scene is
// pixel-snapped, within the devices' conformance tolerance elsewhere. Needs
// a display with OpenGL (run through with-xvfb).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/gl/gl_device.h"
#include "tests/support/render_fixture.h"
#include "tests/support/render_scenes.h"

namespace {

using qim_test::cRenderScene;

// Filtering and blending round once more or less per step on OpenGL.
const int kTolerance = 3;

// SDL's video part is started once for the whole suite and shared by the scenes, while each scene
// opens its own window and device.
class RenderGl : public ::testing::TestWithParam<cRenderScene> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(RenderGl, MatchesTheSoftwarePicture) {
    const cRenderScene& scene = GetParam();
    std::string dir = qim_test::RenderGoldenDir();
    ASSERT_FALSE(dir.empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
    int w = 0, h = 0;
    std::vector<uint8_t> want;
    ASSERT_TRUE(qim_test::LoadRgbPng(dir + "/" + scene.m_sName + ".png", w, h, want)) << scene.m_sName;

    SDL_Window* window =
        SDL_CreateWindow("render", 0, 0, scene.m_iWidth, scene.m_iHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    int cw = 0, ch = 0;
    SDL_GetWindowSize(window, &cw, &ch);
    // A window of another size would give a picture that cannot be compared pixel by pixel, so the
    // test stops here.
    ASSERT_EQ(cw, scene.m_iWidth);
    ASSERT_EQ(ch, scene.m_iHeight);
    plat::PresentParams pp = plat::WindowedPresentParams(window);
    plat::IDevice* device = nullptr;
    ASSERT_EQ(plat::gl::CreateGlDevice(window, pp, plat::GfxConfig(), false, &device), plat::kOk);
    {
        // The fixture brings no device of its own and draws on the one handed to it. Its block
        // ends before the device is released, so the fixture is destroyed while the device still
        // exists.
        qim_test::cRenderFixture f(qim_test::eTestDevice::None, scene.m_iWidth, scene.m_iHeight);
        f.UseDevice(device);
        // Comes after UseDevice, so that the textures are made on the OpenGL device.
        qim_test::RegisterSceneTextures();
        std::vector<uint8_t> got;
        ASSERT_TRUE(f.Frame(scene.m_pfnDraw, nullptr, got));
        ASSERT_EQ(got.size(), want.size());
        const qim_test::sConformance c = qim_test::CompareConformance(got, want, w, h, kTolerance, scene.m_bExact);
        const int wrong = c.m_iWrong, shifted = c.m_iShifted;
        const std::string& first = c.m_sFirst;
        EXPECT_EQ(wrong, 0) << scene.m_sName << ": " << wrong << " pixels differ, the first at " << first;
        // Edge pixels may move in up to one of 200 pixels, for example 20 in a 64 x 64 picture;
        // other differences beyond the tolerance are not allowed.
        EXPECT_LE(shifted, w * h / 200) << scene.m_sName << ": " << shifted << " edge pixels moved";
    }
    // The device was created for this window, so it goes first.
    device->Release();
    SDL_DestroyWindow(window);
}

// The scene name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, RenderGl, ::testing::ValuesIn(qim_test::RenderScenes()),
                         [](const ::testing::TestParamInfo<cRenderScene>& scene) { return scene.param.m_sName; });

} // namespace
