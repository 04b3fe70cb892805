// Thirty level starts in one run: what the program keeps of its log stays
// within its bounds, and a warning repeated at every start is written once.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/console.h"
#include "engine/html_log.h"
#include "engine/log.h"
#include "rules/magic_widget.h"
#include "tests/screens/play_through.h"
#include "tests/support/startup_fixture.h"

namespace {

class LevelStartsBounds : public qim_test::cStartupFixture {};

TEST_F(LevelStartsBounds, ThirtyLevelStartsKeepTheLogWithinItsBounds) {
    StartToMenu();
    play_test::cFakeHands hands(m_Host, [this] { Frame(); });
    play_test::cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    qim::cConsole& console = *qim::g_pLog->GetConsole();
    const uint64_t mark = console.GetTotalLines();
    std::map<std::string, int> notFound;
    for (int start = 0; start < 30; ++start) {
        SCOPED_TRACE(start);
        Garden().SetCurLevel(start % 10);
        Garden().SwitchWidget("level", "map");
        for (int i = 0; i < 300 && !(GetMagicWidget() && GetMagicWidget()->GetMode() == WIDGET_MODE_PLAY); ++i)
            Frame();
        Frames(5);
        // A warning the level repeats at every start, as a missing name would.
        qim::Log("cGarden::GetSpriteInfoEx", QIM_LOG_WARNING, "SpriteEx with area %s not found", "soak_bell");
        Garden().SwitchWidget("map", "level");
        Frames(5);
        const size_t cap = qim::cConsole::kMaxKeptLines;
        ASSERT_LE(console.GetLines().size(), cap);
    }
    for (const std::string& line : console.LinesSince(mark))
        if (line.find("not found") != std::string::npos)
            ++notFound[line];
    for (const auto& line : notFound)
        EXPECT_EQ(line.second, 1) << line.first;
    EXPECT_EQ(notFound.count("^7cGarden::GetSpriteInfoEx^6: ^5SpriteEx with area soak_bell not found"), 1u);
    const std::string file = qim_test::cTempFolders::ReadFile(AppFile("_log.html"));
    EXPECT_LE(file.size(), static_cast<size_t>(qim::cHtmlLog::kMaxFileBytes) + 1024);
}

} // namespace
