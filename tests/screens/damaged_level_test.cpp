// A level file cut short on disk: the level is not played half-built; the
// player is told and stays on the map, and the log names the file and the
// record where it stopped. A background picture cut short is refused the
// same way, with the picture named in the message and in the log.

#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/garden.h"
#include "app/player.h"
#include "engine/console.h"
#include "engine/ctrl_label.h"
#include "engine/log.h"
#include "scene/level_file.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

class DamagedLevel : public play_test::cPlayFixture {};

TEST_F(DamagedLevel, ALevelFileCutShortReturnsToTheMapWithAMessage) {
    const std::string whole = qim_test::cTempFolders::ReadFile(qim_test::BuiltDataFolder() + "/level/level000.lvl");
    ASSERT_GT(whole.size(), 200u);
    const std::string cut = m_Folders.Root() + "/level000.lvl";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    UseBuiltDataWith("level/level000.lvl", cut);
    ASSERT_NO_FATAL_FAILURE(StartNamed());
    play_test::cPlayThrough& play = m_Play;
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    const uint64_t mark = qim::g_pLog->GetConsole()->GetTotalLines();

    Garden().SetCurLevel(0);
    Garden().SwitchWidget("level", "map");
    Frames(30);
    EXPECT_EQ(FocusedName(), "map");
    EXPECT_TRUE(Shown("messagebox"));
    bool named = false;
    for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(mark))
        if (line.find("level000.lvl is damaged") != std::string::npos &&
            line.find("object record") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
    // Nothing of the level was recorded as played.
    EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["passes"].asInt(), 0);
}

// Cut inside its last record, a level file reads zeros for the missing bytes
// and every record loads: only the end of the data tells that it is not whole.
TEST_F(DamagedLevel, ALevelFileCutInsideItsLastRecordIsNotPlayed) {
    UseBuiltData();
    ASSERT_NO_FATAL_FAILURE(StartNamed());
    play_test::cPlayThrough& play = m_Play;
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());

    qim::cByteStream* buffer = Garden().GetLevelBuffer(0);
    ASSERT_NE(buffer, nullptr);
    const std::vector<uint8_t> whole = buffer->GetData();
    // Where the last record starts: the file written again without it.
    LevelFileContents contents;
    ASSERT_EQ(ReadLevelFile(*buffer, contents), LEVEL_FILE_COMPLETE);
    const size_t count = contents.m_vEntries.size();
    ASSERT_GT(count, 1u);
    contents.m_vEntries.pop_back();
    qim::cByteStream rest;
    WriteLevelFile(rest, contents);
    const size_t last = rest.GetSize();
    ASSERT_LT(last + 12, whole.size());
    const std::string named =
        "the file ends inside object record " + std::to_string(count) + " of " + std::to_string(count);

    // Just past its type and id, in its middle, one byte short of the end.
    for (const size_t cut : {last + 8, last + 9, (last + whole.size()) / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        buffer->GetData().assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        const uint64_t mark = qim::g_pLog->GetConsole()->GetTotalLines();
        Garden().SetCurLevel(0);
        Garden().SwitchWidget("level", "map");
        Frames(30);
        EXPECT_EQ(FocusedName(), "map");
        ASSERT_TRUE(Shown("messagebox"));
        bool logged = false;
        for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(mark))
            if (line.find("level000.lvl is damaged") != std::string::npos && line.find(named) != std::string::npos)
                logged = true;
        EXPECT_TRUE(logged) << named;
        ASSERT_TRUE(ClickControl("messagebox", "ok"));
        for (int i = 0; i < 60 && Shown("messagebox"); ++i)
            Frame();
        ASSERT_FALSE(Shown("messagebox"));
    }
    EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["passes"].asInt(), 0);

    // The whole file again: the level is played.
    buffer->GetData() = whole;
    Garden().SetCurLevel(0);
    Garden().SwitchWidget("level", "map");
    EXPECT_TRUE(RunUntilFocused("level", 100));
}

// The first background picture of the first level cut in half: it cannot be
// decoded, so the level would draw on black. The log names the picture and
// what is wrong with it, the player is told which picture it is, and nothing
// is recorded; the whole picture again, and the level plays.
TEST_F(DamagedLevel, ABackgroundPictureCutShortIsNamedAndItsLevelIsNotPlayed) {
    const std::string relative = "texture/back/600_0.png";
    const std::string whole = qim_test::cTempFolders::ReadFile(qim_test::BuiltDataFolder() + "/" + relative);
    ASSERT_GT(whole.size(), 1000u);
    const std::string cut = m_Folders.Root() + "/600_0.png";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    UseBuiltDataWith(relative, cut);
    ASSERT_NO_FATAL_FAILURE(StartNamed());
    ASSERT_NO_FATAL_FAILURE(m_Play.EnterMapFromMenu());
    const uint64_t mark = qim::g_pLog->GetConsole()->GetTotalLines();

    Garden().SetCurLevel(0);
    Garden().SwitchWidget("level", "map");
    Frames(30);
    EXPECT_EQ(FocusedName(), "map");
    ASSERT_TRUE(Shown("messagebox"));
    auto* text = dynamic_cast<qim::cLabelCtrl*>(Gui().FindWindow("messagebox")->FindControl("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetShownText().find("picture"), std::string::npos) << text->GetShownText();
    EXPECT_NE(text->GetShownText().find(relative), std::string::npos) << text->GetShownText();
    bool named = false;
    for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(mark))
        if (line.find(relative) != std::string::npos && line.find("cut short") != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << "the log names the picture and what is wrong with it";
    EXPECT_EQ(Garden().GetPlayer()->GetData()["levels"]["600"]["passes"].asInt(), 0);
    ASSERT_TRUE(ClickControl("messagebox", "ok"));
    for (int i = 0; i < 60 && Shown("messagebox"); ++i)
        Frame();
    ASSERT_FALSE(Shown("messagebox"));

    std::ofstream(m_Folders.Root() + "/built_data/" + relative, std::ios::binary | std::ios::trunc) << whole;
    Garden().SetCurLevel(0);
    Garden().SwitchWidget("level", "map");
    EXPECT_TRUE(RunUntilFocused("level", 100));
    Frames(30);
    EXPECT_EQ(FocusedName(), "level");
    EXPECT_FALSE(Shown("messagebox"));
}

} // namespace
