// The tutorial at the end of a level: whatever step shows or waits, the
// end takes the text down and none comes up again over the result window.

#include <gtest/gtest.h>

#include "app/middle.h"
#include "engine/gui.h"
#include "rules/level_script_lists.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;

class TutorialAtTheEnd : public rules_test::cRulesFixture {
protected:
    TutorialAtTheEnd() {
        qim::cWindow* window = m_Core.Gui().CreateWindow("training", nullptr);
        new qim_test::cRecordingCtrl(window, "text", nullptr, qim::sRectF{20.0f, 16.0f, 480.0f, 88.0f});
    }
    bool TextShown() { return m_Core.Gui().IsWindowShown("training"); }
};

TEST_F(TutorialAtTheEnd, TheEndOfTheLevelTakesTheTextDownForGood) {
    LoadEmptyLevel("610", 10);
    Level().EnterPlay();
    // Two steps without a done condition: the first shows, the second waits.
    for (const char* name : {"tree", "rock"}) {
        Make<rules_test::cStandInTarget>(vec2{name[0] == 't' ? 200.0f : 500.0f, 0.0f})->SetName(name);
        TrainingNode node;
        node.m_iKind = TrainingNode::KIND_NAME;
        node.m_sTarget = name;
        GetLevelScriptLists().m_vTrainingNodes.push_back(node);
    }
    Level().PrepareLevel();
    Tick();
    ASSERT_TRUE(TextShown());
    ASSERT_EQ(Level().GetTraining().GetSteps().size(), 2u);

    Level().SetFailText("GameOver_TimerCure");
    Tick();
    EXPECT_FALSE(TextShown());
    for (int i = 0; i < 60; ++i)
        Tick();
    EXPECT_FALSE(TextShown()) << "shown again over the game-over window";
    EXPECT_EQ(m_Middle.m_pCurrentTutorialStep, nullptr);
    EXPECT_TRUE(Level().GetTraining().GetSteps().empty());
}

} // namespace
