// The firefighter, the medic and the cop: their shared pace, the foam
// that follows the firefighter's work, the medic's early start on a rescue
// dog, and the cop's chase of a marauder that keeps moving or hides.

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/script.h"
#include "tests/objects/people_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestTarget;

// Sends the three emergency units from their stations to targets along one road and checks what
// differs in how each one starts and ends its work. A test places its homes and targets, calls
// Prepare, makes the unit at its home, gives it an order and then ticks until the unit reaches a
// state. Sounds are read as the list of missing ones, emptied before the step under test. The
// chase tests build on the same fixture with a marauder as the target, which moves or vanishes
// while the cop is on his way.
class EmergencyUnits : public units_test::cPeopleFixture {
protected:
    void SetUp() override {
        MakePeopleSprites();
        MakeFoamLook();
        MakeRoad(Line(12));
    }
};

TEST_F(EmergencyUnits, EachIsAUnitOfItsStationAndAllWalkAtTheServiceSpeed) {
    // The factor alone changes nothing; it counts once the profile says that the item was bought,
    // which is why the first speed below is still 170.
    ASSERT_EQ(luaL_dostring(qim::GetScriptState(), "bonus_item_coeff7 = 1.25"), 0);
    const struct {
        std::function<cMan*()> make;
        int type;
        int station;
    } rows[] = {
        {[&] {
             return Make<cFirefighter>(vec2{0.0f, 0.0f});
         },
         OBJECT_TYPE_FIREFIGHTER, OBJECT_TYPE_FIRE_STATION},
        {[&] {
             return Make<cMedic>(vec2{0.0f, 0.0f});
         },
         OBJECT_TYPE_MEDIC, OBJECT_TYPE_HOSPITAL},
        {[&] {
             return Make<cCop>(vec2{0.0f, 0.0f});
         },
         OBJECT_TYPE_COP, OBJECT_TYPE_POLICE_STATION},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // The row before leaves the purchase and the bonus switched on. Uncleared, the next unit
        // would start at 340 instead of 170.
        m_Services.m_Profile.clear();
        m_Rules.m_Active.clear();
        cMan* unit = row.make();
        unit->SetKind("");
        EXPECT_EQ(unit->GetType(), row.type);
        for (int kind : {row.type, int(OBJECT_TYPE_MAN), 10, 1})
            EXPECT_TRUE(unit->IsKindOf(kind)) << kind;
        EXPECT_FALSE(unit->IsKindOf(OBJECT_TYPE_WORKER));
        EXPECT_EQ(unit->GetBaseType(), row.station);
        EXPECT_FLOAT_EQ(unit->GetWorkTime(), 5.0f);
        EXPECT_FLOAT_EQ(unit->GetSpeed(), 170.0f);
        m_Services.m_Profile["btBuyItem7"] = "yes";
        EXPECT_FLOAT_EQ(unit->GetSpeed(), 170.0f * 1.25f);
        m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
        // The bonus raises the base from 170 to 272, 1.6 times, and the shop factor multiplies on
        // top: 272 * 1.25 = 340. The work rate takes the 1.6 but not the 1.25.
        EXPECT_FLOAT_EQ(unit->GetSpeed(), 272.0f * 1.25f);
        EXPECT_FLOAT_EQ(unit->GetWorkRate(), 1.6f) << "no shop factor on their work";
    }
}

TEST_F(EmergencyUnits, TheFirefighterFoamsAlongItsHeadingWhileItWorksAndGoesHomeFreeForOrders) {
    cTestHome* station = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_FIRE_STATION);
    cTestTarget* fire = MakeTarget(vec2{240.0f, 0.0f}, OBJECT_TYPE_BUILD, "", 1.0f);
    // The fire yields money so that the unit has a reason to return. The checks at the end show
    // that none of it is carried or reaches the stock.
    fire->m_Profit.Set(RESOURCE_MONEY, 10);
    Prepare();
    cFirefighter* firefighter = MakeAtHome<cFirefighter>(station);
    ParticleEmitter* foam = firefighter->GetFoam()->GetMainEmitter();
    ASSERT_NE(foam, nullptr);
    EXPECT_FLOAT_EQ(foam->m_fInterval, 0.0f) << "made stopped";

    // The result is dropped on purpose: the call empties the list, so that the next one holds just
    // the sounds of the order.
    MissingSounds();
    Order(firefighter, fire);
    const std::vector<std::string> leaving = MissingSounds();
    EXPECT_TRUE(Played(leaving, "firefighter_out0") || Played(leaving, "firefighter_out1"));
    ASSERT_GT(TicksUntil([&] { return firefighter->GetState() == UNIT_WORKING; }), 0);
    EXPECT_EQ(firefighter->GetAnimationBase(), "firefighter_work");
    // An interval of 0 means the emitter is stopped; 1/30 of a second is its interval while
    // foaming.
    EXPECT_FLOAT_EQ(foam->m_fInterval, 1.0f / 30.0f);
    // Facing right along the road: sector 0, the hose at (11, 20).
    const vec2 p = firefighter->GetPosition();
    EXPECT_FLOAT_EQ(foam->m_Position.x, p.x + 11.0f);
    EXPECT_FLOAT_EQ(foam->m_Position.y, p.y + 20.0f);
    EXPECT_GT(foam->m_VelocityMax.x, 0.0f) << "aimed along the heading";
    EXPECT_EQ(Unlocked("achieve_019"), 0);

    ASSERT_GT(TicksUntil([&] { return firefighter->GetState() != UNIT_WORKING; }), 0);
    EXPECT_FLOAT_EQ(foam->m_fInterval, 0.0f);
    // The achievement comes with the finished work, as it was still locked while the unit was
    // working.
    EXPECT_EQ(Unlocked("achieve_019"), 1);
    ASSERT_EQ(firefighter->GetState(), UNIT_RETURNING) << "the fire's yield sends it home";
    EXPECT_TRUE(firefighter->GetCargo().IsEmpty()) << "it brings nothing back";
    EXPECT_TRUE(firefighter->CanTakeOrder()) << "so it can be sent again on its way home";
    ASSERT_GT(TicksUntil([&] { return firefighter->GetState() == UNIT_AT_HOME; }), 0);
    EXPECT_EQ(StockOf(RESOURCE_MONEY), 0);
}

