// A level won on a disk that takes no more bytes: the player is told over the
// finish window, once, the saved game on disk stays as it was, and the win
// is written once the disk takes bytes again, whatever reloads the player's
// data in between. The level the map opens after a win is saved with it.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_textbox.h"
#include "app/level_results.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/window.h"
#include "screens/extra_items.h"
#include "screens/map_widget.h"
#include "screens/smooth_list_ctrl.h"
#include "scene/map_objects.h"
#include "tests/app/io_faults.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

class SaveFailure : public qim_test::cStartupFixture {
protected:
    std::string DataFile() {
        cPlayer* player = Garden().GetPlayer();
        return AppFile("profile/" + player->GetId() + "/middle" + std::to_string(player->GetGameMode()) + ".dat");
    }
    std::string BoxText() {
        qim::cWindow* box = Gui().FindWindow("messagebox");
        auto* label = box ? dynamic_cast<qim::cLabelCtrl*>(box->FindControl("text")) : nullptr;
        return label ? label->GetShownText() : std::string();
    }
};

TEST_F(SaveFailure, AWinOnAFullDiskIsToldOverTheFinishWindowAndSavedWhenSpaceIsBack) {
    StartToMenu();
    play_test::cFakeHands hands(m_Host, [this] { Frame(); });
    play_test::cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(play.OpenLevel("600"));
    Garden().GetPlayer()->Save();
    const std::string before = qim_test::cTempFolders::ReadFile(DataFile());
    ASSERT_FALSE(before.empty());
    {
        io_faults::cScopedFault full(io_faults::Stage::Write, AppFile("profile"));
        ASSERT_NO_FATAL_FAILURE(play.WinFirstLevel());
        EXPECT_GT(full.Fired(), 0);
        EXPECT_TRUE(Shown("finish"));
        ASSERT_TRUE(Shown("messagebox"));
        const std::string text = BoxText();
        EXPECT_NE(text.find("could not be saved"), std::string::npos) << text;
        EXPECT_NE(text.find(DataFile().substr(DataFile().rfind('/') + 1)), std::string::npos) << text;
        // The file as the player knows it: the game's own folders with
        // forward slashes, nothing of the machine's, every line in the box.
        EXPECT_NE(text.find("profile/" + Garden().GetPlayer()->GetId() + "/"), std::string::npos) << text;
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
        EXPECT_EQ(text.find(AppFile("")), std::string::npos) << text;
        auto* box = dynamic_cast<qim::cTextBoxSysCtrl*>(Gui().FindWindow("messagebox")->FindControl("text"));
        ASSERT_NE(box, nullptr);
        for (const qim::sRectF& line : box->GetLineRects())
            EXPECT_LE(line.width, box->GetRect().width) << text;
        EXPECT_EQ(qim_test::cTempFolders::ReadFile(DataFile()), before);
        // The win is still in memory.
        EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["passes"].asInt(), 1);
    }
    // The next save point writes it.
    ASSERT_TRUE(Garden().GetPlayer()->Save());
    cPlayer copy(Garden().GetPlayer()->GetId());
    ASSERT_EQ(copy.Load(Garden().GetPlayer()->GetGameMode()), 0);
    EXPECT_EQ(copy.GetData()["levels"]["600"]["passes"].asInt(), 1);
}

