/*
 * Turns each log call into text and sends it to the console and the HTML log, or into a buffer
 * while a cLogCapture lives on the calling thread. Log and LogPrint first slash the path
 * arguments, then look for a capture, and read the global log only when there is none. Replay
 * sends kept lines back through the same two functions, so repeats are filtered and long text is
 * cut at that moment, not while capturing. The set of reported keys is shared by all threads under
 * a mutex and emptied when a cLog is constructed.
 */
#include "engine/log.h"

#include "engine/console.h"
#include "engine/core_global.h"
#include "engine/html_log.h"
#include "engine/log_limits.h"
#include "engine/log_once.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

namespace qim {

cLog* g_pLog = nullptr;

namespace {

thread_local cLogLines* t_pCapture = nullptr;

// The keys of FirstReportOf, the "not found" lines among them; reads ahead
// ask from their own threads. A new log starts afresh.
std::mutex g_ReportedLock;
std::unordered_set<std::string> g_Reported;

// A text argument that is a file's path in the program's form: rooted at a
// backslash or a folder macro, or a relative path without blanks.
bool IsProgramPath(const char* text) {
    if (!text || !std::strchr(text, '\\'))
        return false;
    // A root or a macro settles it even when the path holds blanks, as in "{AppPath}\my file.txt".
    if (text[0] == '\\' || text[0] == '{')
        return true;
    return std::strpbrk(text, " \t\n\r'\"") == nullptr;
}

// Paths keep their backslashes inside the program; the log writes them as
// the system does. What follows the path in the same text (a script's error
// after "file:line:") stays as it is.
std::string Slashed(const char* text) {
    std::string out(text);
    // npos is the largest size_t, so the nearer of the two ends wins, and npos remains only when
    // neither is there. "\a\b.lua:12: no \n here" becomes "/a/b.lua:12: no \n here", since the
    // first colon has no blank after it.
    size_t end = out.find(": ");
    const size_t line = out.find('\n');
    if (line < end)
        end = line;
    if (end == std::string::npos)
        end = out.size();
    for (size_t i = 0; i < end; ++i)
        if (out[i] == '\\')
            out[i] = '/';
    return out;
}

// The arguments of one log call, with their paths slashed.
class cLogArgs {
public:
    cLogArgs(const cFormatArg& a1, const cFormatArg& a2, const cFormatArg& a3, const cFormatArg& a4,
             const cFormatArg& a5, const cFormatArg& a6, const cFormatArg& a7) {
        const cFormatArg* in[kCount] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7};
        for (int i = 0; i < kCount; ++i) {
            // This points at the caller's argument, so the object must not outlive the call it
            // serves.
            m_apArgs[i] = in[i];
            if (in[i]->GetTag() == cFormatArg::Text && IsProgramPath(in[i]->GetText())) {
                m_asTexts[i] = Slashed(in[i]->GetText());
                m_aSlashed[i] = cFormatArg(m_asTexts[i]);
                m_apArgs[i] = &m_aSlashed[i];
            }
        }
    }
    const cFormatArg& operator[](int i) const { return *m_apArgs[i]; }
    std::string Format(const char* format) const {
        return qim::Format(format, *m_apArgs[0], *m_apArgs[1], *m_apArgs[2], *m_apArgs[3], *m_apArgs[4],
                           *m_apArgs[5], *m_apArgs[6]);
    }

private:
    static const int kCount = 7;
    const cFormatArg* m_apArgs[kCount];
    std::string m_asTexts[kCount];
    cFormatArg m_aSlashed[kCount];
};

} // namespace

std::string LoggedPath(const std::string& path) {
    return IsProgramPath(path.c_str()) ? Slashed(path.c_str()) : path;
}

// Lookup and insertion share one lock, so of several threads bringing the same new key exactly one
// gets true. Once the set is full, keys not in it get true at every call, while stored ones still
// get false.
bool FirstReportOf(const std::string& key) {
    std::lock_guard<std::mutex> hold(g_ReportedLock);
    if (g_Reported.count(key) != 0)
        return false;
    if (g_Reported.size() < kMaxNotFoundKept)
        g_Reported.insert(key);
    return true;
}

// Keeps the capture that was active, so captures nest as long as they end in reverse order on the
// thread that made them.
cLogCapture::cLogCapture(cLogLines* into) : m_pPrevious(t_pCapture) { t_pCapture = into; }

cLogCapture::~cLogCapture() { t_pCapture = m_pPrevious; }

cLogLines* cLogCapture::Current() { return t_pCapture; }

