#include "platform/host/sdl/sdl_host.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL_syswm.h>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/sdl/x11_errors.h"
#include "platform/host/sdl/x11_window.h"

namespace plat {
namespace sdl {

namespace {

// SDL refuses a missing maximum; this stands for none.
constexpr int kNoLimit = 16384;

uint32_t ButtonsFromMask(uint32_t mask) {
    uint32_t b = 0;
    if (mask & SDL_BUTTON_LMASK)
        b |= BUTTON_LEFT;
    if (mask & SDL_BUTTON_RMASK)
        b |= BUTTON_RIGHT;
    if (mask & SDL_BUTTON_MMASK)
        b |= BUTTON_MIDDLE;
    return b;
}

HostEvent SizeEvent(int kind, int w, int h) {
    HostEvent e;
    e.m_eType = HostEvent::Type::Size;
    e.m_iKey = kind;
    e.m_iX = w;
    e.m_iY = h;
    return e;
}

bool TranslateWindowEvent(const SDL_WindowEvent& we, SDL_Window* window, HostEvent& out) {
    int w = 0, h = 0;
    if (window)
        SDL_GetWindowSize(window, &w, &h);
    switch (we.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.m_eType = HostEvent::Type::FocusGained;
        return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.m_eType = HostEvent::Type::FocusLost;
        return true;
    case SDL_WINDOWEVENT_MINIMIZED:
        out = SizeEvent(int(SIZE_MINIMIZED), 0, 0);
        return true;
    case SDL_WINDOWEVENT_MAXIMIZED:
        out = SizeEvent(int(SIZE_MAXIMIZED), w, h);
        return true;
    case SDL_WINDOWEVENT_RESTORED:
        out = SizeEvent(int(SIZE_RESTORED), w, h);
        return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // Full screen is a plain window over the screen, never "maximised".
        const uint32_t flags = window ? SDL_GetWindowFlags(window) : 0;
        const bool maximized = (flags & SDL_WINDOW_MAXIMIZED) && !(flags & SDL_WINDOW_FULLSCREEN);
        out = SizeEvent(int(maximized ? SIZE_MAXIMIZED : SIZE_RESTORED), we.data1, we.data2);
        return true;
    }
    case SDL_WINDOWEVENT_CLOSE:
        out.m_eType = HostEvent::Type::Close;
        return true;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        out.m_eType = HostEvent::Type::DisplayChanged;
        return true;
    default:
        return false;
    }
}

const char* const kNoDisplay = "no display: set DISPLAY or run under a desktop session";

// SDL's drivers that show nothing; they count only when asked for by name
// (SDL_VIDEODRIVER), as tests do.
bool IsUnseenDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverAskedFor(const char* driver) {
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!wanted || !driver)
        return false;
    // A comma-separated list of names.
    const std::string list = std::string(",") + wanted + ",";
    return list.find(std::string(",") + driver + ",") != std::string::npos;
}

// Boxes need a desktop; SDL would otherwise fail slowly or not at all.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wl || !*wl))
        return false;
    return !IsUnseenDriver(SDL_GetCurrentVideoDriver());
}

} // namespace

