// The platform layer on the real desktop backend (a private X server): the
// OpenGL device, and the window mode that the first timer tick takes from
// the settings.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "app/product_identity.h"
#include "engine/console.h"
#include "engine/dx8.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"
#include "tests/support/temp_folders.h"

namespace {

using Clock = std::chrono::steady_clock;

class WindowMode : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("FAIRHAVEN_GFX");
        m_Setup.m_pBackend = &m_Host;
        m_Setup.m_fnDeviceWindow = [] { return plat::sdl::GetSdlWindow(); };
        m_Setup.m_bInitPaths = false;
        m_Setup.m_Identity = GetProductIdentity();
        m_Setup.m_Identity.m_sInstanceName = "FairhavenWindowTest." + std::to_string(getpid());
    }
    void TearDown() override {
        qim::PlatformReleaseAll();
        plat::SetHostBackend(nullptr);
    }

    // Runs the loop for the given real time.
    void RunFor(std::chrono::milliseconds span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end)
            ASSERT_TRUE(qim::MainLoopPass());
    }
    // SDL's full screen where a window manager answers it; without one (the
    // private X server) a borderless window over the whole display.
    bool WindowFullscreen() const {
        SDL_Window* window = plat::sdl::GetSdlWindow();
        if (!window)
            return false;
        const Uint32 flags = SDL_GetWindowFlags(window);
        if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
            return true;
        SDL_Rect display{};
        int x = -1, y = -1, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        return (flags & SDL_WINDOW_BORDERLESS) &&
               SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0 && x == display.x &&
               y == display.y && w == display.w && h == display.h;
    }
    int Lines(const std::string& text) const {
        int n = 0;
        for (const std::string& line : qim::g_pLog->GetConsole()->GetLines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    void Check(const char* settings, bool fullscreen) {
        if (settings)
            m_Folders.WriteFile("app/conf/settings.lua", settings);
        ASSERT_EQ(qim::PlatformStart(m_Setup), qim::kPlatformRunning);
        // One attempt: the OpenGL 3.3 device.
        EXPECT_EQ(Lines("Attempt #"), 1);
        EXPECT_NE(plat::sdl::GetSdlWindow(), nullptr);
        RunFor(std::chrono::milliseconds(300));
        EXPECT_FALSE(qim::IsFullscreen());
        EXPECT_FALSE(WindowFullscreen());
        RunFor(std::chrono::milliseconds(700));
        EXPECT_EQ(qim::IsFullscreen(), fullscreen);
        EXPECT_EQ(WindowFullscreen(), fullscreen);
        EXPECT_GT(qim::g_pGame->m_iFps, 0);

        qim::SendHostCommand("exit");
        int passes = 0;
        while (qim::MainLoopPass() && ++passes < 1000) {}
        EXPECT_EQ(qim::PlatformShutdown(), 0);
    }

    qim_test::cTempFolders m_Folders;
    plat::sdl::cSdlHost m_Host;
    qim::cPlatformSetup m_Setup;
};

TEST_F(WindowMode, WithoutSettingsTheWindowTurnsFullScreenAfterHalfASecond) { Check(nullptr, true); }

TEST_F(WindowMode, RunWindowedKeepsTheWindowWindowed) { Check("runWindowed = true\n", false); }

} // namespace
