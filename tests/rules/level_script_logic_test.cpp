// The levels' own rules: ground alarms shown once, nothing while a talk
// runs, the fog banks of "635", the evacuations by plane and by train, the
// tutorial's scripted lift order, the taps and their food, and the set-ups
// and achievements a few levels have.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/buildings/bonfire.h"
#include "objects/buildings/deliver_place.h"
#include "objects/buildings/unit_home.h"
#include "objects/effects/dirty_water.h"
#include "objects/item_side.h"
#include "objects/units/crowd.h"
#include "objects/vehicles/helicopter.h"
#include "objects/vehicles/lift.h"
#include "objects/vehicles/plane.h"
#include "objects/vehicles/train.h"
#include "rules/level_script_lists.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInTarget;
using rules_test::cStandInUnit;

// Keeps its members in a plain vector the tests can read and fill directly. The pointers are only
// listed here; the crowd neither makes nor deletes the people.
class cTestCrowd : public cCrowd {
public:
    using cCrowd::cCrowd;
    int GetCrowdMemberCount() override { return static_cast<int>(m_vMembers.size()); }
    std::vector<cMan*> GetCrowdMembers() override { return m_vMembers; }
    void AddCrowdMember(cMan* member) override { m_vMembers.push_back(member); }
    void RemoveCrowdMember(cMan* member) override {
        // Drops each entry equal to the member; one that is not listed leaves the vector as it
        // was.
        m_vMembers.erase(std::remove(m_vMembers.begin(), m_vMembers.end(), member), m_vMembers.end());
    }
    // The centre is where the test put the crowd, whoever is in it, so the place evacuees walk to
    // does not drift as members join.
    vec2 GetCrowdCentrePoint() override { return GetPosition(); }
    std::vector<cMan*> m_vMembers;
};

// The game's vehicles, standing where they are put: each counts what the
// level's rules tell it and moves by nothing else.
class cTestPlane : public cPlane {
public:
    using cPlane::cPlane;
    void UpdateFrame(float) override {}
    // Goes straight to cGameObject, past the plane's own reaction, so a test can set state 5 by
    // hand and get nothing but the state.
    int OnStateChanged(int oldState, int newState) override { return cGameObject::OnStateChanged(oldState, newState); }
    // Counts the call and leaves the state alone, so the plane stays in the state the test gave
    // it.
    void FlyWithLanding() override { ++m_iLandings; }
    void TakeOff() override { ++m_iTakeOffs; }
    int m_iLandings = 0;
    int m_iTakeOffs = 0;
};

// Restart also moves the train from state 0 to 1, so the ticks after it meet a train that has
// already left; the count then shows whether the rule fires again.
class cTestTrain : public cTrain {
public:
    using cTrain::cTrain;
    void Update() override {}
    void Restart(bool) override {
        ++m_iRestarts;
        SetState(1);
    }
    int m_iRestarts = 0;
};

// Refuses orders until the test sets m_bCanTake, which lets a test look at the time before the
// lift's order as well as after it.
class cTestLift : public cLift {
public:
    using cLift::cLift;
    void Update() override {}
    bool CanTakeOrder() override { return m_bCanTake; }
    bool m_bCanTake = false;
};

// The height is a field that starts at 0, on the ground; a test lifts a helicopter by writing a
// height above it.
class cTestHelicopter : public cHelicopter {
public:
    using cHelicopter::cHelicopter;
    void Update() override {}
    float GetHeight() const override { return m_fFlightHeight; }
    float m_fFlightHeight = 0.0f;
};

class cTestAirport : public cStandInTarget, public cUnitHome {
public:
    explicit cTestAirport(cBaseWidget* owner) : cStandInTarget(owner, OBJECT_TYPE_AIRPORT) {}
    bool IsBuilt() override { return m_bBuilt; }
    bool m_bBuilt = false;
};

