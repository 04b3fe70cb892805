/*
 * Moves particles through fixed pools and turns the living ones into textured quads. An Update
 * packs the current axes into a small kind struct and calls Step, which asks each emitter how many
 * particles it wants, then walks the slots once, ageing and writing the living and refilling the
 * dead. The quads wait in the system's vertex array until DrawTriangles or CopyIntoBatch takes
 * them, so they show the state of the last step. The kinds differ only in how they age a particle
 * and lay its quad. Random numbers come from two file-wide seeds shared by all systems.
 */
#include "scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/draw2d.h"

using qim::cVertex;
using qim::vec3;

namespace {

const float kTwoPi = 6.2831855f;

// state = state x 69069 + 1; the value is its low 15 bits.
uint32_t g_uParticleSeed = 0;
// A series of its own, so that orbit beams do not shift the numbers that the other particles draw.
uint32_t g_uOrbitSeed = 0;

uint32_t NextValue(uint32_t& seed) {
    // Unsigned overflow wraps, which the generator relies on. From seed 0 the first state is 1 and
    // the second 69070, whose low 15 bits are 3534.
    seed = seed * 69069u + 1u;
    return seed & 0x7FFFu;
}

float Between(uint32_t& seed, float a, float b) {
    // r runs from 0 to 32767 / 32768 and stays below 1. Equal bounds give that bound but still use
    // up a number, so the series does not depend on the ranges.
    const float r = static_cast<float>(NextValue(seed)) / 32768.0f;
    return a + r * (b - a);
}

vec3 Add(const vec3& a, const vec3& b) { return vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3 Scale(const vec3& a, float f) { return vec3{a.x * f, a.y * f, a.z * f}; }

// Two triangles: K0 K1 K2 and K2 K1 K3.
void WriteQuad(cVertex* out, const vec3 corner[4], const float uv[4][2], uint32_t color) {
    // Corners run row by row here, not round the outline, so the shared diagonal is the one from
    // corner 1 to corner 2.
    static const int kOrder[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) {
        const int k = kOrder[i];
        out[i] = cVertex{corner[k].x, corner[k].y, corner[k].z, color, uv[k][0], uv[k][1]};
    }
}

const float kWholeTexture[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};

// Per byte of the ARGB words: colour 1 at birth (t = 2), colour 2 at half
// life (t = 1), colour 3 at death (t = 0).
uint32_t RampColor(const uint32_t colors[3], float t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float c1 = static_cast<float>((colors[0] >> shift) & 0xFFu);
        const float c2 = static_cast<float>((colors[1] >> shift) & 0xFFu);
        const float c3 = static_cast<float>((colors[2] >> shift) & 0xFFu);
        // Two straight blends that meet at t = 1. For a byte of 255 at birth, 128 at half life and
        // 0 at death, t = 1.5 gives 191.5, cut to 191, and t = 0.5 gives 64.
        const float c = t > 1.0f ? c1 * (t - 1.0f) + c2 * (2.0f - t) : c2 * t + c3 * (1.0f - t);
        out |= (static_cast<uint32_t>(qim::TruncToInt(c)) & 0xFFu) << shift;
    }
    return out;
}

uint32_t ParticleColor(const Particle& p) {
    if (p.m_bAlphaOnly) {
        // White at full alpha until the last second of life, then fading with what is left: a life
        // of 0.5 gives alpha 127.
        const float a = std::min(std::max(p.m_fLife, 0.0f), 1.0f);
        return (static_cast<uint32_t>(qim::TruncToInt(a * 255.0f)) << 24) | 0x00FFFFFFu;
    }
    // Runs from 2 at birth to 0 at death: 3 seconds left of 4 give 1.5. A total life of 0 would
    // divide by zero and counts as death.
    const float t = p.m_fTotalLife > 0.0f ? 2.0f * p.m_fLife / p.m_fTotalLife : 0.0f;
    return RampColor(p.m_aColors, t);
}

// The emitter's count and burst bookkeeping once a particle came from it.
void CountSpawn(sEmitterState& emitter) {
    --emitter.m_iEmitCount;
    ++emitter.m_iParticleCount;
    // A burst is finished only when its whole count is out. One that wants 20 but finds 8 free
    // slots keeps 12 for the next step.
    if ((emitter.m_uFlags & EMITTER_BURST) && emitter.m_iEmitCount <= 0)
        emitter.m_uFlags |= EMITTER_FINISHED;
}

// The order of the draws is part of the result: after ResetParticleRandom the same steps give the
// same particles only while the numbers are taken in this order. A radius of 0 skips two draws, so
// it also shifts all that follow.
void InitParticle(Particle& p, ParticleEmitter& e) {
    uint32_t& seed = g_uParticleSeed;
    p.m_fLife = Between(seed, e.m_fLifeMin, e.m_fLifeMax);
    p.m_fTotalLife = p.m_fLife;
    p.m_fSize = Between(seed, e.m_fSizeMin, e.m_fSizeMax);
    p.m_fAspect = e.m_fAspect;
    p.m_fGrowth = e.m_fGrowth;
    p.m_Position = e.m_Position;
    if (e.m_fRadius != 0.0f) {
        // The two offsets are independent, so births fill a square and not a disc. With radius 24
        // a draw of 24576 gives (0.75 - 0.5) * 2 * 24 = 12.
        const float dy = (static_cast<float>(NextValue(seed)) / 32768.0f - 0.5f) * 2.0f * e.m_fRadius;
        const float dx = (static_cast<float>(NextValue(seed)) / 32768.0f - 0.5f) * 2.0f * e.m_fRadius;
        p.m_Position = vec3{e.m_Position.x + dx, e.m_Position.y + dy, e.m_Position.z};
    }
    p.m_Velocity.z = Between(seed, e.m_VelocityMin.z, e.m_VelocityMax.z);
    p.m_Velocity.y = Between(seed, e.m_VelocityMin.y, e.m_VelocityMax.y);
    p.m_Velocity.x = Between(seed, e.m_VelocityMin.x, e.m_VelocityMax.x);
    p.m_Acceleration = e.m_Acceleration;
    p.m_bAlphaOnly = e.m_bAlphaOnly;
    for (int i = 0; i < 3; ++i)
        p.m_aColors[i] = e.m_aColors[i];
    p.m_fAngle = Between(seed, e.m_fAngleMin, e.m_fAngleMax);
    p.m_fAngularSpeed = Between(seed, e.m_fAngularSpeedMin, e.m_fAngularSpeedMax);
    CountSpawn(e);
}

void InitParticle(OrbitParticle& p, cOrbitEmitter& e) {
    uint32_t& seed = g_uOrbitSeed;
    p.m_fLife = Between(seed, e.m_fLifeMin, e.m_fLifeMax);
    p.m_fTotalLife = p.m_fLife;
    p.m_fAngle = Between(seed, e.m_fAngleMin, e.m_fAngleMax);
    p.m_fAngularSpeed = Between(seed, e.m_fAngularSpeedMin, e.m_fAngularSpeedMax);
    // Beams reach between half the emitter's radius and the whole of it.
    p.m_fOrbitRadius = Between(seed, e.m_fRadius / 2.0f, e.m_fRadius);
    p.m_fWidth = e.m_fWidth;
    p.m_fWidthGrowth = e.m_fWidthGrowth;
    // Nine rows to pick from; the ninth starts at v = 1 and wraps.
    p.m_Texture = qim::sRectF{0.0f, 0.0f, 1.0f, 0.125f};
    p.m_Texture.y += static_cast<float>(NextValue(seed) % 9u) * 0.125f;
    p.m_Centre = e.m_Centre;
    // The beam reads this emitter while it lives, so the emitter must not be deleted before its
    // last beam is gone; IsDone waits for that.
    p.m_pEmitter = &e;
    CountSpawn(e);
}

// The ageing and the quads of each kind.
struct sPlainKind {
    vec3 R, U;

