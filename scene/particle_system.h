#pragma once

// The particle engine of the scenes. An emitter, made from a particle info,
// is handed to a particle system; the system owns a fixed pool of
// particles, ages and moves them at every step, refills dead slots from its
// emitters and writes two triangles per particle into a vertex array in the
// sprite batch's vertex format, which its owner draws after setting the two
// drawing axes. Four kinds share the pool and the step:
//
//   cParticleSystem          square billboards, turned by their angle,
//                            coloured by a three-colour ramp or faded white
//   cStreakParticleSystem    strips along the particle's angle (rain), 550
//   cAnimatedParticleSystem  billboards showing one frame of a tiled texture
//   cOrbitParticleSystem     beams from the emitter's centre to a point that
//                            circles it (sun rays), 30
//
// The step: the emitters say how many particles they want, then one walk
// over the slots ages the living, spawns into the dead from the emitters in
// turn, and stops past the last slot that was alive once nobody wants more.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/math2d.h"
#include "engine/render.h"
#include "engine/render_batch.h"

namespace qim {
class cTexture;
}

enum EmitterFlag : uint32_t {
    EMITTER_FINISHED = 1,
    // Stays in its system until its particles are gone.
    EMITTER_KEEP_UNTIL_EMPTY = 2,
    // Emits one burst of 1 / interval particles and then finishes.
    EMITTER_BURST = 4,
};

// What every emitter counts.
struct sEmitterState {
    float m_fTimer = 0.0f;        // seconds carried over between steps
    uint32_t m_uFlags = 0;        // EmitterFlag bits
    int32_t m_iEmitCount = 0;     // still to spawn this step, or owed by a burst
    int32_t m_iParticleCount = 0; // spawned so far (orbit: alive now)
    float m_fInterval = 0.0f;     // seconds per particle; 0 never emits
};

struct ParticleEmitter : sEmitterState {
    qim::vec3 m_Position = {0.0f, 0.0f, 0.0f};
    float m_fRadius = 0.0f;
    float m_fLifeMin = 1.0f;
    float m_fLifeMax = 2.0f;
    float m_fSizeMin = 1.0f;
    float m_fSizeMax = 1.0f;
    float m_fAspect = 1.0f;
    float m_fGrowth = 0.0f;
    qim::vec3 m_VelocityMin = {0.0f, 0.0f, 0.0f};
    qim::vec3 m_VelocityMax = {0.0f, 0.0f, 0.0f};
    qim::vec3 m_Acceleration = {0.0f, 0.0f, 0.0f};
    bool m_bAlphaOnly = true;
    uint32_t m_aColors[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}; // ARGB
    float m_fAngleMin = 0.0f;
    float m_fAngleMax = 0.0f;
    float m_fAngularSpeedMin = 0.0f;
    float m_fAngularSpeedMax = 0.0f;
};

struct cOrbitEmitter : sEmitterState {
    cOrbitEmitter() { m_uFlags = EMITTER_KEEP_UNTIL_EMPTY; }

    qim::vec3 m_Centre = {0.0f, 0.0f, 0.0f};
    float m_fRadius = 100.0f;
    float m_fWidth = 10.0f;
    float m_fWidthGrowth = 5.0f;
    float m_fAngleMin = 0.0f;
    float m_fAngleMax = 6.2831855f;
    float m_fAngularSpeedMin = 0.0f;
    float m_fAngularSpeedMax = 0.0f;
    float m_fLifeMin = 1.0f;
    float m_fLifeMax = 2.0f;
};

// Alive while its life is above 0.
struct Particle {
    float m_fLife;
    qim::vec3 m_Position;
    float m_fTotalLife;
    float m_fSize; // half-extent of its quad
    float m_fAspect;
    float m_fGrowth;
    qim::vec3 m_Velocity;
    qim::vec3 m_Acceleration;
    bool m_bAlphaOnly;
    uint32_t m_aColors[3];
    float m_fAngle;
    float m_fAngularSpeed;
};

struct OrbitParticle {
    float m_fLife;
    qim::vec3 m_Centre;
    cOrbitEmitter* m_pEmitter; // its emitter stays while the beam lives
    float m_fTotalLife;
    float m_fAngle;
    float m_fAngularSpeed;
    float m_fOrbitRadius;
    float m_fWidth;
    float m_fWidthGrowth;
    qim::sRectF m_Texture;
};

// The particle initialisers draw from two generators of their own (one for
// Particle, one for OrbitParticle), each starting at 0; tests start both
// again from 0.
void ResetParticleRandom();

