// System queries and services: metrics, work area, cursor, keys, boxes,
// addresses and the user's language.

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/host_core.h"

namespace plat {

using detail::Core;

// Gives 0 without a backend and for an index outside the switch, so a caller can't tell a missing
// value from a real zero. Width and height indices of a frame share one thickness.
int GetSystemMetrics(int index) {
    cHostBackend* b = Core().m_pBackend;
    if (!b)
        return 0;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        int w = 0, h = 0;
        b->GetScreenSize(w, h);
        return index == SM_CXSCREEN ? w : h;
    }
    case SM_CYCAPTION:
        return b->GetFrameMetrics().m_iCaption;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return b->GetFrameMetrics().m_iDlgFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return b->GetFrameMetrics().m_iSizeFrame;
    case SM_SWAPBUTTON:
        return 0; // the backends report logical buttons, already swapped
    default:
        return 0;
    }
}

bool GetWorkArea(RECT& rect) {
    cHostBackend* b = Core().m_pBackend;
    if (!b)
        return false;
    rect = b->GetWorkArea();
    return true;
}

// The backend reports the cursor relative to the client area, so the client origin is added to get
// screen coordinates: a cursor at (10, 20) with the origin at (300, 200) gives (310, 220).
// TranslateMouse relies on this for wheel messages.
bool GetCursorPos(POINT& point) {
    detail::cHostCore& c = Core();
    if (!c.m_pBackend)
        return false;
    c.m_pBackend->GetCursorClientPos(point.x, point.y);
    if (c.m_hWnd) {
        int x = 0, y = 0;
        c.m_pBackend->GetClientOrigin(x, y);
        point.x += x;
        point.y += y;
    }
    return true;
}

// The pressed state is the sign bit, so a held key reads as a negative number.
int16_t GetAsyncKeyState(int vk) {
    cHostBackend* b = Core().m_pBackend;
    return b && b->IsKeyDown(vk) ? static_cast<int16_t>(0x8000) : static_cast<int16_t>(0);
}

// The answer is IDOK whatever buttons the type asks for, even when the text went to stderr because
// no box could be shown.
int MessageBox(HWND, const std::string& text, const std::string& caption, uint32_t type) {
    cHostBackend* b = Core().m_pBackend;
    if (!b || !b->ShowMessageBox(text, caption, type))
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}

bool ShowAboutBox(HWND, const std::string& caption, const std::string& text) {
    cHostBackend* b = Core().m_pBackend;
    return b && b->ShowAboutBox(caption, text);
}

bool IsOpenableAddress(const std::string& address) {
    auto startsWith = [&](const char* scheme) {
        const size_t n = std::strlen(scheme);
        return address.size() > n && strncasecmp(address.c_str(), scheme, n) == 0;
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    // Printable ASCII only: no spaces, quotes of a command line or controls.
    for (unsigned char ch : address)
        if (ch <= 0x20 || ch >= 0x7F)
            return false;
    return true;
}

bool OpenAddress(const std::string& address) {
    cHostBackend* b = Core().m_pBackend;
    if (!b || !IsOpenableAddress(address))
        return false;
    return b->OpenUrl(address);
}

// A non-empty preferred name wins over the environment, even if it is then rejected and ends as
// "en".
std::string PickUserLanguage(const std::string& preferred, const char* lcAll, const char* lcMessages,
                             const char* lang) {
    std::string raw = preferred;
    if (raw.empty()) {
        // The first variable that is set decides, as for the C library.
        for (const char* v : {lcAll, lcMessages, lang}) {
            if (v && *v) {
                raw = v;
                break;
            }
        }
    }
    // Cuts territory, encoding and modifier: "de_DE.UTF-8" becomes "de" and "C.UTF-8" becomes "C",
    // which then falls back to "en". Without a separator the whole name stays.
    raw = raw.substr(0, raw.find_first_of("_.@-"));
    if (raw.empty() || raw == "C" || raw == "POSIX" || raw.size() > 16)
        return "en";
    // The name becomes part of a file name: nothing but letters and digits.
    for (unsigned char ch : raw)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            return "en";
    return raw;
}

std::string GetUserLanguage() {
    cHostBackend* b = Core().m_pBackend;
    const std::string preferred = b ? b->GetPreferredLanguage() : std::string();
    return PickUserLanguage(preferred, std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

} // namespace plat
