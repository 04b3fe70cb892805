// The level's tutorial: steps built from the script's training nodes (names
// of conditions looked up, letters parsed, object nodes skipped, nothing
// with hints off), the clicks a shown step lets through, and the first
// level of the data set, whose tutorial points at the fallen tree first,
// with nothing holding its order while the lift fetches the hill's worker,
// then shows the clock and the lift station.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/middle.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/deliver_place.h"
#include "rules/level_script_lists.h"
#include "rules/training_conditions.h"
#include "scene/training.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInTarget;

const char* const kLevel = R"(level "610"
version 301
last_id 3
scene level
layer 5
barrier id=1 at=300,200 name="tree1" kind="tree00"
barrier id=2 at=500,200 name="tree1" kind="tree00"
barrier id=3 at=700,200 name="rock" kind="tree00"
)";

const char* const kScript = R"(
TrainingNodeName("tree1", "IsObjectAvailable", "IsTargetMarked", "Key0", "TL", "BRF", true, 1.5)
TrainingNodeName("nobody", "IsObjectAvailabel", "", "Key1", "B", "", false, 0)
TrainingNodeObject("rock", "", "", "Key2", "B", "", false, 0)
TrainingNodeControl("training", "text", "", "IsNight", "Key3", "T", "L", false, 2)
)";

class LevelTutorial : public cRulesFixture {
protected:
    LevelTutorial() {
        qim::cWindow* window = m_Core.Gui().CreateWindow("training", nullptr);
        m_pText = new qim_test::cRecordingCtrl(window, "text", nullptr, qim::sRectF{20.0f, 16.0f, 480.0f, 88.0f});
    }
    ~LevelTutorial() override { qim::g_pGame->m_bShowTips = true; }

    std::vector<TrainingStep>& Steps() { return Level().GetTraining().GetSteps(); }
    TrainingStep* Shown() { return static_cast<TrainingStep*>(m_Middle.m_pCurrentTutorialStep); }

    qim_test::cRecordingCtrl* m_pText = nullptr;
};

TEST_F(LevelTutorial, StepsComeFromTheScriptsNodesInOrderWithoutObjectNodes) {
    WriteStatic("level/level610.lua", kScript);
    ASSERT_TRUE(LoadLevelText(kLevel, 10));
    ASSERT_EQ(Steps().size(), 3u);
    EXPECT_TRUE(GetLevelScriptLists().m_vTrainingNodes.empty()) << "the nodes are used up";

    const TrainingStep& tree = Steps()[0];
    EXPECT_EQ(tree.m_pTargetObject, Level().FindObjectsByName("tree1", -1)[0]) << "the first of its name";
    EXPECT_TRUE(tree.m_fnShowCondition);
    EXPECT_TRUE(tree.m_fnDoneCondition);
    EXPECT_EQ(tree.m_sTextKey, "Key0");
    EXPECT_EQ(tree.m_iWindowFlags, TRAINING_ALIGN_TOP | TRAINING_ALIGN_LEFT);
    EXPECT_EQ(tree.m_iArrowFlags, TRAINING_ALIGN_BOTTOM | TRAINING_ALIGN_RIGHT | TRAINING_ALIGN_FAR);
    EXPECT_TRUE(tree.m_bClickToContinue);
    EXPECT_EQ(tree.m_fDelay, 1.5f);

    const TrainingStep& nobody = Steps()[1];
    EXPECT_EQ(nobody.m_pTargetObject, nullptr);
    EXPECT_FALSE(nobody.m_fnShowCondition) << "a misspelt name gives no condition";
    EXPECT_FALSE(nobody.m_fnDoneCondition);

    const TrainingStep& control = Steps()[2];
    EXPECT_EQ(control.m_pTargetControl, m_pText);
    EXPECT_TRUE(control.m_fnDoneCondition);
    EXPECT_EQ(control.m_sTextKey, "Key3");

    // The tree's step waits (no worker could take the order), the next
    // one is taken instead and, without a target, ends at its first update.
    Level().GetTraining().Update();
    ASSERT_EQ(Steps().size(), 2u);
    EXPECT_EQ(Steps()[1].m_sTextKey, "Key3");
}

TEST_F(LevelTutorial, WithHintsOffTheLevelHasNoTutorial) {
    qim::g_pGame->m_bShowTips = false;
    WriteStatic("level/level610.lua", kScript);
    ASSERT_TRUE(LoadLevelText(kLevel, 10));
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(GetLevelScriptLists().m_vTrainingNodes.size(), 4u) << "nodes left as they were";
}

