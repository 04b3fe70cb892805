/*
 * Keeps a list of smoke effects that burn out by themselves: adding makes one at a point, an
 * update steps them all before dropping the spent ones, and drawing gathers them into one cleared
 * batch.
 */
#include "objects/effects/tremble_smoke.h"

#include "app/sprite_lookup.h"

namespace {

bool IsEmitting(const ParticleEmitter* emitter) { return emitter && emitter->m_fInterval > 0.0f; }

} // namespace

qim::cRenderBatch* TrembleSmoke::Batch() const { return m_pBatch ? m_pBatch : GetRenderBatch(); }

void TrembleSmoke::Add(float x, float y) {
    std::unique_ptr<cParticleEffect> puff(new cParticleEffect());
    puff->Create(Batch(), "tremble_smoke", "");
    puff->SetPosition(qim::vec2{x, y});
    m_Puffs.push_back(std::move(puff));
}

void TrembleSmoke::Update(float dt) {
    for (std::unique_ptr<cParticleEffect>& puff : m_Puffs)
        puff->Update(dt);
    RemoveFinished();
}

// A null emitter, or one with an interval of 0 or less, counts as stopped. Emitters are asked as
// well as particles, since a puff between two emissions may have no particle alive.
void TrembleSmoke::RemoveFinished() {
    m_Puffs.remove_if([](const std::unique_ptr<cParticleEffect>& puff) {
        return !IsEmitting(puff->GetMainEmitter()) && !IsEmitting(puff->GetExtraEmitter()) && !puff->HasLiveParticles();
    });
}

void TrembleSmoke::Draw(const qim::Matrix4& view) {
    qim::cRenderBatch* batch = Batch();
    if (!batch)
        return;
    batch->Clear();
    for (std::unique_ptr<cParticleEffect>& puff : m_Puffs)
        puff->Render(view);
    batch->Flush();
}
