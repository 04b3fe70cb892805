#pragma once

#include <string>

#include "engine/path.h"

struct lua_State;

namespace qim {

// The one Lua state of the process, with the standard libraries and the
// globals _ALERT, _ERROR, _QIM_PRINT and useGuiScript (a window script's
// shared code from its own gui folder, by plain name, run once). Chunks
// always run in protected mode; errors are logged and their status returned.
bool CreateScript();
bool DestroyScript();
// Null before CreateScript and after DestroyScript.
lua_State* GetScriptState();

// Every chunk gets a time budget: one that runs longer is ended with the
// error "script ran too long" (a chunk run from inside another shares the
// outer one's budget). Seconds; tests shorten it.
constexpr double kDefaultScriptTimeLimit = 4.0;
void SetScriptTimeLimit(double seconds);
double GetScriptTimeLimit();
// lua_pcall (no message handler) under the time budget. Every call into
// script code goes through here.
int CallScript(lua_State* L, int nargs, int nresults);

// 0 on success (an empty text runs nothing), else the Lua status code. Only
// source text is accepted, never precompiled chunks. The chunk is named by
// the beginning of its first line (cleaned of control characters); luafile's
// chunks by their file.
int RunScriptString(const std::string& text);
// 0 on success, 1 when the file cannot be read, else the Lua status code.
int luafile(const cPath& path);

// A global of the right kind, else the default (see ReadScriptBool and the
// other readers for what counts).
bool GetScriptBool(const char* name, bool defaultValue);
int GetScriptInt(const char* name, int defaultValue);
float GetScriptFloat(const char* name, float defaultValue);
std::string GetScriptString(const char* name, const std::string& defaultValue);

} // namespace qim
