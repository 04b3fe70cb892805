#pragma once

// The game's script functions that make the game's own controls in a
// window script, through the factory the screens layer installs:
//
//   local list = createListSysCtrl(wnd, "lstProfile")
//   setListSysCtrlMultiselect(list, false)
//   local bar = createEditorToolbarCtrl(wnd, "first")
//   setToolbarCtrlMultiselect(bar, true)
//   createFaceCtrl(wnd, "left_face"); createAnimationCtrl(wnd, "anim"); createBonusCtrl(wnd, "bonus0")
//
// A window argument that is a handle must be a live window (else the call is
// refused with a log line); any other value makes a control of no window,
// which the game keeps until the application object goes.

#include <cstddef>

struct lua_State;

namespace qim {
class cCtrl;
}

// createEditorToolbarCtrl, setToolbarCtrlMultiselect, createFaceCtrl,
// createAnimationCtrl, createBonusCtrl, createListSysCtrl and
// setListSysCtrlMultiselect. False without a state.
bool RegisterGameCtrlScriptFunctions(lua_State* L);

// The game's controls that scripts made without a window.
size_t GetWindowlessGameControlCount();
void ReleaseWindowlessGameControls();
