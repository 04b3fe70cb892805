// The off-road car and the crane: pace, work rate and dust; what they post
// when they come home with a person or cargo; the crane's sound on coming
// home and its build look by the side it faces.

#include <gtest/gtest.h>

#include "objects/level_rules.h"
#include "objects/vehicles/offroad.h"
#include "tests/objects/vehicle_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestItem;
using units_test::cTestMan;
using units_test::cTestTarget;

// Parks vehicles at their homes, orders them to a target and ticks until a wanted state, then
// checks what the trip left behind: posted recounts, stock, dust, animation, sounds and unlocks. A
// trip runs from working through returning to at home, and a test stops at whichever state it
// wants to look into. Sprites and road come first, and Prepare must follow the placing of homes
// and targets and precede the first order. The event and sound logs keep what came before, so they
// are emptied between steps.
class OffroadTest : public units_test::cVehicleFixture {
protected:
    void SetUp() override {
        MakeVehicleSprites();
        MakeRoad(Line(10));
    }
    // A target with a yield.
    cTestTarget* MakeCargo(const vec2& at) {
        cTestTarget* cargo = MakeTarget(at, OBJECT_TYPE_ITEM, "food", 1.0f);
        cargo->m_Profit.Set(RESOURCE_FOOD, 20);
        return cargo;
    }
};

TEST_F(OffroadTest, PaceAndWorkRateFollowTheBonusAndTheUpgrades) {
    cOffroad* car = MakeParked<cOffroad>(MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_GARAGE), "offroad");
    cCrane* crane = MakeParked<cCrane>(MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_CRANE_BASE), "crane");
    EXPECT_EQ(16, car->GetDirectionCount());
    EXPECT_EQ(16, crane->GetDirectionCount());
    EXPECT_FLOAT_EQ(10.0f, car->GetWorkTime());
    // The upgrade is in force in both rows. The bonus then lifts the car from 150 to 330, a factor
    // of 2.2, and doubles its work rate, while the crane must stay at 150 and 1 because the bonus
    // is the car's alone.
    BuyVehicleSpeed(1.5f);
    const struct {
        bool bonus;
        float carSpeed, carRate, craneSpeed;
    } rows[] = {
        {false, 150.0f, 1.0f, 150.0f},
        {true, 330.0f, 2.0f, 150.0f},
    };
    for (const auto& row : rows) {
        SetBonus(LEVEL_BONUS_FAST_OFFROAD, row.bonus);
        EXPECT_FLOAT_EQ(row.carSpeed, car->GetSpeed()) << row.bonus;
        EXPECT_FLOAT_EQ(row.carRate, car->GetWorkRate()) << row.bonus;
        EXPECT_FLOAT_EQ(row.craneSpeed, crane->GetSpeed()) << row.bonus;
        EXPECT_FLOAT_EQ(1.0f, crane->GetWorkRate()) << row.bonus;
    }
}

