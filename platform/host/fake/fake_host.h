#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/host/host_backend.h"

// The host backend of the tests: no display, no real time. Tests fill its
// event queue, advance its clock, set the cursor, the held keys and the
// desktop's geometry, and read what the program asked of the window and the
// system. Constructing one installs it as the host's backend together with
// a Sleep hook that advances the clock; destroying it detaches both.
//
// It behaves like an obliging window manager: minimising, maximising,
// restoring and a placement that changes the client size queue the size
// event a real desktop would send. A wait with nothing queued lets the
// clock run to its timeout.
namespace plat {
namespace fake {

struct RecordedMessageBox {
    std::string m_sText;
    std::string m_sCaption;
    uint32_t m_uType = 0;
};

struct RecordedAboutBox {
    std::string m_sCaption;
    std::string m_sText;
};

class cFakeHost : public cHostBackend {
public:
    // Counter ticks per second.
    static constexpr int64_t kFrequency = 1000000;

    cFakeHost();
    ~cFakeHost() override;
    cFakeHost(const cFakeHost&) = delete;
    cFakeHost& operator=(const cFakeHost&) = delete;

    // Events, in the order the program receives them.
    void Push(const HostEvent& event);
    void PushKeyDown(int vk, uint32_t mods = 0, bool repeat = false);
    void PushKeyUp(int vk, uint32_t mods = 0);
    void PushText(const std::string& utf8, uint32_t mods = 0);
    void PushMouseMove(int x, int y, uint32_t buttons = 0, uint32_t mods = 0);
    void PushButton(bool down, int button, int x, int y);
    void PushWheel(float notches);
    void PushFocus(bool gained);
    void PushSize(int kind, int width, int height);
    void PushDisplayChange();
    void PushClose();
    void PushEndSession();
    size_t PendingEvents() const { return m_Events.size(); }

    // Clock.
    void AdvanceMs(int64_t ms) { m_iCounter += ms * (kFrequency / 1000); }
    int64_t Now() const { return m_iCounter; }
    // Every wait's timeout in ms (-1 forever), and every Sleep.
    const std::vector<int>& Waits() const { return m_Waits; }
    const std::vector<uint32_t>& Sleeps() const { return m_Sleeps; }

    // What the desktop reports.
    void SetStartFails(bool fails) { m_bStartFails = fails; }
    void SetCreateFails(bool fails) { m_bCreateFails = fails; }
    void SetScreen(int width, int height) {
        m_iScreenW = width;
        m_iScreenH = height;
    }
    void SetWorkArea(const RECT& area) { m_WorkArea = area; }
    void SetFrameMetrics(const FrameMetrics& metrics) { m_Frames = metrics; }
    void SetCursorClientPos(int x, int y) {
        m_iCursorX = x;
        m_iCursorY = y;
    }
    void SetKeyDown(int vk, bool down);
    void SetPreferredLanguage(const std::string& language) { m_sLanguage = language; }
    // Without a display boxes cannot show; the host falls back.
    void SetDisplayAvailable(bool available) { m_bDisplay = available; }
    void SetOpenUrlWorks(bool works) { m_bOpenUrlWorks = works; }

    // The window as the program left it.
    bool HasWindow() const { return m_hWnd != 0; }
    HWND Window() const { return m_hWnd; }
    bool IsOpenGL() const { return m_bOpenGL; }
    bool IsShown() const { return m_bShown; }
    bool IsFullscreen() const { return m_bFullscreen; }
    bool IsMaximized() const { return m_bMaximized; }
    bool IsBordered() const { return m_bBordered; }
    bool IsResizable() const { return m_bResizable; }
    int Topmost() const { return m_iTopmost; } // -1 never set, 0, 1
    int ClientX() const { return m_iX; }
    int ClientY() const { return m_iY; }
    int ClientWidth() const { return m_iW; }
    int ClientHeight() const { return m_iH; }
    void GetSizeLimits(int& minW, int& minH, int& maxW, int& maxH) const;
    int Cursor() const { return m_iCursor; }
    bool HasCursorImage(int cursorId) const { return m_CursorImages.count(cursorId) != 0; }
    int RaiseCount() const { return m_iRaises; }

