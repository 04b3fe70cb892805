// The window: class, creation, style and placement, frame metrics.

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "platform/host/host_core.h"

namespace plat {
namespace detail {

namespace {

// WS_CAPTION is made of two bits on Windows. Either one is enough for a frame here, while
// HasCaption wants both, so a style with a plain border gets side frames but no caption height.
bool HasFrame(uint32_t style) { return (style & (WS_CAPTION | WS_THICKFRAME)) != 0; }
bool HasCaption(uint32_t style) { return (style & WS_CAPTION) == WS_CAPTION; }
bool IsResizable(uint32_t style) { return (style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) != 0; }

// The frame a style adds on each side, and the caption above.
void FrameOf(uint32_t style, const FrameMetrics& m, int& side, int& caption) {
    // The sizing frame wins when a style has both kinds.
    side = !HasFrame(style) ? 0 : (style & WS_THICKFRAME) ? m.m_iSizeFrame : m.m_iDlgFrame;
    caption = HasCaption(style) ? m.m_iCaption : 0;
}

} // namespace

FrameMetrics cHostCore::Frames() { return m_pBackend ? m_pBackend->GetFrameMetrics() : FrameMetrics(); }

// Grows a client rectangle by the frame of the given style. With a side of 4 and a caption of 20,
// {0, 0, 100, 50} becomes {-4, -24, 104, 54}: the caption counts at the top only.
RECT cHostCore::ClientToOuter(const RECT& client, uint32_t style) {
    int side = 0, caption = 0;
    FrameOf(style, Frames(), side, caption);
    RECT r = client;
    r.left -= side;
    r.right += side;
    r.top -= side + caption;
    r.bottom += side;
    return r;
}

// The inverse of ClientToOuter as long as the outer rectangle has room for its frame.
RECT cHostCore::OuterToClient(const RECT& outer, uint32_t style) {
    int side = 0, caption = 0;
    FrameOf(style, Frames(), side, caption);
    RECT r = outer;
    r.left += side;
    r.right -= side;
    r.top += side + caption;
    r.bottom -= side;
    // An outer rectangle smaller than its frame would turn inside out. With a width of 6 and sides
    // of 4, left is 4 and right is 2; right is raised to 4 and the width is 0.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// Asks the window procedure for its tracking sizes and hands them to the backend. m_hWnd and
// m_uStyle must be set before the call, because the message goes to that window and the sizes are
// converted with that style.
void cHostCore::ApplySizeLimits(bool fullscreen) {
    if (!m_pBackend || !m_hWnd)
        return;
    if (fullscreen) {
        m_pBackend->SetSizeLimits(0, 0, 0, 0);
        return;
    }
    int sw = 0, sh = 0;
    m_pBackend->GetScreenSize(sw, sh);
    const RECT screenOuter = ClientToOuter(RECT{0, 0, sw, sh}, m_uStyle);
    const RECT tinyOuter = ClientToOuter(RECT{0, 0, 1, 1}, m_uStyle);
    MINMAXINFO info;
    info.ptMaxSize = POINT{screenOuter.right - screenOuter.left, screenOuter.bottom - screenOuter.top};
    info.ptMaxPosition = POINT{screenOuter.left, screenOuter.top};
    info.ptMinTrackSize = POINT{tinyOuter.right - tinyOuter.left, tinyOuter.bottom - tinyOuter.top};
    info.ptMaxTrackSize = info.ptMaxSize;
    // Kept to see which sizes the procedure changed. A pair it left alone is passed on as zeros
    // instead of as a limit.
    const MINMAXINFO defaults = info;
    SendMessage(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));

    // The procedure answers in outer sizes; the backend limits the client.
    auto clientOf = [&](const POINT& outer, int& w, int& h) {
        const RECT c = OuterToClient(RECT{0, 0, outer.x, outer.y}, m_uStyle);
        // At least 1, since a zero here would look like a limit that was not set. With a side of 4
        // and a caption of 20, a minimum of 648 by 508 outer becomes 640 by 480 client.
        w = std::max(c.right - c.left, 1);
        h = std::max(c.bottom - c.top, 1);
    };
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    // A change on one axis converts both; the axis left alone then comes out as the 1 pixel client
    // it was built from.
    if (info.ptMinTrackSize.x != defaults.ptMinTrackSize.x || info.ptMinTrackSize.y != defaults.ptMinTrackSize.y)
        clientOf(info.ptMinTrackSize, minW, minH);
    if (info.ptMaxTrackSize.x != defaults.ptMaxTrackSize.x || info.ptMaxTrackSize.y != defaults.ptMaxTrackSize.y)
        clientOf(info.ptMaxTrackSize, maxW, maxH);
    m_pBackend->SetSizeLimits(minW, minH, maxW, maxH);
}

} // namespace detail

// Counted in UTF-16 units, although the title itself is held as UTF-8.
constexpr size_t kMaxTitleUnits = 254;

// The text is repaired first because the unchecked decoder below must only see valid UTF-8. If the
// repair throws, the title is empty.
std::string CutWindowTitle(const std::string& text) {
    std::string valid;
    try {
        utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    } catch (...) {
        return std::string();
    }
    size_t units = 0;
    for (auto it = valid.begin(); it != valid.end();) {
        const auto start = it;
        const uint32_t cp = utf8::unchecked::next(it);
        units += cp >= 0x10000 ? 2 : 1;
        // Cuts before the character that goes over, so none is split. After 253 units a character
        // of two units would make 255 and is dropped whole.
        if (units > kMaxTitleUnits)
            return std::string(valid.begin(), start);
    }
    return valid;
}

using detail::Core;

namespace {

// Only a frameless window that matches the screen rectangle exactly counts as full screen; one
// pixel off leaves it windowed. The backend is used unchecked, so callers test it first.
bool CoversScreen(uint32_t style, const RECT& outer) {
    if (detail::HasFrame(style))
        return false;
    int sw = 0, sh = 0;
    Core().m_pBackend->GetScreenSize(sw, sh);
    return outer.left == 0 && outer.top == 0 && outer.right == sw && outer.bottom == sh;
}

} // namespace

// Replaces the whole core state, so the class has to be registered again and earlier timers and
// queued messages are gone.
void SetHostBackend(cHostBackend* backend) { Core().Reset(backend); }

cHostBackend* GetHostBackend() { return Core().m_pBackend; }

// Holds one class at a time. The first registration also starts the backend; if that fails,
// m_bStarted stays false, so a later call tries again and GetHostStartFailure can give the reason.
bool RegisterClass(const WindowClass& windowClass) {
    detail::cHostCore& c = Core();
    if (!c.m_pBackend || c.m_bClassRegistered || windowClass.m_sName.empty() || !windowClass.m_pWndProc)
        return false;
    if (!c.m_bStarted) {
        if (!c.m_pBackend->Start())
            return false;
        c.m_bStarted = true;
    }
    c.m_Class = windowClass;
    c.m_bClassRegistered = true;
    return true;
}

// Position and size are those of the outer window; the backend is given the client area. There is
// one window at a time, so a second call returns 0 until DestroyWindow has run.
HWND CreateWindow(const std::string& className, const std::string& title, uint32_t style, int x, int y, int width,
                  int height, uint32_t createFlags) {
    detail::cHostCore& c = Core();
    if (!c.m_pBackend || !c.m_bClassRegistered || className != c.m_Class.m_sName || c.m_hWnd)
        return 0;
    // Visibility is kept out of the stored style, because GetWindowLong asks the backend for it.
    const uint32_t shape = style & ~WS_VISIBLE;
    const RECT outer{x, y, x + width, y + height};
    const RECT client = c.OuterToClient(outer, shape);

    WindowCreation creation;
    creation.m_sTitle = CutWindowTitle(title);
    creation.m_bOpenGL = (createFlags & CREATE_OPENGL) != 0;
    WindowPlacement& p = creation.m_Placement;
    p.m_bFullscreen = CoversScreen(shape, outer);
    p.m_bBordered = detail::HasFrame(shape);
    p.m_bResizable = detail::IsResizable(shape);
    p.m_iX = client.left;
    p.m_iY = client.top;
    p.m_iWidth = client.right - client.left;
    p.m_iHeight = client.bottom - client.top;
    const HWND hwnd = c.m_pBackend->CreateWindow(creation);
    if (!hwnd)
        return 0;
    // The core is filled in only after the backend has made the window, so a failure leaves no
    // half-set state. It must be complete before ApplySizeLimits, which sends a message to the
    // window.
    c.m_hWnd = hwnd;
    c.m_uStyle = shape;
    // The style of the frame now on screen. It can differ from m_uStyle after SetWindowLong, and
    // SetWindowPos needs it to work out the present outer rectangle.
    c.m_uShownStyle = p.m_bFullscreen ? WS_POPUP : shape;
    c.m_bFullscreen = p.m_bFullscreen;
    c.m_iCursorId = c.m_Class.m_iCursorId;
    c.m_pBackend->SetCursor(c.m_iCursorId);
    c.ApplySizeLimits(c.m_bFullscreen);
    // Showing comes last, when cursor and size limits are in place.
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

bool DestroyWindow(HWND hwnd) {
    detail::cHostCore& c = Core();
    if (!c.IsOurs(hwnd))
        return false;
    // Sent while the handle is still valid, so the procedure can use its window during WM_DESTROY.
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    c.m_pBackend->DestroyWindow();
    c.m_hWnd = 0;
    c.m_bFullscreen = false;
    c.m_MenuItems.clear();
    // A timer of the window must not outlive it. Thread timers, which have a handle of 0, stay.
    c.m_Timers.erase(
        std::remove_if(c.m_Timers.begin(), c.m_Timers.end(), [&](const detail::cTimer& t) { return t.m_hWnd == hwnd; }),
        c.m_Timers.end());
    return true;
}

bool IsWindow(HWND hwnd) { return Core().IsOurs(hwnd); }

// Returns whether the window was visible before the call, not whether the command worked.
bool ShowWindow(HWND hwnd, int command) {
    detail::cHostCore& c = Core();
    if (!c.IsOurs(hwnd))
        return false;
    cHostBackend* b = c.m_pBackend;
    const bool wasVisible = b->IsVisible();
    switch (command) {
    case SW_HIDE:
        b->Show(false);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        b->Show(true);
        // A hidden window is just shown; the restore applies to one that was already visible, such
        // as a minimized one.
        if (wasVisible)
            b->Restore();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        b->Show(true);
        b->Minimize();
        break;
    case SW_MAXIMIZE:
        b->Show(true);
        b->Maximize();
        break;
    default:
        b->Show(true);
        break;
    }
    return wasVisible;
}

bool SetActiveWindow(HWND hwnd) {
    if (!Core().IsOurs(hwnd))
        return false;
    Core().m_pBackend->Raise();
    return true;
}

// Nothing is painted here; the result just tells whether the handle is ours.
bool UpdateWindow(HWND hwnd) { return Core().IsOurs(hwnd); }

bool IsIconic(HWND hwnd) { return Core().IsOurs(hwnd) && Core().m_pBackend->IsMinimized(); }

bool SetWindowText(HWND hwnd, const std::string& text) {
    if (!Core().IsOurs(hwnd))
        return false;
    Core().m_pBackend->SetTitle(CutWindowTitle(text));
    return true;
}

// Other indices than GWL_STYLE give 0, as does a foreign handle.
uint32_t GetWindowLong(HWND hwnd, int index) {
    detail::cHostCore& c = Core();
    if (!c.IsOurs(hwnd) || index != GWL_STYLE)
        return 0;
    return c.m_uStyle | (c.m_pBackend->IsVisible() ? WS_VISIBLE : 0);
}

uint32_t SetWindowLong(HWND hwnd, int index, uint32_t value) {
    detail::cHostCore& c = Core();
    if (!c.IsOurs(hwnd) || index != GWL_STYLE)
        return 0;
    // Read before the new style is stored. The old value includes WS_VISIBLE when the window is
    // shown.
    const uint32_t old = GetWindowLong(hwnd, index);
    // The new frame shows with the next SetWindowPos, as on Windows.
    c.m_uStyle = value & ~WS_VISIBLE;
    return old;
}

// Works in three steps: find the present outer rectangle, apply the move and size to it, then turn
// it into a client area under the new style. This is also where a style set by SetWindowLong takes
// effect.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, uint32_t flags) {
    detail::cHostCore& c = Core();
    if (!c.IsOurs(hwnd))
        return false;
    cHostBackend* b = c.m_pBackend;

    // Where the window is now, as an outer rectangle of its present frame.
    RECT current;
    b->GetClientOrigin(current.left, current.top);
    int cw = 0, ch = 0;
    b->GetClientSize(cw, ch);
    current.right = current.left + cw;
    current.bottom = current.top + ch;
    const uint32_t shownStyle = c.m_uShownStyle;
    // Uses the shown style, not m_uStyle, which may already describe the next frame.
    current = c.ClientToOuter(current, shownStyle);

    RECT outer = current;
    if (!(flags & SWP_NOMOVE)) {
        // The far edges move first, while left and top still hold the old position; otherwise the
        // differences would be zero. Moving left from 100 to 50 takes a right edge of 300 to 250,
        // so the width stays 200.
        outer.right += x - outer.left;
        outer.bottom += y - outer.top;
        outer.left = x;
        outer.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        outer.right = outer.left + width;
        outer.bottom = outer.top + height;
    }
    const bool fullscreen = CoversScreen(c.m_uStyle, outer);
    // A borderless 800 by 600 window at the origin that gains sides of 4 and a caption of 20, with
    // neither move nor size asked for, keeps its outer rectangle and gets a client area of 792 by
    // 572 at (4, 24).
    const RECT client = c.OuterToClient(outer, c.m_uStyle);

    WindowPlacement p;
    p.m_bFullscreen = fullscreen;
    p.m_bBordered = detail::HasFrame(c.m_uStyle);
    p.m_bResizable = detail::IsResizable(c.m_uStyle);
    // A changed frame changes the client area even when the outer one stays.
    const bool frameChanged = shownStyle != (fullscreen ? uint32_t(WS_POPUP) : c.m_uStyle);
    p.m_bMove = !(flags & SWP_NOMOVE) || frameChanged;
    p.m_bSize = !(flags & SWP_NOSIZE) || frameChanged;
    p.m_iX = client.left;
    p.m_iY = client.top;
    p.m_iWidth = client.right - client.left;
    p.m_iHeight = client.bottom - client.top;
    if (!(flags & SWP_NOZORDER))
        p.m_iTopmost = insertAfter == HWND_TOPMOST ? 1 : insertAfter == HWND_NOTOPMOST ? 0 : -1;
    p.m_bShow = (flags & SWP_SHOWWINDOW) != 0;

    // Full screen is never held to the windowed tracking sizes.
    if (fullscreen)
        c.ApplySizeLimits(true);
    b->Place(p);
    c.m_bFullscreen = fullscreen;
    c.m_uShownStyle = fullscreen ? WS_POPUP : c.m_uStyle;
    // Worked out again after the placement because the frame, and with it the client size behind
    // each outer limit, may have changed.
    if (!fullscreen)
        c.ApplySizeLimits(false);
    return true;
}

bool GetClientRect(HWND hwnd, RECT& rect) {
    if (!Core().IsOurs(hwnd))
        return false;
    int w = 0, h = 0;
    Core().m_pBackend->GetClientSize(w, h);
    rect = RECT{0, 0, w, h};
    return true;
}

bool ClientToScreen(HWND hwnd, POINT& point) {
    if (!Core().IsOurs(hwnd))
        return false;
    int x = 0, y = 0;
    Core().m_pBackend->GetClientOrigin(x, y);
    point.x += x;
    point.y += y;
    return true;
}

bool ScreenToClient(HWND hwnd, POINT& point) {
    if (!Core().IsOurs(hwnd))
        return false;
    int x = 0, y = 0;
    Core().m_pBackend->GetClientOrigin(x, y);
    point.x -= x;
    point.y -= y;
    return true;
}

// Uses the style passed in, not that of the window, so it also works before one exists. The menu
// flag and the extended style have no effect.
bool AdjustWindowRectEx(RECT& rect, uint32_t style, bool, uint32_t) {
    rect = Core().ClientToOuter(rect, style);
    return true;
}

// The item is only stored. TranslateKeyDown searches the list from the end, so F1 chooses the last
// item that is not a separator. DestroyWindow empties the list.
bool AppendSystemMenu(HWND hwnd, uint32_t flags, uintptr_t id, const std::string& text) {
    if (!Core().IsOurs(hwnd))
        return false;
    detail::cMenuItem item;
    item.m_uFlags = flags;
    item.m_uId = id;
    item.m_sText = text;
    Core().m_MenuItems.push_back(item);
    return true;
}

bool SetClassCursor(HWND hwnd, int cursorId) {
    detail::cHostCore& c = Core();
    if (!c.IsOurs(hwnd))
        return false;
    // The registered class keeps its own cursor, so a window created later starts with that one
    // again.
    c.m_iCursorId = cursorId;
    c.m_pBackend->SetCursor(cursorId);
    return true;
}

// Needs a backend but no window. The arrow can't be replaced.
bool SetCursorImage(int cursorId, const uint32_t* argb, int width, int height, int hotX, int hotY) {
    cHostBackend* b = Core().m_pBackend;
    if (!b || !argb || width <= 0 || height <= 0 || cursorId == IDC_ARROW)
        return false;
    return b->SetCursorImage(cursorId, argb, width, height, hotX, hotY);
}

} // namespace plat
