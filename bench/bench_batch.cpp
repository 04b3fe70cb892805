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

#include "bench/engine_target.h"
#include "bench/sprite_scene.h"
#include "engine/draw2d.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/texture.h"

namespace {

using bench::cQuad;
using bench::cTarget;
using bench::kHeight;
using bench::kSprite;
using bench::kWidth;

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
    const char* const peers[2] = {"fairhaven-device", "fairhaven-batch"};
    return bench::RunOnDevices(argc, argv, "bench_batch", peers, [&](cTarget& target, const bench::sOptions& options) {
        cDevicePeer raw(target);
        cBatchPeer batch(target);
        double rawRate = bench::Run(raw, raw.Name(), target.Mode(), options).m_fQuadsPerSecond;
        double batchRate = bench::Run(batch, batch.Name(), target.Mode(), options).m_fQuadsPerSecond;
        std::printf("RATIO %s batch/device time per quad=%.2f (target at most 1.2)\n", target.Mode(),
                    batchRate > 0.0 ? rawRate / batchRate : 0.0);
    });
}
