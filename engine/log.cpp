#include "engine/log.h"

#include "engine/console.h"
#include "engine/core_global.h"
#include "engine/html_log.h"
#include "engine/log_limits.h"
#include "engine/log_once.h"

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

} // namespace

bool FirstReportOf(const std::string& key) {
    std::lock_guard<std::mutex> hold(g_ReportedLock);
    if (g_Reported.count(key) != 0)
        return false;
    if (g_Reported.size() < kMaxNotFoundKept)
        g_Reported.insert(key);
    return true;
}

cLogCapture::cLogCapture(cLogLines* into) : m_pPrevious(t_pCapture) { t_pCapture = into; }

cLogCapture::~cLogCapture() { t_pCapture = m_pPrevious; }

cLogLines* cLogCapture::Current() { return t_pCapture; }

void cLogLines::Keep(bool print, const char* sender, const char* level, std::string text) {
    m_vLines.push_back(sLine{print, sender ? sender : "", level ? level : "", std::move(text)});
}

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
    if (cLogLines* capture = t_pCapture) {
        capture->Keep(false, sender, level, Format(format, a1, a2, a3, a4, a5, a6, a7));
        return;
    }
    // Nothing is logged before the engine core exists or after it is gone.
    if (!g_pGame || !g_pLog)
        return;
    std::string text = Format(format, a1, a2, a3, a4, a5, a6, a7);
    if (text.find("not found") != std::string::npos &&
        !FirstReportOf("not found\n" + std::string(sender ? sender : "") + '\n' + text))
        return;
    if (text.size() > kMaxLoggedText) {
        // Cut on a character boundary.
        size_t cut = kMaxLoggedText;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        const size_t left = text.size() - cut;
        text.resize(cut);
        text += " ... (" + std::to_string(left) + " more bytes left out)";
    }
    if (cConsole* console = g_pLog->GetConsole())
        console->Print("^7%s^6: %s%s\n", sender ? sender : "", level ? level : "", text);
    if (cHtmlLog* html = g_pLog->GetHtmlLog()) {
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
    if (cLogLines* capture = t_pCapture) {
        capture->Keep(true, nullptr, nullptr, Format(format, a1, a2, a3, a4, a5, a6, a7));
        return;
    }
    if (!g_pLog)
        return;
    if (cConsole* console = g_pLog->GetConsole())
        console->Print(format, a1, a2, a3, a4, a5, a6, a7);
    if (cHtmlLog* html = g_pLog->GetHtmlLog())
        html->Print(format, a1, a2, a3, a4, a5, a6, a7);
}

} // namespace qim
