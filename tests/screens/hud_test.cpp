// The heads-up display over the first level of the data set, through the
// real main loop: counters, tasks and the clock following the level, the
// icons pulsing on income and shaking on a refused order, the pause menu
// holding the level and its restart starting it again with every task
// counted anew, and the picture of it all on the software device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/level_script_records.h"
#include "engine/ctrl_progress.h"
#include "engine/game.h"
#include "scene/resource_amounts.h"
#include "tests/screens/hud_fixture.h"
#include "tests/support/golden.h"

namespace {

using hud_test::cHudFixture;

class HudOverLevel : public cHudFixture {
protected:
    cGameObject* Tree() const {
        const ObjectList trees = m_pLevel->FindObjectsByName("tree1", -1);
        return trees.empty() ? nullptr : static_cast<cGameObject*>(trees[0]);
    }
    // A player's click on the fallen tree: the pointer rests on it first.
    void ClickTree() {
        const qim::vec2 at = m_pLevel->WorldToVirtual(Tree()->GetPosition());
        RestPointerAt(at.x, at.y);
        ClickAt(at.x, at.y);
    }
    // The orders on the tree; the level's own lift order is not one.
    size_t TreeJobs() const {
        return static_cast<size_t>(std::count_if(m_pLevel->GetJobs().begin(), m_pLevel->GetJobs().end(),
                                                 [this](const auto& job) { return job->m_pObject == Tree(); }));
    }
    float ClockBar() const { return static_cast<qim::cProgressBarSysCtrl*>(Ctrl("time"))->GetProgress(); }
    int32_t Stock(int kind) const { return m_pLevel->GetResources().Get(kind); }
    int Pauses() const { return qim::g_pGame->m_iPauseCounter; }
};

TEST_F(HudOverLevel, CountersTasksAndClockFollowTheLevelInPlay) {
    EXPECT_EQ(Shows("food"), "100");
    EXPECT_EQ(Shows("money"), "100");
    EXPECT_EQ(Shows("wood"), "0");
    EXPECT_EQ(Shows("level_name"), "Level 1");
    // One task: the middle row.
    EXPECT_EQ(Shows("task0_label"), "");
    EXPECT_EQ(Shows("task1_label"), m_pLevel->GetTaskText(0));
    EXPECT_TRUE(Visible("task1_more"));
    EXPECT_FALSE(Visible("task1_done"));
    // Before the first order the clock stands full.
    ASSERT_TRUE(m_pLevel->IsWaitingForFirstOrder());
    EXPECT_FLOAT_EQ(ClockBar(), 1.0f);
    EXPECT_TRUE(Visible("time"));

    ClickTree();
    ASSERT_EQ(TreeJobs(), 1u) << "the tree was ordered";
    const int32_t food = Stock(RESOURCE_FOOD);
    ASSERT_LT(food, 100) << "and paid for";
    Frames(4);
    EXPECT_EQ(Shows("food"), std::to_string(food)) << "at most 0.1 s late";

    Frames(90);
    ASSERT_GT(m_pLevel->GetElapsedTime(), 2.5f);
    EXPECT_FLOAT_EQ(m_pLevel->GetTimeLimit(), 180.0f) << "one and a half times max_time";
    EXPECT_NEAR(ClockBar(), 1.0f - m_pLevel->GetElapsedTime() / 180.0f, 1e-3f);
}

TEST_F(HudOverLevel, TheClockBarIsTheShareOfTheLimitLeftAndHidesInRelaxMode) {
    // The words over the bar: the time left for three stars until the
    // script's max_time (two thirds of the limit), then for two stars, then
    // that the time for stars is up.
    struct sCase {
        float m_fElapsed, m_fLimit, m_fBar;
        const char* m_pWords;
    } const cases[] = {{0.0f, 180.0f, 1.0f, "3 stars: 2:00 left"},
                       {60.0f, 180.0f, 2.0f / 3.0f, "3 stars: 1:00 left"},
                       {119.5f, 180.0f, 1.0f - 119.5f / 180.0f, "3 stars: 0:01 left"},
                       {121.0f, 180.0f, 1.0f - 121.0f / 180.0f, "2 stars: 0:59 left"},
                       {180.0f, 180.0f, 0.0f, "2 stars: 0:00 left"},
                       {400.0f, 180.0f, 0.0f, "The time for stars is up"},
                       {50.0f, 0.0f, 1.0f, ""}};
    for (const sCase& c : cases) {
        EXPECT_NEAR(HudClockProgress(c.m_fElapsed, c.m_fLimit), c.m_fBar, 1e-6f)
            << c.m_fElapsed << " of " << c.m_fLimit;
        m_pLevel->SetClock(c.m_fElapsed, c.m_fLimit);
        Frame();
        EXPECT_NEAR(ClockBar(), c.m_fBar, 1e-6f) << "the bar at " << c.m_fElapsed << " of " << c.m_fLimit;
        EXPECT_EQ(Shows("time_text"), c.m_pWords) << c.m_fElapsed << " of " << c.m_fLimit;
    }

    // Relax mode has no clock: no bar, no words, and no empty box.
    const char* const clock[] = {"time", "time_spin", "time_back", "clock_back", "time_text"};
    m_pLevel->SetGameMode(LEVEL_MODE_RELAX);
    Gui().SendMessage("level", qim::WMSG_UNCOVERED, 0, 0);
    for (const char* name : clock)
        EXPECT_FALSE(Visible(name)) << name;
    m_pLevel->SetGameMode(LEVEL_MODE_NORMAL);
    Gui().SendMessage("level", qim::WMSG_UNCOVERED, 0, 0);
    for (const char* name : clock)
        EXPECT_TRUE(Visible(name)) << name;
}

TEST_F(HudOverLevel, TaskRowsAreLaidOutByTheTaskCountAndADoneTaskBounces) {
    // Rows by count: the task shown in each row (-1 empty) and its offset.
    // Up to three the panel's three rows; more take a row each and the
    // panel reaches down over them.
    struct sLayout {
        int m_iCount;
        int m_aiTask[cLevelWF::kRowCount];
        float m_afY[cLevelWF::kRowCount];
    };
    const sLayout layouts[] = {{1, {-1, 0, -1, -1, -1}, {0, 0, 0, 0, 0}},
                               {2, {0, -1, 1, -1, -1}, {-7, 0, 7, 0, 0}},
                               {3, {0, 1, 2, -1, -1}, {0, 0, 0, 0, 0}},
                               {4, {0, 1, 2, 3, -1}, {0, 0, 0, 0, 0}},
                               {5, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}}};
    // The second task counts fires (none burn: done at the recount), the
    // others cannot be done yet.
    const TaskRecord added[] = {
        {"TaskStewAllFires", 0}, {"TaskWood", 500}, {"TaskHouse", 9}, {"TaskSawmill", 9}, {"TaskBurger", 9}};
    const qim::sRectF panel = Hud().GetTaskPanelRect();
    for (const sLayout& layout : layouts) {
        SCOPED_TRACE(layout.m_iCount);
        if (layout.m_iCount > 1) {
            m_pLevel->AddLevelTask(added[layout.m_iCount - 2]);
            // The full recount lays the rows out again.
            m_pLevel->OnPlayEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
        }
        ASSERT_EQ(m_pLevel->GetTaskCount(), layout.m_iCount);
        for (int r = 0; r < cLevelWF::kRowCount; ++r) {
            const std::string row = "task" + std::to_string(r);
            const int task = layout.m_aiTask[r];
            EXPECT_FLOAT_EQ(Hud().GetRow(r).m_Offset.y, layout.m_afY[r]) << row;
            EXPECT_FLOAT_EQ(Ctrl(row + "_more")->GetOffset().y, layout.m_afY[r]) << row;
            if (task < 0) {
                EXPECT_EQ(Shows(row + "_label"), "") << row;
                EXPECT_FALSE(Visible(row + "_more")) << row;
                EXPECT_FALSE(Visible(row + "_done")) << row;
                continue;
            }
            const bool done = m_pLevel->IsTaskDone(task);
            EXPECT_EQ(done, task == 1) << row;
            const std::string text = m_pLevel->GetTaskText(task);
            EXPECT_EQ(Shows(row + "_label"), done ? "^14FCC3FF" + text + "^" : text) << row;
            EXPECT_EQ(Visible(row + "_done"), done) << row;
            EXPECT_EQ(Visible(row + "_more"), !done) << row;
        }
        // The panel holds every row in use, its top where the script put it.
        const qim::sRectF now = Ctrl("tasks_back")->GetRect();
        EXPECT_FLOAT_EQ(now.y + now.height, panel.y + panel.height);
        const int lowest = std::max(layout.m_iCount, 3) - 1;
        EXPECT_LT(now.y, Ctrl("task" + std::to_string(lowest) + "_label")->GetRect().y);
        if (layout.m_iCount <= 3) {
            EXPECT_FLOAT_EQ(now.y, panel.y);
        }
        if (layout.m_iCount == 2) {
            // Just done: the line hops six times over 1.5 s, at most 10 up,
            // and comes to rest on its row's offset.
            EXPECT_FLOAT_EQ(Hud().GetRow(2).m_fBounce, 6.0f);
            float highest = 0.0f;
            for (int i = 0; i < 50; ++i) {
                Frame();
                highest = std::max(highest, Ctrl("task2_label")->GetOffset().y - 7.0f);
            }
            EXPECT_GT(highest, 5.0f);
            EXPECT_LE(highest, 10.0f);
            EXPECT_FLOAT_EQ(Ctrl("task2_label")->GetOffset().y, 7.0f);
            EXPECT_FLOAT_EQ(Hud().GetRow(2).m_fBounce, 0.0f);
        }
    }
    // A sixth task is more than a level has: left out, the five stay shown.
    m_pLevel->AddLevelTask(TaskRecord{"TaskGarage", 9});
    EXPECT_EQ(m_pLevel->GetTaskCount(), cLevelWF::kRowCount);
    EXPECT_EQ(Shows("task4_label"), m_pLevel->GetTaskText(4));
}