TEST_F(EmergencyUnits, AFirefighterSentToRepairAFireStationLeavesWithoutACallOut) {
    cTestHome* station = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_FIRE_STATION);
    // The target has the type of the firefighter's own station. This is the one difference from
    // the fire that matters to the call-out.
    cTestTarget* ruin = MakeTarget(vec2{240.0f, 0.0f}, OBJECT_TYPE_FIRE_STATION);
    Prepare();
    cFirefighter* firefighter = MakeAtHome<cFirefighter>(station);
    MissingSounds();
    Order(firefighter, ruin);
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_FALSE(Played(sounds, "firefighter_out0") || Played(sounds, "firefighter_out1"));
}

TEST_F(EmergencyUnits, TheFoamOffsetFollowsTheHeadingSector) {
    // One entry for each of the eight heading sectors, with 0 facing right. Left and right are not
    // mirror images, (11, 20) against (-10, 15), so the offsets cannot be worked out from one
    // side.
    const float expected[8][2] = {{11, 20}, {8, 17}, {0, 15}, {-8, 17}, {-10, 15}, {-5, 12}, {5, 15}, {10, 18}};
    for (int s = 0; s < 8; ++s) {
        EXPECT_FLOAT_EQ(cFirefighter::GetFoamOffset(s).x, expected[s][0]) << s;
        EXPECT_FLOAT_EQ(cFirefighter::GetFoamOffset(s).y, expected[s][1]) << s;
    }
}

TEST_F(EmergencyUnits, AMedicStartsOnARescueDogWithinTheRadiiLessTwentyTwo) {
    cTestHome* hospital = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_HOSPITAL);
    cTestTarget* dog = MakeTarget(vec2{320.0f, 0.0f}, OBJECT_TYPE_RESCUE_DOG);
    // Both targets share one place and one size, which leaves their type as the only cause of the
    // different stopping distances.
    cTestTarget* person = MakeTarget(vec2{320.0f, 0.0f}, OBJECT_TYPE_PERSON);
    // 48 wide: a radius of 24.
    for (cTestTarget* target : {dog, person}) {
        target->AddAnimation("0", "bar_tree00");
        target->SetAnimation("0");
    }
    Prepare();
    cMedic* medic = MakeAtHome<cMedic>(hospital);
    MissingSounds();
    Order(medic, dog);
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_TRUE(Played(sounds, "medic_out0") || Played(sounds, "medic_out1"));
    ASSERT_GT(TicksUntil([&] { return medic->GetState() == UNIT_WORKING; }), 0);
    const float distance = std::sqrt(vec2::Subtract(dog->GetPosition(), medic->GetPosition()).LengthSquared());
    // The medic has to be closer than the two radii less 22, with 24 as the dog's part, yet more
    // than 8 away, which shows that he stopped before his path ended.
    EXPECT_LT(distance, dog->GetRadius() + medic->GetRadius() - 22.0f);
    EXPECT_GT(distance, 8.0f) << "before the end of its path";
    EXPECT_EQ(medic->GetAnimationBase(), "medic_work");

    // Anything else it reaches at the end of its path.
    medic->SetState(UNIT_WAITING);
    medic->SetPosition(vec2{0.0f, 0.0f});
    Order(medic, person);
    ASSERT_GT(TicksUntil([&] { return medic->GetState() == UNIT_WORKING; }), 0);
    EXPECT_LT(std::sqrt(vec2::Subtract(person->GetPosition(), medic->GetPosition()).LengthSquared()), 4.0f);
}