bool TranslateSdlEvent(const SDL_Event& e, SDL_Window* window, SdlInputState& state, HostEvent& out) {
    const uint32_t ourId = window ? SDL_GetWindowID(window) : 0;
    auto ours = [&](uint32_t id) { return ourId == 0 || id == 0 || id == ourId; };
    out = HostEvent();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!ours(e.key.windowID))
            return false;
        state.m_uKeyMods = ModsFromSdl(e.key.keysym.mod);
        out.m_eType = e.type == SDL_KEYDOWN ? HostEvent::Type::KeyDown : HostEvent::Type::KeyUp;
        out.m_iKey = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
        out.m_bRepeat = e.key.repeat != 0;
        out.m_uMods = state.m_uKeyMods;
        return out.m_iKey != 0;
    case SDL_TEXTINPUT:
        if (!ours(e.text.windowID))
            return false;
        out.m_eType = HostEvent::Type::Text;
        out.m_sText = e.text.text;
        out.m_uMods = state.m_uKeyMods;
        return true;
    case SDL_MOUSEMOTION:
        if (!ours(e.motion.windowID))
            return false;
        state.m_uButtons = ButtonsFromMask(e.motion.state);
        out.m_eType = HostEvent::Type::MouseMove;
        out.m_iX = e.motion.x;
        out.m_iY = e.motion.y;
        out.m_uButtons = state.m_uButtons;
        out.m_uMods = state.m_uKeyMods;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!ours(e.button.windowID))
            return false;
        int button = 0;
        uint32_t bit = 0;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT:
            button = 0;
            bit = BUTTON_LEFT;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 1;
            bit = BUTTON_MIDDLE;
            break;
        case SDL_BUTTON_RIGHT:
            button = 2;
            bit = BUTTON_RIGHT;
            break;
        default:
            return false; // the side buttons have no message
        }
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        state.m_uButtons = down ? (state.m_uButtons | bit) : (state.m_uButtons & ~bit);
        out.m_eType = down ? HostEvent::Type::ButtonDown : HostEvent::Type::ButtonUp;
        out.m_iKey = button;
        out.m_iX = e.button.x;
        out.m_iY = e.button.y;
        out.m_uButtons = state.m_uButtons;
        out.m_uMods = state.m_uKeyMods;
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (!ours(e.wheel.windowID))
            return false;
        float notches = e.wheel.preciseY;
        if (notches == 0.0f)
            notches = static_cast<float>(e.wheel.y);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches == 0.0f)
            return false;
        out.m_eType = HostEvent::Type::Wheel;
        out.m_fWheel = notches;
        out.m_uButtons = state.m_uButtons;
        out.m_uMods = state.m_uKeyMods;
        return true;
    }
    case SDL_WINDOWEVENT:
        if (!ours(e.window.windowID))
            return false;
        return TranslateWindowEvent(e.window, window, out);
    case SDL_DISPLAYEVENT:
        out.m_eType = HostEvent::Type::DisplayChanged;
        return true;
    case SDL_QUIT:
        // SIGINT, SIGTERM and the end of the session arrive here.
        out.m_eType = HostEvent::Type::EndSession;
        return true;
    default:
        return false;
    }
}

cSdlHost::~cSdlHost() {
    DestroyWindow();
    FreeCursors();
    SyncXErrors(m_pXDisplay);
    if (m_bStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string cSdlHost::StartFailure() const { return m_sStartFailure; }

bool cSdlHost::Start() {
    if (m_bStarted)
        return true;
    m_sStartFailure.clear();
    // TERM and INT are the host's own: SDL must not turn them into a quit
    // of its own.
    CatchStopSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The program minimises itself in full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // No capture: mouse messages come only while the cursor is over the window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The screen saver and monitor power-off stay away while the game runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // Closing the window is a message to the program, not a quit of SDL's own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        m_sStartFailure = kNoDisplay;
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing: the
    // program would run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsUnseenDriver(driver) && !DriverAskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_sStartFailure = kNoDisplay;
        return false;
    }
    if (driver && std::strcmp(driver, "x11") == 0)
        CatchXErrors();
    m_bStarted = true;
    return true;
}

int64_t cSdlHost::Counter() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

bool cSdlHost::PollEvent(HostEvent& out) {
    if (!m_bStarted)
        return false;
    bool lost = false;
    for (const std::string& line : TakeXErrors(lost))
        HostReport(line);
    if (lost && m_pWindow) {
        // Destroyed from outside: leave through the saving shutdown.
        HostReport("The window was destroyed from outside; the program ends");
        WatchXWindow(0);
        out = HostEvent();
        out.m_eType = HostEvent::Type::EndSession;
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (TranslateSdlEvent(e, m_pWindow, m_Input, out))
            return true;
    return false;
}

bool cSdlHost::WaitEvent(int timeoutMs) {
    if (!m_bStarted) {
        if (timeoutMs < 0)
            return false;
        SDL_Delay(static_cast<Uint32>(timeoutMs));
        return true;
    }
    const int r = SDL_WaitEventTimeout(nullptr, timeoutMs);
    return timeoutMs >= 0 || r == 1;
}

HWND cSdlHost::CreateWindow(const WindowCreation& creation) {
    if (!m_bStarted || m_pWindow)
        return 0;
    const WindowPlacement& p = creation.m_Placement;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (creation.m_bOpenGL)
        flags |= SDL_WINDOW_OPENGL;
    if (p.m_bResizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (!p.m_bBordered)
        flags |= SDL_WINDOW_BORDERLESS;
    m_pWindow = SDL_CreateWindow(creation.m_sTitle.c_str(), p.m_iX, p.m_iY, std::max(p.m_iWidth, 1),
                                 std::max(p.m_iHeight, 1), flags);
    if (!m_pWindow) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return 0;
    }
    m_Input = SdlInputState();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_pWindow, &info) && info.subsystem == SDL_SYSWM_X11) {
        m_uXWindow = static_cast<unsigned long>(info.info.x11.window);
        WatchXWindow(m_uXWindow);
        m_pXDisplay = info.info.x11.display;
    }
    // Made at the screen's place and size; SDL's full screen too where a
    // window manager answers it (set while hidden, so SDL does not wait).
    if (p.m_bFullscreen && FullscreenThroughManager())
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_StartTextInput();
    return static_cast<HWND>(SDL_GetWindowID(m_pWindow));
}

