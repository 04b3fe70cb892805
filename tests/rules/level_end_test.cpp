// The measure of a played level and its end: the clock's alarms against the
// stars, the score and the gold of a win, the task counts and their recount,
// and won and lost ends written to the player's data file at once.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/player.h"
#include "tests/rules/rules_fixture.h"

namespace {

using rules_test::Money;

// Plays empty levels on the rules fixture and checks what their ends leave in the level screen and
// in the player's stored document. A test first calls Play, then sets the clock, counters,
// resources or tasks, ticks where time or a posted recount matters, and where an end is wanted
// sends SCENE_EVENT_LEVEL_END itself. Stars and score are read from the live level before the end,
// gold after it. Plays within one test share the logged-on player, so gold and passes add up from
// one Play to the next.
class LevelEnd : public rules_test::cRulesFixture {
protected:
    // A player has to be logged on before the first Play: ends are stored in its data, and OnDisk
    // asks for its id.
    LevelEnd() {
        m_Middle.CreateFolders();
        m_Middle.LogonPlayer("");
    }
    // Clearing the play flags lets a test play several levels in turn: an end holds them, and a
    // further end is ignored while they are held.
    void Play(const std::string& name) {
        LoadEmptyLevel(name);
        Level().EnterPlay();
        Level().SetPlayFlags(0); // as entering play does
        Level().SetWaitingForFirstOrder(false);
    }
    // The player's document as a new start would read it from disk.
    Json::Value OnDisk() {
        // A second player object with the same id loads the stored data, so a result that was only
        // changed in memory would not pass.
        cPlayer copy(m_Middle.GetPlayer()->GetId());
        EXPECT_EQ(copy.Load(0), 0);
        return copy.GetData();
    }
};

TEST_F(LevelEnd, LevelEndsGiveTheirStarsScoreAndGold) {
    struct sCase {
        const char* level;
        float elapsed, limit; // the clock one tick before the end
        int ticks;
        int32_t people, built, gained;
        int stars, score, gold;
    };
    // The expected scores add 1000 a star, 10 a whole second elapsed and 10 for each unit of money
    // received. Level 606 reaches 125.9 seconds in its tick and counts 125: 2000 + 1250 + 1400 for
    // the 140 money + 500 for three people and two buildings = 5150. With a limit of 0, as in 605,
    // no star is lost however long the play.
    const sCase cases[] = {
        {"601", 100.0f, 450.0f, 1, 0, 0, 0, 3, 4000, 300},
        {"602", 300.0f, 450.0f, 1, 0, 0, 5, 2, 5050, 200},
        // One alarm a tick: the second needs a tick of its own.
        {"603", 450.0f, 450.0f, 1, 0, 0, 0, 2, 6500, 200},
        {"604", 450.0f, 450.0f, 2, 0, 0, 0, 1, 5500, 100},
        {"605", 1000.0f, 0.0f, 1, 0, 0, 0, 3, 13000, 300},
        {"606", 125.9f - 1.0f / 30.0f, 150.0f, 1, 3, 2, 140, 2, 5150, 200},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        Level().SetClock(c.elapsed, c.limit);
        Level().SetCounters(c.people, c.built);
        for (int i = 0; i < c.ticks; ++i)
            Tick();
        if (c.gained)
            Level().AddResources(Money(c.gained));
        EXPECT_EQ(Level().GetStars(), c.stars);
        EXPECT_EQ(Level().GetScore(), c.score);
        Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
        EXPECT_EQ(Level().GetGold(), c.gold);
        const Json::Value data = OnDisk();
        const Json::Value& level = data["levels"][c.level];
        EXPECT_EQ(level["stars"].asInt(), c.stars);
        EXPECT_EQ(level["last_score"].asInt(), c.score);
        EXPECT_EQ(level["passes"].asInt(), 1);
        EXPECT_FALSE(data["finish"]["game_over"].asBool());
        EXPECT_TRUE(data["finish"]["first_time"].asBool());
    }
    // The level names differ, so every case is a first win and pays 100 gold a star into the same
    // player.
    EXPECT_EQ(OnDisk()["gold"].asInt(), 300 + 200 + 200 + 100 + 300 + 200);
}

TEST_F(LevelEnd, ARepeatedWinGivesNoGoldAndARefundIsNoIncome) {
    Play("610");
    Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
    EXPECT_EQ(Level().GetGold(), 300);
    Play("610");
    LevelJob job;
    job.m_Price = Money(50);
    // The refund raises the balance to 50 but not the resources received, so the score stays at
    // 3000 for three stars with no time elapsed.
    Level().RefundJob(job);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 50);
    EXPECT_EQ(Level().GetResourcesReceived(), 0);
    EXPECT_EQ(Level().GetScore(), 3000);
    Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
    EXPECT_EQ(Level().GetGold(), 0);
    const Json::Value data = OnDisk();
    EXPECT_EQ(data["gold"].asInt(), 300);
    EXPECT_EQ(data["levels"]["610"]["passes"].asInt(), 2);
    EXPECT_FALSE(data["finish"]["first_time"].asBool());
}

