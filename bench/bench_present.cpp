// How long the software device takes to show a 1366 x 768 frame in its
// window, through SDL's two kinds of window surface: an OpenGL texture
// (SDL's default) and a shared-memory image of the display (what the device
// asks for). One line per kind:
//   RESULT present=<kind> ms_per_frame=<ms>
// then the ratio. It needs a display: run it under tests/support/with-xvfb.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_run.h"

namespace {

// Milliseconds per present, or a negative value when nothing could be shown.
double MeasurePresent(const char* acceleration) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return -1.0;
    // SDL picks the surface's kind once per video start.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, acceleration, SDL_HINT_OVERRIDE);
    double ms = -1.0;
    SDL_Window* window = nullptr;
    plat::IDevice* device = nullptr;
    plat::PresentParams pp;
    if (bench::OpenDevice(false, window, device, pp)) {
        auto frame = [&](int i) { bench::ClearAndPresent(device, i); };
        for (int i = 0; i < 10; ++i)
            frame(i);
        // The clear costs the same either way; presents dominate.
        const int kFrames = 300;
        const double start = bench::Now();
        for (int i = 0; i < kFrames; ++i)
            frame(i);
        ms = (bench::Now() - start) * 1000.0 / kFrames;
    }
    if (device)
        device->Release();
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ms;
}

} // namespace

int main() {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_present: no display; run it under tests/support/with-xvfb\n");
        return 1;
    }
    const double texture = MeasurePresent("1");
    const double image = MeasurePresent("0");
    std::printf("RESULT present=opengl-texture ms_per_frame=%.2f\n", texture);
    std::printf("RESULT present=shared-image ms_per_frame=%.2f\n", image);
    if (texture > 0.0 && image > 0.0)
        std::printf("RATIO opengl-texture/shared-image=%.2f\n", texture / image);
    return texture > 0.0 && image > 0.0 ? 0 : 1;
}
