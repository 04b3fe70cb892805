// The SDL backend on a real X server (run under with-xvfb).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"

namespace {

std::vector<plat::MSG>& Received() {
    static std::vector<plat::MSG> received;
    return received;
}

plat::LRESULT Proc(plat::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Received().push_back(plat::MSG{hwnd, message, wParam, lParam, 0});
    return 0; // the close button must not destroy the window here
}

void NoOp(plat::HWND, uint32_t, uintptr_t, uint32_t) {}

// Runs the message loop until the condition holds, for at most five seconds.
bool PumpUntil(const std::function<bool()>& done) {
    const Uint64 end = SDL_GetTicks64() + 5000;
    while (!done()) {
        if (SDL_GetTicks64() > end)
            return false;
        plat::MSG msg;
        if (plat::PeekMessage(msg, plat::PM_REMOVE)) {
            plat::TranslateMessage(msg);
            plat::DispatchMessage(msg);
        } else {
            plat::WaitMessage(); // the short timer bounds every wait
        }
    }
    return true;
}

bool Got(uint32_t message, uintptr_t wParam) {
    for (const plat::MSG& m : Received())
        if (m.message == message && m.wParam == wParam)
            return true;
    return false;
}

// Where the X server shows the window: x, y, width, height.
std::vector<int> XPlace(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* d = info.info.x11.display;
    XSync(d, False);
    Window root = 0, child = 0;
    int x = 0, y = 0, rx = 0, ry = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(d, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) ||
        !XTranslateCoordinates(d, info.info.x11.window, root, 0, 0, &rx, &ry, &child))
        return {};
    return {rx, ry, int(w), int(h)};
}

TEST(HostSdlWindow, OpensDeliversKeysAndResizesAndCloses) {
    plat::sdl::cSdlHost host;
    plat::SetHostBackend(&host);
    plat::WindowClass wc;
    wc.m_sName = "FairhavenClass";
    wc.m_pWndProc = &Proc;
    ASSERT_TRUE(plat::RegisterClass(wc));
    ASSERT_NE(plat::SetTimer(0, 0, 50, &NoOp), 0u);

    const uint32_t style = plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX;
    plat::RECT outer{0, 0, 640, 360};
    plat::AdjustWindowRectEx(outer, style, false, 0);
    const plat::HWND hwnd = plat::CreateWindow("FairhavenClass", "Host test", style, 40, 40, outer.right - outer.left,
                                               outer.bottom - outer.top, plat::CREATE_OPENGL);
    ASSERT_NE(hwnd, 0);
    SDL_Window* window = plat::sdl::GetSdlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL);
    plat::ShowWindow(hwnd, plat::SW_SHOWNORMAL);
    plat::RECT client;
    ASSERT_TRUE(plat::GetClientRect(hwnd, client));
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 360);

    // A key as the X server would bring it: down, its text, up.
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event text;
    std::memset(&text, 0, sizeof(text));
    text.type = SDL_TEXTINPUT;
    text.text.windowID = e.key.windowID;
    std::strcpy(text.text.text, "a");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    e.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(PumpUntil([] { return Got(plat::WM_KEYUP, 'A'); }));
    std::vector<uint32_t> keys;
    for (const plat::MSG& m : Received())
        if (m.message == plat::WM_KEYDOWN || m.message == plat::WM_CHAR || m.message == plat::WM_KEYUP) {
            EXPECT_EQ(m.hwnd, hwnd);
            keys.push_back(m.message);
        }
    EXPECT_EQ(keys, (std::vector<uint32_t>{plat::WM_KEYDOWN, plat::WM_CHAR, plat::WM_KEYUP}));
    EXPECT_TRUE(Got(plat::WM_CHAR, 'a'));

    // A resize comes back as WM_SIZE with the new client size.
    plat::RECT bigger{0, 0, 800, 450};
    plat::AdjustWindowRectEx(bigger, style, false, 0);
    ASSERT_TRUE(plat::SetWindowPos(hwnd, plat::HWND_TOP, 0, 0, bigger.right - bigger.left, bigger.bottom - bigger.top,
                                   plat::SWP_NOMOVE | plat::SWP_NOZORDER));
    ASSERT_TRUE(PumpUntil([] {
        for (const plat::MSG& m : Received())
            if (m.message == plat::WM_SIZE && m.lParam == plat::MakeLParam(800, 450))
                return true;
        return false;
    }));
    ASSERT_TRUE(plat::GetClientRect(hwnd, client));
    EXPECT_EQ(client.right, 800);

    // The close button, then the window goes.
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(PumpUntil([] { return Got(plat::WM_CLOSE, 0); }));
    // A stop request takes the same way out as the end of the session.
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(PumpUntil([] { return Got(plat::WM_ENDSESSION, 1); }));
    ASSERT_TRUE(plat::DestroyWindow(hwnd));
    EXPECT_EQ(Received().back().message, plat::WM_DESTROY);
    EXPECT_EQ(plat::sdl::GetSdlWindow(), nullptr);
    plat::SetHostBackend(nullptr);
}