void cSdlHost::DestroyWindow() {
    if (!m_pWindow)
        return;
    WatchXWindow(0);
    SDL_StopTextInput();
    // SDL leaves full screen before it destroys a shown window and waits up
    // to 100 ms for the window manager to confirm (no answer comes without
    // one). A window already off the screen leaves it at once, and the
    // player sees no windowed frame before it closes. The desktop's mode
    // was never changed: full screen here is the desktop's own size.
    if (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN)
        WithdrawXWindow(m_pXDisplay, m_uXWindow);
    SDL_DestroyWindow(m_pWindow);
    m_pWindow = nullptr;
    m_uXWindow = 0;
    // A window destroyed from outside makes its destruction fail: that
    // error must reach our handler, not Xlib's (which ends the process).
    SyncXErrors(m_pXDisplay);
}

void cSdlHost::SetTitle(const std::string& title) {
    if (m_pWindow)
        SDL_SetWindowTitle(m_pWindow, title.c_str());
}

bool cSdlHost::FullscreenThroughManager() const {
    // Elsewhere than on X11 SDL's full screen is the only form.
    return !m_pXDisplay || XWindowManagerRunning(m_pXDisplay);
}

void cSdlHost::Place(const WindowPlacement& p) {
    if (!m_pWindow)
        return;
    if (p.m_bFullscreen && FullscreenThroughManager()) {
        SDL_SetWindowFullscreen(m_pWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen without a window manager is a borderless window moved
        // and sized over the screen, as windowed places are: SDL's request
        // would go unanswered, SDL would wait for it and the window would
        // keep its place while SDL reports the screen's size.
        const Uint32 flags = SDL_GetWindowFlags(m_pWindow);
        if (flags & SDL_WINDOW_FULLSCREEN)
            SDL_SetWindowFullscreen(m_pWindow, 0);
        // Leaving full screen must not land in the maximised state, which the
        // program would take for a request to go full screen again.
        if (flags & SDL_WINDOW_MAXIMIZED)
            SDL_RestoreWindow(m_pWindow);
        SDL_SetWindowBordered(m_pWindow, p.m_bBordered ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowResizable(m_pWindow, p.m_bResizable ? SDL_TRUE : SDL_FALSE);
        if (p.m_bSize)
            SDL_SetWindowSize(m_pWindow, std::max(p.m_iWidth, 1), std::max(p.m_iHeight, 1));
        if (p.m_bMove)
            SDL_SetWindowPosition(m_pWindow, p.m_iX, p.m_iY);
    }
    if (p.m_iTopmost >= 0)
        SDL_SetWindowAlwaysOnTop(m_pWindow, p.m_iTopmost ? SDL_TRUE : SDL_FALSE);
    if (p.m_bShow)
        SDL_ShowWindow(m_pWindow);
}

void cSdlHost::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    if (!m_pWindow)
        return;
    SDL_SetWindowMinimumSize(m_pWindow, std::max(minWidth, 1), std::max(minHeight, 1));
    SDL_SetWindowMaximumSize(m_pWindow, maxWidth > 0 ? maxWidth : kNoLimit, maxHeight > 0 ? maxHeight : kNoLimit);
}

void cSdlHost::Show(bool shown) {
    if (!m_pWindow)
        return;
    if (shown)
        SDL_ShowWindow(m_pWindow);
    else
        SDL_HideWindow(m_pWindow);
}

void cSdlHost::Minimize() {
    if (m_pWindow)
        SDL_MinimizeWindow(m_pWindow);
}

void cSdlHost::Maximize() {
    if (m_pWindow)
        SDL_MaximizeWindow(m_pWindow);
}

void cSdlHost::Restore() {
    if (m_pWindow)
        SDL_RestoreWindow(m_pWindow);
}

void cSdlHost::Raise() {
    if (m_pWindow)
        SDL_RaiseWindow(m_pWindow);
}

bool cSdlHost::IsMinimized() { return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MINIMIZED); }

