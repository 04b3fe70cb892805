#pragma once

#include <string>

#include "engine/math2d.h"

struct lua_State;

namespace qim {

// Field readers for script tables. Every lookup runs in a protected call, so
// an __index metamethod that raises an error cannot escape into our code: the
// error is logged and the field counts as missing. The stack is left as it was.
//
// index names the table (a stack index or LUA_REGISTRYINDEX); 0 reads the
// global of that name. The value is stored in out only when it has the right
// kind: a number or numeric text for int and float (NaN is no int; the int is
// truncated toward zero and held to the int32 range), a string or a number
// for text, a Lua boolean for the flag. Otherwise out is unchanged and the
// result is false.
bool ReadScriptInt(lua_State* L, int index, const char* key, int& out);
bool ReadScriptFloat(lua_State* L, int index, const char* key, float& out);
bool ReadScriptString(lua_State* L, int index, const char* key, std::string& out);
bool ReadScriptBool(lua_State* L, int index, const char* key, bool& out);

// When the value on top of the stack is a table, reads its "x", "y", "z"
// (and "w") into out, a missing component keeping its value; false for a
// value that is no table.
bool ReadVector3(lua_State* L, vec3& out);
bool ReadVector4(lua_State* L, vec4& out);

// Pushes table[key] (the global for index 0) through a protected lookup and
// returns true; on false nothing was pushed (no state, a bad index, a full
// stack, or an error in the lookup, which is logged).
bool PushScriptField(lua_State* L, int index, const char* key);

// The text of a string or number value, as Lua writes numbers, without
// touching the stack; false for other values.
bool ScriptValueToText(lua_State* L, int index, std::string& out);

// An error value as a text for the log; a value that is neither a string nor a
// number is named by its type.
std::string ScriptErrorText(lua_State* L, int index);

} // namespace qim
