// The den's marauder and snake: sent to rob, creeping to the building and
// hiding in it (the marauder marks it robbed), clickable only while out on
// the road, panicking near the road while a unit works on it, and fleeing
// home or standing on the road afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/objects/people_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;

// Plays a raid from the den's side: GoRob sends a unit creeping to the house, GoHome brings it
// back, and Work, called every tick as a serving unit would, turns the raid into a chase. SetUp
// lays the road before placing the den and the house, and the tests make their raiders only after
// Prepare. Time passes only through Tick and TicksUntil, so a state change is seen only after
// enough ticks. Sounds and posted events pile up in logs, which a test empties just before the
// step it wants to judge. The last test drives the mover alone, without a level.
class Raiders : public units_test::cPeopleFixture {
protected:
    void SetUp() override {
        MakePeopleSprites();
        MakeRoad(Line(12));
        m_pDen = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_DEN);
        m_pHouse = MakeObject<cBuild>(vec2{200.0f, 40.0f}, "house", "0");
    }
    // One of each, at home in the den.
    std::vector<cHostileUnit*> MakeBoth() {
        // The order is fixed, marauder first and snake second: the tests pair index 0 and 1 with
        // their own tables. The names passed here are deliberately not the real kinds, so a unit
        // that kept the given name would fail the kind check.
        return {MakeAtHome<cMarauder>(m_pDen, "thief"), MakeAtHome<cSnake>(m_pDen, "viper")};
    }
    // A unit's work on it, as a serving unit does it each tick, until it is
    // done.
    void ServeFor(cGameObject* target, float seconds) {
        // Work comes before Tick, so every tick runs on a unit that has just been served. Running
        // out of seconds is not reported, which is why callers check the state afterwards.
        for (float t = 0.0f; t < seconds; t += cObject::kTickSeconds) {
            const int result = target->Work(cObject::kTickSeconds);
            Tick();
            // Tested after the tick, so the unit has already had one tick in the state that the
            // finished work left it in.
            if (result == WORK_IDLE)
                return;
        }
    }

    cTestHome* m_pDen = nullptr;
    cBuild* m_pHouse = nullptr;
};

TEST_F(Raiders, EachHasItsOwnKindPriceAndServingUnit) {
    Prepare();
    const std::vector<cHostileUnit*> both = MakeBoth();
    const struct {
        const char* kind;
        int type, unit, resource;
    } rows[] = {{"marauder", OBJECT_TYPE_MARAUDER, OBJECT_TYPE_COP, RESOURCE_MONEY},
                {"snake", OBJECT_TYPE_SNAKE, OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].kind);
        cHostileUnit* unit = both[i];
        EXPECT_EQ(unit->GetKind(), rows[i].kind) << "whatever the level gave";
        EXPECT_EQ(unit->GetType(), rows[i].type);
        EXPECT_TRUE(unit->IsKindOf(OBJECT_TYPE_MAN));
        EXPECT_EQ(unit->GetNeededUnitType(), rows[i].unit);
        EXPECT_EQ(unit->GetPrice().Get(rows[i].resource), 100);
        EXPECT_FLOAT_EQ(unit->GetWorkTime(), 5.0f);
        EXPECT_FLOAT_EQ(unit->GetRadius(), 24.0f);
        EXPECT_EQ(unit->GetBaseType(), OBJECT_TYPE_DEN);
    }
    EXPECT_FALSE(both[1]->IsKindOf(OBJECT_TYPE_MARAUDER)) << "no cop chases a snake";
}

