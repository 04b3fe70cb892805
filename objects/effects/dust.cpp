/*
 * Wraps one particle effect that follows a vehicle. Create comes first; without an effect the
 * other calls draw and step nothing, and SetEmission merely records the wish, which Create sets
 * back to off.
 */
#include "objects/effects/dust.h"

#include "objects/effects/fire_effects.h"
#include "scene/object.h"

void cDust::Create(const cObject* owner, const std::string& info, const std::string& options) {
    m_pEffect = MakeStoppedEffect(owner, info, options);
    m_pEffect->SetPosition(owner->GetPosition());
    m_bEmitting = false;
}

void cDust::SetColor(uint32_t color) {
    if (!m_pEffect || !m_pEffect->GetMainEmitter())
        return;
    // The caller's alpha is dropped: 0xFF806040 becomes 0x00806040 at both ends and 0xFF806040
    // between.
    const uint32_t rgb = color & 0x00FFFFFFu;
    m_pEffect->SetColors(rgb, 0xFF000000u | rgb, rgb);
}

void cDust::SetEmission(bool on) {
    m_bEmitting = on;
    if (!m_pEffect)
        return;
    if (on)
        m_pEffect->StartEmission();
    else
        m_pEffect->StopEmission();
}

void cDust::Step(const qim::vec2& at, float dt) {
    if (!m_pEffect)
        return;
    m_pEffect->SetPosition(at);
    m_pEffect->Update(dt);
}

void cDust::Render(const cObject* owner) { RenderEffect(owner, m_pEffect.get()); }