TEST_F(OffroadTest, CargoHomePostsOnceAPersonAndCargoPostTwiceMore) {
    cTestHome* garage = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_GARAGE);
    // A second home near the garage. The person must still end at x = 0, where the car's own
    // garage stands, and not at 40.
    MakeHome(vec2{40.0f, 0.0f});
    cOffroad* car = MakeParked<cOffroad>(garage, "offroad");
    cTestTarget* cargo = MakeCargo(vec2{320.0f, 0.0f});
    cTestMan* person = MakeWaitingPerson(vec2{280.0f, 0.0f}, "offroad");
    Prepare();

    Order(car, cargo);
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_AT_HOME; }), 0);
    // The whole list is compared, so a second recount would fail as surely as a missing one.
    EXPECT_EQ(std::vector<intptr_t>{1006}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
    EXPECT_EQ(20, StockOf(RESOURCE_FOOD));

    Level().m_vPosted.clear();
    Order(car, person);
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_EQ(person, car->GetCarriedPerson());
    EXPECT_FALSE(car->CanTakeOrder());
    // Cleared once more with the person already on board, so only what the homecoming posts is
    // left to compare. The order counts too: the person's type comes first.
    Level().m_vPosted.clear();
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ("offroad_evacuated", person->GetTag());
    EXPECT_FLOAT_EQ(0.0f, person->GetPosition().x);
    const std::vector<intptr_t> expected = {OBJECT_TYPE_MAN, 1006};
    EXPECT_EQ(expected, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
}

TEST_F(OffroadTest, DustStopsWhileWorkingAndComesBackOnlyWhenWanted) {
    cOffroad* car = MakeParked<cOffroad>(MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_GARAGE), "offroad");
    cTestTarget* first = MakeCargo(vec2{320.0f, 0.0f});
    // A second cargo at the same place, for another trip along the same road after the first one
    // has been worked off.
    cTestTarget* second = MakeCargo(vec2{320.0f, 0.0f});
    Prepare();
    EXPECT_FALSE(car->IsDustEmitting());
    car->SetDustColor(0x80FF8000u);
    car->SetDustEmission(true);
    ASSERT_NE(nullptr, car->GetDust());
    Order(car, first);
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_WORKING; }), 0);
    // One tick into the work, so the check sees the dust after the vehicle has been updated in its
    // new state.
    Tick();
    EXPECT_TRUE(car->IsDustEmitting());
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_TRUE(car->IsDustEmitting());

    // Switched off on the way home. The second trip then shows that finishing a job does not bring
    // back dust that is no longer wanted.
    car->SetDustEmission(false);
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_AT_HOME; }), 0);
    Order(car, second);
    ASSERT_GT(TicksUntil([&] { return car->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_FALSE(car->IsDustEmitting());
}

TEST_F(OffroadTest, TheCraneSoundsOnlyOnLaterHomecomingsAndBuildsFacingItsSide) {
    cTestHome* base = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_CRANE_BASE);
    // Built step by step, not with MakeParked, so the test can see the very first change of state,
    // from -1 to at home, which must stay silent.
    cCrane* crane = Make<cCrane>(base->GetPosition());
    crane->SetKind("crane");
    crane->SetHome(base);
    ASSERT_EQ(-1, crane->GetState());
    crane->SetState(UNIT_AT_HOME);
    // The sounds are not loaded: each one asked for is logged as missing.
    EXPECT_TRUE(MissingSounds().empty());

    // The rows take both ends of each range of the 16 directions: 3 to 10 is left, 11 to 13 is
    // vert, and right runs from 14 over 15 and 0 to 2. A ruin adds a 2 to the same name.
    const struct {
        int index;
        const char* look;
        const char* ruinLook;
    } rows[] = {
        {0, "right", "right2"}, {2, "right", "right2"}, {3, "left", "left2"},    {10, "left", "left2"},
        {11, "vert", "vert2"},  {13, "vert", "vert2"},  {14, "right", "right2"}, {15, "right", "right2"},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(row.look, CraneBuildLook(row.index, false)) << row.index;
        EXPECT_STREQ(row.ruinLook, CraneBuildLook(row.index, true)) << row.index;
    }

    // A ruin right of the crane: it builds facing right with the crane-only look.
    cTestTarget* ruin = MakeTarget(vec2{320.0f, 0.0f}, OBJECT_TYPE_BARRIER, "barrier_goaf_crane", 1.0f);
    Prepare();
    Order(crane, ruin);
    ASSERT_GT(TicksUntil([&] { return crane->GetState() == UNIT_WORKING; }), 0);
    EXPECT_EQ("right2", crane->GetAnimationName());
    Tick();
    // Nobody has asked for dust here: the crane raises it by working and drops it when the work is
    // done.
    EXPECT_TRUE(crane->IsDustEmitting());
    ASSERT_GT(TicksUntil([&] { return crane->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_FALSE(crane->IsDustEmitting());
    EXPECT_EQ(std::vector<std::string>{"achieve_008"}, m_Middle.m_vUnlocked);
    // Drops the sounds of the trip and the work, so the exact list below belongs to the
    // homecoming.
    MissingSounds();
    ASSERT_GT(TicksUntil([&] { return crane->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ(std::vector<std::string>{"construction_crane_work"}, MissingSounds());
}

} // namespace
