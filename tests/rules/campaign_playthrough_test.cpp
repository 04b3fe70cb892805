// The levels 611 to 619 played through as a player plays them, from the
// level map: each won by its script with the stars it claims, through the
// finish window back to the map, which shows the stars and opens the next
// level; each level that can be lost lost by its own clicks, its game-over
// window's restart playing it from the start to a win.

#include <gtest/gtest.h>

#include "engine/console.h"
#include "engine/log.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/rules/playthrough_scripts_611_619.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough : public qim_test::cCampaignPlay {};

// The first ten levels' scripts as the map plays them.
std::vector<sCampaignLevel> Levels600To609() {
    std::vector<sCampaignLevel> levels;
    for (const auto* list : {&qim_test::FirstLevelScripts(), &qim_test::LaterLevelScripts()})
        for (const qim_test::sLevelScript& script : *list)
            levels.push_back(
                sCampaignLevel{script.m_sName, script.m_vClicks, script.m_iStars, {}, {}, script.m_vAchievements});
    return levels;
}

// From the map, through each finish window back to it, with nothing the
// levels ask for missing.
TEST_F(CampaignPlaythrough, TheLevels600To604AreWonInTurnFromTheMap) { WinInTurn(Levels600To609(), "600", "604"); }

TEST_F(CampaignPlaythrough, TheLevels605To609AreWonInTurnFromTheMap) { WinInTurn(Levels600To609(), "605", "609"); }

TEST_F(CampaignPlaythrough, TheLevels611To619AreWonInTurnFromTheMap) {
    const std::vector<sCampaignLevel>& levels = qim_test::Levels611To619();
    ASSERT_NO_FATAL_FAILURE(StartAt(levels.front().m_sName));
    for (const sCampaignLevel& level : levels) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
    }
    RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
}

TEST_F(CampaignPlaythrough, TheLevels611To619ThatCanBeLostAreLostAndRestartedToAWin) {
    const std::vector<sCampaignLevel>& levels = qim_test::Levels611To619();
    bool started = false;
    for (const sCampaignLevel& level : levels) {
        if (level.m_vLose.empty())
            continue;
        SCOPED_TRACE(level.m_sName);
        if (!started) {
            ASSERT_NO_FATAL_FAILURE(StartAt(level.m_sName));
            started = true;
        }
        ASSERT_NO_FATAL_FAILURE(LoseAndRestart(level));
    }
    EXPECT_TRUE(started) << "some level of the list can be lost";
}

// A player's first start: the menu, a name, the map, the first level won
// and its finish window, with nothing in the log that says a fault or a
// missing file.
TEST_F(CampaignPlaythrough, AFirstStartToTheFirstLevelsFinishLogsNoErrorAndNothingNotFound) {
    ASSERT_NO_FATAL_FAILURE(StartAt("600"));
    const sCampaignLevel first{"600", {{0.5f, "tree1"}}, 3};
    ASSERT_NO_FATAL_FAILURE(WinFromMap(first));
    for (const std::string& line : qim::g_pLog->GetConsole()->LinesSince(0)) {
        EXPECT_EQ(line.find("^6: ^4"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

} // namespace
