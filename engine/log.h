#pragma once

#include "engine/format.h"

namespace qim {

class cConsole;
class cHtmlLog;

// Levels are colour codes; the HTML sink reads only the second character.
#define QIM_LOG_ERROR "^4"
#define QIM_LOG_WARNING "^5"
#define QIM_LOG_INFO "^6"

// The log hub: every message goes to the developer console and to the HTML
// log "{AppPath}/_log.html". Made by the engine core, destroyed last.
class cLog {
public:
    cLog(float width, float height);
    virtual ~cLog();
    cLog(const cLog&) = delete;
    cLog& operator=(const cLog&) = delete;

    cConsole* GetConsole() const { return m_pConsole; }
    cHtmlLog* GetHtmlLog() const { return m_pHtmlLog; }

private:
    cConsole* m_pConsole;
    cHtmlLog* m_pHtmlLog;
};

extern cLog* g_pLog;

// Nothing is written while the engine core does not exist.
void Log(const char* sender, const char* level, const char* format,
         const cFormatArg& a1 = g_EmptyFormatArg, const cFormatArg& a2 = g_EmptyFormatArg,
         const cFormatArg& a3 = g_EmptyFormatArg, const cFormatArg& a4 = g_EmptyFormatArg,
         const cFormatArg& a5 = g_EmptyFormatArg, const cFormatArg& a6 = g_EmptyFormatArg,
         const cFormatArg& a7 = g_EmptyFormatArg);
void LogInfo(const char* sender, const char* format, const cFormatArg& a1 = g_EmptyFormatArg);
void LogError(const char* sender, const char* format, const cFormatArg& a1 = g_EmptyFormatArg);
// A text without sender and level, to both sinks; the format ends its own lines.
void LogPrint(const char* format,
              const cFormatArg& a1 = g_EmptyFormatArg, const cFormatArg& a2 = g_EmptyFormatArg,
              const cFormatArg& a3 = g_EmptyFormatArg, const cFormatArg& a4 = g_EmptyFormatArg,
              const cFormatArg& a5 = g_EmptyFormatArg, const cFormatArg& a6 = g_EmptyFormatArg,
              const cFormatArg& a7 = g_EmptyFormatArg);

} // namespace qim