TEST_F(LevelTutorial, EveryConditionNameIsKnownAndOthersAreNot) {
    // The names the level scripts use; each one once.
    const std::vector<std::string> names = TrainingConditionNames();
    EXPECT_EQ(names.size(), 28u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names)
        EXPECT_TRUE(FindTrainingCondition(name)) << name;
    for (const char* name : {"", "isnight", "IsNight ", "Always"})
        EXPECT_FALSE(FindTrainingCondition(name)) << "'" << name << "'";

    // On an object with a unit on its way, and on a free one.
    LoadEmptyLevel("610", 10);
    cStandInTarget* marked = Make<cStandInTarget>(vec2{0.0f, 0.0f});
    marked->OnMessage(OBJECT_MSG_JOB_QUEUED, 0);
    cStandInTarget* free = Make<cStandInTarget>(vec2{0.0f, 0.0f});
    TrainingStep step(&Level().GetTraining(), nullptr, nullptr, "", 0, 0, false, 0.0f);
    const TrainingCondition isMarked = FindTrainingCondition("IsTargetMarked");
    const TrainingCondition isTimed = FindTrainingCondition("IsGameModeTimed");
    step.m_pTargetObject = marked;
    EXPECT_TRUE(isMarked(step));
    step.m_pTargetObject = free;
    EXPECT_FALSE(isMarked(step));
    EXPECT_TRUE(isTimed(step)) << "a player without a game mode plays timed";
}

// The medic place's countdown and the bonfire's warmth, read from the
// step's target.
TEST_F(LevelTutorial, TheCountdownAndWarmthConditionsReadTheirTargets) {
    LoadEmptyLevel("618", 18);
    cObject* place = Level().CreateObject(OBJECT_TYPE_MEDIC_PLACE_PLANE, 0);
    cBonfire* bonfire = dynamic_cast<cBonfire*>(Level().CreateObject(OBJECT_TYPE_BONFIRE, 0));
    cMedicPlacePlane* countdown = dynamic_cast<cMedicPlacePlane*>(place);
    ASSERT_TRUE(countdown && bonfire);
    cStandInTarget* other = Make<cStandInTarget>(vec2{0.0f, 0.0f});
    const TrainingCondition high = FindTrainingCondition("IsTemperatureHigh");
    const TrainingCondition warm = FindTrainingCondition("IsBonfireNotNeed");
    const struct {
        cObject* m_pTarget;
        float m_fValue;
        bool m_bHigh;
        bool m_bWarm;
    } cases[] = {
        {place, 29.5f, true, false},    {place, 30.0f, false, false}, {bonfire, 0.9f, false, true},
        {bonfire, 0.85f, false, false}, {other, 0.0f, false, false},  {nullptr, 0.0f, false, false},
    };
    for (const auto& c : cases) {
        if (c.m_pTarget == place)
            countdown->StartCountdown(c.m_fValue);
        if (c.m_pTarget == bonfire)
            bonfire->SetTemperature(c.m_fValue);
        TrainingStep step(&Level().GetTraining(), nullptr, nullptr, "", 0, 0, false, 0.0f);
        step.m_pTargetObject = c.m_pTarget;
        EXPECT_EQ(high(step), c.m_bHigh) << c.m_fValue;
        EXPECT_EQ(warm(step), c.m_bWarm) << c.m_fValue;
    }
}

// A road with a worker on its base, two trees and a rock beside it; the
// tutorial's node is the test's.
class TutorialClicks : public LevelTutorial {
protected:
    void Prepare(const TrainingNode& node) {
        LoadEmptyLevel("610", 10);
        Level().EnterPlay();
        MakeRoad(16);
        Make<rules_test::cStandInHome>(vec2{0.0f, 10.0f});
        MakeWorker(vec2{30.0f, 10.0f});
        for (float x : {200.0f, 400.0f, 560.0f}) {
            m_vTargets.push_back(Make<cStandInTarget>(vec2{x, 0.0f}));
            m_vTargets.back()->SetName(x < 500.0f ? "tree" : "rock");
        }
        GetLevelScriptLists().m_vTrainingNodes.push_back(node);
        Level().PrepareLevel();
        Tick();
        ASSERT_NE(Shown(), nullptr);
    }
    static TrainingNode Node(int kind, const std::string& target, bool click) {
        TrainingNode node;
        node.m_iKind = kind;
        node.m_sWindow = "training";
        node.m_sTarget = target;
        node.m_sDoneCondition = "IsTargetMarked";
        node.m_bClickToContinue = click;
        return node;
    }
    std::vector<cStandInTarget*> m_vTargets;
};