bool cSdlHost::IsVisible() { return m_pWindow && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_SHOWN); }

void cSdlHost::GetClientSize(int& width, int& height) {
    width = height = 0;
    if (m_pWindow)
        SDL_GetWindowSize(m_pWindow, &width, &height);
}

void cSdlHost::GetClientOrigin(int& x, int& y) {
    x = y = 0;
    if (m_pWindow)
        SDL_GetWindowPosition(m_pWindow, &x, &y);
}

void cSdlHost::SetCursor(int cursorId) {
    if (!m_bStarted)
        return;
    SDL_Cursor* cursor = nullptr;
    const auto it = m_Cursors.find(cursorId);
    if (it != m_Cursors.end())
        cursor = it->second;
    if (!cursor) {
        if (!m_pArrow)
            m_pArrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        cursor = m_pArrow;
    }
    if (cursor)
        SDL_SetCursor(cursor);
}

bool cSdlHost::SetCursorImage(int cursorId, const uint32_t* argb, int width, int height, int hotX, int hotY) {
    if (!m_bStarted)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_Cursor* cursor =
        SDL_CreateColorCursor(surface, std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1));
    SDL_FreeSurface(surface);
    if (!cursor)
        return false;
    SDL_Cursor*& slot = m_Cursors[cursorId];
    if (slot) {
        if (SDL_GetCursor() == slot)
            SDL_SetCursor(cursor);
        SDL_FreeCursor(slot);
    }
    slot = cursor;
    return true;
}

void cSdlHost::FreeCursors() {
    for (auto& entry : m_Cursors)
        SDL_FreeCursor(entry.second);
    m_Cursors.clear();
    if (m_pArrow)
        SDL_FreeCursor(m_pArrow);
    m_pArrow = nullptr;
}

int cSdlHost::DisplayIndex() {
    if (m_pWindow) {
        const int index = SDL_GetWindowDisplayIndex(m_pWindow);
        if (index >= 0)
            return index;
    }
    return 0;
}

void cSdlHost::GetScreenSize(int& width, int& height) {
    width = height = 0;
    SDL_Rect r;
    if (m_bStarted && SDL_GetDisplayBounds(DisplayIndex(), &r) == 0) {
        width = r.w;
        height = r.h;
    }
}

