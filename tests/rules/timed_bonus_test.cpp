// The level's timed bonuses: thirty seconds from the pickup, started over
// by a second one on the same dial, a dial each for up to three and none
// for a fourth; the income pulses of the building bonuses at the quarter
// marks of the income cycle once the player has begun; the looks that the
// start switches on and the end switches off.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui.h"
#include "engine/window.h"
#include "objects/bonus.h"
#include "objects/buildings/build.h"
#include "screens/bonus_ctrl.h"
#include "screens/screens_ctrl_factory.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cStandInUnit;

// Fixture for the timed bonus rules: an empty level already in play, with three dials in the
// "level" window. The tests start bonuses through the level, move time on with Ticks, then read
// the result back from the level's timers and resources, from the dials and from the objects'
// looks. The first order counts as given, so the income cycle runs from the first tick unless a
// test sets the waiting flag again.
class TimedBonus : public rules_test::cRulesFixture {
protected:
    TimedBonus() {
        SetGameCtrlFactory(&m_Dials);
        qim::cWindow* window = m_Core.Gui().FindWindow("level");
        if (!window)
            window = m_Core.Gui().CreateWindow("level", new qim::cWindowFunction());
        for (int i = 0; i < 3; ++i) {
            const std::string name = "bonus" + std::to_string(i);
            m_apDials[i] = dynamic_cast<cBonusCtrl*>(m_Dials.CreateCtrl(eGameCtrl::Bonus, window, name));
            // The dials stand 100 apart and are 60 wide, so their centres are at x 30, 130 and 230
            // and at y 730. The fourth bonus test expects exactly these points back.
            m_apDials[i]->SetRect(100.0f * i, 700.0f, 60.0f, 60.0f);
        }
        LoadEmptyLevel("600");
        Level().EnterPlay();
        Level().SetWaitingForFirstOrder(false);
    }
    // The factory is a member and dies with the fixture, so the global pointer to it has to be
    // cleared here.
    ~TimedBonus() override { SetGameCtrlFactory(nullptr); }

    cBonus* Pickup(const std::string& kind) {
        cBonus* bonus = Make<cBonus>(vec2{500.0f, 300.0f});
        bonus->SetKind(kind);
        return bonus;
    }
    // The building's level goes in as its tag, set before the kind. For a sawmill, "0" makes 10
    // wood and "1" makes 15.
    cBuild* Building(const std::string& kind, const std::string& level, const vec2& at = vec2{300.0f, 300.0f}) {
        cBuild* building = Make<cBuild>(at);
        building->SetTag(level);
        building->SetKind(kind);
        return building;
    }
    static bool Has(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    // One tick is a thirtieth of a second, so 300 ticks are ten seconds.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    int Wood() { return Level().GetResources().Get(RESOURCE_WOOD); }

    cScreensCtrlFactory m_Dials;
    cBonusCtrl* m_apDials[3] = {};
};

TEST_F(TimedBonus, ASecondPickupOfAKindStartsItOverOnTheSameDial) {
    MissingSounds();
    cBonus* first = Pickup("bonus_fast_people");
    Level().StartBonus(LEVEL_BONUS_FAST_UNITS, first);
    EXPECT_FLOAT_EQ(Level().GetBonusTimer(0), 30.0f);
    EXPECT_TRUE(Level().IsBonusActive(0));
    // The sound cannot be found in the test, so asking for it shows up as its name in the missing
    // list.
    EXPECT_TRUE(Has(MissingSounds(), "bonus_start"));
    EXPECT_EQ(m_apDials[0]->GetIconName(), "bonus_fast_people");
    EXPECT_FLOAT_EQ(m_apDials[0]->GetTotal(), 30.0f);

    Ticks(300);
    EXPECT_NEAR(Level().GetBonusTimer(0), 20.0f, 0.01f);
    Level().StartBonus(LEVEL_BONUS_FAST_UNITS, Pickup("bonus_fast_people"));
    // The timer is set back to 30, not raised by 30 to 50.
    EXPECT_FLOAT_EQ(Level().GetBonusTimer(0), 30.0f);
    EXPECT_TRUE(m_apDials[1]->IsIdle()) << "the same dial starts over";
    EXPECT_TRUE(m_apDials[2]->IsIdle());
}

TEST_F(TimedBonus, AFourthBonusFindsNoDialButRunsAllTheSame) {
    const char* kinds[] = {"bonus_fast_people", "bonus_fast_wood", "bonus_fast_boat", "bonus_fast_gas"};
    // The bonus numbers, in the same order as the kinds above.
    const int32_t numbers[] = {0, 2, 5, 8};
    std::vector<vec2> centres;
    // Called directly here, without starting a bonus, to get the centre of the dial that each icon
    // takes.
    for (int i = 0; i < 4; ++i)
        centres.push_back(Level().UpdateBonusIcons(kinds[i], 30.0f));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_apDials[i]->GetIconName(), kinds[i]);
        EXPECT_FLOAT_EQ(centres[static_cast<size_t>(i)].x, 100.0f * i + 30.0f);
        EXPECT_FLOAT_EQ(centres[static_cast<size_t>(i)].y, 730.0f);
    }
    // All three dials are freed, so the starts below find them idle again and only the fourth goes
    // without.
    for (int i = 0; i < 3; ++i)
        m_apDials[i]->Stop();
    for (int i = 0; i < 3; ++i)
        Level().StartBonus(numbers[i], Pickup(kinds[i]));
    Level().StartBonus(numbers[3], Pickup(kinds[3]));
    for (int32_t kind : numbers)
        EXPECT_TRUE(Level().IsBonusActive(kind)) << kind;
    for (cBonusCtrl* dial : m_apDials)
        EXPECT_NE(dial->GetIconName(), "bonus_fast_gas");
    EXPECT_EQ(Level().GetBonusDuration(9), 0.0f) << "a sticker has no time";
}

