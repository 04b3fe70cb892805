// An extra level on a real window (a private X server of 1366 x 768,
// through with-xvfb), once with the OpenGL device and once with the software
// device shown through the window: "650" opened from the extra map and
// played for a minute of rain from its first scripted orders, clicked
// through the window system. The map's window is gone once the level
// plays. Its background is on the screen, and the frame shown is the
// whole picture: drawn again over a back buffer filled with a colour no
// level uses, it gives the same pixels, so no rain drop, sun ray or unit
// leaves a trail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/middle.h"
#include "app/player.h"
#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/platform_layer.h"
#include "engine/render.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_values.h"
#include "rules/magic_widget.h"
#include "screens/map_widget.h"
#include "tests/rules/playthrough_scripts_650_659.h"
#include "tests/screens/display/sdl_hands.h"
#include "tests/screens/play_through.h"
#include "tests/support/png_io.h"
#include "tests/support/real_window.h"
#include "tests/support/scripted_player.h"

namespace {

const int kFrameMs = 34;
const uint32_t kSeed = 20261216;
const char kLevel[] = "650";

class ExtraLevelOnRealWindow : public qim_test::cOwnWindowFixture {
protected:

    // The level's four background tiles laid out as the screen shows them
    // (tile 0 at the lower left, 1 above it, 2 and 3 to their right).
    qim_test::cImage Background() {
        qim_test::cImage whole;
        whole.m_iWidth = 1366;
        whole.m_iHeight = 768;
        whole.m_vPixels.assign(1366u * 768u, 0u);
        int x = 0, y = 0, lastW = 0, lastH = 0;
        for (int i = 0; i < 4; ++i) {
            qim_test::cImage tile;
            const std::string path =
                qim_test::BuiltDataFolder() + "/extra/texture/back/" + kLevel + "_" + std::to_string(i) + ".png";
            EXPECT_TRUE(qim_test::ReadPng(path, tile)) << path;
            lastW = tile.m_iWidth;
            lastH = tile.m_iHeight;
            for (int ty = 0; ty < tile.m_iHeight; ++ty)
                for (int tx = 0; tx < tile.m_iWidth; ++tx) {
                    // y counts up from the bottom of the screen.
                    const int sx = x + tx, sy = 767 - (y + tile.m_iHeight - 1 - ty);
                    if (sx < 1366 && sy >= 0 && sy < 768)
                        whole.m_vPixels[static_cast<size_t>(sy) * 1366 + sx] =
                            tile.m_vPixels[static_cast<size_t>(ty) * tile.m_iWidth + tx];
                }
            if (i % 2 == 0) {
                y = lastH;
            } else {
                y = 0;
                x += lastW;
            }
        }
        return whole;
    }