// What the owner of any system draws: the vertex array, its texture and
// batch, and the axes the quads were laid along.
class cParticleSystemBase {
public:
    explicit cParticleSystemBase(int capacity);
    virtual ~cParticleSystemBase();
    cParticleSystemBase(const cParticleSystemBase&) = delete;
    cParticleSystemBase& operator=(const cParticleSystemBase&) = delete;

    // One step of dt seconds.
    virtual void Update(float dt) = 0;
    // Every emitter deleted, every particle dead; nothing is drawn after the
    // next step.
    virtual void Clear() = 0;
    // Whether any slot is alive now.
    virtual bool HasLiveParticles() const = 0;

    void SetBatch(qim::cRenderBatch* batch) { m_pBatch = batch; }
    qim::cRenderBatch* GetBatch() const { return m_pBatch; }
    void SetTexture(const std::shared_ptr<qim::cTexture>& texture) { m_pTexture = texture; }
    const std::shared_ptr<qim::cTexture>& GetTexture() const { return m_pTexture; }
    // Used by the next step's quads.
    void SetAxes(const qim::vec3& right, const qim::vec3& up) {
        m_Right = right;
        m_Up = up;
    }
    // Right from the matrix's first column, up from its second.
    void SetAxesFromMatrix(const qim::Matrix4& matrix);
    const qim::vec3& GetRight() const { return m_Right; }
    const qim::vec3& GetUp() const { return m_Up; }

    int GetCapacity() const { return m_iCapacity; }
    int GetQuadCount() const { return m_iQuadCount; }
    int GetHighWater() const { return m_iHighWater; }
    const qim::cVertex* GetVertices() const { return m_pVertices.get(); }

    // Straight to the device as a triangle list, when there are quads.
    void DrawTriangles() const;
    // The quads copied into the batch under the texture; what the batch
    // cannot take is dropped.
    void CopyIntoBatch() const;

protected:
    int m_iCapacity;
    qim::cRenderBatch* m_pBatch;
    std::unique_ptr<qim::cVertex[]> m_pVertices; // 6 per slot
    std::shared_ptr<qim::cTexture> m_pTexture;
    int32_t m_iQuadCount;
    qim::vec3 m_Right;
    qim::vec3 m_Up;
    int32_t m_iHighWater;
};

// The pool and the emitter list of one particle kind, and the step they share.
template <class TParticle, class TEmitter>
class cParticlePool : public cParticleSystemBase {
public:
    explicit cParticlePool(int capacity);
    ~cParticlePool() override;

    // The system takes the emitter; its index in the list.
    int AddEmitter(TEmitter* emitter);
    void Clear() override;
    bool HasLiveParticles() const override;
    bool HoldsEmitter(const TEmitter* emitter) const;

    const std::list<TEmitter*>& GetEmitters() const { return m_Emitters; }
    const std::vector<TParticle>& GetParticles() const { return m_vParticles; }

protected:
    // The step, with the kind's ageing and quad writing.
    template <class TKind>
    void Step(float dt, TKind& kind);

    std::list<TEmitter*> m_Emitters;
    std::vector<TParticle> m_vParticles;

private:
    // Emitters that want particles in the current step; kept to spare an
    // allocation per step.
    std::vector<TEmitter*> m_vSpawnList;
};

class cParticleSystem : public cParticlePool<Particle, ParticleEmitter> {
public:
    explicit cParticleSystem(int capacity);
    void Update(float dt) override;
};

// Rain: strips along the particle's angle, opaque white.
class cStreakParticleSystem : public cParticleSystem {
public:
    cStreakParticleSystem();
    void Update(float dt) override;
};

// Each particle shows the frame of its age from a texture of columns x rows
// frames, along a row and rows from the bottom.
class cAnimatedParticleSystem : public cParticleSystem {
public:
    explicit cAnimatedParticleSystem(int capacity);
    void Update(float dt) override;
    // Counts below 1 count as 1.
    void SetTiling(int columns, int rows);
    int GetColumns() const { return m_iColumns; }
    int GetRows() const { return m_iRows; }

private:
    int32_t m_iColumns;
    int32_t m_iRows;
    float m_fInvColumns;
    float m_fInvRows;
};

class cOrbitParticleSystem : public cParticlePool<OrbitParticle, cOrbitEmitter> {
public:
    cOrbitParticleSystem();
    void Update(float dt) override;
};