// A task line that counts what is left says so, and once done it says that
// it is done rather than showing the count it reached.
TEST_F(HudOverLevel, ALineThatCountsWhatIsLeftKeepsThatMeaningWhenDone) {
    m_pLevel->AddLevelTask(TaskRecord{"TaskFood", 150});
    m_pLevel->OnPlayEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    ASSERT_EQ(m_pLevel->GetTaskCount(), 2);
    ASSERT_EQ(Stock(RESOURCE_FOOD), 100);
    EXPECT_EQ(Shows("task2_label"), "Food still to bring in: 50");
    ResourceAmounts gain;
    gain.Set(RESOURCE_FOOD, 60);
    m_pLevel->AddResources(gain);
    m_pLevel->OnPlayEvent(SCENE_EVENT_RECOUNT_TASKS, 0);
    ASSERT_TRUE(m_pLevel->IsTaskDone(1));
    EXPECT_EQ(Shows("task2_label"), "^14FCC3FFEnough food in store^");
    EXPECT_TRUE(Visible("task2_done"));
}

TEST_F(HudOverLevel, AnIncomePulsesItsIconAndARefusedOrderShakesTheIconOfWhatIsLacking) {
    ResourceAmounts gain;
    gain.Set(RESOURCE_WOOD, 25);
    m_pLevel->AddResources(gain);
    float peak = 1.0f;
    for (int i = 0; i < 4; ++i) {
        Frame();
        peak = std::max(peak, Icon("wood")->GetScale());
    }
    EXPECT_FLOAT_EQ(peak, 1.3f);
    EXPECT_FLOAT_EQ(Icon("food")->GetScale(), 1.0f) << "only what came in";
    Frames(12);
    EXPECT_FLOAT_EQ(Icon("wood")->GetScale(), 1.0f) << "back within 0.3 s";
    // The counters refresh every tenth of a second, whatever the frame.
    EXPECT_EQ(Shows("wood"), "25");

    // No food for the tree: the order is refused and the food icon shakes.
    ResourceAmounts stock = m_pLevel->GetResources();
    stock.Set(RESOURCE_FOOD, 0);
    m_pLevel->SetResources(stock);
    ClickTree();
    EXPECT_EQ(TreeJobs(), 0u);
    const float amplitude = Hud().GetSlot(RESOURCE_FOOD).m_fShakeAmplitude;
    EXPECT_GT(amplitude, 2.0f);
    EXPECT_LT(amplitude, 10.0f) << "decaying";
    EXPECT_FLOAT_EQ(Hud().GetSlot(RESOURCE_MONEY).m_fShakeAmplitude, 0.0f);
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        widest = std::max(widest, std::fabs(Icon("food")->GetOffset().x));
        EXPECT_FLOAT_EQ(Icon("food")->GetOffset().y, 0.0f);
        Frame();
    }
    EXPECT_GT(widest, 1.0f);
    EXPECT_FLOAT_EQ(Hud().GetSlot(RESOURCE_FOOD).m_fShakeAmplitude, 0.0f);
    EXPECT_FLOAT_EQ(Icon("food")->GetOffset().x, 0.0f) << "at rest again";

    // Gained and lacking at once: the bone icon does both.
    ResourceAmounts both;
    both.Set(RESOURCE_BONE, 3);
    Gui().SendMessage("level", HUD_MSG_RESOURCES, reinterpret_cast<intptr_t>(&both), reinterpret_cast<intptr_t>(&both));
    EXPECT_FLOAT_EQ(Hud().GetSlot(RESOURCE_BONE).m_fPulseSpeed, 4.0f);
    EXPECT_FLOAT_EQ(Hud().GetSlot(RESOURCE_BONE).m_fShakeAmplitude, 10.0f);
    Gui().SendMessage("level", HUD_MSG_RESOURCES, 0, 0);
}

