// Sprites per frame at 1366 x 768: textured, alpha-blended 32 x 32 quads
// (an RGBA texture with a soft alpha edge, a colour per quad, point
// filtering unless --filter linear, random positions, no vsync), drawn
// through the software and the OpenGL devices, with SDL2's own renderer (one
// SDL_RenderGeometry call per frame, software and OpenGL, batching on), and
// with a well-known Lua 2D framework (Debian's "love", its scene in
// love_sprites/ beside this program: a sprite batch rebuilt every frame, a
// static one, and a draw call per sprite), started by this program on the
// same display. The scene's parameters come first as a SCENE line, the load
// average as LOAD lines; then, per peer (soft, gl, sdl-soft, sdl-gl,
// love-rebuilt, love-static, love-draws, or the one named), the count a 60 Hz
// frame holds, or the frame rate at --n quads (the median of --runs rounds
// over all the peers, each round's figure on a ROUNDS line, with without=<k>
// where k rounds gave no figure even when run again) (bench/bench_run.h):
//   RESULT peer=<name> mode=<mode> n=<quads> fps=<f> sprites_per_s=<s> [present=...]
// The OpenGL device's line says how its timed frames were presented: parts
// (the redrawn rectangles copied), whole (the picture copied), swap, none
// (nothing changed), and shown= the way: shared-memory (the device's thread
// puts them into the window) or window-back-buffer. It needs a display: run
// it under tests/support/with-xvfb.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_run.h"
#include "bench/sprite_scene.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gl/gl_device.h"

namespace {

using bench::cQuad;
using bench::kHeight;
using bench::kSprite;
using bench::kWidth;

// The sprite: white, opaque in the middle, fading out towards a round edge.
std::vector<uint32_t> SpritePixels() {
    std::vector<uint32_t> px(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            px[y * kSprite + x] = ((uint32_t)bench::SpriteAlpha(x, y) << 24) | 0xFFFFFFu;
        }
    return px;
}

// One configuration: frames per second at n quads.
class cPeer {
public:
    virtual ~cPeer() = default;
    virtual bool Open() = 0;
    virtual double Fps(int n, int frames, int warmup) = 0;
    // What the last measurement adds to its RESULT line.
    virtual std::string Said() const { return std::string(); }
    virtual const char* Name() const = 0;
    virtual const char* Mode() const = 0;
};

// A peer drawing in this process, a frame at a time.
class cFramePeer : public cPeer {
public:
    virtual void Frame(const std::vector<cQuad>& quads, int frame) = 0;
    double Fps(int n, int frames, int warmup) override { return bench::Measure(*this, n, frames, warmup); }
};

// Our devices, as the engine's sprite batch drives them.
class cDevicePeer : public cFramePeer {
public:
    cDevicePeer(bool gl, bool linear) : m_bGl(gl), m_bLinear(linear) {}
    ~cDevicePeer() override {
        if (m_pTexture)
            m_pTexture->Release();
        if (m_pDevice)
            m_pDevice->Release();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }
    const char* Name() const override { return "fairhaven"; }
    const char* Mode() const override { return m_bGl ? "opengl" : "software"; }

    bool Open() override {
        plat::PresentParams pp;
        if (!bench::OpenDevice(m_bGl, m_pWindow, m_pDevice, pp))
            return false;
        if (plat::Failed(
                m_pDevice->CreateTexture(kSprite, kSprite, 1, 0, plat::FMT_A8R8G8B8, plat::POOL_MANAGED, &m_pTexture)))
            return false;
        plat::LockedRect lr;
        m_pTexture->LockRect(0, &lr, nullptr, 0);
        std::vector<uint32_t> px = SpritePixels();
        std::memcpy(lr.pBits, px.data(), px.size() * 4);
        m_pTexture->UnlockRect(0);
        return true;
    }

