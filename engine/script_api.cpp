/*
 * Connects the Lua state to the engine: it sets tables of C functions as globals, reads rectangle
 * and border tables from the Lua stack and finds live windows by address. RegisterEngineLuaApi
 * takes the script host's state, so CreateScript must have succeeded first; it runs a chunk that
 * sets the constants, then calls the four area functions until one fails. The control area's
 * function hands its table back to RegisterScriptFunctions here.
 */
#include "engine/script_api.h"

#include <lua.h>

#include <string>

#include "engine/core_global.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/script.h"
#include "engine/script_api_args.h"
#include "engine/script_ctrl_functions.h"
#include "engine/script_developer_functions.h"
#include "engine/script_font_functions.h"
#include "engine/script_window_functions.h"
#include "engine/window.h"

namespace qim {

namespace {

const char* const kSender = "cScript";
const char* const kAlignChunk =
    "align = { None = 0x00, Left = 0x01, Center = 0x02, Right = 0x04, Top = 0x08, Middle = 0x10, Bottom = 0x20 }";

// Under lua_pcall, as setting a global allocates: the table of functions
// comes as light userdata with its length.
int RegisterTable(lua_State* L) {
    const sScriptFunction* table = static_cast<const sScriptFunction*>(lua_touserdata(L, 1));
    const size_t count = static_cast<size_t>(lua_tointeger(L, 2));
    // Entries set before an error stay set, as nothing takes them back.
    for (size_t i = 0; i < count; ++i)
        lua_register(L, table[i].m_pName, table[i].m_pFunction);
    return 0;
}

} // namespace

bool RegisterScriptFunctions(lua_State* L, const sScriptFunction* table, size_t count) {
    // The function and its two arguments need three slots. lua_pcall takes them off and leaves a
    // message only on failure, so the stack ends at its old height either way.
    if (!L || !lua_checkstack(L, 4))
        return false;
    lua_pushcfunction(L, RegisterTable);
    lua_pushlightuserdata(L, const_cast<sScriptFunction*>(table));
    lua_pushinteger(L, static_cast<lua_Integer>(count));
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
        const std::string message = ScriptErrorText(L, -1);
        Log(kSender, QIM_LOG_WARNING, "%s", message);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

bool RegisterEngineLuaApi() {
    lua_State* L = GetScriptState();
    if (!L) {
        Log(kSender, QIM_LOG_WARNING, "Script system does not exist");
        return false;
    }
    // A failure here is logged by RunScriptString and does not stop the registration.
    RunScriptString(kAlignChunk);
    // The order of the engine's 43 functions.
    return RegisterWindowScriptFunctions(L) && RegisterFontScriptFunctions(L) && RegisterDeveloperScriptFunctions(L) &&
           RegisterCtrlScriptFunctions(L);
}

// With out zeroed, {x = 5, w = 10} gives 5, 0, 10, 0.
bool ReadScriptRect(lua_State* L, int index, sRectF& out) {
    if (!L || lua_type(L, index) != LUA_TTABLE)
        return false;
    ReadScriptFloat(L, index, "x", out.x);
    ReadScriptFloat(L, index, "y", out.y);
    ReadScriptFloat(L, index, "w", out.width);
    ReadScriptFloat(L, index, "h", out.height);
    return true;
}

bool ReadScriptBorder(lua_State* L, int index, vec2& out) {
    if (!L || lua_type(L, index) != LUA_TTABLE)
        return false;
    ReadScriptFloat(L, index, "x", out.x);
    ReadScriptFloat(L, index, "y", out.y);
    return true;
}

// Only addresses are compared, so a handle to a destroyed window is never dereferenced.
cWindow* FindLiveWindow(const void* handle) {
    if (!handle || !g_pGame || !g_pGame->m_pGUI)
        return nullptr;
    const cGUI& gui = *g_pGame->m_pGUI;
    for (const auto& entry : gui.GetWindows())
        if (entry.second.get() == handle)
            return entry.second.get();
    // A window replaced by name lives on while it is shown.
    for (const auto& window : gui.GetShownWindows())
        if (window.get() == handle)
            return window.get();
    return nullptr;
}

} // namespace qim
