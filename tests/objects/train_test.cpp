// The train: its wagons from the tag, its track across the level, its runs
// from entry to exit and back after its data's seconds, braking and waiting
// for a closed barrier, stopping once at a built station; and the station's
// stop: a plain wait, goods flying to its items, people of the crowd taken
// aboard ten at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objects/units/crowd.h"
#include "objects/vehicles/train.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestMan;

// A crowd whose members and area the test sets.
class cTestCrowd : public cCrowd {
public:
    using cCrowd::cCrowd;
    std::vector<cMan*> GetCrowdMembers() override { return m_vMembers; }
    // The limit itself is outside, and y plays no part. With the default of 1.0e9 nobody is
    // refused for their place unless a test lowers it.
    bool IsInsideCrowdArea(const vec2& point) override { return point.x < m_fAreaRight; }
    void RemoveCrowdMember(cMan* member) override {
        m_vMembers.erase(std::find(m_vMembers.begin(), m_vMembers.end(), member));
    }

    std::vector<cMan*> m_vMembers;
    float m_fAreaRight = 1.0e9f;
};

// A tick is a thirtieth of a second, so the tests turn seconds into ticks by 30: train data of 10
// means 300 ticks before departure, a station's wait of 2 seconds means 60.
class Train : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeStrip("train", 5, 100.0f, 56.0f);
        MakeStrip("railstation0", 2, 128.0f, 88.0f);
        MakeStrip("railstation0_br", 4, 128.0f, 88.0f);
        Level().SetLevelSize(1366.0f, 768.0f);
    }
    // A point of the track, the distance along it from the train's place.
    static vec2 Along(const vec2& from, float distance) {
        return vec2{from.x + cTrain::kDirection.x * distance, from.y + cTrain::kDirection.y * distance};
    }
    cTrain* MakeTrain(const std::string& tag, int data, const vec2& at = kPlace) {
        cTrain* train = MakeObject<cTrain>(at, "train", tag, "train", data);
        return train;
    }
    cTerminal* MakeStation(const vec2& at, bool built) {
        return MakeObject<cTerminal>(at, "railstation", built ? "0" : "");
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Returns the ticks taken, or -1 when the limit runs out, so ASSERT_GT with 0 ends a test
    // whose train does not get there. The default of 3000 ticks is 100 seconds of play.
    template <class Test>
    int Until(Test test, int limit = 3000) {
        return TicksUntil(test, limit);
    }
    bool Played(const std::string& sound) {
        // These tests load no sound buffers, so a sound that the train asks for ends up among the
        // missing ones. Loading a buffer under that name would turn this answer to false.
        const std::vector<std::string> missing = MissingSounds();
        return std::find(missing.begin(), missing.end(), sound) != missing.end();
    }

    static const vec2 kPlace;
};

const vec2 Train::kPlace = {100.0f, 500.0f};

