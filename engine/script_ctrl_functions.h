#pragma once

struct lua_State;

namespace qim {

// The control functions, createCtrl to createCheckBoxSysCtrl: create a
// control of a class in a window, then set it up through its virtual
// operations. False without a state or when the state cannot take them.
// The live-control look-up and the windowless controls are declared in
// engine/script_api.h.
bool RegisterCtrlScriptFunctions(lua_State* L);

} // namespace qim
