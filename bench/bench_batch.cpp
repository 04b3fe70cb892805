// Quads per frame through the engine's sprite batch and renderer, beside
// the same scene sent straight to the device: textured, alpha-blended
// 32 x 32 quads at 1366 x 768 (an RGBA texture with a soft edge, a colour per
// quad, point filtering unless --filter linear, the states the engine sets,
// random positions, no vsync), on the software and the OpenGL devices (soft,
// gl, or the one named). The scene's parameters come first as a SCENE line;
// then per configuration the count a 60 Hz frame holds, or the frame rate
// at --n quads (bench/bench_run.h):
//   RESULT peer=<name> mode=<mode> n=<quads> fps=<f> sprites_per_s=<s>
// and per device the cost of the batch per quad against the raw device
// (target: at most 1.2). It needs a display: run it under
// tests/support/with-xvfb.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw2d.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "bench/bench_run.h"
#include "bench/sprite_scene.h"

namespace {

using bench::cQuad;
using bench::kHeight;
using bench::kSprite;
using bench::kWidth;

// White, opaque in the middle, fading out towards a round edge; stored
// blue, green, red, alpha as the engine's images are.
qim::cImageData SpriteImage() {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, kSprite, kSprite, 1);
    uint8_t* p = image.GetLevelData(0);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x, p += 4) {
            p[0] = p[1] = p[2] = 255;
            p[3] = bench::SpriteAlpha(x, y);
        }
    return image;
}


// One device in one window, with the engine's renderer on it.
class cTarget {
public:
    cTarget(bool gl, bool linear) : m_bGl(gl), m_bLinear(linear) {}
    ~cTarget() {
        qim::ClearTextureRegistry();
        qim::DestroyRender();
        if (m_pDevice)
            m_pDevice->Release();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
    }

    bool Open() {
        plat::PresentParams pp;
        if (!bench::OpenDevice(m_bGl, m_pWindow, m_pDevice, pp))
            return false;
        qim::CreateRender();
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        record.m_pDevice = m_pDevice;
        record.m_PresentParams = pp;
        qim::g_pRender->SetScreenRect(qim::sIntRect{0, 0, kWidth, kHeight});
        qim::g_pRender->SetHardwareDefaults();
        qim::cImageData image = SpriteImage();
        m_pTexture = qim::CreateTextureFromImage("sprite", &image);
        qim::cDeviceTexture* device = m_pTexture->GetDeviceTexture();
        if (!device)
            return false;
        // The renderer samples a texture as the texture says.
        device->m_iFilter = m_bLinear ? qim::TEXTURE_FILTER_LINEAR : qim::TEXTURE_FILTER_POINT;
        return true;
    }

    const char* Mode() const { return m_bGl ? "opengl" : "software"; }
    bool IsLinear() const { return m_bLinear; }
    plat::IDevice* Device() const { return m_pDevice; }
    const qim::cTexturePtr& Texture() const { return m_pTexture; }

private:
    bool m_bGl;
    bool m_bLinear;
    SDL_Window* m_pWindow = nullptr;
    plat::IDevice* m_pDevice = nullptr;
    qim::cTexturePtr m_pTexture;
};

class cPeer {
public:
    explicit cPeer(cTarget& target) : m_Target(target) {}
    virtual ~cPeer() = default;
    virtual void Frame(const std::vector<cQuad>& quads, int frame) = 0;
    virtual const char* Name() const = 0;

protected:
    cTarget& m_Target;
};

// The engine's way: the 2D set-up, the sprite batch, one flush.
class cBatchPeer : public cPeer {
public:
    using cPeer::cPeer;
    const char* Name() const override { return "fairhaven-batch"; }

    void Frame(const std::vector<cQuad>& quads, int frame) override {
        plat::IDevice* d = m_Target.Device();
        d->BeginScene();
        qim::SetOrthoProjection(false, (float)kWidth, (float)kHeight);
        qim::ClearScreen(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
        qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
        m_Batch.Clear();
        const qim::sRectF uv{0, 0, 1, 1};
        const qim::cTexturePtr& texture = m_Target.Texture();
        float shift = (float)(frame & 1);
        for (const cQuad& q : quads)
            m_Batch.AddQuad(texture, uv, qim::sRectF{q.x + shift, q.y, (float)kSprite, (float)kSprite}, q.color);
        m_Batch.Flush();
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    qim::cRenderBatch m_Batch;
};

// The same device states and vertices, written and sent by hand.
class cDevicePeer : public cPeer {
public:
    using cPeer::cPeer;
    const char* Name() const override { return "fairhaven-device"; }

    void Frame(const std::vector<cQuad>& quads, int frame) override {
        using namespace plat;
        IDevice* d = m_Target.Device();
        d->BeginScene();
        Viewport vp{0, 0, (uint32_t)kWidth, (uint32_t)kHeight, 0.0f, 1.0f};
        d->SetViewport(&vp);
        bench::SetScreenTransforms(d);
        Matrix w = IdentityMatrix();
        d->SetTransform(TS_WORLD, &w);
        d->SetVertexShader(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1);
        d->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030u, 1.0f, 0);
        d->SetRenderState(RS_ALPHABLENDENABLE, 1);
        d->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        d->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        d->SetTexture(0, m_Target.Texture()->GetDeviceTexture()->m_pTexture);
        const uint32_t filter = m_Target.IsLinear() ? TEXF_LINEAR : TEXF_POINT;
        d->SetTextureStageState(0, TSS_MINFILTER, filter);
        d->SetTextureStageState(0, TSS_MAGFILTER, filter);
        d->SetTextureStageState(0, TSS_MIPFILTER, TEXF_NONE);
        bench::DrawQuadRuns(d, quads, frame, m_vVertices);
        // Leave the device as the renderer's cache believes it is.
        d->SetTexture(0, nullptr);
        qim::g_pRender->SetSoftwareDefaults();
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    std::vector<bench::sVertex> m_vVertices;
};

} // namespace

int main(int argc, char** argv) {
    bench::sOptions options;
    if (!bench::ParseOptions(argc, argv, "bench_batch", "soft|gl", options))
        return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_batch: no display (%s); run it under tests/support/with-xvfb\n", SDL_GetError());
        return 1;
    }
    bench::PrintScene(options);
    for (bool gl : {false, true}) {
        if (!options.m_sOnly.empty() && options.m_sOnly != (gl ? "gl" : "soft"))
            continue;
        cTarget target(gl, options.m_bLinear);
        if (!target.Open()) {
            for (const char* name : {"fairhaven-device", "fairhaven-batch"})
                std::printf("RESULT peer=%s mode=%s n=0 fps=0 sprites_per_s=0 (could not start: %s)\n", name,
                            target.Mode(), SDL_GetError());
            continue;
        }
        cDevicePeer raw(target);
        cBatchPeer batch(target);
        double rawRate = bench::Run(raw, raw.Name(), target.Mode(), options).m_fQuadsPerSecond;
        double batchRate = bench::Run(batch, batch.Name(), target.Mode(), options).m_fQuadsPerSecond;
        std::printf("RATIO %s batch/device time per quad=%.2f (target at most 1.2)\n", target.Mode(),
                    batchRate > 0.0 ? rawRate / batchRate : 0.0);
        std::fflush(stdout);
    }
    SDL_Quit();
    return 0;
}
