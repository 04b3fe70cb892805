// The worker on a level: each barrier it clears with its own look and the
// barrier's yield carried home, building and repairing, taps, items and
// animals, dynamite carried to its barrier, its pace by upgrades and bonus,
// and the level rules keyed to its home.

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <string>

#include "engine/script.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestItem;
using units_test::cTestTarget;

// Runs workers through whole jobs on a small road with a base at its start. A test places objects,
// calls Prepare, makes a worker at a base and uses Send to queue a job and hand it over; then it
// ticks the level until a state is reached and checks looks, stock and object states on the way.
// Upgrades need two things set by hand: a coefficient in the Lua script state and a "yes" in the
// profile. Send takes its path from the level, so the road and objects have to be in place before
// it is called.
class Worker : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeRoad(Line(12));
        m_pBase = MakeBase(vec2{0.0f, 0.0f});
    }
    // The job queued and the worker sent from the object's side of the
    // road, the object's own occupied point allowed.
    void Send(cWorker* worker, cGameObject* object) {
        Level().QueueJob(object, 0, OBJECT_TYPE_WORKER);
        // Takes the last job in the list as the one just queued.
        const std::shared_ptr<LevelJob> job = Level().GetJobs().back();
        PointList path = Level().FindPath(object, worker, true, false);
        // The path was searched from the object to the worker, so it is turned round to lead the
        // worker to the object.
        std::reverse(path.begin(), path.end());
        // The job and the worker are tied together from both sides: the job gets its unit, and the
        // worker is told by message before it is sent off. The message carries a plain pointer,
        // and the local shared pointer keeps the job alive during these calls.
        job->m_pUnit = worker;
        worker->OnMessage(OBJECT_MSG_JOB_ASSIGNED, reinterpret_cast<intptr_t>(job.get()));
        worker->SendTo(path, job);
    }
    // An empty path means there is no way through. Both flags are false here, while Send passes
    // true for the first to reach an object that occupies its own point.
    bool RoadFree(cGameObject* from, cGameObject* to) { return !Level().FindPath(from, to, false, false).empty(); }

    cWorkerBase* m_pBase = nullptr;
};

TEST_F(Worker, ClearsEachBarrierItCanWithItsLookAndBringsTheYieldHome) {
    const struct {
        const char* kind;
        const char* look;
        int food, wood, money; // paid
        int woodHome;          // carried home
    } rows[] = {
        {"tree00", "worker_wood", 10, 0, 0, 20},
        {"stone00", "worker_pick", 50, 0, 50, 0},
        {"stone_big00", "worker_pick", 100, 0, 100, 0},
        {"broken_road0", "worker_srepair", 20, 20, 0, 0},
        {"bridge_wood0", "worker_srepair", 50, 50, 0, 0},
        {"bridge_auto0", "worker_srepair", 100, 100, 0, 0},
        {"airplane_parts0", "worker_srepair", 70, 0, 70, 0},
        {"barrier_goaf", "worker_srepair", 50, 50, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Each row starts from an emptied level. The road and base are made again, and m_pBase is
        // set anew because the base it pointed to belonged to the cleared level.
        Level().ClearLevel();
        MakeRoad(Line(12));
        m_pBase = MakeBase(vec2{0.0f, 0.0f});
        cBarrier* barrier = MakeObject<cBarrier>(vec2{240.0f, 0.0f}, row.kind);
        // Stands behind the barrier as seen from the base (0, then 240, then 440), so a path to it
        // exists only if the barrier lets it through.
        cTestTarget* beyond = MakeTarget(vec2{440.0f, 0.0f}, OBJECT_TYPE_BUILD);
        Prepare();
        cWorker* worker = MakeWorkerAt(m_pBase);
        Stock(200, 200, 200);
        EXPECT_FALSE(RoadFree(m_pBase, beyond)) << "closed, it blocks the road";
        EXPECT_EQ(barrier->GetNeededUnitType(), OBJECT_TYPE_WORKER);

        Send(worker, barrier);
        // Food and money are checked right after sending, before any tick, so the price must be
        // taken at once and not when the work is done.
        EXPECT_EQ(StockOf(RESOURCE_FOOD), 200 - row.food);
        EXPECT_EQ(StockOf(RESOURCE_MONEY), 200 - row.money);
        // ASSERT, because the checks that follow make sense only once the worker has reached this
        // state.
        ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_WORKING; }), 0);
        EXPECT_EQ(worker->GetAnimationBase(), row.look);
        ASSERT_GT(TicksUntil([&] { return barrier->GetState() == BARRIER_OPENED; }), 0);
        EXPECT_TRUE(RoadFree(m_pBase, beyond)) << "opened, the way is free";
        ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_AT_HOME; }), 0);
        // Wood is checked only at the end, with price and yield together: the tree gives 200 - 0 +
        // 20 = 220, the broken road 200 - 20 + 0 = 180.
        EXPECT_EQ(StockOf(RESOURCE_WOOD), 200 - row.wood + row.woodHome);
    }
}