class CopChase : public EmergencyUnits {
protected:
    void SetUp() override {
        // The base comes first because the homes and units need its sprites and its road. The den
        // lies at the far end from the station, with the house between them, so the marauder
        // creeps toward the cop.
        EmergencyUnits::SetUp();
        m_pStation = MakeHome(vec2{0.0f, 0.0f}, OBJECT_TYPE_POLICE_STATION);
        m_pDen = MakeHome(vec2{440.0f, 0.0f}, OBJECT_TYPE_DEN);
        m_pHouse = MakeObject<cBuild>(vec2{200.0f, 40.0f}, "house", "0");
        Prepare();
        m_pCop = MakeAtHome<cCop>(m_pStation);
        m_pMarauder = MakeAtHome<cMarauder>(m_pDen);
    }
    cTestHome* m_pStation = nullptr;
    cTestHome* m_pDen = nullptr;
    cBuild* m_pHouse = nullptr;
    cCop* m_pCop = nullptr;
    cMarauder* m_pMarauder = nullptr;
};

TEST_F(CopChase, ACopCatchesACreepingMarauderReplanningAsItMovesAndItFleesHomeAfterTheWork) {
    ASSERT_TRUE(m_pMarauder->GoRob(m_pHouse));
    // One second of creeping, so that the marauder is outside and on the move when the order is
    // given.
    for (int i = 0; i < 30; ++i)
        Tick();
    const vec2 seen = m_pMarauder->GetPosition();
    MissingSounds();
    Order(m_pCop, m_pMarauder);
    EXPECT_TRUE(Played(MissingSounds(), "cop_out0"));
    // The time of the last key serves as a mark of this path. A new plan to a moved target ends at
    // another time, so a changed value shows that the path was replaced.
    const float firstPath = m_pCop->GetPath().GetKeyTime(m_pCop->GetPath().KeyCount() - 1);
    ASSERT_GT(TicksUntil([&] { return m_pCop->GetState() == UNIT_WORKING; }), 0);
    EXPECT_NE(m_pMarauder->GetPosition().x, seen.x) << "it crept on meanwhile";
    EXPECT_LT(std::sqrt(vec2::Subtract(m_pMarauder->GetPosition(), m_pCop->GetPosition()).LengthSquared()), 24.0f);
    // A path without keys counts as -1, which also differs from the first plan and avoids reading
    // a key that is not there.
    EXPECT_NE(m_pCop->GetPath().KeyCount() > 0 ? m_pCop->GetPath().GetKeyTime(m_pCop->GetPath().KeyCount() - 1) : -1.0f,
              firstPath)
        << "the old path was replaced";
    EXPECT_EQ(m_pCop->GetAnimationBase(), "cop_hit");

    Tick();
    // The marauder panics while he is being hit and turns for home once the work is over; the fear
    // sound belongs to that second change.
    EXPECT_EQ(m_pMarauder->GetState(), UNIT_PANICKING);
    MissingSounds();
    ASSERT_GT(TicksUntil([&] { return m_pMarauder->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_TRUE(Played(MissingSounds(), "marauder_fear"));
    EXPECT_FALSE(m_pHouse->IsRobbed());
}

TEST_F(CopChase, ACopGivesUpOnAMarauderThatGotIntoABuilding) {
    ASSERT_TRUE(m_pMarauder->GoRob(m_pHouse));
    Order(m_pCop, m_pMarauder);
    // Set by hand instead of waiting for the walk, so the target disappears into the house while
    // the cop is still far off.
    m_pMarauder->SetState(UNIT_ROBBING);
    Tick();
    EXPECT_EQ(m_pCop->GetState(), UNIT_WAITING);
    // The cop does not turn round at once: he waits first, and goes home when his wait timer has
    // run down to 0.
    ASSERT_GT(TicksUntil([&] { return m_pCop->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_NEAR(m_pCop->GetWaitTimer(), 0.0f, 1e-6f);
}

// The given-up order leaves the job list, so that a later cancel reaches the
// cop's next order instead of the old one: before, the old record called the
// cop home and the house's new order stayed on a cop walking away.
TEST_F(CopChase, AGivenUpOrderLeavesTheJobListAndALaterCancelEndsTheNextOrder) {
    ASSERT_TRUE(m_pMarauder->GoRob(m_pHouse));
    Order(m_pCop, m_pMarauder);
    m_pMarauder->SetState(UNIT_ROBBING);
    Tick();
    ASSERT_EQ(m_pCop->GetState(), UNIT_WAITING);
    // The job must be gone already while the cop still waits, since he can take the next order
    // from this state.
    EXPECT_TRUE(Level().GetJobs().empty());

    Order(m_pCop, m_pHouse);
    Tick();
    ASSERT_EQ(m_pCop->GetState(), UNIT_GOING_OUT);
    // With a single job in the list, the cancel can reach nothing but the house's order, and the
    // cop turns back because of it.
    Level().CancelJobs();
    EXPECT_TRUE(Level().GetJobs().empty()) << "the house can be ordered again";
    EXPECT_EQ(m_pCop->GetState(), UNIT_RETURNING);
}

TEST_F(CopChase, WithoutAJobTheCopNeitherTouchesNorLosesATarget) {
    // Both questions are asked with no target at all, so they must answer false without looking at
    // one.
    EXPECT_FALSE(m_pCop->IsTouchingTarget());
    EXPECT_FALSE(m_pCop->IsTargetGone());
}

} // namespace
