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

class CampaignPlaythrough650 : public qim_test::cCampaignPlay {};

// In halves, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough650, TheLevels650To654AreWonInTurnFromTheExtraMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels650To659(), "650", "654");
}

TEST_F(CampaignPlaythrough650, TheLevels655To659AreWonInTurnFromTheExtraMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels650To659(), "655", "659");
}

TEST_F(CampaignPlaythrough650, TheLevels650To659ThatCanBeLostAreLostAndRestartedToAWin) {
    LoseAndRestartEach(qim_test::Levels650To659());
}

} // namespace