TEST_F(Worker, BuildsARuinAndRepairsAServiceBuildingWithTheBuildSounds) {
    cBuild* house = MakeObject<cBuild>(vec2{240.0f, 80.0f}, "house");
    cFireStation* station = MakeObject<cFireStation>(vec2{440.0f, 80.0f}, "firestation");
    Prepare();
    cWorker* worker = MakeWorkerAt(m_pBase);
    Stock(0, 200, 0);
    for (cBuild* building : {static_cast<cBuild*>(house), static_cast<cBuild*>(station)}) {
        SCOPED_TRACE(building->GetKind());
        // The result is dropped on purpose: the call further down should report only sounds asked
        // for after this point.
        MissingSounds();
        Send(worker, building);
        ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_WORKING; }), 0);
        EXPECT_EQ(worker->GetAnimationBase(), "worker_repair");
        const std::vector<std::string> sounds = MissingSounds();
        // The sound shows up among the missing ones, so the test sees that it was asked for
        // without any sound being loaded.
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "build1"), sounds.end());
        ASSERT_GT(TicksUntil([&] { return building->IsBuilt(); }), 0);
        // The same worker does both buildings, so it has to be home before the next round sends
        // it.
        ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_AT_HOME; }), 0);
    }
    // Each building costs 60 wood, which leaves 80 of the 200.
    EXPECT_EQ(StockOf(RESOURCE_WOOD), 200 - 60 - 60);
}

TEST_F(Worker, ClosesATapGathersItemsAndCarriesAnimalsHomeAsPets) {
    cTestTarget* tap = MakeTarget(vec2{120.0f, 0.0f}, OBJECT_TYPE_TAP, "", 2.0f);
    cTestItem* item = Make<cTestItem>(vec2{200.0f, 0.0f});
    item->SetWorkTime(1.0f);
    cTestTarget* animal = MakeTarget(vec2{280.0f, 0.0f}, OBJECT_TYPE_ANIMAL, "", 1.0f);
    Prepare();
    cWorker* worker = MakeWorkerAt(m_pBase);

    Send(worker, tap);
    ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_WORKING; }), 0);
    EXPECT_EQ(worker->GetAnimationBase(), "worker_tap");
    ASSERT_GT(TicksUntil([&] { return tap->Count(OBJECT_MSG_WORK_DONE) == 1; }), 0);

    // Puts the worker straight back to waiting, so the next job can start from where it stands
    // without a walk home first.
    worker->SetState(UNIT_WAITING);
    Send(worker, item);
    ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_WORKING; }), 0);
    EXPECT_EQ(worker->GetAnimationBase(), "worker_gather");
    // An item is picked up at rate 1 whatever was bought.
    EXPECT_FLOAT_EQ(worker->GetWorkRate(), 1.0f);
    // Waits only for the end of the pick-up, as the next step overrides the worker's state anyway.
    ASSERT_GT(TicksUntil([&] { return worker->GetState() != UNIT_WORKING; }), 0);

    worker->SetState(UNIT_WAITING);
    Send(worker, animal);
    ASSERT_GT(TicksUntil([&] { return worker->GetState() == UNIT_RETURNING; }), 0);
    EXPECT_EQ(worker->GetAnimationBase(), "pet") << "an animal always goes home, though it yields nothing";
}

