// Particles stepped and drawn per frame beside the same number of sprites
// through the sprite batch alone, in the same run: 16 by 16 quads with a
// soft round edge at 1366 x 768, on the software and the OpenGL devices. The
// particle path steps a full pool of free particles by 1/60 s (ageing,
// moving, the colour ramp; unturned, so that both paths give the device
// the same kind of quads), copies their quads into the batch and flushes; the sprite path adds as many quads to the batch and flushes. For
// each the count is adjusted until a frame takes 1/60 s, then one line
//   RESULT peer=<name> mode=<mode> n=<quads> fps=<f> sprites_per_s=<s>
// and per device the cost of a particle against a sprite (target: at most
// 1.5). It needs a display: run it under tests/support/with-xvfb.

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine_target.h"
#include "bench/sprite_scene.h"
#include "engine/draw2d.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/soft/soft_device.h"
#include "scene/particle_system.h"

namespace {

using bench::cQuad;
using bench::cTarget;
using bench::kHeight;
using bench::kWidth;

const int kSize = 16;

// A frame around the drawing into the batch.
template <class Draw>
void DrawFrame(cTarget& target, qim::cRenderBatch& batch, Draw draw) {
    plat::IDevice* device = target.Device();
    device->BeginScene();
    qim::SetOrthoProjection(false, (float)kWidth, (float)kHeight);
    qim::ClearScreen(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    batch.Clear();
    draw();
    batch.Flush();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

// The batch alone: one quad per sprite.
class cSpritePeer {
public:
    explicit cSpritePeer(cTarget& target) : m_Target(target) {}
    void Frame(const std::vector<cQuad>& quads, int frame) {
        DrawFrame(m_Target, m_Batch, [&] {
            const qim::sRectF uv{0, 0, 1, 1};
            const float shift = (float)(frame & 1);
            for (const cQuad& q : quads)
                m_Batch.AddQuad(m_Target.Texture(), uv, qim::sRectF{q.x + shift, q.y, (float)kSize, (float)kSize},
                                q.color);
        });
    }

private:
    cTarget& m_Target;
    qim::cRenderBatch m_Batch;
};

// A pool of as many free particles, kept full, stepped and drawn.
class cParticlePeer {
public:
    explicit cParticlePeer(cTarget& target) : m_Target(target) {}
    void Frame(const std::vector<cQuad>& quads, int) {
        if (!m_pSystem || m_pSystem->GetCapacity() != (int)quads.size())
            Fill((int)quads.size());
        DrawFrame(m_Target, m_Batch, [&] {
            m_pSystem->Update(1.0f / 60.0f);
            m_pSystem->CopyIntoBatch();
        });
    }

private:
    void Fill(int n) {
        ResetParticleRandom();
        m_pSystem.reset(new cParticleSystem(n));
        m_pSystem->SetBatch(&m_Batch);
        m_pSystem->SetTexture(m_Target.Texture());
        m_pSystem->SetAxes(qim::vec3{1.0f, 0.0f, 0.0f}, qim::vec3{0.0f, 1.0f, 0.0f});
        ParticleEmitter* e = new ParticleEmitter();
        e->m_fInterval = 1e-6f;
        e->m_fTimer = 1.0f;
        e->m_Position = qim::vec3{kWidth / 2.0f, kHeight / 2.0f, 0.0f};
        e->m_fRadius = kHeight / 2.0f;
        e->m_fLifeMin = 1e6f;
        e->m_fLifeMax = 2e6f;
        e->m_fSizeMin = e->m_fSizeMax = kSize / 2.0f;
        e->m_VelocityMin = qim::vec3{-5.0f, -5.0f, 0.0f};
        e->m_VelocityMax = qim::vec3{5.0f, 5.0f, 0.0f};
        e->m_bAlphaOnly = false;
        e->m_aColors[0] = 0xFFFFE080u;
        e->m_aColors[1] = 0xFFFF8040u;
        e->m_aColors[2] = 0x80FF4020u;
        m_pSystem->AddEmitter(e);
        m_pSystem->Update(0.0f); // every slot spawned
    }

    cTarget& m_Target;
    qim::cRenderBatch m_Batch;
    std::unique_ptr<cParticleSystem> m_pSystem;
};

} // namespace

int main(int argc, char** argv) {
    const char* const peers[2] = {"fairhaven-sprites", "fairhaven-particles"};
    return bench::RunOnDevices(
        argc, argv, "bench_particles", peers, [&](cTarget& target, const bench::sOptions& options) {
            cSpritePeer sprites(target);
            cParticlePeer particles(target);
            const double spriteRate = bench::Run(sprites, peers[0], target.Mode(), options).m_fQuadsPerSecond;
            const double particleRate = bench::Run(particles, peers[1], target.Mode(), options).m_fQuadsPerSecond;
            std::printf("RATIO %s particle/sprite time per quad=%.2f (target at most 1.5)\n", target.Mode(),
                        particleRate > 0.0 ? spriteRate / particleRate : 0.0);
        });
}
