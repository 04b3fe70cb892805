// The map screen of the data set's main map drawn through the OpenGL device
// under a display, against the software device's picture of the same frame
// (tests/fixtures/scene_golden/map_screen.png, written by the headless
// picture test): the same within the devices' conformance tolerance.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/texture.h"
#include "platform/gfx/gl/gl_device.h"
#include "screens/map_widget.h"
#include "tests/scene/data_scenes.h"
#include "tests/screens/map_fixture.h"
#include "tests/screens/map_picture.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/png_io.h"

namespace {

const int kWidth = 1366;
const int kHeight = 768;
// Filtering and blending round once more or less per step on OpenGL.
const int kTolerance = 3;

TEST(ScreensDisplay, TheMapScreenOnOpenGlMatchesTheSoftwarePicture) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("map", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    plat::PresentParams pp{};
    pp.BackBufferFormat = plat::FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = plat::SWAPEFFECT_COPY;
    pp.hDeviceWindow = window;
    pp.Windowed = 1;
    plat::IDevice* device = nullptr;
    ASSERT_EQ(plat::gl::CreateGlDevice(window, pp, plat::GfxConfig(), false, &device), plat::kOk);
    {
        qim_test::cGuiCore core(false, kWidth, kHeight);
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        record.m_pDevice = device;
        record.m_PresentParams = pp;
        qim::g_pRender->SetHardwareDefaults();
        core.Game().Resize(kWidth, kHeight);
        {
            map_test::cMapMiddle middle;
            middle.Init();
            middle.LogonPlayer("");
            std::string error;
            ASSERT_TRUE(data_scenes::LoadDataSet(error)) << error;
            cMapWidget* map = map_picture::BuildMapScreen(middle, error);
            ASSERT_NE(map, nullptr) << error;
            std::vector<uint8_t> got;
            ASSERT_TRUE(data_scenes::SceneFrame(*map, device, got));

            qim_test::cImage golden;
            const std::string path = qim_test::FixturesDir() + "/scene_golden/map_screen.png";
            ASSERT_TRUE(qim_test::ReadPng(path, golden)) << path;
            ASSERT_EQ(golden.m_iWidth, kWidth);
            ASSERT_EQ(golden.m_iHeight, kHeight);
            std::vector<uint8_t> want;
            for (uint32_t argb : golden.m_vPixels) {
                want.push_back(static_cast<uint8_t>(argb >> 16));
                want.push_back(static_cast<uint8_t>(argb >> 8));
                want.push_back(static_cast<uint8_t>(argb));
            }
            ASSERT_EQ(got.size(), want.size());
            const qim_test::sConformance c =
                qim_test::CompareConformance(got, want, kWidth, kHeight, kTolerance, false);
            EXPECT_EQ(c.m_iWrong, 0) << c.m_iWrong << " pixels differ, the first at " << c.m_sFirst;
            EXPECT_LE(c.m_iShifted, kWidth * kHeight / 200) << c.m_iShifted << " edge pixels moved";
        }
        // Device textures go before the device, the device before the core.
        qim::ReleaseAllTextures();
        qim::g_pRender->GetDeviceRecord().m_pDevice = nullptr;
    }
    device->Release();
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