TEST_F(Worker, CarriesDynamiteToItsBarrierAndPlacesItAtTheFixedRate) {
    cBarrier* stone = MakeObject<cBarrier>(vec2{400.0f, 0.0f}, "stone_dynamite");
    cTestItem* dynamite = Make<cTestItem>(vec2{120.0f, 0.0f});
    dynamite->SetWorkTime(0.5f);
    // Ties the charge to the barrier it is for; the worker's dynamite target is later expected to
    // be this same stone.
    dynamite->m_pTarget = stone;
    Prepare();
    cWorker* worker = MakeWorkerAt(m_pBase);
    // Bought upgrades do not speed the charge up.
    ASSERT_EQ(luaL_dostring(qim::GetScriptState(), "bonus_item_coeff1 = 2 bonus_item_coeff2 = 2"), 0);
    // A coefficient counts only when the item is also marked as bought, so both are set; otherwise
    // the fixed rate would prove nothing.
    m_Services.m_Profile["btBuyItem1"] = "yes";
    m_Services.m_Profile["btBuyItem2"] = "yes";

    EXPECT_EQ(stone->GetActionStatus(), -1) << "only dynamite clears it";
    EXPECT_FLOAT_EQ(stone->GetWorkTime(), 0.5f) << "as long as the worker's stoop (4 frames at 8 per second)";
    Send(worker, dynamite);
    ASSERT_GT(TicksUntil([&] { return worker->GetState() == WORKER_CARRYING_DYNAMITE; }), 0);
    EXPECT_EQ(worker->GetDynamiteTarget(), stone);
    // From here on the worker goes by its dynamite target and no longer by a job.
    EXPECT_EQ(worker->GetJob(), nullptr);
    EXPECT_EQ(worker->GetAnimationBase(), "bag");
    ASSERT_GT(TicksUntil([&] { return stone->IsWorking(); }), 0);
    EXPECT_EQ(worker->GetAnimationBase(), "dynamite");
    // 0.5 s of work at rate 1: 15 ticks.
    const int placing = TicksUntil([&] { return stone->IsDynamiteLit(); });
    // One tick either way is allowed, so 14 to 16 pass. If a doubled rate had slipped in, it would
    // take about 8 ticks and fail.
    EXPECT_NEAR(placing, 15, 1);
    EXPECT_EQ(worker->GetState(), UNIT_RETURNING);
    EXPECT_EQ(worker->GetDynamiteTarget(), nullptr);
}

TEST_F(Worker, WalksAndWorksFasterWithUpgradesAndTheBonus) {
    ASSERT_EQ(luaL_dostring(qim::GetScriptState(), "bonus_item_coeff0 = 1.25 bonus_item_coeff2 = 1.5"), 0);
    cWorker* worker = MakeWorkerAt(m_pBase);
    // The coefficient is already 1.25 but the item is not bought yet, so the speed is still the
    // plain one.
    EXPECT_FLOAT_EQ(worker->GetSpeed(), 220.0f);
    m_Services.m_Profile["btBuyItem0"] = "yes";
    m_Services.m_Profile["btBuyItem2"] = "yes";
    m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
    // The bonus turns 220 into 352, a factor of 1.6, and the upgrade multiplies that by 1.25 to
    // 440.
    EXPECT_FLOAT_EQ(worker->GetSpeed(), 352.0f * 1.25f);
    // Only the bonus counts here, although the barrier upgrade is bought; with it the rate would
    // be 2.4.
    EXPECT_FLOAT_EQ(worker->GetWorkRate(), 1.6f) << "without a job";
    cBarrier* tree = MakeObject<cBarrier>(vec2{240.0f, 0.0f}, "tree00");
    Prepare();
    Send(worker, tree);
    EXPECT_FLOAT_EQ(worker->GetWorkRate(), 1.5f * 1.6f) << "on a barrier: the barrier upgrade";
}

TEST_F(Worker, TwoWorkersOfTwoBasesOutAtOnceOnLevel610) {
    Level().SetName("610");
    cWorkerBase* other = MakeBase(vec2{440.0f, 0.0f});
    cTestTarget* target = MakeTarget(vec2{200.0f, 0.0f}, OBJECT_TYPE_BUILD);
    cTestTarget* second = MakeTarget(vec2{240.0f, 0.0f}, OBJECT_TYPE_BUILD);
    Prepare();
    cWorker* first = MakeWorkerAt(m_pBase);
    cWorker* mate = MakeWorkerAt(m_pBase);
    cWorker* far = MakeWorkerAt(other);
    Send(first, target);
    Send(mate, second);
    // Checked before the third worker leaves: two workers out at once are not enough while they
    // share a base.
    EXPECT_TRUE(m_Middle.m_vUnlocked.empty()) << "both from one base";
    // A second job on the same target, but by a worker of the other base, which is what sets off
    // the unlock.
    Send(far, second);
    EXPECT_EQ(std::count(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), "achieve_610"), 2);
    EXPECT_EQ(far->GetLastHome(), other);
}

} // namespace
