// A unit's order from its home to a job and back: the walk along the road at
// its speed, the work at its rate, the wait, the cargo carried home, the
// turn of its directional animation, the choice of a home, random runs, and
// a job that the level lets go of while the unit holds it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/objects/unit_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestHome;
using units_test::cTestMan;
using units_test::cTestTarget;

class ManWalk : public units_test::cUnitFixture {
protected:
    void SetUp() override { MakeUnitSprites(); }

    // Six road points from (0, 0) to (200, 0); the home at the start, a
    // target at the end.
    void MakeStraightLevel(float work = 4.0f) {
        MakeRoad(Line(6));
        m_pHome = MakeHome(vec2{0.0f, 0.0f});
        m_pTarget = MakeTarget(vec2{200.0f, 0.0f}, OBJECT_TYPE_BARRIER, "tree00", work);
        Prepare();
        m_pUnit = MakeUnitAtHome(m_pHome);
    }

    cTestHome* m_pHome = nullptr;
    cTestTarget* m_pTarget = nullptr;
    cTestMan* m_pUnit = nullptr;
};

TEST_F(ManWalk, AnOrderWalksWorksWaitsAndReturnsInTheTimesOfItsSpeedAndRate) {
    const struct {
        bool bonus;
        int walk; // ticks for 200 units
        int work; // ticks for 4 s of work, the first tick starting it
    } rows[] = {
        {false, 120, 121}, // 50 units/s, rate 1
        {true, 75, 76},    // 80 units/s, rate 1.6
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bonus ? "fast-units bonus" : "no bonus");
        Level().ClearLevel();
        m_Rules.m_Active.clear();
        if (row.bonus)
            m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
        MakeStraightLevel();
        ASSERT_EQ(m_pHome->m_iUnits, 1);

        const LevelJobHandle job = Order(m_pUnit, m_pTarget);
        EXPECT_EQ(m_pUnit->GetState(), UNIT_GOING_OUT);
        EXPECT_EQ(m_pHome->m_iUnits, 0);
        EXPECT_EQ(m_pUnit->GetHome(), nullptr);
        EXPECT_FLOAT_EQ(m_pUnit->GetPath().GetKeyTime(m_pUnit->GetPath().KeyCount() - 1), 200.0f);
        EXPECT_EQ(m_pUnit->GetAnimationName(), "run0");

        EXPECT_NEAR(TicksUntilStateChanges(m_pUnit), row.walk, 1);
        EXPECT_EQ(m_pUnit->GetState(), UNIT_WORKING);
        EXPECT_EQ(m_pTarget->Count(OBJECT_MSG_UNIT_ARRIVED), 1);
        // The road point before the object's, kept while working.
        EXPECT_EQ(m_pUnit->GetRoadNodes(), std::vector<int32_t>{4});

        EXPECT_NEAR(TicksUntilStateChanges(m_pUnit), row.work, 1);
        EXPECT_EQ(m_pUnit->GetState(), UNIT_WAITING) << "nothing to carry";
        EXPECT_TRUE(job.expired());
        EXPECT_TRUE(Level().GetJobs().empty());
        EXPECT_EQ(m_pUnit->GetRoadPoint(), -1);

        EXPECT_NEAR(TicksUntilStateChanges(m_pUnit), 151, 1);
        EXPECT_EQ(m_pUnit->GetState(), UNIT_RETURNING);
        EXPECT_EQ(m_pUnit->GetHome(), m_pHome);
        EXPECT_EQ(m_pUnit->GetAnimationName(), "run4") << "empty-handed, facing left";

        EXPECT_NEAR(TicksUntilStateChanges(m_pUnit), row.walk, 1);
        EXPECT_EQ(m_pUnit->GetState(), UNIT_AT_HOME);
        EXPECT_EQ(m_pHome->m_iUnits, 1);
        EXPECT_EQ(m_pUnit->GetPath().KeyCount(), 0);
        EXPECT_TRUE(m_pUnit->CanTakeOrder());
    }
}

