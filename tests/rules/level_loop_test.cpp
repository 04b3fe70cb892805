// The first level of the data set played through the program's own main
// loop on the fake host: the level screen gets the focus, loads level 600
// from its buffer with its script, enters play, and its cable lift sets out
// by itself for the worker on the hill and lets him out at its station
// without starting the clock, and he walks home; the pointer moves onto
// the fallen tree and clicks; a worker leaves its base, walks the road
// frame by frame and starts working on the tree.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/script_sprite_functions.h"
#include "app/sprite_lookup.h"
#include "engine/game.h"
#include "engine/path.h"
#include "engine/script.h"
#include "rules/magic_widget.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/core_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

using rules_test::cRulesMiddle;
using rules_test::cTestLevelScreen;

// Milliseconds a frame of the loop: one fixed tick and a little.
const int64_t kFrameMs = 34;

class LevelLoop : public qim_test::cPlatformFixture {
protected:
    void TearDown() override {
        m_pMiddle.reset();
        qim_test::cPlatformFixture::TearDown();
    }

    // Level 600 of the data set in buffer 0, its script where the level
    // screen reads it.
    void PutFirstLevel() {
        const std::string data = qim_test::FixturesDir() + "/../../data/";
        std::string text, error;
        ASSERT_TRUE(levelc::ReadWholeFile(data + "levels/level000.txt", text));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(levelc::CompileLevelText(text, bytes, error)) << error;
        m_pMiddle.reset(new cRulesMiddle());
        m_pMiddle->GetLevelBuffer(0)->GetData() = bytes;
        m_Folders.WriteFile("static/level/level600.lua", qim_test::cTempFolders::ReadFile(data + "level/level600.lua"));
        // The objects take their sizes from their sprites, as in the game:
        // the workers stand in their base, the lift in its station, the
        // tree is hovered by its shape.
        const std::string atlas = m_Folders.Static() + "/texture/atlas";
        std::filesystem::create_directories(atlas);
        ASSERT_TRUE(RegisterSpriteScriptFunctions(qim::GetScriptState())) << "the atlases' sprite scripts";
        for (const char* name : {"units", "buildings", "barriers", "places"}) {
            std::string recipe;
            ASSERT_TRUE(levelc::ReadWholeFile(data + "atlases/" + name + ".txt", recipe)) << name;
            ASSERT_TRUE(atlasmake::MakeAtlas(recipe, name, std::string(name) + ".txt", atlas, error)) << error;
            ASSERT_EQ(LoadTexture(qim::cPath(std::string("{StaticPath}/texture/atlas/") + name), false), 0) << name;
        }
    }

    // Frames until the test holds, at most limit; the frames run or -1.
    template <class Test>
    int FramesUntil(Test test, int limit) {
        for (int n = 1; n <= limit; ++n) {
            PassAfter(kFrameMs);
            if (test())
                return n;
        }
        return -1;
    }

    // The client pixel under a level point (the level fills the window).
    void PointAt(const qim::vec2& at, int& x, int& y) {
        x = static_cast<int>(std::lround(at.x * m_Host.ClientWidth() / qim::kVirtualWidth));
        y = static_cast<int>(std::lround((1.0f - at.y / qim::kVirtualHeight) * m_Host.ClientHeight()));
    }

    std::unique_ptr<cRulesMiddle> m_pMiddle;
};