    static void Age(Particle& p, float dt) {
        p.m_fLife -= dt;
        if (p.m_fLife <= 0.0f) {
            // Step still writes a quad for a particle that dies in this step; size 0 collapses it
            // to a point.
            p.m_fSize = 0.0f;
            return;
        }
        // Velocity first, then position with the new velocity: from rest, an acceleration of 10
        // over 0.1 seconds gives velocity 1 and a move of 0.1 in the same step.
        p.m_Velocity = Add(p.m_Velocity, Scale(p.m_Acceleration, dt));
        p.m_Position = Add(p.m_Position, Scale(p.m_Velocity, dt));
        // Stopped at 0, because a negative size would mirror the quad and let it grow again.
        p.m_fSize = std::max(p.m_fSize + p.m_fGrowth * dt, 0.0f);
        p.m_fAngle += p.m_fAngularSpeed * dt;
    }
    void Write(const Particle& p, cVertex* out) const {
        vec3 r = R, u = U;
        // An exact 0 keeps the quad unturned whatever the angle.
        if (p.m_fAngularSpeed != 0.0f) {
            const float c = std::cos(p.m_fAngle), s = std::sin(p.m_fAngle);
            // The two axes are turned together within their own plane, so they stay at right
            // angles if they were so before.
            r = Add(Scale(R, c), Scale(U, s));
            u = Add(Scale(U, c), Scale(R, -s));
        }
        // The size is half the side: with axes of length 1, size 8 gives a quad 16 across, centred
        // on the position.
        const float sz = p.m_fSize;
        const vec3& P = p.m_Position;
        const vec3 corner[4] = {Add(P, Scale(Add(r, u), -sz)), Add(P, Scale(Add(r, Scale(u, -1.0f)), sz)),
                                Add(P, Scale(Add(u, Scale(r, -1.0f)), sz)), Add(P, Scale(Add(r, u), sz))};
        WriteQuad(out, corner, kWholeTexture, ParticleColor(p));
    }
};

struct sStreakKind {
    vec3 R, U;