    // Recorders.
    const std::vector<std::string>& Titles() const { return m_Titles; }
    const std::vector<WindowPlacement>& Placements() const { return m_Placements; }
    const std::vector<RecordedMessageBox>& MessageBoxes() const { return m_MessageBoxes; }
    const std::vector<RecordedAboutBox>& AboutBoxes() const { return m_AboutBoxes; }
    const std::vector<std::string>& OpenedUrls() const { return m_Urls; }

    // cHostBackend
    bool Start() override;
    int64_t Counter() override { return m_iCounter; }
    int64_t Frequency() override { return kFrequency; }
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
    bool IsMinimized() override { return m_bMinimized; }
    bool IsVisible() override { return m_bShown; }
    void GetClientSize(int& width, int& height) override;
    void GetClientOrigin(int& x, int& y) override;
    void SetCursor(int cursorId) override { m_iCursor = cursorId; }
    bool SetCursorImage(int cursorId, const uint32_t* argb, int width, int height, int hotX, int hotY) override;
    void GetScreenSize(int& width, int& height) override;
    RECT GetWorkArea() override { return m_WorkArea; }
    FrameMetrics GetFrameMetrics() override { return m_Frames; }
    void GetCursorClientPos(int& x, int& y) override;
    bool IsKeyDown(int vk) override;
    std::string GetPreferredLanguage() override { return m_sLanguage; }
    bool ShowMessageBox(const std::string& text, const std::string& caption, uint32_t type) override;
    bool ShowAboutBox(const std::string& caption, const std::string& text) override;
    bool OpenUrl(const std::string& url) override;

private:
    void QueueSize(int kind);

    std::deque<HostEvent> m_Events;
    int64_t m_iCounter = 0;
    std::vector<int> m_Waits;
    std::vector<uint32_t> m_Sleeps;

    bool m_bStartFails = false;
    bool m_bCreateFails = false;
    int m_iScreenW = 1920;
    int m_iScreenH = 1080;
    RECT m_WorkArea{0, 0, 1920, 1040};
    FrameMetrics m_Frames{23, 3, 4};
    int m_iCursorX = 0;
    int m_iCursorY = 0;
    std::set<int> m_KeysDown;
    std::string m_sLanguage;
    bool m_bDisplay = true;
    bool m_bOpenUrlWorks = true;

    HWND m_hWnd = 0;
    HWND m_hNextWnd = 0x5EED;
    bool m_bOpenGL = false;
    bool m_bShown = false;
    bool m_bMinimized = false;
    bool m_bMaximized = false;
    bool m_bFullscreen = false;
    bool m_bBordered = true;
    bool m_bResizable = false;
    int m_iTopmost = -1;
    int m_iX = 0, m_iY = 0, m_iW = 0, m_iH = 0;
    // The windowed rectangle to come back to after maximise or full screen.
    int m_iNormalX = 0, m_iNormalY = 0, m_iNormalW = 0, m_iNormalH = 0;
    int m_iMinW = 0, m_iMinH = 0, m_iMaxW = 0, m_iMaxH = 0;
    int m_iCursor = IDC_ARROW;
    std::set<int> m_CursorImages;
    int m_iRaises = 0;
    uint32_t m_uButtons = 0; // held by the pushed button events

    std::vector<std::string> m_Titles;
    std::vector<WindowPlacement> m_Placements;
    std::vector<RecordedMessageBox> m_MessageBoxes;
    std::vector<RecordedAboutBox> m_AboutBoxes;
    std::vector<std::string> m_Urls;
};

} // namespace fake
} // namespace plat
