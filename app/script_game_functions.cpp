/*
 * Sets up the engine's script functions, then the game's areas on the same state.
 */
#include "app/script_game_functions.h"

#include "app/particle_info.h"
#include "app/script_game_ctrl_functions.h"
#include "app/script_loading_functions.h"
#include "app/script_sprite_functions.h"
#include "engine/script.h"
#include "engine/script_api.h"

bool RegisterGameScriptFunctions() {
    if (!qim::RegisterEngineLuaApi())
        return false;
    lua_State* L = qim::GetScriptState();
    bool ok = RegisterLoadingScriptFunctions(L);
    // The call stands before "&& ok" so that it runs even when an earlier area failed.
    ok = RegisterSpriteScriptFunctions(L) && ok;
    ok = RegisterParticleScriptFunctions(L) && ok;
    ok = RegisterGameCtrlScriptFunctions(L) && ok;
    return ok;
}
