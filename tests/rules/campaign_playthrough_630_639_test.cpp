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

class CampaignPlaythrough630 : public qim_test::cCampaignPlay {};

// In two halves, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough630, TheLevels630To634AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels630To639(), "630", "634", qim_test::AchievementsOf630To639());
}

TEST_F(CampaignPlaythrough630, TheLevels635To639AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels630To639(), "635", "639", qim_test::AchievementsOf630To639());
}

TEST_F(CampaignPlaythrough630, TheirOtherAchievementsAreEarnedByPlaysOfTheirOwn) {
    PlayForAchievements(qim_test::AchievementPlays630To639());
}

TEST_F(CampaignPlaythrough630, TheLevels630To639ThatCanBeLostAreLostAndRestartedToAWin) {
    LoseAndRestartEach(qim_test::Levels630To639());
}

} // namespace
