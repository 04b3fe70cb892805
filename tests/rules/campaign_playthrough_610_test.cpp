// Level 610 played as a player plays it, from the level map: won by its
// script with the stars it claims, through the finish window back to the
// map, with the achievements its play earns in the player's data. The
// food that its taps hold back is fetched in the play: the level's food
// task cannot be met without it.

#include <gtest/gtest.h>

#include "rules/magic_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_610.h"

namespace {

using qim_test::sCampaignLevel;

class CampaignPlaythrough610 : public qim_test::cCampaignPlay {};

TEST_F(CampaignPlaythrough610, TheTapLevelIsWonFromTheMapWithTheFoodItsTapsHeldBack) {
    const std::vector<sCampaignLevel>& levels = qim_test::Level610();
    ASSERT_NO_FATAL_FAILURE(StartAt(levels.front().m_sName));
    for (const sCampaignLevel& level : levels) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(WinFromMap(level));
    }
    RecordProperty("played_seconds", static_cast<int>(m_fPlayedSeconds));
}

} // namespace