TEST_F(TutorialClicks, AShownStepLetsOnlyClicksOnItsTargetOrItsNamesakesThrough) {
    Prepare(Node(TrainingNode::KIND_NAME, "tree", false));
    cStandInTarget* rock = m_vTargets[2];
    ASSERT_EQ(Shown()->m_pTargetObject, m_vTargets[0]);

    // A level without tasks would end at once, and the tutorial with it.
    Level().SetLevelEndSuppressed(true);
    // The step has only just come up: a click the player aimed before it
    // did still goes through.
    Level().OnObjectClick(rock);
    EXPECT_EQ(rock->GetOnTheWay(), 1) << "the click as the step came up";
    const int grace = static_cast<int>(std::ceil(TrainingStep::kGraceSeconds * 30.0f));
    for (int i = 0; i <= grace; ++i)
        Tick();
    ASSERT_NE(Shown(), nullptr);

    // Once up a while, another object waits, and says so.
    cStandInTarget* tree = m_vTargets[1];
    Level().m_vHints.clear();
    Level().OnObjectClick(rock);
    EXPECT_EQ(rock->GetOnTheWay(), 1) << "another object waits";
    EXPECT_EQ(Level().GetJobs().size(), 1u);
    ASSERT_EQ(Level().m_vHints.size(), 1u);
    EXPECT_EQ(Level().m_vHints[0].first, rock);
    EXPECT_EQ(Level().m_vHints[0].second, qim::GetLocalizedText("TutorialFollowFirst"));

    Level().OnObjectClick(tree);
    EXPECT_EQ(Shown()->m_pTargetObject, tree) << "a tree of the same name will do";
    EXPECT_EQ(Level().GetJobs().size(), 2u);
    Tick();
    EXPECT_TRUE(Steps().empty()) << "the target is marked: the step is done";
    EXPECT_EQ(Shown(), nullptr);

    Level().OnObjectClick(m_vTargets[0]);
    EXPECT_EQ(Level().GetJobs().size(), 3u) << "without a step every click goes through";
}

TEST_F(TutorialClicks, AClickOnAnyObjectEndsAClickToContinueStepWithoutTarget) {
    Prepare(Node(TrainingNode::KIND_CONTROL, "text", true));
    EXPECT_EQ(Shown()->m_pTargetControl, m_pText);
    Level().OnObjectClick(m_vTargets[2]);
    EXPECT_EQ(Level().GetJobs().size(), 1u) << "the click goes through";
    Tick();
    EXPECT_TRUE(Steps().empty());
}

TEST_F(TutorialClicks, AKeyEndsAClickToContinueStepAtTheNextStep) {
    Prepare(Node(TrainingNode::KIND_NAME, "tree", true));
    Level().OnPlayEvent(qim::WIDGET_EVENT_KEY_DOWN, 'A');
    EXPECT_EQ(Shown(), nullptr) << "the window goes at once";
    Tick();
    EXPECT_TRUE(Steps().empty());
}

// While the player reads a step's text the fire does not leap; it goes on
// once the text is sent away.
TEST_F(TutorialClicks, WhileAStepShowsItsTextTheFireDoesNotSpread) {
    MakeStrip("bar_tree00", 4, 48.0f, 48.0f);
    LoadEmptyLevel("607", 7);
    Level().EnterPlay();
    cBarrier* burning = Make<cBarrier>(vec2{100.0f, 300.0f});
    cBarrier* near = Make<cBarrier>(vec2{157.0f, 300.0f});
    cBarrier* target = Make<cBarrier>(vec2{900.0f, 300.0f});
    for (cBarrier* tree : {burning, near, target})
        tree->SetKind("tree00");
    burning->SetName("fire");
    target->SetName("tree");
    GetLevelScriptLists().m_vTrainingNodes.push_back(Node(TrainingNode::KIND_NAME, "tree", true));
    Level().PrepareLevel();
    Level().ProcessFireDiffusion(2.0f, false, false);
    ASSERT_TRUE(burning->IsBurning());
    Level().SetWaitingForFirstOrder(false);
    // A level without tasks would end at once and take the text down.
    Level().SetPlayFlags(1);
    Tick();
    ASSERT_TRUE(Level().IsTutorialTextShown());
    for (int i = 0; i < 150; ++i)
        Level().ProcessFireDiffusion(2.0f, false, false);
    EXPECT_FALSE(near->IsBurning()) << "five seconds of reading";

    Level().OnPlayEvent(qim::WIDGET_EVENT_KEY_DOWN, ' ');
    ASSERT_FALSE(Level().IsTutorialTextShown());
    for (int i = 0; i < 62 && !near->IsBurning(); ++i)
        Level().ProcessFireDiffusion(2.0f, false, false);
    EXPECT_TRUE(near->IsBurning()) << "two seconds after the text";
}

