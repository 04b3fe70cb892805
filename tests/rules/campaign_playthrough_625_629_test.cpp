// The levels 625 to 629 played through as a player plays them, from the
// level map: each won by its script with the stars it claims, through the
// finish window back to the map, with the achievements its rules unlock
// in the player's data; 629 lost to the cold by its own clicks and
// restarted from the game-over window to a win; 625 won with a barrier
// left, which earns no badge; the station of 628 and the tap-held
// barriers of 626 and the dust of 625's trigger zone as their rules make
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player.h"
#include "engine/str_utils.h"
#include "engine/text_dictionary.h"
#include "objects/vehicles/vehicle.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts_625_629.h"

namespace {

using qim_test::sCampaignLevel;

// The whole numbers a text shows, its colour tags left out.
std::vector<int> ShownNumbers(const std::string& text) {
    std::vector<int> numbers;
    std::string digits;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p <= end) {
        if (p < end && *p == '^') {
            const char* code = p + 1;
            if (qim::ParseColorCode(nullptr, code, end, 0)) {
                p = code;
                continue;
            }
        }
        if (p < end && *p >= '0' && *p <= '9') {
            digits += *p++;
            continue;
        }
        if (!digits.empty())
            numbers.push_back(std::stoi(digits));
        digits.clear();
        ++p;
    }
    return numbers;
}

class CampaignPlaythrough625 : public qim_test::cCampaignPlay {};

// In two halves, so that the test runner can play them side by side.
TEST_F(CampaignPlaythrough625, TheLevels625To627AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels625To629(), "625", "627");
}

TEST_F(CampaignPlaythrough625, TheLevels628And629AreWonInTurnFromTheMapAndEarnTheirAchievements) {
    WinInTurn(qim_test::Levels625To629(), "628", "629");
}

// The station gives no order on this level; its hint says what the train
// still needs, against the stock.
TEST_F(CampaignPlaythrough625, TheStationOf628NamesWhatTheTrainNeeds) {
    ASSERT_NO_FATAL_FAILURE(StartAt("628"));
    ASSERT_NO_FATAL_FAILURE(OpenOnMap("628"));
    cMagicWidget* level = GetMagicWidget();
    const ObjectList found = level->FindObjectsByName("terminal", -1);
    ASSERT_FALSE(found.empty());
    cGameObject* station = dynamic_cast<cGameObject*>(found.front());
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->GetActionStatus(), -1);
    const std::string hint = station->GetHintText();
    EXPECT_EQ(hint.rfind(qim::GetLocalizedText("ResForTrain") + " ", 0), 0u) << hint;
    const std::vector<int> numbers = ShownNumbers(hint);
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 80), numbers.end()) << hint;
}

// The trigger zone of 625's dry track: the off-road car raises dust inside
// it and stops outside.
TEST_F(CampaignPlaythrough625, TheOffroadCarOf625RaisesDustInTheTriggerZoneOfTheTrack) {
    ASSERT_NO_FATAL_FAILURE(StartAt("625"));
    ASSERT_NO_FATAL_FAILURE(OpenOnMap("625"));
    cMagicWidget* level = GetMagicWidget();
    const ObjectList triggers = level->FindObjectsByType(OBJECT_TYPE_TRIGGER, -1);
    const ObjectList cars = level->FindObjectsByType(OBJECT_TYPE_OFFROAD, -1);
    ASSERT_EQ(triggers.size(), 1u);
    ASSERT_EQ(cars.size(), 1u);
    cDustVehicle* dust = dynamic_cast<cDustVehicle*>(cars.front());
    ASSERT_NE(dust, nullptr);
    // The talks answered and a second of play: the zone watches the units.
    qim_test::cScriptedPlayer player(m_Host, [this] { Frame(34); });
    player.Play({}, 30);
    EXPECT_FALSE(dust->IsDustEmitting()) << "at the garage";
    const qim::vec2 home = cars.front()->GetPosition();
    cars.front()->SetPosition(triggers.front()->GetPosition());
    Frames(3, 34);
    EXPECT_TRUE(dust->IsDustEmitting()) << "on the dry track";
    cars.front()->SetPosition(home);
    Frames(3, 34);
    EXPECT_FALSE(dust->IsDustEmitting()) << "back at the garage";
}

// On 626 a barrier whose tag names a flowing tap takes no order, whatever
// the road to it; a barrier without a tap is not held.
TEST_F(CampaignPlaythrough625, TheBarriersOf626AreHeldWhileTheTapsOfTheirTagsFlow) {
    ASSERT_NO_FATAL_FAILURE(StartAt("626"));
    ASSERT_NO_FATAL_FAILURE(OpenOnMap("626"));
    cMagicWidget* level = GetMagicWidget();
    for (const char* name : {"road1", "stone1"}) {
        SCOPED_TRACE(name);
        const ObjectList found = level->FindObjectsByName(name, -1);
        ASSERT_FALSE(found.empty());
        cGameObject* barrier = dynamic_cast<cGameObject*>(found.front());
        ASSERT_NE(barrier, nullptr);
        const ObjectList taps = level->FindObjectsByName(barrier->GetTag(), -1);
        ASSERT_FALSE(taps.empty());
        EXPECT_EQ(taps.front()->GetState(), 1) << "the tap flows";
        EXPECT_EQ(barrier->GetActionStatus(), -1);
        // The tap closed: the barrier is only as far as its road.
        taps.front()->SetState(2);
        EXPECT_NE(barrier->GetActionStatus(), -1);
        taps.front()->SetState(1);
    }
}

TEST_F(CampaignPlaythrough625, TheirPlaysOfTheirOwnEarnOrMissTheBadges) {
    PlayForAchievements(qim_test::AchievementPlays625To629());
}

TEST_F(CampaignPlaythrough625, TheLevels625To629ThatCanBeLostAreLostAndRestartedToAWin) {
    LoseAndRestartEach(qim_test::Levels625To629());
}

} // namespace
