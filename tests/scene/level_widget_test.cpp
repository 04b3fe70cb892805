// The level widget: its tasks and their recount (task done, task undone,
// the level end, the level window's refresh), the tasks' texts, the stock
// and the queue of paid jobs, the game mode, the progress bar, object hints
// and what a level clears.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "app/texture_info.h"
#include "engine/ctrl_frame.h"
#include "engine/ctrl_label.h"
#include "engine/image_data.h"
#include "engine/render_batch.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "scene/game_object.h"
#include "scene/level_widget.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

// Counts from a table by task name; records the task events it is given.
class cScriptedLevel : public cLevelWidget {
public:
    // A name missing from the table is inserted by operator[] and reads 0, so a recount works
    // before a test has scripted any count.
    int32_t GetTaskProgress(const LevelTask& task) override { return m_Counts[task.m_sName]; }
    bool IsSpecialRulesLevel() override { return false; }
    bool IsNightActive() override { return false; }
    bool IsObjectLit(cGameObject*) override { return false; }
    // Three codes are noted as "code:param", for example "5505:0" when the task at index 0 gets
    // done. The note is taken before the base class handles the event, and the base call must
    // stay: it is what carries out the recount request that the fixture sends through this same
    // method.
    int OnPlayEvent(int code, intptr_t param) override {
        if (code == SCENE_EVENT_TASK_DONE || code == SCENE_EVENT_TASK_UNDONE || code == SCENE_EVENT_LEVEL_END)
            m_vEvents.push_back(std::to_string(code) + ":" + std::to_string(param));
        return cLevelWidget::OnPlayEvent(code, param);
    }
    // With no function set the && stops first and the job is kept; calling an empty std::function
    // would throw std::bad_function_call.
    bool IsJobCancelled(const LevelJob& job) override { return m_fnCancel && m_fnCancel(job); }

    // The events since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> events;
        // The swap leaves the member empty, so the next check sees only newer events and an event
        // expected once can't be matched twice.
        events.swap(m_vEvents);
        return events;
    }

    std::map<std::string, int32_t> m_Counts;
    std::vector<std::string> m_vEvents;
    std::function<bool(const LevelJob&)> m_fnCancel;
};

// A game object with a price that records its messages.
class cOrderable : public cGameObject {
public:
    cOrderable(cBaseWidget* owner, std::vector<int32_t> price) : cGameObject(owner), m_vPrice(std::move(price)) {}
    ResourceAmounts GetPrice() override {
        // The price is rebuilt at each call, so a test may change m_vPrice between two orders.
        ResourceAmounts amounts;
        amounts.Assign(m_vPrice.data(), static_cast<int>(m_vPrice.size()));
        return amounts;
    }
    std::string GetHintText() override { return m_sHint; }
    // The message is noted first and then handed on, so the object still reacts as a plain
    // cGameObject does and its state, such as GetOnTheWay(), can be checked beside the record.
    int OnMessage(int code, intptr_t param) override {
        m_vMessages.push_back({code, param});
        return cGameObject::OnMessage(code, param);
    }
    // Counts by code alone; the parameter, which may be a job's address, plays no part.
    int Count(int code) const {
        int n = 0;
        for (const auto& m : m_vMessages)
            n += m.first == code ? 1 : 0;
        return n;
    }

    std::vector<int32_t> m_vPrice;
    std::string m_sHint;
    std::vector<std::pair<int, intptr_t>> m_vMessages;
};

// Stands in as the global services for as long as it lives. The destructor sets the global back to
// null, not to what was there before, so make one at a time and keep it local to the test that
// needs it.
class cModeServices : public cMiddleServices {
public:
    cModeServices() { SetMiddleServices(this); }
    ~cModeServices() override { SetMiddleServices(nullptr); }
    std::string GetActiveGameMode() override { return m_sMode; }
    std::string m_sMode;
};

// Takes the list by value so that a test can write a stock or a price as a braced list, one number
// for each resource.
ResourceAmounts Amounts(std::vector<int32_t> values) {
    ResourceAmounts amounts;
    amounts.Assign(values.data(), static_cast<int>(values.size()));
    return amounts;
}

class LevelWidget : public ::testing::Test {
protected:
    void SetUp() override {
        m_pLevel.reset(new cScriptedLevel());
        // Events are queued only in play mode.
        m_pLevel->SetMode(WIDGET_MODE_PLAY);
    }
    void TearDown() override {
        // The level goes before the registries are cleared, while the sprites, textures and texts
        // it was using are still registered. The registries are global, so without the clearing a
        // sprite made by one test would be found by the next.
        m_pLevel.reset();
        ClearTextureInfoRegistry();
        qim::ClearTextureRegistry();
        qim::ClearTextDictionary();
    }

