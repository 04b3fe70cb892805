#pragma once

// Dust puffs that an earthquake raises at the shaken objects: each a
// "tremble_smoke" effect left to burn out, then let go of.

#include <list>
#include <memory>

#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/particle_effect.h"

class TrembleSmoke {
public:
    // Puffs made on the batch (the application's when null).
    explicit TrembleSmoke(qim::cRenderBatch* batch = nullptr) : m_pBatch(batch) {}
    TrembleSmoke(const TrembleSmoke&) = delete;
    TrembleSmoke& operator=(const TrembleSmoke&) = delete;

    void Add(float x, float y);
    // Every puff steps, then the spent ones go.
    void Update(float dt);
    // Those without an emitter that still emits and without a live particle.
    void RemoveFinished();
    // Empties the batch, draws every puff along the view's axes, flushes.
    void Draw(const qim::Matrix4& view);
    void Clear() { m_Puffs.clear(); }

    const std::list<std::unique_ptr<cParticleEffect>>& GetPuffs() const { return m_Puffs; }

private:
    qim::cRenderBatch* Batch() const;

    std::list<std::unique_ptr<cParticleEffect>> m_Puffs;
    qim::cRenderBatch* m_pBatch;
};
