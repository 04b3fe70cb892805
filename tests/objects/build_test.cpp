// Production buildings: built from the ruin and upgraded for wood, paying
// their production at the income tick and making their items reappear,
// burning down, robbed and swinging, crumbling in a tremble; and building
// sites, on which a building is made, handed over and torn down again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text_dictionary.h"
#include "objects/buildings/build_site.h"
#include "objects/item_side.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestItem;
using units_test::cTestMan;

class Build : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeRoad(Line(8));
    }
    // Works the building as a unit does until the job is done.
    void WorkOut(cGameObject* object) {
        // Drives the job directly, without a unit or a level tick. At 30 ticks a second a 6 s job
        // takes about 180 calls; the limit of 10000, some 333 s, keeps a job that never ends from
        // hanging the test. Reaching it reports nothing, so callers check the result themselves.
        for (int i = 0; i < 10000 && object->Work(cObject::kTickSeconds) != WORK_IDLE; ++i) {}
    }
    // Sends the message straight to the object, so a test can place an income tick at any moment,
    // even halfway through a job.
    void IncomeTick(cGameObject* object) { object->OnMessage(OBJECT_MSG_INCOME_TICK, 0); }
    // An item that is not present stands for one already collected, which its building may bring
    // back.
    cTestItem* ItemOf(const std::string& kind, bool present) {
        cTestItem* item = Make<cTestItem>(vec2{200.0f, 40.0f});
        item->SetKind(kind);
        item->m_bPresent = present;
        return item;
    }
};

// Climbs from the ruin, level -1, to the top, level 2. An income tick is tried in the ruin, during
// the work and after it at each step, so that only a finished level is seen to pay.
TEST_F(Build, ARuinIsBuiltUpgradedAndPaysItsProductionAtTheIncomeTick) {
    cBuild* house = MakeObject<cBuild>(vec2{120.0f, 40.0f}, "house");
    Prepare();
    const struct {
        int price;  // wood for the next step
        int level;  // after it
        int income; // money at the income tick after it
        float period;
    } steps[] = {{60, 0, 10, 22.0f}, {120, 1, 15, 18.0f}, {180, 2, 20, 15.0f}};
    EXPECT_FALSE(house->IsBuilt());
    IncomeTick(house);
    EXPECT_TRUE(Level().m_vIncome.empty()) << "a ruin pays nothing";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        EXPECT_EQ(house->GetPrice().Get(RESOURCE_WOOD), step.price);
        EXPECT_FLOAT_EQ(house->GetWorkTime(), 6.0f);
        // A single call starts the job and leaves it unfinished, which is the state the next
        // income tick has to find.
        house->Work(cObject::kTickSeconds);
        IncomeTick(house);
        EXPECT_TRUE(Level().m_vIncome.empty()) << "nothing while it is being built";
        WorkOut(house);
        EXPECT_EQ(house->GetLevelNumber(), step.level);
        EXPECT_FLOAT_EQ(house->GetProductionPeriod(), step.period);
        IncomeTick(house);
        ASSERT_EQ(Level().m_vIncome.size(), 1u);
        EXPECT_EQ(Level().m_vIncome.back().Get(RESOURCE_MONEY), step.income);
        // Emptied so that the next step's checks, nothing during the work and exactly one payment
        // after it, start from zero.
        Level().m_vIncome.clear();
    }
    EXPECT_EQ(m_Rules.m_iRaised, 1) << "only the step from the ruin counts";
    EXPECT_TRUE(house->GetPrice().IsEmpty());
    // With no price left there is nothing to order here, so the click falls through. Allowing
    // demolition gives the building a use again and it answers once more.
    EXPECT_EQ(house->HitTest(house->GetPosition()), 0) << "at the top and not to be torn down";
    m_Rules.m_bDestroyEnabled = true;
    EXPECT_NE(house->HitTest(house->GetPosition()), 0);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_BUILD_DONE).size(), 3u);
}

