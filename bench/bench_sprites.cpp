// Sprites per frame at 1366 x 768: textured, alpha-blended 32 x 32 quads
// (an RGBA texture with a soft alpha edge, a colour per quad, point
// filtering unless --filter linear, random positions, no vsync), drawn
// through the software and the OpenGL devices, and the same scene drawn with
// SDL2's own renderer (one SDL_RenderGeometry call per frame, software and
// OpenGL, batching on). The scene's parameters come first as a SCENE line;
// then, per peer (soft, gl, sdl-soft, sdl-gl, or the one named), the count a
// 60 Hz frame holds, or the frame rate at --n quads (bench/bench_run.h):
//   RESULT peer=<name> mode=<mode> n=<quads> fps=<f> sprites_per_s=<s>
// It needs a display: run it under tests/support/with-xvfb.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/sprite_scene.h"
#include "platform/gfx/gfx_device.h"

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


// One configuration: draws frames of n quads.
class cPeer {
public:
    virtual ~cPeer() = default;
    virtual bool Open() = 0;
    virtual void Frame(const std::vector<cQuad>& quads, int frame) = 0;
    virtual const char* Name() const = 0;
    virtual const char* Mode() const = 0;
};

// Our devices, as the engine's sprite batch drives them.
class cDevicePeer : public cPeer {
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
        if (plat::Failed(m_pDevice->CreateTexture(kSprite, kSprite, 1, 0, plat::FMT_A8R8G8B8, plat::POOL_MANAGED,
                                                  &m_pTexture)))
            return false;
        plat::LockedRect lr;
        m_pTexture->LockRect(0, &lr, nullptr, 0);
        std::vector<uint32_t> px = SpritePixels();
        std::memcpy(lr.pBits, px.data(), px.size() * 4);
        m_pTexture->UnlockRect(0);
        return true;
    }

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
};

// SDL2's renderer as it is best used: one SDL_RenderGeometry call per
// frame, each quad four vertices in the order SDL_RenderCopy makes them
// (top left, top right, bottom right, bottom left) and two triangles on the
// top-left to bottom-right diagonal. The software renderer turns exactly
// such a pair into a rectangle copy; any other order leaves it to rasterise
// triangles, several times slower.
class cSdlPeer : public cPeer {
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
        m_pTexture = SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSprite, kSprite);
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

} // namespace

int main(int argc, char** argv) {
    bench::sOptions options;
    if (!bench::ParseOptions(argc, argv, "bench_sprites", "soft|gl|sdl-soft|sdl-gl", options))
        return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_sprites: no display (%s); run it under tests/support/with-xvfb\n", SDL_GetError());
        return 1;
    }
    bench::PrintScene(options);
    struct {
        const char* key;
        bool ours, gl;
    } configs[] = {{"soft", true, false}, {"gl", true, true}, {"sdl-soft", false, false}, {"sdl-gl", false, true}};
    int results[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!options.m_sOnly.empty() && options.m_sOnly != configs[i].key)
            continue;
        std::unique_ptr<cPeer> peer;
        if (configs[i].ours)
            peer.reset(new cDevicePeer(configs[i].gl, options.m_bLinear));
        else
            peer.reset(new cSdlPeer(configs[i].gl, options.m_bLinear));
        if (!peer->Open()) {
            std::printf("RESULT peer=%s mode=%s n=0 fps=0 sprites_per_s=0 (could not start: %s)\n", peer->Name(),
                        peer->Mode(), SDL_GetError());
            continue;
        }
        results[i] = bench::Run(*peer, peer->Name(), peer->Mode(), options).m_iAt60;
    }
    auto ratio = [&](int a, int b) { return results[b] ? (double)results[a] / results[b] : 0.0; };
    if (options.m_sOnly.empty()) {
        std::printf("RATIO software/sdl2-software=%.2f (target 3)\n", ratio(0, 2));
        std::printf("RATIO software/sdl2-opengl=%.2f (target 1.5)\n", ratio(0, 3));
        std::printf("RATIO opengl/sdl2-opengl=%.2f (target 1)\n", ratio(1, 3));
    }
    SDL_Quit();
    return 0;
}
