// The end of the main game on a real window with the OpenGL device (a
// private X server of 1366 x 768, through with-xvfb): a new player, the map
// opened up to the last level, "649" won there by the scripted player's
// clicks through the window system, its finish window closed to the story's
// ending, which is clicked through to the main menu; the menu shows the
// extra-levels button open, and a click on it takes the player to the extra
// levels' map.

#include <gtest/gtest.h>

#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/window.h"
#include "platform/host/host.h"
#include "rules/magic_widget.h"
#include "screens/comics_widget.h"
#include "screens/map_widget.h"
#include "tests/rules/playthrough_scripts_645_649.h"
#include "tests/screens/display/sdl_hands.h"
#include "tests/screens/play_through.h"
#include "tests/support/real_window.h"
#include "tests/support/scripted_player.h"

namespace {

// One tick in every frame, as in the campaign's plays on the fake host.
const int kFrameMs = 34;
// The campaign's plays draw from this seed once the level is open.
const uint32_t kSeed = 20261216;

class MainGameEndOnRealWindow : public qim_test::cRealWindowFixture {
protected:
    bool ExtraButtonEnabled() const {
        qim::cWindow* menu = Gui().FindWindow("menu");
        qim::cCtrl* button = menu ? menu->FindControl("btStartPlayExtra") : nullptr;
        return button && !button->TestFlags(qim::CTRL_DISABLED);
    }
};

TEST_F(MainGameEndOnRealWindow, TheLastLevelWonOpensTheExtraLevelsFromTheMainMenu) {
    qim_test::cClockedSdlHost host;
    ASSERT_NO_FATAL_FAILURE(qim_test::StartOnRealWindow(m_Setup, m_Folders.App(), host, m_bStarted));
    {
        play_test::cSdlHands hands(host);
        const auto frame = [&host] { qim_test::ClockedFrame(host, kFrameMs); };
        play_test::cPlayThrough play(hands);
        ASSERT_TRUE(play.RunUntilFocused("menu", 3000));
        ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
        EXPECT_FALSE(ExtraButtonEnabled()) << "locked for a new player";
        ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());

        // The levels before the last one done; the map entered again reads
        // the progress.
        GetProfileValue("max_level").SetString("649");
        GetProfileValue("cur_level").SetString("649");
        Garden().SwitchWidget("menu", "map");
        ASSERT_TRUE(play.RunUntilFocused("menu", 100));
        Garden().SwitchWidget("map", "menu");
        ASSERT_NO_FATAL_FAILURE(play.WaitForMap());
        ASSERT_NO_FATAL_FAILURE(play.OpenLevel("649"));
        Garden().SetSeed(kSeed);

        qim_test::cScriptedPlayer player(qim_test::RealWindowPointer(), frame);
        const qim_test::sCampaignLevel& level = qim_test::Level645To649("649");
        const qim_test::sPlayResult result = player.Play(level.m_vWin, 30 * 400);
        ASSERT_TRUE(result.m_bEnded);
        EXPECT_FALSE(result.m_bFailed);
        EXPECT_TRUE(result.m_vMissed.empty()) << result.m_vMissed.front();
        EXPECT_EQ(result.m_iStars, level.m_iStars) << "after " << result.m_fElapsed << " s";
        play.WaitForFinishShow(400);
        EXPECT_EQ(GetProfileValue("extra_unlocked").AsInt(), 1);
        EXPECT_EQ(GetProfileValue("hide_lock").AsInt(), 1);
        // The last main level's finish window leads to the story's ending,
        // told a picture a click, and then to the main menu.
        for (int click = 0; click < 3 && play.FocusedName() == "level"; ++click) {
            ASSERT_TRUE(play.ClickControl("finish", "close"));
            play.Frames(3);
        }
        ASSERT_TRUE(play.RunUntilFocused("comics", 100));
        const cComicsWidget* comics = dynamic_cast<const cComicsWidget*>(qim::g_pGame->GetFocused());
        ASSERT_NE(comics, nullptr);
        EXPECT_EQ(comics->GetStory(), "end");
        ASSERT_TRUE(play.RunUntil([comics] { return comics->GetMode() == WIDGET_MODE_PLAY; }, 600));
        for (int click = 0; click < 6 && play.FocusedName() == "comics"; ++click) {
            play.Frames(15);
            play.ClickAt(683.0f, 384.0f);
        }
        ASSERT_TRUE(play.RunUntilFocused("menu", 100));
        play.Frames(20);
        EXPECT_TRUE(ExtraButtonEnabled());
        ASSERT_TRUE(play.ClickControl("menu", "btStartPlayExtra"));
        ASSERT_NO_FATAL_FAILURE(play.WaitForMap());
        EXPECT_TRUE(g_pMiddle->m_bExtraLevels) << "the extra levels' map";
    }
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    plat::SetHostBackend(nullptr);
}

} // namespace
