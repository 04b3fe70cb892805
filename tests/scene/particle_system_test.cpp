// The particle systems stepped by hand with fixed time steps and the
// particle generators started from 0: emission counts and carry-over,
// bursts, the ageing and the quads of each kind, the orbit beams and their
// emitters, the slot walk's high-water mark.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "scene/particle_system.h"

namespace {

using qim::cVertex;
using qim::vec3;

const vec3 kRight = {1.0f, 0.0f, 0.0f};
const vec3 kUp = {0.0f, 1.0f, 0.0f};

// The particle generator's values from 0 on: state x 69069 + 1, low 15 bits.
std::vector<uint32_t> GeneratorValues(int n) {
    std::vector<uint32_t> values;
    uint32_t seed = 0;
    for (int i = 0; i < n; ++i) {
        seed = seed * 69069u + 1u;
        values.push_back(seed & 0x7FFFu);
    }
    return values;
}

float Fraction(uint32_t value) { return static_cast<float>(value) / 32768.0f; }

// An emitter whose ranges are single values.
ParticleEmitter* FixedEmitter(float rate, float life = 2.0f, float size = 3.0f) {
    ParticleEmitter* e = new ParticleEmitter();
    e->m_fInterval = rate == 0.0f ? 0.0f : 1.0f / rate;
    e->m_fLifeMin = e->m_fLifeMax = life;
    e->m_fSizeMin = e->m_fSizeMax = size;
    return e;
}

int LiveCount(const cParticleSystem& system) {
    int n = 0;
    for (const Particle& p : system.GetParticles())
        n += p.m_fLife > 0.0f ? 1 : 0;
    return n;
}

class ParticleSystems : public ::testing::Test {
protected:
    void SetUp() override { ResetParticleRandom(); }
};

TEST_F(ParticleSystems, EmissionCountsAndCarryOver) {
    struct sCase {
        const char* m_pName;
        float m_fRate;
        float m_fTimer;
        float m_fDt;
        int m_iSpawned;
        float m_fTimerAfter;
    };
    const sCase cases[] = {
        {"rate 4 over half a second", 4.0f, 0.0f, 0.5f, 2, 0.0f},
        {"rate 4 over 0.3 s keeps 0.05 s", 4.0f, 0.0f, 0.3f, 1, 0.05f},
        {"a started timer spawns at once", 4.0f, 0.25f, 0.01f, 1, 0.01f},
        {"rate 0 never emits", 0.0f, 0.0f, 5.0f, 0, 0.0f},
    };
    for (const sCase& c : cases) {
        cParticleSystem system(16);
        ParticleEmitter* e = FixedEmitter(c.m_fRate);
        e->m_fTimer = c.m_fTimer;
        system.AddEmitter(e);
        system.Update(c.m_fDt);
        EXPECT_EQ(LiveCount(system), c.m_iSpawned) << c.m_pName;
        EXPECT_NEAR(e->m_fTimer, c.m_fTimerAfter, 1e-6f) << c.m_pName;
        EXPECT_EQ(e->m_iParticleCount, c.m_iSpawned) << c.m_pName;
    }
}

TEST_F(ParticleSystems, ABacklogWithoutFreeSlotsIsDropped) {
    cParticleSystem system(2);
    ParticleEmitter* e = FixedEmitter(8.0f, 100.0f);
    system.AddEmitter(e);
    system.Update(1.0f); // wants 8, two slots
    EXPECT_EQ(LiveCount(system), 2);
    EXPECT_NEAR(e->m_fTimer, 0.0f, 1e-5f);
    system.Update(0.05f); // nothing owed from before
    EXPECT_EQ(e->m_iParticleCount, 2);
}

TEST_F(ParticleSystems, BurstsSpawnOnceAcrossStepsThenLeave) {
    // Single-precision: 1 / (1 / 30) is just below 30.
    {
        cParticleSystem system(64);
        ParticleEmitter* e = FixedEmitter(30.0f);
        e->m_uFlags = EMITTER_BURST;
        system.AddEmitter(e);
        system.Update(0.0f);
        EXPECT_EQ(LiveCount(system), 29);
        EXPECT_TRUE(e->m_uFlags & EMITTER_FINISHED);
        system.Update(0.0f);
        EXPECT_TRUE(system.GetEmitters().empty());
    }
    // Rate 16 into 10 free slots: 10 now, 6 in the next steps.
    {
        cParticleSystem system(10);
        ParticleEmitter* e = FixedEmitter(16.0f, 0.15f);
        e->m_uFlags = EMITTER_BURST;
        system.AddEmitter(e);
        system.Update(0.1f);
        EXPECT_EQ(LiveCount(system), 10);
        EXPECT_EQ(e->m_iEmitCount, 6);
        EXPECT_FALSE(e->m_uFlags & EMITTER_FINISHED);
        system.Update(0.1f); // all ten still live
        system.Update(0.1f); // all ten die and make room
        EXPECT_EQ(LiveCount(system), 0);
        system.Update(0.01f);
        EXPECT_EQ(LiveCount(system), 6);
        EXPECT_EQ(e->m_iParticleCount, 16);
        EXPECT_TRUE(e->m_uFlags & EMITTER_FINISHED);
        system.Update(0.01f);
        EXPECT_TRUE(system.GetEmitters().empty());
    }
    // Kept until empty: a burst that spawned stays listed.
    {
        cParticleSystem system(8);
        ParticleEmitter* e = FixedEmitter(4.0f);
        e->m_uFlags = EMITTER_BURST | EMITTER_KEEP_UNTIL_EMPTY;
        system.AddEmitter(e);
        system.Update(0.0f);
        system.Update(0.0f);
        system.Update(0.0f);
        EXPECT_EQ(system.GetEmitters().size(), 1u);
        EXPECT_EQ(LiveCount(system), 4);
    }
}

TEST_F(ParticleSystems, AFreeParticleMovesAgesAndFadesByItsFormulas) {
    cParticleSystem system(4);
    system.SetAxes(kRight, kUp);
    ParticleEmitter* e = FixedEmitter(1.0f);
    e->m_fTimer = e->m_fInterval;
    e->m_Position = vec3{100.0f, 50.0f, 0.0f};
    e->m_VelocityMin = e->m_VelocityMax = vec3{10.0f, 0.0f, 0.0f};
    e->m_Acceleration = vec3{0.0f, -2.0f, 0.0f};
    system.AddEmitter(e);

    system.Update(0.5f); // spawned, neither moved nor drawn
    EXPECT_EQ(system.GetQuadCount(), 0);
    system.Update(0.5f);
    ASSERT_EQ(system.GetQuadCount(), 1);
    const Particle& p = system.GetParticles()[0];
    EXPECT_EQ(p.m_fLife, 1.5f);
    // The velocity first, then the position with the new velocity.
    EXPECT_EQ(p.m_Velocity.y, -1.0f);
    EXPECT_EQ(p.m_Position.x, 105.0f);
    EXPECT_EQ(p.m_Position.y, 49.5f);
    // K0 K1 K2, K2 K1 K3 around the position, 3 units each way.
    const cVertex* v = system.GetVertices();
    const float want[6][4] = {{102.0f, 46.5f, 0.0f, 0.0f}, {108.0f, 46.5f, 1.0f, 0.0f}, {102.0f, 52.5f, 0.0f, 1.0f},
                              {102.0f, 52.5f, 0.0f, 1.0f}, {108.0f, 46.5f, 1.0f, 0.0f}, {108.0f, 52.5f, 1.0f, 1.0f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_EQ(v[i].y, want[i][1]) << i;
        EXPECT_EQ(v[i].u, want[i][2]) << i;
        EXPECT_EQ(v[i].v, want[i][3]) << i;
        EXPECT_EQ(v[i].color, 0xFFFFFFFFu) << "more than a second left: opaque white";
    }
    EXPECT_EQ(system.GetHighWater(), 1);

    system.Update(0.5f);
    system.Update(0.5f);
    EXPECT_EQ(system.GetParticles()[0].m_fLife, 0.5f);
    EXPECT_EQ(system.GetVertices()[0].color, 0x7FFFFFFFu);
    system.Update(0.5f); // its last step: still written, without area
    EXPECT_EQ(system.GetParticles()[0].m_fSize, 0.0f);
    EXPECT_EQ(system.GetVertices()[0].x, system.GetVertices()[5].x);
}

TEST_F(ParticleSystems, RandomDrawsComeInTheirOrder) {
    cParticleSystem system(1);
    ParticleEmitter* e = FixedEmitter(1.0f);
    e->m_fTimer = 1.0f;
    e->m_fLifeMin = 1.0f;
    e->m_fLifeMax = 3.0f;
    e->m_fSizeMin = 2.0f;
    e->m_fSizeMax = 4.0f;
    e->m_fRadius = 10.0f;
    e->m_VelocityMin = vec3{0.0f, 0.0f, 0.0f};
    e->m_VelocityMax = vec3{8.0f, 16.0f, 32.0f};
    e->m_fAngleMax = 1.0f;
    e->m_fAngularSpeedMax = 2.0f;
    system.AddEmitter(e);
    system.Update(0.0f);
    const std::vector<uint32_t> r = GeneratorValues(9);
    const Particle& p = system.GetParticles()[0];
    EXPECT_EQ(p.m_fLife, 1.0f + Fraction(r[0]) * 2.0f);
    EXPECT_EQ(p.m_fTotalLife, p.m_fLife);
    EXPECT_EQ(p.m_fSize, 2.0f + Fraction(r[1]) * 2.0f);
    // A square around the emitter: y first, then x.
    EXPECT_EQ(p.m_Position.y, (Fraction(r[2]) - 0.5f) * 2.0f * 10.0f);
    EXPECT_EQ(p.m_Position.x, (Fraction(r[3]) - 0.5f) * 2.0f * 10.0f);
    // Velocity z, then y, then x.
    EXPECT_EQ(p.m_Velocity.z, Fraction(r[4]) * 32.0f);
    EXPECT_EQ(p.m_Velocity.y, Fraction(r[5]) * 16.0f);
    EXPECT_EQ(p.m_Velocity.x, Fraction(r[6]) * 8.0f);
    EXPECT_EQ(p.m_fAngle, Fraction(r[7]));
    EXPECT_EQ(p.m_fAngularSpeed, Fraction(r[8]) * 2.0f);
}

TEST_F(ParticleSystems, QuadsTurnOnlyWithAnAngularSpeedAndRampTheirColours) {
    cParticleSystem system(2);
    system.SetAxes(kRight, kUp);
    ParticleEmitter* e = FixedEmitter(2.0f, 4.0f, 1.0f);
    e->m_fTimer = 1.0f;
    e->m_fAngleMin = e->m_fAngleMax = 1.5707964f; // a quarter turn
    e->m_bAlphaOnly = false;
    e->m_aColors[0] = 0xFFFF0000u;
    e->m_aColors[1] = 0x8000FF00u;
    e->m_aColors[2] = 0x000000FFu;
    system.AddEmitter(e);
    system.Update(0.0f);
    ASSERT_EQ(LiveCount(system), 2);
    // Slot 0 turns, slot 1 keeps its angle but does not turn.
    const_cast<Particle&>(system.GetParticles()[0]).m_fAngularSpeed = 1e-9f;
    system.Update(2.0f); // half its life gone: colour 2
    ASSERT_EQ(system.GetQuadCount(), 2);
    const cVertex* turned = system.GetVertices();
    const cVertex* plain = turned + 6;
    // Unturned K0 sits at (-1, -1); a quarter turn takes it to (1, -1).
    EXPECT_EQ(plain[0].x, -1.0f);
    EXPECT_EQ(plain[0].y, -1.0f);
    EXPECT_NEAR(turned[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned[0].y, -1.0f, 1e-5f);
    EXPECT_EQ(plain[0].color, 0x8000FF00u);

    system.Update(1.0f); // a quarter left: halfway from colour 2 to colour 3
    EXPECT_EQ(system.GetVertices()[0].color, 0x40007F7Fu);
}

TEST_F(ParticleSystems, StreaksLieAlongTheirAngleAndShortenAtTheEnd) {
    cStreakParticleSystem rain;
    EXPECT_EQ(rain.GetCapacity(), 550);
    rain.SetAxes(kRight, kUp);
    ParticleEmitter* e = FixedEmitter(1.0f, 3.0f, 2.0f);
    e->m_fTimer = 1.0f;
    e->m_fAspect = 5.0f;
    e->m_fAngleMin = e->m_fAngleMax = -1.5707964f; // falling straight down
    rain.AddEmitter(e);
    rain.Update(0.0f);
    rain.Update(1.0f);
    // Life 2: the full length 2 x 5 downwards, 2 wide.
    const cVertex* v = rain.GetVertices();
    EXPECT_NEAR(v[0].x, -2.0f, 1e-5f);  // K0 = P + w n, n = (-1, 0)
    EXPECT_NEAR(v[1].y, -10.0f, 1e-5f); // K1 = P + L d + w n
    EXPECT_NEAR(v[5].x, 2.0f, 1e-5f);   // K3 = P + L d - w n
    EXPECT_NEAR(v[5].y, -10.0f, 1e-5f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    rain.Update(1.5f); // half a second left: half the length
    EXPECT_NEAR(rain.GetVertices()[1].y, -5.0f, 1e-5f);
}

TEST_F(ParticleSystems, AnimatedParticlesShowTheFrameOfTheirAge) {
    cAnimatedParticleSystem flames(1);
    flames.SetTiling(4, 2);
    flames.SetAxes(kRight, kUp);
    ParticleEmitter* e = FixedEmitter(1.0f, 8.0f, 1.0f);
    e->m_fTimer = 1.0f;
    flames.AddEmitter(e);
    flames.Update(0.0f);
    struct sStep {
        float m_fDt;
        float m_fU0, m_fV0; // K0's texture corner
    };
    // 8 seconds over 8 frames: frame k after k seconds; rows from the bottom.
    const sStep steps[] = {
        {0.5f, 0.0f, 0.5f},  // frame 0: column 0, row 0 (the top half)
        {1.0f, 0.25f, 0.5f}, // frame 1
        {3.0f, 0.0f, 0.0f},  // frame 4: column 0, row 1
        {3.0f, 0.75f, 0.0f}, // frame 7
    };
    for (const sStep& s : steps) {
        flames.Update(s.m_fDt);
        const cVertex* v = flames.GetVertices();
        EXPECT_EQ(v[0].u, s.m_fU0);
        EXPECT_EQ(v[0].v, s.m_fV0);
        EXPECT_EQ(v[5].u, s.m_fU0 + 0.25f); // K3
        EXPECT_EQ(v[5].v, s.m_fV0 + 0.5f);
    }
    // A tiling of 0 counts as 1.
    flames.SetTiling(0, 0);
    EXPECT_EQ(flames.GetColumns(), 1);
    EXPECT_EQ(flames.GetRows(), 1);
}

TEST_F(ParticleSystems, OrbitBeamsCircleWrapAndFade) {
    cOrbitParticleSystem shine;
    EXPECT_EQ(shine.GetCapacity(), 30);
    shine.SetAxes(kRight, kUp);
    cOrbitEmitter* e = new cOrbitEmitter();
    e->m_fInterval = 1.0f;
    e->m_fTimer = 1.0f;
    e->m_fLifeMin = e->m_fLifeMax = 4.0f;
    e->m_fAngleMin = e->m_fAngleMax = 6.0f;
    e->m_fAngularSpeedMin = e->m_fAngularSpeedMax = 1.0f;
    e->m_fRadius = 100.0f;
    e->m_Centre = vec3{10.0f, 20.0f, 0.0f};
    shine.AddEmitter(e);
    shine.Update(0.0f);
    ASSERT_EQ(e->m_iParticleCount, 1);
    const OrbitParticle& beam = shine.GetParticles()[0];
    EXPECT_GE(beam.m_fOrbitRadius, 50.0f);
    EXPECT_LE(beam.m_fOrbitRadius, 100.0f);
    EXPECT_EQ(beam.m_Texture.height, 0.125f);
    EXPECT_EQ(std::fmod(beam.m_Texture.y, 0.125f), 0.0f);

    // The centre follows the emitter; a quarter second in, a grey of 0.5.
    e->m_Centre = vec3{30.0f, 40.0f, 0.0f};
    e->m_fInterval = 0.0f; // no more beams
    shine.Update(0.25f);
    EXPECT_EQ(beam.m_Centre.x, 30.0f);
    EXPECT_EQ(beam.m_fAngle, 6.25f);
    EXPECT_EQ(shine.GetVertices()[0].color, 0xFF7F7F7Fu);
    EXPECT_EQ(shine.GetVertices()[0].x, 30.0f + std::sin(6.25f) * beam.m_fWidth);
    shine.Update(0.05f); // past 2 pi: starts again at 0
    EXPECT_EQ(beam.m_fAngle, 0.0f);
    shine.Update(1.0f);
    EXPECT_EQ(shine.GetVertices()[0].color, 0xFFFFFFFFu);

    // Finished by its user while its beam lives: it stays for the beam.
    e->m_uFlags = EMITTER_FINISHED;
    shine.Update(1.0f);
    EXPECT_EQ(shine.GetEmitters().size(), 1u);
    shine.Update(1.8f); // the beam dies
    EXPECT_EQ(e->m_iParticleCount, 0);
    shine.Update(0.1f);
    EXPECT_TRUE(shine.GetEmitters().empty());
}

TEST_F(ParticleSystems, TheWalkStopsPastTheHighWaterMarkAndClearLeavesNothing) {
    cParticleSystem system(100);
    system.SetAxes(kRight, kUp);
    ParticleEmitter* e = FixedEmitter(4.0f, 1.0f);
    e->m_fTimer = 0.0f;
    system.AddEmitter(e);
    system.Update(1.0f); // four spawned in slots 0 to 3
    EXPECT_EQ(system.GetHighWater(), 3);
    e->m_fInterval = 0.0f;
    system.Update(0.5f);
    EXPECT_EQ(system.GetQuadCount(), 4);
    EXPECT_EQ(system.GetHighWater(), 3);
    system.Update(0.6f); // all die this step, still written
    EXPECT_EQ(system.GetQuadCount(), 4);
    system.Update(0.1f);
    EXPECT_EQ(system.GetQuadCount(), 0);
    EXPECT_EQ(system.GetHighWater(), 0);

    e->m_fInterval = 0.25f;
    system.Update(1.0f);
    system.Update(0.1f);
    EXPECT_GT(system.GetQuadCount(), 0);
    system.Clear();
    EXPECT_TRUE(system.GetEmitters().empty());
    EXPECT_FALSE(system.HasLiveParticles());
    system.Update(0.1f);
    EXPECT_EQ(system.GetQuadCount(), 0);
}

} // namespace
