#pragma once

// What the screenshot tests on a real window share: the SDL host on a clock
// of the test's (both devices then see the same frames at the same
// moments), a fixed time of day for the program's seed, one frame of the
// main loop on that clock, and the program's own screenshot read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/support/png_io.h"

namespace real_window {

class cClockedSdlHost : public plat::sdl::cSdlHost {
public:
    int64_t Counter() override { return m_iNowNs; }
    void AdvanceMs(int ms) { m_iNowNs += static_cast<int64_t>(ms) * 1000000; }

private:
    int64_t m_iNowNs = 1000000000;
};

inline void FixedTime(int& hours, int& minutes, int& seconds) {
    hours = 9;
    minutes = 30;
    seconds = 0;
}

// One frame on the clocked window, as the fixture's Frame does on the fake
// host.
inline void ClockedFrame(cClockedSdlHost& host) {
    plat::MSG msg;
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    host.AdvanceMs(33);
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    qim::MainLoopPass();
}

// The program's screenshot of its last frame, from the desktop folder
// ({UserPath}/Desktop), which it leaves empty again.
inline qim_test::cImage TakeScreenshot(const std::string& desktop) {
    qim::SaveScreenshot();
    qim_test::cImage image;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(desktop, ec)) {
        EXPECT_TRUE(qim_test::ReadPng(entry.path().string(), image)) << entry.path();
        std::filesystem::remove(entry.path(), ec);
    }
    return image;
}

} // namespace real_window
