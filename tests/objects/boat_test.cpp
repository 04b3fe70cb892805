// The boat: its pace and work rate under the bonus and the bought upgrade,
// no order on its way home, the cargo's tags from aboard to ashore, and a
// rescued person put ashore and counted.

#include <gtest/gtest.h>

#include "objects/level_rules.h"
#include "objects/vehicles/boat.h"
#include "tests/objects/vehicle_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestItem;
using units_test::cTestMan;

// The seaport stands at the origin, so a target's x is its straight distance from home: the fish
// at 320 lies 320 units out.
class BoatTest : public units_test::cVehicleFixture {
protected:
    void SetUp() override {
        MakeVehicleSprites();
        MakeRoad(Line(10));
        m_pPort = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_SEAPORT);
    }
    cTestHome* m_pPort = nullptr;
};

// An item whose yield the test chooses.
class cCargo : public cTestItem {
public:
    explicit cCargo(cBaseWidget* owner) : cTestItem(owner) {}
    ResourceAmounts GetProfit() override { return m_Profit; }
    // Public so that a test can fill it before the boat sails. Left alone it stays empty, which
    // gives the empty trip an item that yields nothing.
    ResourceAmounts m_Profit;
};

TEST_F(BoatTest, SailsAndWorksFasterUnderTheBonusAndTheUpgrade) {
    cBoat* boat = MakeParked<cBoat>(m_pPort, "boat");
    EXPECT_EQ(24, boat->GetDirectionCount());
    EXPECT_TRUE(boat->IsBobbing());
    EXPECT_FLOAT_EQ(10.0f, boat->GetWorkTime());
    EXPECT_FLOAT_EQ(80.0f, boat->GetSpeed());
    EXPECT_FLOAT_EQ(1.0f, boat->GetWorkRate());
    BuyVehicleSpeed(1.25f);
    SetBonus(LEVEL_BONUS_FAST_BOAT, true);
    // The two stack: the bonus lifts the base from 80 to 176 and the upgrade multiplies that, 176
    // * 1.25 = 220. The work rate takes the bonus alone, so it reads 2, not 2.5.
    EXPECT_FLOAT_EQ(176.0f * 1.25f, boat->GetSpeed());
    EXPECT_FLOAT_EQ(2.0f, boat->GetWorkRate());
    // The walking units' bonus is not the boat's.
    SetBonus(LEVEL_BONUS_FAST_BOAT, false);
    SetBonus(LEVEL_BONUS_FAST_UNITS, true);
    // The bought upgrade outlasts the bonus: 80 * 1.25 = 100.
    EXPECT_FLOAT_EQ(100.0f, boat->GetSpeed());
    EXPECT_FLOAT_EQ(1.0f, boat->GetWorkRate());
}

TEST_F(BoatTest, FishIsTakenAboardAndReceivedAshoreAndNoOrderOnTheWayHome) {
    cBoat* boat = MakeParked<cBoat>(m_pPort, "boat");
    cCargo* fish = Make<cCargo>(vec2{320.0f, 0.0f});
    fish->SetKind("boat_food");
    fish->SetWorkTime(1.0f);
    fish->m_Profit.Set(RESOURCE_FOOD, 30);
    Prepare();
    Order(boat, fish);
    ASSERT_GT(TicksUntil([&] { return boat->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_EQ("fish_taken", fish->GetTag());
    EXPECT_EQ(30, boat->GetCargo().Get(RESOURCE_FOOD));
    EXPECT_FALSE(boat->CanTakeOrder());
    ASSERT_GT(TicksUntil([&] { return boat->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ("fish_received", fish->GetTag());
    EXPECT_EQ(30, StockOf(RESOURCE_FOOD));
    EXPECT_TRUE(boat->CanTakeOrder());
}

TEST_F(BoatTest, AnEmptyTripRenamesNoItemAndStillTakesNoOrderHomeward) {
    cBoat* boat = MakeParked<cBoat>(m_pPort, "boat");
    cCargo* wood = Make<cCargo>(vec2{320.0f, 0.0f});
    wood->SetKind("boat_wood");
    wood->SetWorkTime(1.0f);
    cCargo* earlier = Make<cCargo>(vec2{360.0f, 0.0f});
    earlier->SetKind("boat_wood");
    // Marked as taken beforehand, as if by an earlier trip. A landing that renamed taken wood
    // without looking at its own empty cargo would turn this one into received as well.
    earlier->SetTag("wood_taken");
    Prepare();
    Order(boat, wood);
    ASSERT_GT(TicksUntil([&] { return boat->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_TRUE(boat->GetCargo().IsEmpty());
    EXPECT_FALSE(boat->CanTakeOrder());
    ASSERT_GT(TicksUntil([&] { return boat->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ("wood_taken", wood->GetTag());
    EXPECT_EQ("wood_taken", earlier->GetTag());
}

TEST_F(BoatTest, ARescuedPersonIsPutAshoreSentHomeAndCounted) {
    cTestHome* house = MakeHome(vec2{40.0f, 0.0f});
    cBoat* boat = MakeParked<cBoat>(m_pPort, "boat");
    cTestMan* person = MakeWaitingPerson(vec2{320.0f, 0.0f}, "boat");
    Prepare();
    Order(boat, person);
    ASSERT_GT(TicksUntil([&] { return boat->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_EQ(person, boat->GetCarriedPerson());
    EXPECT_EQ(UNIT_CARRIED, person->GetState());
    // Drops what was posted on the way out, so the recounts read below come from the trip home and
    // the landing.
    Level().m_vPosted.clear();
    ASSERT_GT(TicksUntil([&] { return boat->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ(nullptr, boat->GetCarriedPerson());
    EXPECT_EQ("boat_evacuated", person->GetTag());
    EXPECT_EQ(UNIT_RETURNING, person->GetState());
    EXPECT_EQ(house, person->GetHome());
    // Put down at the port's x and not at the house's 40: the person still has to get there, hence
    // the returning state.
    EXPECT_FLOAT_EQ(0.0f, person->GetPosition().x);
    const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
    // Both entries are indexed next, so fewer than two must stop the test. Further recounts are
    // allowed, but these two come first and in this order.
    ASSERT_GE(recounts.size(), 2u);
    EXPECT_EQ(OBJECT_TYPE_MAN, recounts[0]);
    EXPECT_EQ(1005, recounts[1]);
}

} // namespace