TEST_F(Raiders, TheMarauderRobsTheBuildingItCreepsToAndTheSnakeOnlyHidesInIt) {
    for (bool snake : {false, true}) {
        SCOPED_TRACE(snake ? "snake" : "marauder");
        // Each pass needs its own level: the marauder leaves the house robbed, and the snake's
        // pass must find it not robbed. SetUp then replaces both the den and the house pointer.
        Level().ClearLevel();
        SetUp();
        Prepare();
        cHostileUnit* unit = MakeBoth()[snake ? 1 : 0];
        // Throws away what making the units logged, so the next list holds only what GoRob asked
        // for.
        MissingSounds();
        ASSERT_TRUE(unit->GoRob(m_pHouse));
        const std::vector<std::string> sounds = MissingSounds();
        // Either of the two sounds passes, so the test does not depend on which one is picked.
        EXPECT_TRUE(Played(sounds, "marauder_out0") || Played(sounds, "marauder_out1"));
        EXPECT_EQ(unit->GetState(), UNIT_APPROACHING);
        EXPECT_EQ(unit->GetAnimationBase(), "walk");
        EXPECT_FLOAT_EQ(unit->GetSpeed(), 12.0f);
        // The time of the path's last key serves as its length. At 12 units a second and 30 ticks
        // a second, a path of 240 units would take 20 seconds, or 600 ticks.
        const float length = unit->GetPath().GetKeyTime(unit->GetPath().KeyCount() - 1);
        // The limit of 20000 ticks is about 667 seconds, enough to creep 8000 units.
        const int ticks = TicksUntil([&] { return unit->GetState() != UNIT_APPROACHING; }, 20000);
        EXPECT_NEAR(ticks, length / 12.0f * 30.0f, 2.0f) << "12 units a second";
        EXPECT_EQ(unit->GetState(), UNIT_ROBBING);
        // The target is let go on arrival, so from here on only the state tells that the unit is
        // in a building.
        EXPECT_EQ(unit->GetTargetBuilding(), nullptr);
        EXPECT_EQ(m_pHouse->IsRobbed(), !snake);
        EXPECT_EQ(unit->HitTest(unit->GetPosition()), 0) << "hidden inside";
    }
}

TEST_F(Raiders, OnlyAMarauderAtHomeGoesAndOnlyToABuildingReadyForAnOrder) {
    Prepare();
    cMarauder* marauder = MakeAtHome<cMarauder>(m_pDen);
    m_pHouse->SetOnFire();
    EXPECT_FALSE(marauder->GoRob(m_pHouse)) << "a burning building";
    EXPECT_EQ(marauder->GetState(), UNIT_AT_HOME);
    marauder->SetState(UNIT_WAITING);
    // A second house that does not burn, so this refusal can come only from the marauder's state
    // and not from the building. Prepare runs again because the house was added after the first
    // call.
    cBuild* other = MakeObject<cBuild>(vec2{360.0f, 40.0f}, "house", "0");
    Prepare();
    EXPECT_FALSE(marauder->GoRob(other)) << "not at home";
}

TEST_F(Raiders, AMarauderWhoseBuildingStopsBeingReadyTurnsHomeAtTheEndOfThePath) {
    Prepare();
    cMarauder* marauder = MakeAtHome<cMarauder>(m_pDen);
    ASSERT_TRUE(marauder->GoRob(m_pHouse));
    // The fire starts only after GoRob has accepted the house, so the order itself cannot be what
    // fails. The first state after creeping must then be the way home, without a stop at robbing.
    m_pHouse->SetOnFire();
    ASSERT_GT(TicksUntil([&] { return marauder->GetState() != UNIT_APPROACHING; }, 20000), 0);
    EXPECT_EQ(marauder->GetState(), UNIT_RETURNING);
    EXPECT_FALSE(m_pHouse->IsRobbed());
}

