// What of the game the shipped levels use: for every object class of the
// class table, every timed bonus of the bonuses' table and every sticker of
// the extra content, every item kind the items know, every task name of
// the set-up and every tutorial condition, the levels that hold it (read
// from the level descriptions and the level scripts of the source tree).
// A thing that no level uses is a rule a player never meets, and fails the
// test; the few that no level can use are listed with their reason. The
// other way round, a kind, a task or a condition a level names that the
// game does not know fails too: it would do nothing in play.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "objects/bonus.h"
#include "objects/item.h"
#include "objects/level_objects.h"
#include "rules/level_setup.h"
#include "rules/training_conditions.h"
#include "scene/object.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/level_sources.h"
#include "tests/support/golden.h"

namespace {

using qim_test::LevelSources;
using qim_test::sLevelSource;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A level's item kind as the items' table names it: "food" is the pile
// "food1", every "find..." the search object "find".
bool IsItemKind(const std::string& tableKind, const std::string& kind) {
    if (tableKind == "find")
        return StartsWith(kind, "find");
    return kind == tableKind || (tableKind.back() == '1' && kind + "1" == tableKind);
}

// The stickers the extra content lists: the slots its texts name
// ("sticker0" ...), up to the end mark; each is found as the bonus
// "sticker_N".
std::vector<std::string> StickerKinds() {
    const std::string locale = qim_test::ReadSource("data/conf/locale_en.lua");
    std::vector<std::string> kinds;
    for (int slot = 0;; ++slot) {
        const std::string key = "setLocale(\"sticker" + std::to_string(slot) + "\", \"";
        const size_t at = locale.find(key);
        if (at == std::string::npos || locale.compare(at + key.size(), 4, "<.>\"") == 0)
            break;
        kinds.push_back("sticker_" + std::to_string(slot));
    }
    return kinds;
}

// What no level can use, and why.
const std::map<std::string, std::string>& Excepted() {
    static const std::map<std::string, std::string> excepted{
        {"condition IsIconBoneTutorialTime",
         "it asks for an available object named dog1 with a unit on its way, and a game object stops being "
         "available at its first update with a unit on its way, before the tutorial looks"},
        {"item food0", "the editor's placeholder pile: its picture is the error icon"},
        {"item wood0", "the editor's placeholder pile: its picture is the error icon"},
        {"item money0", "the editor's placeholder pile: its picture is the error icon"},
        {"item gas0", "the editor's placeholder pile: its picture is the error icon"},
        {"item bone0", "the editor's placeholder pile: its picture is the error icon"},
        {"item offroad_gas", "gas is the vehicles' fuel, never their cargo: this kind follows from the gas pile's "
                             "name alone, and the data set gives it no hint text"},
        {"item heli_gas", "gas is the vehicles' fuel, never their cargo: this kind follows from the gas pile's "
                          "name alone, and the data set gives it no hint text"},
    };
    return excepted;
}

class DataUsage : public ::testing::Test {
protected:
    static const std::vector<sLevelSource>& Levels() { return LevelSources(); }

    // The levels for which the test holds, in order.
    static std::vector<std::string> LevelsWhere(const std::function<bool(const sLevelSource&)>& test) {
        std::vector<std::string> names;
        for (const sLevelSource& level : Levels())
            if (test(level))
                names.push_back(level.m_sName);
        return names;
    }
    static bool HoldsObject(const sLevelSource& level, const std::function<bool(const levelc::sLevelObject&)>& test) {
        for (const levelc::sLevelObject& object : level.m_Text.vObjects)
            if (test(object))
                return true;
        return false;
    }

    // One row of the table: the thing and the levels that use it; a thing
    // that none uses fails unless it is excepted.
    void Row(const std::string& thing, const std::vector<std::string>& levels) {
        std::string row = thing + ":";
        for (const std::string& name : levels)
            row += " " + name;
        const auto excepted = Excepted().find(thing);
        if (levels.empty() && excepted != Excepted().end())
            row += " (none: " + excepted->second + ")";
        m_sTable += row + "\n";
        if (levels.empty() && excepted == Excepted().end())
            m_vUnused.push_back(thing);
    }
    void Report() {
        RecordProperty("usage", m_sTable);
        std::string unused;
        for (const std::string& thing : m_vUnused)
            unused += "\n  " + thing;
        EXPECT_TRUE(m_vUnused.empty()) << "used by no level:" << unused << "\nthe table:\n" << m_sTable;
    }

