#pragma once

// What the tests of the program on a real window share: the SDL host on a
// clock of the test's, so that both devices' runs see the same frames at
// the same moments; one time of day for both runs' seed; one frame of the
// main loop on that clock; the program's own screenshot read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform_layer.h"
#include "platform/gfx/gfx_device.h"
#include "tests/support/core_fixture.h"
#include "engine/script_api.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/support/png_io.h"

namespace display_test {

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

// As the fake host's frame of the start-up fixture: what is queued, the
// clock's step, the frame.
inline void ClockedFrame(cClockedSdlHost& host) {
    plat::MSG msg;
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    host.AdvanceMs(33);
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    qim::MainLoopPass();
}

// The program's own screenshot, read back from the folder it writes into
// ({UserPath}/Desktop); the file is removed afterwards.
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

// The program started again, from a clean {AppPath} (the folder given), on
// the real window with the OpenGL device and the host's clock; started is
// set once it runs. The first two device attempts draw through OpenGL, the
// third is the software device.
inline void StartOnClockedWindow(const qim::cPlatformSetup& base, const std::string& appFolder,
                                 cClockedSdlHost& host, bool& started) {
    std::error_code ec;
    std::filesystem::remove_all(appFolder, ec);
    plat::SetGfxConfig(plat::GfxConfig());
    qim::cPlatformSetup setup = base;
    setup.m_pBackend = &host;
    setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
    ASSERT_EQ(qim::PlatformStart(setup), qim::kPlatformRunning);
    started = true;
    std::string lastAttempt;
    for (const std::string& line : qim_test::ConsoleLines())
        if (line.find("Attempt #") != std::string::npos)
            lastAttempt = line;
    ASSERT_EQ(lastAttempt.find("Attempt #2"), std::string::npos) << lastAttempt;
}

} // namespace display_test
