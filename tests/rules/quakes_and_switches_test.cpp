// The world's disasters and scripted changes: the quake that waits for a
// worker at home and shakes the camera, the meteor shower that waits five
// seconds and for a worker, then drops stones on free roads and breaks
// repaired bridges (or lights trees on the meteor levels), the staged
// switches, the named barriers, tearing down, and items that come back once.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/item_side.h"
#include "scene/node.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInTarget;
using rules_test::cStandInUnit;

// Remembers every shake progress it is told.
class cShaken : public cStandInTarget {
public:
    explicit cShaken(cBaseWidget* owner) : cStandInTarget(owner, OBJECT_TYPE_BUILD) {}
    void OnShakeProgress(float progress) override { m_vProgress.push_back(progress); }
    // One entry per call, so the size counts the calls and the index gives their order.
    std::vector<float> m_vProgress;
};

class cTestItem : public cGameObject, public cItemSide {
public:
    explicit cTestItem(cBaseWidget* owner) : cGameObject(owner) {}
    int GetType() const override { return OBJECT_TYPE_ITEM; }
    bool IsKindOf(int type) const override { return type == OBJECT_TYPE_ITEM || cGameObject::IsKindOf(type); }
    bool IsPresent() override { return m_bPresent; }
    void SetPresent(bool present) override { m_bPresent = present; }
    bool m_bPresent = false;
};

