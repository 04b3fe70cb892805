// The lift: a whole trip from its base to the waiting person and back, the
// wheel turning while it rides, a person who cannot reach it, the missing
// named points, and when it is on duty.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/vehicles/lift.h"
#include "scene/decor.h"
#include "scene/node.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestMan;

// The helpers put a scene together piece by piece, and the order counts: the lift looks for its
// home and for waiting people while it is being made, so a base, and whoever should be found, must
// be there before MakeLift.
class Lift : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        // One picture of a single frame for each of the lift's 16 directions, named as the data
        // names them: "lift_00" to "lift_015".
        for (int i = 0; i < 16; ++i)
            MakeStrip("lift_0" + std::to_string(i), 1, 40.0f, 40.0f);
        MakeStrip("wheel", 4, 32.0f, 32.0f);
    }
    // The lift finds the ends of its ride by node name: "lift_base" near its base and
    // "lift_target" where people wait.
    cNode* Point(const std::string& name, const vec2& at) {
        cNode* node = Make<cNode>(at);
        node->SetName(name);
        return node;
    }
    // A person the lift can fetch has the tag "lift" and is in the awaiting state. The tag turns
    // to "lift_evacuated" at the end of the trip, which the tests use as the sign of arrival.
    cTestMan* Waiting(const vec2& at) {
        cTestMan* person = Make<cTestMan>(at);
        person->SetTag("lift");
        person->SetKind("man");
        person->SetState(UNIT_AWAIT_LIFT);
        return person;
    }
    cLift* MakeLift(const vec2& at) {
        cLift* lift = Make<cLift>(at);
        lift->SetKind("lift");
        return lift;
    }
    // The new job is taken from the back of the level's list. The shared pointer keeps it alive
    // for the test after the level has dropped it from that list.
    std::shared_ptr<LevelJob> Order(cGameObject* person) {
        Level().QueueJob(person, 0, OBJECT_TYPE_LIFT);
        std::shared_ptr<LevelJob> job = Level().GetJobs().back();
        return job;
    }
    // Matches any part of a line, so the tests need not know what else the log writes on it. Tests
    // that care where a line came from take the log beforehand to drop older ones.
    bool LogHas(const std::string& text) {
        for (const std::string& line : m_Core.TakeLog())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(Lift, ItFetchesTheWaitingPersonAndBringsHimToItsBase) {
    cTestHome* base = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_LIFTBASE);
    Point("lift_base", vec2{0.0f, 0.0f});
    // The distance sets the time of the outward ride checked below: 200 units at 100 a second are
    // 2 seconds, or 60 ticks at 30 a second.
    Point("lift_target", vec2{200.0f, 0.0f});
    cDecor* wheel = Make<cDecor>(vec2{0.0f, 40.0f});
    wheel->SetName("lift_end");
    wheel->SetKind("simple=wheel");
    cTestMan* person = Waiting(vec2{200.0f, 30.0f});
    cLift* lift = MakeLift(vec2{0.0f, 0.0f});
    // Called once both the lift and the wheel exist, since it joins the two. The test of the way
    // home does without it and sets the wheel by hand.
    AttachLiftWheels(&Level());
    ASSERT_EQ(lift->GetWheel(), wheel);
    EXPECT_EQ(lift->GetState(), UNIT_AT_HOME);
    EXPECT_EQ(lift->GetHome(), base);
    EXPECT_EQ(lift->GetDirectionCount(), 16);
    EXPECT_TRUE(lift->CanTakeOrder());
    EXPECT_TRUE(lift->IsOnDuty());

    const std::shared_ptr<LevelJob> job = Order(person);
    // The order is handed straight to the lift, without the level choosing a unit for it, so the
    // test enters the unit in the job itself.
    job->m_pUnit = lift;
    lift->TakeOrder(job);
    EXPECT_EQ(lift->GetState(), UNIT_GOING_OUT);
    EXPECT_EQ(lift->GetJob(), job);
    EXPECT_FALSE(lift->CanTakeOrder());
    EXPECT_EQ(wheel->GetDecorKind(), DECOR_ANIM);
    EXPECT_EQ(wheel->GetPlayMode(), ANIMATION_LOOP_BACKWARD);
    // No sound is loaded in this fixture, so a sound the lift asks for is recorded among the
    // missing ones, and that is how the test hears it.
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "boat_start"), sounds.end());

    // 200 units at 100 a second.
    EXPECT_NEAR(TicksUntil([&] { return lift->GetState() == UNIT_WORKING; }), 60, 1);
    // The wheel turns only while the lift rides: it is an animation on the way and a simple
    // picture again once the lift has stopped to work.
    EXPECT_EQ(wheel->GetDecorKind(), DECOR_SIMPLE);
    // TicksUntil gives -1 when its limit of 3000 ticks runs out, so a result above 0 means that
    // the state was reached.
    ASSERT_GT(TicksUntil([&] { return person->GetState() == UNIT_CARRIED; }), 0);
    EXPECT_EQ(lift->GetCarried(), person);
    EXPECT_TRUE(Level().GetJobs().empty());
    EXPECT_EQ(person->GetOnTheWay(), 0);
    // The ride back with the person has the same state as the ride out. What tells the two apart
    // is the person carried, and the job already gone from the level.
    EXPECT_EQ(lift->GetState(), UNIT_GOING_OUT);
    EXPECT_EQ(wheel->GetPlayMode(), ANIMATION_LOOP) << "riding back turns it forward";

    ASSERT_GT(TicksUntil([&] { return lift->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ(person->GetTag(), "lift_evacuated");
    EXPECT_EQ(lift->GetCarried(), nullptr);
    EXPECT_FALSE(lift->GetJob());
    EXPECT_FLOAT_EQ(person->GetPosition().x, lift->GetPosition().x) << "let out where the lift stands";
    // The lift may stop up to 4 units from the base point, while the person must stand at exactly
    // the lift's own x.
    EXPECT_NEAR(lift->GetPosition().x, 0.0f, 4.0f);
    // Only the last two recounts matter, first the type of the person and then 1004; earlier ones
    // may come before them. The size is asserted first because size() - 2 would wrap around on a
    // shorter list.
    const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
    ASSERT_GE(recounts.size(), 2u);
    EXPECT_EQ(recounts[recounts.size() - 2], OBJECT_TYPE_MAN);
    EXPECT_EQ(recounts.back(), 1004);
    EXPECT_EQ(lift->GetHome(), base);
    EXPECT_TRUE(lift->CanTakeOrder());
}

TEST_F(Lift, APersonWhoCannotReachTheLiftIsSentAgainEveryTick) {
    MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_LIFTBASE);
    Point("lift_base", vec2{0.0f, 0.0f});
    // The lift stops at x 40 and the person stands at 400, so 360 units lie between them and the
    // person has to walk.
    Point("lift_target", vec2{40.0f, 0.0f});
    cTestMan* person = Waiting(vec2{400.0f, 0.0f});
    cLift* lift = MakeLift(vec2{0.0f, 0.0f});
    const std::shared_ptr<LevelJob> job = Order(person);
    lift->TakeOrder(job);
    ASSERT_GT(TicksUntil([&] { return lift->GetState() == UNIT_WORKING; }), 0);
    Tick();
    EXPECT_EQ(person->GetState(), UNIT_GOING_OUT);
    // Key 1 is the second point of the person's new path, and it lies at the lift. The tick after
    // that must bring the person's x below its former value while the lift goes on waiting in its
    // working state.
    EXPECT_NEAR(person->GetPath().GetKeyValue(1).x, lift->GetPosition().x, 1e-3f);
    const float before = person->GetPosition().x;
    Tick();
    EXPECT_LT(person->GetPosition().x, before) << "walking towards the lift";
    EXPECT_EQ(lift->GetState(), UNIT_WORKING);
}

// Three gaps in turn: nobody waiting when the lift is made, no point at all, and then a base point
// without a target. The lift is made before the person here, unlike in the trips above, because
// the first message needs a level without waiting people.
TEST_F(Lift, MissingNamedPointsAreLoggedAndTheLiftStays) {
    MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_LIFTBASE);
    m_Core.TakeLog();
    cLift* lift = MakeLift(vec2{0.0f, 0.0f});
    EXPECT_TRUE(LogHas("There is no people with tag 'lift'"));
    cTestMan* person = Waiting(vec2{100.0f, 0.0f});

    // Neither point: the order fails, and so does the way home.
    lift->TakeOrder(Order(person));
    EXPECT_EQ(lift->GetState(), UNIT_AT_HOME);
    EXPECT_TRUE(LogHas("There is no point with name 'lift_base'. Please, set point near base."));

    // A base but no target: straight home.
    Point("lift_base", vec2{20.0f, 0.0f});
    m_Core.TakeLog();
    lift->TakeOrder(Order(person));
    EXPECT_TRUE(LogHas("There is no point with name 'lift_target'. Please, set point where people are waiting."));
    // With the base point in place the way home can be ridden, so the failed order ends in a
    // return and the lift lets go of the job. Without that point it could only stay at home.
    EXPECT_EQ(lift->GetState(), UNIT_RETURNING);
    EXPECT_FALSE(lift->GetJob());
}

