// The set-up of a level from its script: a table of scripts and what the
// level takes from each (title, stock, music and ambient sound, time limit,
// permissions, tasks, talks), globals that are missing or of the wrong kind,
// globals an earlier level's script left behind, the task-name table, extra
// levels, names that are no level names, and a second set-up on a loaded
// level.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include <lua.h>

#include "engine/game.h"
#include "engine/script.h"
#include "engine/text_dictionary.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

using rules_test::cRulesFixture;

// Gives the tests known title formats and a way to write level scripts. A script has to be written
// before the LoadEmptyLevel call that should read it.
class LevelSetUp : public cRulesFixture {
protected:
    void SetUp() override {
        // The formats make the number in a title visible: index 10 has to read "Level 11".
        qim::SetLocaleString("LevelName", "Level %i");
        qim::SetLocaleString("ExtraLevelName", "Extra %i");
    }
    // Writing the same name again replaces the script, which lets the table tests run each row
    // under one level name.
    void Script(const std::string& name, const std::string& text) { WriteStatic("level/level" + name + ".lua", text); }
};

TEST_F(LevelSetUp, WhatEachScriptGivesTheLevel) {
    // Each row is a script and all the level should take from it. Fractions are cut towards zero
    // (12.9 gives 12, -3.7 gives -3), and numbers written as text count as missing, although Lua
    // itself would convert them.
    const struct {
        const char* m_pScript; // null: no script file
        // The limit is one and a half times max_time: 200 gives 300. Without a usable max_time it
        // is 450.
        float m_fLimit;
        int32_t m_iFood, m_iWood, m_iMoney;
        // The fallbacks "music1" and "ambientc" belong to a level with no script file. A script
        // that is there but names no music, even one that fails to compile, leaves both empty.
        const char* m_pMusic;
        const char* m_pAmbient;
        // Compared as a whole mask, so a permission lost by mistake shows too. Only a real false
        // takes one away: 0 and 'no' leave it granted.
        uint32_t m_uGranted;
        int32_t m_iMaxUp;
        bool m_bDestroy, m_bShowGui;
    } cases[] = {
        {nullptr, 450.0f, 0, 0, 0, "music1", "ambientc", GRANTED_ALL, 0, true, true},
        {"max_time = 200", 300.0f, 0, 0, 0, "", "", GRANTED_ALL, 0, true, true},
        {"start_wood = 12.9 start_food = -3.7 start_money = 250", 450.0f, -3, 12, 250, "", "", GRANTED_ALL, 0, true,
         true},
        {"start_wood = 'lots' start_money = '40' max_time = '60'", 450.0f, 0, 0, 0, "", "", GRANTED_ALL, 0, true, true},
        {"ambient_music = 'music27' start_weather = 'shine'", 450.0f, 0, 0, 0, "music27", "ambient2", GRANTED_ALL, 0,
         true, true},
        {"ambient_music = 'music1' start_weather = 'rain'", 450.0f, 0, 0, 0, "music1", "ambient_rain", GRANTED_ALL, 0,
         true, true},
        {"SawmillGranted = 0 DerrickGranted = false BurgerGranted = 'no'", 450.0f, 0, 0, 0, "", "",
         GRANTED_ALL & ~GRANTED_DERRICK, 0, true, true},
        {"BuildMaxUp = 2.5 BuildDestroyEnabled = false ShowLevelGUI = false", 450.0f, 0, 0, 0, "", "", GRANTED_ALL, 2,
         false, false},
        {"ShowLevelGUI = 1 BuildDestroyEnabled = 'no'", 450.0f, 0, 0, 0, "", "", GRANTED_ALL, 0, true, true},
        {"error(", 450.0f, 0, 0, 0, "", "", GRANTED_ALL, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pScript ? c.m_pScript : "no script");
        // The null row needs the file to be absent, not merely empty, because the two give
        // different music.
        if (c.m_pScript)
            Script("610", c.m_pScript);
        else
            std::remove((qim::GetPathMacro(qim::PathMacro::StaticPath) + "/level/level610.lua").c_str());
        LoadEmptyLevel("610", 10);
        EXPECT_EQ(Level().GetLevelTitle(), "Level 11");
        EXPECT_FLOAT_EQ(Level().GetTimeLimit(), c.m_fLimit);
        EXPECT_EQ(Level().GetResources().Get(RESOURCE_FOOD), c.m_iFood);
        EXPECT_EQ(Level().GetResources().Get(RESOURCE_WOOD), c.m_iWood);
        EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), c.m_iMoney);
        EXPECT_EQ(Level().GetAmbientMusic(), c.m_pMusic);
        EXPECT_EQ(Level().GetAmbientSoundName(), c.m_pAmbient);
        // A sound object must exist exactly when a name was chosen; an empty name must not start
        // one.
        EXPECT_EQ(Level().GetAmbientSound() != nullptr, c.m_pAmbient[0] != '\0');
        EXPECT_EQ(Level().GetGranted(), c.m_uGranted);
        EXPECT_EQ(Level().GetBuildMaxUp(), c.m_iMaxUp);
        EXPECT_EQ(Level().IsBuildDestroyEnabled(), c.m_bDestroy);
        EXPECT_EQ(Level().IsShowLevelGui(), c.m_bShowGui);
    }
}