    static void Age(Particle& p, float dt) { sPlainKind::Age(p, dt); }
    void Write(const Particle& p, cVertex* out) const {
        // The streak's length is size times this factor, which shrinks during the last second.
        // Size 4, aspect 5 and a life of 0.5 give a factor of 2.5 and a length of 10.
        const float k = p.m_fLife > 1.0f ? p.m_fAspect : p.m_fAspect * p.m_fLife;
        const float c = std::cos(p.m_fAngle), s = std::sin(p.m_fAngle);
        // d points along the streak and n across it. The quad starts at the position and runs
        // forward along d, with the size to either side.
        const vec3 d = Add(Scale(R, c), Scale(U, s));
        const vec3 n = Add(Scale(R, s), Scale(U, -c));
        const float w = p.m_fSize;
        const float length = p.m_fSize * k;
        const vec3& P = p.m_Position;
        const vec3 corner[4] = {Add(P, Scale(n, w)), Add(Add(P, Scale(d, length)), Scale(n, w)), Add(P, Scale(n, -w)),
                                Add(Add(P, Scale(d, length)), Scale(n, -w))};
        // The particle's own colours and m_bAlphaOnly play no part here; the texture shows
        // unchanged.
        WriteQuad(out, corner, kWholeTexture, 0xFFFFFFFFu);
    }
};

struct sAnimatedKind {
    vec3 R, U;
    int columns, rows;
    float invColumns;

    static void Age(Particle& p, float dt) { sPlainKind::Age(p, dt); }
    void Write(const Particle& p, cVertex* out) const {
        const float sz = p.m_fSize;
        const vec3& P = p.m_Position;
        const vec3 corner[4] = {Add(P, Scale(Add(R, U), -sz)), Add(P, Scale(Add(R, Scale(U, -1.0f)), sz)),
                                Add(P, Scale(Add(U, Scale(R, -1.0f)), sz)), Add(P, Scale(Add(R, U), sz))};
        // Once life has run out, this reaches 1 or more and the frame lies past the last tile, but
        // the size is 0 by then and no tile shows.
        const float age = p.m_fTotalLife > 0.0f ? 1.0f - p.m_fLife / p.m_fTotalLife : 0.0f;
        // Frames run along a row and then to the next. With 4 columns and 2 rows, 1 second left of
        // 4 gives 0.75 * 8 = 6, so column 2 of row 1, with u from 0.5 to 0.75.
        const int frame = qim::TruncToInt(age * static_cast<float>(columns) * static_cast<float>(rows));
        const int column = frame % columns;
        const int row = frame / columns;
        const float u0 = static_cast<float>(column) / static_cast<float>(columns);
        const float u1 = u0 + invColumns;
        // Row 0 lies at the high end of v: of two rows it covers 0.5 to 1, and row 1 covers 0 to
        // 0.5.
        const float vLow = 1.0f - static_cast<float>(row + 1) / static_cast<float>(rows);
        const float vHigh = 1.0f - static_cast<float>(row) / static_cast<float>(rows);
        const float uv[4][2] = {{u0, vLow}, {u1, vLow}, {u0, vHigh}, {u1, vHigh}};
        WriteQuad(out, corner, uv, 0xFFFFFFFFu);
    }
};

struct sOrbitKind {
    vec3 R, U;

