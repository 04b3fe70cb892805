// The campaign's scripted plays meet what the levels hold: each level's
// winning play from the map, with a watch over every frame that notes the
// tutorial conditions that held for a step of the level, the pickups,
// items and bonuses taken, the timed bonuses that ran, the ground alarms
// raised, the workers sent to a finish base in the win parade, the people
// the cable lift let out and the den's raids. What a play must meet comes
// from the game's tables and the levels' files: every tutorial condition
// of the game on the first level whose steps name it, every bonus and
// sticker a level places (taken, its timed bonus run, its sticker kept),
// every pickup the play clicks, every ground alarm the level's script
// raises and every task it sets; and the few rules of a level's own. A
// level or a kind added, or a level changed, is met without editing this
// test; the levels come in fives, played side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/player.h"
#include "objects/bonus.h"
#include "objects/buildings/build.h"
#include "objects/item_side.h"
#include "objects/units/man.h"
#include "objects/units/worker.h"
#include "rules/level_setup.h"
#include "rules/magic_widget.h"
#include "rules/training_conditions.h"
#include "scene/game_object.h"
#include "scene/training.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/level_pictures.h"
#include "tests/rules/level_sources.h"
#include "tests/support/scripted_player.h"

namespace {

using qim_test::LevelSources;
using qim_test::sLevelSource;

const int kFrameMs = 34;
const int kMaxPlayFrames = 30 * 400;
// Frames of the finish show watched after the win, for the parade.
const int kParadeFrames = 30 * 8;

// Rules of a level's own that no table names: "parade" (a worker sent to a
// finish base), "lifted X" (the man X let out by the cable lift), "raid"
// (a marauder at home in a den set out by himself, robbed a building, and
// a cop sent to that building drove him off it).
const std::multimap<std::string, std::string>& LevelRules() {
    static const std::multimap<std::string, std::string> rules{
        {"600", "lifted hill_worker"},
        {"603", "parade"},
        {"637", "raid"},
    };
    return rules;
}

// An object of a description as the watch names it: its name, else "#id".
std::string WatchName(const levelc::sLevelObject& object) {
    return object.sName.empty() ? "#" + std::to_string(object.iId) : object.sName;
}

bool IsPickup(int type) {
    return type == OBJECT_TYPE_BONUS || type == OBJECT_TYPE_ITEM || type == OBJECT_TYPE_COLLECTIBLE;
}

const qim_test::tClickScript* WinningClicks(const std::string& level) {
    for (const qim_test::sPictureLevel& play : qim_test::PictureLevels())
        if (play.m_sName == level)
            return &play.m_vClicks;
    return nullptr;
}

// What the level's winning play must reach: "condition X" (a tutorial
// condition held for a step), "taken X" (the pickup X taken), "bonus N"
// (the timed bonus of that kind ran), "sticker X" (the player's data has
// it), "alarm X" (a ground alarm pulsed on the object X), "task X" (the
// level has the task, done at the end), and the level's own rules.
std::vector<std::string> ThingsToMeet(const sLevelSource& level) {
    std::vector<std::string> things;
    const auto add = [&things](const std::string& thing) {
        if (std::find(things.begin(), things.end(), thing) == things.end())
            things.push_back(thing);
    };
    // Each condition of the game on the first level whose steps name it.
    for (const std::string& condition : TrainingConditionNames())
        for (const sLevelSource& other : LevelSources()) {
            bool named = false;
            for (const qim_test::sTutorialNode& node : qim_test::TutorialNodes(other.m_vCalls))
                named = named || node.m_sShow == condition || node.m_sDone == condition;
            if (!named || !WinningClicks(other.m_sName))
                continue;
            if (other.m_sName == level.m_sName)
                add("condition " + condition);
            break;
        }
    const std::vector<sTimedBonusKind> timed = TimedBonusKinds();
    for (const levelc::sLevelObject& object : level.m_Text.vObjects) {
        if (object.iType != OBJECT_TYPE_BONUS)
            continue;
        add("taken " + WatchName(object));
        for (const sTimedBonusKind& kind : timed)
            if (kind.m_sKind == object.sKind)
                add("bonus " + std::to_string(kind.m_iBonusKind));
        if (object.sKind.rfind("sticker", 0) == 0)
            add("sticker " + object.sKind);
    }
    if (const qim_test::tClickScript* clicks = WinningClicks(level.m_sName))
        for (const qim_test::sScriptedClick& click : *clicks) {
            const levelc::sLevelObject* object = level.FindObject(click.m_sObject);
            if (object && IsPickup(object->iType))
                add("taken " + click.m_sObject);
        }
    for (const std::vector<std::string>& args : level.CallsOf("AddGroundAlarmOnStart"))
        if (!args.empty())
            add("alarm " + args.front());
    const auto rules = LevelRules().equal_range(level.m_sName);
    for (auto rule = rules.first; rule != rules.second; ++rule)
        add(rule->second);
    // Tasks only on a level played for something else: a win has them all.
    if (!things.empty())
        for (const std::vector<std::string>& args : level.CallsOf("AddTask"))
            if (!args.empty() && FindTaskName(args.front()))
                add("task " + args.front());
    return things;
}

class DataUsageInPlay : public qim_test::cCampaignPlay {
protected:
    // One frame's look at the level.
    void Watch(const std::vector<qim_test::sTutorialNode>& nodes) {
        cMagicWidget* level = GetMagicWidget();
        if (!level)
            return;
        // A step leaves the runner in the frame its done condition holds:
        // the last copy of each step seen is asked on, while its target is
        // still on the level.
        // A shown step passed its show condition to be shown.
        for (const TrainingStep& step : level->GetTraining().GetSteps()) {
            m_Steps.erase(step.m_sTextKey);
            m_Steps.emplace(step.m_sTextKey, step);
            if (step.m_iState == TrainingStep::SHOWN)
                for (const qim_test::sTutorialNode& node : nodes)
                    if (node.m_sText == step.m_sTextKey && !node.m_sShow.empty())
                        m_Met.insert("condition " + node.m_sShow);
        }
        std::set<const cObject*> onLevel;
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level->GetLayer(layer))
                onLevel.insert(object);
        for (const auto& seen : m_Steps) {
            if (seen.second.m_pTargetObject && !onLevel.count(seen.second.m_pTargetObject))
                continue;
            for (const qim_test::sTutorialNode& node : nodes) {
                if (node.m_sText != seen.first)
                    continue;
                for (const std::string& name : {node.m_sShow, node.m_sDone}) {
                    TrainingStep copy = seen.second;
                    TrainingCondition condition = FindTrainingCondition(name);
                    if (condition && condition(copy))
                        m_Met.insert("condition " + name);
                }
            }
        }
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level->GetLayer(layer)) {
                if (!IsPickup(object->GetType()))
                    continue;
                const std::string name =
                    object->GetName().empty() ? "#" + std::to_string(object->GetId()) : object->GetName();
                if (IsItemPresent(object))
                    m_Present.insert(name);
                else if (m_Present.count(name))
                    m_Met.insert("taken " + name);
            }
        for (int kind = 0; kind < 9; ++kind)
            if (level->IsBonusActive(kind))
                m_Met.insert("bonus " + std::to_string(kind));
        for (const auto& marker : level->GetEffects().m_Highlights.GetMarkers())
            for (int layer = 0; layer < 10; ++layer)
                for (cObject* object : level->GetLayer(layer))
                    if (!object->GetName().empty() && object->GetPosition().x == marker->m_fX &&
                        object->GetPosition().y == marker->m_fY)
                        m_Met.insert("alarm " + object->GetName());
        for (cObject* object : level->FindObjectsByType(OBJECT_TYPE_WORKER, -1))
            if (cWorker* worker = dynamic_cast<cWorker*>(object))
                if (worker->GetHome() && worker->GetHome()->IsKindOf(OBJECT_TYPE_FINISH_BASE))
                    m_Met.insert("parade");
        for (cObject* man : level->FindObjectsKindOf(OBJECT_TYPE_MAN, -1))
            if (man->GetTag() == "lift_evacuated")
                m_Met.insert("lifted " + man->GetName());
        WatchRaids(*level);
    }

    // A raid: a marauder at home in a den who starts out with no click
    // (nothing clicks a marauder in his den), robs a building, and leaves
    // it while a cop ordered to it works there.
    void WatchRaids(cMagicWidget& level) {
        const ObjectList dens = level.FindObjectsByType(OBJECT_TYPE_DEN, -1);
        for (cObject* object : level.FindObjectsByType(OBJECT_TYPE_MARAUDER, -1)) {
            sRaid& raid = m_Raids[object];
            const int state = object->GetState();
            bool inDen = false;
            for (cObject* den : dens)
                inDen = inDen || Overlaps(den->GetRect(-1), object->GetRect(-1));
            if (raid.m_iState == UNIT_AT_HOME && inDen && state == UNIT_APPROACHING)
                raid.m_bOut = true;
            if (raid.m_bOut && state == UNIT_ROBBING)
                for (cObject* building : level.FindObjectsKindOf(OBJECT_TYPE_BUILD, -1))
                    if (cBuild* robbed = dynamic_cast<cBuild*>(building))
                        if (robbed->GetRobber() == object)
                            raid.m_pRobbed = robbed;
            if (raid.m_pRobbed && state == UNIT_ROBBING)
                for (const auto& job : level.GetJobs())
                    if (job->m_pObject == raid.m_pRobbed && job->m_pUnit && job->m_pUnit->IsKindOf(OBJECT_TYPE_COP) &&
                        job->m_pUnit->GetState() == UNIT_WORKING)
                        raid.m_bCopAtWork = true;
            if (raid.m_iState == UNIT_ROBBING && state != UNIT_ROBBING && raid.m_bCopAtWork)
                m_Met.insert("raid");
            if (state == UNIT_AT_HOME)
                raid = sRaid{};
            raid.m_iState = state;
        }
    }

    static bool Overlaps(const qim::sRectF& a, const qim::sRectF& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    // The level won by its winning clicks from the map, watched, and what
    // it must meet checked; back on the map.
    void PlayAndMeet(const sLevelSource& source, const std::vector<std::string>& things) {
        const std::string& name = source.m_sName;
        SCOPED_TRACE(name);
        m_Met.clear();
        m_Present.clear();
        m_Steps.clear();
        m_Raids.clear();
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(name));
        const std::vector<qim_test::sTutorialNode> nodes = qim_test::TutorialNodes(source.m_vCalls);
        qim_test::cScriptedPlayer player(m_Host, [&] {
            Frame(kFrameMs);
            Watch(nodes);
        });
        const qim_test::sPlayResult result = player.Play(*WinningClicks(name), kMaxPlayFrames);
        ASSERT_TRUE(result.m_bEnded);
        EXPECT_FALSE(result.m_bFailed);
        std::string missed;
        for (const std::string& click : result.m_vMissed)
            missed += " " + click;
        EXPECT_TRUE(result.m_vMissed.empty()) << "missed:" << missed;
        for (int i = 0; i < kParadeFrames; ++i) {
            Frame(kFrameMs);
            Watch(nodes);
        }
        cMagicWidget* level = GetMagicWidget();
        ASSERT_NE(level, nullptr);
        std::string met;
        for (const std::string& seen : m_Met)
            met += "\n  " + seen;
        for (const std::string& thing : things) {
            SCOPED_TRACE(thing);
            if (thing.rfind("sticker ", 0) == 0) {
                EXPECT_EQ(GetProfileValue(thing.substr(8)).AsInt(), 1) << "not in the player's data";
            } else if (thing.rfind("task ", 0) == 0) {
                bool done = false, held = false;
                for (const LevelTask& task : level->GetTasks())
                    if (task.m_sName == thing.substr(5)) {
                        held = true;
                        done = IsLevelTaskDone(task);
                    }
                EXPECT_TRUE(held) << "the level has no such task";
                EXPECT_TRUE(done) << "not done at the end";
            } else {
                EXPECT_TRUE(m_Met.count(thing)) << "not met in the play; it met:" << met;
            }
        }
        ASSERT_NO_FATAL_FAILURE(LeaveFinish());
    }

    // The levels from..to that have something to meet, played in turn from
    // their map, which is opened up to the last of them.
    void MeetInTurn(const std::string& from, const std::string& to) {
        std::vector<std::pair<const sLevelSource*, std::vector<std::string>>> plays;
        std::string table;
        for (const sLevelSource& level : LevelSources()) {
            if (level.m_sName < from || level.m_sName > to)
                continue;
            const std::vector<std::string> things = ThingsToMeet(level);
            if (things.empty())
                continue;
            ASSERT_NE(WinningClicks(level.m_sName), nullptr) << "no winning play of " << level.m_sName;
            plays.emplace_back(&level, things);
            table += level.m_sName + ":";
            for (const std::string& thing : things)
                table += " " + thing + ";";
            table += "\n";
        }
        RecordProperty("meetings", table);
        if (plays.empty())
            return;
        ASSERT_NO_FATAL_FAILURE(StartOnMapOf(plays.back().first->m_sName));
        for (const auto& play : plays)
            ASSERT_NO_FATAL_FAILURE(PlayAndMeet(*play.first, play.second));
    }

    struct sRaid {
        int m_iState = -1;
        bool m_bOut = false;
        cBuild* m_pRobbed = nullptr;
        bool m_bCopAtWork = false;
    };
    std::map<const cObject*, sRaid> m_Raids;

    std::set<std::string> m_Met;
    std::set<std::string> m_Present;
    std::map<std::string, TrainingStep> m_Steps;
};

