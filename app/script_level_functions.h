#pragma once

// The game's script functions that level scripts call to describe a level
// (level<name>.lua), each filling a list of the application object that the
// level screen's set-up takes over:
//
//   AddTask("TaskHouse", 1)
//   AddTalkMessage(0, "chief", "Talk600_0")
//   AddTalk2Message(1, "medic", "Talk600_end")
//   TrainingNodeName("house1", "always", "clicked", "Train600_0", "B", "T", true, 0.5)
//   TrainingNodeControl("level", "btPause", "always", "clicked", "Train600_1", "T", "B", false, 0)
//   ProcessFireDiffusion(20, true, false)
//   AddGroundAlarmOnStart("barrier1")
//   SetNightParams(60, 30)
//
// Texts take strings and numbers, numbers take numbers and numeric texts,
// flags only true and false; anything else reads as "", 0 or false.

struct lua_State;

// TrainingNodeName, TrainingNodeControl, TrainingNodeObject, AddTask,
// ProcessFireDiffusion, AddGroundAlarmOnStart, AddTalkMessage,
// AddTalk2Message and SetNightParams. False without a state.
bool RegisterLevelScriptFunctions(lua_State* L);