    std::string m_sTable;
    std::vector<std::string> m_vUnused;
};

TEST_F(DataUsage, TheLevelsAreRead) {
    ASSERT_GE(Levels().size(), 70u) << qim_test::FixturesDir();
    for (const sLevelSource& level : Levels()) {
        EXPECT_EQ(level.m_sError, "") << level.m_sName;
        EXPECT_FALSE(level.m_vCalls.empty()) << level.m_sName << " has no script";
    }
}

TEST_F(DataUsage, EveryObjectClassStandsInSomeLevel) {
    for (const sLevelObjectClass& row : GetLevelObjectClasses())
        Row(std::string("class ") + row.m_sName, LevelsWhere([&row](const sLevelSource& level) {
                return HoldsObject(level, [&row](const levelc::sLevelObject& o) { return o.iType == row.m_iType; });
            }));
    Report();
}

TEST_F(DataUsage, EveryBonusKindAndEveryStickerStandsInSomeLevelAndNoLevelPlacesAnother) {
    std::vector<std::string> kinds;
    for (const sTimedBonusKind& timed : TimedBonusKinds())
        kinds.push_back(timed.m_sKind);
    ASSERT_FALSE(kinds.empty());
    const std::vector<std::string> stickers = StickerKinds();
    ASSERT_FALSE(stickers.empty());
    kinds.insert(kinds.end(), stickers.begin(), stickers.end());
    for (const std::string& kind : kinds)
        Row("bonus " + kind, LevelsWhere([&kind](const sLevelSource& level) {
                return HoldsObject(level, [&kind](const levelc::sLevelObject& o) {
                    return o.iType == OBJECT_TYPE_BONUS && o.sKind == kind;
                });
            }));
    const std::set<std::string> known(kinds.begin(), kinds.end());
    for (const sLevelSource& level : Levels())
        for (const levelc::sLevelObject& object : level.m_Text.vObjects) {
            if (object.iType == OBJECT_TYPE_BONUS) {
                EXPECT_EQ(known.count(object.sKind), 1u)
                    << level.m_sName << " places a bonus of the kind \"" << object.sKind
                    << "\", which starts nothing and is no sticker of the extra content";
            }
        }
    Report();
}

TEST_F(DataUsage, EveryItemKindStandsInSomeLevelAndNoLevelPlacesAnother) {
    const std::vector<std::string> kinds = ItemKinds();
    ASSERT_FALSE(kinds.empty());
    for (const std::string& kind : kinds)
        Row("item " + kind, LevelsWhere([&kind](const sLevelSource& level) {
                return HoldsObject(level, [&kind](const levelc::sLevelObject& o) {
                    return o.iType == OBJECT_TYPE_ITEM && IsItemKind(kind, o.sKind);
                });
            }));
    for (const sLevelSource& level : Levels())
        for (const levelc::sLevelObject& object : level.m_Text.vObjects) {
            if (object.iType != OBJECT_TYPE_ITEM)
                continue;
            bool known = false;
            for (const std::string& kind : kinds)
                known = known || IsItemKind(kind, object.sKind);
            EXPECT_TRUE(known) << level.m_sName << " places an item of the kind \"" << object.sKind
                               << "\", which has no picture and gives nothing";
        }
    Report();
}

TEST_F(DataUsage, EveryTaskNameIsSetBySomeLevelAndEveryTaskOfALevelIsKnown) {
    for (const sTaskName& task : TaskNames()) {
        const std::string name = task.m_pName;
        Row("task " + name, LevelsWhere([&name](const sLevelSource& level) {
                for (const std::vector<std::string>& args : level.CallsOf("AddTask"))
                    if (!args.empty())
                        if (const sTaskName* found = FindTaskName(args.front()))
                            if (found->m_pName == name)
                                return true;
                return false;
            }));
    }
    // A task name the set-up does not know adds no task: the level would be
    // won without it.
    for (const sLevelSource& level : Levels())
        for (const std::vector<std::string>& args : level.CallsOf("AddTask"))
            EXPECT_TRUE(!args.empty() && FindTaskName(args.front()))
                << level.m_sName << ": AddTask(" << (args.empty() ? "" : args.front()) << ")";
    Report();
}

TEST_F(DataUsage, EveryTutorialConditionIsUsedBySomeLevelsStepAndEveryStepsConditionIsKnown) {
    const std::vector<std::string> conditions = TrainingConditionNames();
    ASSERT_FALSE(conditions.empty());
    for (const std::string& name : conditions)
        Row("condition " + name, LevelsWhere([&name](const sLevelSource& level) {
                for (const qim_test::sTutorialNode& node : qim_test::TutorialNodes(level.m_vCalls))
                    if (node.m_sShow == name || node.m_sDone == name)
                        return true;
                return false;
            }));
    // A misspelt condition would make a step that never shows or never ends.
    for (const sLevelSource& level : Levels())
        for (const qim_test::sTutorialNode& node : qim_test::TutorialNodes(level.m_vCalls))
            for (const std::string& name : {node.m_sShow, node.m_sDone})
                EXPECT_TRUE(name.empty() || FindTrainingCondition(name))
                    << level.m_sName << ": the step " << node.m_sText << " names " << name;
    Report();
}

// The level scripts' ground alarms point at objects of their level.
TEST_F(DataUsage, SomeLevelRaisesAGroundAlarmOnAnObjectItHolds) {
    std::vector<std::string> levels;
    for (const sLevelSource& level : Levels())
        for (const std::vector<std::string>& args : level.CallsOf("AddGroundAlarmOnStart"))
            if (!args.empty()) {
                EXPECT_NE(level.FindObject(args.front()), nullptr)
                    << level.m_sName << " raises an alarm on " << args.front() << ", which it does not hold";
                levels.push_back(level.m_sName);
            }
    Row("ground alarm", levels);
    Report();
}

} // namespace