    static void Age(OrbitParticle& p, float dt) {
        p.m_fLife -= dt;
        // The beam follows its emitter's centre for as long as it lives, even in the step in which
        // it dies.
        if (p.m_pEmitter)
            p.m_Centre = p.m_pEmitter->m_Centre;
        if (p.m_fLife <= 0.0f) {
            p.m_fWidth = 0.0f;
            if (p.m_pEmitter)
                --p.m_pEmitter->m_iParticleCount;
            // The count has just gone down and the emitter may be deleted at the next step, so the
            // link must not outlive the beam.
            p.m_pEmitter = nullptr;
            return;
        }
        p.m_fAngle += p.m_fAngularSpeed * dt;
        // The overshoot is dropped, not carried: 6.3 becomes 0. The lower end goes to a full turn
        // in the same way, which is the same direction.
        if (p.m_fAngle >= kTwoPi)
            p.m_fAngle = 0.0f;
        else if (p.m_fAngle <= 0.0f)
            p.m_fAngle = kTwoPi;
        p.m_fWidth += p.m_fWidthGrowth * dt;
    }
    void Write(const OrbitParticle& p, cVertex* out) const {
        const float c = std::cos(p.m_fAngle), s = std::sin(p.m_fAngle);
        const vec3& M = p.m_Centre;
        // The beam runs from the centre M to the outer end E, with the width to either side along
        // T.
        const vec3 E = Add(M, Scale(Add(Scale(R, c), Scale(U, s)), p.m_fOrbitRadius));
        const vec3 T = Add(Scale(R, s), Scale(U, -c));
        const float w = p.m_fWidth;
        const vec3 corner[4] = {Add(M, Scale(T, w)), Add(E, Scale(T, w)), Add(M, Scale(T, -w)), Add(E, Scale(T, -w))};
        const qim::sRectF& t = p.m_Texture;
        const float uv[4][2] = {
            {t.x, t.y}, {t.x + t.width, t.y}, {t.x, t.y + t.height}, {t.x + t.width, t.y + t.height}};
        // Fades in over half a second and out over the last quarter.
        const float elapsed = p.m_fTotalLife - p.m_fLife;
        // A quarter of a second after birth g is 0.5, and again with an eighth of a second left;
        // both give grey 127. The fade-in is tested first, so it wins in a life too short for
        // both. Brightness sits in the colour bytes while alpha stays 255.
        float g = 1.0f;
        if (elapsed < 0.5f)
            g = 2.0f * elapsed;
        else if (p.m_fLife < 0.25f)
            g = 4.0f * p.m_fLife;
        const uint32_t grey = static_cast<uint32_t>(qim::TruncToInt(g * 255.0f)) & 0xFFu;
        WriteQuad(out, corner, uv, 0xFF000000u | (grey << 16) | (grey << 8) | grey);
    }
};

// Whether the emitter leaves its system at this step. A Particle keeps no
// link to its emitter, so only its own count tells; an orbit beam reads its
// emitter's centre while it lives, so an orbit emitter waits for its last
// beam whatever its flags say.
bool IsDone(const ParticleEmitter& e) {
    if (!(e.m_uFlags & EMITTER_FINISHED))
        return false;
    return !(e.m_uFlags & EMITTER_KEEP_UNTIL_EMPTY) || e.m_iParticleCount == 0;
}

bool IsDone(const cOrbitEmitter& e) { return (e.m_uFlags & EMITTER_FINISHED) && e.m_iParticleCount <= 0; }

} // namespace

// Affects every system, since the seeds are shared; particles already out keep their values.
void ResetParticleRandom() {
    g_uParticleSeed = 0;
    g_uOrbitSeed = 0;
}

// --- the drawing side -------------------------------------------------------

cParticleSystemBase::cParticleSystemBase(int capacity)
    : m_iCapacity(std::max(capacity, 0)),
      m_pBatch(nullptr),
      m_pVertices(new cVertex[static_cast<size_t>(std::max(capacity, 0)) * 6]()),
      m_iQuadCount(0),
      m_Right{0.0f, 0.0f, 0.0f},
      m_Up{0.0f, 0.0f, 0.0f},
      m_iHighWater(0) {}

cParticleSystemBase::~cParticleSystemBase() = default;

void cParticleSystemBase::SetAxesFromMatrix(const qim::Matrix4& m) {
    // The first index runs, so each axis is taken from one value of the second. The axes are not
    // normalised: a scale in the matrix also scales the quads.
    m_Right = vec3{m.m[0][0], m.m[1][0], m.m[2][0]};
    m_Up = vec3{m.m[0][1], m.m[1][1], m.m[2][1]};
}