TEST_F(Raiders, ClickableOnlyWhileStandingOrCreepingWithin24UnitsOnEachAxis) {
    Prepare();
    cMarauder* marauder = MakeAtHome<cMarauder>(m_pDen);
    marauder->SetPosition(vec2{100.0f, 100.0f});
    // The limit is strict and applies to each axis by itself. The point (123, 77) is 23 off on
    // both axes and hits, though it lies about 32.5 units away in a straight line; (124, 100) and
    // (76, 100) are exactly 24 off and miss. The last three rows click on the very centre, so only
    // the state can refuse them.
    const struct {
        int state;
        vec2 at;
        int hit;
    } rows[] = {
        {UNIT_STANDING, {100.0f, 100.0f}, 1},   {UNIT_STANDING, {123.0f, 77.0f}, 1},
        {UNIT_STANDING, {124.0f, 100.0f}, 0},   {UNIT_APPROACHING, {100.0f, 123.5f}, 1},
        {UNIT_APPROACHING, {76.0f, 100.0f}, 0}, {UNIT_PANICKING, {100.0f, 100.0f}, 0},
        {UNIT_RETURNING, {100.0f, 100.0f}, 0},  {UNIT_ROBBING, {100.0f, 100.0f}, 0},
    };
    for (const auto& row : rows) {
        marauder->SetState(row.state);
        // Placed again after the state is set, so every row is measured from the same centre
        // whatever the state change did.
        marauder->SetPosition(vec2{100.0f, 100.0f});
        EXPECT_EQ(marauder->HitTest(row.at), row.hit) << row.state << " at " << row.at.x << "," << row.at.y;
    }
}

TEST_F(Raiders, ServedItPanicsNearTheRoadThenFleesHome) {
    Prepare();
    cMarauder* marauder = MakeAtHome<cMarauder>(m_pDen);
    ASSERT_TRUE(marauder->GoRob(m_pHouse));
    // 200 ticks are about 6.7 seconds, or 80 units of creeping, so the marauder is caught out on
    // its way and not at the den.
    for (int i = 0; i < 200; ++i)
        Tick();
    ASSERT_EQ(marauder->Work(cObject::kTickSeconds), WORK_STARTED);
    EXPECT_EQ(marauder->GetState(), UNIT_PANICKING);
    EXPECT_EQ(marauder->GetAnimationBase(), "run");
    const vec2 anchor = marauder->GetPanicAnchor();
    // Compared by nearest road point and not by coordinates: the anchor need not be where the
    // marauder stands, but both must belong to the same piece of road.
    EXPECT_EQ(Level().GetNearestRoadPoint(anchor), Level().GetNearestRoadPoint(marauder->GetPosition()));
    EXPECT_FLOAT_EQ(marauder->GetPanicTimer(), 0.0f) << "the first goal comes on the next tick";
    const vec2 before = marauder->GetPosition();
    Tick();
    // The tick that finds the timer at zero picks a goal and sets half a second, which is 15
    // ticks. The 60 ticks below therefore see several goals and not just one.
    EXPECT_FLOAT_EQ(marauder->GetPanicTimer(), 0.5f);
    EXPECT_EQ(marauder->GetPosition().x, before.x) << "the goal chosen, not yet run to";
    // Every goal lies within 24 units of the anchor on each axis; it runs
    // at 100 units a second.
    for (int i = 0; i < 60; ++i) {
        // Read before this round's Tick, so the goal checked is the one the coming step runs to.
        const LinearMover& mover = marauder->GetMover();
        EXPECT_LE(std::fabs(mover.m_Target.x - anchor.x), 24.0f);
        EXPECT_LE(std::fabs(mover.m_Target.y - anchor.y), 24.0f);
        const vec2 p = marauder->GetPosition();
        marauder->Work(cObject::kTickSeconds);
        Tick();
        // At 30 ticks a second, 100 units a second make at most about 3.33 units a tick; the small
        // extra allows for float rounding. A shorter step is fine, as on the tick when the goal is
        // reached.
        const float step = std::sqrt(vec2::Subtract(marauder->GetPosition(), p).LengthSquared());
        EXPECT_LE(step, 100.0f / 30.0f + 1e-3f);
    }
    // Emptied here, so the fear sound has to come from the rest of the chase or its end.
    MissingSounds();
    // The loop above has given about 2 of the 5 seconds of work, so 5 more are enough to finish.
    ServeFor(marauder, 5.0f);
    EXPECT_EQ(marauder->GetState(), UNIT_RETURNING);
    EXPECT_TRUE(Played(MissingSounds(), "marauder_fear"));
}

