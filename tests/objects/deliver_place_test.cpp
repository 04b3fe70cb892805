// The plane's drop points: the delivery place's call of an idle plane, its
// package and the goods that bring its items back; the medic place's
// countdown, its warning marker, the package that resets it and the level
// lost when it runs out.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "objects/buildings/deliver_place.h"
#include "objects/effects/level_effects.h"
#include "objects/vehicles/plane.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestItem;
using units_test::cTestMan;

// Drives the two drop points through whole deliveries and countdowns, with this frame length for
// the planes and the level's ticks, also 30 a second, for the rest. A test either lets a real
// plane fly in or calls PassOver, which sends the place the plane's message at once. From there
// the package falls, lands, and either starts the goods' flight or resets the medic place's clock.
// RunUntil returns the ticks taken, so durations are checked as tick counts: two seconds are 60.
// Warning markers live in the level effects' highlights, apart from the place that holds their id.
const float kFrame = 1.0f / 30.0f;

class DropPlaces : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        for (const char* name :
             {"plane", "delivery_place0", "delivery_place_hl", "delivery_package", "highlight", "thermo0_big_back",
              "thermo0_big_progress", "thermo0_small_back", "thermo0_small_progress"})
            MakeStrip(name, 1, 48.0f, 32.0f);
        // Emptied before and again after each test, so that a marker left by one test cannot be
        // found by its id in another.
        GetLevelEffects()->m_Highlights.Clear();
    }
    void TearDown() override { GetLevelEffects()->m_Highlights.Clear(); }
    cPlane* MakePlane() { return MakeObject<cPlane>(vec2{0.0f, 0.0f}, "plane"); }
    cDeliverPlacePlane* MakeDeliverPlace(const vec2& at = vec2{500.0f, 300.0f}) {
        return MakeObject<cDeliverPlacePlane>(at, "delivery_place");
    }
    cMedicPlacePlane* MakeMedicPlace(int seconds) {
        // The last argument is the full time of the countdown in seconds: 40 makes GetTimeLeft
        // start at 40.
        return MakeObject<cMedicPlacePlane>(vec2{400.0f, 300.0f}, "medic_place", "", "", seconds);
    }
    cTestMan* MakePatient() {
        cTestMan* man = Make<cTestMan>(vec2{300.0f, 300.0f});
        // The patient's name is the same text the medic place is made with as its kind. A man with
        // this name in UNIT_ILL makes the countdown run, and taking him out of that state ends it.
        man->SetName("medic_place");
        man->SetKind("person");
        man->SetState(UNIT_ILL);
        return man;
    }
    // The plane's frames and the level's ticks together until the test
    // holds; the ticks taken, or -1.
    int RunUntil(cPlane* plane, const std::function<bool()>& test, int limit = 5000) {
        // The test is asked after the tick, so the smallest answer is 1 even if the condition held
        // beforehand. The limit of 5000 ticks is about 167 seconds; callers compare with 0 so that
        // a timeout's -1 fails them. Without a plane just the level advances.
        for (int n = 1; n <= limit; ++n) {
            if (plane)
                plane->UpdateFrame(kFrame);
            Tick();
            if (test())
                return n;
        }
        return -1;
    }
    // A plane passes over the place now, at the height above it.
    void PassOver(cObject* place, float height) {
        cPlane* plane = MakePlane();
        // The place takes the height of the drop from the difference in y, so a height of 100
        // gives a package 100 units up and a negative height puts the plane below the place.
        plane->SetPosition(vec2{place->GetPosition().x, place->GetPosition().y + height});
        place->OnMessage(OBJECT_MSG_PLANE_OVER, reinterpret_cast<intptr_t>(plane));
    }
    bool MarkerShows(int32_t id) {
        HighlightPulse* marker = GetLevelEffects()->m_Highlights.Find(id);
        // A stopped marker may still be found among the highlights, so finding it is not enough to
        // say that it shows.
        return marker && !marker->m_bStopped;
    }
};