// Going home is a ride to the base: it sets out as every ride does (the
// wheel turns backward, the ride starts) and then turns into the ride home.
TEST_F(Lift, GoingHomeSetsOutAsARideAndTurnsIntoTheRideHome) {
    MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_LIFTBASE);
    // The base point is 60 units from the lift, although the lift counts as being at home, so
    // GoHome has a real distance to ride and a path of two keys to check.
    Point("lift_base", vec2{60.0f, 0.0f});
    cDecor* wheel = Make<cDecor>(vec2{0.0f, 40.0f});
    wheel->SetKind("simple=wheel");
    cLift* lift = MakeLift(vec2{0.0f, 0.0f});
    lift->SetWheel(wheel);
    ASSERT_EQ(lift->GetState(), UNIT_AT_HOME);
    // Drops the sounds asked for so far, because the list after GoHome is compared whole and in
    // order. Both starts and the stop must come from that one call, as no tick runs in between.
    MissingSounds();
    ASSERT_TRUE(lift->GoHome());
    EXPECT_EQ(lift->GetState(), UNIT_RETURNING);
    EXPECT_EQ(MissingSounds(), (std::vector<std::string>{"boat_start", "boat_start", "boat_stop"}));
    EXPECT_EQ(wheel->GetPlayMode(), ANIMATION_LOOP) << "forward on the way home";
    EXPECT_FALSE(lift->GetJob());
    ASSERT_EQ(lift->GetPath().KeyCount(), 2);
    EXPECT_EQ(lift->GetPath().GetKeyValue(1).x, 60.0f);
    ASSERT_GT(TicksUntil([&] { return lift->GetState() == UNIT_AT_HOME; }), 0) << "and it arrives";
}

