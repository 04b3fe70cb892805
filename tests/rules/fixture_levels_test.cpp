// Small levels of the test fixtures (tests/fixtures/levels) played on the
// level screen with the data set's atlases: each is started as the focus
// starts a level, the player's clicks are given as orders, and the level is
// won by the task it is made for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/buildings/generator.h"
#include "objects/item_side.h"
#include "objects/vehicles/plane.h"
#include "objects/vehicles/train.h"
#include "scene/level_file.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/level/level_build.h"

namespace {

using rules_test::cRulesFixture;

// Plays a small level from its text to its win. StartFixtureLevel puts the level into play, a
// click gives the order, and TicksUntil runs the level until the expected state comes or the limit
// is reached.
class FixtureLevels : public cRulesFixture {
protected:
    FixtureLevels() {
        m_Middle.CreateFolders();
        m_Middle.LogonPlayer("");
    }
    void SetUp() override {
        // The objects take their sizes from their pictures, as in the game.
        for (const char* atlas : {"units", "buildings", "barriers", "places", "vehicles", "items"})
            ASSERT_TRUE(LoadDataAtlas(atlas)) << atlas;
    }

    // tests/fixtures/levels/<name>.txt in level buffer index, <name>.lua as
    // its level script, started as the focus starts a level and in play.
    bool StartFixtureLevel(const std::string& name, int index) {
        const std::string base = qim_test::FixturesDir() + "/levels/" + name;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!levelc::CompileLevelText(qim_test::cTempFolders::ReadFile(base + ".txt"), bytes, error)) {
            // Fatal assertions work only in functions that return void, so the failure is recorded
            // here and false makes the caller's ASSERT_TRUE stop the test.
            ADD_FAILURE() << name << ": " << error;
            return false;
        }
        qim::cByteStream& buffer = *m_Middle.GetLevelBuffer(index);
        buffer.GetData() = bytes;
        LevelFileHeader header;
        // The script's file name comes from the level name in the compiled header, not from the
        // fixture's name or the buffer index, so the header has to be read before the script is
        // written.
        ReadLevelFileHeader(buffer, header);
        WriteStatic("level/level" + header.m_sLevelName + ".lua", qim_test::cTempFolders::ReadFile(base + ".lua"));
        // The buffer, the script and the current index are all in place before BeginLevel is
        // called.
        m_Middle.m_iCurrent = index;
        if (!Level().BeginLevel())
            return false;
        Level().EnterPlay();
        Level().SetPlayFlags(0);
        return true;
    }

    // Ticks of the level, each with its frame, until the test holds (at most
    // limit); the ticks run, or -1.
    int TicksUntil(const std::function<bool()>& test, int limit) {
        // The test is asked after each tick, never before the first, so a condition that already
        // holds gives 1. Callers compare the result with 0, which the -1 of a passed limit fails.
        for (int n = 1; n <= limit; ++n) {
            Tick();
            Level().Update(cObject::kTickSeconds);
            if (test())
                return n;
        }
        return -1;
    }

