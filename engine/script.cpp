#include "engine/script.h"
#include "engine/script_settings.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "engine/file_prefetch.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/script_readers.h"
#include "engine/str_utils.h"
#include "engine/text_file.h"

namespace qim {

namespace {

lua_State* g_pLuaState = nullptr;

using tClock = std::chrono::steady_clock;

// A chunk that runs longer than this is ended: a script with an endless loop
// must not hang the program. The data set's longest script takes a small
// fraction of it.
double g_fTimeLimit = kDefaultScriptTimeLimit;
// How many protected calls run now (chunks run chunks), and when the
// outermost one must end; the nested ones share its deadline.
int g_iDepth = 0;
tClock::time_point g_Deadline;
// The hook looks at the clock this often, in virtual machine instructions.
constexpr int kHookInstructions = 20000;

// Set once the deadline passed: from then on the hook runs at every
// instruction, so that a script catching the error with its own pcall is
// ended at its next instruction outside the pcall.
bool g_bExpired = false;

void BudgetHook(lua_State* L, lua_Debug*) {
    if (g_iDepth == 0)
        return;
    if (!g_bExpired && tClock::now() <= g_Deadline)
        return;
    if (!g_bExpired) {
        g_bExpired = true;
        if (g_pLuaState)
            lua_sethook(g_pLuaState, BudgetHook, LUA_MASKCOUNT, 1);
    }
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
    // Level 0 inside a hook is the running function: its chunk and line.
    luaL_where(L, 0);
    lua_pushliteral(L, "script ran too long");
    lua_concat(L, 2);
    lua_error(L);
}

// A short text for a chunk's name: its first line, cut, with control
// characters and broken UTF-8 replaced, as Lua would quote it.
std::string ChunkName(const std::string& text) {
    const size_t kMaxPrefix = 40;
    const std::string valid = ValidUtf8Text(text);
    std::string prefix;
    bool cut = false;
    for (size_t i = 0; i < valid.size();) {
        const unsigned char c = static_cast<unsigned char>(valid[i]);
        const size_t length = std::min(Utf8LeadLength(c), valid.size() - i);
        if (c == '\n' || c == '\r' || prefix.size() + length > kMaxPrefix) {
            cut = true;
            break;
        }
        if (c < 0x20 || c == 0x7F)
            prefix += '?';
        else
            prefix.append(valid, i, length);
        i += length;
    }
    return "=[string \"" + prefix + (cut ? "...\"]" : "\"]");
}

// Runs a chunk given as text (mode "t") or, with compiled, the chunk that
// the prefetch compiled in this process from the file's text.
int RunLoadedChunk(const char* chunk, size_t size, const std::string& chunkName, bool compiled) {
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
    // Mode "t": a precompiled chunk from outside can crash the virtual
    // machine. Only a chunk this process compiled itself is taken as one.
    int status = luaL_loadbufferx(L, chunk, size, chunkName.c_str(), compiled ? "b" : "t");
    if (status == LUA_OK)
        status = CallScript(L, 0, 0);
    if (status != LUA_OK) {
        std::string message = ScriptErrorText(L, -1);
        Log("cScript", QIM_LOG_WARNING, "%s", message);
    }
    lua_settop(L, top);
    return status;
}

int RunChunk(const std::string& text, const std::string& chunkName) {
    if (text.empty())
        return LUA_OK;
    return RunLoadedChunk(text.c_str(), std::strlen(text.c_str()), chunkName, false);
}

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
    } catch (const std::exception&) {}
    return 0;
}

// Loads the text chunk of the file named by argument 1 through the engine's
// files, named by the file as Lua names a file it loads itself: the status
// of the load, with the chunk or the message on the stack. Binary chunks are
// never taken, whatever the mode asks.
int LoadScriptFile(lua_State* L, const char* mode) {
    const char* name = luaL_checkstring(L, 1);
    std::string allowed;
    for (const char* c = mode; *c; ++c)
        if (*c != 'b')
            allowed += *c;
    const cPath path(name);
    std::string text;
    const int read = ReadTextFileUtf8(text, path);
    // An empty file is an empty chunk, as for Lua itself.
    if (read != 0 && read != 3) {
        lua_pushfstring(L, "cannot open %s", name);
        return LUA_ERRFILE;
    }
    const std::string chunkName = "@" + path.GetFullPath();
    return luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), allowed.c_str());
}

