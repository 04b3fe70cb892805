#pragma once

// Calls from the game into functions that scripts define: a window
// script's FillWindow(window), splash.lua's FillSplash(splash) and the
// data's ReadTextFile(path, ""). Every call is protected; an error is
// popped and dropped.

#include <string>

// Sets the global to nil, so that a script that defines none leaves none
// from an earlier script.
void ClearScriptGlobal(const char* name);
// Calls the global function with the handle as a light userdata, one
// argument and no result. False when there is no such function or the call
// failed.
bool CallScriptWithHandle(const char* function, void* handle);
// ReadTextFile(path, "") with one result; false when the call failed. A
// string result is copied to out.
bool CallScriptReadTextFile(const std::string& path, std::string& out);