    // Null when the level has no object of the type, and also when the first one found is not a T,
    // so callers check the pointer before use.
    template <class T>
    T* First(int32_t type) {
        const ObjectList found = Level().FindObjectsByType(type, -1);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    cGameObject* Named(const std::string& name) {
        const ObjectList found = Level().FindObjectsByName(name, -1);
        return found.empty() ? nullptr : dynamic_cast<cGameObject*>(found.front());
    }

    // Won: every task done and the parade toward the finish window begun.
    bool IsWon() { return Level().AreAllTasksDone() && Level().GetFinishDelay() > 0.0f && !Level().IsFailed(); }
    // Needs a level with at least one task, as the front of an empty list is undefined.
    const LevelTask& OnlyTask() { return Level().GetTasks().front(); }
};

TEST_F(FixtureLevels, TheTrainWaitsForItsWayToBeClearedAndItsRunThroughWinsTheLevel) {
    ASSERT_TRUE(StartFixtureLevel("train_way", 40));
    cTrain* train = First<cTrain>(OBJECT_TYPE_TRAIN);
    cGameObject* tree = Named("tree1");
    ASSERT_NE(train, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(Level().GetTasks().size(), 1u);
    EXPECT_EQ(OnlyTask().m_iType, TASK_TRAIN_THROUGH);
    ASSERT_EQ(train->GetObstacles().size(), 1u) << "the tree lies across the track";
    // Up to 900 ticks, 30 seconds, for the train to reach the tree. Waiting for the stop before
    // the click shows that the tree really held it.
    ASSERT_GT(TicksUntil([&] { return train->GetState() == 2; }, 900), 0) << "stopped at the tree";
    EXPECT_EQ(OnlyTask().m_iProgress, 0);
    Level().OnObjectClick(tree);
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    ASSERT_GT(TicksUntil([&] { return tree->GetState() == 1; }, 900), 0) << "the worker clears the tree";
    ASSERT_GT(TicksUntil([&] { return IsWon(); }, 1500), 0) << "state " << train->GetState();
    EXPECT_EQ(OnlyTask().m_iProgress, 1);
    // The train stands at or past the end of its track, so the win came with the run through and
    // not with the clearing of the tree.
    EXPECT_GE(train->GetPosition().x, train->GetTrackEnd().x);
}

TEST_F(FixtureLevels, ThePlaneCalledToADeliveryPlaceLeavesAndItsGoingWinsTheLevel) {
    ASSERT_TRUE(StartFixtureLevel("plane_gone", 41));
    // No level script names this task: the level gets it here.
    Level().AddTask(TASK_PLANE_GONE, "", 1, "TaskPlaneGone", 0);
    cPlane* plane = First<cPlane>(OBJECT_TYPE_PLANE);
    cGameObject* place = First<cGameObject>(OBJECT_TYPE_DELIVER_PLACE_PLANE);
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(place, nullptr);
    // The order is given on the delivery place, not on the plane; the one job it makes sends the
    // worker who calls the plane.
    Level().OnObjectClick(place);
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    ASSERT_GT(TicksUntil([&] { return plane->GetState() == PLANE_FLYING; }, 600), 0) << "the worker calls it";
    // Taking off is not enough: the task is still open while the plane flies and is done only once
    // it has gone.
    EXPECT_FALSE(Level().AreAllTasksDone());
    ASSERT_GT(TicksUntil([&] { return IsWon(); }, 900), 0) << "at x " << plane->GetGroundPoint().x;
    EXPECT_EQ(plane->GetState(), PLANE_IDLE);
    EXPECT_EQ(OnlyTask().m_iProgress, 1);
}

TEST_F(FixtureLevels, TheSwarmsDrivenOffByATechGeneratorWinTheLevel) {
    ASSERT_TRUE(StartFixtureLevel("swarm_driven", 42));
    cGenerator* generator = First<cGenerator>(OBJECT_TYPE_GENERATOR);
    ASSERT_NE(generator, nullptr);
    ASSERT_EQ(generator->GetLinked().size(), 2u);
    ASSERT_EQ(Level().GetTasks().size(), 1u);
    EXPECT_EQ(OnlyTask().m_iType, TASK_SWARM_DONE);
    Level().OnObjectClick(generator);
    ASSERT_GT(TicksUntil([&] { return generator->GetState() == GENERATOR_RUNNING; }, 600), 0);
    EXPECT_FALSE(Level().AreAllTasksDone());
    ASSERT_GT(TicksUntil([&] { return IsWon(); }, 900), 0) << "gas " << Level().GetResources().Get(RESOURCE_GAS);
    EXPECT_EQ(generator->GetState(), GENERATOR_DONE);
    for (cGameObject* swarm : generator->GetLinked())
        EXPECT_EQ(swarm->GetTag(), "swarm_done");
    // Each cycle takes 8 gas, so 120 of the 200 must be left. More would mean the swarms went too
    // early, less that the generator ran on.
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_GAS), 200 - 10 * 8) << "ten cycles";
}

TEST_F(FixtureLevels, AClosedTapStopsItsStreamAndItsFoodComesBack) {
    ASSERT_TRUE(StartFixtureLevel("tap_food", 31));
    cTap* tap = First<cTap>(OBJECT_TYPE_TAP);
    cGameObject* stream = First<cGameObject>(OBJECT_TYPE_BARRIER);
    cObject* spray = First<cObject>(OBJECT_TYPE_PARTICLES_DECOR);
    cObject* decor = First<cObject>(OBJECT_TYPE_DECOR);
    cGameObject* food = Named("food1");
    ASSERT_TRUE(tap && stream && spray && decor && food);
    // The food is looked up as a game object, and its item side is what tells whether it is there
    // to be picked up.
    cItemSide* item = AsItemSide(food);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsPresent()) << "held back while the tap flows";
    EXPECT_EQ(stream->GetState(), 0);
    Level().OnObjectClick(tap);
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    ASSERT_GT(TicksUntil([&] { return tap->GetState() == TAP_CLOSED; }, 900), 0);
    Tick(); // the tap's event is delivered at the end of the next tick
    EXPECT_EQ(stream->GetState(), 1) << "the stream's barrier opens";
    EXPECT_EQ(spray->GetState(), 2) << "its particles end";
    EXPECT_EQ(Level().GetTasks().front().m_iProgress, 1);
    EXPECT_FALSE(item->IsPresent());
    // The count starts after the extra tick above. Thirty ticks make a second, so three seconds
    // are 90, with two either way for rounding.
    const int back = TicksUntil([&] { return item->IsPresent(); }, 200);
    EXPECT_NEAR(back, 90, 2) << "back three seconds after the tap closed";
    // The top byte of the colour is its alpha: 0x80FFFFFF shifted by 24 gives 0x80, half visible,
    // and 0 is fully faded.
    EXPECT_EQ(decor->GetColor() >> 24, 0u) << "the tap's decor faded out";
    // Closing the tap fulfils only the first task; the level is won after the returned food has
    // been ordered and fetched as well.
    EXPECT_FALSE(Level().AreAllTasksDone());
    Level().OnObjectClick(food);
    ASSERT_GT(TicksUntil([&] { return IsWon(); }, 900), 0) << "food " << Level().GetResources().Get(RESOURCE_FOOD);
}

} // namespace