    // The warm-up first, so that the present counts are the timed frames'.
    double Fps(int n, int frames, int warmup) override {
        const std::vector<cQuad> quads = bench::MakeQuads(n);
        for (int i = 0; i < warmup; ++i)
            Frame(quads, i);
        plat::gl::sGlPresentCounts before, after;
        const bool counted = plat::gl::GetGlPresentCounts(m_pDevice, before);
        const double fps = bench::Measure(*this, n, frames, 0);
        m_sSaid.clear();
        if (counted && plat::gl::GetGlPresentCounts(m_pDevice, after))
            m_sSaid = "present=parts:" + std::to_string(after.uParts - before.uParts) +
                      ",whole:" + std::to_string(after.uWhole - before.uWhole) +
                      ",swap:" + std::to_string(after.uSwap - before.uSwap) +
                      ",none:" + std::to_string(after.uNothing - before.uNothing) +
                      (after.bSharedMemory ? " shown=shared-memory" : " shown=window-back-buffer");
        return fps;
    }
    std::string Said() const override { return m_sSaid; }

    void Frame(const std::vector<cQuad>& quads, int frame) override {
        using namespace plat;
        IDevice* d = m_pDevice;
        d->BeginScene();
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030u, 1.0f, 0);
        d->SetRenderState(RS_CULLMODE, CULL_NONE);
        d->SetRenderState(RS_LIGHTING, 0);
        d->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
        d->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_COUNT2);
        bench::SetScreenTransforms(d);
        d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1);
        d->SetTexture(0, m_pTexture);
        d->SetTextureStageState(0, TSS_MINFILTER, m_bLinear ? TEXF_LINEAR : TEXF_POINT);
        d->SetTextureStageState(0, TSS_MAGFILTER, m_bLinear ? TEXF_LINEAR : TEXF_POINT);
        // Clamped, as SDL2 samples its textures.
        d->SetTextureStageState(0, TSS_ADDRESSU, TADDRESS_CLAMP);
        d->SetTextureStageState(0, TSS_ADDRESSV, TADDRESS_CLAMP);
        d->SetRenderState(RS_ALPHABLENDENABLE, 1);
        d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        bench::DrawQuadRuns(d, quads, frame, m_vVertices);
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    bool m_bGl;
    bool m_bLinear;
    SDL_Window* m_pWindow = nullptr;
    plat::IDevice* m_pDevice = nullptr;
    plat::ITexture* m_pTexture = nullptr;
    std::vector<bench::sVertex> m_vVertices;
    std::string m_sSaid;
};

// SDL2's renderer as it is best used: one SDL_RenderGeometry call per
// frame, each quad four vertices in the order SDL_RenderCopy makes them
// (top left, top right, bottom right, bottom left) and two triangles on the
// top-left to bottom-right diagonal. The software renderer turns exactly
// such a pair into a rectangle copy; any other order leaves it to rasterise
// triangles, several times slower.
class cSdlPeer : public cFramePeer {
public:
    cSdlPeer(bool gl, bool linear) : m_bGl(gl), m_bLinear(linear) {}
    ~cSdlPeer() override {
        if (m_pTexture)
            SDL_DestroyTexture(m_pTexture);
        if (m_pRenderer)
            SDL_DestroyRenderer(m_pRenderer);
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }
    const char* Name() const override { return "sdl2"; }
    const char* Mode() const override { return m_bGl ? "opengl" : "software"; }