// dofile and loadfile of the scripts go through the engine's files, like
// every other path: the path macros, the program's backslashes and zip
// archives work there too, where the library's own would open the text as
// the system's path.
int ScriptDoFile(lua_State* L) {
    lua_settop(L, 1);
    if (LoadScriptFile(L, "t") != LUA_OK)
        return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

int ScriptLoadFile(lua_State* L) {
    const bool hasEnv = !lua_isnone(L, 3);
    const char* mode = luaL_optstring(L, 2, "bt");
    if (LoadScriptFile(L, mode) != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (hasEnv) {
        lua_pushvalue(L, 3);
        if (!lua_setupvalue(L, -2, 1))
            lua_pop(L, 1);
    }
    return 1;
}

// useGuiScript("name"): a window script's shared code, "name.lua" in the
// calling script's own folder, which must be a gui folder. Plain names only
// (lower case letters, digits and "_"), so no script reaches outside that
// folder. Each script runs once per state and its first result is kept
// (true when it gives none), as Lua's own require keeps modules.
const char kGuiScripts[] = "qim.guiScripts";
// Marks a script while it runs, so that a script that asks for itself fails
// instead of running until its stack is spent.
char g_cGuiScriptRunning;

bool IsPlainScriptName(const char* name) {
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_'))
            return false;
    return true;
}

// The folder of the file of the nearest Lua function that called, when that
// folder is named "gui"; else empty. C functions between are passed over
// (pcall(useGuiScript, name) asks for the script that calls pcall).
std::string CallerGuiFolder(lua_State* L) {
    lua_Debug ar;
    int level = 1;
    for (;; ++level) {
        if (!lua_getstack(L, level, &ar) || !lua_getinfo(L, "S", &ar))
            return std::string();
        if (std::strcmp(ar.what, "C") != 0)
            break;
    }
    if (!ar.source || ar.source[0] != '@')
        return std::string();
    const std::string file = ar.source + 1;
    const size_t end = file.find_last_of("/\\");
    if (end == std::string::npos)
        return std::string();
    const std::string folder = file.substr(0, end);
    const size_t cut = folder.find_last_of("/\\");
    return folder.substr(cut == std::string::npos ? 0 : cut + 1) == "gui" ? folder : std::string();
}

int ScriptUseGuiScript(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    if (!IsPlainScriptName(name))
        return luaL_error(L, "useGuiScript: \"%s\" is not a plain script name ([a-z0-9_])", name);
    const std::string folder = CallerGuiFolder(L);
    if (folder.empty())
        return luaL_error(L, "useGuiScript: \"%s\" asked for from outside a gui folder", name);
    const std::string file = folder + "/" + name + ".lua";
    lua_settop(L, 0);
    lua_getfield(L, LUA_REGISTRYINDEX, kGuiScripts);
    if (!lua_istable(L, 1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, 1);
        lua_setfield(L, LUA_REGISTRYINDEX, kGuiScripts);
    }
    lua_getfield(L, 1, file.c_str());
    if (lua_touserdata(L, 2) == &g_cGuiScriptRunning)
        return luaL_error(L, "useGuiScript: %s asks for itself while it runs", file.c_str());
    if (!lua_isnil(L, 2))
        return 1;
    lua_pop(L, 1);
    lua_pushstring(L, file.c_str());
    lua_insert(L, 1); // the file name first, as LoadScriptFile reads it
    const int status = LoadScriptFile(L, "t");
    if (status == LUA_ERRFILE)
        return luaL_error(L, "useGuiScript: no script \"%s\" (%s)", name, file.c_str());
    if (status != LUA_OK)
        return lua_error(L);
    lua_pushlightuserdata(L, &g_cGuiScriptRunning);
    lua_setfield(L, 2, file.c_str());
    // Protected, so that a script that fails is not left marked as running.
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        lua_pushnil(L);
        lua_setfield(L, 2, file.c_str());
        return lua_error(L);
    }
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, 2, file.c_str());
    return 1;
}