// Full screen covers the screen on the X server itself, made so or switched
// to (here with no window manager, which would answer SDL's request), and
// closing it neither waits nor raises an X error; the next window opens full
// screen as the first did.
TEST(HostSdlWindow, AFullScreenWindowCoversTheScreenAndClosesCleanly) {
    plat::sdl::cSdlHost host;
    plat::SetHostBackend(&host);
    std::vector<std::string> reports;
    plat::SetHostReportHook([&reports](const std::string& line) { reports.push_back(line); });
    plat::WindowClass wc;
    wc.m_sName = "FairhavenClass";
    wc.m_pWndProc = &Proc;
    ASSERT_TRUE(plat::RegisterClass(wc));
    ASSERT_NE(plat::SetTimer(0, 0, 50, &NoOp), 0u);
    const int width = plat::GetSystemMetrics(plat::SM_CXSCREEN);
    const int height = plat::GetSystemMetrics(plat::SM_CYSCREEN);
    const std::vector<int> screen{0, 0, width, height};
    const uint32_t windowed = plat::WS_CAPTION | plat::WS_SYSMENU;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Received().clear();
        const plat::HWND hwnd =
            plat::CreateWindow("FairhavenClass", "Full screen", plat::WS_POPUP, 0, 0, width, height, 0);
        ASSERT_NE(hwnd, 0);
        SDL_Window* window = plat::sdl::GetSdlWindow();
        ASSERT_NE(window, nullptr);
        plat::ShowWindow(hwnd, plat::SW_SHOWNORMAL);
        ASSERT_TRUE(PumpUntil([] { return Got(plat::WM_SIZE, plat::SIZE_RESTORED) || Got(plat::WM_ACTIVATE, 1); }));
        EXPECT_EQ(XPlace(window), screen);

        // Windowed, then full screen again, as the program's setting does.
        plat::SetWindowLong(hwnd, plat::GWL_STYLE, windowed | plat::WS_VISIBLE);
        ASSERT_TRUE(plat::SetWindowPos(hwnd, plat::HWND_NOTOPMOST, 100, 80, 640, 400, plat::SWP_SHOWWINDOW));
        EXPECT_TRUE(PumpUntil([window, width, height] {
            const std::vector<int> at = XPlace(window);
            return at.size() == 4 && at[2] < width && at[3] < height;
        }));
        plat::SetWindowLong(hwnd, plat::GWL_STYLE, plat::WS_POPUP | plat::WS_VISIBLE);
        ASSERT_TRUE(plat::SetWindowPos(hwnd, plat::HWND_TOPMOST, 0, 0, width, height, plat::SWP_SHOWWINDOW));
        EXPECT_TRUE(PumpUntil([window, &screen] { return XPlace(window) == screen; }));

        ASSERT_TRUE(plat::DestroyWindow(hwnd));
        EXPECT_EQ(plat::sdl::GetSdlWindow(), nullptr);
        // X errors are told at the next look at the queue.
        plat::MSG msg;
        while (plat::PeekMessage(msg, plat::PM_REMOVE))
            plat::DispatchMessage(msg);
    }
    EXPECT_EQ(reports, std::vector<std::string>());
    plat::SetHostReportHook(nullptr);
    plat::SetHostBackend(nullptr);
}

} // namespace