    // The same state drawn and shown once more, the back buffer first
    // filled with magenta when asked.
    void Redraw(bool poison) {
        ASSERT_TRUE(qim::Begin());
        if (poison)
            qim::g_pRender->GetDevice()->Clear(0, nullptr, plat::CLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
        qim::g_pGame->Render();
        qim::End();
        qim::SwapBuffers();
    }

    void PlayAMinuteOfRain(bool software, const std::string& device) {
        qim_test::cClockedSdlHost& host = m_Window;
        std::error_code ec;
        std::filesystem::remove_all(m_Folders.App(), ec);
        plat::GfxConfig config;
        config.eBackend = software ? plat::GfxBackend::Software : plat::GfxBackend::Auto;
        qim::cPlatformSetup setup = m_Setup;
        setup.m_pBackend = &host;
        setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
        plat::SetGfxConfig(config);
        ASSERT_EQ(qim::PlatformStart(setup), qim::kPlatformRunning);
        m_bStarted = true;
        const std::string attempt = qim_test::LastDeviceAttempt(qim_test::ConsoleLines());
        ASSERT_EQ(attempt.find("Attempt #2") != std::string::npos, software) << attempt;
        {
            play_test::cSdlHands hands(host);
            const auto frame = [&host] { qim_test::ClockedFrame(host, kFrameMs); };
            play_test::cPlayThrough play(hands);
            ASSERT_TRUE(play.RunUntilFocused("menu", 3000));
            ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
            ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
            // The main game done; the extra map up to the level.
            GetProfileValue("max_level").SetString("649");
            GetProfileValue("cur_level").SetString("649");
            GetProfileValue("extra_unlocked").SetInt(1);
            GetProfileValue("hide_lock").SetInt(1);
            GetProfileValue("extra_max_level").SetString(kLevel);
            GetProfileValue("extra_cur_level").SetString(kLevel);
            ASSERT_TRUE(g_pMiddle->GetPlayer()->Save());
            Garden().SwitchWidget("menu", "map");
            ASSERT_TRUE(play.RunUntilFocused("menu", 100));
            play.Frames(20);
            ASSERT_TRUE(play.ClickControl("menu", "btStartPlayExtra"));
            ASSERT_NO_FATAL_FAILURE(play.WaitForMap());
            ASSERT_TRUE(g_pMiddle->m_bExtraLevels);
            ASSERT_NO_FATAL_FAILURE(play.OpenLevel(kLevel));
            // The map's window went when the level took the screen: it does
            // not fade out over the level's first frames.
            EXPECT_FALSE(play.Shown("map"));
            Garden().SetSeed(kSeed);

            qim_test::cScriptedPlayer player(qim_test::RealWindowPointer(), frame);
            qim_test::tClickScript clicks;
            for (const qim_test::sCampaignLevel& level : qim_test::Levels650To659())
                if (level.m_sName == kLevel)
                    clicks = level.m_vWin;
            ASSERT_FALSE(clicks.empty());
            // Its first orders: units walk in the rain, and the level goes on.
            clicks.resize(std::min<size_t>(clicks.size(), 2));
            const qim_test::sPlayResult result = player.Play(clicks, 30 * 60);
            ASSERT_FALSE(result.m_bEnded) << "still raining after a minute";
        }
        const std::string prefix = DumpPrefix("extra_level_" + device);
        ASSERT_NO_FATAL_FAILURE(Redraw(false));
        const qim_test::cImage shown = TakeScreenshot();
        ASSERT_NO_FATAL_FAILURE(Redraw(true));
        const qim_test::cImage redrawn = TakeScreenshot();
        ASSERT_EQ(shown.m_iWidth, 1366);
        ASSERT_EQ(shown.m_iHeight, 768);
        ASSERT_EQ(redrawn.m_vPixels.size(), shown.m_vPixels.size());
        size_t stale = 0, background = 0;
        const qim_test::cImage back = Background();
        // The rain's sky darkens the scene's colour: the picture is held to
        // the background scaled channel by channel.
        double sums[2][3] = {{0, 0, 0}, {0, 0, 0}};
        for (size_t i = 0; i < shown.m_vPixels.size(); ++i)
            for (int c = 0; c < 3; ++c) {
                sums[0][c] += (shown.m_vPixels[i] >> (8 * c)) & 0xFF;
                sums[1][c] += (back.m_vPixels[i] >> (8 * c)) & 0xFF;
            }
        for (size_t i = 0; i < shown.m_vPixels.size(); ++i) {
            stale += qim_test::ColourDistance(shown.m_vPixels[i], redrawn.m_vPixels[i]) > 8 ? 1 : 0;
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                const double scale = sums[1][c] > 0 ? sums[0][c] / sums[1][c] : 1.0;
                const double want = scale * ((back.m_vPixels[i] >> (8 * c)) & 0xFF);
                near = near && std::abs(static_cast<double>((shown.m_vPixels[i] >> (8 * c)) & 0xFF) - want) <= 16.0;
            }
            background += near ? 1 : 0;
        }
        qim_test::WritePng(prefix + "_shown.png", shown);
        EXPECT_EQ(stale, 0u) << "pixels left from earlier frames; see " << prefix << "_shown.png";
        if (stale != 0)
            qim_test::WritePng(prefix + "_redrawn.png", redrawn);
        // Rain, units, the display and the sun's rays lie over parts of it.
        EXPECT_GT(background, shown.m_vPixels.size() / 3) << "the background is not on the screen";
        std::printf("%s: %zu stale pixels, %zu of %zu show the background\n", device.c_str(), stale, background,
                    shown.m_vPixels.size());
        EXPECT_EQ(qim::PlatformShutdown(), 0);
        m_bStarted = false;
    }
};

TEST_F(ExtraLevelOnRealWindow, AMinuteOfRainOnOpenGlShowsTheBackgroundAndLeavesNoTrail) {
    PlayAMinuteOfRain(false, "gl");
}

TEST_F(ExtraLevelOnRealWindow, AMinuteOfRainOnTheSoftwareDeviceShowsTheBackgroundAndLeavesNoTrail) {
    PlayAMinuteOfRain(true, "soft");
}

} // namespace
