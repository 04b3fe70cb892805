#pragma once

#include <string>

#include "engine/format.h"

// The game's formatting entry point; places not used take the shared empty
// argument.
std::string
FormatString(const std::string& format, const qim::cFormatArg& a1 = qim::g_EmptyFormatArg,
             const qim::cFormatArg& a2 = qim::g_EmptyFormatArg, const qim::cFormatArg& a3 = qim::g_EmptyFormatArg,
             const qim::cFormatArg& a4 = qim::g_EmptyFormatArg, const qim::cFormatArg& a5 = qim::g_EmptyFormatArg,
             const qim::cFormatArg& a6 = qim::g_EmptyFormatArg, const qim::cFormatArg& a7 = qim::g_EmptyFormatArg);

// A file's path as a player reads it in a message: forward slashes and only
// its last parts (the folders the game made and the file), so that it fits
// its box and shows nothing of the machine's own folders.
std::string PlayerFacingPath(const std::string& path, int parts = 3);
