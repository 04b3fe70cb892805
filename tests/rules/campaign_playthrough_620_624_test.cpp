// The levels 620 to 624 played through as a player plays them, from the
// level map: each won by its script with the stars it claims, through the
// finish window back to the map, which shows the stars and opens the next
// level, with the achievements its rules earn on the way in the player's
// data; each level that can be lost lost by its own clicks, its game-over
// window's restart playing it from the start to a win.

#include <gtest/gtest.h>

#include "app/player.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_620_624.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough620 : public qim_test::cCampaignPlay {
protected:
    // The levels from..to of the list won in turn, the map opened up to
    // the first of them.
    void WinInTurn(const std::string& from, const std::string& to) {
        std::vector<sCampaignLevel> levels;
        for (const sCampaignLevel& level : qim_test::Levels620To624())
            if (level.m_sName >= from && level.m_sName <= to)
                levels.push_back(level);
        ASSERT_FALSE(levels.empty());
        ASSERT_NO_FATAL_FAILURE(StartAt(levels.front().m_sName));
        for (const sCampaignLevel& level : levels) {
            SCOPED_TRACE(level.m_sName);
            for (const std::string& id : level.m_vAchievements)
                ASSERT_EQ(GetProfileValue("achieves", id).AsInt(), 0) << id << " before the play";
            ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
            for (const std::string& id : level.m_vAchievements)
                EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 1) << id;
        }
        RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
    }
};

// In parts, so that the test runner can play them side by side; the ash
// wood waits for its volcano and plays alone.
TEST_F(CampaignPlaythrough620, TheLevels620And621AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn("620", "621");
}

TEST_F(CampaignPlaythrough620, TheLevel622IsWonFromTheMapAfterTheVolcanoSetsItsTreesOnFire) {
    WinInTurn("622", "622");
}

TEST_F(CampaignPlaythrough620, TheLevels623And624AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn("623", "624");
}

TEST_F(CampaignPlaythrough620, TheLevels620To624ThatCanBeLostAreLostAndRestartedToAWin) {
    std::vector<sCampaignLevel> losable;
    for (const sCampaignLevel& level : qim_test::Levels620To624())
        if (!level.m_vLose.empty())
            losable.push_back(level);
    ASSERT_FALSE(losable.empty()) << "some level of the list can be lost";
    ASSERT_NO_FATAL_FAILURE(StartAt(losable.back().m_sName));
    for (const sCampaignLevel& level : losable) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(LoseAndRestart(level));
    }
}

} // namespace