TEST_F(LevelSetUp, AGlobalAScriptLeavesOutReadsAsItsDefaultNotAsTheLastLevels) {
    Script("610", "max_time = 90 start_money = 500 DerrickGranted = false ambient_music = 'music2' BuildMaxUp = 2");
    LoadEmptyLevel("610", 10);
    // Makes sure the first script really took hold (90 gives 135); otherwise the defaults checked
    // after the second load would prove nothing.
    ASSERT_FLOAT_EQ(Level().GetTimeLimit(), 135.0f);
    ASSERT_FALSE(Level().IsGranted(GRANTED_DERRICK));
    // Sets wood alone, so any other value of "610" that is still there, such as the 500 money,
    // would be a global left behind.
    Script("611", "start_wood = 5");
    LoadEmptyLevel("611", 11);
    EXPECT_FLOAT_EQ(Level().GetTimeLimit(), 450.0f);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 0);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_WOOD), 5);
    EXPECT_TRUE(Level().IsGranted(GRANTED_DERRICK));
    EXPECT_EQ(Level().GetAmbientMusic(), "");
    EXPECT_EQ(Level().GetBuildMaxUp(), 0);
}

// Lightning comes only to a level whose script asks for it, and not to the
// level loaded after it.
TEST_F(LevelSetUp, OnlyAScriptWithAFirstStrikeArmsTheLightning) {
    // FLT_MAX is a time no level reaches, so it means no lightning. Zero, negative, textual and
    // missing values all give it. The row after the 12 also shows that the earlier strike time is
    // not kept.
    const struct {
        const char* m_pScript;
        float m_fNextStrike;
    } cases[] = {
        {"start_lightning = 12", 12.0f},   {"start_weather = 'rain'", FLT_MAX},   {"start_lightning = 0", FLT_MAX},
        {"start_lightning = -4", FLT_MAX}, {"start_lightning = 'soon'", FLT_MAX}, {"start_lightning = 0.5", 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pScript);
        Script("621", c.m_pScript);
        LoadEmptyLevel("621", 21);
        EXPECT_FLOAT_EQ(Level().GetNextStrike(), c.m_fNextStrike);
    }
}

