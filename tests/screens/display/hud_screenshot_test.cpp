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
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"

namespace {

using qim_test::cClockedSdlHost;
using qim_test::ClockedFrame;

// Long enough for the display to stand fully open.
const int kSettleFrames = 40;
// One generator state for the level's start in both runs: the menu and the
// map draw from it a different number of times on the two hosts.
const uint32_t kLevelSeed = 600;

class HudScreenshot : public qim_test::cRealWindowFixture {
protected:
    // From the menu into level 600 frame by frame; the level's scene is held
    // from its first moment of play, and the display opens over it.
    void PlayFirstLevel(const std::function<void()>& frame) {
        ASSERT_NO_FATAL_FAILURE(GoFromMenuToMap(frame));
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
    Start();
    PlayFirstLevel([this] { Frame(); });
    const qim_test::cImage soft = TakeScreenshot();
    ASSERT_EQ(soft.m_iWidth, 1366);
    ASSERT_EQ(soft.m_iHeight, 768);
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    cClockedSdlHost host;
    ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), host, m_bStarted));
    PlayFirstLevel([&host] { ClockedFrame(host); });
    const qim_test::cImage gl = TakeScreenshot();
    qim_test::ExpectSameScreen(gl, soft, DumpPrefix("hud"));
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
