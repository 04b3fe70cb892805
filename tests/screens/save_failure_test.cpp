// A level won on a disk that takes no more bytes: the player is told over the
// finish window, the saved game on disk stays as it was, and the win is
// written once the disk takes bytes again.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_textbox.h"
#include "engine/gui.h"
#include "engine/window.h"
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

} // namespace
