// The whole game on a real window with the OpenGL device (a private X server
// of 1366 x 768, through with-xvfb): from a clean {AppPath} a player is
// named, the first level is opened from the map, won by a click on its
// fallen tree, and its finish window closed; the program's own screenshots
// of the finish window and of the map after it show what the software
// device draws of the same moments of the same play-through on the fake
// host.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "engine/widget.h"
#include "engine/window.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "scene/map_objects.h"
#include "scene/weather_particles.h"
#include "tests/screens/play_through.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"

namespace {

using play_test::cPlayThrough;

const int kEnter = 13;

using qim_test::cClockedSdlHost;

// The player's hands on the real window: the X server's pointer moved,
// buttons, keys and text as the window system's events.
class cSdlHands : public play_test::cPlayerHands {
public:
    explicit cSdlHands(cClockedSdlHost& host) : m_Host(host) {}
    void Frame() override {
        qim_test::ClockedFrame(m_Host);
    }
    void MovePointer(int x, int y) override { SDL_WarpMouseInWindow(plat::sdl::GetSdlWindow(), x, y); }
    void Button(bool down, int x, int y) override { qim_test::PushSdlButton(down, 0, x, y); }
    void Key(int vk) override {
        const SDL_Scancode scancode = vk == kEnter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_BACKSPACE;
        for (Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
            SDL_Event e;
            std::memset(&e, 0, sizeof(e));
            e.type = type;
            e.key.windowID = WindowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = scancode;
            e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
            SDL_PushEvent(&e);
        }
        Frame();
    }
    void Type(const std::string& utf8) override {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
        Frame();
    }

private:
    static Uint32 WindowId() { return SDL_GetWindowID(plat::sdl::GetSdlWindow()); }
    cClockedSdlHost& m_Host;
};

// The part of a picture (rows from the top) under a GUI rectangle (y up).
qim_test::cImage Crop(const qim_test::cImage& image, const qim::sRectF& r) {
    qim_test::cImage out;
    const int x0 = static_cast<int>(r.x);
    const int y0 = image.m_iHeight - static_cast<int>(r.y + r.height);
    out.m_iWidth = static_cast<int>(r.width);
    out.m_iHeight = static_cast<int>(r.height);
    for (int y = 0; y < out.m_iHeight; ++y)
        for (int x = 0; x < out.m_iWidth; ++x)
            out.m_vPixels.push_back(image.m_vPixels[static_cast<size_t>((y0 + y) * image.m_iWidth + x0 + x)]);
    return out;
}

struct sShots {
    qim_test::cImage m_Finish;
    qim_test::cImage m_Map;
};

class GameScreenshot : public qim_test::cRealWindowFixture {
protected:
    // The play-through from the menu's first frame. The finish window is
    // taken once its show is over and its sparks have burnt out, with the
    // level behind it held still (its parade draws at random, and the two
    // runs draw different numbers before it); the map 80 frames after its
    // play began, its scene held still from then on.
    void PlayAndShoot(play_test::cPlayerHands& hands, sShots& shots) {
        cPlayThrough play(hands);
        ASSERT_TRUE(play.RunUntilFocused("menu", 3000));
        ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
        ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
        ASSERT_NO_FATAL_FAILURE(play.OpenLevel("600"));
        ASSERT_NO_FATAL_FAILURE(play.WinFirstLevel());
        // The level's sun rays behind the panel differ between the two
        // runs; without them both show the same level.
        GetWeatherParticles()->GetShine().Clear();
        play.WaitForFinishShow(400);
        GetWeatherParticles()->GetShine().Clear();
        qim::g_pGame->m_iPauseCounter = 1;
        play.Frames(90);
        // The panel with the title's ribbon over its top.
        qim::cCtrl* panel = Gui().FindWindow("finish")->FindControl("back");
        qim::cCtrl* ribbon = Gui().FindWindow("finish")->FindControl("ribbon");
        ASSERT_TRUE(panel && ribbon);
        qim::sRectF area = panel->GetRect();
        area.height = ribbon->GetRect().y + ribbon->GetRect().height - area.y;
        shots.m_Finish = Crop(TakeScreenshot(), area);
        qim::g_pGame->m_iPauseCounter = 0;
        ASSERT_NO_FATAL_FAILURE(play.LeaveFinish());
        qim::g_pGame->m_iPauseCounter = 1;
        play.Frames(60);
        shots.m_Map = TakeScreenshot();
        qim::g_pGame->m_iPauseCounter = 0;
        EXPECT_EQ(cPlayThrough::Point("600")->GetStars(), 3);
    }

    // Each picture is drawn (a picture, not one colour) and the OpenGL one
    // is the software device's.
    void ExpectAlike(const qim_test::cImage& gl, const qim_test::cImage& soft, const std::string& name) {
        EXPECT_GT(qim_test::DrawnPixels(soft), soft.m_vPixels.size() / 10) << name << " is a picture, not one colour";
        qim_test::ExpectSameScreen(gl, soft, DumpPrefix(name));
    }
};

TEST_F(GameScreenshot, TheOpenGlFinishWindowAndMapAreTheSoftwareDevicesOnes) {
    // The software device on the fake host.
    Start();
    sShots soft;
    {
        play_test::cFakeHands hands(m_Host, [this] { Frame(); });
        ASSERT_NO_FATAL_FAILURE(PlayAndShoot(hands, soft));
    }
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;

    // The same play on a real window with the OpenGL device, on the same
    // clock, from a clean {AppPath} again.
    cClockedSdlHost host;
    ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), host, m_bStarted));
    sShots gl;
    {
        cSdlHands hands(host);
        ASSERT_NO_FATAL_FAILURE(PlayAndShoot(hands, gl));
    }
    ExpectAlike(gl.m_Finish, soft.m_Finish, "finish");
    ExpectAlike(gl.m_Map, soft.m_Map, "map");
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