// The limit of 1 cuts the house's tag "2" down to 1 while lower tags pass unchanged. An empty tag
// means a ruin, level -1, so the production check is skipped for that row.
TEST_F(Build, TheTagSetsTheStartLevelUpToTheLevelsLimit) {
    m_Rules.m_iBuildMaxUp = 1;
    const struct {
        const char* kind;
        const char* tag;
        int level;
        int resource;
    } rows[] = {{"house", "2", 1, RESOURCE_MONEY},
                {"sawmill", "0", 0, RESOURCE_WOOD},
                {"burger", "", -1, RESOURCE_FOOD},
                {"derrick", "1", 1, RESOURCE_GAS},
                {"dogfood", "1", 1, RESOURCE_BONE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        cBuild* b = MakeObject<cBuild>(vec2{120.0f, 40.0f}, row.kind, row.tag);
        EXPECT_EQ(b->GetLevelNumber(), row.level);
        if (row.level >= 0) {
            EXPECT_GT(b->GetProduction().Get(row.resource), 0);
        }
    }
}

TEST_F(Build, ItsItemsReappearAtItsPeriodKeepingTheirSize) {
    cBuild* sawmill = MakeObject<cBuild>(vec2{120.0f, 40.0f}, "sawmill", "0");
    cTestItem* small = ItemOf("food", false);
    cTestItem* large = ItemOf("food2", false);
    sawmill->AddProducedItem(small);
    // Both items start as food, the wrong resource for a sawmill, so their return also shows the
    // kind being changed to wood with the size suffix kept.
    sawmill->AddProducedItem(large);
    Prepare();
    // Handed over gone at the level's start: back at the first tick, as
    // wood, the large pile large.
    EXPECT_EQ(TicksUntil([&] { return !m_Rules.m_vRespawned.empty(); }), 1);
    EXPECT_EQ(small->GetKind(), "wood");
    EXPECT_EQ(large->GetKind(), "wood2") << "a large pile stays large";
    EXPECT_TRUE(small->m_bPresent);
    EXPECT_TRUE(large->m_bPresent);
    m_Rules.m_vRespawned.clear();
    // 700 ticks is longer than the 22 s period (22 * 30 = 660), so a timer running behind the
    // present item would have fired by now.
    for (int i = 0; i < 700; ++i)
        Tick();
    EXPECT_TRUE(m_Rules.m_vRespawned.empty()) << "nothing runs while the first item lies there";
    // Collected: 22 s until it comes back.
    small->m_bPresent = false;
    // The full 660 ticks count from the collection: the 700 spent waiting before it earn no head
    // start.
    EXPECT_NEAR(TicksUntil([&] { return !m_Rules.m_vRespawned.empty(); }), 660, 1);
    EXPECT_TRUE(small->m_bPresent);
}

TEST_F(Build, UnattendedItBurnsDownToARuinAndAFirefighterStopsTheFire) {
    cBuild* house = MakeObject<cBuild>(vec2{120.0f, 40.0f}, "house", "1");
    cBuild* mill = MakeObject<cBuild>(vec2{200.0f, 40.0f}, "sawmill", "0");
    Prepare();
    EXPECT_TRUE(house->IsReadyForOrderB());
    house->SetOnFire();
    mill->SetOnFire();
    EXPECT_FALSE(house->IsReadyForOrderB());
    EXPECT_EQ(house->GetNeededUnitType(), OBJECT_TYPE_FIREFIGHTER);
    // While it burns the price is the firefighter's 100 money, not the wood of the next upgrade.
    EXPECT_EQ(house->GetPrice().Get(RESOURCE_MONEY), 100);
    IncomeTick(house);
    EXPECT_TRUE(Level().m_vIncome.empty()) << "no income while it burns";
    // A firefighter at the mill: its fire does not burn down meanwhile.
    mill->SetWorkTime(200.0f);
    // One call is enough to put the mill under work. Its 200 s job outlasts the 100 s the house
    // needs to burn down, so the mill is still being worked on when the two are compared.
    mill->Work(cObject::kTickSeconds);
    const int ticks = TicksUntil([&] { return !house->IsBuilt(); }, 4000);
    // 100 s of fire at 30 ticks a second. The mill, lit at the same moment, still has its whole
    // 100 left below because its fire stood still during the work.
    EXPECT_NEAR(ticks, 3000, 1);
    EXPECT_FLOAT_EQ(house->GetColourFactor(), 0.3f);
    EXPECT_TRUE(mill->IsBuilt());
    EXPECT_FLOAT_EQ(mill->GetFireLeft(), 100.0f);
    // The 200 s job needs at most about 6000 calls, inside the helper's limit; a much longer work
    // time here would run into it.
    WorkOut(mill);
    EXPECT_FALSE(mill->IsBurning());
    EXPECT_EQ(mill->GetLevelNumber(), 0) << "putting out is not an upgrade";
}

TEST_F(Build, ARobbedBuildingCallsACopSwingsWhileFreedAndSendsTheRobberHome) {
    units_test::cTestHome* den = MakeHome(vec2{0.0f, 0.0f});
    cBuild* house = MakeObject<cBuild>(vec2{160.0f, 40.0f}, "house", "0");
    Prepare();
    cTestMan* robber = MakeUnitAtHome(den);
    EXPECT_TRUE(house->IsReadyForOrderA());
    house->SetRobber(robber);
    EXPECT_TRUE(house->IsRobbed());
    EXPECT_EQ(house->GetNeededUnitType(), OBJECT_TYPE_COP);
    EXPECT_EQ(house->GetPrice().Get(RESOURCE_MONEY), 100);
    IncomeTick(house);
    EXPECT_TRUE(Level().m_vIncome.empty());
    house->SetWorkTime(2.0f);
    ASSERT_EQ(house->Work(cObject::kTickSeconds), WORK_STARTED);
    int swings = 0;
    // With the starting call this makes 21 ticks, 0.7 s, enough to take in a swing at 0.47 s yet
    // well short of the 2 s job, so the robber is still there while the angle is sampled.
    for (int i = 0; i < 20; ++i) {
        house->Work(cObject::kTickSeconds);
        swings += std::fabs(house->GetSwingAngle()) > 0.01f ? 1 : 0;
    }
    EXPECT_GT(swings, 0) << "a swing every 0.47 s of the cop's work";
    WorkOut(house);
    EXPECT_FALSE(house->IsRobbed());
    EXPECT_EQ(robber->GetState(), UNIT_RETURNING);
    // Freeing the building uses the same Work calls as an upgrade but must leave the level alone.
    EXPECT_EQ(house->GetLevelNumber(), 0);
}

// The shake's progress runs from 0 to 1 and the frames run backwards with it: 3 at the start, 2
// halfway, and the ruin at the end.
TEST_F(Build, ATrembleCrumblesABuiltBuildingBackToItsRuin) {
    cBuild* house = MakeObject<cBuild>(vec2{120.0f, 40.0f}, "house", "1");
    Prepare();
    house->OnShakeProgress(0.0f);
    EXPECT_EQ(house->GetAnimationName(), "0_br");
    EXPECT_EQ(house->GetFrame(), 3);
    house->OnShakeProgress(0.5f);
    EXPECT_EQ(house->GetFrame(), 2);
    house->OnShakeProgress(1.0f);
    EXPECT_FALSE(house->IsBuilt());
    // The price shows how far it fell: 60 is the first step from a ruin, where level 1 would ask
    // 180. It drops all the way, not by one level.
    EXPECT_EQ(house->GetPrice().Get(RESOURCE_WOOD), 60);
    house->OnShakeProgress(0.0f);
    EXPECT_EQ(house->GetFrame(), 0) << "a ruin does not crumble";
}

TEST_F(Build, AHouseBuiltOnASiteIsHandedOverWhenItsWorkerArrivesOrTornDownWhenTheOrderIsWithdrawn) {
    cBuildPlace* plot = MakeObject<cBuildPlace>(vec2{200.0f, 40.0f}, "", "", "plot1");
    // One item is gone and of the wrong resource, the other present and already right, so the
    // change of resource below is tried on both cases.
    cTestItem* wood = ItemOf("wood2", false);
    cTestItem* food = ItemOf("food", true);
    plot->AddLinkedItem(wood);
    plot->AddLinkedItem(food);
    Prepare();
    Stock(0, 100, 0);
    EXPECT_TRUE(plot->IsFreeForBuilding());
    EXPECT_NE(plot->HitTest(plot->GetPosition()), 0);

    cBuild* stand = PlaceBuildingOnPlot(plot, "burger");
    plot->SetItemsResource("food");
    EXPECT_EQ(wood->GetKind(), "food2");
    EXPECT_EQ(food->GetKind(), "food") << "present and right already";
    ASSERT_NE(stand, nullptr);
    // The name moves to the stand instead of being copied, and comes back to the plot when the
    // stand goes, by withdrawal or by demolition.
    EXPECT_EQ(stand->GetName(), "plot1");
    EXPECT_EQ(plot->GetName(), "");
    // The stand stays disabled until its worker arrives; until then the order can still be
    // withdrawn without trace.
    EXPECT_TRUE(stand->IsDisabled());
    EXPECT_EQ(stand->GetProducedItems().size(), 2u);
    EXPECT_TRUE(plot->IsOccupied());
    EXPECT_FALSE(plot->IsFreeForBuilding()) << "occupied: not free, and so it cannot catch fire";
    EXPECT_EQ(plot->HitTest(plot->GetPosition()), 0);

    // The order withdrawn before the worker came: the stand goes, its price
    // comes back as a refund, the plot is free again.
    ASSERT_TRUE(Level().QueueJob(stand, 1, OBJECT_TYPE_WORKER));
    // Queueing the job takes the price at once: 100 - 40 = 60. Cancelling therefore has to return
    // those 40 to reach 100 again.
    EXPECT_EQ(StockOf(RESOURCE_WOOD), 60);
    Level().CancelJobs();
    EXPECT_EQ(StockOf(RESOURCE_WOOD), 100);
    EXPECT_FALSE(plot->IsOccupied());
    EXPECT_EQ(plot->GetName(), "plot1");
    EXPECT_TRUE(plot->IsFreeForBuilding());

    // Built again, and the worker arrives: handed over.
    stand = PlaceBuildingOnPlot(plot, "burger");
    ASSERT_TRUE(Level().QueueJob(stand, 1, OBJECT_TYPE_WORKER));
    // The message stands in for a worker walking there. It hands the plot over and enables the
    // stand, but the building is still a ruin until the work is done.
    stand->OnMessage(OBJECT_MSG_UNIT_ARRIVED, 0);
    EXPECT_TRUE(plot->IsBuilt());
    EXPECT_FALSE(stand->IsDisabled());
    WorkOut(stand);
    EXPECT_EQ(stand->GetLevelNumber(), 0);

    // Torn down from level 0: the plot is free, 40 wood come back without
    // counting as income.
    Level().m_vIncome.clear();
    // Taken after the second order has been paid, so the 40 checked below can come from the
    // demolition alone.
    const int before = StockOf(RESOURCE_WOOD);
    EXPECT_EQ(TearDownBuilding(stand), plot);
    EXPECT_EQ(StockOf(RESOURCE_WOOD), before + 40);
    EXPECT_TRUE(Level().m_vIncome.empty());
    EXPECT_EQ(plot->GetName(), "plot1");
    EXPECT_FALSE(plot->IsOccupied());
}

TEST_F(Build, APlotBurnsUntilPutOutAndBeingBuiltPutsItsFireOut) {
    cBuildPlace* plot = MakeObject<cBuildPlace>(vec2{200.0f, 40.0f}, "");
    Prepare();
    qim::SetLocaleString("build_place", "<plot>");
    EXPECT_EQ(plot->GetHintText(), "<plot>");
    EXPECT_EQ(plot->GetNeededUnitType(), OBJECT_TYPE_WORKER);
    plot->SetOnFire();
    EXPECT_FALSE(plot->IsFreeForBuilding());
    EXPECT_EQ(plot->GetNeededUnitType(), OBJECT_TYPE_FIREFIGHTER);
    EXPECT_EQ(plot->GetPrice().Get(RESOURCE_MONEY), 100);
    // The same helper that builds also puts out the fire, since a burning plot takes its work as
    // firefighting. The plot is then free, not built.
    WorkOut(plot);
    EXPECT_FALSE(plot->IsBurning());
    EXPECT_TRUE(plot->IsFreeForBuilding());
    // A fire nobody could reach any more goes out with the hand-over.
    plot->SetOnFire();
    // Handing over must clear the fire itself: a built plot no longer answers a click, as the last
    // check shows, so no firefighter could be sent to it.
    plot->SetBuilt(true);
    EXPECT_FALSE(plot->IsBurning());
    EXPECT_EQ(plot->HitTest(plot->GetPosition()), 0);
    // The plot whose build menu is open is neither free nor clickable.
    cBuildPlace* other = MakeObject<cBuildPlace>(vec2{80.0f, 40.0f}, "");
    // The plot itself is untouched; being the menu's target in the rules is enough to block it.
    m_Rules.m_pMenuTarget = other;
    EXPECT_FALSE(other->IsFreeForBuilding());
    EXPECT_EQ(other->HitTest(other->GetPosition()), 0);
}

} // namespace
