#pragma once

// Argument readers shared by the engine's script functions. None of them
// can raise a Lua error: wrong kinds read as empty, 0 or false.

#include <lua.h>

#include <cmath>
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

// Our own failures (allocation) end the call with a log line; Lua's own
// errors are no std::exception and go on to the protected call around it.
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

// The control functions, createCtrl to createCheckBoxSysCtrl, in the order
// they are registered.
const sScriptFunction* GetControlScriptFunctions(size_t& count);

// Sets the functions as globals, in order, under a protected call (setting
// a global allocates and may run metamethods); false, with the error
// logged, when that fails.
bool RegisterScriptFunctions(lua_State* L, const sScriptFunction* table, size_t count);

} // namespace qim