// Starts present, so a food found absent after a tick was hidden by the level's rule and not by
// its starting value.
class cTestItem : public cStandInTarget, public cItemSide {
public:
    explicit cTestItem(cBaseWidget* owner) : cStandInTarget(owner, OBJECT_TYPE_ITEM) {}
    bool IsPresent() override { return m_bPresent; }
    void SetPresent(bool present) override { m_bPresent = present; }
    bool m_bPresent = true;
};

// Records the heat the set-up hands over; 0 means no value has come yet.
class cTestBonfire : public cBonfire {
public:
    using cBonfire::cBonfire;
    void Update() override {}
    void SetHeatValue(float value) override { m_fHeat = value; }
    float m_fHeat = 0.0f;
};

// Records the countdown instead of running it, so the seconds given on the first tick can be read
// back unchanged.
class cTestMedicPlace : public cMedicPlacePlane {
public:
    using cMedicPlacePlane::cMedicPlacePlane;
    void Update() override {}
    void StartCountdown(float seconds) override { m_fCountdown = seconds; }
    float m_fCountdown = 0.0f;
};

class LevelScriptLogic : public cRulesFixture {
protected:
    // Brings an empty level into play with a road and one open task. Objects belong after this
    // call; a test that goes through several levels starts each with it and makes its objects
    // anew.
    void Start(const std::string& name) {
        LoadEmptyLevel(name, 10);
        Level().EnterPlay();
        MakeRoad(30, 0.0f, 300.0f);
        // A task never done keeps the level open.
        Level().AddTask(OBJECT_TYPE_COLLECTIBLE, "", 1, "TaskNever", 0);
    }
    // The tests count 30 ticks to a second: a 5 s marker is 150 ticks, a 25 s fog phase 750. Waits
    // are picked a little to either side of such a limit.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Makes a target in state 0, so what the rules switch later can be told from the start. What
    // data means depends on the rule under test: for the train of "659" it is the gas price.
    cStandInTarget* Named(const std::string& name, const vec2& at, int data = 0) {
        cStandInTarget* object = Make<cStandInTarget>(at);
        object->SetName(name);
        object->SetData(data);
        object->SetState(0);
        return object;
    }
    size_t Markers() { return Level().GetEffects().m_Highlights.GetMarkers().size(); }
    // Adds up the states. With objects that are in state 0 or 1, a sum equal to their number means
    // each is at 1, and 0 means none is.
    int States(const std::vector<cStandInTarget*>& objects) {
        int sum = 0;
        for (cStandInTarget* object : objects)
            sum += object->GetState();
        return sum;
    }
};

// Two objects share the name "pump". The oil one is made second, so a marker at x 500 shows that
// its kind decided and not the order of making.
TEST_F(LevelScriptLogic, AGroundAlarmIsShownOnceAndNotWhileATalkRuns) {
    Start("612");
    Named("pump", vec2{100.0f, 100.0f});
    cStandInTarget* oil = Named("pump", vec2{500.0f, 100.0f});
    oil->SetKind("oil");
    GetLevelScriptLists().m_vAlarms.push_back(AlarmRecord{"pump", 1});
    // No object has this name. The record must still leave the list and must not add a marker,
    // which the count of 1 and the empty list below check.
    GetLevelScriptLists().m_vAlarms.push_back(AlarmRecord{"nobody", 1});
    // The blocked clicks are how a running talk shows itself to the rules. Ten ticks pass so that
    // an alarm that is merely late would be caught too.
    Level().SetPlayFlags(PLAY_FLAG_CLICKS_BLOCKED);
    Ticks(10);
    EXPECT_EQ(Markers(), 0u) << "held while the talk runs";
    Level().SetPlayFlags(0);
    Tick();
    ASSERT_EQ(Markers(), 1u);
    EXPECT_EQ(Level().GetEffects().m_Highlights.GetMarkers().front()->m_fX, 500.0f) << "the oil first";
    // The marker came up one tick ago, so this makes 149 ticks, just under 5 s; the three after it
    // make 152, just over.
    Ticks(148);
    EXPECT_FALSE(Level().GetEffects().m_Highlights.GetMarkers().front()->m_bStopped);
    Ticks(3);
    // A finished marker may be gone or still listed as stopped, and both pass. The empty check has
    // to come first, since front() needs at least one marker.
    EXPECT_EQ(Markers() == 0u || Level().GetEffects().m_Highlights.GetMarkers().front()->m_bStopped, true)
        << "stopped after its 5 s";
    // Shown or without an object, both records are used up, so neither can raise its alarm a
    // second time.
    EXPECT_TRUE(GetLevelScriptLists().m_vAlarms.empty());
}

