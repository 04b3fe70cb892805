// What the OpenGL device's drawing costs a frame for the main menu's kind of
// picture, in CPU time of the whole process (the driver's threads
// included): an opaque 1366 x 768 backdrop in four tiles drawn texel for
// texel, bilinear and alpha-blended as the engine draws its pictures, and
// 25 additive smoke quads of 240 pixels, or one small sprite moving over
// the backdrop. Each case runs with every draw drawn at once (draw=whole,
// FAIRHAVEN_GL_DEFER=off) and with only the changed tiles drawn again
// (draw=changed). One line per case:
//   RESULT fill=<case> draw=<whole|changed> cpu_ms_per_frame=<ms> wall_ms_per_frame=<ms>
// It needs a display: run it under tests/support/with-xvfb.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_run.h"

namespace {

// Fills a one-level texture with a computed pattern, so no picture file is needed. Returns null
// when creation fails; otherwise the caller owns the reference.
plat::ITexture* MakeTexture(plat::IDevice* d, int w, int h, bool opaque) {
    plat::ITexture* t = nullptr;
    if (plat::Failed(d->CreateTexture((uint32_t)w, (uint32_t)h, 1, 0, plat::FMT_A8R8G8B8, plat::POOL_MANAGED, &t)))
        return nullptr;
    plat::LockedRect lr;
    t->LockRect(0, &lr, nullptr, 0);
    for (int y = 0; y < h; ++y) {
        // Pitch is the row's length in bytes and may exceed w * 4, so the step is taken on a byte
        // pointer before the cast.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + (size_t)y * lr.Pitch);
        for (int x = 0; x < w; ++x) {
            // The varying alpha wraps at 256: x = 10, y = 20 gives 70 + 60 = 130. It shows in the
            // sprite, which blends by source alpha; the smoke's one-plus-one blend does not weigh
            // by it.
            const uint32_t a = opaque ? 255u : (uint32_t)((x * 7 + y * 3) & 0xFF);
            row[x] = a << 24 | (uint32_t)((x * 5) & 0xFF) << 16 | (uint32_t)((y * 3) & 0xFF) << 8 | 0x40u;
        }
    }
    t->UnlockRect(0);
    return t;
}

// Appends two triangles as six vertices, the corners (x + w, y) and (x, y + h) being repeated
// because a triangle list shares none.
void Quad(std::vector<bench::sVertex>& v, float x, float y, float w, float h, float tw, float th, uint32_t color) {
    // tw and th are the size at which the whole texture would be drawn. The sprite's 48 of 128
    // gives u = 0.375, a cut-out at texel scale; the smoke's 240 of 240 gives 1, the whole
    // 128-texel texture stretched.
    const float u = w / tw, vv = h / th;
    v.push_back({x, y, 0, color, 0, 0});
    v.push_back({x + w, y, 0, color, u, 0});
    v.push_back({x, y + h, 0, color, 0, vv});
    v.push_back({x, y + h, 0, color, 0, vv});
    v.push_back({x + w, y, 0, color, u, 0});
    v.push_back({x + w, y + h, 0, color, u, vv});
}

struct sScene {
    plat::ITexture* m_apTiles[4] = {};
    plat::ITexture* m_pSmoke = nullptr;
};

// Draws and presents one picture that depends only on the flags and the frame number. The states
// are set again each time, so no frame relies on what the last one left.
void Frame(plat::IDevice* d, const sScene& s, bool backdrop, bool smoke, bool sprite, int frame) {
    using namespace plat;
    d->BeginScene();
    d->SetRenderState(RS_CULLMODE, CULL_NONE);
    d->SetRenderState(RS_LIGHTING, 0);
    d->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    d->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, TTFF_COUNT2);
    bench::SetScreenTransforms(d);
    d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1);
    d->SetTextureStageState(0, TSS_MINFILTER, TEXF_LINEAR);
    d->SetTextureStageState(0, TSS_MAGFILTER, TEXF_LINEAR);
    d->SetTextureStageState(0, TSS_ADDRESSU, TADDRESS_CLAMP);
    d->SetTextureStageState(0, TSS_ADDRESSV, TADDRESS_CLAMP);
    d->SetRenderState(RS_ALPHABLENDENABLE, 1);
    std::vector<bench::sVertex> v;
    if (backdrop) {
        d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        // The tiles meet without overlap: 1024 + 342 = 1366 across and 512 + 256 = 768 down. Their
        // order and sizes must match the textures made in Run, or the picture is no longer texel
        // for texel.
        const float xs[4] = {0, 1024, 0, 1024}, ys[4] = {256, 256, 0, 0};
        const float ws[4] = {1024, 342, 1024, 342}, hs[4] = {512, 512, 256, 256};
        for (int i = 0; i < 4; ++i) {
            v.clear();
            Quad(v, xs[i], ys[i], ws[i], hs[i], ws[i], hs[i], 0xFFFFFFFFu);
            d->SetTexture(0, s.m_apTiles[i]);
            d->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v.data(), sizeof(bench::sVertex));
        }
    } else {
        // Needed only without the backdrop, which covers the whole target with opaque pixels
        // itself.
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    }
    if (smoke) {
        d->SetRenderState(RS_SRCBLEND, BLEND_ONE);
        d->SetRenderState(RS_DESTBLEND, BLEND_ONE);
        v.clear();
        for (int i = 0; i < 25; ++i) {
            // Scatters the quads and drifts them by 3 and 1 pixels a frame. For i = 24 and frame
            // 0, 4728 % 1100 = 328 and 3144 % 500 = 144. The largest values, 1099 and 499, still
            // keep 240 pixels inside the target. The fractions added below keep texels off the
            // pixel grid, so the linear filter has to mix them.
            const float x = (float)((i * 197 + frame * 3) % 1100), y = (float)((i * 131 + frame) % 500);
            Quad(v, x + 0.3f, y + 0.7f, 240, 240, 240, 240, 0x40FFFFFFu);
        }
        d->SetTexture(0, s.m_pSmoke);
        // All 25 quads share one texture and go in one call, two triangles each.
        d->DrawPrimitiveUP(PT_TRIANGLELIST, 50, v.data(), sizeof(bench::sVertex));
    }
    if (sprite) {
        d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        v.clear();
        // Frame 10 puts the sprite at (170, 330); it moves every frame, but touches only a small
        // part of the picture.
        Quad(v, (float)(100 + (frame * 7) % 1000), (float)(300 + (frame * 3) % 200), 48, 48, 128, 128, 0xFFFFFFFFu);
        d->SetTexture(0, s.m_pSmoke);
        d->DrawPrimitiveUP(PT_TRIANGLELIST, 2, v.data(), sizeof(bench::sVertex));
    }
    d->SetTexture(0, nullptr);
    d->EndScene();
    d->Present(nullptr, nullptr, nullptr, nullptr);
    SDL_Event e;
    // Empties the event queue, which would otherwise grow over the run.
    while (SDL_PollEvent(&e)) {}
}

