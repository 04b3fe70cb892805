#pragma once

// What the screenshot tests on a real window share: the SDL host on a clock
// of the test's (both devices then see the same frames at the same
// moments), a fixed time of day for the program's seed, one frame of the
// main loop on that clock, and the program's own screenshot read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/gfx/gfx_device.h"
#include "tests/support/golden.h"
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

// The program started on the real window with the OpenGL device: the
// device choice reset and the host put into the set-up. The platform's
// answer.
inline int StartOnRealWindow(const qim::cPlatformSetup& base, cClockedSdlHost& host) {
    plat::SetGfxConfig(plat::GfxConfig());
    qim::cPlatformSetup setup = base;
    setup.m_pBackend = &host;
    setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
    return qim::PlatformStart(setup);
}

// The log's last device attempt; the first two draw through OpenGL, the
// third ("Attempt #2") is the software device.
inline std::string LastDeviceAttempt(const std::vector<std::string>& log) {
    std::string last;
    for (const std::string& line : log)
        if (line.find("Attempt #") != std::string::npos)
            last = line;
    return last;
}

// The OpenGL screen against the software device's: filtering and blending
// round a little differently and moving parts of a scene may stand a step
// apart, which stays under a 500th of the pixels, where a wrong colour or a
// missing picture differs in tens of thousands. Both pictures are left at
// dumpPrefix + "_gl.png" / "_soft.png" when they differ.
inline void ExpectSameScreen(const qim_test::cImage& gl, const qim_test::cImage& soft, const std::string& dumpPrefix) {
    ASSERT_EQ(gl.m_iWidth, soft.m_iWidth);
    ASSERT_EQ(gl.m_iHeight, soft.m_iHeight);
    const int kMostWrong = static_cast<int>(soft.m_vPixels.size() / 500);
    const qim_test::sConformance result = qim_test::CompareConformance(
        qim_test::RgbFromImage(gl), qim_test::RgbFromImage(soft), gl.m_iWidth, gl.m_iHeight, 24, false);
    EXPECT_LT(result.m_iWrong, kMostWrong) << "first at " << result.m_sFirst;
    if (result.m_iWrong >= kMostWrong) {
        qim_test::WritePng(dumpPrefix + "_gl.png", gl);
        qim_test::WritePng(dumpPrefix + "_soft.png", soft);
    }
}

} // namespace real_window
