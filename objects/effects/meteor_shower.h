#pragma once

// Meteors falling at a slant onto target points: each comes in from the
// upper right at 200 units a second from 768 to 1536 units above its
// target, with its shadow sliding along the ground to meet it, a burning
// tail, a fall sound four seconds before it lands, and on landing a cloud
// of smoke, an explosion sound and the impact handed to the level.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/particle_effect.h"
#include "scene/sprite.h"

struct Meteor {
    // Above the target; 0 once landed.
    float m_fHeight = 0.0f;
    float m_fTargetX = 0.0f;
    float m_fTargetY = 0.0f;
    // Radians.
    float m_fSpin = 0.0f;
    cSprite m_Body;
    cSprite m_Shadow;
    // The shadow's opacity, 0 to 1 over the first second.
    float m_fAppearance = 0.0f;
    std::unique_ptr<cParticleEffect> m_pTail;
    std::unique_ptr<cParticleEffect> m_pSmoke; // from the landing on

    // Where it is drawn at the height: target + h (0.5, 0.8660254).
    qim::vec2 GetFallPosition(float height) const;
    // Landed, and neither the tail nor the smoke has a particle left.
    bool IsFinished() const;
};

class MeteorShower {
public:
    static constexpr float kFallSpeed = 200.0f;
    // The fall sound plays as a meteor comes this close (4 s before it lands).
    static constexpr float kFallSoundHeight = 800.0f;

    typedef std::function<void(const qim::vec2& point)> ImpactHandler;

    // Effects made on the batch (the application's when null); the handler
    // hears every landing.
    explicit MeteorShower(qim::cRenderBatch* batch = nullptr, ImpactHandler onImpact = nullptr);
    ~MeteorShower();
    MeteorShower(const MeteorShower&) = delete;
    MeteorShower& operator=(const MeteorShower&) = delete;

    void SetImpactHandler(ImpactHandler onImpact) { m_fnImpact = std::move(onImpact); }

    // A meteor aimed at the point; two draws of the game's generator: its
    // height, then its spin.
    void Add(float x, float y);
    // By target y, largest first, the order of equal ones kept: the meteors
    // further back are drawn first.
    void Sort();
    // Every meteor in list order, then the finished ones go.
    void Update(float dt);
    void RemoveFinished();
    // Empties the batch, draws every meteor (particles laid along the view's
    // axes), flushes.
    void Draw(const qim::Matrix4& view);
    void Clear();

    // The meteors still in the air.
    int32_t CountFalling() const;
    const std::list<std::unique_ptr<Meteor>>& GetMeteors() const { return m_Meteors; }

private:
    void Step(Meteor& meteor, float dt);
    qim::cRenderBatch* Batch() const;

    std::list<std::unique_ptr<Meteor>> m_Meteors;
    qim::cRenderBatch* m_pBatch;
    ImpactHandler m_fnImpact;
};
