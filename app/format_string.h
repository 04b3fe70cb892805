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
