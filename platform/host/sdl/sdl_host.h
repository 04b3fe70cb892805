#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "platform/host/host_backend.h"

// The real host backend: one SDL window on the desktop. Install it with
// plat::SetHostBackend; RegisterClass starts SDL's video.
namespace plat {
namespace sdl {

// What the translation remembers between events.
struct SdlInputState {
    uint32_t m_uButtons = 0; // held, from the button events so far
    uint32_t m_uKeyMods = 0; // at the last key event, for the text and mouse events after it
};

// Turns one SDL event into the host's form; false for events the host does
// not use or that belong to another window. The window (may be null) gives
// the sizes and states that size events report.
bool TranslateSdlEvent(const SDL_Event& sdlEvent, SDL_Window* window, SdlInputState& state, HostEvent& out);

class cSdlHost : public cHostBackend {
public:
    cSdlHost() = default;
    ~cSdlHost() override;
    cSdlHost(const cSdlHost&) = delete;
    cSdlHost& operator=(const cSdlHost&) = delete;

    SDL_Window* Window() const { return m_pWindow; }

    // Fails without a display, unless SDL's unseen drivers were asked for.
    bool Start() override;
    std::string StartFailure() const override;
    int64_t Counter() override;
    int64_t Frequency() override { return 1000000000LL; }
    bool PollEvent(HostEvent& out) override;
    bool WaitEvent(int timeoutMs) override;
    HWND CreateWindow(const WindowCreation& creation) override;
    void DestroyWindow() override;
    void SetTitle(const std::string& title) override;
    void Place(const WindowPlacement& placement) override;
    void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override;
    void Show(bool shown) override;
    void Minimize() override;
    void Maximize() override;
    void Restore() override;
    void Raise() override;
    bool IsMinimized() override;
    bool IsVisible() override;
    void GetClientSize(int& width, int& height) override;
    void GetClientOrigin(int& x, int& y) override;
    void SetCursor(int cursorId) override;
    bool SetCursorImage(int cursorId, const uint32_t* argb, int width, int height, int hotX, int hotY) override;
    void GetScreenSize(int& width, int& height) override;
    RECT GetWorkArea() override;
    FrameMetrics GetFrameMetrics() override;
    void GetCursorClientPos(int& x, int& y) override;
    bool IsKeyDown(int vk) override;
    std::string GetPreferredLanguage() override;
    bool ShowMessageBox(const std::string& text, const std::string& caption, uint32_t type) override;
    bool ShowAboutBox(const std::string& caption, const std::string& text) override;
    bool OpenUrl(const std::string& url) override;

private:
    // Whether full screen goes through SDL's request to the window manager.
    bool FullscreenThroughManager() const;
    int DisplayIndex();
    void FreeCursors();

    bool m_bStarted = false;
    std::string m_sStartFailure;
    SDL_Window* m_pWindow = nullptr;
    void* m_pXDisplay = nullptr;  // the X connection, on X11
    unsigned long m_uXWindow = 0; // the window's X id, on X11
    SdlInputState m_Input;
    FrameMetrics m_Frames; // last known; the frame exists once the window is mapped
    SDL_Cursor* m_pArrow = nullptr;
    std::map<int, SDL_Cursor*> m_Cursors;
};

// The window of the installed SDL host, for the graphics device's context
// or surface; null without one.
SDL_Window* GetSdlWindow();

} // namespace sdl
} // namespace plat
