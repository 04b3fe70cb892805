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
    WinInTurn(qim_test::Levels640To644(), "640", "644", qim_test::AchievementsOf640To644());
}

TEST_F(CampaignPlaythrough640, TheLevels640To644ThatCanBeLostAreLostAndRestartedToAWin) {
    LoseAndRestartEach(qim_test::Levels640To644());
}

} // namespace