void cParticleSystemBase::DrawTriangles() const {
    // Each quad is two triangles of three vertices of its own, without an index list.
    if (m_iQuadCount > 0)
        qim::DrawTriangles(m_pTexture, m_iQuadCount * 2, m_iQuadCount * 6, m_pVertices.get());
}

void cParticleSystemBase::CopyIntoBatch() const {
    if (!m_pBatch || m_iQuadCount <= 0)
        return;
    // In pieces the batch can always take; each piece is whole quads.
    const int pieceQuads = qim::cRenderBatch::kMaxVertices / 6;
    for (int first = 0; first < m_iQuadCount; first += pieceQuads) {
        const int quads = std::min(pieceQuads, m_iQuadCount - first);
        cVertex* out = m_pBatch->Reserve(m_pTexture, quads * 6);
        // When the batch refuses a piece, that piece and the rest are left out for this call; the
        // pieces already copied stay.
        if (!out)
            return;
        std::copy(m_pVertices.get() + first * 6, m_pVertices.get() + (first + quads) * 6, out);
    }
}

// --- the pool -------------------------------------------------------------------

template <class TParticle, class TEmitter>
cParticlePool<TParticle, TEmitter>::cParticlePool(int capacity)
    : cParticleSystemBase(capacity),
      m_vParticles(static_cast<size_t>(m_iCapacity), TParticle()) {}

template <class TParticle, class TEmitter>
cParticlePool<TParticle, TEmitter>::~cParticlePool() {
    // The pool owns its emitters from AddEmitter on, so they must come from new and must not be
    // deleted elsewhere.
    for (TEmitter* emitter : m_Emitters)
        delete emitter;
}

template <class TParticle, class TEmitter>
int cParticlePool<TParticle, TEmitter>::AddEmitter(TEmitter* emitter) {
    m_Emitters.push_back(emitter);
    // The index holds only until an earlier emitter leaves, since erasing moves the later ones
    // down.
    return static_cast<int>(m_Emitters.size()) - 1;
}

template <class TParticle, class TEmitter>
void cParticlePool<TParticle, TEmitter>::Clear() {
    for (TEmitter* emitter : m_Emitters)
        delete emitter;
    m_Emitters.clear();
    // A life of 0 is enough to free a slot. An orbit particle may still hold a link to a deleted
    // emitter, but it is read only while the life is above 0, and a new spawn replaces it.
    for (TParticle& p : m_vParticles)
        p.m_fLife = 0.0f;
    m_iHighWater = 0;
}

template <class TParticle, class TEmitter>
bool cParticlePool<TParticle, TEmitter>::HasLiveParticles() const {
    for (const TParticle& p : m_vParticles)
        if (p.m_fLife > 0.0f)
            return true;
    return false;
}

template <class TParticle, class TEmitter>
bool cParticlePool<TParticle, TEmitter>::HoldsEmitter(const TEmitter* emitter) const {
    // Only addresses are compared, so the emitter asked about need not exist any more.
    return std::find(m_Emitters.begin(), m_Emitters.end(), emitter) != m_Emitters.end();
}

