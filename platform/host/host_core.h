#pragma once

// The host's own state, shared by its source files. Not a door of this room:
// other folders include host.h.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/host_backend.h"

namespace plat {
namespace detail {

struct cTimer {
    HWND m_hWnd = 0;
    uintptr_t m_uId = 0;
    uint32_t m_uElapseMs = 0;
    TIMERPROC m_pProc = nullptr;
    int64_t m_iDue = 0; // counter value
};

struct cMenuItem {
    uint32_t m_uFlags = 0;
    uintptr_t m_uId = 0;
    std::string m_sText;
};

class cHostCore {
public:
    void Reset(cHostBackend* backend);

    // Backend events into the input queue; raise requests of a second instance.
    void Pump();
    void Translate(const HostEvent& event);

    int64_t Now();
    uint32_t MessageTime();
    FrameMetrics Frames();
    // Outer rectangle of a client rectangle and back, for a style.
    RECT ClientToOuter(const RECT& client, uint32_t style);
    RECT OuterToClient(const RECT& outer, uint32_t style);
    bool IsOurs(HWND hwnd) const { return hwnd != 0 && hwnd == m_hWnd; }
    // Asks the window procedure for its tracking sizes and applies them
    // (windowed only; full screen is never constrained).
    void ApplySizeLimits(bool fullscreen);
    // The earliest due timer, or null.
    cTimer* DueTimer(int64_t now);
    // Milliseconds until the next timer is due, -1 without timers.
    int MsUntilNextTimer(int64_t now);

    cHostBackend* m_pBackend = nullptr;
    bool m_bStarted = false;
    bool m_bClassRegistered = false;
    WindowClass m_Class;
    HWND m_hWnd = 0;
    uint32_t m_uStyle = 0;      // as set; shows with the next SetWindowPos
    uint32_t m_uShownStyle = 0; // the frame the window has now
    bool m_bFullscreen = false;
    int m_iCursorId = IDC_ARROW;
    std::vector<cMenuItem> m_MenuItems;
    std::deque<MSG> m_Posted;
    std::deque<MSG> m_Input;
    bool m_bQuit = false;
    int m_iQuitCode = 0;
    std::vector<cTimer> m_Timers;
    uintptr_t m_uNextTimerId = 1;
    bool m_bMenuKeyHeld = false; // F1 chose the menu item: its key-up is swallowed too

private:
    void QueueInput(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void TranslateKeyDown(const HostEvent& event);
    void TranslateKeyUp(const HostEvent& event);
    void TranslateText(const HostEvent& event);
    void TranslateMouse(const HostEvent& event);
    uintptr_t MouseKeyFlags(const HostEvent& event) const;
};

cHostCore& Core();

} // namespace detail
} // namespace plat
