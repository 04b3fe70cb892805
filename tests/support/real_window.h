#pragma once

// The program on a real window for the tests that run under a display: the
// SDL host on the test's own clock, one frame of the main loop on it, the
// start with the OpenGL device, and the program's own screenshot read back.
// Header only: the display tests' binaries link the SDL host, the harness
// does not.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/support/png_io.h"

namespace qim_test {

// The real window on a clock of the test's: two runs see the same frames
// at the same moments.
class cClockedSdlHost : public plat::sdl::cSdlHost {
public:
    int64_t Counter() override { return m_iNowNs; }
    void AdvanceMs(int ms) { m_iNowNs += static_cast<int64_t>(ms) * 1000000; }

private:
    int64_t m_iNowNs = 1000000000;
};

// One frame on the clocked window, as the start-up fixture's Frame() on the
// fake host: the events held, the clock on, one pass.
inline void ClockedFrame(cClockedSdlHost& host, int milliseconds) {
    plat::MSG msg;
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    host.AdvanceMs(milliseconds);
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    qim::MainLoopPass();
}

// The platform started on the host's window with the setup.
inline void StartOnRealWindow(qim::cPlatformSetup setup, cClockedSdlHost& host) {
    setup.m_pBackend = &host;
    setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
    ASSERT_EQ(qim::PlatformStart(setup), qim::kPlatformRunning);
}

// The last device attempt the log names ("" when none): the first two draw
// through OpenGL, the third is the software device.
inline std::string LastDeviceAttempt(const std::vector<std::string>& lines) {
    std::string last;
    for (const std::string& line : lines)
        if (line.find("Attempt #") != std::string::npos)
            last = line;
    return last;
}

// The program's own screenshot ({UserPath}/Desktop), read back; the file
// is removed afterwards.
inline cImage TakeProgramScreenshot(const std::string& desktop) {
    qim::SaveScreenshot();
    cImage image;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(desktop, ec)) {
        EXPECT_TRUE(ReadPng(entry.path().string(), image)) << entry.path();
        std::filesystem::remove(entry.path(), ec);
    }
    return image;
}

} // namespace qim_test
