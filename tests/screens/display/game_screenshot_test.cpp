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
#include "tests/screens/display/sdl_hands.h"
#include "tests/screens/play_through.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/startup_fixture.h"

namespace {

using play_test::cPlayThrough;

using play_test::cSdlHands;
using qim_test::cClockedSdlHost;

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
        shots.m_Finish = play_test::Crop(TakeScreenshot(), area);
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
