/*
 * Writes log messages as an HTML page that a browser can show. Write puts the sender and a styled
 * span around a message and leaves the message itself to Print, which formats it and passes it to
 * WriteEscaped for escaping, blanks and colours. Write and Print both ask Room first, which
 * refuses when there is no file or it has reached its limit. Whether a colour span is open is kept
 * in m_bSpanOpen from one call to the next.
 */
#include "engine/html_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/file_system.h"
#include "engine/path.h"
#include "engine/str_utils.h"
#include "platform/host/files.h"
#include "platform/host/folders.h"

namespace qim {

namespace {

const char* const kHeader = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"> \n"
                            "<html xmlns=\"http://www.w3.org/1999/xhtml\"> \n"
                            "<head> \n"
                            "<title>qim15 log file</title> \n"
                            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /> \n"
                            "<style type=\"text/css\"> \n"
                            "<!-- \n"
                            "body { font-size: 10pt; font-family: monospace; background-color: darkgray; } \n"
                            ".error { color: darkred; } \n"
                            ".warning { color: saddlebrown; } \n"
                            ".sender { font-weight: bolder; color: white; } \n"
                            ".text { } \n"
                            ".time { color: darkgreen; } \n"
                            "--> \n"
                            "</style> \n"
                            "</head> \n"
                            "<body><p> \n";

const char* ColorSpan(char code) {
    switch (code) {
    case '0':
        return "<span style='color:black'>";
    case '1':
        return "<span style='color:blue'>";
    case '2':
        return "<span style='color:green'>";
    case '3':
        return "<span style='color:lightblue'>";
    case '4':
        return "<span style='color:red'>";
    case '5':
        return "<span style='color:purple'>";
    case '7':
        return "<span style='color:white'>";
    // A null tells WriteEscaped to drop the code: after '6' or an unlisted character the text goes
    // on without a colour.
    default:
        return nullptr;
    }
}

// One character with the HTML escapes; a control character as visible text,
// since the file declares itself UTF-8 text and a raw escape or NUL byte from
// a script would make it neither.
void AppendEscaped(std::string& out, char ch) {
    static const char kHex[] = "0123456789ABCDEF";
    // Unsigned, because a UTF-8 byte from 0x80 up may be negative as a char and would then pass
    // for a control character below 0x20.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
    case '"':
        out += "&quot;";
        break;
    case '&':
        out += "&amp;";
        break;
    case '\'':
        out += "&#39;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    default:
        if (c < 0x20 || c == 0x7F) {
            // Two hex digits, high half first: byte 0x1B becomes \x1B.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
        break;
    }
}

// The escapes alone, for texts without colour codes or blank runs.
std::string EscapePlain(const char* text) {
    std::string out;
    // A line break also comes out as visible \x0A here, so a sender or class stays on one line.
    for (char ch : ValidUtf8Text(text ? text : ""))
        AppendEscaped(out, ch);
    return out;
}

} // namespace

void FileWriteText(const char* text, FILE* file) {
    if (text && file)
        std::fwrite(text, 1, std::strlen(text), file);
}

cHtmlLog::cHtmlLog() : m_bSpanOpen(false), m_pFile(nullptr) {
    CreateFolder("{AppPath}");
    m_pFile = plat::CreateFileNoFollow(cPath("{AppPath}/_log.html").GetFullPath());
    if (!m_pFile) {
        // Saved at once, since the path conversions below may change errno before strerror reads
        // it.
        const int error = errno;
        std::fprintf(stderr, "Cannot write to the folder %s (%s): running without the log file\n",
                     plat::ToNativePath(cPath("{AppPath}").GetFullPath()).c_str(), std::strerror(error));
    }
    if (m_pFile) {
        FileWriteText(kHeader, m_pFile);
        std::fflush(m_pFile);
    }
}

cHtmlLog::~cHtmlLog() {
    if (m_pFile) {
        FileWriteText("</p></body>\n</html>\n", m_pFile);
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

bool cHtmlLog::Room() {
    if (!m_pFile || m_bFull)
        return false;
    // A failed ftell gives -1 and counts as room. The size is looked at between messages, not
    // within one, so the last message may carry the file past the limit.
    const long size = std::ftell(m_pFile);
    if (size < kMaxFileBytes)
        return true;
    // Set here and not reset anywhere, so the note is written once. An open colour span is closed
    // before it to keep that colour off the note.
    m_bFull = true;
    if (m_bSpanOpen)
        FileWriteText("</span>", m_pFile);
    m_bSpanOpen = false;
    FileWriteText("<br />\n<span class='error'>The log file has reached its limit of 4 MiB: the lines after this one "
                  "are left out.</span><br />\n",
                  m_pFile);
    std::fflush(m_pFile);
    return false;
}

void cHtmlLog::Print(const char* format, const cFormatArg& a1, const cFormatArg& a2, const cFormatArg& a3,
                     const cFormatArg& a4, const cFormatArg& a5, const cFormatArg& a6, const cFormatArg& a7) {
    if (!Room())
        return;
    m_sBuffer = Format(format, a1, a2, a3, a4, a5, a6, a7);
    WriteEscaped(m_sBuffer);
    std::fflush(m_pFile);
}

void cHtmlLog::Write(const char* cssClass, const char* sender, const char* format, const cFormatArg& a1,
                     const cFormatArg& a2, const cFormatArg& a3, const cFormatArg& a4, const cFormatArg& a5,
                     const cFormatArg& a6, const cFormatArg& a7) {
    if (!Room())
        return;
    FileWriteText("<span class='sender'>", m_pFile);
    FileWriteText(EscapePlain(sender).c_str(), m_pFile);
    FileWriteText(": </span><span class='", m_pFile);
    FileWriteText(EscapePlain(cssClass).c_str(), m_pFile);
    FileWriteText("'>", m_pFile);
    // Print asks Room again: if the opening tags have just reached the limit, the note takes the
    // place of the message, and the closing tag below is still written.
    Print(format, a1, a2, a3, a4, a5, a6, a7);
    FileWriteText("</span><br />\n", m_pFile);
    std::fflush(m_pFile);
}

void cHtmlLog::WriteEscaped(const std::string& raw) {
    if (!m_pFile)
        return;
    // Broken UTF-8 becomes U+FFFD first, so every sequence below is whole.
    const std::string text = ValidUtf8Text(raw);
    std::string out;
    out.reserve(text.size() + 16);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        switch (c) {
        case '\n':
            if (m_bSpanOpen) {
                out += "</span>";
                m_bSpanOpen = false;
            }
            out += "<br />\n";
            break;
        case ' ':
            // A browser folds a run of blanks into one, so a blank at the start or next to another
            // blank becomes a fixed one, as both do in "a  b". A single blank between words stays
            // plain, which lets long lines wrap.
            if (i == 0 || text[i - 1] == ' ' || (i + 1 < n && text[i + 1] == ' '))
                out += "&nbsp;";
            else
                out += ' ';
            break;
        case '^': {
            if (i + 1 >= n) {
                i = n; // a code without its character ends the text
                break;
            }
            // Colour spans are not nested: a new code ends the colour before it, even when the
            // code itself has none. "^1a^6b" gives a blue a and a plain b.
            if (m_bSpanOpen) {
                out += "</span>";
                m_bSpanOpen = false;
            }
            // The code character is consumed whether or not it names a colour, so neither it nor
            // the caret is printed, and a doubled caret prints nothing.
            char code = text[++i];
            if (const char* span = ColorSpan(code)) {
                out += span;
                m_bSpanOpen = true;
            } else {
                // The code's character is a whole code point: never leave
                // half of one in the file.
                i += std::min(Utf8LeadLength(static_cast<unsigned char>(code)), n - i) - 1;
            }
            break;
        }
        default:
            AppendEscaped(out, c);
            break;
        }
    }
    std::fwrite(out.data(), 1, out.size(), m_pFile);
}

} // namespace qim
