// The tutorial runner on a scene with the window "training": alignment
// letters, the delay counted in fixed steps, steps that wait without
// blocking later ones, the three ways a click-to-continue step ends (8
// seconds, a key, a click inside its text), the window placed by its flags
// with the step's text, the arrow placed, mirrored and flipped on the batch,
// and the ends by a vanished target, a done condition or the hints setting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "engine/window.h"
#include "scene/game_object.h"
#include "scene/training.h"
#include "tests/support/object_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

// Each letter adds a bit: L 1, R 4, T 8, B 32, F 256. B wins over T and L over R, so "TB" gives 32
// and "LR" gives 1. Order does not matter: "RTF" is 4 + 8 + 256 = 268. Lower-case letters and
// digits add nothing.
TEST(TrainingAlign, LettersGiveFlags) {
    const struct {
        const char* letters;
        int32_t flags;
    } cases[] = {
        {"", 0},   {"B", 32},    {"T", 8},     {"TB", 32},   {"BL", 33}, {"TR", 12},
        {"LR", 1}, {"F", 0x100}, {"BLF", 289}, {"RTF", 268}, {"b", 0},   {"32", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTrainingAlign(c.letters), c.flags) << c.letters;
}

// The text control keeps the last text it was given.
class cTextCtrl : public qim_test::cRecordingCtrl {
public:
    // The control takes the name the runner uses for its text, so the runner's own lookup finds
    // this one.
    cTextCtrl(qim::cWindow* owner, const sRectF& rect)
        : qim_test::cRecordingCtrl(owner, cTraining::kTextControl, nullptr, rect) {}
    // Keeps the string as it was passed, line breaks included, so tests can compare the whole
    // text.
    void SetText(const std::string& text, int) override { m_sShown = text; }
    std::string m_sShown;
};

// Holds a runner on the fixture's scene together with the window, text control and arrow strip it
// works on. Tests add steps, call Update by hand for each fixed step of time, and read the step
// list, the window and the batch.
class Training : public qim_test::cObjectFixture {
protected:
    Training() {
        // The arrow frame is 48 by 48; the corner positions in the arrow test follow from that
        // size.
        MakeStrip("gui_arrow", 4, 48.0f, 48.0f);
        m_pWindow = m_Core.Gui().CreateWindow(cTraining::kWindow, nullptr);
        // The size of 480 by 88 returns in the window placement test, where the window is centred
        // by this width and lowered by this height.
        m_pText = new cTextCtrl(m_pWindow, sRectF{20.0f, 16.0f, 480.0f, 88.0f});
        qim::SetLocaleString("Step", "Do this");
        qim::SetLocaleString("ClickToContinue", "Click to continue");
        m_pTraining.reset(new cTraining(m_pScene));
    }
    // The runner goes first, while the scene it was given still exists. The hints setting is
    // global and outlives the fixture, so it is switched back on; otherwise later tests would lose
    // their steps on the first update.
    ~Training() override {
        m_pTraining.reset();
        qim::g_pGame->m_bShowTips = true;
    }

    // Makes a new object on every call, even for a name already used, which lets a test place two
    // objects of one name in the scene.
    cGameObject* Target(const std::string& name, const vec2& at = vec2{300.0f, 200.0f}) {
        cGameObject* object = Add<cGameObject>();
        object->SetName(name);
        object->SetPosition(at);
        return object;
    }
    // A null show condition means the step may show at once, and a null done condition never ends
    // it. Alignments are given as letters and go through the parser, so tests do not repeat flag
    // values.
    TrainingStep Step(TrainingCondition show, TrainingCondition done, bool click, float delay = 0.0f,
                      const std::string& windowAlign = "", const std::string& arrowAlign = "") {
        return TrainingStep(m_pTraining.get(), show, done, "Step", ParseTrainingAlign(windowAlign),
                            ParseTrainingAlign(arrowAlign), click, delay);
    }
    // A step on the target, added to the runner.
    TrainingStep& AddStep(cObject* target, TrainingCondition show, TrainingCondition done, bool click,
                          float delay = 0.0f, const std::string& windowAlign = "", const std::string& arrowAlign = "") {
        TrainingStep step = Step(show, done, click, delay, windowAlign, arrowAlign);
        // The target is set before the step is handed over, since a step with neither a target nor
        // a finder ends on the next update.
        step.m_pTargetObject = target;
        m_pTraining->AddStep(step);
        return m_pTraining->GetSteps().back();
    }
    void Updates(int n) {
        for (int i = 0; i < n; ++i)
            m_pTraining->Update();
    }
    // Updates until the step list shrinks; the updates taken, or -1.
    int UpdatesUntilErased(int limit) {
        // Counts the update that erased the step as well, so a result of 1 means the very next
        // update ended it. The limit keeps a step that never ends from hanging the test.
        const size_t before = m_pTraining->GetSteps().size();
        for (int i = 1; i <= limit; ++i) {
            m_pTraining->Update();
            if (m_pTraining->GetSteps().size() < before)
                return i;
        }
        return -1;
    }
    bool Shown() { return m_Core.Gui().IsWindowShown(cTraining::kWindow); }
    // In GUI units (y up); the fake host's cursor is in client pixels.
    void CursorAt(float x, float y) {
        // Flips y over a client height of 768: a GUI y of 100 becomes 668.
        m_Core.Host().SetCursorClientPos(static_cast<int>(x), 768 - static_cast<int>(y));
    }

    qim_test::cTestServices m_Services;
    qim::cWindow* m_pWindow = nullptr;
    cTextCtrl* m_pText = nullptr;
    std::unique_ptr<cTraining> m_pTraining;
};

TEST_F(Training, ADelayOfOneSecondWaitsThirtyStepsBeforeTheConditionsAreAsked) {
    int asked = 0;
    // The condition is true each time it is asked, so only the delay can hold the step back, and
    // the counter shows when the runner asks.
    AddStep(
        Target("house"), [&](TrainingStep&) { return ++asked > 0; }, nullptr, false, 1.0f);
    m_pTraining->Update();
    EXPECT_EQ(m_pTraining->GetCurrentStep(), 0);
    const int picked = asked; // the runner asked once to pick the step
    // One second is 30 updates of 1/30: the first picked the step, these 28 wait, and the one
    // after them asks again and shows it.
    Updates(28);
    EXPECT_EQ(asked, picked) << "still waiting out the delay";
    EXPECT_FALSE(Shown());
    m_pTraining->Update();
    EXPECT_EQ(asked, picked + 1);
    EXPECT_EQ(m_pTraining->GetSteps()[0].m_iState, TrainingStep::SHOWN);
    EXPECT_EQ(m_pTraining->GetSteps()[0].m_fDelay, 0.0f);
    EXPECT_TRUE(Shown());
}

TEST_F(Training, AStepThatCannotBeShownYetBlocksNoLaterStep) {
    bool firstReady = false;
    AddStep(
        Target("first"), [&](TrainingStep&) { return firstReady; }, nullptr, false);
    AddStep(
        Target("second"), nullptr, [](TrainingStep&) { return false; }, false);
    // Without a delay one update both picks and shows a step. The first step's condition is false,
    // so the runner passes over it to index 1.
    m_pTraining->Update();
    EXPECT_EQ(m_pTraining->GetCurrentStep(), 1);
    EXPECT_EQ(m_pTraining->GetSteps()[1].m_iState, TrainingStep::SHOWN);
    // The earlier step could now be shown, but the runner does not go back to it while the second
    // is still showing.
    firstReady = true;
    Updates(5);
    EXPECT_EQ(m_pTraining->GetCurrentStep(), 1) << "a step stays current until it ends";
}

TEST_F(Training, AClickToContinueStepEndsAfterEightSecondsAKeyOrAClickInsideItsText) {
    enum How { NOTHING, KEY, CLICK_INSIDE, CLICK_OUTSIDE };
    const struct {
        How how;
        // The untouched step takes 1 + 241 = 242 updates. A key or an inside click takes 1,
        // because the call only marks the step and the next update erases it.
        int updates; // after the showing update, until the step is erased
    } cases[] = {
        // One update starts the 8 seconds; 240 steps of a float 1/30 fall
        // just short of 8, so the 241st ends it.
        {NOTHING, 242},
        {CLICK_OUTSIDE, 242},
        {KEY, 1},
        {CLICK_INSIDE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share one runner, so the previous case's steps must go before the next is
        // added.
        m_pTraining->Clear();
        AddStep(Target("house"), nullptr, nullptr, true);
        m_pTraining->Update();
        ASSERT_TRUE(Shown());
        const sRectF text = m_pText->GetRect();
        switch (c.how) {
        case KEY:
            m_pTraining->ContinueStep();
            break;
        case CLICK_INSIDE:
            CursorAt(text.x + 10.0f, text.y + 10.0f);
            m_pTraining->OnClick();
            break;
        case CLICK_OUTSIDE:
            // Only x is outside, 5 past the right edge, while y stays within the text. The step
            // must stay current and run its full time.
            CursorAt(text.x + text.width + 5.0f, text.y + 10.0f);
            m_pTraining->OnClick();
            EXPECT_EQ(m_pTraining->GetCurrentStep(), 0);
            break;
        default:
            break;
        }
        // The limit of 300 lies above the longest expected count, so a result of -1 would mean
        // that the step did not end.
        EXPECT_EQ(UpdatesUntilErased(300), c.updates);
        EXPECT_EQ(m_pTraining->GetCurrentStep(), -1);
    }
}

TEST_F(Training, TheWindowShowsTheTextAndMovesOnlyForExactlyTopOrBottom) {
    int left = 0, right = 0;
    qim::GetVisibleEdges(left, right);
    // Centres the 480 wide window between the visible edges; edges of 0 and 1024 would give (1024
    // - 480) / 2 = 272.
    const float x = static_cast<float>(left) + (static_cast<float>(right - left) - 480.0f) / 2.0f;
    // Only flags equal to T or B alone move the window. "BL" contains B but is 33, not 32, so the
    // window stays at (7, 9), as it does with no letters. The "B" row gives y = 384 - 88 - 200 =
    // 96.
    const struct {
        const char* align;
        bool click;
        float x, y;
        const char* text;
    } cases[] = {
        {"T", false, x, 484.0f, "Do this"},
        {"B", true, x, 384.0f - 88.0f - 200.0f, "Do this\nClick to continue"},
        {"BL", false, 7.0f, 9.0f, "Do this"},
        {"", false, 7.0f, 9.0f, "Do this"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        m_pTraining->Clear();
        // Puts the window at a known spot, so a position left by an earlier case cannot pass for
        // the expected one.
        m_pWindow->SetPosition(7.0f, 9.0f);
        AddStep(Target("house"), nullptr, nullptr, c.click, 0.0f, c.align);
        m_pTraining->Update();
        EXPECT_EQ(m_pWindow->m_fX, c.x);
        EXPECT_EQ(m_pWindow->m_fY, c.y);
        // The control was created 20 to the right of the window's origin and must keep that
        // offset.
        EXPECT_EQ(m_pText->m_Rect.x, c.x + 20.0f) << "the controls move with the window";
        EXPECT_EQ(m_pText->m_sShown, c.text);
    }
}

TEST_F(Training, TheArrowSitsOneFrameOffTheTargetMirroredAndFlippedByItsLetters) {
    // The target's frame: 40 by 20 about its centre at (300, 200).
    MakeStrip("house", 1, 40.0f, 20.0f);
    cGameObject* house = Target("house");
    ASSERT_TRUE(house->AddAnimation("house", "house"));
    house->SetAnimation("house");
    // Without letters the arrow spans 300 + 24 = 324 to 324 + 48 = 372, so its centre is 48 from
    // the target. L or B mirrors that axis, which makes the last corner smaller than the first:
    // 276 to 228. Adding F to "BL" moves both corners another 24 away on each axis, 252 to 204.
    const struct {
        const char* align;
        vec2 first; // the frame's first corner: its unscaled left and top
        vec2 last;
    } cases[] = {
        {"", {324.0f, 224.0f}, {372.0f, 272.0f}},
        {"L", {276.0f, 224.0f}, {228.0f, 272.0f}},
        {"B", {324.0f, 176.0f}, {372.0f, 128.0f}},
        {"BLF", {252.0f, 152.0f}, {204.0f, 104.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        m_pTraining->Clear();
        AddStep(house, nullptr, nullptr, false, 0.0f, "", c.align);
        // Vertices add up in the batch, so it is emptied for the exact counts of 0 and 6 below.
        Batch().Clear();
        m_pTraining->RenderArrow(&Batch());
        EXPECT_EQ(Batch().GetVertexCount(), 0) << "nothing before the step is shown";
        m_pTraining->Update();
        EXPECT_EQ(m_pTraining->GetArrowTarget().x, 300.0f);
        EXPECT_EQ(m_pTraining->GetArrowTarget().y, 200.0f);
        m_pTraining->RenderArrow(&Batch());
        ASSERT_EQ(Batch().GetVertexCount(), 6);
        const qim::cVertex* v = Batch().GetVertices();
        // Vertices 0 and 5 are opposite corners of the quad, enough to show both its place and its
        // mirroring.
        EXPECT_EQ(v[0].x, c.first.x);
        EXPECT_EQ(v[0].y, c.first.y);
        EXPECT_EQ(v[5].x, c.last.x);
        EXPECT_EQ(v[5].y, c.last.y);
    }
}

TEST_F(Training, AShownStepEndsWhenItsTargetGoesOrItsDoneConditionHolds) {
    cGameObject* house = Target("house");
    AddStep(house, nullptr, nullptr, false);
    m_pTraining->Update();
    ASSERT_TRUE(Shown());
    // An object that is no longer available counts as gone, although the pointer in the step is
    // still set.
    house->SetAvailable(false);
    EXPECT_EQ(UpdatesUntilErased(1), 1);

    bool done = false;
    AddStep(
        Target("tree"), nullptr, [&](TrainingStep&) { return done; }, false);
    Updates(10);
    // The first step was erased above, so index 0 is now the one on "tree".
    EXPECT_EQ(m_pTraining->GetSteps()[0].m_iState, TrainingStep::SHOWN);
    done = true;
    EXPECT_EQ(UpdatesUntilErased(1), 1);

    // Done before it was ever shown: it ends without showing.
    AddStep(
        Target("barn"), nullptr, [](TrainingStep&) { return true; }, false);
    EXPECT_EQ(UpdatesUntilErased(1), 1);
}

TEST_F(Training, ATargetIsTheFirstAvailableObjectOfItsNameAndAStepWithoutOneEnds) {
    cGameObject* taken = Target("tree");
    // The unavailable object was added first, so the search has to skip it rather than stop at the
    // first matching name.
    taken->SetAvailable(false);
    cGameObject* free = Target("tree");
    TrainingStep step = Step(nullptr, nullptr, false);
    step.FindTargetObject("tree");
    EXPECT_EQ(step.m_pTargetObject, free);
    step.FindTargetObject("nothing");
    EXPECT_EQ(step.m_pTargetObject, free) << "unchanged when none is found";

    m_pTraining->AddStep(Step(nullptr, nullptr, false));
    EXPECT_EQ(UpdatesUntilErased(1), 1) << "no target and no finder";

    TrainingStep found = Step(nullptr, nullptr, false);
    found.m_fnTargetFinder = [&](TrainingStep&) { return static_cast<cObject*>(free); };
    m_pTraining->AddStep(found);
    // The first update only runs the finder and stores its result; showing takes a second update,
    // unlike a step that has its target from the start.
    m_pTraining->Update();
    EXPECT_EQ(m_pTraining->GetSteps()[0].m_pTargetObject, free);
    m_pTraining->Update();
    EXPECT_EQ(m_pTraining->GetSteps()[0].m_iState, TrainingStep::SHOWN);
}

TEST_F(Training, WithHintsOffEveryStepGoesAndTheWindowCloses) {
    AddStep(Target("house"), nullptr, nullptr, false);
    // Only the first step is on show; the second is still waiting. One update with hints off has
    // to remove both.
    AddStep(Target("tree"), nullptr, nullptr, false);
    m_pTraining->Update();
    ASSERT_TRUE(Shown());
    qim::g_pGame->m_bShowTips = false;
    m_pTraining->Update();
    EXPECT_TRUE(m_pTraining->GetSteps().empty());
    EXPECT_EQ(m_pTraining->GetCurrentStep(), -1);
    EXPECT_FALSE(Shown());
}

} // namespace