TEST_F(LevelLoop, AClickOnTheFirstLevelsTreeSendsAWorkerWhoArrivesAndStartsWork) {
    Start();
    PutFirstLevel();
    ASSERT_EQ(m_Host.ClientWidth() * 768, m_Host.ClientHeight() * 1366) << "the level fills the window";
    cTestLevelScreen* level = new cTestLevelScreen(); // the engine core owns it
    qim::g_pGame->SetFocus("level");

    ASSERT_GT(FramesUntil([&] { return level->GetMode() == WIDGET_MODE_PLAY; }, 30), 0);
    EXPECT_EQ(level->GetLevelName(), "600");
    EXPECT_EQ(level->GetResources().Get(RESOURCE_MONEY), 100) << "the script's start money";
    ASSERT_EQ(level->GetTaskCount(), 1);
    EXPECT_EQ(level->GetTasks()[0].m_iType, 1003);
    EXPECT_TRUE(level->IsWaitingForFirstOrder());

    const ObjectList trees = level->FindObjectsByName("tree1", -1);
    ASSERT_EQ(trees.size(), 1u);
    cGameObject* tree = static_cast<cGameObject*>(trees[0]);
    ASSERT_TRUE(tree->IsKindOf(OBJECT_TYPE_BARRIER));
    // Two workers stand on the base; the third waits on the hill, where the
    // level's own order has sent the lift for him.
    ObjectList workers;
    cMan* hillWorker = nullptr;
    for (cObject* worker : level->FindObjectsByType(OBJECT_TYPE_WORKER, -1)) {
        if (worker->GetTag() == "lift") {
            hillWorker = AsMan(worker);
            continue;
        }
        workers.push_back(worker);
        ASSERT_EQ(worker->GetState(), UNIT_AT_HOME) << "each worker stands on the base";
    }
    ASSERT_EQ(workers.size(), 2u);
    ASSERT_NE(hillWorker, nullptr);
    EXPECT_EQ(hillWorker->GetState(), UNIT_AWAIT_LIFT);
    const ObjectList targets = level->FindObjectsByName("lift_target", -1);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(hillWorker->GetPosition().x, targets[0]->GetPosition().x);
    EXPECT_EQ(hillWorker->GetPosition().y, targets[0]->GetPosition().y);
    const ObjectList lifts = level->FindObjectsByType(OBJECT_TYPE_LIFT, -1);
    ASSERT_EQ(lifts.size(), 1u);
    ASSERT_EQ(level->GetJobs().size(), 1u) << "the lift's order";
    const std::shared_ptr<LevelJob> liftJob = level->GetJobs().front();
    EXPECT_EQ(liftJob->m_pObject, hillWorker);
    ASSERT_GT(FramesUntil([&] { return lifts[0]->GetState() == UNIT_GOING_OUT; }, 2), 0) << "the lift rides up";
    EXPECT_EQ(liftJob->m_pUnit, lifts[0]);
    EXPECT_TRUE(level->IsWaitingForFirstOrder()) << "the level's own order does not start the clock";
    EXPECT_EQ(level->GetElapsedTime(), 0.0f);

    // A ride up and down of about 210 units each way at the lift's 100 a
    // second: let out at the station, the hill's worker walks home, where
    // he is one of the crew; the clock still waits for the player.
    ASSERT_GT(FramesUntil([&] { return hillWorker->GetTag() == "lift_evacuated"; }, 150), 0) << "the lift is back";
    EXPECT_EQ(lifts[0]->GetState(), UNIT_AT_HOME);
    EXPECT_TRUE(level->GetJobs().empty()) << "the lift's order is done";
    ASSERT_GT(FramesUntil([&] { return hillWorker->GetState() == UNIT_AT_HOME; }, 150), 0) << "he reaches the base";
    EXPECT_TRUE(level->IsWaitingForFirstOrder()) << "the fetch did not start the clock";
    EXPECT_EQ(level->GetElapsedTime(), 0.0f);

    int x = 0, y = 0;
    PointAt(tree->GetPosition(), x, y);
    m_Host.SetCursorClientPos(x, y);
    m_Host.PushMouseMove(x, y);
    ASSERT_GT(FramesUntil([&] { return level->GetHoveredObject() == tree; }, 5), 0);
    m_Host.PushButton(true, 0, x, y);
    PassAfter(kFrameMs);
    m_Host.PushButton(false, 0, x, y);

    cMan* sent = nullptr;
    const int leaving = FramesUntil(
        [&] {
            for (cObject* worker : level->FindObjectsByType(OBJECT_TYPE_WORKER, -1))
                if (worker->GetState() == UNIT_GOING_OUT)
                    sent = AsMan(worker);
            return sent != nullptr;
        },
        5);
    ASSERT_GT(leaving, 0) << "a worker is on its way";
    EXPECT_FALSE(level->IsWaitingForFirstOrder()) << "the order started the clock";
    std::shared_ptr<LevelJob> treeJob;
    for (const std::shared_ptr<LevelJob>& job : level->GetJobs())
        if (job->m_pObject == tree)
            treeJob = job;
    ASSERT_NE(treeJob, nullptr);
    EXPECT_EQ(treeJob->m_pUnit, sent);
    EXPECT_EQ(sent->GetJob(), treeJob);

    // About 520 units of road at the worker's own speed.
    const curve<qim::vec2>& path = sent->GetPath();
    ASSERT_GE(path.KeyCount(), 2);
    const float length = path.GetKeyTime(path.KeyCount() - 1);
    EXPECT_GT(length, 400.0f);
    const int walking = FramesUntil([&] { return sent->GetState() == UNIT_WORKING; }, 1000);
    ASSERT_GT(walking, 0) << "the worker arrives";
    const int expected = static_cast<int>(length / sent->GetSpeed() * 30.0f);
    EXPECT_NEAR(walking, expected, expected / 10 + 3);
    EXPECT_EQ(tree->GetArrived(), 1);
    EXPECT_GT(FramesUntil([&] { return tree->IsWorking(); }, 3), 0) << "and starts work";
}

} // namespace