TEST_F(Train, TheTagsLettersMakeTheWagonsAndTheirSpacing) {
    // The letters l, g, f, w and p give 0 to 4. Other characters are skipped, so "l-g g" gives
    // three wagons, and a tag without a known letter still gives one wagon of number 0.
    const struct {
        const char* tag;
        std::vector<int32_t> wagons;
    } rows[] = {
        {"lgfwp", {0, 1, 2, 3, 4}},
        {"xyz", {0}},
        {"", {0}},
        {"l-g g", {0, 1, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        cTrain* train = MakeTrain(row.tag, 0);
        EXPECT_EQ(train->GetWagons(), row.wagons);
        EXPECT_EQ(train->GetBounces().size(), row.wagons.size());
    }
    cTrain* train = MakeTrain("lgp", 0);
    EXPECT_FLOAT_EQ(train->GetWagonOffset(0).x, 0.0f);
    const vec2 two = train->GetWagonOffset(2);
    EXPECT_NEAR(two.x, -(105.0f + 103.0f) * cTrain::kDirection.x, 1e-3f);
    EXPECT_NEAR(two.y, -(105.0f + 103.0f) * cTrain::kDirection.y, 1e-3f);
    // With three wagons, index 3 is one past the last: it gives the length of the whole train, 105
    // + 103 + 115 = 323 units.
    EXPECT_NEAR(train->GetWagonOffset(3).x, -(105.0f + 103.0f + 115.0f) * cTrain::kDirection.x, 1e-3f);
}

TEST_F(Train, TheTrackRunsFromTheLeftEdgeToTheLowerEdge) {
    cTrain* near = MakeTrain("l", 0);
    near->SetupTrack();
    // The line through (100, 500) meets x = 0 at y = 542.9; from there 30
    // units back, and out through y = 0.
    const vec2 entry{0.0f, 500.0f + 100.0f / cTrain::kDirection.x * -cTrain::kDirection.y};
    EXPECT_NEAR(near->GetTrackStart().x, entry.x - 30.0f * cTrain::kDirection.x, 0.05f);
    EXPECT_NEAR(near->GetTrackStart().y, entry.y - 30.0f * cTrain::kDirection.y, 0.05f);
    EXPECT_NEAR(near->GetTrackEnd().y, 0.0f, 0.01f);
    EXPECT_GT(near->GetTrackEnd().x, 1200.0f);

    // Far from the edge the track starts 100 units behind the train.
    cTrain* far = MakeTrain("l", 0, vec2{600.0f, 500.0f});
    far->SetupTrack();
    EXPECT_NEAR(far->GetTrackStart().x, 600.0f - 100.0f * cTrain::kDirection.x, 0.01f);
    EXPECT_NEAR(far->GetTrackStart().y, 500.0f - 100.0f * cTrain::kDirection.y, 0.01f);
}

TEST_F(Train, ATrainWithoutDataStaysOutsideAndOneWithTenSecondsComesBackAfterEachExit) {
    cTrain* idle = MakeTrain("l", 0);
    idle->SetupTrack();
    cTrain* train = MakeTrain("lg", 10);
    train->SetupTrack();
    // Stops one tick short of the 300 that make 10 seconds, to pin the departure to the exact
    // tick.
    Ticks(299);
    EXPECT_EQ(train->GetState(), TRAIN_OUTSIDE);
    Tick();
    EXPECT_EQ(train->GetState(), TRAIN_RUNNING);
    EXPECT_FLOAT_EQ(train->GetSpeedFactor(), 1.0f);
    EXPECT_TRUE(Played("train_start"));

    const int run = Until([&] { return train->GetState() == TRAIN_OUTSIDE; });
    ASSERT_GT(run, 0);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_TRAIN_UPDATE).size(), 1u);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).back(), 1001);
    EXPECT_GE(train->GetPosition().x, train->GetTrackEnd().x);
    // The timer is loaded with the data's seconds again on leaving, so the wait between runs is as
    // long as the first: 10 * 30 = 300 ticks.
    EXPECT_FLOAT_EQ(train->GetRestartTimer(), 10.0f);
    const int again = Until([&] { return train->GetState() == TRAIN_RUNNING; });
    EXPECT_NEAR(again, 300, 1);
    EXPECT_EQ(idle->GetState(), TRAIN_OUTSIDE);
}

TEST_F(Train, AClosedBarrierOnTheTrackStopsTheTrainUntilItOpens) {
    MakeRoad(Line(2, 0.0f, 0.0f));
    cBarrier* barrier = MakeObject<cBarrier>(Along(kPlace, 400.0f), "tree00");
    cBarrier* aside = MakeObject<cBarrier>(vec2{100.0f, 100.0f}, "tree00");
    cTrain* train = MakeTrain("l", 1);
    train->SetupTrack();
    // Only the barrier on the line is collected. At x = 100 the track has y = 500, which leaves
    // the other barrier, at y = 100, far off it.
    ASSERT_EQ(train->GetObstacles().size(), 1u);
    EXPECT_EQ(train->GetObstacles().front(), barrier);
    (void)aside;

    ASSERT_GT(Until([&] { return train->GetState() == TRAIN_AT_BARRIER; }), 0);
    EXPECT_EQ(train->GetBlocker(), barrier);
    const float gap = std::sqrt(vec2::Subtract(train->GetPosition(), barrier->GetPosition()).LengthSquared());
    // Braking begins 50 units outside the barrier's radius and lasts a second, in which the train
    // covers less than 40 units. It therefore halts between 10 and 50 units from that radius.
    EXPECT_LT(gap, barrier->GetRadius() + 50.0f);
    EXPECT_GT(gap, barrier->GetRadius() + 50.0f - 40.0f) << "a second of braking from full speed";
    EXPECT_TRUE(Played("train_signal"));
    ASSERT_EQ(Level().Posted(SCENE_EVENT_TRAIN).size(), 1u);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_TRAIN).front(), reinterpret_cast<intptr_t>(train));
    // Two more seconds change nothing: the barrier's state ends this stop, not a timer.
    Ticks(60);
    EXPECT_EQ(train->GetState(), TRAIN_AT_BARRIER);

    barrier->SetState(BARRIER_OPENED);
    // One tick is enough to leave the waiting state, but the speed starts from zero and needs 30
    // ticks, one second, to be full again.
    Tick();
    EXPECT_EQ(train->GetState(), TRAIN_RUNNING);
    EXPECT_FLOAT_EQ(train->GetSpeedFactor(), 0.0f);
    const int full = Until([&] { return train->GetSpeedFactor() >= 1.0f; });
    EXPECT_NEAR(full, 30, 1);
}

