/*
 * Calls script functions by their global name on the shared script state. Each call notes the
 * stack height, pushes the function and its arguments, runs it through qim::CallScript and cuts
 * the stack back to the noted height, so neither results nor error messages pile up. Without a
 * state or such a function the call returns false.
 */
#include "app/script_call.h"

#include <lua.h>

#include "engine/log.h"
#include "engine/script.h"

namespace {

// Protected and under the scripts' time budget.
int CallProtected(lua_State* L, int args, int results) { return qim::CallScript(L, args, results); }

// Pushes the global when it is a function; false (nothing pushed) otherwise.
bool PushFunction(lua_State* L, const char* name) {
    // Three slots hold the function and the two arguments of the longest call here.
    if (!L || !lua_checkstack(L, 3))
        return false;
    lua_getglobal(L, name);
    if (lua_type(L, -1) == LUA_TFUNCTION)
        return true;
    lua_pop(L, 1);
    return false;
}

} // namespace

void ClearScriptGlobal(const char* name) {
    lua_State* L = qim::GetScriptState();
    if (!L || !lua_checkstack(L, 1))
        return;
    lua_pushnil(L);
    lua_setglobal(L, name);
}

bool CallScriptWithHandle(const char* function, void* handle) {
    lua_State* L = qim::GetScriptState();
    const int top = L ? lua_gettop(L) : 0;
    if (!PushFunction(L, function))
        return false;
    lua_pushlightuserdata(L, handle);
    const bool ok = CallProtected(L, 1, 0) == LUA_OK;
    // The error goes no further, but a designer needs to see it.
    if (!ok && lua_type(L, -1) == LUA_TSTRING)
        qim::Log("cScript", QIM_LOG_WARNING, "%s: %s", function, lua_tostring(L, -1));
    lua_settop(L, top);
    return ok;
}

bool CallScriptReadTextFile(const std::string& path, std::string& out) {
    lua_State* L = qim::GetScriptState();
    const int top = L ? lua_gettop(L) : 0;
    if (!PushFunction(L, "ReadTextFile"))
        return false;
    lua_pushlstring(L, path.data(), path.size());
    lua_pushstring(L, "");
    const bool ok = CallProtected(L, 2, 1) == LUA_OK;
    // A result that is not a string leaves out unchanged, yet the call still counts as a success.
    if (ok && lua_type(L, -1) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        out.assign(text, length);
    }
    // Only now may the result go: text points into the Lua string, and out has its own copy.
    lua_settop(L, top);
    return ok;
}
