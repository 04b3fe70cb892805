/*
 * Collects what a level's Lua script says about its level. Each script function reads its
 * arguments from the Lua stack by position, counted from 1, stores them in the lists that
 * GetLevelScriptLists returns, and answers 0 through Done. Tasks, training nodes, alarms and talk
 * messages are appended, so they keep the order of the script's calls. Fire diffusion and night
 * parameters are single values, so the last call wins.
 */
#include "rules/script_level_list_functions.h"

#include <lua.h>

#include "engine/script_api_args.h"
#include "rules/level_script_lists.h"

namespace {

using qim::script_args::Float;
using qim::script_args::Guarded;
using qim::script_args::Int;
using qim::script_args::Text;

// Only a Lua boolean is a flag.
bool Flag(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN && lua_toboolean(L, index) != 0; }

// The returned 1 tells Lua how many results were pushed; the value the script sees is the 0.
int Done(lua_State* L) {
    lua_pushinteger(L, 0);
    return 1;
}

// The eight arguments from the index on: target, show and done conditions,
// text key, window and arrow alignment, click-to-continue, delay.
TrainingNode ReadTrainingNode(lua_State* L, int32_t kind, int first) {
    TrainingNode node;
    node.m_iKind = kind;
    node.m_sTarget = Text(L, first);
    node.m_sShowCondition = Text(L, first + 1);
    node.m_sDoneCondition = Text(L, first + 2);
    node.m_sTextKey = Text(L, first + 3);
    node.m_sWindowAlign = Text(L, first + 4);
    node.m_sArrowAlign = Text(L, first + 5);
    // A number does not pass for a flag: 1 reads as false here.
    node.m_bClickToContinue = Flag(L, first + 6);
    node.m_fDelay = Float(L, first + 7);
    return node;
}

// A control node has its window in front, which moves the shared eight arguments to positions 2 to
// 9. In TrainingNodeControl("level", "btPause", ...) the window is "level" and the target
// "btPause".
int AddTrainingNode(lua_State* L, int32_t kind) {
    std::vector<TrainingNode>& nodes = GetLevelScriptLists().m_vTrainingNodes;
    if (kind == TrainingNode::KIND_CONTROL) {
        TrainingNode node = ReadTrainingNode(L, kind, 2);
        node.m_sWindow = Text(L, 1);
        nodes.push_back(node);
    } else {
        nodes.push_back(ReadTrainingNode(L, kind, 1));
    }
    return Done(L);
}

int ScriptTrainingNodeName(lua_State* L) { return AddTrainingNode(L, TrainingNode::KIND_NAME); }
int ScriptTrainingNodeControl(lua_State* L) { return AddTrainingNode(L, TrainingNode::KIND_CONTROL); }
int ScriptTrainingNodeObject(lua_State* L) { return AddTrainingNode(L, TrainingNode::KIND_OBJECT); }

int ScriptAddTask(lua_State* L) {
    GetLevelScriptLists().m_vTasks.push_back(TaskRecord{Text(L, 1), Int(L, 2)});
    return Done(L);
}

int ScriptProcessFireDiffusion(lua_State* L) {
    // Replaces the whole request, so nothing of an earlier call remains.
    GetLevelScriptLists().m_FireDiffusion = FireDiffusionRequest{true, Float(L, 1), Flag(L, 2), Flag(L, 3)};
    return Done(L);
}

int ScriptAddGroundAlarmOnStart(lua_State* L) {
    GetLevelScriptLists().m_vAlarms.push_back(AlarmRecord{Text(L, 1), 1});
    return Done(L);
}

// Both talk lists take the same three arguments and differ only in where the record goes.
TalkMessage ReadTalkMessage(lua_State* L) { return TalkMessage{Int(L, 1), Text(L, 2), Text(L, 3)}; }

int ScriptAddTalkMessage(lua_State* L) {
    GetLevelScriptLists().m_vTalkMessages.push_back(ReadTalkMessage(L));
    return Done(L);
}

int ScriptAddTalk2Message(lua_State* L) {
    GetLevelScriptLists().m_vTalk2Messages.push_back(ReadTalkMessage(L));
    return Done(L);
}

int ScriptSetNightParams(lua_State* L) {
    // Both values are written each time; a call with one argument sets the second to 0.
    GetLevelScriptLists().m_fNightParamA = Float(L, 1);
    GetLevelScriptLists().m_fNightParamB = Float(L, 2);
    return Done(L);
}

// The text on the left is the name a script calls, so changing it breaks level scripts that use
// it.
const qim::sScriptFunction kLevelListFunctions[] = {
    {"TrainingNodeName", Guarded<ScriptTrainingNodeName>},
    {"TrainingNodeControl", Guarded<ScriptTrainingNodeControl>},
    {"TrainingNodeObject", Guarded<ScriptTrainingNodeObject>},
    {"AddTask", Guarded<ScriptAddTask>},
    {"ProcessFireDiffusion", Guarded<ScriptProcessFireDiffusion>},
    {"AddGroundAlarmOnStart", Guarded<ScriptAddGroundAlarmOnStart>},
    {"AddTalkMessage", Guarded<ScriptAddTalkMessage>},
    {"AddTalk2Message", Guarded<ScriptAddTalk2Message>},
    {"SetNightParams", Guarded<ScriptSetNightParams>},
};

} // namespace

bool RegisterLevelListScriptFunctions(lua_State* L) { return qim::RegisterScriptFunctions(L, kLevelListFunctions); }
