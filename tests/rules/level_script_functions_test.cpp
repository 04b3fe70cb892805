// The level functions as level scripts call them: arguments of the wrong
// kind, numeric texts and missing values, each call filling the level
// script lists that the level's set-up takes over.

#include <gtest/gtest.h>

#include <lua.h>

#include "engine/script_readers.h"
#include "rules/level_script_lists.h"
#include "rules/script_level_list_functions.h"
#include "tests/support/script_fixture.h"

namespace {

// Runs level scripts against the registered list functions and reads back what they stored. The
// functions write to one global set of lists, reached through Lists(), so it is cleared before and
// after each test to keep entries from leaking into the next. Registration needs the Lua state,
// which the base set-up must have made first.
class LevelScriptFunctions : public qim_test::cScriptFixture {
protected:
    void SetUp() override {
        cScriptFixture::SetUp();
        ASSERT_TRUE(RegisterLevelListScriptFunctions(L()));
        Lists().Clear();
    }
    void TearDown() override {
        Lists().Clear();
        cScriptFixture::TearDown();
    }
    static sLevelScriptLists& Lists() { return GetLevelScriptLists(); }
};

TEST_F(LevelScriptFunctions, FillTheLevelScriptListsWhateverTheArgumentsAre) {
    // Each call is cut to one result inside the table, except the last, which would add any extra
    // ones. A length of 12 thus fits one result per call.
    Run(R"(
results = {
  TrainingNodeName("house", "show", "done", "key", "B", 2, true, "1.5"),
  TrainingNodeControl("level", "menu", "s", "d", "k", "T", "L", 1, nil),
  TrainingNodeObject(),
  AddTask("TaskHouse", 2.9),
  AddTask("TaskWood", "-2.9"),
  AddTask({}, nil),
  ProcessFireDiffusion(0.5, true, false),
  ProcessFireDiffusion("2", 1, true),
  AddGroundAlarmOnStart("alarm0"),
  AddTalkMessage(1, "dog", "talk0"),
  AddTalk2Message("2", 7, nil),
  SetNightParams("0.25", 3),
}
)");
    ASSERT_TRUE(qim::PushScriptField(L(), 0, "results"));
    EXPECT_EQ(lua_rawlen(L(), -1), 12u);
    for (int i = 1; i <= 12; ++i) {
        // The value is pushed above the table and popped again, which keeps the table at -1 for
        // the next round.
        lua_rawgeti(L(), -1, i);
        EXPECT_EQ(lua_tointeger(L(), -1), 0) << i;
        lua_pop(L(), 1);
    }
    lua_pop(L(), 1);

    ASSERT_EQ(Lists().m_vTrainingNodes.size(), 3u);
    const TrainingNode& name = Lists().m_vTrainingNodes[0];
    EXPECT_EQ(name.m_iKind, TrainingNode::KIND_NAME);
    // The name form has no window argument, so its first text is the target. The control form
    // takes the window first and everything else moves along by one.
    EXPECT_EQ(name.m_sWindow, "");
    EXPECT_EQ(name.m_sTarget, "house");
    EXPECT_EQ(name.m_sTextKey, "key");
    EXPECT_EQ(name.m_sArrowAlign, "2"); // a number is taken as text
    EXPECT_TRUE(name.m_bClickToContinue);
    EXPECT_EQ(name.m_fDelay, 1.5f);
    const TrainingNode& control = Lists().m_vTrainingNodes[1];
    EXPECT_EQ(control.m_iKind, TrainingNode::KIND_CONTROL);
    EXPECT_EQ(control.m_sWindow, "level");
    EXPECT_EQ(control.m_sTarget, "menu");
    EXPECT_EQ(control.m_sArrowAlign, "L");
    EXPECT_FALSE(control.m_bClickToContinue); // only a boolean is a flag
    EXPECT_EQ(control.m_fDelay, 0.0f);
    EXPECT_EQ(Lists().m_vTrainingNodes[2].m_iKind, TrainingNode::KIND_OBJECT);
    EXPECT_EQ(Lists().m_vTrainingNodes[2].m_sTarget, "");

    ASSERT_EQ(Lists().m_vTasks.size(), 3u);
    EXPECT_EQ(Lists().m_vTasks[0].m_sName, "TaskHouse");
    // Counts are cut towards zero: 2.9 becomes 2 and the text -2.9 becomes -2, where rounding down
    // would give -3.
    EXPECT_EQ(Lists().m_vTasks[0].m_iCount, 2);
    EXPECT_EQ(Lists().m_vTasks[1].m_iCount, -2);
    // A table is no name and nil no count, yet the task is still added, with an empty name and 0.
    EXPECT_EQ(Lists().m_vTasks[2].m_sName, "");
    EXPECT_EQ(Lists().m_vTasks[2].m_iCount, 0);

    // The second request replaced the first.
    EXPECT_TRUE(Lists().m_FireDiffusion.m_bPending);
    // Both flags differ between the two calls, so a value kept from the first would show. The
    // number 1 given for the buildings flag is not a boolean and reads as false.
    EXPECT_EQ(Lists().m_FireDiffusion.m_fPeriod, 2.0f);
    EXPECT_FALSE(Lists().m_FireDiffusion.m_bIncludeBuildings);
    EXPECT_TRUE(Lists().m_FireDiffusion.m_bCheckVictims);

    ASSERT_EQ(Lists().m_vAlarms.size(), 1u);
    EXPECT_EQ(Lists().m_vAlarms[0].m_sName, "alarm0");
    // The script passes only the name; the flag of 1 is filled in by the function.
    EXPECT_EQ(Lists().m_vAlarms[0].m_iFlag, 1);
    ASSERT_EQ(Lists().m_vTalkMessages.size(), 1u);
    EXPECT_EQ(Lists().m_vTalkMessages[0].m_sCharacter, "dog");
    ASSERT_EQ(Lists().m_vTalk2Messages.size(), 1u);
    // Conversion goes both ways: the text 2 becomes a number for the side, and the number 7
    // becomes text for the character.
    EXPECT_EQ(Lists().m_vTalk2Messages[0].m_iSide, 2);
    EXPECT_EQ(Lists().m_vTalk2Messages[0].m_sCharacter, "7");
    EXPECT_EQ(Lists().m_vTalk2Messages[0].m_sTextKey, "");
    EXPECT_EQ(Lists().m_fNightParamA, 0.25f);
    EXPECT_EQ(Lists().m_fNightParamB, 3.0f);

    // Missing arguments store 0 over the earlier 0.25 and 3; they do not leave the old values
    // standing.
    Run("SetNightParams()");
    EXPECT_EQ(Lists().m_fNightParamA, 0.0f);
    EXPECT_EQ(Lists().m_fNightParamB, 0.0f);
}

} // namespace
