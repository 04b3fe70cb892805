// The levels 640 to 644 played through as a player plays them, from the
// level map: each won by its script with the stars it claims, through the
// finish window back to the map, with the achievements its play earns in
// the player's data; each level that can be lost lost by its own clicks,
// its game-over window's restart playing it from the start to a win.

#include <gtest/gtest.h>

#include "app/player.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_640_644.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough640 : public qim_test::cCampaignPlay {};

TEST_F(CampaignPlaythrough640, TheLevels640To644AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    const std::vector<sCampaignLevel>& levels = qim_test::Levels640To644();
    ASSERT_FALSE(levels.empty());
    ASSERT_NO_FATAL_FAILURE(StartAt(levels.front().m_sName));
    for (const sCampaignLevel& level : levels) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
        for (const qim_test::sLevelAchievement& achievement : qim_test::AchievementsOf640To644()) {
            if (achievement.m_sLevel != level.m_sName)
                continue;
            EXPECT_EQ(GetProfileValue("achieves", achievement.m_sId).AsInt(), 1) << achievement.m_sId;
        }
    }
    RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
}

TEST_F(CampaignPlaythrough640, TheLevels640To644ThatCanBeLostAreLostAndRestartedToAWin) {
    std::vector<sCampaignLevel> losable;
    for (const sCampaignLevel& level : qim_test::Levels640To644())
        if (!level.m_vLose.empty())
            losable.push_back(level);
    ASSERT_FALSE(losable.empty()) << "some level of the list can be lost";
    // The map opened up to the last of them; the ones before it are played
    // again.
    ASSERT_NO_FATAL_FAILURE(StartAt(losable.back().m_sName));
    for (const sCampaignLevel& level : losable) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(LoseAndRestart(level));
    }
}

} // namespace
