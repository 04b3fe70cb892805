// The data set's first level, level map and map screen drawn through the
// OpenGL device under a display, against the software device's pictures of
// the same frames (tests/fixtures/scene_golden, written by the headless picture
// tests): the same within the devices' conformance tolerance.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/texture.h"
#include "platform/gfx/gl/gl_device.h"
#include "tests/scene/data_scenes.h"
#include "tests/scene/effects_fixture.h"
#include "tests/screens/map_picture.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/png_io.h"

namespace {

const int kWidth = 1366;
const int kHeight = 768;
// Filtering and blending round once more or less per step on OpenGL.
const int kTolerance = 3;

// The engine core drawing through an OpenGL device in a hidden window.
class SceneDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        m_pWindow = SDL_CreateWindow("scenes", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
        plat::PresentParams pp{};
        pp.BackBufferFormat = plat::FMT_A8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = plat::SWAPEFFECT_COPY;
        pp.hDeviceWindow = m_pWindow;
        pp.Windowed = 1;
        ASSERT_EQ(plat::gl::CreateGlDevice(m_pWindow, pp, plat::GfxConfig(), false, &m_pDevice), plat::kOk);
        m_pCore.reset(new qim_test::cGuiCore(false, kWidth, kHeight));
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        record.m_pDevice = m_pDevice;
        record.m_PresentParams = pp;
        qim::g_pRender->SetHardwareDefaults();
        m_pCore->Game().Resize(kWidth, kHeight);
        m_pServices.reset(new effects_test::cEffectServices());
    }
    void TearDown() override {
        m_pServices.reset();
        if (m_pCore) {
            // Device textures go before the device, the device before the core.
            qim::ReleaseAllTextures();
            qim::g_pRender->GetDeviceRecord().m_pDevice = nullptr;
        }
        if (m_pDevice)
            m_pDevice->Release();
        m_pCore.reset();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }

    // The picture of a scene that the build makes; a build that loads the
    // data set itself says so.
    void ExpectLikeTheSoftwarePicture(const std::string& name, const std::function<cBaseWidget*(std::string&)>& build,
                                      bool loadDataSet = true) {
        std::string error;
        if (loadDataSet) {
            ASSERT_TRUE(data_scenes::LoadDataSet(error)) << error;
        }
        cBaseWidget* scene = build(error);
        ASSERT_NE(scene, nullptr) << error;
        std::vector<uint8_t> got;
        ASSERT_TRUE(data_scenes::SceneFrame(*scene, m_pDevice, got));
        const std::string path = qim_test::FixturesDir() + "/scene_golden/" + name + ".png";
        qim_test::sConformance c;
        ASSERT_TRUE(qim_test::CompareConformanceWithPng(path, got, kWidth, kHeight, kTolerance, c)) << path;
        EXPECT_EQ(c.m_iWrong, 0) << name << ": " << c.m_iWrong << " pixels differ, the first at " << c.m_sFirst;
        EXPECT_LE(c.m_iShifted, kWidth * kHeight / 200) << name << ": " << c.m_iShifted << " edge pixels moved";
    }

    SDL_Window* m_pWindow = nullptr;
    plat::IDevice* m_pDevice = nullptr;
    std::unique_ptr<qim_test::cGuiCore> m_pCore;
    std::unique_ptr<effects_test::cEffectServices> m_pServices;
};

TEST_F(SceneDisplay, TheFirstLevel) {
    ExpectLikeTheSoftwarePicture("data_first_level",
                                 [](std::string& error) { return data_scenes::BuildFirstLevel(error); });
}

// The map screen of the game (screens/) with its own refresh of the
// player's progress.
TEST_F(SceneDisplay, TheMapScreen) {
    map_picture::sMapScreen screen;
    ExpectLikeTheSoftwarePicture(
        "map_screen",
        [&screen](std::string& error) -> cBaseWidget* { return screen.Build(error) ? screen.m_pMap : nullptr; }, false);
}

TEST_F(SceneDisplay, TheLevelMap) {
    ExpectLikeTheSoftwarePicture("data_level_map", [](std::string& error) { return data_scenes::BuildMap(error); });
}

} // namespace
