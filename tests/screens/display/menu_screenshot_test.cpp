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
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "engine/widget.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::cClockedSdlHost;

// Long enough for the windows to stand fully open and the menu's one-time
// animations (the padlock, the flash of the extra button) to be over.
const int kSettleMs = 6000;

class MenuScreenshot : public qim_test::cRealWindowFixture {
protected:
    void ClockedFrame(cClockedSdlHost& host) { qim_test::ClockedFrame(host); }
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
    ASSERT_GT(qim_test::DrawnPixels(soft), soft.m_vPixels.size() / 10);
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    // The same start on a real window with the OpenGL device, on the same
    // clock, from a clean {AppPath} again.
    cClockedSdlHost host;
    ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), host, m_bStarted));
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
    ASSERT_EQ(gl.m_iWidth, soft.m_iWidth);
    ASSERT_EQ(gl.m_iHeight, soft.m_iHeight);
    // A clean start asks for the first player's name over the menu.
    EXPECT_TRUE(Shown("profile_new"));

    // The swaying trees and flowers and the bobbing boat may stand a step
    // apart.
    qim_test::ExpectSameScreen(gl, soft, DumpPrefix("menu"));
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