// What a task counts as driven off: only one the player's unit chased, and
// only once the chase is over. One that robbed and went home by itself was
// never driven off; one chased home that creeps out again still is, until
// it robs again.
TEST_F(Raiders, DrivenOffOnlyOnceChasedAndNoLongerOnTheRun) {
    Prepare();
    for (cHostileUnit* unit : MakeBoth()) {
        SCOPED_TRACE(unit->GetKind());
        EXPECT_FALSE(unit->IsDrivenOff()) << "at home from the start";
        ASSERT_TRUE(unit->GoRob(m_pHouse));
        ASSERT_GT(TicksUntil([&] { return unit->GetState() == UNIT_ROBBING; }, 20000), 0);
        // Nobody has called Work on the unit yet, so this trip home must not count as a chase.
        unit->GoHome();
        ASSERT_GT(TicksUntil([&] { return unit->GetState() == UNIT_AT_HOME; }, 20000), 0);
        EXPECT_FALSE(unit->IsDrivenOff()) << "home by itself after a raid";

        ASSERT_TRUE(unit->GoRob(m_pHouse));
        ASSERT_GT(TicksUntil([&] { return unit->GetState() == UNIT_ROBBING; }, 20000), 0);
        unit->GoHome();
        ASSERT_EQ(unit->Work(cObject::kTickSeconds), WORK_STARTED);
        EXPECT_EQ(unit->GetState(), UNIT_PANICKING);
        EXPECT_FALSE(unit->IsDrivenOff()) << "while the chase goes on";
        // Leaving the building and starting a chase both post a recount of their own. Without
        // this, one of those would satisfy the check meant for the end of the chase.
        Level().m_vPosted.clear();
        ServeFor(unit, 6.0f);
        ASSERT_EQ(unit->GetState(), UNIT_RETURNING);
        EXPECT_TRUE(unit->IsDrivenOff()) << "running home";
        const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
        EXPECT_NE(std::find(recounts.begin(), recounts.end(), unit->GetType()), recounts.end())
            << "the chase over, the tasks are counted again";
        ASSERT_GT(TicksUntil([&] { return unit->GetState() == UNIT_AT_HOME; }, 20000), 0);
        EXPECT_TRUE(unit->IsDrivenOff());
        ASSERT_TRUE(unit->GoRob(m_pHouse));
        // GoRob leaves the mark alone; it is reaching the robbing state that takes it away.
        EXPECT_TRUE(unit->IsDrivenOff()) << "creeping out again";
        ASSERT_GT(TicksUntil([&] { return unit->GetState() == UNIT_ROBBING; }, 20000), 0);
        EXPECT_FALSE(unit->IsDrivenOff()) << "robbing again";
    }
}

TEST_F(Raiders, WithoutADenToReachItStandsOnTheRoadAndLeavingItOpensTheWay) {
    // A burning den is no home to flee to, and it is the only one on this level.
    m_pDen->m_bBurning = true;
    Prepare();
    cMarauder* marauder = Make<cMarauder>(vec2{160.0f, 0.0f});
    marauder->SetKind("");
    marauder->SetState(UNIT_HOMELESS);
    Tick();
    EXPECT_EQ(marauder->GetState(), UNIT_STANDING);
    // Set by hand, so the test proves that the chase itself lifts the block.
    marauder->SetRoadBlocker(true);
    Level().m_vPosted.clear();
    ASSERT_EQ(marauder->Work(cObject::kTickSeconds), WORK_STARTED) << "served again";
    EXPECT_EQ(marauder->GetState(), UNIT_PANICKING);
    EXPECT_FALSE(marauder->IsRoadBlocker());
    const std::vector<intptr_t> opened = Level().Posted(SCENE_EVENT_LEFT_ROAD);
    ASSERT_EQ(opened.size(), 1u);
    // The event carries the unit itself, its pointer cast to an integer, while the recount below
    // carries only the unit's type.
    EXPECT_EQ(opened[0], reinterpret_cast<intptr_t>(marauder));
    const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
    EXPECT_NE(std::find(recounts.begin(), recounts.end(), OBJECT_TYPE_MARAUDER), recounts.end());
    ServeFor(marauder, 5.5f);
    EXPECT_EQ(marauder->GetState(), UNIT_STANDING) << "still no den: it stands again";
}

