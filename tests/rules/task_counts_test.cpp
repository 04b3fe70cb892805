// Every level's task lines as the player first reads them, once the opening
// talk is over: a line that counts shows what is still to do, its script's
// number less what the level has already done, counted here from the
// objects themselves, and has a text for its done line; the script never
// asks for more than the level holds; and a task done all at once shows no
// number. One pass over the levels,
// each loaded as the map loads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "engine/text_dictionary.h"
#include "objects/buildings/goaf.h"
#include "objects/units/animal.h"
#include "objects/units/man.h"
#include "rules/magic_widget.h"
#include "screens/main_wf.h"
#include "tests/rules/campaign_play.h"
#include "tests/support/startup_fixture.h"

namespace {

// What a counted task finds on the level: how many there are to count in
// all (waiting, hidden in a ruin or already done) and how many are done.
struct sFound {
    int m_iPresent = 0;
    int m_iDone = 0;
};

bool IsLevelPerson(cMagicWidget& level, cObject* object) {
    if (!object->IsKindOf(OBJECT_TYPE_PERSON))
        return false;
    const std::string tag = object->GetTag();
    if (tag == "sick" || tag == "healthy")
        return false;
    // The evacuation there asks for the one the helicopter fetches.
    return level.GetLevelName() != "621" || tag == "heli";
}

int RuinsHolding(cMagicWidget& level, int32_t find) {
    int n = 0;
    for (cObject* ruin : level.FindObjectsByType(OBJECT_TYPE_GOAF, -1))
        n += ruin->GetData() == find ? 1 : 0;
    return n;
}

sFound People(cMagicWidget& level) {
    sFound found;
    for (cObject* object : level.FindObjectsKindOf(OBJECT_TYPE_MAN, -1)) {
        if (!IsLevelPerson(level, object))
            continue;
        ++found.m_iPresent;
        cMan* man = AsMan(object);
        found.m_iDone += man && man->IsOnDuty() ? 1 : 0;
    }
    found.m_iPresent += RuinsHolding(level, GOAF_PERSON);
    return found;
}

sFound Sick(cMagicWidget& level) {
    sFound found;
    for (cObject* object : level.FindObjectsKindOf(OBJECT_TYPE_MAN, -1)) {
        found.m_iPresent += object->GetTag() == "sick" || object->GetTag() == "healthy" ? 1 : 0;
        found.m_iDone += object->GetTag() == "healthy" ? 1 : 0;
    }
    found.m_iPresent += RuinsHolding(level, GOAF_SICK_PERSON);
    return found;
}

// Robbers and snakes count as driven off once chased: none is before
// play, not even one that waits in its den.
sFound Hostiles(cMagicWidget& level, int32_t type) {
    sFound found;
    found.m_iPresent = static_cast<int>(level.FindObjectsByType(type, -1).size());
    return found;
}

sFound Animals(cMagicWidget& level) {
    sFound found;
    for (cObject* object : level.FindObjectsByType(OBJECT_TYPE_ANIMAL, -1)) {
        ++found.m_iPresent;
        found.m_iDone += object->GetState() == ANIMAL_RESCUED ? 1 : 0;
    }
    return found;
}

// A store task is met by stock, however much the level holds: what is in
// store is done.
sFound InStore(cMagicWidget& level, int kind) {
    sFound found;
    found.m_iPresent = -1;
    found.m_iDone = level.GetResources().Get(kind);
    return found;
}

const struct {
    const char* m_pTask;
    std::function<sFound(cMagicWidget&)> m_fnFind;
} kCounted[] = {
    {"TaskPeople", People},
    {"TaskMedic", Sick},
    {"TaskMarauder", [](cMagicWidget& l) { return Hostiles(l, OBJECT_TYPE_MARAUDER); }},
    {"TaskSnake", [](cMagicWidget& l) { return Hostiles(l, OBJECT_TYPE_SNAKE); }},
    {"TaskAnimal", Animals},
    {"TaskWood", [](cMagicWidget& l) { return InStore(l, RESOURCE_WOOD); }},
    {"TaskFood", [](cMagicWidget& l) { return InStore(l, RESOURCE_FOOD); }},
    {"TaskMoney", [](cMagicWidget& l) { return InStore(l, RESOURCE_MONEY); }},
    {"TaskGas", [](cMagicWidget& l) { return InStore(l, RESOURCE_GAS); }},
    {"TaskBone", [](cMagicWidget& l) { return InStore(l, RESOURCE_BONE); }},
};

// Tasks that are done all at once, never one by one.
bool IsAllAtOnce(int32_t type) {
    switch (type) {
    case TASK_ALL_FIRES_OUT:
    case TASK_EXIT_REACHED:
    case TASK_TRAIN_THROUGH:
    case TASK_PLANE_GONE:
    case TASK_SWARM_DONE:
    case OBJECT_TYPE_DIRTY_WATER:
        return true;
    default:
        return false;
    }
}

// The number a line ends with; -1 for none.
int TrailingNumber(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1])))
        --begin;
    return begin == end ? -1 : std::stoi(text.substr(begin, end - begin));
}

