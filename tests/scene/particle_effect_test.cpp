// Particle effects and the weather's emitters, built from particle infos of
// the application services: the option words, the systems each info builds,
// aiming, switching and the emitters that bursts and released systems leave.

#include <gtest/gtest.h>

#include <cmath>

#include "app/middle_services.h"
#include "app/particle_info.h"
#include "engine/render_batch.h"
#include "scene/particle_effect.h"
#include "scene/weather_particles.h"

namespace {

// Particle infos of the test's own.
class cInfoServices : public cMiddleServices {
public:
    // Registers itself as the application's services for as long as it lives, because the effects
    // look up their infos there and are not handed them. The destructor takes the registration
    // back, so no pointer to a dead object remains for the next test.
    cInfoServices() { SetMiddleServices(this); }
    ~cInfoServices() override { SetMiddleServices(nullptr); }
};

class ParticleEffects : public ::testing::Test {
protected:
    // Restarts the particle random numbers, so a test doesn't depend on those run before it, and
    // then stores three infos. "tiled" and "burst" are copies of "plain" that differ in one field
    // each: four tile columns select the animated system, and the self-destruct flag makes a
    // one-time burst.
    void SetUp() override {
        ResetParticleRandom();
        ParticleInfo plain;
        plain.m_iCapacity = 20;
        plain.m_fEmitRate = 10.0f;
        plain.m_aColors[1].w = 0.5f;
        Set("plain", plain);
        ParticleInfo tiled = plain;
        tiled.m_iTileColumns = 4;
        Set("tiled", tiled);
        ParticleInfo burst = plain;
        burst.m_bSelfDestruct = true;
        Set("burst", burst);
    }
    void Set(const std::string& name, const ParticleInfo& info) { m_Services.GetParticleInfos().Set(name, info); }

    cInfoServices m_Services;
    qim::cRenderBatch m_Batch;
};

TEST_F(ParticleEffects, RadiusAndColourOptionsChangeTheMainInfosCopy) {
    cParticleEffect effect;
    // The doubled space and the unknown word are deliberate: the option parser must pass over
    // both.
    effect.Create(&m_Batch, "plain", "radius=40  color=255;128;0 unknown=1");
    ParticleEmitter* e = effect.GetMainEmitter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_fRadius, 40.0f);
    EXPECT_FALSE(e->m_bAlphaOnly);
    EXPECT_EQ(e->m_aColors[0], 0xFFFF8000u);
    // The option gives red, green and blue, while alpha still comes from the info. The middle
    // colour has 0.5 there, and 0.5 * 255 = 127.5 is cut to 127, or 0x7F.
    EXPECT_EQ(e->m_aColors[1], 0x7FFF8000u);
    EXPECT_EQ(e->m_aColors[2], 0xFFFF8000u);
    EXPECT_EQ(effect.GetMainRate(), 10.0f);
    EXPECT_EQ(effect.GetExtraEmitter(), nullptr);
    // The map's record is left alone.
    EXPECT_EQ(m_Services.GetParticleInfos().Find("plain")->m_fRadius, 0.0f);

    // A fourth part is colour 2's alpha only.
    effect.Create(&m_Batch, "plain", "color=255;128;0;64");
    // Fetched again, because the second Create has rebuilt the effect and the earlier pointer
    // belongs to the first build. The fourth part, 64, appears as alpha 0x40.
    e = effect.GetMainEmitter();
    EXPECT_EQ(e->m_aColors[1], 0x40FF8000u);
    EXPECT_EQ(e->m_aColors[0] >> 24, 0xFFu);
    EXPECT_EQ(e->m_aColors[2] >> 24, 0xFFu);
}

TEST_F(ParticleEffects, EachInfoBuildsASystemOfItsKind) {
    struct sCase {
        const char* m_pInfo;
        const char* m_pOptions;
        // In order: a plain system exists, an animated system exists, the main emitter exists, the
        // extra emitter exists.
        bool m_bPlain, m_bAnimated, m_bMain, m_bExtra;
    };
    const sCase cases[] = {
        {"plain", "", true, false, true, false},
        {"tiled", "", false, true, true, false},
        {"tiled", "ex=plain", true, true, true, true},
        {"plain", "ex=tiled", true, true, true, true},
        // One kind twice: the extra system is released with its emitter.
        {"plain", "ex=plain", true, false, true, false},
        {"tiled", "ex=tiled", false, true, true, false},
        // An unknown info leaves the effect empty; as the extra info it is
        // made empty, a system that never emits (which now takes the slot).
        {"missing", "", false, false, false, false},
        {"plain", "ex=missing", true, false, true, false},
    };
    for (const sCase& c : cases) {
        cParticleEffect effect;
        effect.Create(&m_Batch, c.m_pInfo, c.m_pOptions);
        const std::string what = std::string(c.m_pInfo) + " " + c.m_pOptions;
        EXPECT_EQ(effect.GetPlainSystem() != nullptr, c.m_bPlain) << what;
        EXPECT_EQ(effect.GetAnimatedSystem() != nullptr, c.m_bAnimated) << what;
        EXPECT_EQ(effect.GetMainEmitter() != nullptr, c.m_bMain) << what;
        EXPECT_EQ(effect.GetExtraEmitter() != nullptr, c.m_bExtra) << what;
        // Without an extra emitter the extra rate must read 0, even when the options named an
        // extra info.
        if (!c.m_bExtra) {
            EXPECT_EQ(effect.GetExtraRate(), 0.0f) << what;
        }
        if (effect.GetAnimatedSystem()) {
            // "tiled" is the only info here with tile columns, so an animated system always has
            // its 4, whether it came from the main or the extra info.
            EXPECT_EQ(effect.GetAnimatedSystem()->GetColumns(), 4) << what;
        }
        // Stepping and moving touch only what the effect still holds.
        effect.SetPosition(qim::vec2{5.0f, 6.0f});
        effect.Update(0.5f);
        effect.StopEmission();
        effect.StartEmission();
    }
    // Asking for the unknown info has left an empty record under its name. Its rate of 0 is why a
    // system built from it never emits.
    EXPECT_NE(m_Services.GetParticleInfos().Find("missing"), nullptr);
    EXPECT_EQ(m_Services.GetParticleInfos().Find("missing")->m_fEmitRate, 0.0f);
}

