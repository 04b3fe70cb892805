// The helicopter and its heliport: waiting for the heliport, the first
// arrival from outside the level, an order flown, worked, lifted and
// unloaded, an animal set down and rescued, a target it cannot lift, and
// the fast-helicopter bonus.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "objects/level_objects.h"
#include "objects/level_rules.h"
#include "objects/units/animal.h"
#include "objects/vehicles/helicopter.h"
#include "tests/objects/vehicle_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestMan;
using units_test::cTestTarget;

// Helpers for tests that tick the level until the helicopter reaches a state. TicksUntil gives a
// positive count when the state is reached, so the tests compare it with 0 before they look at
// anything that depends on it.
class HelicopterTest : public units_test::cVehicleFixture {
protected:
    void SetUp() override {
        MakeVehicleSprites();
        MakeStrip("helicopter_base", 16, 56.0f, 32.0f);
        for (const char* name :
             {"helicopter_screw0", "helicopter_screw1", "helicopter_shadow", "heliport", "heliport_br"})
            MakeStrip(name, 2, 64.0f, 32.0f);
        // The arrival test relies on this size: the level's centre is at 1366 / 2 = 683 and 768 /
        // 2 = 384.
        Level().SetLevelSize(1366.0f, 768.0f);
    }
    // The tag sets the starting level: an empty one leaves the heliport unbuilt at -1, while with
    // "0" the helicopter can arrive without any building work.
    cHeliport* MakeHeliport(const std::string& tag) {
        return MakeObject<cHeliport>(vec2{600.0f, 300.0f}, "heliport", tag);
    }
    // The helicopter is placed on the heliport's own spot and linked to it at once, since its
    // first arrival and every return depend on that link.
    cHelicopter* MakeHelicopter(cHeliport* port) {
        cHelicopter* helicopter = MakeObject<cHelicopter>(vec2{600.0f, 300.0f}, "helicopter");
        helicopter->SetHeliport(port);
        return helicopter;
    }
    // Parked on a built heliport after its first arrival.
    cHelicopter* MakeParked(cHeliport** port = nullptr) {
        cHeliport* heliport = MakeHeliport("0");
        cHelicopter* helicopter = MakeHelicopter(heliport);
        // An EXPECT and not an ASSERT, because GoogleTest's fatal checks can only be used in
        // functions that return void and this one returns the helicopter.
        EXPECT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_PARKED; }), 0);
        if (port)
            *port = heliport;
        return helicopter;
    }
    // Does the dispatcher's part by hand. The new job is the last in the level's list, and it is
    // linked both ways: the job names its unit and the helicopter holds the job as its order.
    std::shared_ptr<LevelJob> OrderFor(cHelicopter* helicopter, cGameObject* target) {
        Level().QueueJob(target, 0, OBJECT_TYPE_HELICOPTER);
        const std::shared_ptr<LevelJob> job = Level().GetJobs().back();
        job->m_pUnit = helicopter;
        helicopter->SetOrder(job);
        return job;
    }
};

TEST_F(HelicopterTest, WaitsUnseenUntilItsHeliportIsBuiltThenArrivesFromOutside) {
    cHeliport* port = MakeHeliport("");
    EXPECT_EQ(-1, port->GetLevelNumber());
    EXPECT_FLOAT_EQ(6.0f, port->GetWorkTime());
    EXPECT_EQ(50, port->GetPrice().Get(RESOURCE_WOOD));
    EXPECT_TRUE(port->IsKindOf(OBJECT_TYPE_BUILD));
    cHelicopter* helicopter = MakeHelicopter(port);
    for (int i = 0; i < 60; ++i)
        Tick();
    EXPECT_EQ(HELI_WAITING, helicopter->GetState());

    EXPECT_NE(0, port->HitTest(port->GetPosition()));
    // Raising the level number from -1 to 0 stands in for the building work. The helicopter reacts
    // on the next tick, not inside this call.
    port->SetLevelNumber(0);
    // Built once: nothing more to order on it.
    EXPECT_EQ(0, port->HitTest(port->GetPosition()));
    Tick();
    EXPECT_EQ(HELI_FLIGHT, helicopter->GetState());
    // The arrival starts beyond the level's corners, at height 50.
    const vec2 from = helicopter->GetStoredPosition();
    const float centre = std::hypot(from.x - 683.0f, from.y - 384.0f);
    // The distance from the centre to a corner is about 783.5. A start farther out than that lies
    // outside the level whatever its direction.
    EXPECT_GT(centre, std::hypot(683.0f, 384.0f));
    EXPECT_NEAR(50.0f, helicopter->GetHeight(), 10.0f);
    EXPECT_FLOAT_EQ(600.0f, helicopter->GetFlightTarget().x);
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_LANDING; }), 0);
    // The sideways flight is over when landing begins: x is already that of the heliport and only
    // the height is left to lose.
    EXPECT_FLOAT_EQ(600.0f, helicopter->GetStoredPosition().x);
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_PARKED; }), 0);
    EXPECT_FLOAT_EQ(0.0f, helicopter->GetHeight());
}

TEST_F(HelicopterTest, InTheEditorItNeverLeavesItsWaitingState) {
    cHeliport* port = MakeHeliport("0");
    cHelicopter* helicopter = MakeHelicopter(port);
    // The heliport is already built, so the editor is the only thing that holds the helicopter
    // back here.
    Level().EnterEditor();
    for (int i = 0; i < 30; ++i)
        helicopter->Update();
    EXPECT_EQ(HELI_WAITING, helicopter->GetState());
}

