/*
 * Simulates a host desktop in memory, with a queue of events, a counter as the clock and one
 * window at most. Push calls feed the queue that PollEvent empties, while WaitEvent and the sleep
 * hook move the clock instead of blocking. Window requests such as Place, Maximize and Restore
 * update the simulated geometry first and then queue the resulting size event through QueueSize.
 * The other requests are mostly recorded, so a test can read them back afterwards.
 */
#include "platform/host/fake/fake_host.h"

#include "platform/host/host.h"

namespace plat {
namespace fake {

namespace {

HostEvent Event(HostEvent::Type type) {
    HostEvent e;
    e.m_eType = type;
    return e;
}

// An unknown button maps to no bit, so PushButton still queues its event but leaves the held mask
// as it was.
uint32_t ButtonBit(int button) {
    switch (button) {
    case 0:
        return BUTTON_LEFT;
    case 1:
        return BUTTON_MIDDLE;
    case 2:
        return BUTTON_RIGHT;
    default:
        return 0;
    }
}

} // namespace

cFakeHost::cFakeHost() {
    SetHostBackend(this);
    // The hook captures this, so the destructor has to remove it. Each sleep is logged and then
    // passes at once on the simulated clock.
    SetSleepHook([this](uint32_t ms) {
        m_Sleeps.push_back(ms);
        AdvanceMs(ms);
    });
}

cFakeHost::~cFakeHost() {
    // Another backend may have been installed since; that one is left in place.
    if (GetHostBackend() == this)
        SetHostBackend(nullptr);
    SetSleepHook(nullptr);
}

void cFakeHost::Push(const HostEvent& event) { m_Events.push_back(event); }

// Only queues the event. IsKeyDown answers from the set that SetKeyDown fills, so a test that
// needs both must call both.
void cFakeHost::PushKeyDown(int vk, uint32_t mods, bool repeat) {
    HostEvent e = Event(HostEvent::Type::KeyDown);
    e.m_iKey = vk;
    e.m_uMods = mods;
    e.m_bRepeat = repeat;
    Push(e);
}

void cFakeHost::PushKeyUp(int vk, uint32_t mods) {
    HostEvent e = Event(HostEvent::Type::KeyUp);
    e.m_iKey = vk;
    e.m_uMods = mods;
    Push(e);
}

void cFakeHost::PushText(const std::string& utf8, uint32_t mods) {
    HostEvent e = Event(HostEvent::Type::Text);
    e.m_sText = utf8;
    e.m_uMods = mods;
    Push(e);
}

// The button mask is the caller's; the one PushButton maintains is not merged in.
void cFakeHost::PushMouseMove(int x, int y, uint32_t buttons, uint32_t mods) {
    HostEvent e = Event(HostEvent::Type::MouseMove);
    e.m_iX = x;
    e.m_iY = y;
    e.m_uButtons = buttons;
    e.m_uMods = mods;
    Push(e);
}

// The mask changes before the event is built, so it shows the state after the press or release:
// left down and then right down gives a second event with both bits.
void cFakeHost::PushButton(bool down, int button, int x, int y) {
    if (down)
        m_uButtons |= ButtonBit(button);
    else
        m_uButtons &= ~ButtonBit(button);
    HostEvent e = Event(down ? HostEvent::Type::ButtonDown : HostEvent::Type::ButtonUp);
    e.m_iKey = button;
    e.m_iX = x;
    e.m_iY = y;
    e.m_uButtons = m_uButtons;
    Push(e);
}

void cFakeHost::PushWheel(float notches) {
    HostEvent e = Event(HostEvent::Type::Wheel);
    e.m_fWheel = notches;
    Push(e);
}

void cFakeHost::PushFocus(bool gained) {
    Push(Event(gained ? HostEvent::Type::FocusGained : HostEvent::Type::FocusLost));
}

// Reports a size without changing the window's own; GetClientSize keeps its answer.
void cFakeHost::PushSize(int kind, int width, int height) {
    HostEvent e = Event(HostEvent::Type::Size);
    e.m_iKey = kind;
    e.m_iX = width;
    e.m_iY = height;
    Push(e);
}

void cFakeHost::PushDisplayChange() { Push(Event(HostEvent::Type::DisplayChanged)); }
void cFakeHost::PushClose() { Push(Event(HostEvent::Type::Close)); }
void cFakeHost::PushEndSession() { Push(Event(HostEvent::Type::EndSession)); }

void cFakeHost::SetKeyDown(int vk, bool down) {
    if (down)
        m_KeysDown.insert(vk);
    else
        m_KeysDown.erase(vk);
}

void cFakeHost::GetSizeLimits(int& minW, int& minH, int& maxW, int& maxH) const {
    minW = m_iMinW;
    minH = m_iMinH;
    maxW = m_iMaxW;
    maxH = m_iMaxH;
}

bool cFakeHost::Start() { return !m_bStartFails; }

// On an empty queue out is left untouched.
bool cFakeHost::PollEvent(HostEvent& out) {
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

// The timeout is logged even when an event is ready, and that event stays queued for PollEvent.
// With an empty queue, a negative timeout, meaning forever, returns false at once and the clock
// stands still.
bool cFakeHost::WaitEvent(int timeoutMs) {
    m_Waits.push_back(timeoutMs);
    if (!m_Events.empty())
        return true;
    // Nothing will ever come; the time passes all the same.
    if (timeoutMs > 0)
        AdvanceMs(timeoutMs);
    return false;
}

// Only one window can exist; a second request returns 0 and changes nothing. The new window starts
// hidden, and no size event is queued for it.
HWND cFakeHost::CreateWindow(const WindowCreation& creation) {
    if (m_bCreateFails || m_hWnd)
        return 0;
    // Counting up gives a window created after DestroyWindow a different handle.
    m_hWnd = m_hNextWnd++;
    m_bOpenGL = creation.m_bOpenGL;
    m_bShown = m_bMinimized = m_bMaximized = false;
    m_iTopmost = -1;
    m_Titles.push_back(creation.m_sTitle);
    const WindowPlacement& p = creation.m_Placement;
    // The windowed rectangle is kept even when creation goes straight to full screen, so that
    // leaving it later has a place to return to.
    m_iNormalX = p.m_iX;
    m_iNormalY = p.m_iY;
    m_iNormalW = p.m_iWidth;
    m_iNormalH = p.m_iHeight;
    m_bFullscreen = false;
    m_iX = m_iNormalX;
    m_iY = m_iNormalY;
    m_iW = m_iNormalW;
    m_iH = m_iNormalH;
    m_bBordered = p.m_bBordered;
    m_bResizable = p.m_bResizable;
    if (p.m_bFullscreen) {
        m_bFullscreen = true;
        m_iX = m_iY = 0;
        m_iW = m_iScreenW;
        m_iH = m_iScreenH;
    }
    return m_hWnd;
}

void cFakeHost::DestroyWindow() {
    m_hWnd = 0;
    m_bShown = m_bMinimized = m_bMaximized = m_bFullscreen = false;
}

void cFakeHost::SetTitle(const std::string& title) { m_Titles.push_back(title); }

// Reads the current client size, so callers must update the geometry first. Minimising reports 0
// by 0.
void cFakeHost::QueueSize(int kind) {
    if (kind == int(SIZE_MINIMIZED))
        PushSize(kind, 0, 0);
    else
        PushSize(kind, m_iW, m_iH);
}

void cFakeHost::Place(const WindowPlacement& p) {
    m_Placements.push_back(p);
    const int oldW = m_iW, oldH = m_iH;
    // The normal rectangle is not touched here, so it survives full screen.
    if (p.m_bFullscreen) {
        m_bFullscreen = true;
        m_bMaximized = false;
        m_iX = m_iY = 0;
        m_iW = m_iScreenW;
        m_iH = m_iScreenH;
    } else {
        // Has to be read before the flags are cleared on the next line.
        const bool leaving = m_bFullscreen || m_bMaximized;
        m_bFullscreen = m_bMaximized = false;
        m_bBordered = p.m_bBordered;
        m_bResizable = p.m_bResizable;
        if (p.m_bMove) {
            m_iX = p.m_iX;
            m_iY = p.m_iY;
        } else if (leaving) {
            m_iX = m_iNormalX;
            m_iY = m_iNormalY;
        }
        if (p.m_bSize) {
            m_iW = p.m_iWidth;
            m_iH = p.m_iHeight;
        } else if (leaving) {
            m_iW = m_iNormalW;
            m_iH = m_iNormalH;
        }
        m_iNormalX = m_iX;
        m_iNormalY = m_iY;
        m_iNormalW = m_iW;
        m_iNormalH = m_iH;
    }
    // A negative value leaves the topmost state as it is.
    if (p.m_iTopmost >= 0)
        m_iTopmost = p.m_iTopmost;
    if (p.m_bShow)
        m_bShown = true;
    // A move alone queues nothing; only a changed client size does.
    if (m_iW != oldW || m_iH != oldH)
        QueueSize(int(SIZE_RESTORED));
}

// The limits are only stored; Place and Maximize do not clamp to them.
void cFakeHost::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    m_iMinW = minWidth;
    m_iMinH = minHeight;
    m_iMaxW = maxWidth;
    m_iMaxH = maxHeight;
}

void cFakeHost::Show(bool shown) { m_bShown = shown; }

void cFakeHost::Minimize() {
    if (m_bMinimized)
        return;
    m_bMinimized = true;
    QueueSize(int(SIZE_MINIMIZED));
}

void cFakeHost::Maximize() {
    // A window minimised while maximised passes this test and comes back maximised with a new
    // event.
    if (m_bFullscreen || (m_bMaximized && !m_bMinimized))
        return;
    m_bMinimized = false;
    m_bMaximized = true;
    // Position and size describe the client area, so the frame and caption come off the work area.
    // For a work area of 1920 x 1040 at the origin, a frame of 4 and a caption of 20, the client
    // is 1912 x 1012 at (4, 24).
    const int side = m_bResizable ? m_Frames.m_iSizeFrame : m_Frames.m_iDlgFrame;
    const int caption = m_bBordered ? m_Frames.m_iCaption : 0;
    const int frame = m_bBordered ? side : 0;
    m_iX = m_WorkArea.left + frame;
    m_iY = m_WorkArea.top + frame + caption;
    m_iW = (m_WorkArea.right - m_WorkArea.left) - 2 * frame;
    m_iH = (m_WorkArea.bottom - m_WorkArea.top) - 2 * frame - caption;
    QueueSize(int(SIZE_MAXIMIZED));
}

void cFakeHost::Restore() {
    // Undoes one step at a time: a minimised window first returns to its maximised or previous
    // state, and a further call leaves maximised for the normal rectangle. Minimize kept the
    // geometry, so the first step has nothing to put back.
    if (m_bMinimized) {
        m_bMinimized = false;
        QueueSize(int(m_bMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED));
    } else if (m_bMaximized) {
        m_bMaximized = false;
        m_iX = m_iNormalX;
        m_iY = m_iNormalY;
        m_iW = m_iNormalW;
        m_iH = m_iNormalH;
        QueueSize(int(SIZE_RESTORED));
    }
}

void cFakeHost::Raise() { ++m_iRaises; }

void cFakeHost::GetClientSize(int& width, int& height) {
    width = m_iW;
    height = m_iH;
}

void cFakeHost::GetClientOrigin(int& x, int& y) {
    x = m_iX;
    y = m_iY;
}

// Only the id is remembered; the pixels, size and hot spot are ignored.
bool cFakeHost::SetCursorImage(int cursorId, const uint32_t*, int, int, int, int) {
    m_CursorImages.insert(cursorId);
    return true;
}

void cFakeHost::GetScreenSize(int& width, int& height) {
    width = m_iScreenW;
    height = m_iScreenH;
}

void cFakeHost::GetCursorClientPos(int& x, int& y) {
    x = m_iCursorX;
    y = m_iCursorY;
}

// The general key codes answer for either side, but not the reverse: setting VK_SHIFT does not
// make VK_LSHIFT read as down.
bool cFakeHost::IsKeyDown(int vk) {
    auto down = [&](int k) { return m_KeysDown.count(k) != 0; };
    switch (vk) {
    case VK_SHIFT:
        return down(VK_SHIFT) || down(VK_LSHIFT) || down(VK_RSHIFT);
    case VK_CONTROL:
        return down(VK_CONTROL) || down(VK_LCONTROL) || down(VK_RCONTROL);
    case VK_MENU:
        return down(VK_MENU) || down(VK_LMENU) || down(VK_RMENU);
    default:
        return down(vk);
    }
}

// Without a display nothing is recorded; otherwise the call returns at once, as no one has to
// dismiss the box.
bool cFakeHost::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t type) {
    if (!m_bDisplay)
        return false;
    RecordedMessageBox box;
    box.m_sText = text;
    box.m_sCaption = caption;
    box.m_uType = type;
    m_MessageBoxes.push_back(box);
    return true;
}

bool cFakeHost::ShowAboutBox(const std::string& caption, const std::string& text) {
    if (!m_bDisplay)
        return false;
    RecordedAboutBox box;
    box.m_sCaption = caption;
    box.m_sText = text;
    m_AboutBoxes.push_back(box);
    return true;
}

// The address is recorded even when the call is set to report failure.
bool cFakeHost::OpenUrl(const std::string& url) {
    m_Urls.push_back(url);
    return m_bOpenUrlWorks;
}

} // namespace fake
} // namespace plat
