#pragma once

// The program on a real window for the tests that run under a display: the
// SDL host on a clock of the test's (two runs then see the same frames at
// the same moments), a fixed time of day for the program's seed, one frame
// of the main loop on that clock, the start with the OpenGL device, the
// program's own screenshot read back and held against the software
// device's. Header only: the display tests' binaries link the SDL host, the
// harness does not.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/middle.h"
#include "engine/path.h"
#include "engine/platform_layer.h"
#include "engine/script_api.h"
#include "platform/gfx/gfx_device.h"
#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "screens/main_wf.h"
#include "tests/support/core_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/scripted_player.h"
#include "tests/support/startup_fixture.h"

namespace qim_test {

class cClockedSdlHost : public plat::sdl::cSdlHost {
public:
    int64_t Counter() override { return m_iNowNs; }
    void AdvanceMs(int ms) { m_iNowNs += static_cast<int64_t>(ms) * 1000000; }

private:
    int64_t m_iNowNs = 1000000000;
};

// One time of day for both runs' seed.
inline void FixedTime(int& hours, int& minutes, int& seconds) {
    hours = 9;
    minutes = 30;
    seconds = 0;
}

// One frame on the clocked window, as the start-up fixture's Frame() on the
// fake host: the events held, the clock on, one pass.
inline void ClockedFrame(cClockedSdlHost& host, int milliseconds = 33) {
    plat::MSG msg;
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    host.AdvanceMs(milliseconds);
    for (int i = 0; i < 1000 && plat::PeekMessage(msg, plat::PM_NOREMOVE); ++i)
        qim::MainLoopPass();
    qim::MainLoopPass();
}

// The platform started on the host's real window, the device choice reset;
// the platform's answer.
inline int StartOnSdlWindow(const qim::cPlatformSetup& base, plat::sdl::cSdlHost& host) {
    plat::SetGfxConfig(plat::GfxConfig());
    qim::cPlatformSetup setup = base;
    setup.m_pBackend = &host;
    setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
    return qim::PlatformStart(setup);
}

// The last device attempt the log names ("" when none): the first two draw
// through OpenGL, the third ("Attempt #2") is the software device.
inline std::string LastDeviceAttempt(const std::vector<std::string>& lines) {
    std::string last;
    for (const std::string& line : lines)
        if (line.find("Attempt #") != std::string::npos)
            last = line;
    return last;
}

// The program started again, from a clean {AppPath} (the folder given), on
// the real window with the OpenGL device; started is set once it runs.
inline void StartOnRealWindow(const qim::cPlatformSetup& base, const std::string& appFolder, plat::sdl::cSdlHost& host,
                              bool& started) {
    std::error_code ec;
    std::filesystem::remove_all(appFolder, ec);
    ASSERT_EQ(StartOnSdlWindow(base, host), qim::kPlatformRunning);
    started = true;
    const std::string lastAttempt = LastDeviceAttempt(ConsoleLines());
    ASSERT_EQ(lastAttempt.find("Attempt #2"), std::string::npos) << lastAttempt << ": not the OpenGL device";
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

// The largest difference of the two colours' red, green and blue.
inline int ColourDistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// Pixels of another colour than the first: a drawn picture has many.
inline size_t DrawnPixels(const cImage& image) {
    size_t drawn = 0;
    for (uint32_t p : image.m_vPixels)
        drawn += p != image.m_vPixels[0] ? 1 : 0;
    return drawn;
}

// The OpenGL screen against the software device's: filtering and blending
// round a little differently and moving parts of a scene may stand a step
// apart, which stays under a 500th of the pixels, where a wrong colour or a
// missing picture differs in tens of thousands. Both pictures are left at
// dumpPrefix + "_gl.png" / "_soft.png" when they differ.
inline void ExpectSameScreen(const cImage& gl, const cImage& soft, const std::string& dumpPrefix) {
    ASSERT_EQ(gl.m_iWidth, soft.m_iWidth) << dumpPrefix;
    ASSERT_EQ(gl.m_iHeight, soft.m_iHeight) << dumpPrefix;
    const int kMostWrong = static_cast<int>(soft.m_vPixels.size() / 500);
    const sConformance result =
        CompareConformance(RgbFromImage(gl), RgbFromImage(soft), gl.m_iWidth, gl.m_iHeight, 24, false);
    EXPECT_LT(result.m_iWrong, kMostWrong) << dumpPrefix << ": first at " << result.m_sFirst;
    std::printf("%s: %d of %zu pixels differ\n", dumpPrefix.c_str(), result.m_iWrong, soft.m_vPixels.size());
    if (result.m_iWrong >= kMostWrong) {
        WritePng(dumpPrefix + "_gl.png", gl);
        WritePng(dumpPrefix + "_soft.png", soft);
    }
}

// A button of the window system's (0 left, 1 middle, 2 right) pressed or
// released at a client pixel, through SDL's own queue.
inline void PushSdlButton(bool down, int button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(plat::sdl::GetSdlWindow());
    e.button.button = button == 2 ? SDL_BUTTON_RIGHT : button == 1 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The real window's pointer for a scripted player: the X server's pointer
// moved, the left button through SDL's queue, on the 1366x768 client area.
inline sPointer RealWindowPointer() {
    sPointer pointer;
    pointer.m_fnMove = [](int x, int y) { SDL_WarpMouseInWindow(plat::sdl::GetSdlWindow(), x, y); };
    pointer.m_fnButton = [](bool down, int, int x, int y) { PushSdlButton(down, 0, x, y); };
    pointer.m_fnWidth = [] { return 1366; };
    pointer.m_fnHeight = [] { return 768; };
    return pointer;
}

// The start-up fixture for one run on the fake host with the software
// device and one on the real window: one time of day for both runs' seed,
// the built data set, the program's screenshots taken from
// {UserPath}/Desktop.
class cRealWindowFixture : public cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        cMiddle::SetTimeOfDayClock(&FixedTime);
        UseBuiltData();
        qim::SetPathMacro(qim::PathMacro::UserPath, m_Folders.Root() + "/user");
        std::filesystem::create_directories(Desktop());
    }
    void TearDown() override {
        cMiddle::SetTimeOfDayClock(nullptr);
        cStartupFixture::TearDown();
    }
    std::string Desktop() const { return m_Folders.Root() + "/user/Desktop"; }
    // From the start to the menu and on to the map in the normal mode, on
    // the host's frames.
    void GoFromMenuToMap(const std::function<void()>& frame) {
        for (int i = 0; i < 3000 && FocusedName() != "menu"; ++i)
            frame();
        ASSERT_EQ(FocusedName(), "menu");
        StartGameInMode(0);
        for (int i = 0; i < 10 && FocusedName() != "map"; ++i)
            frame();
        ASSERT_EQ(FocusedName(), "map");
    }
    cImage TakeScreenshot() { return TakeProgramScreenshot(Desktop()); }
    // Where a test leaves the pictures that differ: beside its folders.
    std::string DumpPrefix(const std::string& name) const { return m_Folders.Root() + "/../" + name; }
};

// The program on the fixture's own clocked window: a test that a check
// stopped early leaves it running, and TearDown ends it before the window's
// host goes.
class cOwnWindowFixture : public cRealWindowFixture {
protected:
    void TearDown() override {
        if (m_bStarted) {
            qim::PlatformShutdown();
            m_bStarted = false;
        }
        plat::SetHostBackend(nullptr);
        cRealWindowFixture::TearDown();
    }

    cClockedSdlHost m_Window;
};

} // namespace qim_test