TEST_F(LevelSetUp, TaskNamesMapToTheirKindsSubTypesAndTargets) {
    // What one task should hold: its kind, its sub type, its target, and the name as the script
    // wrote it.
    struct sExpected {
        int32_t m_iKind;
        const char* m_pSubType;
        int32_t m_iTarget;
        const char* m_pName;
    };
    // Two levels: a level has at most five tasks.
    const struct {
        // The first script makes six calls for four tasks: the unknown name and the lower-case
        // 'taskhouse' add nothing. 'TaskStewAllFires' asks for 5 yet gets target 1, while a target
        // of 0, as for 'TaskPeople', is kept.
        const char* m_pScript;
        std::vector<sExpected> m_vTasks;
    } levels[] = {
        {"AddTask('TaskHouse', 2) AddTask('TaskFindItem_key', 1) AddTask('TaskStewAllFires', 5)"
         " AddTask('TaskNoSuchThing', 3) AddTask('TaskFreeWay', 1) AddTask('taskhouse', 1)",
         {{OBJECT_TYPE_BUILD, "house", 2, "TaskHouse"},
          {OBJECT_TYPE_ITEM, "find_key", 1, "TaskFindItem_key"},
          {1000, "", 1, "TaskStewAllFires"},
          {1003, "", 1, "TaskFreeWay"}}},
        {"AddTask('TaskPeople', 0) AddTask('TaskFish', 4) AddTask('TaskRadar', 1)",
         {{OBJECT_TYPE_MAN, "", 0, "TaskPeople"},
          {OBJECT_TYPE_ITEM, "boat_food", 4, "TaskFish"},
          {OBJECT_TYPE_AIRPORT, "radar", 1, "TaskRadar"}}},
    };
    for (const auto& level : levels) {
        Script("610", level.m_pScript);
        LoadEmptyLevel("610", 10);
        const std::vector<LevelTask>& tasks = Level().GetTasks();
        // Has to stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(tasks.size(), level.m_vTasks.size()) << "unknown names add nothing";
        for (size_t i = 0; i < tasks.size(); ++i) {
            const sExpected& expected = level.m_vTasks[i];
            SCOPED_TRACE(expected.m_pName);
            EXPECT_EQ(tasks[i].m_iType, expected.m_iKind);
            EXPECT_EQ(tasks[i].m_sSubType, expected.m_pSubType);
            EXPECT_EQ(tasks[i].m_iTarget, expected.m_iTarget);
            EXPECT_EQ(tasks[i].m_sName, expected.m_pName);
            EXPECT_EQ(tasks[i].m_iProgress, 0);
        }
    }
}

TEST_F(LevelSetUp, TalksFillTheOpeningAndClosingLists) {
    // Two opening lines and one closing line, so a mix-up of the two lists would show in their
    // sizes. Night parameters are day length first, then night length.
    Script("610", "AddTalkMessage(0, 'chief', 'T0') AddTalkMessage(1, 'medic', 'T1') AddTalk2Message(2, 'chief', 'E0')"
                  " SetNightParams(60, 30)");
    LoadEmptyLevel("610", 10);
    ASSERT_EQ(Level().GetTalkLines(0).size(), 2u);
    ASSERT_EQ(Level().GetTalkLines(1).size(), 1u);
    EXPECT_EQ(Level().GetTalkSelector(), 0);
    EXPECT_FLOAT_EQ(Level().GetDayLength(), 60.0f);
    EXPECT_FLOAT_EQ(Level().GetNightLength(), 30.0f);
    // A level with a night draws layer 8 additively. The blend mode outlasts the level, so the
    // next set-up has to put it back.
    EXPECT_EQ(Level().GetLayerBlendMode(8), qim::BLEND_MODE_ADD);
    // The next level without a night is drawn as usual again.
    LoadEmptyLevel("611", 11);
    EXPECT_EQ(Level().GetLayerBlendMode(8), qim::BLEND_MODE_ALPHA);
    EXPECT_TRUE(Level().GetTalkLines(0).empty());
}

TEST_F(LevelSetUp, AnExtraLevelReadsItsOwnFolderAndKeepsItsBufferIndex) {
    // Both folders get a script for "653" with different money: 7 shows that the extra folder was
    // read, 99 would mean the normal one.
    WriteStatic("extra/level/level653.lua", "start_money = 7");
    Script("653", "start_money = 99");
    LoadEmptyLevel("653", 53);
    EXPECT_EQ(Level().GetLevelTitle(), "Extra 4");
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 7);
    EXPECT_EQ(Level().GetLevelIndex(), 53) << "saving must still reach buffer 53";
}

TEST_F(LevelSetUp, ANameThatIsNotThreeDigitsRunsNoScript) {
    // Puts scripts exactly where "../x" and "61" would lead if they were simply joined into the
    // path. Money staying 0 then means the name was refused, not that no file was found.
    WriteStatic("level/level../x.lua", "start_money = 5");
    WriteStatic("level/level61.lua", "start_money = 5");
    for (const char* name : {"../x", "61", "6100", "61a", ""}) {
        SCOPED_TRACE(name);
        LoadEmptyLevel(name, 10);
        EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 0);
        EXPECT_FLOAT_EQ(Level().GetTimeLimit(), 450.0f);
    }
}

TEST_F(LevelSetUp, WithoutTheLevelWindowTheRulesStillApply) {
    Script("610", "AddTask('TaskHouse', 1) start_money = 20");
    LoadEmptyLevel("610", 10);
    // Tasks, stock and title are read from the level itself, so none of these checks depends on a
    // window.
    EXPECT_EQ(Level().GetTaskCount(), 1);
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 20);
    EXPECT_EQ(Level().GetLevelTitle(), "Level 11");
}

