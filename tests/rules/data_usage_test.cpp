// What of the game the shipped levels use: for every object class of the
// class table, every bonus and item kind, every task kind and task name and
// every tutorial condition, the levels that hold it (read from the level
// descriptions and the level scripts of the source tree). A thing that no
// level uses is a rule a player never meets, and fails the test; the few
// that no level can use are listed with their reason.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "objects/level_objects.h"
#include "rules/level_setup.h"
#include "rules/training_conditions.h"
#include "scene/object.h"
#include "tests/rules/campaign_play.h"
#include "tests/support/golden.h"
#include "tools/level/level_text.h"

namespace {

using qim_test::ReadSource;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// One call of a level script: the function and its quoted arguments and
// bare words in order (numbers and booleans as written).
struct sCall {
    std::string m_sFunction;
    std::vector<std::string> m_vArgs;
};

// The calls that stand at the start of a line (a commented call is not one).
std::vector<sCall> ScriptCalls(const std::string& script) {
    std::vector<sCall> calls;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || !std::isalpha(static_cast<unsigned char>(line[at])))
            continue;
        const size_t open = line.find('(', at);
        if (open == std::string::npos)
            continue;
        sCall call;
        call.m_sFunction = line.substr(at, open - at);
        if (call.m_sFunction.find_first_of(" =") != std::string::npos)
            continue;
        std::string arg;
        bool quoted = false, inQuote = false;
        for (size_t i = open + 1; i < line.size(); ++i) {
            const char c = line[i];
            if (inQuote) {
                if (c == '"')
                    inQuote = false;
                else
                    arg += c;
            } else if (c == '"') {
                inQuote = quoted = true;
                arg.clear();
            } else if (c == ',' || c == ')') {
                if (!quoted) {
                    const size_t b = arg.find_first_not_of(" \t"), e = arg.find_last_not_of(" \t");
                    arg = b == std::string::npos ? "" : arg.substr(b, e - b + 1);
                }
                call.m_vArgs.push_back(arg);
                arg.clear();
                quoted = false;
                if (c == ')')
                    break;
            } else if (!quoted) {
                arg += c;
            }
        }
        calls.push_back(call);
    }
    return calls;
}

// A tutorial node of a script: its show and done conditions and its text.
struct sNode {
    std::string m_sShow;
    std::string m_sDone;
    std::string m_sText;
};

std::vector<sNode> TutorialNodes(const std::vector<sCall>& calls) {
    std::vector<sNode> nodes;
    for (const sCall& call : calls) {
        // TrainingNodeName (object, show, done, text, ...) and
        // TrainingNodeControl (window, control, show, done, text, ...).
        const size_t first = call.m_sFunction == "TrainingNodeName"      ? 1
                             : call.m_sFunction == "TrainingNodeControl" ? 2
                                                                         : 0;
        if (first != 0 && call.m_vArgs.size() > first + 2)
            nodes.push_back({call.m_vArgs[first], call.m_vArgs[first + 1], call.m_vArgs[first + 2]});
    }
    return nodes;
}

struct sLevelUse {
    std::string m_sName;
    levelc::sLevelText m_Text;
    std::vector<sCall> m_vCalls;
};

// Bonus kinds by their number; 9 is the sticker, one per sticker of the
// extra content's five.
const std::vector<std::string>& BonusKinds() {
    static const std::vector<std::string> kinds{
        "bonus_fast_people", "bonus_fast_food",    "bonus_fast_wood", "bonus_fast_money", "bonus_fast_helicopter",
        "bonus_fast_boat",   "bonus_fast_offroad", "bonus_fast_bone", "bonus_fast_gas",   "sticker_0",
        "sticker_1",         "sticker_2",          "sticker_3",       "sticker_4"};
    return kinds;
}

// Item kinds; a kind with two spellings ("food" and "food1") is one entry,
// "find" stands for every kind that begins with it.
struct sItemKind {
    std::string m_sKind;
    std::string m_sOther;
    bool Matches(const std::string& kind) const {
        if (m_sKind == "find")
            return StartsWith(kind, "find");
        return kind == m_sKind || (!m_sOther.empty() && kind == m_sOther);
    }
};