class WorldRules : public cRulesFixture {
protected:
    // Brings an empty level straight into play. The level is loaded first because the road is made
    // in it: 30 points 40 units apart run from x = 0 to x = 1160, all at y = 300. The name matters
    // to the meteor tests, since "649" follows other rules than "612".
    void Start(const std::string& name) {
        LoadEmptyLevel(name, 10);
        Level().EnterPlay();
        MakeRoad(30, 0.0f, 300.0f);
        // A task never done keeps the level open.
        Level().AddTask(OBJECT_TYPE_COLLECTIBLE, "", 1, "TaskNever", 0);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Sets the state by hand, with no home building in the level. Where a test checks the wait it
    // must call this afterwards, because the next tick already counts the worker as home.
    cStandInUnit* WorkerAtHome() {
        cStandInUnit* worker = MakeWorker(vec2{0.0f, 0.0f});
        worker->SetState(UNIT_AT_HOME);
        return worker;
    }
    // Adds a bare node to the level's meteor list. It carries a position and no link to a barrier,
    // so tests aim at one by passing that barrier's position.
    cObject* MeteorTarget(const vec2& at) {
        cNode* node = Make<cNode>(at);
        Level().MeteorNodes().push_back(node);
        return node;
    }
    cStandInTarget* Barrier(const vec2& at, const std::string& kind, int state) {
        cStandInTarget* barrier = Make<cStandInTarget>(at);
        barrier->SetKind(kind);
        barrier->SetState(state);
        return barrier;
    }
};

TEST_F(WorldRules, AQuakeWaitsForAWorkerAtHomeThenShakesTheCameraForItsTicks) {
    Start("612");
    cShaken* house = Make<cShaken>(vec2{400.0f, 200.0f});
    Level().GetShakenObjects().push_back(house);
    cStandInTarget* tree = Make<cStandInTarget>(vec2{300.0f, 300.0f});
    Level().QueueJob(tree, 0, OBJECT_TYPE_WORKER);
    Level().StartTremble(10);
    // The 20 ticks that follow are twice the quake's 10, so a quake that counted down while it
    // waited would be over before the worker arrives.
    Ticks(20);
    EXPECT_TRUE(Level().IsTremblePending()) << "no worker at home: the quake waits";
    EXPECT_FALSE(Level().IsTrembling());
    EXPECT_EQ(Level().GetCameraOffset().x, 0.0f);

    WorkerAtHome();
    Tick();
    EXPECT_FALSE(Level().IsTremblePending());
    EXPECT_TRUE(Level().IsTrembling());
    EXPECT_TRUE(Level().GetJobs().empty()) << "the orders are called off";
    EXPECT_EQ(Level().GetEffects().m_Smoke.GetPuffs().size(), 1u) << "a puff at the shaken object";

    bool moved = false;
    // The offset may be zero in some tick, so movement is gathered over the whole loop while the
    // limit of 5 units is checked every time.
    for (int i = 0; i < 10; ++i) {
        Tick();
        const vec2 offset = Level().GetCameraOffset();
        EXPECT_LE(std::fabs(offset.x), 5.0f);
        EXPECT_LE(std::fabs(offset.y), 5.0f);
        moved = moved || offset.x != 0.0f || offset.y != 0.0f;
    }
    EXPECT_TRUE(moved);
    // The starting tick and ten more leave ten entries, numbered from 0: entry 5 is 5 / 10 = 0.5.
    // The closing 1.0 comes with the next tick, which also centres the camera and empties the list
    // of shaken objects.
    ASSERT_EQ(house->m_vProgress.size(), 10u);
    EXPECT_FLOAT_EQ(house->m_vProgress[5], 0.5f);
    Tick();
    EXPECT_FALSE(Level().IsTrembling());
    EXPECT_EQ(Level().GetCameraOffset().x, 0.0f);
    EXPECT_EQ(Level().GetCameraOffset().y, 0.0f);
    EXPECT_FLOAT_EQ(house->m_vProgress.back(), 1.0f);
    EXPECT_TRUE(Level().GetShakenObjects().empty());
}

TEST_F(WorldRules, FindBarrierAtReachesTenUnitsRoundTheFrameWithRoundCorners) {
    Start("612");
    // A 60 x 40 frame about (500, 500): 470..530 by 480..520.
    cStandInTarget* barrier = Barrier(vec2{500.0f, 500.0f}, "tree00", 0);
    cStandInTarget* building = Make<cStandInTarget>(vec2{700.0f, 500.0f}, OBJECT_TYPE_BUILD);
    struct Case {
        vec2 point;
        cGameObject* found;
    };
    // The reach is measured from the nearest point of the frame. 460 is exactly 10 left of 470 and
    // counts, 459.5 does not. Off a corner both distances matter: (463, 473) is 7 and 7 away,
    // about 9.9, while (462, 472) is 8 and 8, about 11.3, and misses though each distance alone is
    // under 10.
    const Case cases[] = {
        {{500.0f, 500.0f}, barrier}, {{460.0f, 500.0f}, barrier}, {{459.5f, 500.0f}, nullptr},
        {{500.0f, 530.0f}, barrier}, {{500.0f, 530.5f}, nullptr}, {{463.0f, 473.0f}, barrier},
        {{462.0f, 472.0f}, nullptr}, {{537.0f, 527.0f}, barrier}, {{700.0f, 500.0f}, building},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(Level().FindBarrierAt(c.point), c.found);
    }
    // A barrier is found before a building at the same place.
    Make<cStandInTarget>(vec2{500.0f, 500.0f}, OBJECT_TYPE_BUILD);
    EXPECT_EQ(Level().FindBarrierAt(vec2{500.0f, 500.0f}), barrier);
}

TEST_F(WorldRules, MeteorsWaitFiveSecondsAndForAWorkerThenStoneTheRoadAndBreakRepairedBridges) {
    Start("612");
    const vec2 road{400.0f, 300.0f};
    MeteorTarget(road);
    cStandInTarget* bridge = Barrier(vec2{600.0f, 300.0f}, "bridge0", 1);
    MeteorTarget(bridge->GetPosition());
    cStandInTarget* broken = Barrier(vec2{800.0f, 300.0f}, "bridge0", 0);
    MeteorTarget(broken->GetPosition());
    cStandInTarget* rock = Barrier(vec2{1000.0f, 300.0f}, "rock00", 0);
    MeteorTarget(rock->GetPosition());
    cStandInTarget* tree = Make<cStandInTarget>(vec2{200.0f, 300.0f});
    Level().QueueJob(tree, 0, OBJECT_TYPE_WORKER);

    // Ten are asked for but four targets are listed, and two of them yield nothing: the bridge
    // already broken and the rock.
    Level().StartMeteorShower(10);
    EXPECT_EQ(Level().GetEffects().m_Meteors.GetMeteors().size(), 2u) << "the free road and the repaired bridge";
    EXPECT_TRUE(Level().IsMeteorWaiting());
    const float before = Level().GetElapsedTime();
    // The one tick after the worker comes home ends the wait, so these 200 ticks have already used
    // up the five seconds and only the worker is missing.
    Ticks(200);
    EXPECT_TRUE(Level().IsMeteorWaiting()) << "no worker at home";
    EXPECT_FALSE(Level().IsMeteorShowerActive());
    EXPECT_GT(Level().GetElapsedTime(), before) << "the level clock runs through the wait";
    EXPECT_EQ(Level().GetEffects().m_Meteors.CountFalling(), 2) << "the meteors hang";

    cStandInUnit* worker = WorkerAtHome();
    // The start takes two ticks: this one ends the wait, clears the orders and queues a quake, and
    // the next finds the worker still at home and sets off both the quake and the shower.
    Tick();
    EXPECT_FALSE(Level().IsMeteorWaiting());
    EXPECT_TRUE(Level().GetJobs().empty());
    EXPECT_TRUE(Level().IsTremblePending());
    // The quake is given far more ticks than the loop below allows for the fall, so it lasts until
    // the final landing, after which the count stands at 50.
    EXPECT_EQ(Level().GetTrembleTicks(), 100000);
    Tick();
    EXPECT_TRUE(Level().IsTrembling());
    EXPECT_TRUE(Level().IsMeteorShowerActive());
    EXPECT_EQ(Level().OnObjectClick(tree), 0);
    EXPECT_TRUE(Level().GetJobs().empty()) << "no orders while the sky falls";

    int ticks = 0;
    while (Level().GetEffects().m_Meteors.CountFalling() > 0 && ticks < 400) {
        Tick();
        ++ticks;
    }
    ASSERT_LT(ticks, 400);
    EXPECT_EQ(bridge->GetState(), 0) << "broken again";
    EXPECT_EQ(broken->GetState(), 0);
    EXPECT_EQ(rock->GetState(), 0);
    const ObjectList stones = Level().FindObjectsByKind("stone00", -1);
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(stones.front()->GetPosition().x, road.x);
    EXPECT_TRUE(Level().GetRoad()->IsAnyOccupied(Level().GetRoadPoints(stones.front()))) << "it blocks the way";
    EXPECT_EQ(Level().GetTrembleTicks(), 50) << "the short quake after the last landing";
    EXPECT_EQ(m_Middle.m_vUnlocked, std::vector<std::string>{"achieve_028"});
    (void)worker;
}

TEST_F(WorldRules, AShowerWithoutTargetsOrCandidatesDoesNotWait) {
    Start("612");
    Level().StartMeteorShower(3);
    EXPECT_FALSE(Level().IsMeteorWaiting());
    MeteorTarget(Barrier(vec2{800.0f, 300.0f}, "bridge0", 0)->GetPosition());
    Level().StartMeteorShower(3);
    EXPECT_FALSE(Level().IsMeteorWaiting()) << "only a broken bridge";
    Level().StartMeteorShower(0);
    EXPECT_TRUE(Level().GetEffects().m_Meteors.GetMeteors().empty());
}

TEST_F(WorldRules, OnTheMeteorLevelsAMeteorSetsItsTreeOnFireAndLeavesNoStone) {
    Start("649");
    cBarrier* tree = Make<cBarrier>(vec2{400.0f, 300.0f});
    tree->SetKind("tree00");
    ASSERT_TRUE(tree->CanCatchFire());
    MeteorTarget(tree->GetPosition());
    MeteorTarget(vec2{900.0f, 100.0f});
    WorkerAtHome();
    Level().StartMeteorShower(2);
    ASSERT_EQ(Level().GetEffects().m_Meteors.GetMeteors().size(), 2u) << "every target on this level";
    for (int i = 0; i < 600 && (Level().IsMeteorWaiting() || Level().GetEffects().m_Meteors.CountFalling() > 0); ++i)
        Tick();
    EXPECT_TRUE(tree->IsBurning());
    EXPECT_TRUE(Level().FindObjectsByKind("stone00", -1).empty());
}

TEST_F(WorldRules, AStagedSwitchTurnsOneStageEveryPeriodAndEndsWhenAStageIsEmpty) {
    Start("612");
    std::vector<cStandInTarget*> fog;
    for (int stage = 0; stage < 3; ++stage) {
        fog.push_back(Make<cStandInTarget>(vec2{100.0f * stage, 100.0f}));
        fog.back()->SetName("fog0");
        fog.back()->SetData(stage);
        fog.back()->SetState(1);
    }
    Level().StartStagedSwitch("fog0", 1.0f, true);
    Level().StartStagedSwitch("nothing", 1.0f, true);
    ASSERT_EQ(Level().GetStagedSwitches().size(), 2u);
    // 31 ticks pass one period of 1 second but not two, so a single stage has turned; the next 30
    // bring the second.
    Ticks(31);
    EXPECT_EQ(fog[0]->GetState(), 0);
    EXPECT_EQ(fog[1]->GetState(), 1);
    EXPECT_EQ(Level().GetStagedSwitches().size(), 1u) << "a name without objects goes at its first stage";
    Ticks(30);
    EXPECT_EQ(fog[1]->GetState(), 0);
    EXPECT_EQ(fog[2]->GetState(), 1);

    // Started again while it runs: from stage 0, now switching off.
    Level().StartStagedSwitch("fog0", 1.0f, false);
    EXPECT_EQ(Level().GetStagedSwitches().front().m_iStage, 0);
    Ticks(31);
    EXPECT_EQ(fog[0]->GetState(), 1);
    EXPECT_EQ(fog[1]->GetState(), 0);
    Ticks(60);
    EXPECT_EQ(fog[2]->GetState(), 1);
    // The objects hold stages 0 to 2. The fourth period since the restart looks for stage 3, finds
    // nothing and removes the switch.
    Ticks(31);
    EXPECT_TRUE(Level().GetStagedSwitches().empty());
}

TEST_F(WorldRules, NamedBarriersOpenOrCloseByTheirName) {
    Start("612");
    cStandInTarget* mine = Barrier(vec2{100.0f, 100.0f}, "water0", 0);
    mine->SetName("tap1");
    cStandInTarget* other = Barrier(vec2{200.0f, 100.0f}, "water0", 0);
    other->SetName("tap2");
    // Both barriers share a kind, so the name alone tells them apart. For this kind, closed is
    // state 1 and open is state 0.
    Level().SetNamedBarriersOpen("tap1", false);
    EXPECT_EQ(mine->GetState(), 1);
    EXPECT_EQ(other->GetState(), 0);
    Level().SetNamedBarriersOpen("tap1", true);
    EXPECT_EQ(mine->GetState(), 0);
    Level().ActivateObjectsByName("tap2");
    EXPECT_EQ(other->GetState(), 1);
}

TEST_F(WorldRules, ABuildingFromTheLevelFileLeavesAPlotOfItsNameWhenTornDown) {
    Start("612");
    cBuild* building = Make<cBuild>(vec2{300.0f, 200.0f});
    building->SetKind("sawmill");
    building->SetName("mill");
    // No plot was set for this building, so tearing it down has to make one, taking over the name
    // and position.
    cGameObject* place = Level().DestroyBuilding(building);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetType(), OBJECT_TYPE_BUILD_PLACE);
    EXPECT_EQ(place->GetName(), "mill");
    EXPECT_EQ(place->GetPosition().x, 300.0f);

    cGameObject* rebuilt = Level().BuildOnPlace(place, "sawmill");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetName(), "mill");
    // The name moves to the new building, so the two do not answer to it together. The plot itself
    // lives on, which lets the last check compare pointers.
    EXPECT_EQ(place->GetName(), "");
    EXPECT_EQ(Level().DestroyBuilding(rebuilt), place) << "its own plot again";
}

TEST_F(WorldRules, AnItemComesBackOnceAndNothingElseDoes) {
    Start("612");
    cTestItem* item = Make<cTestItem>(vec2{100.0f, 100.0f});
    Level().RespawnItem(item);
    EXPECT_TRUE(item->m_bPresent);
    // Cleared by hand, as if the item had gone again. The level has to remember the first respawn
    // for the second to leave this false.
    item->m_bPresent = false;
    Level().RespawnItem(item);
    EXPECT_FALSE(item->m_bPresent) << "a second time does nothing";
    cStandInTarget* tree = Make<cStandInTarget>(vec2{200.0f, 100.0f});
    // A target without cItemSide and a null pointer must both be accepted; there is no result to
    // check, only that the calls return.
    Level().RespawnItem(tree);
    Level().RespawnItem(nullptr);
}

} // namespace