TEST_F(LevelScriptLogic, TheFogBanksOf635AlternateEveryTwentyFiveSecondsOfLevelTime) {
    Start("635");
    std::vector<cStandInTarget*> fog0 = {Named("fog0", vec2{0, 0}, 0), Named("fog0", vec2{50, 0}, 1)};
    std::vector<cStandInTarget*> fog1 = {Named("fog1", vec2{0, 50}, 0), Named("fog1", vec2{50, 50}, 1)};
    Ticks(160);
    EXPECT_EQ(States(fog0), 2) << "the first bank starts switched off";
    EXPECT_EQ(States(fog1), 0);
    // A talk holds the level's own rule.
    Level().SetPlayFlags(PLAY_FLAG_CLICKS_BLOCKED);
    // Ten seconds under the talk, which must not count. Unheld time is 160 + 580 = 740 ticks, or
    // 24.7 s, at the next check; with these 300 it would be 34.7 s and the banks would have
    // changed.
    Ticks(300);
    Level().SetPlayFlags(0);
    Ticks(580);
    EXPECT_EQ(States(fog0), 2) << "25 s of unheld level time have not passed yet";
    // Now 910 unheld ticks, 30.3 s: past the first change at 25 s and well before a second at 50
    // s, so exactly one swap is seen.
    Ticks(170);
    EXPECT_EQ(States(fog0), 0) << "fog0 rolled in";
    EXPECT_EQ(States(fog1), 2) << "fog1 rolled out";
    EXPECT_EQ(Level().GetFogPhase(), 1);
}

// Sets the scene for the evacuation: source person at x 40, crowd at 600 and plane at 1000, all at
// y 300, with a burning beacon above. The pointers are those of the last SetUpLevel; after
// ClearLevel they must not be used until it has run again.
class PlaneEvacuation : public LevelScriptLogic {
protected:
    void SetUpLevel(const std::string& name) {
        Start(name);
        m_pSource = Named("source_person", vec2{40.0f, 300.0f}, 0);
        m_pSource->SetTag("1");
        m_pCrowd = Make<cTestCrowd>(vec2{600.0f, 300.0f});
        m_pPlane = Make<cTestPlane>(vec2{1000.0f, 300.0f});
        m_pPlane->SetState(1);
        m_pBeacon = Make<cStandInTarget>(vec2{900.0f, 200.0f}, OBJECT_TYPE_BEACON);
        // State 2 is the burning beacon: the landing table below lets the plane land with 2 and
        // not with 1.
        m_pBeacon->SetState(2);
    }
    cStandInTarget* m_pSource = nullptr;
    cTestCrowd* m_pCrowd = nullptr;
    cTestPlane* m_pPlane = nullptr;
    cStandInTarget* m_pBeacon = nullptr;
};