const std::vector<sItemKind>& ItemKinds() {
    static const std::vector<sItemKind> kinds{
        {"food", "food1"},     {"food2", ""},        {"wood", "wood1"}, {"wood2", ""},        {"money", "money1"},
        {"money2", ""},        {"gas", "gas1"},      {"gas2", ""},      {"bone", "bone1"},    {"bone2", ""},
        {"dynamite", ""},      {"boat_wood", ""},    {"boat_food", ""}, {"offroad_wood", ""}, {"offroad_food", ""},
        {"offroad_money", ""}, {"offroad_bone", ""}, {"heli_wood", ""}, {"heli_food", ""},    {"heli_money", ""},
        {"heli_bone", ""},     {"find", ""},         {"food0", ""},     {"wood0", ""},        {"money0", ""},
        {"gas0", ""},          {"bone0", ""}};
    return kinds;
}

// What no level can use, and why.
const std::map<std::string, std::string>& Excepted() {
    static const std::map<std::string, std::string> excepted{
        {"task kind 1002", "no task name of the set-up's table maps to it"},
        {"condition IsIconBoneTutorialTime",
         "it asks for an available object named dog1 with a unit on its way, and a game object stops being "
         "available at its first update with a unit on its way, before the tutorial looks"},
        {"item food0", "the editor's placeholder pile: its picture is the error icon"},
        {"item wood0", "the editor's placeholder pile: its picture is the error icon"},
        {"item money0", "the editor's placeholder pile: its picture is the error icon"},
        {"item gas0", "the editor's placeholder pile: its picture is the error icon"},
        {"item bone0", "the editor's placeholder pile: its picture is the error icon"},
    };
    return excepted;
}

class DataUsage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Levels = new std::vector<sLevelUse>;
        for (int index = 0; index < 70; ++index) {
            const std::string number = std::to_string(index);
            const std::string text =
                ReadSource("data/levels/level" + std::string(3 - number.size(), '0') + number + ".txt");
            if (text.empty())
                continue;
            sLevelUse level;
            level.m_sName = std::to_string(600 + index);
            std::string error;
            if (!levelc::ParseLevelText(text, level.m_Text, error))
                level.m_sName += " (unreadable: " + error + ")";
            level.m_vCalls = ScriptCalls(ReadSource("data/level/level" + level.m_sName + ".lua"));
            s_Levels->push_back(level);
        }
    }
    static void TearDownTestSuite() {
        delete s_Levels;
        s_Levels = nullptr;
    }

    // The levels for which the test holds, in order.
    static std::vector<std::string> LevelsWhere(const std::function<bool(const sLevelUse&)>& test) {
        std::vector<std::string> names;
        for (const sLevelUse& level : *s_Levels)
            if (test(level))
                names.push_back(level.m_sName);
        return names;
    }
    static bool HoldsObject(const sLevelUse& level, const std::function<bool(const levelc::sLevelObject&)>& test) {
        for (const levelc::sLevelObject& object : level.m_Text.vObjects)
            if (test(object))
                return true;
        return false;
    }
    static std::vector<std::string> TaskNamesOf(const sLevelUse& level) {
        std::vector<std::string> names;
        for (const sCall& call : level.m_vCalls)
            if (call.m_sFunction == "AddTask" && !call.m_vArgs.empty())
                if (const sTaskName* task = FindTaskName(call.m_vArgs.front()))
                    names.push_back(task->m_pName);
        return names;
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

    static std::vector<sLevelUse>* s_Levels;
    std::string m_sTable;
    std::vector<std::string> m_vUnused;
};

std::vector<sLevelUse>* DataUsage::s_Levels = nullptr;

TEST_F(DataUsage, TheLevelsAreRead) {
    ASSERT_GE(s_Levels->size(), 70u) << qim_test::FixturesDir();
    for (const sLevelUse& level : *s_Levels) {
        EXPECT_EQ(level.m_sName.size(), 3u) << level.m_sName;
        EXPECT_FALSE(level.m_vCalls.empty()) << level.m_sName << " has no script";
    }
}

