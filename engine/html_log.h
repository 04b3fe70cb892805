#pragma once

#include <cstdio>
#include <string>

#include "engine/format.h"

namespace qim {

// The log file "{AppPath}/_log.html", replaced at every start (never through
// a symbolic link of that name). Each line is flushed at once so the file is
// complete even after a crash. When it cannot be made, one line on standard
// error says where and why, and the program goes on without it.
class cHtmlLog {
public:
    cHtmlLog();
    virtual ~cHtmlLog();
    cHtmlLog(const cHtmlLog&) = delete;
    cHtmlLog& operator=(const cHtmlLog&) = delete;

    // The message, escaped, without a span or a line break of its own.
    void Print(const char* format, const cFormatArg& a1 = g_EmptyFormatArg, const cFormatArg& a2 = g_EmptyFormatArg,
               const cFormatArg& a3 = g_EmptyFormatArg, const cFormatArg& a4 = g_EmptyFormatArg,
               const cFormatArg& a5 = g_EmptyFormatArg, const cFormatArg& a6 = g_EmptyFormatArg,
               const cFormatArg& a7 = g_EmptyFormatArg);
    // One line: the sender, then the message in a span of the class
    // ("error", "warning" or "text"). Sender and class get the HTML escapes.
    void Write(const char* cssClass, const char* sender, const char* format, const cFormatArg& a1 = g_EmptyFormatArg,
               const cFormatArg& a2 = g_EmptyFormatArg, const cFormatArg& a3 = g_EmptyFormatArg,
               const cFormatArg& a4 = g_EmptyFormatArg, const cFormatArg& a5 = g_EmptyFormatArg,
               const cFormatArg& a6 = g_EmptyFormatArg, const cFormatArg& a7 = g_EmptyFormatArg);
    // HTML escapes, blanks that keep their width, and "^" colour codes as
    // colour spans; control characters become visible (\x1B) and broken
    // UTF-8 becomes U+FFFD.
    void WriteEscaped(const std::string& text);

    bool IsOpen() const { return m_pFile != nullptr; }
    // Past this the file takes one line saying so, and no more.
    static const long kMaxFileBytes = 4L << 20;
    bool IsFull() const { return m_bFull; }

private:
    // False once the file is at its bound (the note is written then).
    bool Room();
    bool m_bFull = false;
    bool m_bSpanOpen; // a colour span is open in the file
    FILE* m_pFile;    // null when the file could not be made
    std::string m_sBuffer;
};

// Writes a zero-terminated text to the file.
void FileWriteText(const char* text, FILE* file);

} // namespace qim
