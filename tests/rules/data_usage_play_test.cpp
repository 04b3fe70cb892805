// The campaign's scripted plays meet what the levels hold: each level of
// the table played from the map by its winning clicks, with a watch over
// every frame that notes the tutorial conditions that held for a step of
// the level, the pickups, items and bonuses taken, the timed bonuses that
// ran, the ground alarms raised, the workers sent to a finish base in
// the win parade, the people the cable lift let out and the den's raids.
// Each thing the table names for a level fails the test when the play did
// not reach it.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player.h"
#include "objects/buildings/build.h"
#include "objects/item_side.h"
#include "objects/units/man.h"
#include "objects/units/worker.h"
#include "rules/magic_widget.h"
#include "rules/training_conditions.h"
#include "scene/game_object.h"
#include "scene/training.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/playthrough_scripts.h"
#include "tests/rules/playthrough_scripts_611_619.h"
#include "tests/rules/playthrough_scripts_620_624.h"
#include "tests/rules/playthrough_scripts_625_629.h"
#include "tests/rules/playthrough_scripts_630_639.h"
#include "tests/rules/playthrough_scripts_640_644.h"
#include "tests/rules/playthrough_scripts_645_649.h"
#include "tests/support/golden.h"
#include "tests/support/scripted_player.h"

namespace {

const int kFrameMs = 34;
const int kMaxPlayFrames = 30 * 400;
// Frames of the finish show watched after the win, for the parade.
const int kParadeFrames = 30 * 8;

// What a level's play must reach: "condition X", "taken X" (an object of
// that name picked up), "bonus N" (the timed bonus of that kind ran),
// "alarm X" (a ground alarm pulsed on the object X), "sticker X" (the
// player's data has it), "task X" (the level has the task, done at the
// end), "parade" (a worker sent to a finish base), "lifted X" (the man X
// let out by the cable lift), "raid" (a marauder at home in a den set out
// by himself, robbed a building, and a cop sent to that building drove
// him off it).
struct sMeeting {
    const char* m_pLevel;
    std::vector<std::string> m_vThings;
};

// The test runner names each case by its level.
void PrintTo(const sMeeting& meeting, std::ostream* out) { *out << meeting.m_pLevel; }

const std::vector<sMeeting>& Meetings() {
    static const std::vector<sMeeting> meetings{
        {"600", {"lifted hill_worker"}},
        {"603", {"condition IsGameModeTimed", "parade"}},
        {"605", {"condition IsSomePersonMarked"}},
        {"611", {"condition IsNight", "taken sticker1", "sticker sticker_1", "task TaskSticker"}},
        {"612", {"taken sticker3", "sticker sticker_3", "taken planks1", "condition IsHouseFinished602"}},
        {"613",
         {"condition IsTargetMarkedOrWorking", "condition IsBuildDoneAndAvailable", "taken sticker2",
          "sticker sticker_2"}},
        {"614", {"condition HaveFreePerson", "alarm tap1", "task TaskStopOil"}},
        {"616", {"taken bones3", "task TaskBone"}},
        {"617", {"condition IsNotNightAndBonfireStarted", "condition IsBonfireNotNeed"}},
        {"618", {"condition IsTemperatureHigh"}},
        {"619", {"taken sticker0", "sticker sticker_0"}},
        {"620", {"taken bale1", "taken bale2", "taken bale3", "taken bale4"}},
        {"621",
         {"condition IsGeneratorStarted", "condition IsPlaneOnLand", "condition IsPlaneOnLandAndGeneratorStarted"}},
        {"623", {"condition IsBarrierInFire", "taken sticker4", "sticker sticker_4"}},
        {"625", {"condition IsOffroadGoing"}},
        {"627", {"condition IsUpgradeStarted607", "condition IsUpgradeFinished607", "taken purse1"}},
        {"630", {"taken bonus1", "bonus 7", "taken toolbox", "task TaskFindItem_toolbox"}},
        {"631", {"taken bonus1", "bonus 1", "taken basket1", "taken timber1", "task TaskBoatWood"}},
        {"633", {"taken crate1"}},
        {"637", {"condition IsBarrierDynamiteAvailable", "raid"}},
        {"640",
         {"taken bonus1", "bonus 5", "condition IsFishVisible", "condition IsSomeFishMarked", "taken fish1",
          "task TaskFish"}},
        {"643", {"taken bonus1", "bonus 8", "task TaskGas"}},
        {"648",
         {"taken bonus1", "bonus 6", "condition IsSomeAnimalMarked", "taken crate1", "taken crate2", "taken crate3"}},
    };
    return meetings;
}

qim_test::tClickScript ClicksOf(const std::string& level) {
    for (const auto* list : {&qim_test::FirstLevelScripts(), &qim_test::LaterLevelScripts()})
        for (const qim_test::sLevelScript& script : *list)
            if (script.m_sName == level)
                return script.m_vClicks;
    for (const auto* list : {&qim_test::Levels611To619(), &qim_test::Levels620To624(), &qim_test::Levels625To629(),
                             &qim_test::Levels630To639(), &qim_test::Levels640To644(), &qim_test::Levels645To649()})
        for (const qim_test::sCampaignLevel& script : *list)
            if (script.m_sName == level)
                return script.m_vWin;
    ADD_FAILURE() << "no play of " << level;
    return {};
}

// The conditions of the level script's tutorial nodes, by text key.
struct sNodeConditions {
    std::string m_sShow;
    std::string m_sDone;
};

std::vector<std::pair<std::string, sNodeConditions>> NodeConditions(const std::string& level) {
    std::ifstream in(qim_test::FixturesDir() + "/../../data/level/level" + level + ".lua", std::ios::binary);
    std::vector<std::pair<std::string, sNodeConditions>> nodes;
    std::string line;
    while (std::getline(in, line)) {
        size_t first = 0;
        if (line.rfind("TrainingNodeName(", 0) == 0)
            first = 1;
        else if (line.rfind("TrainingNodeControl(", 0) == 0)
            first = 2;
        else
            continue;
        std::vector<std::string> args;
        for (size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at + 1)) {
            const size_t end = line.find('"', at + 1);
            if (end == std::string::npos)
                break;
            args.push_back(line.substr(at + 1, end - at - 1));
            at = end;
        }
        if (args.size() > first + 2)
            nodes.push_back({args[first + 2], {args[first], args[first + 1]}});
    }
    return nodes;
}