TEST_F(DataUsage, EveryObjectClassStandsInSomeLevel) {
    for (const sLevelObjectClass& row : GetLevelObjectClasses())
        Row(std::string("class ") + row.m_sName, LevelsWhere([&row](const sLevelUse& level) {
                return HoldsObject(level, [&row](const levelc::sLevelObject& o) { return o.iType == row.m_iType; });
            }));
    Report();
}

TEST_F(DataUsage, EveryBonusKindAndEveryStickerStandsInSomeLevel) {
    for (const std::string& kind : BonusKinds())
        Row("bonus " + kind, LevelsWhere([&kind](const sLevelUse& level) {
                return HoldsObject(level, [&kind](const levelc::sLevelObject& o) {
                    return o.iType == OBJECT_TYPE_BONUS && o.sKind == kind;
                });
            }));
    Report();
}

TEST_F(DataUsage, EveryItemKindStandsInSomeLevel) {
    for (const sItemKind& kind : ItemKinds())
        Row("item " + kind.m_sKind, LevelsWhere([&kind](const sLevelUse& level) {
                return HoldsObject(level, [&kind](const levelc::sLevelObject& o) {
                    return o.iType == OBJECT_TYPE_ITEM && kind.Matches(o.sKind);
                });
            }));
    Report();
}

TEST_F(DataUsage, EveryTaskNameAndKindIsSetBySomeLevel) {
    std::map<int, std::set<std::string>> kinds;
    for (const sTaskName& task : TaskNames()) {
        const std::string name = task.m_pName;
        const std::vector<std::string> levels = LevelsWhere([&name](const sLevelUse& level) {
            for (const std::string& used : TaskNamesOf(level))
                if (used == name)
                    return true;
            return false;
        });
        Row("task " + name, levels);
        kinds[task.m_iKind].insert(levels.begin(), levels.end());
    }
    // The plane's flight off the screen has a kind of its own and no name.
    kinds[1002];
    for (const auto& kind : kinds)
        Row("task kind " + std::to_string(kind.first),
            std::vector<std::string>(kind.second.begin(), kind.second.end()));
    Report();
}

TEST_F(DataUsage, EveryTutorialConditionIsUsedBySomeLevelsStep) {
    const std::vector<std::string> conditions = TrainingConditionNames();
    std::set<std::string> known(conditions.begin(), conditions.end());
    for (const std::string& name : conditions) {
        EXPECT_TRUE(static_cast<bool>(FindTrainingCondition(name))) << name << " is no condition of the game";
        Row("condition " + name, LevelsWhere([&name](const sLevelUse& level) {
                for (const sNode& node : TutorialNodes(level.m_vCalls))
                    if (node.m_sShow == name || node.m_sDone == name)
                        return true;
                return false;
            }));
    }
    // A misspelt condition would make a step that never shows or never ends.
    for (const sLevelUse& level : *s_Levels)
        for (const sNode& node : TutorialNodes(level.m_vCalls))
            for (const std::string& name : {node.m_sShow, node.m_sDone})
                EXPECT_TRUE(name.empty() || known.count(name)) << level.m_sName << ": " << name;
    Report();
}

// The level scripts' ground alarms point at objects of their level.
TEST_F(DataUsage, SomeLevelRaisesAGroundAlarmOnAnObjectItHolds) {
    std::vector<std::string> levels;
    for (const sLevelUse& level : *s_Levels)
        for (const sCall& call : level.m_vCalls)
            if (call.m_sFunction == "AddGroundAlarmOnStart" && !call.m_vArgs.empty()) {
                const std::string target = call.m_vArgs.front();
                EXPECT_TRUE(HoldsObject(level, [&target](const levelc::sLevelObject& o) { return o.sName == target; }))
                    << level.m_sName << " raises an alarm on " << target << ", which it does not hold";
                levels.push_back(level.m_sName);
            }
    Row("ground alarm", levels);
    Report();
}

} // namespace
