/*
 * Gives scripts functions that create the game's controls and switch their multiselect. Each
 * script function passes a kind and its own name to CreateGameCtrl or SetMultiselect, which check
 * the handle, leave the work to the installed game control factory and log a bad handle. Scripts
 * hold controls as light userdata, bare addresses, so a handle that comes back is looked up among
 * live objects before use.
 */
#include "app/script_game_ctrl_functions.h"

#include <lua.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_ctrl_factory.h"
#include "engine/ctrl.h"
#include "engine/log.h"
#include "engine/script_api.h"
#include "engine/script_api_args.h"

namespace {

using qim::script_args::Guarded;
using qim::script_args::Text;

const char kSender[] = "cScript";

// Owns the controls made without a window, in order of creation, until
// ReleaseWindowlessGameControls empties it.
std::vector<std::unique_ptr<qim::cCtrl>> g_WindowlessControls;

// Compares addresses only, so a handle to something already destroyed is never dereferenced.
qim::cCtrl* FindWindowless(const void* handle) {
    for (const std::unique_ptr<qim::cCtrl>& ctrl : g_WindowlessControls)
        if (ctrl.get() == handle)
            return ctrl.get();
    return nullptr;
}

// Returns the count of Lua results: 0 when refused, so the script's variable becomes nil, or 1
// with the new control's handle on the stack. The function name serves only the log.
int CreateGameCtrl(lua_State* L, eGameCtrl kind, const char* function) {
    qim::cWindow* owner = nullptr;
    if (lua_type(L, 1) == LUA_TLIGHTUSERDATA) {
        owner = qim::FindLiveWindow(lua_touserdata(L, 1));
        if (!owner) {
            qim::Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a window", function);
            return 0;
        }
    }
    qim::cCtrl* ctrl = GetGameCtrlFactory()->CreateCtrl(kind, owner, Text(L, 2));
    if (!ctrl)
        return 0;
    // With a window, the window owns it.
    if (!owner)
        g_WindowlessControls.emplace_back(ctrl);
    lua_pushlightuserdata(L, ctrl);
    return 1;
}

int SetMultiselect(lua_State* L, eGameCtrl kind, const char* function) {
    const void* handle = qim::script_args::Handle(L, 1);
    qim::cCtrl* ctrl = qim::FindLiveControl(handle);
    // Controls in the windowless list are looked for second, when the engine does not report the
    // handle as a live control.
    if (!ctrl)
        ctrl = FindWindowless(handle);
    if (!ctrl) {
        qim::Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a control", function);
        return 0;
    }
    // Only a real true switches it on. The number 1, the text "true" and a missing argument all
    // switch it off, although Lua itself would treat the first two as true.
    const bool on = lua_type(L, 2) == LUA_TBOOLEAN && lua_toboolean(L, 2);
    if (!GetGameCtrlFactory()->SetMultiselect(kind, ctrl, on))
        qim::Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is a %s", function, ctrl->GetClassName());
    return 0;
}

int ScriptCreateEditorToolbarCtrl(lua_State* L) {
    return CreateGameCtrl(L, eGameCtrl::Toolbar, "createEditorToolbarCtrl");
}
int ScriptSetToolbarCtrlMultiselect(lua_State* L) {
    return SetMultiselect(L, eGameCtrl::Toolbar, "setToolbarCtrlMultiselect");
}
int ScriptCreateFaceCtrl(lua_State* L) { return CreateGameCtrl(L, eGameCtrl::Face, "createFaceCtrl"); }
int ScriptCreateAnimationCtrl(lua_State* L) { return CreateGameCtrl(L, eGameCtrl::Animation, "createAnimationCtrl"); }
int ScriptCreateBonusCtrl(lua_State* L) { return CreateGameCtrl(L, eGameCtrl::Bonus, "createBonusCtrl"); }
int ScriptCreateListSysCtrl(lua_State* L) { return CreateGameCtrl(L, eGameCtrl::SmoothList, "createListSysCtrl"); }
int ScriptSetListSysCtrlMultiselect(lua_State* L) {
    return SetMultiselect(L, eGameCtrl::SmoothList, "setListSysCtrlMultiselect");
}

// The names scripts call. Those passed as literals in the functions above must match them, or log
// lines would name another function.
const qim::sScriptFunction kGameCtrlFunctions[] = {
    {"createEditorToolbarCtrl", Guarded<ScriptCreateEditorToolbarCtrl>},
    {"setToolbarCtrlMultiselect", Guarded<ScriptSetToolbarCtrlMultiselect>},
    {"createFaceCtrl", Guarded<ScriptCreateFaceCtrl>},
    {"createAnimationCtrl", Guarded<ScriptCreateAnimationCtrl>},
    {"createBonusCtrl", Guarded<ScriptCreateBonusCtrl>},
    {"createListSysCtrl", Guarded<ScriptCreateListSysCtrl>},
    {"setListSysCtrlMultiselect", Guarded<ScriptSetListSysCtrlMultiselect>},
};

} // namespace

size_t GetWindowlessGameControlCount() { return g_WindowlessControls.size(); }

void ReleaseWindowlessGameControls() {
    // Taken from the back one at a time, so the newest control is destroyed first, and the list is
    // checked again after each destructor has run.
    while (!g_WindowlessControls.empty())
        g_WindowlessControls.pop_back();
}

bool RegisterGameCtrlScriptFunctions(lua_State* L) { return qim::RegisterScriptFunctions(L, kGameCtrlFunctions); }