TEST_F(Lift, ItIsOnDutyOnlyFromABuiltBase) {
    cTestHome* ruin = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_LIFTBASE);
    // Must come before MakeLift: the lift takes its home while it is made, and a base that was
    // still built at that moment would be accepted.
    ruin->m_bBuilt = false;
    cLift* lift = MakeLift(vec2{0.0f, 0.0f});
    EXPECT_EQ(lift->GetHome(), nullptr) << "only a built base is taken as home";
    EXPECT_EQ(lift->GetActionStatus(), ACTION_NO_UNIT_FREE);
    // Giving the ruin as home by hand separates two cases: a lift without a home reports that no
    // unit is free, one with an unbuilt home reports something else, and neither can take an
    // order.
    lift->SetHome(ruin);
    EXPECT_FALSE(lift->CanTakeOrder());
    EXPECT_FALSE(lift->IsOnDuty());
    EXPECT_NE(lift->GetActionStatus(), ACTION_NO_UNIT_FREE);
    // Nothing tells the lift of the change; it looks at its home's state when asked, so it can
    // take orders at once.
    ruin->m_bBuilt = true;
    EXPECT_TRUE(lift->CanTakeOrder());
    EXPECT_FALSE(lift->IsDustEmitting()) << "nothing switches the dust on by itself";
}

TEST_F(Lift, EvacuatingTheFourthPersonOnLevel624UnlocksItsAchievement) {
    // The achievement belongs to the level of this name, so the name is set before the first trip.
    Level().SetName("624");
    MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_LIFTBASE);
    Point("lift_base", vec2{0.0f, 0.0f});
    Point("lift_target", vec2{100.0f, 0.0f});
    cLift* lift = MakeLift(vec2{0.0f, 0.0f});
    // One lift makes four full trips, each with a new person, and the unlocked list is read after
    // each: it must lack the achievement after trips 1 to 3 and hold it after the fourth.
    for (int n = 1; n <= 4; ++n) {
        cTestMan* person = Waiting(vec2{100.0f, 0.0f});
        lift->TakeOrder(Order(person));
        ASSERT_GT(TicksUntil([&] { return person->GetTag() == "lift_evacuated"; }), 0);
        const bool unlocked = std::find(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), "achieve_624") !=
                              m_Middle.m_vUnlocked.end();
        EXPECT_EQ(unlocked, n == 4);
    }
}

} // namespace
