#pragma once

// The dust that some vehicles raise: a particle effect they can colour and
// switch on and off, which the vehicles keep.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math2d.h"
#include "scene/particle_effect.h"

class cObject;

class cDust {
public:
    // Made stopped, both emitters at the owner.
    void Create(const cObject* owner, const std::string& info, const std::string& options);
    // The colour's red, green and blue, fading in and out (alpha 0, 255, 0).
    void SetColor(uint32_t color);
    // Every emitter at its built rate, or none; the wish is kept.
    void SetEmission(bool on);
    bool IsEmitting() const { return m_bEmitting; }
    // Both emitters there, then a step.
    void Step(const qim::vec2& at, float dt);
    void Render(const cObject* owner);
    cParticleEffect* Get() const { return m_pEffect.get(); }

private:
    std::unique_ptr<cParticleEffect> m_pEffect;
    bool m_bEmitting = false;
};