TEST_F(ManWalk, CargoIsCarriedHomeAddedToTheStockAndShownAboveTheHome) {
    MakeStraightLevel(1.0f);
    m_pTarget->m_Profit.Set(RESOURCE_WOOD, 30);
    m_pTarget->m_Profit.Set(RESOURCE_MONEY, 5);
    ResourceAmounts stock;
    stock.Set(RESOURCE_WOOD, 2);
    Level().SetResources(stock);

    Order(m_pUnit, m_pTarget);
    TicksUntilStateChanges(m_pUnit); // arrives
    TicksUntilStateChanges(m_pUnit); // works
    ASSERT_EQ(m_pUnit->GetState(), UNIT_RETURNING);
    EXPECT_EQ(m_pUnit->GetCargo(), m_pTarget->m_Profit);
    EXPECT_EQ(m_pUnit->GetCargoType(), OBJECT_TYPE_BARRIER);
    EXPECT_EQ(m_pUnit->GetAnimationName(), "bag4");
    EXPECT_FALSE(m_pUnit->CanTakeOrder()) << "busy carrying";
    EXPECT_TRUE(Level().m_vTexts.empty());

    TicksUntilStateChanges(m_pUnit);
    ASSERT_EQ(m_pUnit->GetState(), UNIT_AT_HOME);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_WOOD), 32);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 5);
    ASSERT_EQ(Level().m_vTexts.size(), 1u);
    EXPECT_EQ(Level().m_vTexts[0].first, m_pTarget->m_Profit.ToText(false));
    EXPECT_EQ(Level().m_vTexts[0].second.x, Level().GetObjectTopCentre(m_pHome).x);
    EXPECT_TRUE(m_pUnit->GetCargo().IsEmpty());
    EXPECT_EQ(m_pUnit->GetCargoType(), 0);
}

TEST_F(ManWalk, TheWalkTurnsItsAnimationAtACornerKeepingItsMode) {
    // Right along y 0, then up the column at x 80.
    MakeRoad(std::vector<vec2>{{0, 0}, {40, 0}, {80, 0}, {80, 40}, {80, 80}, {80, 120}});
    cTestHome* home = MakeHome(vec2{0.0f, 0.0f});
    cTestTarget* target = MakeTarget(vec2{80.0f, 120.0f}, OBJECT_TYPE_BARRIER);
    Prepare();
    cTestMan* unit = MakeUnitAtHome(home);
    Order(unit, target);

    std::vector<std::string> looks(1, unit->GetAnimationName());
    int turnedAt = -1;
    for (int tick = 1; unit->GetState() == UNIT_GOING_OUT && tick < 200; ++tick) {
        Tick();
        if (unit->GetAnimationName() != looks.back()) {
            looks.push_back(unit->GetAnimationName());
            turnedAt = tick;
            EXPECT_EQ(unit->GetPlayMode(), ANIMATION_LOOP);
        }
        if (unit->GetState() == UNIT_GOING_OUT) {
            const vec2 d = unit->GetDirection();
            EXPECT_NEAR(d.x * d.x + d.y * d.y, 1.0f, 1e-5f);
        }
    }
    EXPECT_EQ(looks, (std::vector<std::string>{"run0", "run2"}));
    // The corner lies 80 units along the path: 48 ticks at 50 units/s.
    EXPECT_NEAR(turnedAt, 48, 1);
}

