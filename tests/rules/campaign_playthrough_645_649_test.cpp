// The levels 645 to 649 played through as a player plays them, from the
// level map: each won by its script with the stars it claims, through the
// finish window back to the map, with the achievements its rules unlock in
// the player's data; each level that can be lost lost by its own clicks and
// restarted from its game-over window to a win. The win of "649" ends the
// main game: the extra levels open once, the padlock of the main menu's
// extra-levels button goes only the first time, and the map stays on its
// last point.

#include <gtest/gtest.h>

#include "app/middle.h"
#include "app/player.h"
#include "engine/console.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "scene/map_objects.h"
#include "screens/comics_widget.h"
#include "screens/map_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_645_649.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough645 : public qim_test::cCampaignPlay {
protected:
    void WinInTurn(const std::vector<std::string>& names) {
        ASSERT_NO_FATAL_FAILURE(StartAt(names.front()));
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            ASSERT_NO_FATAL_FAILURE(WinFromMap(qim_test::Level645To649(name)));
        }
        RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
    }
    // The finish window of the last main level closed: the story's ending,
    // told step by step, and then the main menu, not the map.
    void LeaveFinishToMenu() {
        for (int i = 0; i < 400 && !Shown("finish"); ++i)
            Frame(34);
        ASSERT_TRUE(Shown("finish"));
        // What the level's end recorded, as the finish window shows it.
        m_iStarsRecorded = GetProfileValue("levels", "649", "stars").AsInt();
        m_iExtraUnlocked = GetProfileValue("extra_unlocked").AsInt();
        m_iHideLock = GetProfileValue("hide_lock").AsInt();
        for (int click = 0; click < 3 && FocusedName() == "level"; ++click) {
            Frames(10, 34);
            ASSERT_TRUE(ClickControl("finish", "close"));
            Frames(3, 34);
        }
        ASSERT_TRUE(RunUntilFocused("comics", 100));
        cComicsWidget* comics = nullptr;
        for (qim::cWidget* widget : qim::g_pGame->GetWidgets())
            if (!comics)
                comics = dynamic_cast<cComicsWidget*>(widget);
        ASSERT_NE(comics, nullptr);
        EXPECT_EQ(comics->GetStory(), "end");
        EXPECT_GT(comics->CountStoryObjects(), 0);
        for (int i = 0; i < 600 && comics->GetMode() != WIDGET_MODE_PLAY; ++i)
            Frame(34);
        ASSERT_EQ(comics->GetMode(), WIDGET_MODE_PLAY);
        int steps = 0;
        for (; steps < 10 && FocusedName() == "comics"; ++steps) {
            Frames(15, 34);
            Key(plat::VK_RETURN);
        }
        EXPECT_EQ(steps, 3) << "one step a picture and a line";
        ASSERT_TRUE(RunUntilFocused("menu", 100));
    }
    // "649" won from the map with its stars, its finish window left to
    // the main menu.
    void WinLastLevel() {
        const sCampaignLevel& level = qim_test::Level645To649("649");
        const uint64_t firstLine = qim::g_pLog->GetConsole()->GetTotalLines();
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(level.m_sName));
        const qim_test::sPlayResult result = Play(level.m_vWin);
        ASSERT_TRUE(result.m_bEnded);
        EXPECT_FALSE(result.m_bFailed);
        EXPECT_TRUE(result.m_vMissed.empty()) << result.m_vMissed.front();
        EXPECT_EQ(result.m_iStars, level.m_iStars) << "after " << result.m_fElapsed << " s";
        ExpectStarTimeFitsAPerson(level.m_sName, result.m_fElapsed);
        ASSERT_NO_FATAL_FAILURE(LeaveFinishToMenu());
        EXPECT_EQ(m_iStarsRecorded, level.m_iStars);
        for (const std::string& id : level.m_vAchievements)
            EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 1) << id;
        const std::vector<std::string> missing = NotFoundSince(firstLine);
        EXPECT_TRUE(missing.empty()) << missing.size() << " lines, the first: " << missing.front();
    }
    int m_iStarsRecorded = 0;
    int m_iExtraUnlocked = 0;
    int m_iHideLock = 0;
    bool MenuControlEnabled(const char* control) {
        qim::cWindow* menu = Gui().FindWindow("menu");
        qim::cCtrl* ctrl = menu ? menu->FindControl(control) : nullptr;
        return ctrl && !ctrl->TestFlags(qim::CTRL_DISABLED);
    }
    // From the map to the main menu, a while there, and back to the map.
    void VisitMenu(int frames) {
        Garden().SwitchWidget("menu", "map");
        ASSERT_TRUE(RunUntilFocused("menu", 100));
        Frames(frames);
    }
    void BackToMap() {
        Garden().SwitchWidget("map", "menu");
        ASSERT_NO_FATAL_FAILURE(WaitForMap());
    }
};

// In parts, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough645, TheLevels645And646AreWonFromTheMapAndEarnTheirAchievements) {
    WinInTurn({"645", "646"});
}