    cScriptedLevel& Level() { return *m_pLevel; }
    // The object is handed to the level and no test deletes it; the returned pointer is for
    // looking at it and holds only while the level keeps the object.
    cOrderable* AddOrderable(std::vector<int32_t> price) {
        cOrderable* object = new cOrderable(m_pLevel.get(), std::move(price));
        m_pLevel->AddObject(object, 0);
        return object;
    }
    // Type 0 recounts all the tasks; an object type limits the recount to the tasks of that type.
    void Recount(int32_t type = 0) { Level().OnPlayEvent(SCENE_EVENT_RECOUNT_TASKS, type); }
    // The level ends queued since the last call.
    int PostedLevelEnds() {
        // The queue isn't emptied by looking at it, so the ends already reported are subtracted:
        // with one end seen and two in the queue the answer is 1. A test that empties the queue,
        // by a tick or by clearing the level, has to set m_iEndsSeen to 0 before it asks again, or
        // the difference would go negative.
        int n = 0;
        for (const sSceneEvent& e : Level().GetEventQueue())
            n += e.m_iCode == SCENE_EVENT_LEVEL_END ? 1 : 0;
        const int fresh = n - m_iEndsSeen;
        m_iEndsSeen = n;
        return fresh;
    }
    bool Logged(const std::string& line) {
        // A part of a log line is enough for a match, so callers leave out whatever else the line
        // carries.
        for (const std::string& l : m_Core.TakeLog())
            if (l.find(line) != std::string::npos)
                return true;
        return false;
    }
    // A sprite of n frames w by h on a texture of its own.
    void MakeSprite(const std::string& name, int n, float w, float h, float fps, bool fromFile = false) {
        qim::cTexturePtr texture;
        if (fromFile) {
            // The named picture need not exist: the test that uses this looks only at whether the
            // load was asked for, not at its result.
            texture = qim::CreateTextureFromFile(name + "_texture", "nowhere.png");
        } else {
            qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 64, 64, 1);
            texture = qim::CreateTextureFromImage(name + "_texture", &image);
        }
        // Each frame is anchored at its middle, w/2 and h/2, and covers a quarter of the texture's
        // width: frame 1 runs from u 0.25 to 0.5. The progress bar test works out its expected
        // positions and texture coordinates from these numbers.
        std::vector<sFrameNode> frames;
        for (int k = 0; k < n; ++k)
            frames.push_back(sFrameNode{w / 2.0f, h / 2.0f, 0.25f * k, 0.5f, 0.25f, 0.125f, w, h});
        cTextureInfoExPtr record = CreateTextureInfoEx(name);
        record->SetTexture(texture);
        record->SetFrames(fps, frames.data(), n);
    }

    // Declared before the level, so it is built earlier and destroyed later; the level lives
    // wholly inside the core's lifetime.
    qim_test::cGuiCore m_Core;
    std::unique_ptr<cScriptedLevel> m_pLevel;
    // Level ends in the queue that PostedLevelEnds has already reported.
    int m_iEndsSeen = 0;
};

