// The extra levels 650 to 659 played through as a player plays them, from
// the extra map that the main menu opens once the main game is done: each
// won by its script with the stars it claims, through the finish window
// back to the map, which shows the stars and opens the next level, with
// the achievements its play earns in the player's data; each level that
// can be lost lost by its own clicks, its game-over window's restart
// playing it from the start to a win.

#include <gtest/gtest.h>

#include "app/player.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_650_659.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough650 : public qim_test::cCampaignPlay {
protected:
    // The levels from..to of the list won in turn, the extra map opened up
    // to the first of them.
    void WinInTurn(const std::string& from, const std::string& to) {
        std::vector<sCampaignLevel> levels;
        for (const sCampaignLevel& level : qim_test::Levels650To659())
            if (level.m_sName >= from && level.m_sName <= to)
                levels.push_back(level);
        ASSERT_FALSE(levels.empty());
        ASSERT_NO_FATAL_FAILURE(StartExtraAt(levels.front().m_sName));
        for (const sCampaignLevel& level : levels) {
            SCOPED_TRACE(level.m_sName);
            for (const std::string& id : level.m_vAchievements)
                ASSERT_EQ(GetProfileValue("achieves", id).AsInt(), 0) << id << " before the play";
            ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
        }
        RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
    }
};

// In halves, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough650, TheLevels650To654AreWonInTurnFromTheExtraMapAndEarnTheirAchievements) {
    WinInTurn("650", "654");
}

TEST_F(CampaignPlaythrough650, TheLevels655To659AreWonInTurnFromTheExtraMapAndEarnTheirAchievements) {
    WinInTurn("655", "659");
}

TEST_F(CampaignPlaythrough650, TheLevels650To659ThatCanBeLostAreLostAndRestartedToAWin) {
    std::vector<sCampaignLevel> losable;
    for (const sCampaignLevel& level : qim_test::Levels650To659())
        if (!level.m_vLose.empty())
            losable.push_back(level);
    ASSERT_FALSE(losable.empty()) << "some level of the list can be lost";
    // The extra map opened up to the last of them; the ones before it are
    // played again.
    ASSERT_NO_FATAL_FAILURE(StartExtraAt(losable.back().m_sName));
    for (const sCampaignLevel& level : losable) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(LoseAndRestart(level));
    }
}

} // namespace