TEST_F(HudOverLevel, ThePauseButtonHoldsTheLevelUntilResumed) {
    ClickTree();
    Frames(10);
    ASSERT_TRUE(ClickControl("level", "menu"));
    Frames(20);
    EXPECT_TRUE(Shown("escape"));
    EXPECT_FALSE(Shown("level"));
    EXPECT_EQ(Pauses(), 1);
    const float held = m_pLevel->GetElapsedTime();
    Frames(30);
    EXPECT_FLOAT_EQ(m_pLevel->GetElapsedTime(), held) << "the clock stands";

    // Escape resumes.
    Key(27);
    Frames(20);
    EXPECT_FALSE(Shown("escape"));
    EXPECT_TRUE(Shown("level"));
    EXPECT_EQ(Pauses(), 0);
    Frames(10);
    EXPECT_GT(m_pLevel->GetElapsedTime(), held);
}

TEST_F(HudOverLevel, ARestartFromThePauseMenuStartsTheLevelAgainAndCountsEveryTask) {
    ClickTree();
    Frames(30);
    ASSERT_LT(Stock(RESOURCE_FOOD), 100);

    // Declined: the level runs on as it was.
    const auto AskRestart = [this] {
        ASSERT_TRUE(ClickControl("level", "menu"));
        Frames(20);
        ASSERT_TRUE(ClickControl("escape", "btRestart"));
        Frames(20);
        ASSERT_TRUE(Shown("messagebox"));
    };
    AskRestart();
    const int32_t food = Stock(RESOURCE_FOOD);
    m_pLevel->m_vCalls.clear();
    ASSERT_TRUE(ClickControl("messagebox", "cancel"));
    Frames(30);
    EXPECT_TRUE(Shown("level"));
    EXPECT_FALSE(Shown("escape"));
    EXPECT_TRUE(m_pLevel->m_vCalls.empty());
    EXPECT_EQ(Stock(RESOURCE_FOOD), food);

    AskRestart();
    m_pLevel->m_vCalls.clear();
    ASSERT_TRUE(ClickControl("messagebox", "ok"));
    ASSERT_TRUE(RunUntilHudOpen());
    ASSERT_GE(m_pLevel->m_vCalls.size(), 2u);
    EXPECT_EQ(m_pLevel->m_vCalls[0], "start");
    EXPECT_EQ(m_pLevel->m_vCalls[1], "recount") << "as gaining the focus does";
    EXPECT_EQ(Stock(RESOURCE_FOOD), 100);
    ASSERT_EQ(m_pLevel->GetJobs().size(), 1u) << "only the level's own lift order";
    EXPECT_EQ(m_pLevel->GetJobs().front()->m_iUnitType, OBJECT_TYPE_LIFT);
    EXPECT_FLOAT_EQ(m_pLevel->GetElapsedTime(), 0.0f);
    EXPECT_TRUE(m_pLevel->IsWaitingForFirstOrder());
    EXPECT_EQ(Pauses(), 0);
    Frames(5);
    EXPECT_EQ(Shows("food"), "100");
    EXPECT_EQ(Shows("task1_label"), m_pLevel->GetTaskText(0));
}

TEST_F(HudOverLevel, TheDisplayOverTheFirstLevelOnTheSoftwareDevice) {
    // The scene stands still; the windows are fully open.
    qim::g_pGame->m_iPauseCounter = 1;
    Frames(5);
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    ASSERT_TRUE(qim_test::ReadFrameTopDown(rgb, width, height));
    qim_test::ExpectRgbGolden(qim_test::FixturesDir() + "/screens/hud_level600.png", "hud_level600", width, height,
                              rgb);
}

} // namespace
