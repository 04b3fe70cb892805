// A level file cut short on disk: the level is not played half-built; the
// player is told and stays on the map, and the log names the file and the
// record where it stopped.

#include <gtest/gtest.h>

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/console.h"
#include "engine/log.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

class DamagedLevel : public qim_test::cStartupFixture {};

TEST_F(DamagedLevel, ALevelFileCutShortReturnsToTheMapWithAMessage) {
    const std::string whole = qim_test::cTempFolders::ReadFile(qim_test::BuiltDataFolder() + "/level/level000.lvl");
    ASSERT_GT(whole.size(), 200u);
    const std::string cut = m_Folders.Root() + "/level000.lvl";
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    UseBuiltDataWith("level/level000.lvl", cut);
    Start();
    ASSERT_TRUE(RunUntilFocused("menu"));
    Frames(40);
    play_test::cFakeHands hands(m_Host, [this] { Frame(); });
    play_test::cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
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

} // namespace
