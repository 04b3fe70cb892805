// The window's title and the locale, for the GUI and locale scripts.

#include "engine/script_window_functions.h"

#include <lua.h>

#include "engine/core_global.h"
#include "engine/game.h"
#include "engine/script_api_args.h"
#include "engine/text_dictionary.h"

namespace qim {

namespace {

using namespace script_args;

int ScriptSetWindowTitle(lua_State* L) {
    // Without a game the title is not even read, yet the script still gets true, so the result
    // does not prove a change.
    if (g_pGame)
        g_pGame->SetTitle(Text(L, 1));
    lua_pushboolean(L, 1);
    return 1;
}

// Hands both texts to the dictionary and, unlike the other two functions, needs no game object.
int ScriptSetLocale(lua_State* L) {
    SetLocaleString(Text(L, 1), Text(L, 2));
    lua_pushboolean(L, 1);
    return 1;
}

// The switch goes through the game; with none present nothing happens, and true is returned all
// the same.
int ScriptChangeLocale(lua_State* L) {
    if (g_pGame)
        g_pGame->SetLocale(Text(L, 1));
    lua_pushboolean(L, 1);
    return 1;
}

const sScriptFunction kWindowFunctions[] = {
    {"setWindowTitle", Guarded<ScriptSetWindowTitle>},
    {"setLocale", Guarded<ScriptSetLocale>},
    {"changeLocale", Guarded<ScriptChangeLocale>},
};

} // namespace

bool RegisterWindowScriptFunctions(lua_State* L) { return RegisterScriptFunctions(L, kWindowFunctions); }

} // namespace qim