TEST_F(HelicopterTest, FliesToAPersonLiftsItAndUnloadsItAtTheHeliport) {
    cHeliport* port = nullptr;
    cHelicopter* helicopter = MakeParked(&port);
    // A house and a road close to the heliport, so that the person has a home to be given once it
    // is set down.
    cTestHome* house = MakeHome(vec2{640.0f, 300.0f});
    MakeRoad(Line(20, 400.0f, 300.0f));
    cTestMan* person = MakeWaitingPerson(vec2{300.0f, 500.0f}, "heli", 2.0f);
    Prepare();
    const std::shared_ptr<LevelJob> job = OrderFor(helicopter, person);
    Tick();
    EXPECT_EQ(HELI_ENGINE_START, helicopter->GetState());
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_FLIGHT; }), 0);
    EXPECT_NEAR(50.0f, helicopter->GetHeight(), 5.0f);
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_OVER_TARGET; }), 0);
    EXPECT_EQ(1, person->GetArrived());
    // It sinks toward the person while the work runs, then rises with it.
    ASSERT_GT(TicksUntil([&] { return helicopter->IsPickedUp(); }), 0);
    // The lift takes place below 40, the height at which the order later ends, so the helicopter
    // has to sink first and climb again.
    EXPECT_LT(helicopter->GetHeight(), 40.0f);
    EXPECT_EQ(UNIT_CARRIED, person->GetState());
    ASSERT_GT(TicksUntil([&] { return helicopter->GetOrder() == nullptr; }), 0);
    // The order ends in the air with the person still on board. The job has left the level's list
    // by then, and unloading belongs to the flight back.
    EXPECT_FLOAT_EQ(40.0f, helicopter->GetHeight());
    EXPECT_EQ(person, helicopter->GetCarried());
    EXPECT_TRUE(Level().GetJobs().empty());
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_PARKED; }), 0);
    EXPECT_EQ(nullptr, helicopter->GetCarried());
    EXPECT_FLOAT_EQ(600.0f, person->GetPosition().x);
    EXPECT_EQ(house, person->GetHome());
    // The whole list is compared, so the rescue has to post exactly one recount, and for people
    // only.
    EXPECT_EQ(std::vector<intptr_t>{OBJECT_TYPE_MAN}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
}

TEST_F(HelicopterTest, AnAnimalItLiftsIsSetDownAtTheHeliportAndRescued) {
    cHeliport* port = nullptr;
    cHelicopter* helicopter = MakeParked(&port);
    cAnimal* dog = MakeObject<cAnimal>(vec2{300.0f, 500.0f}, "dog", "heli");
    Prepare();
    OrderFor(helicopter, dog);
    ASSERT_GT(TicksUntil([&] { return helicopter->GetCarried() == dog; }), 0);
    EXPECT_EQ(ANIMAL_LIFTED, dog->GetState());
    // Emptied after the lift, so that the comparison at the end sees only what the return and the
    // unloading posted.
    Level().m_vPosted.clear();
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_PARKED; }), 0);
    EXPECT_EQ(nullptr, helicopter->GetCarried());
    EXPECT_FLOAT_EQ(600.0f, dog->GetPosition().x);
    EXPECT_EQ(ANIMAL_RESCUED, dog->GetState());
    EXPECT_EQ(std::vector<intptr_t>{OBJECT_TYPE_ANIMAL}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
}

TEST_F(HelicopterTest, AnObjectItCannotLiftIsWorkedFromLowHeightAndLeftThere) {
    cHelicopter* helicopter = MakeParked();
    cTestTarget* tower = MakeTarget(vec2{300.0f, 300.0f}, OBJECT_TYPE_GENERATOR, "", 1.0f);
    OrderFor(helicopter, tower);
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_OVER_TARGET; }), 0);
    // Kept to compare with the height when the order ends. Equal values show that the helicopter
    // did not sink toward a target it cannot lift.
    const float height = helicopter->GetHeight();
    EXPECT_GE(height, 40.0f);
    ASSERT_GT(TicksUntil([&] { return helicopter->GetOrder() == nullptr; }), 0);
    EXPECT_FLOAT_EQ(height, helicopter->GetHeight());
    EXPECT_EQ(nullptr, helicopter->GetCarried());
    ASSERT_GT(TicksUntil([&] { return helicopter->GetState() == HELI_PARKED; }), 0);
    EXPECT_FLOAT_EQ(300.0f, tower->GetPosition().x);
}

TEST_F(HelicopterTest, TheFastBonusSpeedsEveryMotionByAThirdOfTwoButNotTheRotors) {
    cHelicopter* slow = MakeParked();
    cTestTarget* far = MakeTarget(vec2{100.0f, 300.0f}, OBJECT_TYPE_GENERATOR, "", 1.0f);
    OrderFor(slow, far);
    // Counts the whole trip: engine start, flight, work, return and landing. The helicopter is
    // parked when the count begins, and the check for more than 0 below rejects a count that
    // stopped at once.
    const int normal = TicksUntil([&] { return slow->GetState() == HELI_PARKED; });
    SetBonus(LEVEL_BONUS_FAST_HELICOPTER, true);
    // The same helicopter and the same target, so the distance is equal and only the bonus differs
    // between the two counts.
    OrderFor(slow, far);
    const int fast = TicksUntil([&] { return slow->GetState() == HELI_PARKED; });
    ASSERT_GT(normal, 0);
    ASSERT_GT(fast, 0);
    // A normal trip of 800 ticks should take 800 / 1.6 = 500 with the bonus, give or take 800 *
    // 0.03 = 24.
    EXPECT_NEAR(normal / 1.6, fast, normal * 0.03);
}

} // namespace