TEST_F(TimedBonus, ASawmillBonusPaysHalfTheProductionAtEachQuarterMark) {
    // Half of 10 is 5, and half of 15 is 7 in whole numbers, so one mark pays 12 in all.
    Building("sawmill", "0");                       // makes 10 wood
    Building("sawmill", "1", vec2{600.0f, 300.0f}); // makes 15 wood
    Building("burger", "0", vec2{900.0f, 300.0f});  // not this bonus
    Level().StartBonus(LEVEL_BONUS_SAWMILL, Pickup("bonus_fast_wood"));
    const int start = Wood();
    const int food = Level().GetResources().Get(RESOURCE_FOOD);
    // A mark pays in the tick that reaches it: 5 and 7 wood at 2.5, 5 and
    // 7.5 s; nothing more before the cycle ends at 10 s.
    const struct {
        // Ticks since the start of the bonus. The rows stand two ticks on either side of a mark,
        // which leaves room for rounding: 2.5 s is tick 75, checked at 73 and 77.
        int tick;
        // The sum of all pulses so far, not the size of the last one.
        int paid;
    } marks[] = {{73, 0}, {77, 12}, {148, 12}, {152, 24}, {223, 24}, {227, 36}, {298, 36}};
    int ticks = 0;
    for (const auto& mark : marks) {
        // The table counts from the start, so only the difference is played: 4 ticks from 73 to
        // 77.
        Ticks(mark.tick - ticks);
        ticks = mark.tick;
        EXPECT_EQ(Wood() - start, mark.paid) << "after " << ticks << " ticks";
    }
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_FOOD), food);
}

TEST_F(TimedBonus, BeforeTheFirstOrderNoPulseIsPaidButTheTimerRuns) {
    Building("sawmill", "0");
    Level().SetWaitingForFirstOrder(true);
    Level().StartBonus(LEVEL_BONUS_SAWMILL, Pickup("bonus_fast_wood"));
    const int start = Wood();
    // Ten seconds would pass all three paying marks if the cycle were running.
    Ticks(300);
    EXPECT_EQ(Wood(), start);
    EXPECT_NEAR(Level().GetBonusTimer(LEVEL_BONUS_SAWMILL), 20.0f, 0.01f);
}

TEST_F(TimedBonus, TheEndTakesTheLooksOfItsKindAwayAtOnce) {
    cBuild* sawmill = Building("sawmill", "0");
    cBuild* house = Building("house", "0", vec2{600.0f, 300.0f});
    cStandInUnit* worker = MakeWorker(vec2{100.0f, 100.0f});
    cStandInUnit* boat = Make<cStandInUnit>(vec2{100.0f, 200.0f}, OBJECT_TYPE_BOAT, OBJECT_TYPE_SEAPORT);
    Level().StartBonus(LEVEL_BONUS_SAWMILL, Pickup("bonus_fast_wood"));
    Level().StartBonus(LEVEL_BONUS_FAST_UNITS, Pickup("bonus_fast_people"));
    EXPECT_TRUE(sawmill->IsWobbling());
    EXPECT_FALSE(house->IsWobbling());
    EXPECT_TRUE(worker->HasAfterimages());
    EXPECT_FALSE(boat->HasAfterimages()) << "boats show no after-images";

    MissingSounds();
    int ticks = 0;
    // The limit makes a bonus that never ends fail the check below instead of hanging the test.
    while (Level().IsBonusActive(LEVEL_BONUS_FAST_UNITS) && ticks < 2000) {
        Tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 900, 1) << "thirty seconds";
    // Both bonuses were started with no tick between them, so they run out together.
    EXPECT_FALSE(Level().IsBonusActive(LEVEL_BONUS_SAWMILL));
    // A timer of -1 means that the bonus is not running.
    EXPECT_FLOAT_EQ(Level().GetBonusTimer(LEVEL_BONUS_SAWMILL), -1.0f);
    EXPECT_FALSE(sawmill->IsWobbling());
    EXPECT_FALSE(worker->HasAfterimages());
    EXPECT_TRUE(Has(MissingSounds(), "bonus_stop"));
}

TEST_F(TimedBonus, ACollectedPickupStartsItsBonusOnTheLevel) {
    cBonus* pickup = Pickup("bonus_fast_boat");
    // The pickup is worked by hand, one tick's time per call, until it reports idle. By then it
    // must have started its bonus.
    while (pickup->Work(cObject::kTickSeconds) != WORK_IDLE) {}
    EXPECT_TRUE(Level().IsBonusActive(5));
    EXPECT_EQ(m_apDials[0]->GetIconName(), "bonus_fast_boat");
}

} // namespace