TEST_F(DropPlaces, ADeliveryWaitsForAFreePlaneAndEndsWhenItIsBackIdle) {
    cDeliverPlacePlane* place = MakeDeliverPlace();
    cPlane* plane = MakePlane();
    units_test::cTestTarget* elsewhere = MakeTarget(vec2{1000.0f, 300.0f}, OBJECT_TYPE_DELIVER_PLACE_PLANE);
    EXPECT_EQ(0, place->GetLevelNumber());
    EXPECT_EQ(OBJECT_TYPE_WORKER, place->GetNeededUnitType());
    EXPECT_EQ(100, place->GetPrice().Get(RESOURCE_MONEY));
    Stock(0, 0, 500);

    // Keeps the only plane busy with another target, which makes the place's first calls fail for
    // want of a plane.
    plane->FlyTo(elsewhere);
    EXPECT_EQ(ACTION_NO_PLANE_FREE, place->GetActionStatus());
    // The worker keeps calling while no plane is free.
    EXPECT_EQ(WORK_STARTED, place->Work(kFrame));
    EXPECT_EQ(nullptr, place->GetAssignedPlane());
    ASSERT_GT(RunUntil(plane, [&] { return plane->GetState() == PLANE_IDLE; }), 0);
    EXPECT_EQ(ACTION_POSSIBLE, place->GetActionStatus());

    // The result is the same as for the call without a free plane. What tells them apart is the
    // assigned plane, so both are checked.
    EXPECT_EQ(WORK_STARTED, place->Work(kFrame));
    EXPECT_EQ(plane, place->GetAssignedPlane());
    EXPECT_EQ(place, plane->GetTargetObject());
    EXPECT_EQ(WORK_RUNNING, place->Work(kFrame));
    ASSERT_GT(RunUntil(plane, [&] { return place->GetDrop().IsFalling(); }), 0);
    EXPECT_EQ(WORK_RUNNING, place->Work(kFrame));
    // The work lasts until the plane is idle again, not merely until the package drops: Work still
    // says WORK_RUNNING while it falls.
    ASSERT_GT(RunUntil(plane, [&] { return plane->GetState() == PLANE_IDLE; }), 0);
    EXPECT_EQ(WORK_IDLE, place->Work(kFrame));
    EXPECT_EQ(nullptr, place->GetAssignedPlane());
    EXPECT_EQ(0, place->GetArrived());
}

TEST_F(DropPlaces, TheLandedPackageFliesGoodsToTheItemsThatAreGone) {
    Level().SetName("607");
    cDeliverPlacePlane* place = MakeDeliverPlace();
    cTestItem* gone = Make<cTestItem>(vec2{600.0f, 350.0f});
    cTestItem* present = Make<cTestItem>(vec2{650.0f, 350.0f});
    // Only an item that is not present gets goods sent to it, so one flight is expected for the
    // two produced items.
    gone->m_bPresent = false;
    place->AddProducedItem(gone);
    place->AddProducedItem(present);

    // A plane below the place drops nothing.
    PassOver(place, -10.0f);
    EXPECT_FALSE(place->GetDrop().IsFalling());
    PassOver(place, 100.0f);
    ASSERT_TRUE(place->GetDrop().IsFalling());
    EXPECT_FLOAT_EQ(100.0f, place->GetDrop().m_fHeight);
    // A second pass while it falls changes nothing.
    PassOver(place, 250.0f);
    EXPECT_FLOAT_EQ(100.0f, place->GetDrop().m_fHeight);

    // 100 units at 50 units a second.
    const int fall = RunUntil(nullptr, [&] { return !place->GetDrop().IsFalling(); });
    // 100 / 50 is two seconds, or 60 ticks; one tick of slack covers the rounding of the summed
    // steps.
    EXPECT_NEAR(60, fall, 1);
    EXPECT_EQ(std::vector<std::string>{"achieve_607"}, m_Middle.m_vUnlocked);
    ASSERT_NE(nullptr, place->GetFlyingGoods());
    ASSERT_EQ(1u, place->GetFlyingGoods()->GetFlights().size());
    EXPECT_EQ(gone, place->GetFlyingGoods()->GetFlights().front().m_pObject);
    EXPECT_TRUE(m_Rules.m_vRespawned.empty());
    // The goods fly for one second more, and the item is brought back on their arrival, not on the
    // landing of the package. The place then drops its pointer to them.
    EXPECT_NEAR(30, RunUntil(nullptr, [&] { return !m_Rules.m_vRespawned.empty(); }), 1);
    EXPECT_EQ(std::vector<cGameObject*>{gone}, m_Rules.m_vRespawned);
    EXPECT_TRUE(gone->m_bPresent);
    EXPECT_EQ(nullptr, place->GetFlyingGoods());
}

TEST_F(DropPlaces, AMedicPlaceWithoutPatientsNeverCountsDown) {
    cMedicPlacePlane* place = MakeMedicPlace(40);
    EXPECT_EQ(OBJECT_TYPE_PLANE, place->GetNeededUnitType());
    EXPECT_EQ(100, place->GetPrice().Get(RESOURCE_GAS));
    // 45 seconds, five more than the full time, so a clock that ran without patients would have
    // reached zero.
    for (int i = 0; i < 30 * 45; ++i)
        Tick();
    EXPECT_TRUE(place->IsAllCured());
    EXPECT_FLOAT_EQ(40.0f, place->GetTimeLeft());
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
    EXPECT_EQ(-1, place->GetMarkerId());
}