TEST_F(SaveFailure, ASaveThatFailsAtExitIsToldByTheHost) {
    StartToMenu();
    play_test::cFakeHands hands(m_Host, [this] { Frame(); });
    play_test::cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    const size_t boxes = m_Host.MessageBoxes().size();
    {
        io_faults::cScopedFault full(io_faults::Stage::Write, m_Folders.App());
        Garden().SaveSettings();
    }
    ASSERT_EQ(m_Host.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(m_Host.MessageBoxes().back().m_sText.find("could not be saved"), std::string::npos);
    EXPECT_EQ(m_Host.MessageBoxes().back().m_uType, plat::MB_ICONERROR);
}

class SaveFailureKeepsProgress : public SaveFailure {
protected:
    void SetUp() override {
        SaveFailure::SetUp();
        StartToMenu();
        ASSERT_NO_FATAL_FAILURE(m_Play.NameFirstPlayer("Ann"));
        m_sId = Garden().GetPlayer()->GetId();
        m_iMode = Garden().GetPlayer()->GetGameMode();
    }
    // The menu's Quit answered Yes, the loop run to its end and the program
    // shut down, as a player ends it.
    void QuitFromMenu() {
        ASSERT_TRUE(Shown("menu"));
        ASSERT_TRUE(m_Play.ClickControl("menu", "btExit"));
        ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("messagebox"); }, 60));
        m_Play.Frames(20);
        ASSERT_TRUE(m_Play.ClickControl("messagebox", "ok"));
        bool running = true;
        for (int i = 0; i < 300 && running; ++i) {
            m_Host.AdvanceMs(33);
            running = qim::MainLoopPass();
        }
        ASSERT_FALSE(running);
        m_vStandIns.clear();
        qim::PlatformShutdown();
        m_bStarted = false;
    }
    // The player's data of the mode as the next run reads it.
    Json::Value SavedData() {
        cPlayer player(m_sId);
        EXPECT_EQ(player.Load(m_iMode), 0);
        return player.GetData();
    }
    void BackToMenu() {
        ASSERT_TRUE(m_Play.ClickControl("map", "back"));
        ASSERT_TRUE(m_Play.RunUntilFocused("menu", 60));
        ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("menu"); }, 60));
        m_Play.Frames(20);
    }
    void CloseBox() {
        ASSERT_TRUE(m_Play.ClickControl("messagebox", "ok"));
        ASSERT_TRUE(m_Play.RunUntil([] { return !play_test::cPlayThrough::Shown("messagebox"); }, 60));
    }

    play_test::cFakeHands m_Hands{m_Host, [this] { Frame(); }};
    play_test::cPlayThrough m_Play{m_Hands};
    std::string m_sId;
    int m_iMode = 0;
};

TEST_F(SaveFailureKeepsProgress, AWinThatCouldNotBeSavedOutlivesTheMenuAndIsWrittenAtQuit) {
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(m_Play.OpenLevel("600"));
    const size_t hostBoxes = m_Host.MessageBoxes().size();
    {
        // The player's folder takes no file: every save in it fails.
        io_faults::cScopedFault readOnly(io_faults::Stage::Open, AppFile("profile"));
        ASSERT_NO_FATAL_FAILURE(m_Play.WinFirstLevel());
        ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("messagebox"); }, 60));
        EXPECT_NE(BoxText().find("could not be saved"), std::string::npos) << BoxText();
        ASSERT_NO_FATAL_FAILURE(CloseBox());
        // Continue saves again and fails again: the player knows already.
        ASSERT_NO_FATAL_FAILURE(m_Play.LeaveFinish());
        EXPECT_FALSE(Shown("messagebox")) << BoxText();
        ASSERT_NE(play_test::cPlayThrough::Point("601"), nullptr);
        EXPECT_NE(play_test::cPlayThrough::Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);
        // The menu reloads the player's data when it shows and at each click;
        // a change of mode and back reads two files more.
        ASSERT_NO_FATAL_FAILURE(BackToMenu());
        ASSERT_TRUE(m_Play.ClickControl("menu", "btRightMode"));
        m_Play.Frames(5);
        ASSERT_TRUE(m_Play.ClickControl("menu", "btLeftMode"));
        m_Play.Frames(5);
        EXPECT_EQ(Garden().GetPlayer()->GetGameMode(), m_iMode);
        EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["passes"].asInt(), 1);
        EXPECT_GT(readOnly.Fired(), 0);
        EXPECT_FALSE(Shown("messagebox")) << BoxText();
    }
    EXPECT_EQ(m_Host.MessageBoxes().size(), hostBoxes) << "no host box while the game's windows are there";
    // Writable again: Play shows the win's progress.
    ASSERT_TRUE(m_Play.ClickControl("menu", "btStartPlay"));
    ASSERT_NO_FATAL_FAILURE(m_Play.WaitForMap());
    ASSERT_NE(play_test::cPlayThrough::Point("601"), nullptr);
    EXPECT_NE(play_test::cPlayThrough::Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);
    ASSERT_NO_FATAL_FAILURE(BackToMenu());
    ASSERT_NO_FATAL_FAILURE(QuitFromMenu());
    EXPECT_EQ(m_Host.MessageBoxes().size(), hostBoxes);
    const Json::Value saved = SavedData();
    EXPECT_EQ(saved["levels"]["600"]["passes"].asInt(), 1);
    EXPECT_GE(saved["levels"]["600"]["stars"].asInt(), 1);
    EXPECT_EQ(saved["max_level"].asString(), "601");
}