TEST_F(Raiders, LeavingABuildingRecountsAndOnLevel606Unlocks) {
    Level().SetName("606");
    Prepare();
    const std::vector<cHostileUnit*> both = MakeBoth();
    for (cHostileUnit* unit : both) {
        ASSERT_TRUE(unit->GoRob(m_pHouse));
        // Skips the creeping: GoHome from the robbing state is what counts as leaving a building.
        unit->SetState(UNIT_ROBBING);
        Level().m_vPosted.clear();
        unit->GoHome();
        EXPECT_EQ(unit->GetState(), UNIT_RETURNING);
        const std::vector<intptr_t> recounts = Level().Posted(SCENE_EVENT_RECOUNT_TASKS);
        EXPECT_NE(std::find(recounts.begin(), recounts.end(), unit->GetType()), recounts.end());
        ASSERT_GT(TicksUntil([&] { return unit->GetState() == UNIT_AT_HOME; }, 20000), 0);
    }
    // One unlock call for each of the two units; Unlocked counts calls, so a repeated name is not
    // merged.
    EXPECT_EQ(Unlocked("achieve_606"), 2);
}

TEST_F(Raiders, TheDenSendsAMarauderThroughItsRaiderSide) {
    cObject* made = Level().CreateObject(OBJECT_TYPE_DEN, 0);
    ASSERT_EQ(made, nullptr) << "the plain level has no game factory";
    // Made directly, since CreateObject has just given null for this type on the plain level.
    cDen* den = Make<cDen>(vec2{440.0f, 0.0f});
    den->SetData(1);
    den->SetKind("");
    Prepare();
    cMarauder* marauder = MakeAtHome<cMarauder>(den);
    // MakeAtHome sets the unit's side, its home and its state; the den's own count is set here by
    // hand.
    den->SetUnitCount(1);
    // Sixty ticks give the den two seconds to send the marauder; no test code calls GoRob here.
    ASSERT_GT(TicksUntil([&] { return marauder->GetState() == UNIT_APPROACHING; }, 60), 0);
    EXPECT_EQ(marauder->GetTargetBuilding(), m_pHouse);
}

TEST(LinearMover, MovesInAStraightLineAndArrivesExactly) {
    LinearMover mover;
    mover.Reset(vec2{10.0f, 10.0f});
    // Step answers 0 with nothing to do, 1 while moving and 2 on the one step that arrives.
    EXPECT_EQ(mover.Step(0.1f), 0) << "idle";
    mover.MoveTo(vec2{40.0f, 50.0f});
    EXPECT_FLOAT_EQ(mover.m_fDuration, 0.5f) << "50 units at 100 a second";
    EXPECT_EQ(mover.Step(0.25f), 1);
    // Half of the 0.5 seconds has passed, so half of the way (30, 40) is done: 10 + 15 and 10 +
    // 20.
    EXPECT_FLOAT_EQ(mover.m_Current.x, 25.0f);
    EXPECT_FLOAT_EQ(mover.m_Current.y, 30.0f);
    // 0.25 + 0.3 goes past the 0.5 seconds, yet the mover stops on the goal and does not
    // overshoot.
    EXPECT_EQ(mover.Step(0.3f), 2);
    EXPECT_FLOAT_EQ(mover.m_Current.x, 40.0f);
    EXPECT_EQ(mover.Step(0.1f), 0);
    mover.MoveTo(vec2{40.0f, 50.00001f});
    EXPECT_FLOAT_EQ(mover.m_fDuration, 0.0f) << "a goal too near is reached at once";
    // The position already equals the goal although Step has not been called since MoveTo.
    EXPECT_EQ(mover.m_Current.y, 50.00001f);
}

} // namespace