// Every case on a device of its own; false when none opens.
bool Run(const char* mode) {
    SDL_Window* window = nullptr;
    plat::IDevice* device = nullptr;
    plat::PresentParams pp;
    if (!bench::OpenDevice(true, window, device, pp))
        return false;
    sScene s;
    const int tw[4] = {1024, 342, 1024, 342}, th[4] = {512, 512, 256, 256};
    for (int i = 0; i < 4; ++i)
        s.m_apTiles[i] = MakeTexture(device, tw[i], th[i], true);
    s.m_pSmoke = MakeTexture(device, 128, 128, false);
    struct {
        const char* m_sName;
        bool m_bBackdrop, m_bSmoke, m_bSprite;
    } cases[] = {{"present-only", false, false, false},
                 {"backdrop", true, false, false},
                 {"smoke", false, true, false},
                 {"backdrop+smoke", true, true, false},
                 {"backdrop+moving-sprite", true, false, true}};
    for (const auto& c : cases) {
        // Unmeasured frames first, so that first-use work and the change from the previous case
        // stay out of the figures.
        for (int i = 0; i < 10; ++i)
            Frame(device, s, c.m_bBackdrop, c.m_bSmoke, c.m_bSprite, i);
        const int kFrames = 120;
        // Both clocks start together and count seconds; the difference times 1000 over 120 frames
        // is the mean, so 0.6 s gives 5 ms.
        const double wall = bench::Now(), cpu = bench::CpuNow();
        for (int i = 0; i < kFrames; ++i)
            Frame(device, s, c.m_bBackdrop, c.m_bSmoke, c.m_bSprite, i);
        std::printf("RESULT fill=%s draw=%s cpu_ms_per_frame=%.2f wall_ms_per_frame=%.2f\n", c.m_sName, mode,
                    (bench::CpuNow() - cpu) * 1000.0 / kFrames, (bench::Now() - wall) * 1000.0 / kFrames);
        std::fflush(stdout);
    }
    // Textures go before the device that made them, and the device before its window.
    for (plat::ITexture* t : s.m_apTiles)
        t->Release();
    s.m_pSmoke->Release();
    device->Release();
    SDL_DestroyWindow(window);
    return true;
}

} // namespace

int main() {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_gl_fill: no display; run it under tests/support/with-xvfb\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    for (const bool whole : {true, false}) {
        // The variable is set before Run opens the pass's device. Unsetting it for the second pass
        // also drops a value inherited from the shell.
        if (whole)
            setenv("FAIRHAVEN_GL_DEFER", "off", 1);
        else
            unsetenv("FAIRHAVEN_GL_DEFER");
        if (!Run(whole ? "whole" : "changed"))
            return 1;
    }
    SDL_Quit();
    return 0;
}