TEST_F(Train, ATrainStopsOnceAtABuiltStationAndPassesARuin) {
    cTerminal* ruin = MakeStation(Along(kPlace, 300.0f), false);
    cTerminal* station = MakeStation(Along(kPlace, 700.0f), true);
    EXPECT_EQ(ruin->GetPrice().Get(RESOURCE_WOOD), 50);
    EXPECT_FLOAT_EQ(ruin->GetWorkTime(), 8.0f);
    EXPECT_FLOAT_EQ(station->GetWaitTime(), 2.0f);
    EXPECT_TRUE(station->GetPrice().IsEmpty());
    cTrain* train = MakeTrain("l", 1);
    train->SetupTrack();
    // Both stations are on the list and the ruin comes 400 units earlier, so a first stop at the
    // second one shows that the ruin was passed.
    ASSERT_EQ(train->GetStations().size(), 2u);

    ASSERT_GT(Until([&] { return train->GetState() == TRAIN_AT_STATION; }), 0);
    EXPECT_EQ(train->GetLastStation(), station);
    const int wait = Until([&] { return train->GetState() == TRAIN_RUNNING; });
    EXPECT_NEAR(wait, 60, 1);
    // The train is still at the station when it moves off, so it has to remember where it last
    // stopped; without that it would halt again on the spot.
    EXPECT_EQ(Until([&] { return train->GetState() == TRAIN_AT_STATION; }, 400), -1);

    // The next run stops there again.
    ASSERT_GT(Until([&] { return train->GetState() == TRAIN_OUTSIDE; }), 0);
    ASSERT_GT(Until([&] { return train->GetState() == TRAIN_AT_STATION; }), 0);
}

TEST_F(Train, AStationWithItemsAndNoTrainEndsTheStopAtOnce) {
    cTerminal* station = MakeStation(vec2{400.0f, 300.0f}, true);
    units_test::cTestItem* item = Make<units_test::cTestItem>(vec2{500.0f, 300.0f});
    item->m_bPresent = false;
    station->AddProducedItem(item);
    // The answer 1 means that the stop goes on, 0 that it is over. The gone item would call for
    // goods, but there is no train for them to start from, so nothing flies or respawns. The
    // achievement is unlocked all the same.
    EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 0);
    EXPECT_EQ(station->GetFlyingGoods(), nullptr);
    EXPECT_NE(std::find(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), "achieve_016"),
              m_Middle.m_vUnlocked.end());
    EXPECT_TRUE(m_Rules.m_vRespawned.empty());
}

