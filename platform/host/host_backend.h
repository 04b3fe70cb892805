#pragma once

#include <cstdint>
#include <string>

#include "platform/host/messages.h"

// What a host backend (the SDL window, or the fake one of the tests) gives the
// host: raw events, a clock, one window and a few system services. The host
// itself (host.h) turns the events into window messages and keeps the queue,
// the timers and the window's style, so both backends share that behaviour.
// The engine installs the backend of its set-up record when it starts (the
// SDL host in the program, SetHostBackend); the fake host installs itself
// while it lives.
namespace plat {

// Modifier keys held at an event.
enum : uint32_t {
    MOD_LSHIFT = 0x01,
    MOD_RSHIFT = 0x02,
    MOD_LCTRL = 0x04,
    MOD_RCTRL = 0x08,
    MOD_LALT = 0x10,
    MOD_RALT = 0x20,
    MOD_GUI = 0x40,
    MOD_SHIFT = MOD_LSHIFT | MOD_RSHIFT,
    MOD_CTRL = MOD_LCTRL | MOD_RCTRL,
    MOD_ALT = MOD_LALT | MOD_RALT,
};

// Mouse buttons held at an event.
enum : uint32_t {
    BUTTON_LEFT = 0x01,
    BUTTON_RIGHT = 0x02,
    BUTTON_MIDDLE = 0x04,
};

struct HostEvent {
    enum class Type {
        KeyDown, // m_iKey: a virtual-key code (left/right codes allowed)
        KeyUp,
        Text,       // m_sText: UTF-8 typed text
        MouseMove,  // m_iX, m_iY: client pixels
        ButtonDown, // m_iKey: 0 left, 1 middle, 2 right; m_iX, m_iY
        ButtonUp,
        Wheel, // m_fWheel: notches, positive away from the user
        FocusGained,
        FocusLost,
        Size, // m_iKey: SIZE_RESTORED / SIZE_MINIMIZED / SIZE_MAXIMIZED; m_iX, m_iY: client size
        DisplayChanged,
        Close,      // the window's close button
        EndSession, // the session ends or the process was asked to stop
    };

    Type m_eType = Type::KeyDown;
    int m_iKey = 0;
    bool m_bRepeat = false;
    uint32_t m_uMods = 0;
    uint32_t m_uButtons = 0;
    int m_iX = 0;
    int m_iY = 0;
    float m_fWheel = 0.0f;
    std::string m_sText;
};

// Where the window goes. Rectangles are client areas in screen pixels.
struct WindowPlacement {
    bool m_bFullscreen = false; // borderless over the whole screen, display mode unchanged
    bool m_bBordered = true;
    bool m_bResizable = false;
    bool m_bMove = true;
    bool m_bSize = true;
    int m_iX = 0;
    int m_iY = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iTopmost = -1; // -1 unchanged, 0 off, 1 on
    bool m_bShow = false;
};

struct WindowCreation {
    std::string m_sTitle;
    WindowPlacement m_Placement;
    bool m_bOpenGL = false;
};

// Window decoration sizes, as the system metrics report them.
struct FrameMetrics {
    int m_iCaption = 0;   // caption height, without the frame
    int m_iDlgFrame = 0;  // fixed frame of a window with a caption
    int m_iSizeFrame = 0; // frame of a sizable window
};

class cHostBackend {
public:
    virtual ~cHostBackend() = default;

    // Starts the backend's video side; false when no window can ever be made.
    virtual bool Start() = 0;
    // After a failed Start: a line for the user on why, or empty.
    virtual std::string StartFailure() const { return std::string(); }

    virtual int64_t Counter() = 0;
    virtual int64_t Frequency() = 0;

    // Takes the next event the host understands; false when none is waiting.
    virtual bool PollEvent(HostEvent& out) = 0;
    // Blocks until an event may be waiting or the timeout (ms, -1 forever)
    // passed. False when nothing came and nothing ever will (a fake backend
    // with an empty queue), so that only a timer is worth waiting for.
    virtual bool WaitEvent(int timeoutMs) = 0;

    // One window at a time; returns its non-zero id, 0 on failure.
    virtual HWND CreateWindow(const WindowCreation& creation) = 0;
    virtual void DestroyWindow() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void Place(const WindowPlacement& placement) = 0;
    // Client sizes; 0 means no limit.
    virtual void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) = 0;
    virtual void Show(bool shown) = 0;
    virtual void Minimize() = 0;
    virtual void Maximize() = 0;
    virtual void Restore() = 0;
    // Brings the window to the front and gives it the focus.
    virtual void Raise() = 0;
    virtual bool IsMinimized() = 0;
    virtual bool IsVisible() = 0;
    virtual void GetClientSize(int& width, int& height) = 0;
    // Screen position of the client area's top-left corner.
    virtual void GetClientOrigin(int& x, int& y) = 0;
    // IDC_ARROW, or an id given to SetCursorImage.
    virtual void SetCursor(int cursorId) = 0;
    // 32-bit ARGB pixels, rows from the top.
    virtual bool SetCursorImage(int cursorId, const uint32_t* argb, int width, int height, int hotX, int hotY) = 0;

    virtual void GetScreenSize(int& width, int& height) = 0;
    virtual RECT GetWorkArea() = 0;
    virtual FrameMetrics GetFrameMetrics() = 0;
    virtual void GetCursorClientPos(int& x, int& y) = 0;
    // A virtual-key code (left/right codes and mouse buttons included).
    virtual bool IsKeyDown(int vk) = 0;
    // The first preferred language of the user's desktop, or "".
    virtual std::string GetPreferredLanguage() = 0;

    // Modal boxes; false when nothing could be shown (no display).
    virtual bool ShowMessageBox(const std::string& text, const std::string& caption, uint32_t type) = 0;
    virtual bool ShowAboutBox(const std::string& caption, const std::string& text) = 0;
    // Opens an already checked http(s) address in the browser.
    virtual bool OpenUrl(const std::string& url) = 0;
};

} // namespace plat
