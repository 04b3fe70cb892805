#pragma once

// A small named effect that an object owns (fire, smoke, dust, sparks): one
// or two particle systems built from particle infos, each with one emitter
// that the owner moves, aims, switches on and off. Made from a text such as
//
//   Create(batch, "fire", "radius=24 color=255;128;0 ex=smoke")
//
// "radius" and "color" change the main info's copy, "ex" names the info of
// a second system built beside it. A tiled info builds an animated system,
// any other a plain one; when both infos are of one kind the main system
// takes the slot and the other is released with its emitter.

#include <cstdint>
#include <string>

#include "app/particle_info.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/particle_system.h"

// The emitter filled from the info: interval 1 / rate (0 for rate 0) and a
// timer of one interval, so that the first step spawns at once; the burst
// bit from self-destruct; the ranges copied; the colours as ARGB words.
// Position and counts stay as they are.
void InitEmitterFromInfo(ParticleEmitter& emitter, const ParticleInfo& info);
// The same from the info of the name, made empty when the map lacks it (its
// emitters never emit).
void InitEmitterFromInfo(ParticleEmitter& emitter, const std::string& name);
// Interval and timer as above, life, width, width growth, angles and
// angular speeds; the flags stay as they are.
void InitOrbitEmitterFromInfo(cOrbitEmitter& emitter, const ParticleInfo& info);

class cParticleEffect {
public:
    cParticleEffect();
    ~cParticleEffect();
    cParticleEffect(const cParticleEffect&) = delete;
    cParticleEffect& operator=(const cParticleEffect&) = delete;

    // Rebuilt from scratch; an info name the map lacks leaves it empty.
    void Create(qim::cRenderBatch* batch, const std::string& info, const std::string& options);
    // A new emitter from the info in a new system of its kind, as the extra
    // or the main one.
    void AddSystem(qim::cRenderBatch* batch, const ParticleInfo& info, bool extra);
    // Steps the plain system, then the animated one. An emitter that was a
    // burst before the step, or that its system let go, is forgotten.
    void Update(float dt);
    // Each system's quads into its batch, laid along the matrix's axes.
    void Render(const qim::Matrix4& matrix);
    void SetPosition(const qim::vec2& point);
    // The main emitter's velocities: the speed along the vector, spread by
    // pi / 16 to either side. Nothing for the zero vector.
    void SetDirection(const qim::vec2& vector, float speed);
    void Clear();

    // Emission on at each emitter's rate as built, or off; particles already
    // out live on.
    void StartEmission();
    void StopEmission();
    // The main emitter's three colours (ARGB) for the particles it spawns.
    void SetColors(uint32_t birth, uint32_t half, uint32_t death);
    bool HasLiveParticles() const;
    bool IsEmpty() const { return !m_pPlain && !m_pAnimated; }

    cParticleSystem* GetPlainSystem() const { return m_pPlain; }
    cAnimatedParticleSystem* GetAnimatedSystem() const { return m_pAnimated; }
    ParticleEmitter* GetMainEmitter() const { return m_pMainEmitter; }
    ParticleEmitter* GetExtraEmitter() const { return m_pExtraEmitter; }
    float GetMainRate() const { return m_fMainRate; }
    float GetExtraRate() const { return m_fExtraRate; }

private:
    // Deletes the system and forgets the emitters it held.
    void Release(cParticleSystem* system);
    bool Holds(const ParticleEmitter* emitter) const;

    cParticleSystem* m_pPlain;
    cAnimatedParticleSystem* m_pAnimated;
    ParticleEmitter* m_pMainEmitter;  // owned by the system that holds it
    ParticleEmitter* m_pExtraEmitter; // likewise
    float m_fMainRate;
    float m_fExtraRate;
};
