#pragma once

struct lua_State;

namespace qim {

// setWindowTitle, setLocale and changeLocale: the program window's title
// and the locale texts. False without a state or when the state cannot take
// them.
bool RegisterWindowScriptFunctions(lua_State* L);

} // namespace qim
