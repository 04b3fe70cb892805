#pragma once

#include <string>
#include <vector>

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
void Log(const char* sender, const char* level, const char* format, const cFormatArg& a1 = g_EmptyFormatArg,
         const cFormatArg& a2 = g_EmptyFormatArg, const cFormatArg& a3 = g_EmptyFormatArg,
         const cFormatArg& a4 = g_EmptyFormatArg, const cFormatArg& a5 = g_EmptyFormatArg,
         const cFormatArg& a6 = g_EmptyFormatArg, const cFormatArg& a7 = g_EmptyFormatArg);
void LogInfo(const char* sender, const char* format, const cFormatArg& a1 = g_EmptyFormatArg);
void LogError(const char* sender, const char* format, const cFormatArg& a1 = g_EmptyFormatArg);
// A text without sender and level, to both sinks; the format ends its own lines.
void LogPrint(const char* format, const cFormatArg& a1 = g_EmptyFormatArg, const cFormatArg& a2 = g_EmptyFormatArg,
              const cFormatArg& a3 = g_EmptyFormatArg, const cFormatArg& a4 = g_EmptyFormatArg,
              const cFormatArg& a5 = g_EmptyFormatArg, const cFormatArg& a6 = g_EmptyFormatArg,
              const cFormatArg& a7 = g_EmptyFormatArg);

// Paths are kept in the program's form, with backslashes; a text argument of
// Log or LogPrint that is a path (rooted at a backslash or a folder macro, or
// without blanks) is written with slashes, up to the first ": " or line end.
// This is that text as the log writes it.
std::string LoggedPath(const std::string& path);

// Lines logged on one thread, kept instead of written: work done ahead on a
// worker reports them at its own turn, on the main thread, as if it had
// logged them then.
class cLogLines {
public:
    // Writes the kept lines through Log and LogPrint, in their order.
    void Replay() const;
    bool IsEmpty() const { return m_vLines.empty(); }
    // print: LogPrint's text, without sender and level.
    void Keep(bool print, const char* sender, const char* level, std::string text);

private:
    struct sLine {
        bool m_bPrint; // LogPrint's text, without sender and level
        std::string m_sSender;
        std::string m_sLevel;
        std::string m_sText;
    };
    std::vector<sLine> m_vLines;
};

// While it lives, whatever this thread logs goes into the lines given
// (nothing is written, and no engine state is read).
class cLogCapture {
public:
    explicit cLogCapture(cLogLines* into);
    ~cLogCapture();
    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    // The capture of the calling thread, or null.
    static cLogLines* Current();

private:
    cLogLines* m_pPrevious;
};

} // namespace qim
