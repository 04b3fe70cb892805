// The data set's first level and level map drawn through the OpenGL device
// under a display, against the software device's pictures of the same
// frames (tests/fixtures/scene_golden, written by the headless picture
// tests): the same within the devices' conformance tolerance.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/texture.h"
#include "platform/gfx/gl/gl_device.h"
#include "tests/support/gui_fixture.h"
#include "tests/scene/data_scenes.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/golden.h"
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

    void ExpectLikeTheSoftwarePicture(const std::string& name,
                                      const std::function<cBaseWidget*(std::string&)>& build) {
        qim_test::cImage golden;
        const std::string path = qim_test::FixturesDir() + "/scene_golden/" + name + ".png";
        ASSERT_TRUE(qim_test::ReadPng(path, golden)) << path;
        ASSERT_EQ(golden.m_iWidth, kWidth);
        ASSERT_EQ(golden.m_iHeight, kHeight);
        std::vector<uint8_t> want;
        for (uint32_t argb : golden.m_vPixels) {
            want.push_back(static_cast<uint8_t>(argb >> 16));
            want.push_back(static_cast<uint8_t>(argb >> 8));
            want.push_back(static_cast<uint8_t>(argb));
        }
        std::string error;
        ASSERT_TRUE(data_scenes::LoadDataSet(error)) << error;
        cBaseWidget* scene = build(error);
        ASSERT_NE(scene, nullptr) << error;
        std::vector<uint8_t> got;
        ASSERT_TRUE(data_scenes::SceneFrame(*scene, m_pDevice, got));
        ASSERT_EQ(got.size(), want.size());
        const qim_test::sConformance c = qim_test::CompareConformance(got, want, kWidth, kHeight, kTolerance, false);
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

TEST_F(SceneDisplay, TheLevelMap) {
    ExpectLikeTheSoftwarePicture("data_level_map", [](std::string& error) { return data_scenes::BuildMap(error); });
}

} // namespace
