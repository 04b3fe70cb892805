// The program on a real window with the OpenGL device (a private X server
// of 1366 x 768, through with-xvfb, full screen): from a clean {AppPath} it
// reaches the main menu, and its own screenshot there shows what the
// software device draws of the same frame on the fake host.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/middle.h"
#include "engine/game.h"
#include "platform/host/messages.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "engine/widget.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"
#include "tests/screens/display/real_window.h"

namespace {

using real_window::cClockedSdlHost;
using real_window::ClockedFrame;
using real_window::FixedTime;

// Long enough for the windows to stand fully open and the menu's one-time
// animations (the padlock, the flash of the extra button) to be over.
const int kSettleMs = 6000;

class MenuScreenshot : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        // One seed for both runs.
        cMiddle::SetTimeOfDayClock(&FixedTime);
    }
    void TearDown() override {
        cMiddle::SetTimeOfDayClock(nullptr);
        cStartupFixture::TearDown();
    }
    qim_test::cImage TakeScreenshot() { return real_window::TakeScreenshot(m_Folders.Root() + "/user/Desktop"); }
    bool MenuFocused() const { return FocusedName() == "menu"; }
    // The scene's play begins with its window (a clean start shows the name
    // entry over the menu).
    bool MenuWindowUp() const { return Shown("menu") || Shown("profile_new"); }
    // From the first moment of its play on, the menu's scene stands still
    // (the windows go on opening), so that both runs draw nearly the same
    // moment of it: the two hosts do not reach the menu after the same
    // number of steps.
    void HoldScene() { qim::g_pGame->m_iPauseCounter = 1; }
};

TEST_F(MenuScreenshot, TheOpenGlMenuIsTheSoftwareDevicesMenu) {
    UseBuiltData();
    qim::SetPathMacro(qim::PathMacro::UserPath, m_Folders.Root() + "/user");
    std::filesystem::create_directories(m_Folders.Root() + "/user/Desktop");

    // The software device on the fake host, frame by frame.
    Start();
    ASSERT_TRUE(RunUntilFocused("menu"));
    for (int i = 0; i < 300 && !MenuWindowUp(); ++i)
        Frame();
    ASSERT_TRUE(MenuWindowUp());
    HoldScene();
    Frames(kSettleMs / 33);
    const qim_test::cImage soft = TakeScreenshot();
    ASSERT_EQ(soft.m_iWidth, 1366);
    ASSERT_EQ(soft.m_iHeight, 768);
    // The menu is drawn: a picture, not one colour.
    size_t drawn = 0;
    for (uint32_t p : soft.m_vPixels)
        drawn += p != soft.m_vPixels[0] ? 1 : 0;
    ASSERT_GT(drawn, soft.m_vPixels.size() / 10);
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    // The same start on a real window with the OpenGL device, on the same
    // clock, from a clean {AppPath} again.
    std::error_code ec;
    std::filesystem::remove_all(m_Folders.App(), ec);
    cClockedSdlHost host;
    ASSERT_EQ(real_window::StartOnRealWindow(m_Setup, host), qim::kPlatformRunning);
    m_bStarted = true;
    const std::string lastAttempt = real_window::LastDeviceAttempt(Log());
    ASSERT_EQ(lastAttempt.find("Attempt #2"), std::string::npos) << lastAttempt;
    for (int i = 0; i < 3000 && !MenuFocused(); ++i)
        ClockedFrame(host);
    ASSERT_TRUE(MenuFocused());
    for (int i = 0; i < 300 && !MenuWindowUp(); ++i)
        ClockedFrame(host);
    ASSERT_TRUE(MenuWindowUp());
    HoldScene();
    for (int i = 0; i < kSettleMs / 33; ++i)
        ClockedFrame(host);
    const qim_test::cImage gl = TakeScreenshot();
    // A clean start asks for the first player's name over the menu.
    EXPECT_TRUE(Shown("profile_new"));
    real_window::ExpectSameScreen(gl, soft, m_Folders.Root() + "/../menu");
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
