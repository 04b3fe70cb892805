#pragma once

// How script functions are written and registered, for the engine's and the
// game's alike:
// - one file per area, named script_<area>_functions.cpp (engine/ for the
//   engine's areas, app/ and above for the game's), its header declaring
//   Register<Area>ScriptFunctions(L);
// - a function that scripts call as "name" is ScriptName(lua_State*); it
//   reads its arguments with the readers below and raises no Lua error;
// - at the bottom of the file the table of the area, every entry through
//   Guarded<>, and the register function that sets it:
//     const sScriptFunction kFontFunctions[] = {
//         {"createFont", Guarded<ScriptCreateFont>},
//     };
//     bool RegisterFontScriptFunctions(lua_State* L) { return RegisterScriptFunctions(L, kFontFunctions); }
//
// None of the argument readers can raise a Lua error: wrong kinds read as
// empty, 0 or false.

#include <lua.h>

#include <cmath>
#include <cstddef>
#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/math2d.h"
#include "engine/script_readers.h"

namespace qim {

struct sScriptFunction {
    const char* m_pName;
    lua_CFunction m_pFunction;
};

namespace script_args {

// A string or a number as text; anything else is empty.
inline std::string Text(lua_State* L, int index) {
    std::string text;
    ScriptValueToText(L, index, text);
    return text;
}

// A number or numeric text; 0 for anything else (and for NaN).
inline double Number(lua_State* L, int index) {
    int isNumber = 0;
    double value = lua_tonumberx(L, index, &isNumber);
    return isNumber && !std::isnan(value) ? value : 0.0;
}

// Truncated toward zero and held to the int range.
inline int Int(lua_State* L, int index) { return TruncToInt(Number(L, index)); }

inline float Float(lua_State* L, int index) { return static_cast<float>(Number(L, index)); }

// Lua's truth: nil and false are false.
inline bool Bool(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

// The pointer of a light userdata, else null; never dereferenced here.
inline void* Handle(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, index) : nullptr;
}

// The one guard of every script function. Our own failures (allocation) end
// the call with a log line and no results; Lua's own errors are no
// std::exception and go on to the protected call around the script.
template <int (*Function)(lua_State*)>
int Guarded(lua_State* L) {
    try {
        return Function(L);
    } catch (const std::exception& e) {
        Log("cScript", QIM_LOG_WARNING, "script function failed: %s", e.what());
    }
    return 0;
}

} // namespace script_args

// Sets the functions as globals, in order, under a protected call (setting
// a global allocates and may run metamethods); false, with the error
// logged, when that fails or without a state.
bool RegisterScriptFunctions(lua_State* L, const sScriptFunction* table, size_t count);
template <size_t N>
bool RegisterScriptFunctions(lua_State* L, const sScriptFunction (&table)[N]) {
    return RegisterScriptFunctions(L, table, N);
}

} // namespace qim