TEST_F(LevelSetUp, RenamingALoadedLevelStoresOnlyTheName) {
    Script("610", "AddTask('TaskHouse', 1) AddTalkMessage(0, 'chief', 'T0') start_money = 20 ambient_music = 'music1'");
    LoadEmptyLevel("610", 10);
    qim::cSound* ambient = Level().GetAmbientSound();
    ASSERT_NE(ambient, nullptr);
    // The level is already loaded, so this must not run a set-up. "612" has no script here: a full
    // one would show as lost money, and a repeat of the old one as doubled tasks and talks.
    Level().InitLevel("612");
    EXPECT_EQ(Level().GetLevelName(), "612");
    EXPECT_EQ(Level().GetTaskCount(), 1) << "the tasks are not added again";
    EXPECT_EQ(Level().GetTalkLines(0).size(), 1u);
    // Compares pointers: an equal sound under a new object would still be a second loop.
    EXPECT_EQ(Level().GetAmbientSound(), ambient) << "the same loop, no second one";
    EXPECT_EQ(Level().GetResources().Get(RESOURCE_MONEY), 20);
}

TEST_F(LevelSetUp, ALevelStartRunsTheCurrentLocaleAgainOnceOneIsChosen) {
    ASSERT_NE(qim::g_pGame, nullptr);
    // The script counts its own runs in a Lua global, which keeps its value from one level load to
    // the next.
    WriteStatic("conf/locale_xx.lua", "locale_runs = (locale_runs or 0) + 1");
    LoadEmptyLevel("610", 10);
    EXPECT_EQ(qim::GetScriptInt("locale_runs", 0), 0) << "no locale chosen yet";
    qim::g_pGame->m_sLocale = "xx";
    // Two loads with a locale chosen give 2; the load before the choice must not have counted.
    LoadEmptyLevel("610", 10);
    LoadEmptyLevel("611", 11);
    EXPECT_EQ(qim::GetScriptInt("locale_runs", 0), 2);
    EXPECT_EQ(qim::g_pGame->m_sLocale, "xx");
    // The game object is shared beyond this test, so the chosen locale is taken back.
    qim::g_pGame->m_sLocale.clear();
}

TEST_F(LevelSetUp, TheDataSetsLevelScriptsSetEveryGlobalAndOnlyKnownTasks) {
    // Globals each of these scripts must set itself. A missing one would quietly read as its
    // default in play, so it is looked for in the Lua state instead.
    const char* const globals[] = {"ShowLevelGUI",  "start_food",     "start_wood",          "start_gas",
                                   "start_bone",    "start_money",    "start_weather",       "ambient_music",
                                   "max_time",      "BuildMaxUp",     "BuildDestroyEnabled", "DerrickGranted",
                                   "BurgerGranted", "SawmillGranted", "DogFoodGranted",      "MoneyHouseGranted"};
    for (int index = 0; index < 3; ++index) {
        const std::string name = std::to_string(600 + index);
        SCOPED_TRACE(name);
        // Reads the real script from the data folder and copies it under the test's static folder,
        // where the level load looks for it.
        const std::string text =
            qim_test::cTempFolders::ReadFile(qim_test::FixturesDir() + "/../../data/level/level" + name + ".lua");
        ASSERT_FALSE(text.empty());
        Script(name, text);
        LoadEmptyLevel(name, index);
        lua_State* L = qim::GetScriptState();
        for (const char* global : globals) {
            // Pushes one value, nil included, and the pop below takes it off again, so the Lua
            // stack does not grow over the loop.
            lua_getglobal(L, global);
            EXPECT_FALSE(lua_isnil(L, -1)) << global;
            lua_pop(L, 1);
        }
        size_t calls = 0;
        // Counts the calls in the raw text, so one inside a Lua comment would count too and break
        // the comparison. Each call must have become a task, which also keeps a script within the
        // five a level can hold.
        for (size_t at = text.find("AddTask("); at != std::string::npos; at = text.find("AddTask(", at + 1))
            ++calls;
        EXPECT_GT(calls, 0u);
        EXPECT_EQ(Level().GetTasks().size(), calls) << "every task name is known";
        EXPECT_GT(Level().GetTimeLimit(), 0.0f);
    }
}

} // namespace