// The save fails for good: the one box at the level's end; the quit tells
// nothing more, in no host box either.
TEST_F(SaveFailureKeepsProgress, AFailureIsToldOnceInTheGamesOwnBox) {
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(m_Play.OpenLevel("600"));
    const size_t hostBoxes = m_Host.MessageBoxes().size();
    io_faults::cScopedFault readOnly(io_faults::Stage::Open, AppFile("profile"));
    ASSERT_NO_FATAL_FAILURE(m_Play.WinFirstLevel());
    ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("messagebox"); }, 60));
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    ASSERT_NO_FATAL_FAILURE(m_Play.LeaveFinish());
    EXPECT_FALSE(Shown("messagebox")) << BoxText();
    ASSERT_NO_FATAL_FAILURE(BackToMenu());
    EXPECT_FALSE(Shown("messagebox")) << BoxText();
    ASSERT_NO_FATAL_FAILURE(QuitFromMenu());
    EXPECT_EQ(m_Host.MessageBoxes().size(), hostBoxes);
}

// A failure first met at the quit is told there, in the game's box, which
// lets the player stay; once the disk takes bytes again the quit saves it.
TEST_F(SaveFailureKeepsProgress, AFailureFirstMetAtTheQuitAsksBeforeTheProgramEnds) {
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(BackToMenu());
    const size_t hostBoxes = m_Host.MessageBoxes().size();
    GetProfileValue("gold").SetInt(7);
    {
        io_faults::cScopedFault readOnly(io_faults::Stage::Open, AppFile("profile"));
        ASSERT_TRUE(m_Play.ClickControl("menu", "btExit"));
        ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("messagebox"); }, 60));
        EXPECT_NE(BoxText().find("lost"), std::string::npos) << BoxText();
        EXPECT_NE(BoxText().find("profile/" + m_sId + "/"), std::string::npos) << BoxText();
        m_Play.Frames(20);
        // No: back to the menu, nothing lost yet.
        ASSERT_TRUE(m_Play.ClickControl("messagebox", "cancel"));
        ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("menu"); }, 60));
        m_Play.Frames(20);
        EXPECT_FALSE(Shown("messagebox"));
        EXPECT_EQ(Garden().GetPlayer()->GetData()["gold"].asInt(), 7);
        EXPECT_EQ(FocusedName(), "menu");
    }
    ASSERT_NO_FATAL_FAILURE(QuitFromMenu());
    EXPECT_EQ(m_Host.MessageBoxes().size(), hostBoxes);
    EXPECT_EQ(SavedData()["gold"].asInt(), 7);
}

