#pragma once

struct lua_State;

namespace qim {

// setWndActive, setWndModal, dump, dump_ios and screenshot: what developers
// call from the console. False without a state or when the state cannot
// take them. The bodies of dump, dump_ios and screenshot are declared in
// engine/script_api.h.
bool RegisterDeveloperScriptFunctions(lua_State* L);

} // namespace qim