    bool Open() override {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, m_bGl ? "opengl" : "software");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, m_bLinear ? "linear" : "nearest");
        m_pWindow = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, m_bGl ? SDL_WINDOW_OPENGL : 0);
        if (!m_pWindow)
            return false;
        m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, m_bGl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
        if (!m_pRenderer)
            return false;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(m_pRenderer, &info) == 0 && std::strcmp(info.name, m_bGl ? "opengl" : "software") != 0)
            return false;
        m_pTexture =
            SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSprite, kSprite);
        if (!m_pTexture)
            return false;
        std::vector<uint32_t> px = SpritePixels();
        SDL_UpdateTexture(m_pTexture, nullptr, px.data(), kSprite * 4);
        SDL_SetTextureBlendMode(m_pTexture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_pTexture, m_bLinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return true;
    }

    void Frame(const std::vector<cQuad>& quads, int frame) override {
        size_t n = quads.size();
        m_vVertices.resize(n * 4);
        m_vIndices.resize(n * 6);
        float shift = (float)(frame & 1);
        for (size_t i = 0; i < n; ++i) {
            const cQuad& q = quads[i];
            SDL_Color c{(Uint8)(q.color >> 16), (Uint8)(q.color >> 8), (Uint8)q.color, (Uint8)(q.color >> 24)};
            // SDL counts y from the top; the same places as the devices' y up.
            float x = q.x + shift, y = (float)kHeight - q.y - kSprite;
            SDL_Vertex* v = &m_vVertices[i * 4];
            v[0] = {{x, y}, c, {0, 0}};
            v[1] = {{x + kSprite, y}, c, {1, 0}};
            v[2] = {{x + kSprite, y + kSprite}, c, {1, 1}};
            v[3] = {{x, y + kSprite}, c, {0, 1}};
            int b = (int)i * 4;
            int* ix = &m_vIndices[i * 6];
            ix[0] = b;
            ix[1] = b + 1;
            ix[2] = b + 2;
            ix[3] = b;
            ix[4] = b + 2;
            ix[5] = b + 3;
        }
        SDL_SetRenderDrawColor(m_pRenderer, 0x10, 0x20, 0x30, 0xFF);
        SDL_RenderClear(m_pRenderer);
        SDL_RenderGeometry(m_pRenderer, m_pTexture, m_vVertices.data(), (int)m_vVertices.size(), m_vIndices.data(),
                           (int)m_vIndices.size());
        SDL_RenderPresent(m_pRenderer);
    }

private:
    bool m_bGl;
    bool m_bLinear;
    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pTexture = nullptr;
    std::vector<SDL_Vertex> m_vVertices;
    std::vector<int> m_vIndices;
};

// The framework's scene, one program start a measurement: the quads go to
// it in a file, in its y-down pixels, and it prints its own RESULT line.
class cLovePeer : public cPeer {
public:
    explicit cLovePeer(const char* mode) : m_pMode(mode) {}
    ~cLovePeer() override {
        if (!m_sQuads.empty())
            std::remove(m_sQuads.c_str());
    }
    const char* Name() const override { return "love"; }
    const char* Mode() const override { return m_pMode; }

    bool Open() override {
        char* base = SDL_GetBasePath();
        if (base) {
            m_sScene = std::string(base) + "love_sprites";
            SDL_free(base);
        }
        if (m_sScene.empty() || access((m_sScene + "/main.lua").c_str(), R_OK) != 0) {
            SDL_SetError("its scene is not beside this program");
            return false;
        }
        if (!OnPath("love")) {
            SDL_SetError("love is not installed (Debian's package love)");
            return false;
        }
        const char* tmp = std::getenv("TMPDIR");
        std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-sprites-XXXXXX";
        const int fd = mkstemp(&path[0]);
        if (fd < 0) {
            SDL_SetError("no temporary file");
            return false;
        }
        close(fd);
        m_sQuads = path;
        return true;
    }