TEST_F(DataUsageInPlay, ThePlaysOf600To604MeetWhatTheirLevelsHold) { MeetInTurn("600", "604"); }
TEST_F(DataUsageInPlay, ThePlaysOf605To609MeetWhatTheirLevelsHold) { MeetInTurn("605", "609"); }
TEST_F(DataUsageInPlay, ThePlaysOf610To614MeetWhatTheirLevelsHold) { MeetInTurn("610", "614"); }
TEST_F(DataUsageInPlay, ThePlaysOf615To619MeetWhatTheirLevelsHold) { MeetInTurn("615", "619"); }
TEST_F(DataUsageInPlay, ThePlaysOf620To624MeetWhatTheirLevelsHold) { MeetInTurn("620", "624"); }
TEST_F(DataUsageInPlay, ThePlaysOf625To629MeetWhatTheirLevelsHold) { MeetInTurn("625", "629"); }
TEST_F(DataUsageInPlay, ThePlaysOf630To634MeetWhatTheirLevelsHold) { MeetInTurn("630", "634"); }
TEST_F(DataUsageInPlay, ThePlaysOf635To639MeetWhatTheirLevelsHold) { MeetInTurn("635", "639"); }
TEST_F(DataUsageInPlay, ThePlaysOf640To644MeetWhatTheirLevelsHold) { MeetInTurn("640", "644"); }
TEST_F(DataUsageInPlay, ThePlaysOf645To649MeetWhatTheirLevelsHold) { MeetInTurn("645", "649"); }
TEST_F(DataUsageInPlay, ThePlaysOf650To659MeetWhatTheirLevelsHold) { MeetInTurn("650", "659"); }
TEST_F(DataUsageInPlay, ThePlaysOf660To669MeetWhatTheirLevelsHold) { MeetInTurn("660", "669"); }

} // namespace