// A self-destructing emitter does all its work in one step, after which the effect drops its
// pointer while the system still holds the emitter until the following step. Calls on the effect
// in between must reach only the extra emitter, which stays.
TEST_F(ParticleEffects, ABurstIsForgottenAfterTheFirstStep) {
    cParticleEffect effect;
    effect.Create(&m_Batch, "burst", "ex=tiled");
    ASSERT_NE(effect.GetMainEmitter(), nullptr);
    // Set before the first step, since the burst can't be moved through the effect afterwards.
    effect.SetPosition(qim::vec2{10.0f, 20.0f});
    effect.Update(0.1f);
    EXPECT_EQ(effect.GetMainEmitter(), nullptr);
    EXPECT_NE(effect.GetExtraEmitter(), nullptr);
    EXPECT_TRUE(effect.HasLiveParticles());
    effect.SetPosition(qim::vec2{30.0f, 40.0f});
    EXPECT_EQ(effect.GetExtraEmitter()->m_Position.x, 30.0f);
    // The burst's system lets it go at the next step.
    effect.Update(0.1f);
    EXPECT_TRUE(effect.GetPlainSystem()->GetEmitters().empty());
}

TEST_F(ParticleEffects, AimingAndSwitchingTheEmission) {
    cParticleEffect effect;
    effect.Create(&m_Batch, "plain", "ex=tiled");
    effect.SetDirection(qim::vec2{0.0f, 1.0f}, 100.0f);
    const ParticleEmitter* e = effect.GetMainEmitter();
    // The direction is turned by a sixteenth of pi, 11.25 degrees, to either side and scaled by
    // the speed: 100 * sin = 19.509 and 100 * cos = 98.079. The two velocities are therefore the
    // edges of a narrow fan around the aim.
    EXPECT_NEAR(e->m_VelocityMin.x, 19.509f, 1e-3f);
    EXPECT_NEAR(e->m_VelocityMin.y, 98.079f, 1e-3f);
    EXPECT_NEAR(e->m_VelocityMax.x, -19.509f, 1e-3f);
    EXPECT_NEAR(e->m_VelocityMax.y, 98.079f, 1e-3f);
    EXPECT_EQ(e->m_VelocityMax.z, 0.0f);
    // A zero vector has no direction, so the call changes nothing and the earlier speed of 98.079
    // remains, not one based on 50.
    effect.SetDirection(qim::vec2{0.0f, 0.0f}, 50.0f);
    EXPECT_NEAR(e->m_VelocityMax.y, 98.079f, 1e-3f);

    // Stopping sets interval and timer to 0, and a whole second then brings no particles.
    effect.StopEmission();
    EXPECT_EQ(effect.GetMainEmitter()->m_fInterval, 0.0f);
    EXPECT_EQ(effect.GetExtraEmitter()->m_fTimer, 0.0f);
    effect.Update(1.0f);
    EXPECT_FALSE(effect.HasLiveParticles());
    effect.StartEmission();
    EXPECT_EQ(effect.GetMainEmitter()->m_fInterval, 0.1f);
    // At a rate of 10 the interval is 0.1, and the timer restarts already full. That is why a step
    // of 0.05, half an interval, is enough to give a particle.
    EXPECT_EQ(effect.GetMainEmitter()->m_fTimer, 0.1f);
    effect.Update(0.05f);
    EXPECT_TRUE(effect.HasLiveParticles());
    effect.SetColors(0x00102030u, 0xFF102030u, 0x00102030u);
    EXPECT_EQ(effect.GetMainEmitter()->m_aColors[1], 0xFF102030u);
}