    double Fps(int n, int frames, int warmup) override {
        {
            std::ofstream out(m_sQuads, std::ios::trunc);
            char line[64];
            for (const cQuad& q : bench::MakeQuads(n)) {
                // The same places as the devices' rows counted upwards.
                std::snprintf(line, sizeof(line), "%.9g %.9g %u\n", (double)q.x,
                              (double)(bench::kHeight - q.y - bench::kSprite), (unsigned)q.color);
                out << line;
            }
        }
        const std::string frameText = std::to_string(frames), warmupText = std::to_string(warmup);
        int out[2];
        if (pipe(out) != 0)
            return 0.0;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                dup2(quiet, 2);
            close(out[0]);
            close(out[1]);
            execlp("love", "love", m_sScene.c_str(), m_pMode, m_sQuads.c_str(), frameText.c_str(), warmupText.c_str(),
                   (char*)nullptr);
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(out[0], buffer, sizeof(buffer))) != 0;) {
            if (got < 0)
                break;
            text.append(buffer, (size_t)got);
        }
        close(out[0]);
        int status = 0;
        if (pid > 0)
            waitpid(pid, &status, 0);
        const size_t at = text.find(" fps=");
        return at == std::string::npos ? 0.0 : std::atof(text.c_str() + at + 5);
    }

private:
    static bool OnPath(const char* program) {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        for (size_t start = 0; start <= dirs.size();) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos)
                end = dirs.size();
            const std::string file = dirs.substr(start, end - start) + "/" + program;
            if (end > start && access(file.c_str(), X_OK) == 0)
                return true;
            start = end + 1;
        }
        return false;
    }

    const char* m_pMode;
    std::string m_sScene, m_sQuads;
};

struct sConfig {
    const char* key;
    std::unique_ptr<cPeer> (*make)(bool linear);
};

const sConfig kConfigs[] = {
    {"soft", [](bool linear) { return std::unique_ptr<cPeer>(new cDevicePeer(false, linear)); }},
    {"gl", [](bool linear) { return std::unique_ptr<cPeer>(new cDevicePeer(true, linear)); }},
    {"sdl-soft", [](bool linear) { return std::unique_ptr<cPeer>(new cSdlPeer(false, linear)); }},
    {"sdl-gl", [](bool linear) { return std::unique_ptr<cPeer>(new cSdlPeer(true, linear)); }},
    // The framework's scene filters as the texture says: point only.
    {"love-rebuilt", [](bool) { return std::unique_ptr<cPeer>(new cLovePeer("rebuilt")); }},
    {"love-static", [](bool) { return std::unique_ptr<cPeer>(new cLovePeer("static")); }},
    {"love-draws", [](bool) { return std::unique_ptr<cPeer>(new cLovePeer("draws")); }},
};
const int kConfigCount = sizeof(kConfigs) / sizeof(kConfigs[0]);

void PrintLoad(const char* when) {
    char text[128] = {};
    FILE* f = std::fopen("/proc/loadavg", "r");
    if (f) {
        if (!std::fgets(text, sizeof(text), f))
            text[0] = 0;
        std::fclose(f);
    }
    text[strcspn(text, "\n")] = 0;
    std::printf("LOAD %s %s\n", when, text);
    std::fflush(stdout);
}