TEST_F(LevelEnd, AFailTextLosesTheLevelAndIsNeverRecordedAsAWin) {
    Play("620");
    Level().SetFailText("GameOver_NoSuchKey");
    EXPECT_TRUE(Level().IsFailed());
    EXPECT_EQ(Level().GetFailText(), "GameOver_NoSuchKey") << "a missing text shows its key";
    Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0); // the end it posted
    ASSERT_FALSE(m_Services.m_vWindows.empty());
    EXPECT_EQ(m_Services.m_vWindows.back(), "game_over");
    const Json::Value data = OnDisk();
    EXPECT_TRUE(data["finish"]["game_over"].asBool());
    EXPECT_EQ(data["finish"]["level"].asString(), "620");
    // A loss counts as a pass too; what sets it apart from a win is the missing last_time and the
    // unpaid gold.
    EXPECT_EQ(data["levels"]["620"]["passes"].asInt(), 1);
    EXPECT_TRUE(data["levels"]["620"]["last_time"].isNull());
    EXPECT_EQ(data["gold"].asInt(), 0);
    // A second end while the first holds the play flags is ignored.
    Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
    EXPECT_EQ(OnDisk()["levels"]["620"]["passes"].asInt(), 1);
}

TEST_F(LevelEnd, TheWinsParadeOpensTheFinishWindowAndAClickHurriesIt) {
    Play("630");
    Level().OnPlayEvent(SCENE_EVENT_LEVEL_END, 0);
    EXPECT_FLOAT_EQ(Level().GetFinishDelay(), 5.0f);
    for (int i = 0; i < 10; ++i)
        Tick();
    Level().OnPlayEvent(qim::WIDGET_EVENT_MOUSE_DOWN, 0);
    int ticks = 0;
    // At 30 ticks a second the five-second delay would take about 150 ticks, so ending within 4
    // shows the click's effect. The bound of 200 keeps a delay that never runs out from hanging
    // the test.
    while (Level().GetFinishDelay() > 0.0f && ticks < 200) {
        Tick();
        ++ticks;
    }
    EXPECT_LE(ticks, 4);
    ASSERT_FALSE(m_Services.m_vWindows.empty());
    EXPECT_EQ(m_Services.m_vWindows.back(), "finish");
}

TEST_F(LevelEnd, TaskKindsAreCountedAndRecounted) {
    Play("640");
    struct sCase {
        int32_t kind;
        const char* sub;
        int32_t expected;
    };
    Level().AddResources(Money(70, 20));
    // With no fires in the empty level the fires task already counts as 1, while the other kinds
    // without a resource stay at 0.
    const sCase cases[] = {
        {OBJECT_TYPE_ITEM, "money", 70}, {OBJECT_TYPE_ITEM, "wood", 20}, {OBJECT_TYPE_ITEM, "boat_wood", 0},
        {OBJECT_TYPE_ITEM, "gold", 0},   {TASK_ALL_FIRES_OUT, "", 1},    {TASK_EXIT_REACHED, "", 0},
        {OBJECT_TYPE_BUILD, "", 0},      {TASK_TRAIN_THROUGH, "", 0},    {TASK_PLANE_GONE, "", 0},
        {TASK_SWARM_DONE, "", 0},
    };
    for (const sCase& c : cases) {
        LevelTask task;
        task.m_iType = c.kind;
        task.m_sSubType = c.sub;
        EXPECT_EQ(Level().GetTaskProgress(task), c.expected) << c.kind << " " << c.sub;
    }
    // The resource operations post the recount of the resource tasks.
    Level().AddTask(OBJECT_TYPE_ITEM, "money", 100, "TaskMoney", 0);
    Level().AddResources(Money(10));
    // The recount is only posted, so progress changes with the tick. It measures the whole
    // balance, including the 70 held before the task was added: 70 + 10 = 80 of 100.
    Tick();
    EXPECT_EQ(Level().GetTasks().back().m_iProgress, 80);
    EXPECT_FALSE(Level().AreAllTasksDone());
    Level().AddResources(Money(20));
    Tick();
    EXPECT_EQ(Level().GetTasks().back().m_iProgress, 100);
    EXPECT_TRUE(Level().AreAllTasksDone());
    // Read after the tick that completed the task, so the next tick must add nothing.
    const float elapsed = Level().GetElapsedTime();
    Tick();
    EXPECT_EQ(Level().GetElapsedTime(), elapsed) << "the clock stops once every task is done";
}

} // namespace
