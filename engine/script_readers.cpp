#include "engine/script_readers.h"

#include <cmath>
#include <cstdio>

#include <lauxlib.h>
#include <lua.h>

#include "engine/log.h"
#include "engine/script.h"

namespace qim {

namespace {

// Runs inside lua_pcall: 1 the table, 2 the key as light userdata, so that
// the key string is made (and may fail to be made) under protection too.
int FetchField(lua_State* L) {
    const char* key = static_cast<const char*>(lua_touserdata(L, 2));
    lua_getfield(L, 1, key);
    return 1;
}

// A stack slot that exists, or the registry. Upvalue pseudo-indices are
// refused: outside a C closure the library would read a slot that is none.
bool IsUsableIndex(lua_State* L, int index) {
    if (index > 0)
        return index <= lua_gettop(L);
    if (index > LUA_REGISTRYINDEX)
        return -index <= lua_gettop(L);
    return index == LUA_REGISTRYINDEX;
}

bool IsTableOnTop(lua_State* L) { return L && lua_gettop(L) > 0 && lua_type(L, -1) == LUA_TTABLE; }

bool ToNumber(lua_State* L, double& value) {
    int isNumber = 0;
    value = lua_tonumberx(L, -1, &isNumber);
    return isNumber != 0;
}

} // namespace

bool PushScriptField(lua_State* L, int index, const char* key) {
    if (!L || !key)
        return false;
    if (index != 0 && !IsUsableIndex(L, index))
        return false;
    if (!lua_checkstack(L, 3))
        return false;
    int top = lua_gettop(L);
    int table = index == 0 ? 0 : lua_absindex(L, index);
    // None of these pushes allocates, so none of them can raise.
    lua_pushcfunction(L, FetchField);
    if (table == 0)
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    else
        lua_pushvalue(L, table);
    lua_pushlightuserdata(L, const_cast<char*>(key));
    if (CallScript(L, 2, 1) != LUA_OK) {
        std::string message = ScriptErrorText(L, -1);
        Log("cScript", QIM_LOG_WARNING, "%s", message);
        lua_settop(L, top);
        return false;
    }
    return true;
}

bool ScriptValueToText(lua_State* L, int index, std::string& out) {
    int type = lua_type(L, index);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        out.assign(text, length);
        return true;
    }
    if (type == LUA_TNUMBER) {
        // As Lua writes numbers, but without converting the slot in place
        // (which allocates and could raise).
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), LUA_NUMBER_FMT, static_cast<double>(lua_tonumber(L, index)));
        out = buffer;
        return true;
    }
    return false;
}

std::string ScriptErrorText(lua_State* L, int index) {
    std::string text;
    if (!ScriptValueToText(L, index, text))
        text = std::string("(error object is a ") + luaL_typename(L, index) + " value)";
    return text;
}

bool ReadScriptInt(lua_State* L, int index, const char* key, int& out) {
    if (!PushScriptField(L, index, key))
        return false;
    double value = 0.0;
    bool taken = ToNumber(L, value) && !std::isnan(value);
    if (taken)
        out = TruncToInt(value);
    lua_pop(L, 1);
    return taken;
}

bool ReadScriptFloat(lua_State* L, int index, const char* key, float& out) {
    if (!PushScriptField(L, index, key))
        return false;
    double value = 0.0;
    bool taken = ToNumber(L, value);
    if (taken)
        out = static_cast<float>(value);
    lua_pop(L, 1);
    return taken;
}

bool ReadScriptString(lua_State* L, int index, const char* key, std::string& out) {
    if (!PushScriptField(L, index, key))
        return false;
    std::string text;
    bool taken = ScriptValueToText(L, -1, text);
    if (taken)
        out.swap(text);
    lua_pop(L, 1);
    return taken;
}

bool ReadScriptBool(lua_State* L, int index, const char* key, bool& out) {
    if (!PushScriptField(L, index, key))
        return false;
    bool taken = lua_type(L, -1) == LUA_TBOOLEAN;
    if (taken)
        out = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return taken;
}

bool ReadVector3(lua_State* L, vec3& out) {
    if (!IsTableOnTop(L))
        return false;
    ReadScriptFloat(L, -1, "x", out.x);
    ReadScriptFloat(L, -1, "y", out.y);
    ReadScriptFloat(L, -1, "z", out.z);
    return true;
}

bool ReadVector4(lua_State* L, vec4& out) {
    if (!IsTableOnTop(L))
        return false;
    ReadScriptFloat(L, -1, "x", out.x);
    ReadScriptFloat(L, -1, "y", out.y);
    ReadScriptFloat(L, -1, "z", out.z);
    ReadScriptFloat(L, -1, "w", out.w);
    return true;
}

} // namespace qim