TEST_F(PlaneEvacuation, PeopleGatherUpToSevenBoardTheArrivedPlaneAndMakeRoomForMore) {
    SetUpLevel("621");
    // One tick more than a second, so the first evacuee is there and the second, due at 60 ticks,
    // is not.
    Ticks(31);
    ASSERT_EQ(m_pCrowd->GetCrowdMemberCount(), 1) << "one evacuee a second";
    cGameObject* first = m_pCrowd->m_vMembers.front();
    EXPECT_EQ(first->GetKind(), "evacuate");
    // The evacuee may already have walked a little, so its place is checked as a range between
    // source and crowd.
    EXPECT_GE(first->GetPosition().x, 40.0f) << "from the source person";
    EXPECT_LT(first->GetPosition().x, 600.0f);
    EXPECT_EQ(static_cast<cMan*>(first)->GetState(), UNIT_GOING_OUT) << "on its way to the crowd";
    // 331 ticks in all, about 11 s. Without the limit there would be 11 evacuees; the level's own
    // count of people shows none was made outside the crowd either.
    Ticks(300);
    EXPECT_EQ(m_pCrowd->GetCrowdMemberCount(), 7) << "a full crowd stops the spawning";
    EXPECT_EQ(Level().FindObjectsByType(OBJECT_TYPE_PERSON, -1).size(), 7u);

    // This event carries the plane's pointer as a number, unlike the tap event further down, which
    // carries an object id.
    Level().OnPlayEvent(SCENE_EVENT_PLANE_STATE, reinterpret_cast<intptr_t>(m_pPlane));
    EXPECT_EQ(m_pCrowd->GetCrowdMemberCount(), 0);
    // Boarding empties the crowd's list but leaves the person in the level, so the pointer taken
    // earlier can still be read here.
    EXPECT_EQ(first->GetData(), 404);
    Ticks(31);
    EXPECT_EQ(m_pCrowd->GetCrowdMemberCount(), 1) << "room for new ones";
}

TEST_F(PlaneEvacuation, ThePlaneLandsOnlyAtNightWhileTheBeaconBurnsAndOn669OnlyWithARadar) {
    struct Case {
        const char* level;
        bool night;
        int beacon;
        bool radar;
        bool lands;
    };
    // The rows vary one condition at a time around the two that land: on "621" day or an unlit
    // beacon stops the plane, on "669" also a missing radar.
    const Case cases[] = {
        {"621", false, 2, false, false}, {"621", true, 2, false, true}, {"621", true, 1, false, false},
        {"669", true, 2, false, false},  {"669", true, 2, true, true},  {"669", false, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " night " << c.night << " beacon " << c.beacon);
        SetUpLevel(c.level);
        m_pBeacon->SetState(c.beacon);
        cTestAirport* airport = Make<cTestAirport>(vec2{800.0f, 100.0f});
        airport->SetKind("radar");
        // The radar object stands in every case, built or not, so the fourth row shows that an
        // unbuilt one is not enough, and the second that "621" does not ask for it.
        airport->m_bBuilt = c.radar;
        if (c.night)
            Level().SetNight(true);
        Tick();
        EXPECT_EQ(m_pPlane->m_iLandings > 0, c.lands);
        // Clears this case's plane, beacon and airport away, so the next case is judged by its own
        // objects alone.
        Level().ClearLevel();
    }
}

TEST_F(PlaneEvacuation, ALandedPlaneTakesOffOnceEveryBoardingPersonIsAboard) {
    SetUpLevel("621");
    // 70 ticks are 2.3 s, which gives two evacuees: the fewest with which one can be aboard while
    // the other is still walking.
    Ticks(70);
    ASSERT_EQ(m_pCrowd->GetCrowdMemberCount(), 2);
    Level().OnPlayEvent(SCENE_EVENT_PLANE_STATE, reinterpret_cast<intptr_t>(m_pPlane));
    std::vector<cGameObject*> boarding;
    // The people are looked up in the level because the event has just emptied the crowd's list.
    for (cObject* person : Level().FindObjectsByType(OBJECT_TYPE_PERSON, -1))
        boarding.push_back(static_cast<cGameObject*>(person));
    // The landed state is set by hand, since the test plane does not fly. Being carried stands for
    // being aboard.
    m_pPlane->SetState(5);
    boarding[0]->SetState(UNIT_CARRIED);
    Tick();
    EXPECT_EQ(m_pPlane->m_iTakeOffs, 0) << "one still on the way";
    boarding[1]->SetState(UNIT_CARRIED);
    Tick();
    EXPECT_EQ(m_pPlane->m_iTakeOffs, 1);
}

