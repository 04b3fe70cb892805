#pragma once

// The fire that buildings, plots and barriers share: particle effects made
// stopped and switched on when the fire starts, the colour that darkens
// while it burns and brightens again after, and the four flames that a
// building or a plot spreads over its picture.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math2d.h"
#include "scene/particle_effect.h"

class cObject;

// A new effect with its emission off.
std::unique_ptr<cParticleEffect> MakeStoppedEffect(const cObject* owner, const std::string& info,
                                                   const std::string& options);
// Steps the effect; nothing for null.
void StepEffect(cParticleEffect* effect, float dt);
// Draws the effect in the owner's view; nothing for null.
void RenderEffect(const cObject* owner, cParticleEffect* effect);

// Falls by 1/120 a tick to 0.3 while burning, rises by 1/30 to 1 after.
void StepColourFactor(float& factor, bool burning);
// The colour's RGB times the factor with full alpha when the factor is
// below 1; the colour itself otherwise.
uint32_t ScaleColour(uint32_t colour, float factor);

// Four "fire" flames with smoke, stopped until the fire starts.
class cFlames {
public:
    static constexpr int kCount = 4;

    void Create(const cObject* owner);
    // Each flame at a height of its own over the frame shrunk by 12 units
    // left and right and 16 top and bottom, inside the outline polygon when
    // the picture has one (50 tries at most), then emitting.
    void Ignite(const cObject* owner);
    void Stop();
    void Update(float dt);
    void Render(const cObject* owner);
    cParticleEffect* Get(int i) const { return m_apEffects[i].get(); }

private:
    std::unique_ptr<cParticleEffect> m_apEffects[kCount];
};