void cLogLines::Keep(bool print, const char* sender, const char* level, std::string text) {
    m_vLines.push_back(sLine{print, sender ? sender : "", level ? level : "", std::move(text)});
}

// The kept text is already formatted and goes in as an argument, so a percent sign in it is not
// read as a format. This object must not be the thread's capture meanwhile: Keep would grow the
// vector being walked.
void cLogLines::Replay() const {
    for (const sLine& line : m_vLines) {
        if (line.m_bPrint)
            LogPrint("%s", line.m_sText);
        else
            Log(line.m_sSender.c_str(), line.m_sLevel.c_str(), "%s", line.m_sText);
    }
}

cLog::cLog(float width, float height) : m_pConsole(nullptr), m_pHtmlLog(nullptr) {
    g_pLog = this;
    {
        std::lock_guard<std::mutex> hold(g_ReportedLock);
        g_Reported.clear();
    }
    m_pConsole = new cConsole(width, height, height * 5.0f / 6.0f);
    m_pHtmlLog = new cHtmlLog();
}

// The HTML log's pointer is null before the console is deleted, so a message logged during that
// deletion skips it. g_pLog is cleared only if no newer cLog has replaced it.
cLog::~cLog() {
    delete m_pHtmlLog;
    m_pHtmlLog = nullptr;
    delete m_pConsole;
    m_pConsole = nullptr;
    if (g_pLog == this)
        g_pLog = nullptr;
}

void Log(const char* sender, const char* level, const char* format, const cFormatArg& a1, const cFormatArg& a2,
         const cFormatArg& a3, const cFormatArg& a4, const cFormatArg& a5, const cFormatArg& a6, const cFormatArg& a7) {
    const cLogArgs args(a1, a2, a3, a4, a5, a6, a7);
    if (cLogLines* capture = t_pCapture) {
        capture->Keep(false, sender, level, args.Format(format));
        return;
    }
    // Nothing is logged before the engine core exists or after it is gone.
    if (!g_pGame || !g_pLog)
        return;
    std::string text = args.Format(format);
    // Sender and uncut text form the key, so the same line from two senders is written once for
    // each.
    if (text.find("not found") != std::string::npos &&
        !FirstReportOf("not found\n" + std::string(sender ? sender : "") + '\n' + text))
        return;
    if (text.size() > kMaxLoggedText) {
        // Cut on a character boundary.
        size_t cut = kMaxLoggedText;
        // text[cut] is the first byte dropped; while it is a UTF-8 continuation byte the cut moves
        // back. A three-byte character starting at 4094 moves it from 4096 to 4094.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        const size_t left = text.size() - cut;
        text.resize(cut);
        text += " ... (" + std::to_string(left) + " more bytes left out)";
    }
    if (cConsole* console = g_pLog->GetConsole())
        console->Print("^7%s^6: %s%s\n", sender ? sender : "", level ? level : "", text);
    if (cHtmlLog* html = g_pLog->GetHtmlLog()) {
        // "^4" gives "error", "^5" gives "warning", and the rest, null included, "text". Testing
        // level[0] first keeps an empty level from being read past its end.
        const char* cssClass = "text";
        if (level && level[0] && level[1] == '4')
            cssClass = "error";
        else if (level && level[0] && level[1] == '5')
            cssClass = "warning";
        html->Write(cssClass, sender ? sender : "", "%s", text);
    }
}

void LogInfo(const char* sender, const char* format, const cFormatArg& a1) { Log(sender, QIM_LOG_INFO, format, a1); }

void LogError(const char* sender, const char* format, const cFormatArg& a1) { Log(sender, QIM_LOG_ERROR, format, a1); }

void LogPrint(const char* format, const cFormatArg& a1, const cFormatArg& a2, const cFormatArg& a3,
              const cFormatArg& a4, const cFormatArg& a5, const cFormatArg& a6, const cFormatArg& a7) {
    const cLogArgs args(a1, a2, a3, a4, a5, a6, a7);
    if (cLogLines* capture = t_pCapture) {
        capture->Keep(true, nullptr, nullptr, args.Format(format));
        return;
    }
    // Unlike Log, this needs no g_pGame, and it neither filters repeats nor cuts long text.
    if (!g_pLog)
        return;
    if (cConsole* console = g_pLog->GetConsole())
        console->Print(format, args[0], args[1], args[2], args[3], args[4], args[5], args[6]);
    if (cHtmlLog* html = g_pLog->GetHtmlLog())
        html->Print(format, args[0], args[1], args[2], args[3], args[4], args[5], args[6]);
}

} // namespace qim