TEST_F(PlaneEvacuation, OnOtherLevelsAnArrivedPlaneTakesNobody) {
    SetUpLevel("612");
    cStandInUnit* waiting = Make<cStandInUnit>(vec2{600.0f, 300.0f}, OBJECT_TYPE_PERSON, 0);
    // Put in by hand, so that there is somebody the plane could take; an empty crowd would pass
    // without proving anything.
    m_pCrowd->AddCrowdMember(waiting);
    Level().OnPlayEvent(SCENE_EVENT_PLANE_STATE, reinterpret_cast<intptr_t>(m_pPlane));
    EXPECT_EQ(m_pCrowd->GetCrowdMemberCount(), 1);
    // More than 3 s, in which "621" would have sent three evacuees.
    Ticks(100);
    EXPECT_EQ(m_pCrowd->GetCrowdMemberCount(), 1) << "no evacuees either";
}

TEST_F(LevelScriptLogic, TheTrainOf659LeavesOnceTheSourcePersonsGasIsInStockAndIsPaidOnce) {
    Start("659");
    // The data is the price, 30 gas. A stock of 20 keeps the train standing; 45 lets it go and
    // leaves 45 - 30 = 15.
    cStandInTarget* source = Named("source_person", vec2{40.0f, 300.0f}, 30);
    source->SetTag("1000");
    cTestTrain* train = Make<cTestTrain>(vec2{800.0f, 300.0f});
    train->SetState(0);
    ResourceAmounts stock;
    stock.Set(RESOURCE_GAS, 20);
    Level().SetResources(stock);
    Ticks(5);
    EXPECT_EQ(train->m_iRestarts, 0);
    stock.Set(RESOURCE_GAS, 45);
    Level().SetResources(stock);
    // One tick would do; the other four give a second restart or payment the chance to show. The
    // price itself stays readable afterwards.
    Ticks(5);
    EXPECT_EQ(train->m_iRestarts, 1);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_GAS), 15);
    EXPECT_EQ(Level().GetEvacuationPrice().Get(RESOURCE_GAS), 30);
}

TEST_F(LevelScriptLogic, TheTutorialsLiftFetchesItsWorkerWithoutStartingTheClock) {
    Start("600");
    Tick();
    EXPECT_FALSE(m_Middle.m_bTutorialHold) << "a level 600 without a lift is not held";

    Level().ClearLevel();
    Start("600");
    // Lift, tagged worker and named target are all in place before the first tick, unlike in the
    // run above, so this time the level is held.
    cTestLift* lift = Make<cTestLift>(vec2{500.0f, 300.0f});
    cStandInUnit* rider = MakeWorker(vec2{0.0f, 0.0f});
    rider->SetTag("lift");
    cStandInTarget* target = Make<cStandInTarget>(vec2{480.0f, 260.0f}, OBJECT_TYPE_NODE);
    target->SetName("lift_target");
    // The lift still refuses orders, so the hold goes on and no job exists, but the worker has
    // already been put at the target's x of 480.
    Ticks(3);
    EXPECT_TRUE(m_Middle.m_bTutorialHold);
    EXPECT_EQ(rider->GetPosition().x, 480.0f);
    EXPECT_TRUE(Level().GetJobs().empty());
    // From here a single tick makes the job and ends the hold, yet the level goes on waiting for
    // the player's first order.
    lift->m_bCanTake = true;
    Tick();
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    EXPECT_EQ(Level().GetJobs().front()->m_pObject, rider);
    EXPECT_EQ(Level().GetJobs().front()->m_iUnitType, OBJECT_TYPE_LIFT);
    EXPECT_FALSE(m_Middle.m_bTutorialHold);
    EXPECT_TRUE(Level().IsWaitingForFirstOrder());
    const float elapsed = Level().GetElapsedTime();
    // One second with the job under way. The times are compared exactly because the clock must not
    // move at all.
    Ticks(30);
    EXPECT_EQ(Level().GetElapsedTime(), elapsed) << "the clock waits for the player's own order";
    EXPECT_EQ(Level().GetJobs().size(), 1u) << "ordered once";
}

