// The levels 630 to 639 played through as a player plays them, from the
// level map: each won by its script with the stars it claims, through the
// finish window back to the map, which shows the stars and opens the next
// level, with the achievements its play earns in the player's data; each
// level that can be lost lost by its own clicks, its game-over window's
// restart playing it from the start to a win.

#include <gtest/gtest.h>

#include "app/player.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_630_639.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough630 : public qim_test::cCampaignPlay {
protected:
    // The levels from..to of the list won in turn, the map opened up to
    // the first of them.
    void WinInTurn(const std::string& from, const std::string& to) {
        std::vector<sCampaignLevel> levels;
        for (const sCampaignLevel& level : qim_test::Levels630To639())
            if (level.m_sName >= from && level.m_sName <= to)
                levels.push_back(level);
        ASSERT_FALSE(levels.empty());
        ASSERT_NO_FATAL_FAILURE(StartAt(levels.front().m_sName));
        for (const sCampaignLevel& level : levels) {
            SCOPED_TRACE(level.m_sName);
            ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
            for (const qim_test::sLevelAchievement& achievement : qim_test::AchievementsOf630To639()) {
                if (achievement.m_sLevel != level.m_sName)
                    continue;
                EXPECT_EQ(GetProfileValue("achieves", achievement.m_sId).AsInt(), 1) << achievement.m_sId;
            }
        }
        RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
    }
};

// In two halves, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough630, TheLevels630To634AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn("630", "634");
}

TEST_F(CampaignPlaythrough630, TheLevels635To639AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn("635", "639");
}

TEST_F(CampaignPlaythrough630, TheirOtherAchievementsAreEarnedByPlaysOfTheirOwn) {
    const std::vector<qim_test::sAchievementPlay>& plays = qim_test::AchievementPlays630To639();
    ASSERT_FALSE(plays.empty());
    ASSERT_NO_FATAL_FAILURE(StartAt(plays.back().m_sLevel));
    for (const qim_test::sAchievementPlay& play : plays) {
        SCOPED_TRACE(play.m_sLevel);
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(play.m_sLevel));
        for (const std::string& id : play.m_vIds)
            ASSERT_EQ(GetProfileValue("achieves", id).AsInt(), 0) << id << " before the play";
        const qim_test::sPlayResult result = Play(play.m_vClicks);
        ASSERT_TRUE(result.m_bEnded);
        EXPECT_FALSE(result.m_bFailed);
        EXPECT_TRUE(result.m_vMissed.empty()) << result.m_vMissed.front();
        EXPECT_EQ(result.m_iStars, play.m_iStars) << "after " << result.m_fElapsed << " s";
        ASSERT_NO_FATAL_FAILURE(LeaveFinish());
        for (const std::string& id : play.m_vIds)
            EXPECT_EQ(GetProfileValue("achieves", id).AsInt(), 1) << id;
    }
}

TEST_F(CampaignPlaythrough630, TheLevels630To639ThatCanBeLostAreLostAndRestartedToAWin) {
    std::vector<sCampaignLevel> losable;
    for (const sCampaignLevel& level : qim_test::Levels630To639())
        if (!level.m_vLose.empty())
            losable.push_back(level);
    ASSERT_FALSE(losable.empty()) << "some level of the list can be lost";
    // Not one after the other: the map is opened up to the last of them,
    // and the ones before it are played again.
    ASSERT_NO_FATAL_FAILURE(StartAt(losable.back().m_sName));
    for (const sCampaignLevel& level : losable) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(LoseAndRestart(level));
    }
}

} // namespace