// One step for any kind: first settle the emitters, then walk the slots. The kind supplies Age and
// Write, while the overloads of IsDone and InitParticle follow from the emitter and particle
// types.
template <class TParticle, class TEmitter>
template <class TKind>
void cParticlePool<TParticle, TEmitter>::Step(float dt, TKind& kind) {
    m_iQuadCount = 0;

    // The emitters: which leave, and how many particles each wants now.
    m_vSpawnList.clear();
    for (auto it = m_Emitters.begin(); it != m_Emitters.end();) {
        TEmitter* e = *it;
        // Tested before any spawning, so a burst that ran out in the last step leaves in this one.
        // Pointers to it held elsewhere are dead from here on.
        if (IsDone(*e)) {
            delete e;
            it = m_Emitters.erase(it);
            continue;
        }
        const bool finished = (e->m_uFlags & EMITTER_FINISHED) != 0;
        // An interval of 0 means off, and catching it here also keeps it out of the divisions
        // below.
        if (finished || e->m_fInterval == 0.0f) {
            e->m_iEmitCount = 0;
        } else if (e->m_uFlags & EMITTER_BURST) {
            // A burst wants a whole second's worth at once: interval 0.0625 gives 16. A count left
            // over from the last step is kept and not topped up.
            if (e->m_iEmitCount == 0)
                e->m_iEmitCount = qim::TruncToInt(1.0f / e->m_fInterval);
        } else {
            // A backlog that found no free slot last time is dropped; the
            // fraction of an interval carries over.
            e->m_fTimer += dt;
            // With interval 0.25, a timer at 0.1 and a step of 0.5, 0.6 / 0.25 gives 2 particles
            // and leaves 0.1 on the timer.
            const int n = qim::TruncToInt(e->m_fTimer / e->m_fInterval);
            e->m_iEmitCount = n;
            e->m_fTimer -= static_cast<float>(n) * e->m_fInterval;
        }
        if (e->m_iEmitCount > 0)
            m_vSpawnList.push_back(e);
        ++it;
    }

    // The slots: age the living, fill the dead from the spawn list in turn.
    cVertex* vertices = m_pVertices.get();
    // No slot above this one was in use after the last step, which is what allows the early break
    // below.
    const int previousHigh = m_iHighWater;
    int noted = -1;
    size_t current = 0;
    for (int i = 0; i < m_iCapacity; ++i) {
        TParticle& p = m_vParticles[static_cast<size_t>(i)];
        if (p.m_fLife > 0.0f) {
            TKind::Age(p, dt);
            // Quads are packed without gaps, so the quad's index is m_iQuadCount and not the
            // slot's.
            kind.Write(p, vertices + m_iQuadCount * 6);
            ++m_iQuadCount;
            noted = i;
        } else if (!m_vSpawnList.empty()) {
            TEmitter* e = m_vSpawnList[current];
            // A new particle is neither aged nor written in this step; its first quad comes with
            // the next one.
            InitParticle(p, *e);
            noted = i;
            // Emitters take turns, one particle each: if A wants 3 and B wants 1, the free slots
            // go A, B, A, A. Erasing brings the next emitter to the current index, so the index
            // then stays.
            if (e->m_iEmitCount > 0)
                ++current;
            else
                m_vSpawnList.erase(m_vSpawnList.begin() + static_cast<std::ptrdiff_t>(current));
            if (current >= m_vSpawnList.size())
                current = 0;
        } else if (i >= previousHigh) {
            // Nothing is left to spawn and no living particle lies further up, so the rest of the
            // pool can be skipped.
            break;
        }
    }
    // Particles that died in this step are included, which at worst makes the next walk a little
    // longer.
    m_iHighWater = noted < 0 ? 0 : noted;
}

// The member bodies are defined in this source file, so other files can link against the pools
// only for the types named here.
template class cParticlePool<Particle, ParticleEmitter>;
template class cParticlePool<OrbitParticle, cOrbitEmitter>;

// --- the four kinds ---------------------------------------------------------

cParticleSystem::cParticleSystem(int capacity) : cParticlePool<Particle, ParticleEmitter>(capacity) {}

void cParticleSystem::Update(float dt) {
    sPlainKind kind{m_Right, m_Up};
    Step(dt, kind);
}

// The pool is fixed at 550 slots; spawns beyond that wait or are dropped as Step decides.
cStreakParticleSystem::cStreakParticleSystem() : cParticleSystem(550) {}

void cStreakParticleSystem::Update(float dt) {
    sStreakKind kind{m_Right, m_Up};
    Step(dt, kind);
}

cAnimatedParticleSystem::cAnimatedParticleSystem(int capacity)
    : cParticleSystem(capacity),
      m_iColumns(1),
      m_iRows(1),
      m_fInvColumns(1.0f),
      m_fInvRows(1.0f) {}

void cAnimatedParticleSystem::SetTiling(int columns, int rows) {
    // At least one tile each way, because Write divides by both numbers.
    m_iColumns = std::max(columns, 1);
    m_iRows = std::max(rows, 1);
    m_fInvColumns = 1.0f / static_cast<float>(m_iColumns);
    m_fInvRows = 1.0f / static_cast<float>(m_iRows);
}

void cAnimatedParticleSystem::Update(float dt) {
    // Built afresh for each step, so a new tiling or new axes take effect at the next Update.
    sAnimatedKind kind{m_Right, m_Up, m_iColumns, m_iRows, m_fInvColumns};
    Step(dt, kind);
}

cOrbitParticleSystem::cOrbitParticleSystem() : cParticlePool<OrbitParticle, cOrbitEmitter>(30) {}

void cOrbitParticleSystem::Update(float dt) {
    // The beams turn in the plane of the two axes, so these set the plane of the orbit as well as
    // the facing of the quads.
    sOrbitKind kind{m_Right, m_Up};
    Step(dt, kind);
}