// On "610" and "631" the food waits until its tap is closed: the closed tap
// stops its stream, fades its decor and brings its food back 3 s later. On
// "661" the food does not wait; there, as on the food levels, the closed
// tap's dirty water clears. On other levels a closed tap stops its stream
// and nothing more.
TEST_F(LevelScriptLogic, TheTapLevelsHideTheFoodUntilItsTapIsClosed) {
    for (const char* level : {"610", "631", "661"}) {
        SCOPED_TRACE(level);
        // True for "610" and "631", where food is hidden at first; most expectations below turn on
        // this flag.
        const bool foodLevel = std::string(level) != "661";
        Start(level);
        // The number in the name ties things together: closing tap2 concerns food2 and tap2water,
        // while food1 and tap1water must stay as they are.
        cTestItem* food = Make<cTestItem>(vec2{100.0f, 100.0f});
        food->SetName("food2");
        cTestItem* other = Make<cTestItem>(vec2{200.0f, 100.0f});
        other->SetName("food1");
        cObject* decor = Level().CreateObject(OBJECT_TYPE_DECOR, 0);
        decor->SetName("tap2");
        // Fully opaque at the start: alpha is the top byte, so the fade can be read as a fall from
        // 255.
        decor->SetColor(0xFFFFFFFFu, 0xFFFFFFFFu);
        cObject* tap = Level().CreateObject(OBJECT_TYPE_TAP, 0);
        tap->SetName("tap2");
        cObject* stream = Level().CreateObject(OBJECT_TYPE_BARRIER, 0);
        stream->SetName("tap2");
        stream->SetKind("oil");
        cObject* spray = Level().CreateObject(OBJECT_TYPE_PARTICLES_DECOR, 0);
        spray->SetName("tap2");
        spray->SetState(1);
        cDirtyWater* water = dynamic_cast<cDirtyWater*>(Level().CreateObject(OBJECT_TYPE_DIRTY_WATER, 0));
        ASSERT_NE(water, nullptr);
        water->SetName("tap2water");
        cDirtyWater* otherWater = dynamic_cast<cDirtyWater*>(Level().CreateObject(OBJECT_TYPE_DIRTY_WATER, 0));
        otherWater->SetName("tap1water");
        Tick();
        EXPECT_EQ(food->m_bPresent, !foodLevel) << "waits to appear";
        EXPECT_EQ(other->m_bPresent, !foodLevel);

        // No tick follows before the next four checks, so barrier, particles and water must have
        // changed within the event itself.
        Level().OnPlayEvent(SCENE_EVENT_TAP_DONE, tap->GetId());
        EXPECT_EQ(stream->GetState(), 1) << "the stream's barrier opens";
        EXPECT_EQ(spray->GetState(), 2) << "its particles stop";
        EXPECT_LT(water->GetFadeSpeed(), 0.0f) << "its dirty water clears";
        EXPECT_GE(otherWater->GetFadeSpeed(), 0.0f) << "the other tap's water stays";
        // Half a second of a 1 s fade: alpha is near 127, and the margin of 3 allows for rounding
        // and for the tick it starts on.
        Ticks(15);
        EXPECT_NEAR(static_cast<double>(decor->GetColor() >> 24), foodLevel ? 127.0 : 255.0, 3.0) << "half faded";
        // 31 ticks since the tap closed, just past the fade's end, while the food still has two
        // seconds to wait.
        Ticks(16);
        EXPECT_EQ(decor->GetColor() >> 24, foodLevel ? 0u : 255u);
        EXPECT_EQ(food->m_bPresent, !foodLevel);
        // 91 ticks in all, one past the 3 s.
        Ticks(60);
        EXPECT_TRUE(food->m_bPresent) << "back after 3 s";
        EXPECT_EQ(other->m_bPresent, !foodLevel) << "the other tap's food still waits";
    }
}