// Runs under lua_pcall: opening the libraries allocates, and an allocation
// failure outside a protected call would end the process.
int OpenState(lua_State* L) {
    luaL_openlibs(L);
    lua_pushcfunction(L, ScriptDoFile);
    lua_setglobal(L, "dofile");
    lua_pushcfunction(L, ScriptLoadFile);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, ScriptUseGuiScript);
    lua_setglobal(L, "useGuiScript");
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
    // Every chunk runs under the time budget (coroutines inherit the hook).
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookInstructions);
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

void SetScriptTimeLimit(double seconds) { g_fTimeLimit = seconds; }

double GetScriptTimeLimit() { return g_fTimeLimit; }

int CallScript(lua_State* L, int nargs, int nresults) {
    if (g_iDepth == 0)
        g_Deadline =
            tClock::now() + std::chrono::duration_cast<tClock::duration>(std::chrono::duration<double>(g_fTimeLimit));
    // The C++ build of Lua catches everything inside the protected call.
    ++g_iDepth;
    const int status = lua_pcall(L, nargs, nresults, 0);
    if (--g_iDepth == 0 && g_bExpired) {
        g_bExpired = false;
        lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookInstructions);
        if (g_pLuaState && g_pLuaState != L)
            lua_sethook(g_pLuaState, BudgetHook, LUA_MASKCOUNT, kHookInstructions);
    }
    return status;
}

// The chunk is named by the beginning of its text, so messages quote it.
int RunScriptString(const std::string& text) { return RunChunk(text, ChunkName(text)); }

int luafile(const cPath& path) {
    std::string text;
    if (FileExists(path) && TakePrefetchedScript(path, text))
        return RunLoadedChunk(text.data(), text.size(), "@" + path.GetFullPath(), true);
    // A missing file is named by this line alone, not by the file layer's too.
    if (!FileExists(path) || ReadTextFileUtf8(text, path) != 0) {
        Log("cScript", QIM_LOG_WARNING, "luafile: error in file %s", path.GetFullPath());
        return 1;
    }
    // Named by the file, as Lua names a file it loads itself.
    return RunChunk(text, "@" + path.GetFullPath());
}

int luasettings(const cPath& path) {
    std::string text;
    if (ReadTextFileUtf8(text, path) != 0) {
        Log("cScript", QIM_LOG_WARNING, "luafile: error in file %s", path.GetFullPath());
        return 1;
    }
    lua_State* L = g_pLuaState;
    if (text.empty())
        return LUA_OK;
    if (!L) {
        Log("cScript", QIM_LOG_WARNING, "Script system does not exist");
        return LUA_ERRRUN;
    }
    if (!lua_checkstack(L, 8)) {
        Log("cScript", QIM_LOG_WARNING, "Lua stack overflow");
        return LUA_ERRMEM;
    }
    const int top = lua_gettop(L);
    const std::string name = "@" + path.GetFullPath();
    int status = luaL_loadbufferx(L, text.c_str(), std::strlen(text.c_str()), name.c_str(), "t");
    if (status == LUA_OK) {
        // The script only sets values: it sees its own assignments and a few
        // pure helpers, never the files, the process or the loaders.
        static const char* const kSafe[] = {"string", "math", "table",  "tostring", "tonumber", "type",   "pairs",
                                            "ipairs", "next", "select", "pcall",    "error",    "assert", "unpack"};
        lua_newtable(L); // the script's globals
        const int env = lua_gettop(L);
        lua_newtable(L); // its metatable
        lua_newtable(L); // what it may read
        for (const char* safe : kSafe) {
            lua_getglobal(L, safe);
            lua_setfield(L, -2, safe);
        }
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, env);
        lua_pushvalue(L, env);
        lua_setupvalue(L, env - 1, 1); // the chunk's _ENV
        lua_pushvalue(L, env - 1);
        status = CallScript(L, 0, 0);
        if (status != LUA_OK) {
            Log("cScript", QIM_LOG_WARNING, "%s", ScriptErrorText(L, -1));
            lua_pop(L, 1);
        }
        // What it set before an error counts too.
        lua_pushnil(L);
        while (lua_next(L, env) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_setglobal(L, lua_tostring(L, -2));
                lua_pop(L, 1);
            } else {
                lua_pop(L, 1);
            }
        }
    } else {
        Log("cScript", QIM_LOG_WARNING, "%s", ScriptErrorText(L, -1));
    }
    lua_settop(L, top);
    return status;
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