class TaskCounts : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        m_Host.SetScreen(683, 384);
        StartToMenu();
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(30);
    }

    // The level loaded as the map loads it, its opening talk over.
    cMagicWidget* Open(int index) {
        Garden().SetCurLevel(index);
        Garden().SwitchWidget("level", "map");
        cMagicWidget* level = GetMagicWidget();
        for (int i = 0; i < 600 && !(level && level->GetMode() == WIDGET_MODE_PLAY); ++i) {
            Frame();
            level = GetMagicWidget();
        }
        if (!level || level->GetMode() != WIDGET_MODE_PLAY)
            return nullptr;
        Frames(3);
        for (int i = 0; i < 100 && level->IsTalkRunning(); ++i) {
            if (level->IsTalkFinished())
                level->EndTalk();
            else
                level->ShowNextTalkMessage();
            Frames(2);
        }
        Frames(3);
        return level->IsTalkRunning() ? nullptr : level;
    }

    void Close() {
        Garden().SwitchWidget("map", "level");
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(5);
    }
};

TEST_F(TaskCounts, EachLineCountsWhatIsStillToDoAndTheScriptAsksNoMoreThanTheLevelHolds) {
    const std::vector<int> indices = qim_test::SourceLevelIndices();
    ASSERT_FALSE(indices.empty());
    int counted = 0;
    for (int index : indices) {
        cMagicWidget* level = Open(index);
        ASSERT_NE(level, nullptr) << index;
        const std::string name = level->GetLevelName();
        for (int t = 0; t < level->GetTaskCount(); ++t) {
            const LevelTask& task = level->GetTasks()[static_cast<size_t>(t)];
            const std::string text = level->GetTaskText(t);
            const int shown = TrailingNumber(text);
            if (IsAllAtOnce(task.m_iType)) {
                EXPECT_EQ(shown, -1) << name << ": \"" << text << "\" is done all at once, yet counts";
                continue;
            }
            // Once done the line says so instead of reading 0.
            if (shown >= 0 && qim::g_pTextDictionary) {
                EXPECT_TRUE(qim::g_pTextDictionary->count(task.m_sName + "_done"))
                    << name << ": " << task.m_sName << " has no text for its done line";
            }
            for (const auto& row : kCounted) {
                if (task.m_sName != row.m_pTask)
                    continue;
                ++counted;
                const sFound found = row.m_fnFind(*level);
                if (found.m_iPresent >= 0) {
                    EXPECT_LE(task.m_iTarget, found.m_iPresent)
                        << name << ": " << task.m_sName << " asks for " << task.m_iTarget << ", the level holds "
                        << found.m_iPresent;
                }
                EXPECT_EQ(shown, std::max(0, task.m_iTarget - found.m_iDone))
                    << name << ": \"" << text << "\" for " << task.m_iTarget << " asked, " << found.m_iDone
                    << " done";
            }
        }
        ASSERT_NO_FATAL_FAILURE(Close());
    }
    EXPECT_GT(counted, 20) << "the levels' counted tasks were found";
}

} // namespace