// Both taps closed within the 3 s of the first one's return: the first
// tap's food is not lost to the second's, it comes back at once.
TEST_F(LevelScriptLogic, TwoTapsClosedCloseTogetherBothBringTheirFoodBack) {
    Start("610");
    cTestItem* first = Make<cTestItem>(vec2{100.0f, 100.0f});
    first->SetName("food1");
    cTestItem* second = Make<cTestItem>(vec2{200.0f, 100.0f});
    second->SetName("food2");
    cObject* tap1 = Level().CreateObject(OBJECT_TYPE_TAP, 0);
    tap1->SetName("tap1");
    cObject* tap2 = Level().CreateObject(OBJECT_TYPE_TAP, 0);
    tap2->SetName("tap2");
    Tick();
    ASSERT_FALSE(first->m_bPresent);
    ASSERT_FALSE(second->m_bPresent);

    Level().OnPlayEvent(SCENE_EVENT_TAP_DONE, tap1->GetId());
    // Only one of the first food's three seconds has passed when the second tap closes.
    Ticks(30);
    Level().OnPlayEvent(SCENE_EVENT_TAP_DONE, tap2->GetId());
    // Checked without a tick between, so the second event itself must bring the first food back.
    EXPECT_TRUE(first->m_bPresent) << "the first tap's food, still waiting, comes back now";
    EXPECT_FALSE(second->m_bPresent) << "the second's waits its own 3 s";
    // Counted from the second tap's closing: the first tap's earlier start does not shorten this
    // wait.
    Ticks(91);
    EXPECT_TRUE(second->m_bPresent);
}

TEST_F(LevelScriptLogic, FirstTickSetUpsAndWatchedAchievements) {
    Start("645");
    cTestBonfire* bonfire = Make<cTestBonfire>(vec2{100.0f, 100.0f});
    // The set-up happens on a level's first tick, so the bonfire, and later the medic place, must
    // exist before it.
    Tick();
    EXPECT_FLOAT_EQ(bonfire->m_fHeat, 0.8f);

    Level().ClearLevel();
    Start("618");
    cTestMedicPlace* medic = Make<cTestMedicPlace>(vec2{100.0f, 100.0f});
    Tick();
    EXPECT_FLOAT_EQ(medic->m_fCountdown, 32.0f);

    Level().ClearLevel();
    Start("632");
    cStandInUnit* dog = Make<cStandInUnit>(vec2{100.0f, 100.0f}, OBJECT_TYPE_PERSON, 0);
    dog->SetTag("rescuedogwater");
    // With the tag still on the dog nothing may be unlocked; its disappearance is what the next
    // tick has to notice.
    Tick();
    EXPECT_TRUE(m_Middle.m_vUnlocked.empty());
    dog->SetTag("");
    Tick();
    ASSERT_FALSE(m_Middle.m_vUnlocked.empty());
    EXPECT_EQ(m_Middle.m_vUnlocked.back(), "achieve_632");

    Level().ClearLevel();
    // The list outlives ClearLevel. Left filled, it would already satisfy the check below that it
    // is not empty.
    m_Middle.m_vUnlocked.clear();
    Start("620");
    std::vector<cTestHelicopter*> helicopters;
    for (int i = 0; i < 3; ++i)
        helicopters.push_back(Make<cTestHelicopter>(vec2{100.0f * i, 100.0f}));
    // Two of three in the air are not enough; the third has to be up in the same tick.
    helicopters[0]->m_fFlightHeight = 10.0f;
    helicopters[1]->m_fFlightHeight = 10.0f;
    Tick();
    EXPECT_FALSE(Level().HasThreeHelicopters());
    helicopters[2]->m_fFlightHeight = 10.0f;
    Tick();
    // Landing one again must not take the mark back, so it records that three were once up
    // together.
    helicopters[2]->m_fFlightHeight = 0.0f;
    Tick();
    EXPECT_TRUE(Level().HasThreeHelicopters()) << "for the rest of the level";
    ASSERT_FALSE(m_Middle.m_vUnlocked.empty());
    EXPECT_EQ(m_Middle.m_vUnlocked.back(), "achieve_620");
}

} // namespace
