#pragma once

// What the sprite benchmarks share beyond their scene: the command line, the
// opening of a device in its own window, and the measuring.
//
//   bench_sprites|bench_batch [PEER] [--n N] [--runs R] [--frames F] [--warmup W] [--filter point|linear]
//
// Without --n each peer searches the count that a 60 Hz frame holds; with it
// every peer draws exactly N quads (bench_sprites: in R rounds over all its
// peers, default 3, the median kept). --frames is the number of frames timed
// (per step of the search), --warmup the frames drawn before timing.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bench/sprite_scene.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/soft/soft_device.h"

namespace bench {

struct sOptions {
    std::string m_sOnly; // one peer's key, or all
    int m_iQuads = 0;    // 0: search the count at 60 fps
    int m_iFrames = 0;   // 0: the mode's default
    int m_iWarmup = 5;
    int m_iRuns = 3; // with a fixed count: rounds over every peer, the median kept
    bool m_bLinear = false;

    // Frames timed per measurement: a fixed run, a search step, the search's
    // final measurements.
    int FixedFrames() const { return m_iFrames > 0 ? m_iFrames : 300; }
    int StepFrames() const { return m_iFrames > 0 ? m_iFrames : 60; }
    int FinalFrames() const { return m_iFrames > 0 ? m_iFrames : 120; }
};

inline bool ParseCount(const char* text, int lo, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < lo || value > 10000000)
        return false;
    out = static_cast<int>(value);
    return true;
}

// False, with the usage printed, for anything it does not know.
inline bool ParseOptions(int argc, char** argv, const char* program, const char* peers, sOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--n")
            ok = hasValue && ParseCount(argv[++i], 1, options.m_iQuads);
        else if (arg == "--frames")
            ok = hasValue && ParseCount(argv[++i], 1, options.m_iFrames);
        else if (arg == "--warmup")
            ok = hasValue && ParseCount(argv[++i], 0, options.m_iWarmup);
        else if (arg == "--runs")
            ok = hasValue && ParseCount(argv[++i], 1, options.m_iRuns);
        else if (arg == "--filter" && hasValue &&
                 (std::strcmp(argv[i + 1], "point") == 0 || std::strcmp(argv[i + 1], "linear") == 0))
            options.m_bLinear = std::strcmp(argv[++i], "linear") == 0;
        else if (arg.compare(0, 2, "--") != 0 && options.m_sOnly.empty())
            options.m_sOnly = arg;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr,
                         "usage: %s [%s] [--n N] [--runs R] [--frames F] [--warmup W] [--filter point|linear]\n",
                         program, peers);
            return false;
        }
    }
    return true;
}

// What every peer draws, so that an outside program can draw the same.
inline void PrintScene(const sOptions& options) {
    std::printf("SCENE window=%dx%d sprite=%dx%d texture=argb8888 alpha=soft-round-edge blend=srcalpha,invsrcalpha "
                "filter=%s color=per-quad positions=seeded-random shift=1px-every-other-frame vsync=off "
                "quads=%s frames=%d warmup=%d\n",
                kWidth, kHeight, kSprite, kSprite, options.m_bLinear ? "linear" : "point",
                options.m_iQuads > 0 ? std::to_string(options.m_iQuads).c_str() : "search-60fps",
                options.m_iQuads > 0 ? options.FixedFrames() : options.StepFrames(), options.m_iWarmup);
    std::fflush(stdout);
}

// A window of the scene's size with one of our devices on it, presenting at
// once. False when either cannot be made; what was made is handed back for
// the caller to release.
inline bool OpenDevice(bool gl, SDL_Window*& window, plat::IDevice*& device, plat::PresentParams& params) {
    // Speed is measured: presents are not held to the display's refresh.
    setenv("FAIRHAVEN_PACING", "off", 1);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, gl ? SDL_WINDOW_OPENGL : 0);
    if (!window)
        return false;
    params = plat::WindowedPresentParams(window);
    plat::GfxConfig config;
    config.iSwapInterval = 0;
    const plat::HRes result = gl ? plat::gl::CreateGlDevice(window, params, config, false, &device)
                                 : plat::soft::cSoftDevice::Create(window, params, config, &device);
    return !plat::Failed(result);
}

// CPU time of the whole process so far, the driver's threads included.
inline double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A frame that only clears (its colour changing with i) and presents, then
// takes the window's events.
inline void ClearAndPresent(plat::IDevice* device, int i) {
    device->BeginScene();
    device->Clear(0, nullptr, plat::CLEAR_TARGET, 0xFF000000u | (uint32_t)(i * 0x010203), 1.0f, 0);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
}

// Frames per second over `frames` frames of n quads after `warmup` frames;
// peer.Frame(quads, index) draws one frame.
template <class Peer>
double Measure(Peer& peer, int n, int frames, int warmup) {
    const std::vector<cQuad> quads = MakeQuads(n);
    for (int i = 0; i < warmup; ++i)
        peer.Frame(quads, i);
    const double start = Now();
    for (int i = 0; i < frames; ++i) {
        peer.Frame(quads, i);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
    }
    return frames / std::max(Now() - start, 1e-9);
}

struct sRate {
    int m_iAt60;   // quads a 60 Hz frame holds
    double m_fFps; // at the count measured last
    double m_fQuadsPerSecond;
};

// With a fixed count, that count; else the count is adjusted until a frame
// takes 1/60 s, each step the median of three runs and the last one the
// median of five. fps(n, frames, warmup) measures once. Then one line:
//   RESULT peer=<name> mode=<mode> n=<quads> fps=<f> sprites_per_s=<s>[ <extra>]
// with extra() said after the last measurement.
inline sRate Search(const std::function<double(int n, int frames, int warmup)>& fps, const char* name, const char* mode,
                    const sOptions& options, const std::function<std::string()>& extra = nullptr) {
    auto median = [&](int n, int frames, int warmup, int runs) {
        std::vector<double> v;
        for (int i = 0; i < runs; ++i)
            v.push_back(fps(n, frames, i == 0 ? warmup : 0));
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    int n = options.m_iQuads;
    double rate = 0.0;
    int at60 = 0;
    if (n > 0) {
        rate = fps(n, options.FixedFrames(), options.m_iWarmup);
        at60 = static_cast<int>(n * rate / 60.0);
    } else {
        n = 2000;
        rate = median(n, options.StepFrames(), options.m_iWarmup, 1);
        for (int i = 0; i < 4; ++i) {
            n = std::max(100, static_cast<int>(n * rate / 60.0));
            rate = median(n, options.StepFrames(), options.m_iWarmup, 3);
        }
        rate = median(n, options.FinalFrames(), options.m_iWarmup, 5);
        at60 = static_cast<int>(n * rate / 60.0);
    }
    const std::string more = extra ? extra() : std::string();
    std::printf("RESULT peer=%s mode=%s n=%d fps=%.1f sprites_per_s=%.0f%s%s\n", name, mode,
                options.m_iQuads > 0 ? n : at60, rate, n * rate, more.empty() ? "" : " ", more.c_str());
    std::fflush(stdout);
    return {at60, rate, n * rate};
}

// Search over peer.Frame(quads, index), drawn in this process.
template <class Peer>
sRate Run(Peer& peer, const char* name, const char* mode, const sOptions& options) {
    return Search([&](int n, int frames, int warmup) { return Measure(peer, n, frames, warmup); }, name, mode, options);
}

} // namespace bench