// With target 3 the counts 0, 3, 2, 5 give nothing, done, undone, done: reaching or passing the
// target is enough. With target 0 the task is done only when nothing is left, so 2 undoes it and 0
// completes it. The second 0 raises no event, since the task's state hasn't changed.
TEST_F(LevelWidget, RecountRaisesTaskDoneAndUndoneAsCountsChange) {
    const struct {
        const char* name;
        int32_t target;
        std::vector<int32_t> counts;
        std::vector<std::vector<std::string>> events;
    } rows[] = {
        {"target 3", 3, {0, 3, 2, 5}, {{}, {"5505:0"}, {"5506:0"}, {"5505:0"}}},
        {"target 0", 0, {2, 0, 0}, {{"5506:0"}, {"5505:0"}, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one level. Without the clearing the second task would get index 1 and
        // the events "5506:0" and "5505:0" wouldn't match.
        Level().ClearLevel();
        // Clearing the level also empties its event queue, so the count of ends seen has to start
        // again with it.
        m_iEndsSeen = 0;
        Level().AddTask(OBJECT_TYPE_PERSON, "", row.target, "Task", 0);
        // A target-0 task starts done: its progress is 0.
        EXPECT_EQ(Level().IsTaskDone(0), row.target == 0);
        for (size_t i = 0; i < row.counts.size(); ++i) {
            Level().m_Counts["Task"] = row.counts[i];
            Recount();
            EXPECT_EQ(Level().Take(), row.events[i]) << "after count " << row.counts[i];
            EXPECT_EQ(Level().GetTasks()[0].m_iProgress, row.counts[i]);
            EXPECT_EQ(Level().AreAllTasksDone(), Level().IsTaskDone(0));
            // The end is posted by each recount that finds all tasks done, not only by the one
            // that completes the last task: the repeated 0 of the second row raises no task event
            // but still posts an end.
            EXPECT_EQ(PostedLevelEnds(), Level().IsTaskDone(0) ? 1 : 0);
        }
    }
}

// The number after the colon is the task's index in order of adding, not its type: people are 0
// and barriers 1.
TEST_F(LevelWidget, AFilteredRecountKeepsTheOtherTasksAsTheyWere) {
    Level().AddTask(OBJECT_TYPE_PERSON, "", 2, "People", 0);
    Level().AddTask(OBJECT_TYPE_BARRIER, "", 0, "Barriers", 0);
    Level().m_Counts["Barriers"] = 4;
    // People are at 0 of 2, as they started, and raise nothing. The barriers started done with
    // target 0, so a count of 4 undoes them.
    Recount();
    EXPECT_EQ(Level().Take(), std::vector<std::string>({"5506:1"}));

    // The barriers are all gone, but only the people are recounted: the
    // barrier task keeps its progress 4 and is not done.
    Level().m_Counts = {{"People", 2}, {"Barriers", 0}};
    Recount(OBJECT_TYPE_PERSON);
    EXPECT_EQ(Level().Take(), std::vector<std::string>({"5505:0"}));
    EXPECT_EQ(Level().GetTasks()[1].m_iProgress, 4);
    EXPECT_FALSE(Level().AreAllTasksDone());
    // The people are done, but the barriers' stored 4 still counts against the level, so the
    // filtered recount posts no end.
    EXPECT_EQ(PostedLevelEnds(), 0);

    Recount(OBJECT_TYPE_BARRIER);
    EXPECT_EQ(Level().Take(), std::vector<std::string>({"5505:1"}));
    EXPECT_EQ(PostedLevelEnds(), 1);

    // With the end suppressed every task may be done without one.
    Level().SetLevelEndSuppressed(true);
    Recount();
    EXPECT_TRUE(Level().AreAllTasksDone());
    EXPECT_EQ(PostedLevelEnds(), 0);
}

// With no tasks there is none left undone, so each recount finds the level complete. The recount
// also sends message 6000 to the window named "level"; when that window is missing this is logged
// and the end is posted all the same.
TEST_F(LevelWidget, ALevelWithoutTasksEndsAtEveryRecountAndTheLevelWindowHears) {
    // Drops the lines logged while the fixture was set up, so the match below can come only from
    // this recount.
    m_Core.TakeLog();
    Recount();
    EXPECT_EQ(PostedLevelEnds(), 1);
    EXPECT_TRUE(Logged("window 'level' not found"));

    qim_test::Journal journal;
    qim_test::cRecordingWF* function = new qim_test::cRecordingWF(&journal);
    function->m_Kinds = {6000};
    // The window has to be there before the recount: the earlier refresh isn't kept for it, and
    // the journal holds a single message.
    m_Core.Gui().CreateWindow("level", function);
    Recount();
    EXPECT_EQ(PostedLevelEnds(), 1);
    EXPECT_EQ(journal, qim_test::Journal({qim_test::sMsg{"level", 6000, 0, 0}}));

    // The two queued ends arrive with the next tick.
    m_Core.TakeLog();
    // Both ends were still waiting, because PostedLevelEnds only reads the queue. The tick
    // delivers them through OnPlayEvent, where they are recorded with parameter 0.
    Level().Tick();
    EXPECT_EQ(Level().Take(), std::vector<std::string>({"5507:0", "5507:0"}));
}

// A text is looked up by the task's name and what is left, as in "TaskHouses_2", and then by the
// name alone, whose %i takes the same number. With a target the rest is target minus count; with
// target 0 it is the count itself. Houses at 1 of 2 leave 1, there is no "TaskHouses_1", and the
// text becomes "Repair 1 houses".
TEST_F(LevelWidget, TaskTexts) {
    qim::SetLocaleString("TaskHouses_2", "Repair two houses");
    qim::SetLocaleString("TaskFires", "Put out %i fires");
    qim::SetLocaleString("TaskPeople", "Rescue %i people");
    qim::SetLocaleString("TaskPeople_5", "Rescue all five");
    Level().AddTask(OBJECT_TYPE_BUILD, "house", 2, "TaskHouses", 0);
    Level().AddTask(OBJECT_TYPE_BONFIRE, "", 0, "TaskFires", 0);
    // This task has no text under either key, so "not found" is expected for it at each step.
    Level().AddTask(OBJECT_TYPE_BARRIER, "", 3, "TaskTrees", 0);
    Level().AddTask(OBJECT_TYPE_PERSON, "", 0, "TaskPeople", 0);

    const struct {
        std::map<std::string, int32_t> counts;
        std::vector<std::string> texts;
    } steps[] = {
        // Two houses to go; three fires burn; no text for the trees; five
        // people wait.
        {{{"TaskHouses", 0}, {"TaskFires", 3}, {"TaskTrees", 0}, {"TaskPeople", 5}},
         {"Repair two houses", "Put out 3 fires", "not found", "Rescue all five"}},
        {{{"TaskHouses", 1}, {"TaskFires", 1}, {"TaskTrees", 1}, {"TaskPeople", 3}},
         {"Repair 1 houses", "Put out 1 fires", "not found", "Rescue 3 people"}},
        // Done: every task reads what is left, nothing, and never the target
        // it counted towards.
        {{{"TaskHouses", 2}, {"TaskFires", 0}, {"TaskTrees", 3}, {"TaskPeople", 0}},
         {"Repair 0 houses", "Put out 0 fires", "not found", "Rescue 0 people"}},
        // Past the target: still nothing left, not a negative count.
        {{{"TaskHouses", 3}, {"TaskFires", 0}, {"TaskTrees", 3}, {"TaskPeople", 0}},
         {"Repair 0 houses", "Put out 0 fires", "not found", "Rescue 0 people"}},
    };
    // Set only after the task was added, which works because the text is looked up when it is
    // asked for.
    qim::SetLocaleString("TaskHouses", "Repair %i houses");
    for (const auto& step : steps) {
        Level().m_Counts = step.counts;
        Recount();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Level().GetTaskText(i), step.texts[static_cast<size_t>(i)]) << "task " << i;
    }
    // There are four tasks, so index 4 is one past the end; it gives the same answer as a missing
    // text.
    EXPECT_EQ(Level().GetTaskText(4), "not found");
    // Looking a key up adds nothing to the dictionary.
    EXPECT_EQ(qim::g_pTextDictionary->count("TaskTrees_3"), 0u);
}

// Sectors are centred on their directions: sector 0 lies around +x and the numbers grow towards
// +y. With 8 sectors each is 45 degrees wide, so (1, -0.1), about 6 degrees below the axis, still
// falls in 0, while (1, -1) falls in 7. The zero vector gives 0, and so do the rows with one
// sector and with none.
TEST_F(LevelWidget, DirectionSectors) {
    const struct {
        vec2 v;
        int n;
        uint32_t sector;
    } rows[] = {
        {{1.0f, 0.0f}, 4, 0}, {{0.0f, 1.0f}, 4, 1},  {{-1.0f, 0.0f}, 4, 2}, {{0.0f, -1.0f}, 4, 3},
        {{1.0f, 1.0f}, 8, 1}, {{1.0f, -0.1f}, 8, 0}, {{1.0f, -1.0f}, 8, 7}, {{-1.0f, -0.01f}, 16, 8},
        {{0.0f, 0.0f}, 8, 0}, {{-1.0f, 0.0f}, 1, 0}, {{3.0f, 4.0f}, 0, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Level().GetDirectionSector(row.v, row.n), row.sector) << row.v.x << "," << row.v.y << " / " << row.n;
}

// A price is paid whole or not at all: in the third row four resources suffice and the fifth is
// one short, so nothing is taken. A negative amount can be met and adds to the stock: 3 - (-2) =
// 5.
TEST_F(LevelWidget, StockPaysOnlyWhatItHolds) {
    const struct {
        std::vector<int32_t> stock;
        std::vector<int32_t> asked;
        bool affordable;
    } rows[] = {
        {{5, 0, 0, 0, 0}, {5, 0, 0, 0, 0}, true},
        {{5, 0, 0, 0, 0}, {6, 0, 0, 0, 0}, false},
        {{5, 9, 9, 9, 9}, {5, 9, 9, 9, 10}, false},
        // Spent down to zeros: nothing that costs can be paid.
        {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, false},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, true},
        {{3, 3, 3, 3, 3}, {-2, 0, 0, 0, 0}, true},
    };
    for (const auto& row : rows) {
        Level().SetResources(Amounts(row.stock));
        EXPECT_EQ(Level().HasResources(Amounts(row.asked)), row.affordable);
        // A copy, not a reference, so that it still holds the old amounts after the attempt to
        // spend.
        const ResourceAmounts before = Level().GetResources();
        EXPECT_EQ(Level().SpendResources(Amounts(row.asked)), row.affordable);
        if (!row.affordable)
            EXPECT_EQ(Level().GetResources(), before);
        else
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(Level().GetResources().Get(i),
                          row.stock[static_cast<size_t>(i)] - row.asked[static_cast<size_t>(i)]);
    }
    // Only a stock without entries pays anything.
    ResourceAmounts none;
    // A stock with no entries differs from a stock of zeros: five zeros refuse a price of 1, while
    // the empty list lets 100 of each through.
    none.m_vAmounts.clear();
    Level().SetResources(none);
    EXPECT_TRUE(Level().HasResources(Amounts({100, 100, 100, 100, 100})));

    Level().SetResources(Amounts({1, 2, 3, 4, 5}));
    // Added entry by entry, and negative amounts take away: the third goes from 3 to 0.
    Level().AddResources(Amounts({10, 0, -3, 0, 1}));
    EXPECT_EQ(Level().GetResources(), Amounts({11, 2, 0, 4, 6}));
}

// A job is queued whether or not the stock can pay for it. The record keeps what was really taken,
// so that a later cancellation gives back neither more nor less.
TEST_F(LevelWidget, QueuedJobsRecordWhatWasPaid) {
    Level().SetWaitingForFirstOrder(true);
    // A job without an object is refused, and a refused order doesn't end the wait for the first
    // one.
    EXPECT_FALSE(Level().QueueJob(nullptr, 1, OBJECT_TYPE_WORKER));
    EXPECT_TRUE(Level().IsWaitingForFirstOrder());

    Level().SetResources(Amounts({4, 0, 0, 0, 0}));
    cOrderable* dear = AddOrderable({10, 0, 0, 0, 0});
    cOrderable* cheap = AddOrderable({3, 0, 0, 0, 0});
    // The price of 10 is more than the 4 in stock, so nothing is taken and the record's price
    // stays at zeros.
    EXPECT_TRUE(Level().QueueJob(dear, 7, OBJECT_TYPE_WORKER));
    EXPECT_FALSE(Level().IsWaitingForFirstOrder());
    // Queued all the same, unpaid.
    EXPECT_EQ(Level().GetResources(), Amounts({4, 0, 0, 0, 0}));
    EXPECT_TRUE(Level().QueueJob(cheap, 8, OBJECT_TYPE_LIFT));
    EXPECT_EQ(Level().GetResources(), Amounts({1, 0, 0, 0, 0}));

    ASSERT_EQ(Level().GetJobs().size(), 2u);
    // These refer to the level's own records, so nothing may remove the jobs while the checks
    // below use them.
    const LevelJob& first = *Level().GetJobs().front();
    const LevelJob& second = *Level().GetJobs().back();
    EXPECT_EQ(first.m_pObject, dear);
    EXPECT_EQ(first.m_pUnit, nullptr);
    EXPECT_EQ(first.m_iValue, 7);
    EXPECT_EQ(first.m_iUnitType, OBJECT_TYPE_WORKER);
    EXPECT_EQ(first.m_Price, Amounts({0, 0, 0, 0, 0}));
    EXPECT_EQ(second.m_Price, Amounts({3, 0, 0, 0, 0}));
    // Each object hears of its job, with the record itself.
    ASSERT_EQ(dear->m_vMessages.size(), 1u);
    EXPECT_EQ(dear->m_vMessages[0].first, OBJECT_MSG_JOB_QUEUED);
    EXPECT_EQ(dear->m_vMessages[0].second, reinterpret_cast<intptr_t>(&first));
    // An unpaid job counts as on the way just as a paid one does.
    EXPECT_EQ(dear->GetOnTheWay(), 1);
}

// The stock runs 10, 10 down to 7, 7 as a takes 1 and b takes 2 and 3. The price of 50 for c can't
// be met, so its job is queued unpaid. Cancelling b and c returns only b's price: 7 + 2 = 9 and 7
// + 3 = 10.
TEST_F(LevelWidget, CancelledJobsGiveBackWhatWasPaidAndLeaveTheirUnits) {
    Level().SetResources(Amounts({10, 10, 0, 0, 0}));
    cOrderable* a = AddOrderable({1, 0, 0, 0, 0});
    cOrderable* b = AddOrderable({2, 3, 0, 0, 0});
    cOrderable* c = AddOrderable({0, 0, 50, 0, 0});
    for (cOrderable* object : {a, b, c})
        Level().QueueJob(object, 0, OBJECT_TYPE_WORKER);
    EXPECT_EQ(Level().GetResources(), Amounts({7, 7, 0, 0, 0}));

    // A unit on its way holds b's job through a handle.
    LevelJob* bJob = std::next(Level().GetJobs().begin())->get();
    cOrderable* unit = AddOrderable({});
    bJob->m_pUnit = unit;
    // A weak handle doesn't keep the job alive. That it has expired after the cancellation shows
    // that the level let go of the record and that nothing else was holding it.
    const LevelJobHandle handle = bJob->weak_from_this();
    ASSERT_FALSE(handle.expired());

    // Only this function decides what is cancelled; the job of a stays queued and its price stays
    // spent.
    Level().m_fnCancel = [b, c](const LevelJob& job) { return job.m_pObject == b || job.m_pObject == c; };
    Level().CancelJobs();
    EXPECT_EQ(b->Count(OBJECT_MSG_JOB_CANCELLED), 1);
    EXPECT_EQ(c->Count(OBJECT_MSG_JOB_CANCELLED), 1);
    EXPECT_EQ(a->Count(OBJECT_MSG_JOB_CANCELLED), 0);
    EXPECT_EQ(b->GetOnTheWay(), 0);
    // b's price comes back; c paid nothing and gets nothing.
    EXPECT_EQ(Level().GetResources(), Amounts({9, 10, 0, 0, 0}));
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    EXPECT_EQ(Level().GetJobs().front()->m_pObject, a);
    EXPECT_TRUE(handle.expired());
}

// Records are compared by content, not by address. Both jobs of a with value 1 go in one call,
// while b's job with the same value and a's job with value 2 stay.
TEST_F(LevelWidget, RemoveJobTakesEveryEqualRecord) {
    cOrderable* a = AddOrderable({});
    cOrderable* b = AddOrderable({});
    Level().QueueJob(a, 1, OBJECT_TYPE_WORKER);
    Level().QueueJob(b, 1, OBJECT_TYPE_WORKER);
    Level().QueueJob(a, 1, OBJECT_TYPE_WORKER);
    Level().QueueJob(a, 2, OBJECT_TYPE_WORKER);
    // The record given is one of those removed.
    const LevelJob& given = *Level().GetJobs().front();
    const LevelJobHandle handle = Level().GetJobs().front();
    Level().RemoveJob(given);
    ASSERT_EQ(Level().GetJobs().size(), 2u);
    EXPECT_EQ(Level().GetJobs().front()->m_pObject, b);
    EXPECT_EQ(Level().GetJobs().back()->m_iValue, 2);
    EXPECT_TRUE(handle.expired());
}

// Only "single" and "relax" have modes of their own; another name, or an empty one, falls back to
// normal. The three questions below must agree with the stored mode, exactly one of them being
// true.
TEST_F(LevelWidget, GameModeFromThePlayer) {
    cModeServices services;
    const struct {
        const char* mode;
        int32_t level;
    } rows[] = {{"single", LEVEL_MODE_SINGLE},
                {"relax", LEVEL_MODE_RELAX},
                {"multi", LEVEL_MODE_NORMAL},
                {"", LEVEL_MODE_NORMAL}};
    for (const auto& row : rows) {
        services.m_sMode = row.mode;
        // The mode is read here, so the services must hold the new name before the call.
        Level().PrepareLevel();
        EXPECT_EQ(Level().GetGameMode(), row.level) << row.mode;
        EXPECT_EQ(Level().IsSingleMode(), row.level == LEVEL_MODE_SINGLE);
        EXPECT_EQ(Level().IsRelaxMode(), row.level == LEVEL_MODE_RELAX);
        EXPECT_EQ(Level().IsNormalMode(), row.level == LEVEL_MODE_NORMAL);
    }
}

// The sprites have to be registered before InitLevel, which looks them up by name. The target's 8
// frames a second become a frame time of 1/8 = 0.125, and its animation waits stopped at frame 0.
TEST_F(LevelWidget, InitLevelTakesItsSprites) {
    MakeSprite("progress", 2, 40.0f, 8.0f, 1.0f);
    MakeSprite("target", 4, 32.0f, 32.0f, 8.0f);
    MakeSprite("effect_firework", 10, 48.0f, 48.0f, 20.0f, true);
    Level().InitLevel("601");
    EXPECT_EQ(Level().GetLevelName(), "601");
    EXPECT_EQ(Level().GetProgressSprite().m_iFrameCount, 2);
    const cSprite& target = Level().GetTargetSprite();
    EXPECT_EQ(target.m_Animation.m_iFrameCount, 4);
    EXPECT_EQ(target.m_Animation.m_iFrame, 0);
    EXPECT_EQ(target.m_Animation.m_iMode, ANIMATION_STOPPED);
    EXPECT_EQ(target.m_Animation.m_fFrameTime, 0.125f);
    // The unit icon is the target sprite itself, not a copy, hence the comparison of addresses.
    EXPECT_EQ(Level().GetUnitIconSprite(), &target);
    // This sprite was made with a texture from a file, whose pixels may still have to be loaded;
    // InitLevel is expected to have asked for them.
    EXPECT_TRUE(qim::FindTexture("effect_firework_texture")->IsLoadWanted());
}

TEST_F(LevelWidget, ProgressBarFillsFromTheLeft) {
    qim::cRenderBatch& batch = *m_Core.Game().m_pBatch;
    // No sprite: nothing.
    batch.Clear();
    Level().DrawProgressBar(vec2{100.0f, 50.0f}, 0.5f);
    EXPECT_EQ(batch.GetVertexCount(), 0);

    MakeSprite("progress", 2, 40.0f, 8.0f, 1.0f);
    Level().InitLevel("600");
    // The bar is 40 wide around x = 100, so it starts at 80. A quarter full, the fill ends at 80 +
    // 0.25 * 40 = 90, and its texture is cut in the same proportion: frame 1 starts at u 0.25 and
    // is 0.25 wide, which gives 0.25 + 0.0625. At 0 there is only the background's quad of 6
    // vertices.
    const struct {
        float fraction;
        int vertices;
        float fillRight;
        float fillU;
    } rows[] = {{0.0f, 6, 0.0f, 0.0f}, {0.25f, 12, 90.0f, 0.25f + 0.0625f}, {1.0f, 12, 120.0f, 0.5f}};
    for (const auto& row : rows) {
        batch.Clear();
        Level().DrawProgressBar(vec2{100.0f, 50.0f}, row.fraction);
        ASSERT_EQ(batch.GetVertexCount(), row.vertices) << row.fraction;
        const sRectF bar = qim_test::VertexBounds(batch, 0, 6);
        EXPECT_EQ(bar.x, 80.0f);
        EXPECT_EQ(bar.width, 40.0f);
        EXPECT_EQ(bar.y, 46.0f);
        if (row.vertices == 12) {
            const sRectF fill = qim_test::VertexBounds(batch, 6, 6);
            EXPECT_EQ(fill.x + fill.width, row.fillRight);
            // Starts below any possible coordinate, so the first vertex read replaces it.
            float fillU = -1e9f;
            for (int i = 6; i < 12; ++i)
                fillU = std::max(fillU, batch.GetVertices()[i].u);
            EXPECT_FLOAT_EQ(fillU, row.fillU);
        }
    }
}

TEST_F(LevelWidget, ObjectHintsHoldForTheirSecondsAndGoWhenThereIsNothingToShow) {
    // A popup style from a window's label and frame.
    qim_test::MakeBoxFont("hintfont", "abcdefghijklmnopqrstuvwxyz ", 6, 8, 8);
    qim::cWindow* window = m_Core.Gui().CreateWindow("hint", nullptr);
    qim::cLabelCtrl* label = new qim::cLabelCtrl(window, "text");
    label->SetFont("hintfont");
    label->SetRect(8.0f, 8.0f, 100.0f, 20.0f);
    qim::cFrameCtrl* frame = new qim::cFrameCtrl(window, "frame");
    frame->SetRect(0.0f, 0.0f, 116.0f, 36.0f);
    Level().SetHintPopupStyle("hint", "text", "frame");

    cOrderable* object = AddOrderable({});
    object->SetPosition(vec2{300.0f, 200.0f});
    Level().ShowObjectHint(object, "a hint", 2.5f);
    // The seconds are turned into ticks, 30 to the second, and stored negative: 2.5 * 30 = 75.
    EXPECT_EQ(object->GetHintTimer(), -75);
    const HintPopup* popup = Level().FindHintPopup(object->GetHintPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_vLines, std::vector<std::string>({"a hint"}));
    EXPECT_EQ(popup->m_Anchor.x, 300.0f);
    EXPECT_EQ(popup->m_Anchor.dx, 0.0f);

    // No text and no hint of its own: the popup goes.
    const HintPopupHandle old = object->GetHintPopup();
    Level().ShowObjectHint(object, "", 1.0f);
    EXPECT_EQ(object->GetHintPopup(), kNoHintPopup);
    EXPECT_EQ(Level().FindHintPopup(old), nullptr);
    // Its own hint text when none is given.
    object->m_sHint = "own hint";
    Level().ShowObjectHint(object, "", 1.0f);
    // Looked up again by the new handle; the earlier pointer belonged to a popup that is gone.
    popup = Level().FindHintPopup(object->GetHintPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_vLines, std::vector<std::string>({"own hint"}));
    // The old one, fading out at the same place, gives way at once.
    EXPECT_EQ(Level().GetHintPopups().size(), 1u);
}

// Puts something into each store that a level keeps, clears once and then looks into each. A new
// member that should not outlive a level belongs in both halves.
TEST_F(LevelWidget, ClearLevelStartsAfresh) {
    cOrderable* object = AddOrderable({1, 0, 0, 0, 0});
    Level().SetResources(Amounts({5, 5, 5, 5, 5}));
    Level().QueueJob(object, 0, OBJECT_TYPE_WORKER);
    Level().AddTask(OBJECT_TYPE_PERSON, "", 0, "TaskPeople", 0);
    Level().m_Counts["TaskPeople"] = 4;
    Recount();
    Level().GetTaskText(0);
    Level().SetShowLevelGui(false);
    Level().GetRoadPointSelection() = {1, 2};
    Level().AddTalkMessage(0, "chief", "Hello");
    Level().CreateObject(OBJECT_TYPE_ROAD, 0);
    Level().GetEffectLayer().AddFireworks(10.0f, vec2{0.0f, 0.0f}, 0.5f, "pop", 0);

    // The level's objects go too, so the pointer made at the top must not be used from here on.
    Level().ClearLevel();
    EXPECT_EQ(Level().GetRoad(), nullptr);
    EXPECT_EQ(Level().GetHighlight(), nullptr);
    EXPECT_TRUE(Level().GetJobs().empty());
    // Five zeros and not an empty list, which would let the next level buy anything.
    EXPECT_EQ(Level().GetResources(), Amounts({0, 0, 0, 0, 0}));
    EXPECT_EQ(Level().GetTaskCount(), 0);
    EXPECT_TRUE(Level().IsShowLevelGui());
    EXPECT_TRUE(Level().GetRoadPointSelection().empty());
    EXPECT_TRUE(Level().GetTalkLines(0).empty());
    EXPECT_TRUE(Level().GetTalkLines(1).empty());
    EXPECT_EQ(Level().GetTalkSelector(), 0);
    EXPECT_TRUE(Level().GetEffectLayer().GetFireworks().empty());
    EXPECT_EQ(Level().GetObjectCount(), 0u);
}

// The units are added low first, so the expected order can come only from the tick's sort, which
// puts the larger y in front: 300 before 10.
TEST_F(LevelWidget, TheTickSortsTheUnitsAndStepsTheEffects) {
    qim_test::cProbe* high = new qim_test::cProbe(m_pLevel.get(), "high");
    qim_test::cProbe* low = new qim_test::cProbe(m_pLevel.get(), "low");
    low->m_SortPoint = vec2{0.0f, 10.0f};
    high->m_SortPoint = vec2{0.0f, 300.0f};
    for (cObject* object : {static_cast<cObject*>(low), static_cast<cObject*>(high)}) {
        Level().AddObject(object, 0);
        Level().SetObjectLayer(object, 6);
    }
    Level().GetEffectLayer().AddFireworks(10.0f, vec2{0.0f, 0.0f}, 1.0f, "", -1);
    Level().Tick();
    EXPECT_EQ(Level().GetLayer(6), ObjectList({high, low}));
    // The first burst came with the first step; four are left.
    ASSERT_EQ(Level().GetEffectLayer().GetFireworks().size(), 1u);
    EXPECT_EQ(Level().GetEffectLayer().GetFireworks().front().m_iBurstsLeft, 4);
}

TEST_F(LevelWidget, LeavingPlayClosesEveryWindowButTheAchievementPopup) {
    for (const char* name : {"level", "build", "level_achieve"}) {
        m_Core.Gui().CreateWindow(name, nullptr);
        m_Core.Gui().ShowWindow(name);
    }
    // The change of mode itself closes the windows; no tick is needed.
    Level().SetMode(WIDGET_MODE_EDITOR);
    EXPECT_FALSE(m_Core.Gui().IsWindowShown("level"));
    EXPECT_FALSE(m_Core.Gui().IsWindowShown("build"));
    EXPECT_TRUE(m_Core.Gui().IsWindowShown("level_achieve"));
    EXPECT_TRUE(Level().IsEditorMode());
    Level().SetMode(WIDGET_MODE_NONE);
    EXPECT_FALSE(Level().IsEditorMode());
    // The flag alone is enough: the mode is still WIDGET_MODE_NONE when the level reports itself
    // as being in the editor.
    Level().SetOpenInEditor(true);
    EXPECT_TRUE(Level().IsEditorMode());
}

} // namespace