TEST_F(DropPlaces, TheCountdownWarnsUnderThirtySecondsAndLosesTheLevelAtZero) {
    cMedicPlacePlane* place = MakeMedicPlace(40);
    MakePatient();
    // Ten seconds, then the warning.
    const int warn = RunUntil(nullptr, [&] { return place->GetMarkerId() != -1; });
    // From 40 seconds down to 30 takes ten seconds, 300 ticks.
    EXPECT_NEAR(300, warn, 2);
    EXPECT_TRUE(MarkerShows(place->GetMarkerId()));
    EXPECT_FLOAT_EQ(0.8f, place->GetCureBar().m_fBlendSpeed);
    // The bar starts at 0.3 and fills the other 0.7 with the share of time used: 10 of 40 seconds
    // gives 0.3 + 0.175 = 0.475. At zero it reaches 1.
    EXPECT_NEAR(0.3f + 0.7f * 10.0f / 40.0f, place->GetCureBar().m_fValue, 0.01f);
    const int end = RunUntil(nullptr, [&] { return !m_Rules.m_vFailTexts.empty(); });
    // Counted from the warning, not from the start: the 30 seconds left are 900 ticks.
    EXPECT_NEAR(900, end, 2);
    EXPECT_EQ(std::vector<std::string>{"GameOver_TimerCure"}, m_Rules.m_vFailTexts);
    EXPECT_FLOAT_EQ(0.0f, place->GetTimeLeft());
    EXPECT_FLOAT_EQ(1.0f, place->GetCureBar().m_fValue);
    // A finished countdown fails the level once.
    for (int i = 0; i < 60; ++i)
        Tick();
    EXPECT_EQ(1u, m_Rules.m_vFailTexts.size());
}

// The player reads a tutorial text: the cure waits for him.
TEST_F(DropPlaces, WhileATutorialTextShowsTheCountdownStandsStill) {
    cMedicPlacePlane* place = MakeMedicPlace(40);
    MakePatient();
    m_Rules.m_bTutorialTextShown = true;
    // The -1 is the wanted answer: in 60 seconds, longer than the whole countdown, the time never
    // fell below 40.
    EXPECT_EQ(-1, RunUntil(
                      nullptr, [&] { return place->GetTimeLeft() < 40.0f; }, 30 * 60));
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
    m_Rules.m_bTutorialTextShown = false;
    EXPECT_NEAR(1200, RunUntil(nullptr, [&] { return !m_Rules.m_vFailTexts.empty(); }), 2);
}

TEST_F(DropPlaces, AnOrderPausesTheCountdownAndTheLandedPackageResetsIt) {
    cMedicPlacePlane* place = MakeMedicPlace(40);
    MakePatient();
    ASSERT_GT(RunUntil(nullptr, [&] { return place->GetMarkerId() != -1; }), 0);
    // Kept aside because the place forgets the id on the reset, and the test still has to ask
    // whether that marker went out.
    const int32_t marker = place->GetMarkerId();
    LevelJob job;
    // The queued order alone stops the clock, before a plane has set off. The job is passed by
    // address and lives to the end of the test.
    place->OnMessage(OBJECT_MSG_JOB_QUEUED, reinterpret_cast<intptr_t>(&job));
    const float paused = place->GetTimeLeft();
    for (int i = 0; i < 90; ++i)
        Tick();
    EXPECT_FLOAT_EQ(paused, place->GetTimeLeft());

    PassOver(place, 50.0f);
    ASSERT_GT(RunUntil(nullptr, [&] { return !place->GetDrop().IsFalling(); }), 0);
    EXPECT_EQ(0, place->GetOnTheWay());
    // Reset to the full time and counting again; the warning goes.
    EXPECT_NEAR(40.0f, place->GetTimeLeft(), 0.05f);
    EXPECT_EQ(-1, place->GetMarkerId());
    EXPECT_FALSE(MarkerShows(marker));
    EXPECT_FLOAT_EQ(-0.8f, place->GetCureBar().m_fBlendSpeed);
    Tick();
    EXPECT_LT(place->GetTimeLeft(), 40.0f);
}

TEST_F(DropPlaces, CuredPatientsStopTheCountdownAndTheWarning) {
    // Twenty seconds are below the warning limit of 30 from the start, so one tick is enough to
    // raise the marker.
    cMedicPlacePlane* place = MakeMedicPlace(20);
    cTestMan* patient = MakePatient();
    Tick();
    EXPECT_NE(-1, place->GetMarkerId());
    patient->SetState(UNIT_WAITING); // on duty: cured
    Tick();
    EXPECT_TRUE(place->IsAllCured());
    EXPECT_EQ(-1, place->GetMarkerId());
    const float left = place->GetTimeLeft();
    for (int i = 0; i < 30 * 25; ++i)
        Tick();
    EXPECT_FLOAT_EQ(left, place->GetTimeLeft());
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
}

TEST_F(DropPlaces, WithoutAFullTimeTheLevelNeverFailsButTheWarningShows) {
    // With a full time of 0 there is no time to run out, so the place must treat it apart from a
    // countdown that has reached zero: the warning and the full bar appear, the loss does not.
    cMedicPlacePlane* place = MakeMedicPlace(0);
    MakePatient();
    Tick();
    EXPECT_NE(-1, place->GetMarkerId());
    for (int i = 0; i < 300; ++i)
        Tick();
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
    EXPECT_FLOAT_EQ(1.0f, place->GetCureBar().m_fValue);
    EXPECT_NE(std::string::npos, place->GetHintText().find(" 00:00"));
}

} // namespace