// The first level as it stands after its set-up, with the level's own
// display for the clock's step.
class FirstLevelTutorial : public LevelTutorial {
protected:
    void SetUp() override {
        LevelTutorial::SetUp();
        for (const char* atlas : {"units", "buildings", "barriers", "places"})
            ASSERT_TRUE(LoadDataAtlas(atlas)) << atlas;
        qim::cWindow* hud = m_Core.Gui().CreateWindow("level", nullptr);
        m_pTime = new qim_test::cRecordingCtrl(hud, "time", nullptr, qim::sRectF{790.0f, 716.0f, 200.0f, 24.0f});
        ASSERT_TRUE(PutDataLevel("level000.txt", "level600.lua", 0));
        m_Middle.m_iCurrent = 0;
        ASSERT_TRUE(Level().StartLevel());
        Level().EnterPlay();
        const ObjectList trees = Level().FindObjectsByName("tree1", -1);
        const ObjectList stations = Level().FindObjectsByName("liftbase1", -1);
        ASSERT_EQ(trees.size(), 1u);
        ASSERT_EQ(stations.size(), 1u);
        m_pTree = trees[0];
        m_pStation = stations[0];
    }

    size_t TreeJobs() {
        size_t jobs = 0;
        for (const auto& job : Level().GetJobs())
            jobs += job->m_pObject == m_pTree ? 1 : 0;
        return jobs;
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }

    qim_test::cRecordingCtrl* m_pTime = nullptr;
    cObject* m_pTree = nullptr;
    cObject* m_pStation = nullptr;
};

TEST_F(FirstLevelTutorial, PointsAtTheFallenTreeFirstThenShowsTheClockAndTheLift) {
    ASSERT_EQ(Steps().size(), 3u);
    EXPECT_EQ(Steps()[0].m_pTargetObject, m_pTree);
    EXPECT_EQ(Steps()[1].m_pTargetControl, m_pTime);
    EXPECT_EQ(Steps()[2].m_pTargetObject, m_pStation);
    EXPECT_FALSE(m_Middle.m_bTutorialHold) << "the lift took the level's own order at once";
    ASSERT_EQ(Level().GetJobs().size(), 1u);
    const std::shared_ptr<LevelJob> liftJob = Level().GetJobs().front();
    EXPECT_EQ(liftJob->m_iUnitType, OBJECT_TYPE_LIFT);

    // The tree a second in, with the lift on its way.
    Ticks(29);
    EXPECT_EQ(Shown(), nullptr) << "a second's pause first";
    Tick();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->m_pTargetObject, m_pTree);
    EXPECT_EQ(Shown()->m_sTextKey, "Train600_0");

    // Once the step has been up a moment, anything else waits; the tree
    // takes the order and the step ends.
    Ticks(static_cast<int>(std::ceil(TrainingStep::kGraceSeconds * 30.0f)) + 1);
    ASSERT_NE(Shown(), nullptr);
    const LevelJobList before = Level().GetJobs();
    for (cObject* object : Level().FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1))
        if (object != m_pTree && !object->IsKindOf(OBJECT_TYPE_MAN))
            Level().OnObjectClick(object);
    EXPECT_TRUE(Level().GetJobs() == before) << "nothing else ordered";
    EXPECT_TRUE(m_Services.m_vWindows.empty());
    Level().OnObjectClick(m_pTree);
    ASSERT_EQ(TreeJobs(), 1u) << "the tree is not held";
    Tick();
    EXPECT_EQ(Shown(), nullptr);

    // Then the clock, which any click on an object answers.
    ASSERT_EQ(Steps().size(), 2u);
    Tick();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->m_pTargetControl, m_pTime);
    Level().OnObjectClick(m_pTree);
    Tick();
    EXPECT_EQ(Shown(), nullptr);

    // The lift station half a second later; a key sends its text away.
    ASSERT_EQ(Steps().size(), 1u);
    Ticks(14);
    EXPECT_EQ(Shown(), nullptr) << "half a second's pause first";
    Tick();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->m_pTargetObject, m_pStation);
    EXPECT_EQ(Shown()->m_sTextKey, "Train600_lift");
    Level().OnPlayEvent(qim::WIDGET_EVENT_KEY_DOWN, ' ');
    Tick();
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Shown(), nullptr);
}

// A player who lets the tree's text run out still orders the tree at once:
// the clock's step that follows holds no click.
TEST_F(FirstLevelTutorial, ATreeClickedAfterItsTextRanOutIsOrderedAtOnce) {
    Ticks(30);
    ASSERT_NE(Shown(), nullptr);
    ASSERT_EQ(Shown()->m_pTargetObject, m_pTree);
    int ticks = 0;
    for (; ticks < 30 * 9 && (!Shown() || Shown()->m_pTargetObject == m_pTree); ++ticks)
        Tick();
    EXPECT_NEAR(ticks, TrainingStep::kClickSeconds * 30.0f, 3.0f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->m_pTargetControl, m_pTime) << "the tree's text ran out";
    Level().OnObjectClick(m_pTree);
    EXPECT_EQ(TreeJobs(), 1u);
    Tick();
    EXPECT_EQ(Shown(), nullptr) << "the click answered the clock";
}

} // namespace
