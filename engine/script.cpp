#include "engine/script.h"

#include <cstring>
#include <exception>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "engine/log.h"
#include "engine/script_readers.h"
#include "engine/text_file.h"

namespace qim {

namespace {

lua_State* g_pLuaState = nullptr;

// The last argument as a text; anything but a string or number is empty.
std::string LastArgumentText(lua_State* L) {
    std::string text;
    if (lua_gettop(L) > 0)
        ScriptValueToText(L, -1, text);
    return text;
}

int ScriptAlert(lua_State* L) {
    try {
        std::string text = LastArgumentText(L);
        Log("cScript", QIM_LOG_WARNING, "%s", text);
    } catch (const std::exception&) {
        // A line that cannot be built is dropped; the script goes on.
    }
    return 0;
}

int ScriptPrint(lua_State* L) {
    try {
        std::string text = LastArgumentText(L);
        LogPrint(text.c_str());
    } catch (const std::exception&) {
    }
    return 0;
}

// Runs under lua_pcall: opening the libraries allocates, and an allocation
// failure outside a protected call would end the process.
int OpenState(lua_State* L) {
    luaL_openlibs(L);
    lua_pushcfunction(L, ScriptAlert);
    lua_setglobal(L, "_ALERT");
    lua_pushcfunction(L, ScriptAlert);
    lua_setglobal(L, "_ERROR");
    lua_pushcfunction(L, ScriptPrint);
    lua_setglobal(L, "_QIM_PRINT");
    return 0;
}

} // namespace

bool CreateScript() {
    if (g_pLuaState) {
        Log("CreateScript", QIM_LOG_WARNING, "Script system already exists");
        return false;
    }
    lua_State* L = luaL_newstate();
    if (L) {
        lua_pushcfunction(L, OpenState);
        if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
            lua_close(L);
            L = nullptr;
        }
    }
    if (!L) {
        Log("CreateScript", QIM_LOG_WARNING, "Can't open Lua core.");
        return false;
    }
    g_pLuaState = L;
    LogInfo("cScript", "CreateScript: Ok");
    return true;
}

bool DestroyScript() {
    if (!g_pLuaState) {
        Log("DestroyScript", QIM_LOG_WARNING, "Script system does not exist");
        return false;
    }
    lua_State* L = g_pLuaState;
    // Cleared first: __gc handlers that run during the close see no state.
    g_pLuaState = nullptr;
    lua_close(L);
    LogInfo("DestroyScript", "Ok");
    return true;
}

lua_State* GetScriptState() { return g_pLuaState; }

int RunScriptString(const std::string& text) {
    if (text.empty())
        return LUA_OK;
    lua_State* L = g_pLuaState;
    if (!L) {
        Log("cScript", QIM_LOG_WARNING, "Script system does not exist");
        return LUA_ERRRUN;
    }
    if (!lua_checkstack(L, 2)) {
        Log("cScript", QIM_LOG_WARNING, "Lua stack overflow");
        return LUA_ERRMEM;
    }
    int top = lua_gettop(L);
    // The chunk is named by its own text, so messages quote its beginning.
    // Mode "t": a precompiled chunk can crash the virtual machine.
    const char* chunk = text.c_str();
    int status = luaL_loadbufferx(L, chunk, std::strlen(chunk), chunk, "t");
    if (status == LUA_OK)
        status = lua_pcall(L, 0, 0, 0);
    if (status != LUA_OK) {
        std::string message = ScriptErrorText(L, -1);
        Log("cScript", QIM_LOG_WARNING, "%s", message);
    }
    lua_settop(L, top);
    return status;
}

int luafile(const cPath& path) {
    std::string text;
    if (ReadTextFileUtf8(text, path) != 0) {
        Log("cScript", QIM_LOG_WARNING, "luafile: error in file %s", path.GetFullPath());
        return 1;
    }
    return RunScriptString(text);
}

bool GetScriptBool(const char* name, bool defaultValue) {
    bool value = defaultValue;
    ReadScriptBool(g_pLuaState, 0, name, value);
    return value;
}

int GetScriptInt(const char* name, int defaultValue) {
    int value = defaultValue;
    ReadScriptInt(g_pLuaState, 0, name, value);
    return value;
}

float GetScriptFloat(const char* name, float defaultValue) {
    float value = defaultValue;
    ReadScriptFloat(g_pLuaState, 0, name, value);
    return value;
}

std::string GetScriptString(const char* name, const std::string& defaultValue) {
    std::string value = defaultValue;
    ReadScriptString(g_pLuaState, 0, name, value);
    return value;
}

} // namespace qim
