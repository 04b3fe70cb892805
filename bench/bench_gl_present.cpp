// What the OpenGL device's present costs a frame, in CPU time of the whole
// process (the driver's threads included) and in wall time, for a
// 1366 x 768 back buffer: stored from the top through clip control (a
// plain copy to the window), stored from the bottom as without clip control
// (FAIRHAVEN_GL_CLIP_CONTROL=off: a flipping draw), and stretched over a
// window of another size. One line per case:
//   RESULT present=<case> window=<w>x<h> cpu_ms_per_frame=<ms> wall_ms_per_frame=<ms>
// It needs a display: run it under tests/support/with-xvfb.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_run.h"

namespace {

struct sCost {
    double m_fCpuMs = -1.0, m_fWallMs = -1.0;
};

sCost MeasurePresent(bool clipControl, int windowWidth, int windowHeight) {
    sCost cost;
    setenv("FAIRHAVEN_PACING", "off", 1);
    if (clipControl)
        unsetenv("FAIRHAVEN_GL_CLIP_CONTROL");
    else
        setenv("FAIRHAVEN_GL_CLIP_CONTROL", "off", 1);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, windowWidth, windowHeight, SDL_WINDOW_OPENGL);
    if (!window)
        return cost;
    plat::PresentParams pp = plat::WindowedPresentParams(window);
    pp.BackBufferWidth = bench::kWidth;
    pp.BackBufferHeight = bench::kHeight;
    plat::GfxConfig config;
    config.iSwapInterval = 0;
    plat::IDevice* device = nullptr;
    if (!plat::Failed(plat::gl::CreateGlDevice(window, pp, config, false, &device))) {
        auto frame = [&](int i) { bench::ClearAndPresent(device, i); };
        for (int i = 0; i < 10; ++i)
            frame(i);
        // The clear costs the same in every case; the present is the rest.
        const int kFrames = 300;
        const double wall = bench::Now(), cpu = bench::CpuNow();
        for (int i = 0; i < kFrames; ++i)
            frame(i);
        cost.m_fCpuMs = (bench::CpuNow() - cpu) * 1000.0 / kFrames;
        cost.m_fWallMs = (bench::Now() - wall) * 1000.0 / kFrames;
        device->Release();
    }
    SDL_DestroyWindow(window);
    unsetenv("FAIRHAVEN_GL_CLIP_CONTROL");
    return cost;
}

} // namespace

int main() {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_gl_present: no display; run it under tests/support/with-xvfb\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    struct {
        const char* m_sName;
        bool m_bClipControl;
        int m_iWidth, m_iHeight;
    } cases[] = {{"top-down", true, bench::kWidth, bench::kHeight},
                 {"bottom-up", false, bench::kWidth, bench::kHeight},
                 {"top-down-stretched", true, 1280, 720}};
    bool ok = true;
    for (const auto& c : cases) {
        const sCost cost = MeasurePresent(c.m_bClipControl, c.m_iWidth, c.m_iHeight);
        ok = ok && cost.m_fCpuMs >= 0.0;
        std::printf("RESULT present=%s window=%dx%d cpu_ms_per_frame=%.2f wall_ms_per_frame=%.2f\n", c.m_sName,
                    c.m_iWidth, c.m_iHeight, cost.m_fCpuMs, cost.m_fWallMs);
        std::fflush(stdout);
    }
    SDL_Quit();
    return ok ? 0 : 1;
}