TEST_F(ParticleEffects, RenderCopiesTheQuadsIntoTheBatchAlongTheMatrixAxes) {
    cParticleEffect effect;
    effect.Create(&m_Batch, "plain", "");
    qim::Matrix4 view = {};
    // Twos on the diagonal make the axes two units long, so the checks on right and up also show
    // that the system takes them from the matrix without normalising.
    for (int i = 0; i < 4; ++i)
        view.m[i][i] = 2.0f;
    m_Batch.Clear();
    effect.Render(view); // nothing drawn yet
    EXPECT_EQ(m_Batch.GetVertexCount(), 0);
    effect.Update(0.3f);
    effect.Update(0.1f);
    effect.Render(view);
    const int quads = effect.GetPlainSystem()->GetQuadCount();
    // Keeps the next check from passing as 0 == 0. Each quad goes into the batch as two triangles,
    // hence 6 vertices.
    ASSERT_GT(quads, 0);
    EXPECT_EQ(m_Batch.GetVertexCount(), quads * 6);
    EXPECT_EQ(effect.GetPlainSystem()->GetRight().x, 2.0f);
    EXPECT_EQ(effect.GetPlainSystem()->GetUp().y, 2.0f);
}

TEST_F(ParticleEffects, WeatherEmittersComeFromTheirInfos) {
    ParticleInfo spark;
    spark.m_fEmitRate = 1.0f;
    // Makes the sparks a single burst, and the equal life limits give each spark a life of exactly
    // one second.
    spark.m_bSelfDestruct = true;
    spark.m_fLifeMin = spark.m_fLifeMax = 1.0f;
    Set("star_spark", spark);
    ParticleInfo sun;
    sun.m_fEmitRate = 4.0f;
    sun.m_fAngleMax = 6.2831855f;
    sun.m_fWidth = 30.0f;
    Set("sunshine", sun);
    Set("screen_rain", ParticleInfo());

    cWeatherParticles weather;
    weather.Init(&m_Batch);
    EXPECT_EQ(weather.GetStars().GetBatch(), &m_Batch);

    // Count 0 never spawns; 30 as a burst gives 29 sparks.
    ParticleEmitter* none = weather.AddStarSpark(0, qim::vec2{1.0f, 2.0f}, 0xFFFFFFFFu, 5.0f);
    ParticleEmitter* salute = weather.AddStarSpark(30, qim::vec2{100.0f, 200.0f}, 0xFF80FF80u, 5.0f);
    EXPECT_EQ(none->m_fInterval, 0.0f);
    // The timer starts full, so the burst goes off on the very first step.
    EXPECT_EQ(salute->m_fTimer, salute->m_fInterval);
    EXPECT_EQ(salute->m_aColors[0], 0xFF80FF80u);
    EXPECT_EQ(salute->m_aColors[1], 0xFF80FF80u);
    // The given colour fills the first two stages only; the last is opaque black.
    EXPECT_EQ(salute->m_aColors[2], 0xFF000000u);
    EXPECT_EQ(salute->m_Position.y, 200.0f);
    EXPECT_EQ(salute->m_fRadius, 5.0f);
    // A step of no length still releases the burst but ages nothing, so all the sparks are alive
    // when counted.
    weather.Update(0.0f);
    int sparks = 0;
    // The particle list also holds slots without a living particle, so life is tested instead of
    // taking the list's size. The emitter with count 0 adds nothing to the sum.
    for (const Particle& p : weather.GetStars().GetParticles())
        sparks += p.m_fLife > 0.0f ? 1 : 0;
    EXPECT_EQ(sparks, 29);

    ParticleEmitter* rain = weather.AddRain(qim::vec2{683.0f, 900.0f}, 768.0f);
    EXPECT_EQ(rain->m_Position.x, 683.0f);
    EXPECT_EQ(rain->m_fRadius, 768.0f);
    EXPECT_EQ(weather.GetRain().GetEmitters().size(), 1u);
    ParticleEmitter* tail = weather.AddFlyTail(); // "fly_tail" is unknown: never emits
    EXPECT_EQ(tail->m_fInterval, 0.0f);
    EXPECT_EQ(tail->m_Position.x, 0.0f);

    // The sunshine emitter has a centre of its own to circle. Its interval is 1 / 4 = 0.25 from
    // the info's rate, and the largest angle is a full turn.
    cOrbitEmitter* rays = weather.AddSunshine(768.0f, qim::vec2{0.0f, 768.0f});
    EXPECT_EQ(rays->m_fRadius, 768.0f);
    EXPECT_EQ(rays->m_Centre.y, 768.0f);
    EXPECT_EQ(rays->m_fInterval, 0.25f);
    EXPECT_EQ(rays->m_fWidth, 30.0f);
    EXPECT_EQ(rays->m_fAngleMax, 6.2831855f);
    EXPECT_EQ(rays->m_uFlags, static_cast<uint32_t>(EMITTER_KEEP_UNTIL_EMPTY));

    // Clear empties the systems at once: the emitters go, and so do the sparks that were still
    // alive.
    weather.Clear();
    EXPECT_TRUE(weather.GetStars().GetEmitters().empty());
    EXPECT_TRUE(weather.GetShine().GetEmitters().empty());
    EXPECT_FALSE(weather.GetStars().HasLiveParticles());
}

} // namespace