RECT cSdlHost::GetWorkArea() {
    SDL_Rect r;
    if (m_bStarted && SDL_GetDisplayUsableBounds(DisplayIndex(), &r) == 0)
        return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    int w = 0, h = 0;
    GetScreenSize(w, h);
    return RECT{0, 0, w, h};
}

FrameMetrics cSdlHost::GetFrameMetrics() {
    // The window manager's frame is known only once a framed window is
    // mapped; until then the last known one (none at first) stands.
    if (m_pWindow) {
        const Uint32 flags = SDL_GetWindowFlags(m_pWindow);
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS)) &&
            SDL_GetWindowBordersSize(m_pWindow, &top, &left, &bottom, &right) == 0 && (top || left || bottom)) {
            m_Frames.m_iCaption = std::max(top - bottom, 0);
            m_Frames.m_iDlgFrame = left;
            m_Frames.m_iSizeFrame = left;
        }
    }
    return m_Frames;
}

void cSdlHost::GetCursorClientPos(int& x, int& y) {
    x = y = 0;
    if (!m_bStarted)
        return;
    // The server's answer where there is one: SDL's global position lags
    // behind a pointer that no raw device event moved.
    if (XPointerInWindow(m_pXDisplay, m_uXWindow, x, y))
        return;
    // Global, so that a cursor outside the window reads outside the client.
    SDL_GetGlobalMouseState(&x, &y);
    int ox = 0, oy = 0;
    GetClientOrigin(ox, oy);
    x -= ox;
    y -= oy;
}

bool cSdlHost::IsKeyDown(int vk) {
    if (!m_bStarted)
        return false;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode sc) { return sc < count && keys[sc] != 0; };
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    switch (vk) {
    case VK_LBUTTON:
        return (buttons & SDL_BUTTON_LMASK) != 0;
    case VK_RBUTTON:
        return (buttons & SDL_BUTTON_RMASK) != 0;
    case VK_MBUTTON:
        return (buttons & SDL_BUTTON_MMASK) != 0;
    case VK_SHIFT:
        return down(SDL_SCANCODE_LSHIFT) || down(SDL_SCANCODE_RSHIFT);
    case VK_CONTROL:
        return down(SDL_SCANCODE_LCTRL) || down(SDL_SCANCODE_RCTRL);
    case VK_MENU:
        return down(SDL_SCANCODE_LALT) || down(SDL_SCANCODE_RALT);
    default:
        break;
    }
    const Uint16 mod = static_cast<Uint16>(SDL_GetModState());
    for (int sc = 0; sc < count; ++sc) {
        if (!keys[sc])
            continue;
        const SDL_Scancode scancode = static_cast<SDL_Scancode>(sc);
        if (VirtualKeyFromSdl(SDL_GetKeyFromScancode(scancode), scancode, mod) == vk)
            return true;
    }
    return false;
}

std::string cSdlHost::GetPreferredLanguage() {
    std::string language;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales && locales[0].language)
        language = locales[0].language;
    SDL_free(locales);
    return language;
}

bool cSdlHost::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t type) {
    if (!HasDisplay())
        return false;
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    const uint32_t icon = type & MB_ICONMASK;
    if (icon == MB_ICONERROR)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == MB_ICONWARNING)
        flags = SDL_MESSAGEBOX_WARNING;
    return SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), m_pWindow) == 0;
}

bool cSdlHost::ShowAboutBox(const std::string& caption, const std::string& text) {
    if (!HasDisplay())
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), m_pWindow) == 0;
}

namespace {

// SDL hands the address to xdg-open in a grandchild whose failure it never
// hears of: without the opener on the PATH nothing opens, whatever SDL says.
bool HasUrlOpener() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        if (access((folder + "/xdg-open").c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool cSdlHost::OpenUrl(const std::string& url) { return HasUrlOpener() && SDL_OpenURL(url.c_str()) == 0; }

SDL_Window* GetSdlWindow() {
    auto* host = dynamic_cast<cSdlHost*>(GetHostBackend());
    return host ? host->Window() : nullptr;
}

} // namespace sdl
} // namespace plat
