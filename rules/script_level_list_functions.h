#pragma once

// The level functions that a level script (level<name>.lua) calls to
// describe its level, each filling the level script lists
// (rules/level_script_lists.h):
//
//   AddTask("TaskHouse", 1)
//   AddTalkMessage(0, "chief", "Talk600_0")
//   AddTalk2Message(1, "medic", "Talk600_end")
//   TrainingNodeName("house1", "always", "clicked", "Train600_0", "B", "T", true, 0.5)
//   TrainingNodeControl("level", "btPause", "always", "clicked", "Train600_1", "T", "B", false, 0)
//   TrainingNodeObject("tree1", "always", "clicked", "Train600_2", "B", "T", false, 0)
//   ProcessFireDiffusion(20, true, false)
//   AddGroundAlarmOnStart("barrier1")
//   SetNightParams(60, 30)
//
// Texts take strings and numbers, numbers take numbers and numeric texts,
// flags only true and false; anything else reads as "", 0 or false.

struct lua_State;

// False without a state.
bool RegisterLevelListScriptFunctions(lua_State* L);