TEST_F(ManWalk, GoingHomeTakesTheNearestUsableHomeOrNone) {
    enum Flaw { NONE, BURNING, ROBBED, UNBUILT, WORK_LEFT };
    const struct {
        const char* name;
        Flaw nearFlaw;
        Flaw farFlaw;
        int home; // 0 the near one, 1 the far one, -1 none
    } rows[] = {
        {"both usable", NONE, NONE, 0},           {"near one burning", BURNING, NONE, 1},
        {"near one robbed", ROBBED, NONE, 1},     {"near one not built", UNBUILT, NONE, 1},
        {"near one at work", WORK_LEFT, NONE, 1}, {"none usable", BURNING, WORK_LEFT, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Level().ClearLevel();
        MakeRoad(Line(8));
        cTestHome* homes[2] = {MakeHome(vec2{80.0f, 0.0f}), MakeHome(vec2{280.0f, 0.0f})};
        // A building of another type nearer still is no home.
        MakeHome(vec2{120.0f, 0.0f}, OBJECT_TYPE_HOSPITAL);
        const Flaw flaws[2] = {row.nearFlaw, row.farFlaw};
        for (int i = 0; i < 2; ++i) {
            homes[i]->m_bBurning = flaws[i] == BURNING;
            homes[i]->m_bRobbed = flaws[i] == ROBBED;
            homes[i]->m_bBuilt = flaws[i] != UNBUILT;
            if (flaws[i] == WORK_LEFT)
                homes[i]->StartWork(3.0f);
            EXPECT_EQ(cMan::IsFreeHome(homes[i]), flaws[i] == NONE);
        }
        Prepare();
        cTestMan* unit = Make<cTestMan>(vec2{160.0f, 0.0f});
        unit->SetKind("worker");
        unit->SetState(UNIT_WAITING);

        EXPECT_EQ(unit->GoHome(), row.home >= 0);
        if (row.home >= 0) {
            EXPECT_EQ(unit->GetState(), UNIT_RETURNING);
            EXPECT_EQ(unit->GetHome(), homes[row.home]);
            const curve<vec2>& path = unit->GetPath();
            EXPECT_EQ(path.GetKeyValue(path.KeyCount() - 1).x, homes[row.home]->GetPosition().x);
        } else {
            EXPECT_EQ(unit->GetState(), UNIT_HOMELESS);
            // Once the level finds a home usable again, the next try goes home.
            homes[0]->m_bBurning = false;
            EXPECT_TRUE(unit->GoHome());
            EXPECT_EQ(unit->GetHome(), homes[0]);
        }
    }
    EXPECT_FALSE(cMan::IsFreeHome(nullptr));
}

TEST_F(ManWalk, AUnitWithoutAHomeTypeWaitsForEver) {
    MakeRoad(Line(4));
    MakeHome(vec2{0.0f, 0.0f});
    Prepare();
    cMan* unit = Make<cMan>(vec2{80.0f, 0.0f});
    unit->SetKind("man");
    unit->SetState(UNIT_WAITING);
    m_Core.TakeLog();
    for (int i = 0; i < 400; ++i)
        Tick();
    EXPECT_EQ(unit->GetState(), UNIT_WAITING);
    EXPECT_FLOAT_EQ(unit->GetWaitTimer(), cMan::kWaitSeconds);
    // Asked directly, it says why and stays.
    EXPECT_FALSE(unit->GoHome());
    EXPECT_EQ(unit->GetState(), UNIT_WAITING);
    EXPECT_TRUE(qim_test::HasLine(m_Core.TakeLog(), "cMan: m_iBaseType or m_pIsBaseMatch are not specified"));
    // Setting the same state again is no change: the timer does not restart.
    unit->SetBaseType(OBJECT_TYPE_WORKER_BASE);
    Tick();
    const float timer = unit->GetWaitTimer();
    unit->SetState(UNIT_WAITING);
    EXPECT_FLOAT_EQ(unit->GetWaitTimer(), timer);
}

TEST_F(ManWalk, ARunGoesExactlySoManyLinksFromTheObjectAndEndsHappy) {
    MakeRoad(Line(10));
    cTestHome* building = MakeHome(vec2{0.0f, 0.0f});
    Prepare();
    cTestMan* unit = Make<cTestMan>(vec2{500.0f, 500.0f});
    unit->SetKind("worker");
    EXPECT_FALSE(unit->RunTo(nullptr, 3));
    EXPECT_EQ(unit->GetState(), -1);

    ASSERT_TRUE(unit->RunTo(building, 3));
    EXPECT_EQ(unit->GetState(), UNIT_RUNNING);
    EXPECT_EQ(unit->GetPosition().x, 0.0f) << "starts at the object";
    const curve<vec2>& path = unit->GetPath();
    EXPECT_EQ(path.GetKeyValue(path.KeyCount() - 1).x, 120.0f);
    EXPECT_EQ(unit->GetAnimationName(), "run0");
    TicksUntilStateChanges(unit);
    EXPECT_EQ(unit->GetState(), UNIT_HAPPY);
    EXPECT_EQ(unit->GetAnimationName(), "happy");
    // No road point that far: no run.
    EXPECT_FALSE(unit->RunTo(building, 30));
    EXPECT_EQ(unit->GetState(), UNIT_HAPPY);
}

TEST_F(ManWalk, ACancelledJobIsLetGoAndRefundedWhileTheUnitTurnsHome) {
    MakeStraightLevel();
    ResourceAmounts stock;
    stock.Set(RESOURCE_MONEY, 100);
    Level().SetResources(stock);
    // A job that costs 30: paid when queued, given back when cancelled.
    struct cPricedTarget : public cTestTarget {
        using cTestTarget::cTestTarget;
        ResourceAmounts GetPrice() override {
            ResourceAmounts price;
            price.Set(RESOURCE_MONEY, 30);
            return price;
        }
    };
    cPricedTarget* target = Make<cPricedTarget>(vec2{200.0f, 0.0f}, OBJECT_TYPE_BARRIER);
    target->SetWorkTime(4.0f);
    Level().AttachToRoad(target);

    const LevelJobHandle job = Order(m_pUnit, target);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 70);
    EXPECT_EQ(target->GetOnTheWay(), 1);
    for (int i = 0; i < 30; ++i)
        Tick();
    ASSERT_EQ(m_pUnit->GetState(), UNIT_GOING_OUT);

    Level().CancelJobs();
    EXPECT_TRUE(job.expired()) << "the level freed the record";
    EXPECT_EQ(m_pUnit->GetJob(), nullptr);
    EXPECT_EQ(m_pUnit->GetState(), UNIT_RETURNING);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 100);
    EXPECT_EQ(target->GetOnTheWay(), 0);

    TicksUntilStateChanges(m_pUnit);
    EXPECT_EQ(m_pUnit->GetState(), UNIT_AT_HOME);
    EXPECT_EQ(target->Count(OBJECT_MSG_UNIT_ARRIVED), 0);
    // Home again and free for the next order, which it carries out.
    ASSERT_TRUE(m_pUnit->CanTakeOrder());
    Order(m_pUnit, target);
    TicksUntilStateChanges(m_pUnit);
    EXPECT_EQ(m_pUnit->GetState(), UNIT_WORKING);
    EXPECT_EQ(target->Count(OBJECT_MSG_UNIT_ARRIVED), 1);
}

