// The heads-up display over the first level on a real window with the
// OpenGL device (a private X server of 1366 x 768, through with-xvfb): the
// program's own screenshot of it shows what the software device draws of
// the same moment on the fake host.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/middle.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "engine/widget.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "rules/magic_widget.h"
#include "screens/level_wf.h"
#include "screens/main_wf.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"
#include "tests/screens/display/real_window.h"

namespace {

using real_window::cClockedSdlHost;
using real_window::ClockedFrame;
using real_window::FixedTime;

// Long enough for the display to stand fully open.
const int kSettleFrames = 40;
// One generator state for the level's start in both runs: the menu and the
// map draw from it a different number of times on the two hosts.
const uint32_t kLevelSeed = 600;

class HudScreenshot : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        cMiddle::SetTimeOfDayClock(&FixedTime);
    }
    void TearDown() override {
        cMiddle::SetTimeOfDayClock(nullptr);
        cStartupFixture::TearDown();
    }
    qim_test::cImage TakeScreenshot() { return real_window::TakeScreenshot(m_Folders.Root() + "/user/Desktop"); }
    // From the menu into level 600 frame by frame; the level's scene is held
    // from its first moment of play, and the display opens over it.
    void PlayFirstLevel(const std::function<void()>& frame) {
        for (int i = 0; i < 3000 && FocusedName() != "menu"; ++i)
            frame();
        ASSERT_EQ(FocusedName(), "menu");
        StartGameInMode(0);
        for (int i = 0; i < 10 && FocusedName() != "map"; ++i)
            frame();
        ASSERT_EQ(FocusedName(), "map");
        g_pMiddle->SetSeed(kLevelSeed);
        Garden().SwitchWidget("level", "map");
        cMagicWidget* level = GetMagicWidget();
        ASSERT_NE(level, nullptr);
        for (int i = 0; i < 900 && level->GetMode() != WIDGET_MODE_PLAY; ++i)
            frame();
        ASSERT_EQ(level->GetMode(), WIDGET_MODE_PLAY);
        qim::g_pGame->m_iPauseCounter = 1;
        for (int i = 0; i < kSettleFrames; ++i)
            frame();
        ASSERT_TRUE(Shown("level"));
        const auto* hud = static_cast<const cLevelWF*>(Gui().FindWindow("level")->m_pFunction);
        ASSERT_EQ(hud->GetCurrent(), 1.0f) << "the display stands fully open";
    }
};

TEST_F(HudScreenshot, TheOpenGlDisplayIsTheSoftwareDevicesDisplay) {
    UseBuiltData();
    qim::SetPathMacro(qim::PathMacro::UserPath, m_Folders.Root() + "/user");
    std::filesystem::create_directories(m_Folders.Root() + "/user/Desktop");

    Start();
    PlayFirstLevel([this] { Frame(); });
    const qim_test::cImage soft = TakeScreenshot();
    ASSERT_EQ(soft.m_iWidth, 1366);
    ASSERT_EQ(soft.m_iHeight, 768);
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    std::error_code ec;
    std::filesystem::remove_all(m_Folders.App(), ec);
    cClockedSdlHost host;
    ASSERT_EQ(real_window::StartOnRealWindow(m_Setup, host), qim::kPlatformRunning);
    m_bStarted = true;
    const std::string lastAttempt = real_window::LastDeviceAttempt(Log());
    ASSERT_EQ(lastAttempt.find("Attempt #2"), std::string::npos) << lastAttempt << ": not the OpenGL device";
    PlayFirstLevel([&host] { ClockedFrame(host); });
    const qim_test::cImage gl = TakeScreenshot();
    real_window::ExpectSameScreen(gl, soft, m_Folders.Root() + "/../hud");
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