TEST_F(CampaignPlaythrough645, TheLevels647And648AreWonFromTheMap) { WinInTurn({"647", "648"}); }

TEST_F(CampaignPlaythrough645, TheLastLevelEndsTheMainGameAndOpensTheExtraLevelsOnce) {
    ASSERT_NO_FATAL_FAILURE(StartAt("649"));
    // The menu's mode is the one the game runs in, as when its play button
    // starts it: the menu reads that mode's data.
    qim::g_pGame->m_iLastGameMode = 0;
    ASSERT_TRUE(g_pMiddle->GetPlayer()->Save());
    ASSERT_EQ(GetProfileValue("extra_unlocked").AsInt(), 0);
    EXPECT_FALSE(MenuControlEnabled("btStartPlayExtra")) << "locked before the main game is won";

    ASSERT_NO_FATAL_FAILURE(WinLastLevel());
    EXPECT_EQ(m_iExtraUnlocked, 1);
    // The menu opens the extra levels; its padlock grows and goes, once.
    EXPECT_EQ(m_iHideLock, 1) << "the padlock is to go";
    Frames(20);
    EXPECT_TRUE(MenuControlEnabled("btStartPlayExtra"));
    // Once the padlock has gone the menu clears the flag and saves.
    GetProfileValue("hide_lock").SetInt(0);
    ASSERT_TRUE(g_pMiddle->GetPlayer()->Save());

    // The map shows the main game done: the last point finished with its
    // stars and still selected, nothing after it, no point beyond the
    // main game's levels.
    ASSERT_NO_FATAL_FAILURE(BackToMap());
    EXPECT_EQ(GetProfileValue("max_level").AsString(), "649");
    EXPECT_EQ(GetProfileValue("cur_level").AsString(), "649");
    EXPECT_EQ(g_pMapWidget->GetNextLevelName("649"), "");
    const cMapPoint* last = static_cast<cMapPoint*>(g_pMapWidget->FindPoint("649"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetState(), cMapPoint::MAP_POINT_FINISHED);
    EXPECT_EQ(last->GetStars(), qim_test::Level645To649("649").m_iStars);
    for (cObject* point : g_pMapWidget->FindObjectsByType(OBJECT_TYPE_MAP_POINT, -1)) {
        const int index = std::stoi(point->GetName()) - 600;
        EXPECT_TRUE(index >= 0 && index < 50) << point->GetName() << " is not a level of the main game";
        if (point->GetName() >= "645") {
            EXPECT_TRUE(qim_test::LevelDescriptionExists(point->GetName())) << point->GetName();
        }
    }

    // Won again: unlocked as before, the padlock not shown going again.
    ASSERT_NO_FATAL_FAILURE(WinLastLevel());
    EXPECT_EQ(m_iExtraUnlocked, 1);
    EXPECT_EQ(m_iHideLock, 0);
    Frames(10);
    EXPECT_TRUE(MenuControlEnabled("btStartPlayExtra"));
    RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
}

TEST_F(CampaignPlaythrough645, AFedFireLetGoOutOn645CostsItsBadgeWhateverTheWin) {
    PlayForAchievements(qim_test::WithheldAchievementPlays645To649());
}

TEST_F(CampaignPlaythrough645, TheLevel645IsLostByTheColdAndRestartedToAWin) {
    ASSERT_NO_FATAL_FAILURE(StartAt("645"));
    ASSERT_NO_FATAL_FAILURE(LoseAndRestart(qim_test::Level645To649("645")));
}

// The last level's restart is won to the main menu.
TEST_F(CampaignPlaythrough645, TheLastLevelIsLostByTheFireAndRestartedToAWin) {
    const sCampaignLevel& level = qim_test::Level645To649("649");
    ASSERT_NO_FATAL_FAILURE(StartAt("649"));
    ASSERT_NO_FATAL_FAILURE(OpenOnMap("649"));
    const qim_test::sPlayResult lost = Play(level.m_vLose);
    ASSERT_TRUE(lost.m_bEnded);
    ASSERT_TRUE(lost.m_bFailed);
    EXPECT_EQ(GetMagicWidget()->GetFailText(), qim::GetLocalizedText(level.m_sFailText));
    EXPECT_EQ(GetProfileValue("achieves", "achieve_023").AsInt(), 1) << "a level lost";
    ASSERT_NO_FATAL_FAILURE(RestartFromGameOver());
    EXPECT_EQ(GetProfileValue("extra_unlocked").AsInt(), 0) << "not by a loss";
    const qim_test::sPlayResult won = Play(level.m_vWin);
    ASSERT_TRUE(won.m_bEnded);
    EXPECT_FALSE(won.m_bFailed);
    EXPECT_EQ(won.m_iStars, level.m_iStars) << "after " << won.m_fElapsed << " s";
    ASSERT_NO_FATAL_FAILURE(LeaveFinishToMenu());
    EXPECT_EQ(m_iStarsRecorded, level.m_iStars);
    EXPECT_EQ(m_iExtraUnlocked, 1);
}

} // namespace
