#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/fake/fake_host.h"
#include "platform/host/host.h"

namespace host_test {

// A fake host with the class registered and, after CreateMain, the window;
// the window procedure records what it is sent and answers the tracking
// sizes as the game does.
class cHostFixture : public ::testing::Test {
protected:
    static constexpr int kGameCursor = 105;

    void SetUp() override {
        Sent().clear();
        plat::WindowClass wc;
        wc.m_sName = "FairhavenClass";
        wc.m_pWndProc = &Proc;
        wc.m_iCursorId = kGameCursor;
        ASSERT_TRUE(plat::RegisterClass(wc));
    }

    static constexpr uint32_t kWindowed =
        plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX | plat::WS_MAXIMIZEBOX;

    plat::HWND CreateMain(uint32_t style = kWindowed, int x = 100, int y = 50, int w = 1372, int h = 797,
                          uint32_t flags = 0) {
        m_hWnd = plat::CreateWindow("FairhavenClass", "Fairhaven Keepsake Edition", style, x, y, w, h, flags);
        return m_hWnd;
    }

    // Every message waiting, in order, up to and including WM_QUIT.
    std::vector<plat::MSG> Drain() {
        std::vector<plat::MSG> out;
        plat::MSG msg;
        while (plat::PeekMessage(msg, plat::PM_REMOVE)) {
            out.push_back(msg);
            if (msg.message == plat::WM_QUIT)
                break;
        }
        return out;
    }

    static std::vector<plat::MSG>& Sent() {
        static std::vector<plat::MSG> sent;
        return sent;
    }

    static plat::LRESULT Proc(plat::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        plat::MSG m;
        m.hwnd = hwnd;
        m.message = message;
        m.wParam = wParam;
        m.lParam = lParam;
        Sent().push_back(m);
        if (message == plat::WM_GETMINMAXINFO) {
            auto* info = reinterpret_cast<plat::MINMAXINFO*>(lParam);
            info->ptMinTrackSize = plat::POINT{320, 240};
            info->ptMaxTrackSize = plat::POINT{2048, 2048};
            return 0;
        }
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    }

    plat::fake::cFakeHost m_Host; // installs itself before SetUp runs
    plat::HWND m_hWnd = 0;
};

} // namespace host_test