// Told in the quit's box and quit all the same: the host tells it no more.
TEST_F(SaveFailureKeepsProgress, QuittingAfterTheBoxToldOfTheFailureBringsNoHostBox) {
    const size_t hostBoxes = m_Host.MessageBoxes().size();
    GetProfileValue("gold").SetInt(7);
    io_faults::cScopedFault readOnly(io_faults::Stage::Open, AppFile("profile"));
    ASSERT_NO_FATAL_FAILURE(QuitFromMenu());
    EXPECT_GT(readOnly.Fired(), 0);
    EXPECT_EQ(m_Host.MessageBoxes().size(), hostBoxes);
}

// The map's own save is the first to fail (a first visit opens the first
// level): the map tells it, over its window, once.
TEST_F(SaveFailureKeepsProgress, AFailedSaveOfTheLevelTheMapOpensIsToldOverTheMap) {
    io_faults::cScopedFault readOnly(io_faults::Stage::Open, AppFile("profile"));
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("messagebox"); }, 60));
    EXPECT_TRUE(Shown("map"));
    EXPECT_NE(BoxText().find("could not be saved"), std::string::npos) << BoxText();
    ASSERT_NO_FATAL_FAILURE(CloseBox());
    EXPECT_GT(readOnly.Fired(), 0);
    EXPECT_EQ(Garden().GetPlayer()->GetData()["max_level"].asString(), "600");
    // Back to the menu and into the map again: the player knows already.
    ASSERT_NO_FATAL_FAILURE(BackToMenu());
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    m_Play.Frames(30);
    EXPECT_FALSE(Shown("messagebox")) << BoxText();
}

// A fresh player wins the first level: the map opens the second, and so do
// the file after a normal quit and the guide.
TEST_F(SaveFailureKeepsProgress, TheLevelTheMapOpensIsSavedAndTheGuideOpensItsPage) {
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(m_Play.OpenLevel("600"));
    ASSERT_NO_FATAL_FAILURE(m_Play.WinFirstLevel());
    ASSERT_NO_FATAL_FAILURE(m_Play.LeaveFinish());
    EXPECT_NE(play_test::cPlayThrough::Point("601")->GetState(), cMapPoint::MAP_POINT_LOCKED);
    EXPECT_EQ(SavedData()["max_level"].asString(), "601") << "saved as the map opens it";
    ASSERT_NO_FATAL_FAILURE(BackToMenu());

    // Extras, Strategy guide: the second level's cell opens its page.
    ASSERT_TRUE(m_Play.ClickControl("menu", "btExtraConent"));
    ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("extraContent"); }, 30));
    m_Play.Frames(20);
    ASSERT_TRUE(m_Play.ClickControl("extraContent", "btStrategyGuide"));
    m_Play.Frames(15);
    auto* list = dynamic_cast<cSmoothListCtrl*>(Gui().FindWindow("extraContent")->FindControl("list0"));
    ASSERT_NE(list, nullptr);
    cSmoothListImageGroupCtrl* row = nullptr;
    for (unsigned i = 0; list && i < list->GetItemCount() && !row; ++i)
        row = dynamic_cast<cSmoothListImageGroupCtrl*>(list->GetItem(i));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(IsLevelLocked("601"));
    const qim::sRectF cells = row->GetRect();
    m_Play.ClickAt(cells.x + cells.width / 2, cells.y + cells.height / 2 + 2);
    ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("levelGuide"); }, 30));
    EXPECT_EQ(GetExtraContentState().m_iChosenEntry, 1);
    ASSERT_TRUE(m_Play.ClickControl("levelGuide", "btBack"));
    ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("extraContent"); }, 30));
    m_Play.Frames(20);
    ASSERT_TRUE(m_Play.ClickControl("extraContent", "btBack"));
    ASSERT_TRUE(m_Play.RunUntil([] { return play_test::cPlayThrough::Shown("menu"); }, 30));
    m_Play.Frames(20);

    ASSERT_NO_FATAL_FAILURE(QuitFromMenu());
    const Json::Value saved = SavedData();
    EXPECT_EQ(saved["max_level"].asString(), "601");
    EXPECT_EQ(saved["cur_level"].asString(), "601");
}

} // namespace
