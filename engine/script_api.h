#pragma once

// The engine's script functions: windows and controls built control by
// control, fonts described, locale texts stored, resources dumped and
// screenshots taken, all as globals of the script host's state, plus the
// table "align". Each area has its file (script_window_functions,
// script_font_functions, script_developer_functions, script_ctrl_functions;
// the convention is in script_api_args.h); this header is their one door
// for the rest of the engine.
//
// Windows, controls and fonts reach scripts as light userdata. A handle is
// never trusted: every function looks it up among the live objects of its
// kind first and refuses the call with a log line when it is not one.
// The window and control functions need a real engine core (cGame).

#include <ctime>
#include <functional>
#include <string>

#include "engine/render_batch.h"

struct lua_State;

namespace qim {

class cCtrl;
class cWindow;

// Runs the "align" chunk, then sets the 43 functions in their fixed order
// (the five font functions among them). False without a script state or
// when the state could not take them.
bool RegisterEngineLuaApi();

// Argument index as a rectangle table {x, y, w, h}; a missing field leaves
// its value in out (callers zero it first). False for a value that is no table.
bool ReadScriptRect(lua_State* L, int index, sRectF& out);
// Argument index as a border table {x, y}, the same way.
bool ReadScriptBorder(lua_State* L, int index, vec2& out);

// The window or control a handle points to while it is alive, else null.
// Windows are those of the engine core's GUI manager (registered or still
// shown); controls are those of such windows and those made by scripts
// without a window.
cWindow* FindLiveWindow(const void* handle);
cCtrl* FindLiveControl(const void* handle);
// Controls that scripts made without a window belong to no window, so they
// are kept here; the engine core lets them go before the GUI goes.
void ReleaseWindowlessControls();
size_t GetWindowlessControlCount();

// The texture listing and the sound manager's dump, through LogPrint. 0.
int DumpResources();
// The registered textures' total size, to the debugger output. 0.
int DumpTextureTotal();
// The window's picture as a PNG on the desktop (see ScreenshotFileName);
// failures are logged. 0.
int SaveScreenshot();

// "{UserPath}/Desktop/<title> <year>-<month>-<day> <hh>.<mm>.<ss>.png";
// path separators and control characters of the title become "_".
std::string ScreenshotFileName(const std::string& title, const std::tm& localTime);
// The clock screenshots are named by; null restores the local time.
void SetScreenshotClock(std::function<std::tm()> clock);
// Where dump_ios and the game's debugger lines write (standard error, our
// stand-in for the debugger); null restores it.
void SetDebugOutput(std::function<void(const std::string&)> sink);
// The text, as it stands, to the debugger output.
void DebugOutput(const std::string& text);

} // namespace qim
