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

class CampaignPlaythrough620 : public qim_test::cCampaignPlay {};

// In parts, so that the test runner can play them side by side; the ash
// wood waits for its volcano and plays alone.
TEST_F(CampaignPlaythrough620, TheLevels620And621AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels620To624(), "620", "621");
}

TEST_F(CampaignPlaythrough620, TheLevel622IsWonFromTheMapAfterTheVolcanoSetsItsTreesOnFire) {
    WinInTurn(qim_test::Levels620To624(), "622", "622");
}

TEST_F(CampaignPlaythrough620, TheLevels623And624AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels620To624(), "623", "624");
}

TEST_F(CampaignPlaythrough620, TheLevels620To624ThatCanBeLostAreLostAndRestartedToAWin) {
    LoseAndRestartEach(qim_test::Levels620To624());
}

} // namespace