class DataUsageInPlay : public qim_test::cCampaignPlay, public ::testing::WithParamInterface<sMeeting> {
protected:
    // One frame's look at the level.
    void Watch(const std::vector<std::pair<std::string, sNodeConditions>>& nodes) {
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
                for (const auto& node : nodes)
                    if (node.first == step.m_sTextKey && !node.second.m_sShow.empty())
                        m_Met.insert("condition " + node.second.m_sShow);
        }
        std::set<const cObject*> onLevel;
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level->GetLayer(layer))
                onLevel.insert(object);
        for (const auto& seen : m_Steps) {
            if (seen.second.m_pTargetObject && !onLevel.count(seen.second.m_pTargetObject))
                continue;
            for (const auto& node : nodes) {
                if (node.first != seen.first)
                    continue;
                for (const std::string& name : {node.second.m_sShow, node.second.m_sDone}) {
                    TrainingStep copy = seen.second;
                    TrainingCondition condition = FindTrainingCondition(name);
                    if (condition && condition(copy))
                        m_Met.insert("condition " + name);
                }
            }
        }
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level->GetLayer(layer)) {
                const int type = object->GetType();
                if (type != OBJECT_TYPE_BONUS && type != OBJECT_TYPE_ITEM && type != OBJECT_TYPE_COLLECTIBLE)
                    continue;
                if (IsItemPresent(object))
                    m_Present.insert(object->GetName());
                else if (m_Present.count(object->GetName()))
                    m_Met.insert("taken " + object->GetName());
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

TEST_P(DataUsageInPlay, TheWinningPlayMeetsWhatTheLevelHolds) {
    const sMeeting& meeting = GetParam();
    const std::string name = meeting.m_pLevel;
    ASSERT_NO_FATAL_FAILURE(StartAt(name));
    ASSERT_NO_FATAL_FAILURE(OpenOnMap(name));
    const auto nodes = NodeConditions(name);
    qim_test::cScriptedPlayer player(m_Host, [&] {
        Frame(kFrameMs);
        Watch(nodes);
    });
    const qim_test::sPlayResult result = player.Play(ClicksOf(name), kMaxPlayFrames);
    ASSERT_TRUE(result.m_bEnded) << name;
    EXPECT_FALSE(result.m_bFailed) << name;
    std::string missed;
    for (const std::string& click : result.m_vMissed)
        missed += " " + click;
    EXPECT_TRUE(result.m_vMissed.empty()) << name << " missed:" << missed;
    for (int i = 0; i < kParadeFrames; ++i) {
        Frame(kFrameMs);
        Watch(nodes);
    }
    cMagicWidget* level = GetMagicWidget();
    ASSERT_NE(level, nullptr);
    for (const std::string& thing : meeting.m_vThings) {
        SCOPED_TRACE(name + ": " + thing);
        if (thing.rfind("sticker ", 0) == 0) {
            EXPECT_EQ(GetProfileValue(thing.substr(8)).AsInt(), 1);
        } else if (thing.rfind("task ", 0) == 0) {
            bool done = false, held = false;
            for (const LevelTask& task : level->GetTasks())
                if (task.m_sName == thing.substr(5)) {
                    held = true;
                    done = IsLevelTaskDone(task);
                }
            EXPECT_TRUE(held);
            EXPECT_TRUE(done);
        } else {
            std::string met;
            for (const std::string& seen : m_Met)
                met += "\n  " + seen;
            EXPECT_TRUE(m_Met.count(thing)) << "not met in the play; it met:" << met;
        }
    }
}

std::string LevelName(const ::testing::TestParamInfo<sMeeting>& info) { return info.param.m_pLevel; }

INSTANTIATE_TEST_SUITE_P(Levels, DataUsageInPlay, ::testing::ValuesIn(Meetings()), LevelName);

} // namespace
