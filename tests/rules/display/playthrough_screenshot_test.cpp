// The first level played to its end by the scripted player on the real
// window with the OpenGL device (a private X server of 1366 x 768, through
// with-xvfb): the same clicks on the same clock as on the fake host with the
// software device, and the program's own screenshot of the level's last
// frame, its end window up, shows what the software device drew.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/middle.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "rules/magic_widget.h"
#include "scene/particle_system.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/scripted_player.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kFrameMs = 34;
const uint32_t kSeed = 20261216;
// Frames after the end window is up: it stands fully open and the parade's
// fireworks are over.
const int kSettleFrames = 120;

// The real window on the test's clock, its pointer where the script puts
// it (the events go through SDL's own queue).
class cScriptedSdlHost : public qim_test::cClockedSdlHost {
public:
    void GetCursorClientPos(int& x, int& y) override {
        x = m_iX;
        y = m_iY;
    }
    qim_test::sPointer Pointer() {
        qim_test::sPointer pointer;
        pointer.m_fnMove = [this](int x, int y) {
            m_iX = x;
            m_iY = y;
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = WindowId();
            e.motion.x = x;
            e.motion.y = y;
            SDL_PushEvent(&e);
        };
        pointer.m_fnButton = qim_test::PushSdlButton;
        // The space bar that sends a tutorial text away, as on the fake host.
        pointer.m_fnKey = [](int vk) {
            for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
                SDL_Event e{};
                e.type = type;
                e.key.windowID = WindowId();
                e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = static_cast<SDL_Keycode>(vk);
                e.key.keysym.scancode = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(vk));
                SDL_PushEvent(&e);
            }
        };
        pointer.m_fnWidth = [] { return 1366; };
        pointer.m_fnHeight = [] { return 768; };
        return pointer;
    }

private:
    static Uint32 WindowId() { return SDL_GetWindowID(plat::sdl::GetSdlWindow()); }
    int m_iX = 683;
    int m_iY = 700;
};

class PlaythroughScreenshot : public qim_test::cRealWindowFixture {
protected:
    // From the menu through the map into level 600, played by its script to
    // its end window; then the program's own screenshot.
    qim_test::cImage PlayFirstLevel(const std::function<void()>& frame, const qim_test::sPointer& pointer) {
        for (int i = 0; i < 3000 && FocusedName() != "menu"; ++i)
            frame();
        for (int i = 0; i < 40; ++i)
            frame();
        StartGameInMode(0);
        for (int i = 0; i < 600 && !(FocusedName() == "map" && g_pMapWidget->GetMode() == WIDGET_MODE_PLAY); ++i)
            frame();
        EXPECT_EQ(FocusedName(), "map");
        const qim_test::sLevelScript& level = qim_test::FirstLevelScripts().front();
        Garden().SetCurLevel(level.m_iIndex);
        // Both runs draw the same fireworks and smoke.
        Garden().SetSeed(kSeed);
        ResetParticleRandom();
        Garden().SwitchWidget("level", "map");
        qim_test::cScriptedPlayer player(pointer, frame);
        const qim_test::sPlayResult result = player.Play(level.m_vClicks, 30 * 600);
        EXPECT_TRUE(result.m_bEnded);
        EXPECT_FALSE(result.m_bFailed);
        for (int i = 0; i < 400 && !Shown("finish"); ++i)
            frame();
        EXPECT_TRUE(Shown("finish"));
        for (int i = 0; i < kSettleFrames; ++i)
            frame();
        return TakeScreenshot();
    }
};

TEST_F(PlaythroughScreenshot, TheLastFrameOfThePlayedLevelOnOpenGlIsTheSoftwareDevicesPicture) {
    m_Host.SetCursorClientPos(683, 700);
    Start();
    const qim_test::cImage soft = PlayFirstLevel([this] { Frame(kFrameMs); }, qim_test::FakeHostPointer(m_Host));
    ASSERT_EQ(soft.m_iWidth, 1366);
    ASSERT_EQ(soft.m_iHeight, 768);
    // The level is drawn: a picture, not one colour.
    ASSERT_GT(qim_test::DrawnPixels(soft), soft.m_vPixels.size() / 10);
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    cScriptedSdlHost host;
    ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), host, m_bStarted));
    auto frame = [&host] { qim_test::ClockedFrame(host, kFrameMs); };
    const qim_test::cImage gl = PlayFirstLevel(frame, host.Pointer());
    // Swaying decor may stand a step apart.
    qim_test::ExpectSameScreen(gl, soft, DumpPrefix("level_end"));
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
