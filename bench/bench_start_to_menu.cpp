// The program's start as main.cpp wires it, driven until the main menu has
// drawn its first frame, then ended at once. It prints
//   RESULT peak_rss_kb=<peak resident memory at that frame> rss_kb=<resident then>
//   LOADING tasks=... (where the loading screen's time went, in ms)
//   RESULT start_to_menu_ms=<ms from main to that frame>
//   RESULT shutdown_ms=<ms the shutdown took after it>
// and exits with 0 (1 when the menu was not reached). bench/start_to_menu
// runs it beside the Lua framework's empty game.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/game.h"
#include "engine/widget.h"
#include "platform/host/host.h"
#include "program_wiring.h"
#include "scene/loading_widget.h"

namespace {

std::string FocusedName() {
    const qim::cWidget* focused = qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr;
    return focused ? focused->GetName() : std::string();
}

// A key as a player presses it to skip a splash picture.
void PressKey() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    event.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

// A field of /proc/self/status in kB (VmHWM: the peak resident memory so
// far); 0 when it cannot be read.
long StatusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':')
            kb = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb;
}

} // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const bool skipSplash = argc > 1 && std::string(argv[1]) == "--skip-splash";
    RegisterGameLayers();
    plat::sdl::cSdlHost host;
    const qim::cPlatformSetup setup = DesktopSetup(host);
    if (qim::PlatformStart(setup) != qim::kPlatformRunning)
        return 1;
    bool drawn = false;
    // The frame counter restarts every half second; any change after the
    // focus came is a frame the menu drew.
    int framesAtFocus = -1;
    std::string last;
    for (int pass = 0; pass < 2000000 && !drawn; ++pass) {
        if (!qim::MainLoopPass())
            break;
        const std::string focused = FocusedName();
        if (focused != last) {
            std::printf("FOCUS %s at %.1f ms\n", focused.c_str(),
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            last = focused;
        }
        // A player in a hurry skips the splash pictures.
        if (skipSplash && focused == "splash" && pass % 4 == 0)
            PressKey();
        if (focused != "menu")
            continue;
        if (framesAtFocus < 0)
            framesAtFocus = qim::g_pGame->m_iFrames;
        else if (qim::g_pGame->m_iFrames != framesAtFocus)
            drawn = true;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (drawn) {
        std::printf("RESULT peak_rss_kb=%ld rss_kb=%ld\n", StatusKb("VmHWM"), StatusKb("VmRSS"));
        const sLoadingTimes& t = GetLastLoadingTimes();
        std::printf("LOADING tasks=%d frames=%d total_ms=%.1f script=%.1f waiting=%.1f loading=%.1f frames_ms=%.1f "
                    "completion=%.1f\n",
                    t.m_iTasks, t.m_iFrames, t.m_dTotal, t.m_dScript, t.m_dWait, t.m_dLoad, t.m_dFrames, t.m_dComplete);
        std::printf("RESULT start_to_menu_ms=%.1f\n", ms);
    } else
        std::printf("RESULT start_to_menu_ms=0 (the menu was not reached)\n");
    std::fflush(stdout);
    const auto down = std::chrono::steady_clock::now();
    qim::PlatformShutdown();
    plat::SetHostBackend(nullptr);
    std::printf("RESULT shutdown_ms=%.1f\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - down).count());
    return drawn ? 0 : 1;
}