TEST_F(ManWalk, AUnitWhoseJobVanishesOnTheWayArrivesAndWaits) {
    MakeStraightLevel();
    Order(m_pUnit, m_pTarget);
    for (int i = 0; i < 10; ++i)
        Tick();
    // The level lets go of the record without calling the unit back.
    Level().RemoveJob(*Level().GetJobs().front());
    EXPECT_EQ(m_pUnit->GetJob(), nullptr);
    ASSERT_EQ(m_pUnit->GetState(), UNIT_GOING_OUT);
    TicksUntilStateChanges(m_pUnit);
    EXPECT_EQ(m_pUnit->GetState(), UNIT_WORKING);
    EXPECT_EQ(m_pTarget->Count(OBJECT_MSG_UNIT_ARRIVED), 0);
    Tick();
    EXPECT_EQ(m_pUnit->GetState(), UNIT_WAITING);
    EXPECT_FLOAT_EQ(m_pTarget->GetWorkTimeLeft(), 0.0f) << "nobody worked on it";

    // With fewer than two path points and no job, the heading is +x.
    m_pUnit->SetPath(PointList(1, m_pUnit->GetPosition()));
    const vec2 d = m_pUnit->GetDirection();
    EXPECT_EQ(d.x, 1.0f);
    EXPECT_EQ(d.y, 0.0f);
}

} // namespace