void CouldNotStart(const cPeer& peer) {
    std::printf("RESULT peer=%s mode=%s n=0 fps=0 sprites_per_s=0 (could not start: %s)\n", peer.Name(), peer.Mode(),
                SDL_GetError());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    bench::sOptions options;
    if (!bench::ParseOptions(argc, argv, "bench_sprites", "soft|gl|sdl-soft|sdl-gl|love-rebuilt|love-static|love-draws",
                             options))
        return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_sprites: no display (%s); run it under tests/support/with-xvfb\n", SDL_GetError());
        return 1;
    }
    bench::PrintScene(options);
    PrintLoad("start");
    auto wanted = [&](int i) { return options.m_sOnly.empty() || options.m_sOnly == kConfigs[i].key; };
    int results[kConfigCount] = {};
    if (options.m_iQuads > 0) {
        // Rounds over every peer, so that the machine's changing load falls
        // on all of them alike; one peer's window at a time.
        const int n = options.m_iQuads;
        std::vector<double> fps[kConfigCount];
        std::string said[kConfigCount];
        bool failed[kConfigCount] = {};
        int missed[kConfigCount] = {}; // rounds that gave no figure, twice
        // Each round measures the OpenGL device between the framework's
        // configurations and the software device beside SDL2's software
        // renderer, so that a change in the machine's speed during the round
        // falls on both sides of each comparison alike.
        static const int kOrder[kConfigCount] = {0, 2, 3, 4, 1, 5, 6};
        for (int round = 0; round < options.m_iRuns; ++round)
            for (int i : kOrder) {
                if (!wanted(i) || failed[i])
                    continue;
                std::unique_ptr<cPeer> peer = kConfigs[i].make(options.m_bLinear);
                if (!peer->Open()) {
                    CouldNotStart(*peer);
                    failed[i] = true;
                    continue;
                }
                // A run that gives no figure (the framework's process can
                // end without one) is run again; a round that gives none
                // twice is left out rather than counted as no frames.
                double f = peer->Fps(n, options.FixedFrames(), options.m_iWarmup);
                if (f <= 0.0)
                    f = peer->Fps(n, options.FixedFrames(), options.m_iWarmup);
                if (f > 0.0)
                    fps[i].push_back(f);
                else
                    ++missed[i];
                said[i] = peer->Said();
            }
        for (int i = 0; i < kConfigCount; ++i) {
            if (fps[i].empty() && !missed[i])
                continue;
            std::unique_ptr<cPeer> peer = kConfigs[i].make(options.m_bLinear);
            if (fps[i].empty()) {
                std::printf("RESULT peer=%s mode=%s n=0 fps=0 sprites_per_s=0 (no figure in %d rounds)\n", peer->Name(),
                            peer->Mode(), missed[i]);
                continue;
            }
            std::string rounds;
            for (double f : fps[i]) {
                char text[32];
                std::snprintf(text, sizeof(text), "%s%.1f", rounds.empty() ? "" : ",", f);
                rounds += text;
            }
            std::vector<double> sorted = fps[i];
            std::sort(sorted.begin(), sorted.end());
            const double median = sorted[sorted.size() / 2];
            results[i] = static_cast<int>(n * median / 60.0);
            std::printf("ROUNDS peer=%s mode=%s n=%d fps=%s%s\n", peer->Name(), peer->Mode(), n, rounds.c_str(),
                        missed[i] ? (" without=" + std::to_string(missed[i])).c_str() : "");
            std::printf("RESULT peer=%s mode=%s n=%d fps=%.1f sprites_per_s=%.0f at_60fps=%d%s%s\n", peer->Name(),
                        peer->Mode(), n, median, n * median, results[i], said[i].empty() ? "" : " ", said[i].c_str());
        }
    } else {
        for (int i = 0; i < kConfigCount; ++i) {
            if (!wanted(i))
                continue;
            std::unique_ptr<cPeer> peer = kConfigs[i].make(options.m_bLinear);
            if (!peer->Open()) {
                CouldNotStart(*peer);
                continue;
            }
            results[i] = bench::Search([&](int n, int frames, int warmup) { return peer->Fps(n, frames, warmup); },
                                       peer->Name(), peer->Mode(), options, [&] { return peer->Said(); })
                             .m_iAt60;
        }
    }
    PrintLoad("end");
    auto ratio = [&](int a, int b) { return results[b] ? (double)results[a] / results[b] : 0.0; };
    const int loveBest = std::max({results[4], results[5], results[6]});
    auto ofLove = [&](int a) { return loveBest ? (double)results[a] / loveBest : 0.0; };
    if (options.m_sOnly.empty()) {
        std::printf("RATIO software/sdl2-software=%.2f (target 3)\n", ratio(0, 2));
        std::printf("RATIO software/sdl2-opengl=%.2f (target 1.5)\n", ratio(0, 3));
        std::printf("RATIO opengl/sdl2-opengl=%.2f (target 1)\n", ratio(1, 3));
        std::printf("RATIO software/love-best=%.2f\n", ofLove(0));
        std::printf("RATIO opengl/love-best=%.2f (target 1.5)\n", ofLove(1));
    }
    SDL_Quit();
    return 0;
}