TEST_F(Train, AStationsGoodsFlyFromTheTrainToTheItemsThatAreGone) {
    cTerminal* station = MakeStation(vec2{400.0f, 300.0f}, true);
    MakeTrain("lg", 0, vec2{380.0f, 300.0f});
    units_test::cTestItem* gone[2];
    for (int i = 0; i < 2; ++i) {
        gone[i] = Make<units_test::cTestItem>(vec2{500.0f + 40.0f * i, 300.0f});
        gone[i]->m_bPresent = false;
        station->AddProducedItem(gone[i]);
    }
    units_test::cTestItem* present = Make<units_test::cTestItem>(vec2{600.0f, 300.0f});
    station->AddProducedItem(present);

    EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 1);
    ASSERT_NE(station->GetFlyingGoods(), nullptr);
    EXPECT_EQ(station->GetFlyingGoods()->GetFlights().size(), 2u);
    // Counting starts at 1 because the call above already used the first tick. The limit of 300
    // keeps a flight that does not land from hanging the test.
    int ticks = 1;
    while (station->UpdateBoarding(cObject::kTickSeconds) == 1 && ticks < 300)
        ++ticks;
    // The second flight waits a second and flies another.
    EXPECT_NEAR(ticks, 60, 2);
    EXPECT_EQ(m_Rules.m_vRespawned.size(), 2u);
    EXPECT_EQ(station->GetFlyingGoods(), nullptr);
}

TEST_F(Train, OnTheBoardingLevelsACrowdOf23NeedsThreeVisits) {
    MakeUnitSprites();
    Level().SetName("628");
    cTerminal* station = MakeStation(vec2{400.0f, 300.0f}, true);
    EXPECT_EQ(station->GetActionStatus(), -1);
    cTestCrowd* crowd = Make<cTestCrowd>(vec2{200.0f, 200.0f});
    std::vector<cTestMan*> people;
    for (int i = 0; i < 23; ++i) {
        cTestMan* man = Make<cTestMan>(vec2{100.0f + i, 200.0f});
        man->SetKind("person");
        crowd->m_vMembers.push_back(man);
        people.push_back(man);
    }
    EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 0) << "no train: nobody is sent";
    MakeTrain("lggg", 0, vec2{400.0f, 300.0f});

    // Each round is one visit: the first call picks people, the second still waits for them, and
    // the third, once they are carried, takes them off the crowd and ends the stop. 23 people make
    // 10 + 10 + 3.
    for (int expected : {10, 10, 3}) {
        SCOPED_TRACE(expected);
        const size_t before = crowd->m_vMembers.size();
        EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 1);
        std::vector<cMan*> sent;
        // The station writes 628 into the data of those it sends, on level 659 too, so it is a
        // mark and not the level's name. People carried earlier have left the list and are not
        // counted twice.
        for (cMan* member : crowd->m_vMembers)
            if (member->GetData() == 628)
                sent.push_back(member);
        ASSERT_EQ(sent.size(), static_cast<size_t>(expected));
        for (cMan* member : sent) {
            EXPECT_EQ(member->GetLayer(), 2);
            EXPECT_EQ(member->GetState(), UNIT_GOING_OUT);
        }
        EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 1) << "waiting until all are aboard";
        // The test plays the units' part here, since no level ticks run that would walk them to
        // the train.
        for (cMan* member : sent)
            member->SetState(UNIT_CARRIED);
        EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 0);
        EXPECT_EQ(crowd->m_vMembers.size(), before - expected);
        EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).back(), OBJECT_TYPE_PERSON);
    }
    EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 0) << "nobody left: the train goes on";
}

TEST_F(Train, MembersOnTheirWayOutsideTheCrowdsAreaAreLeftBehind) {
    MakeUnitSprites();
    Level().SetName("659");
    cTerminal* station = MakeStation(vec2{400.0f, 300.0f}, true);
    MakeTrain("lggg", 0, vec2{400.0f, 300.0f});
    cTestCrowd* crowd = Make<cTestCrowd>(vec2{200.0f, 200.0f});
    crowd->m_fAreaRight = 150.0f;
    cTestMan* away = Make<cTestMan>(vec2{300.0f, 200.0f});
    away->SetKind("person");
    away->SendTo(PointList{vec2{300.0f, 200.0f}, vec2{320.0f, 200.0f}}, LevelJobHandle());
    cTestMan* inside = Make<cTestMan>(vec2{100.0f, 200.0f});
    inside->SetKind("person");
    // The walker, at x = 300 beyond the limit of 150, comes first in the list, so taking the
    // second member shows that the walker was passed over.
    crowd->m_vMembers = {away, inside};
    EXPECT_EQ(station->UpdateBoarding(cObject::kTickSeconds), 1);
    EXPECT_NE(away->GetData(), 628);
    EXPECT_EQ(inside->GetData(), 628);
}

} // namespace
