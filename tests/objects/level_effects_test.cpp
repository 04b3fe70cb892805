// The level's effect records stepped at the fixed tick: meteors falling,
// sounding and landing, dust puffs burning out, markers pulsing and
// stopping, the two-skin bar, goods on their arc, a flying sprite, and the
// level's drawing between its layers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/flying_sprite.h"
#include "objects/effects/dual_progress_bar.h"
#include "objects/effects/highlight_pulses.h"
#include "objects/effects/level_effects.h"
#include "objects/effects/meteor_shower.h"
#include "objects/effects/tremble_smoke.h"
#include "objects/vehicles/flying_cargo.h"
#include "scene/object.h"
#include "tests/objects/level_effects_fixture.h"

namespace {

using level_effects_test::kTick;
using qim::sRectF;
using qim::vec2;

// Each test steps one kind of effect with Update at a thirtieth of a second and compares the
// result with figures worked out by hand from its speeds and lifetimes. Random numbers are queued
// in m_Services.m_Next before the call that draws them, which makes heights, spins and sound
// numbers exact. Drawing goes into the fixture's sprite batch, where six vertices make one quad,
// and is checked through vertex bounds and the alpha byte. Sounds are recognised by the names that
// MissingSounds reports. The last tests join the effects through cLevelEffects and its layers.
const float kPi = 3.14159265f;

class LevelEffects : public level_effects_test::cEffectsFixture {
protected:
    // The sizes matter to the tests: the 48 by 16 rock shows its turn in its bounds, and the 28 by
    // 10 shadow sits 14 and 5 units left of and below its centre point. No particle looks are
    // loaded here, so meteors have no tail or smoke unless a test calls LoadDataParticles.
    LevelEffects() {
        MakeStrip("meteor0", 1, 48.0f, 16.0f);
        MakeStrip("worker_shadow", 1, 28.0f, 10.0f);
    }
    // Alpha is the top byte of the packed vertex colour.
    uint8_t AlphaOf(int vertex) { return static_cast<uint8_t>(Batch().GetVertices()[vertex].color >> 24); }
    // An object showing a 20 by 10 crate.
    cObject* Crate() {
        MakeStrip("crate", 2, 20.0f, 10.0f);
        cObject* crate = Add<cObject>();
        crate->AddAnimation("idle", "crate");
        crate->StartAnimation("idle", 0);
        return crate;
    }
};

// --- meteors ----------------------------------------------------------------

TEST_F(LevelEffects, AMeteorFallsAtItsSlantSoundsFourSecondsAheadAndLandsOnce) {
    // Starting height is 768 + 768 * draw / 32768. The rows 1365 and 1366 lie on either side of
    // 800 units, which is four seconds of fall at 200 units a second.
    const struct {
        int32_t draw;   // the height's 15-bit draw
        bool fallSound; // starts above 800 units
    } rows[] = {
        {0, false},    // 768: already closer than four seconds
        {1365, false}, // 799.99
        {1366, true},  // 800.02
        {16384, true}, // 1152
        {32767, true}, // 1535.98
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        std::vector<vec2> impacts;
        // The callback writes to impacts by reference, so impacts is declared first and outlives
        // the shower.
        MeteorShower shower(&Batch(), [&](const vec2& p) { impacts.push_back(p); });
        // Height, spin, then the sounds' numbers.
        m_Services.m_Next = {row.draw, 8192, 2, 3};
        // Reset for each row, because the draw counts below are totals since this point.
        m_Services.m_iDraws = 0;
        shower.Add(400.0f, 150.0f);
        ASSERT_EQ(shower.GetMeteors().size(), 1u);
        const Meteor& m = *shower.GetMeteors().front();
        const float h0 = 768.0f + 768.0f * static_cast<float>(row.draw) / 32768.0f;
        EXPECT_FLOAT_EQ(m.m_fHeight, h0);
        // The second draw is a share of a full turn: 8192 / 32768 is a quarter, so the spin starts
        // at pi / 2.
        EXPECT_FLOAT_EQ(m.m_fSpin, kPi / 2.0f);
        EXPECT_EQ(m_Services.m_iDraws, 2);

        int ticks = 0;
        int soundTick = -1;
        // The 400 tick limit only ends the loop if a meteor fails to land; the highest row needs
        // 231 ticks.
        while (shower.CountFalling() > 0 && ticks < 400) {
            shower.Update(kTick);
            ++ticks;
            // Read on every tick, so that a fall sound is tied to the tick that asked for it.
            const std::vector<std::string> sounds = MissingSounds();
            if (!sounds.empty() && sounds[0].rfind("meteor_fall", 0) == 0)
                soundTick = ticks;
            // The reference m is used while the meteor is still in the list: even the lowest one,
            // from 768 units, falls for 116 ticks.
            if (ticks == 30) {
                // Along 240 degrees from its target, the spin 3 rad a second.
                const float h = m.m_fHeight;
                EXPECT_NEAR(h, h0 - 200.0f, 1e-2f);
                EXPECT_NEAR(m.m_fSpin, kPi / 2.0f + 3.0f, 1e-4f);
                const vec2 at = m.GetFallPosition(h);
                // The meteor hangs back along its path from the target by its height. From 768
                // units, 30 ticks leave 568, which puts it at x = 400 + 284 = 684 and y = 150 +
                // 491.9 = 641.9.
                EXPECT_FLOAT_EQ(at.x, 400.0f + 0.5f * h);
                EXPECT_FLOAT_EQ(at.y, 150.0f + 0.8660254f * h);
                EXPECT_FLOAT_EQ(m.m_fAppearance, std::min(30 * kTick, 1.0f));
            }
            // The callback runs within the same Update that takes the meteor out of the falling
            // count, so the two must change together on each tick.
            EXPECT_EQ(impacts.empty(), shower.CountFalling() > 0) << ticks;
        }
        // 200 units a second: it lands on the tick its height runs out.
        EXPECT_EQ(ticks, static_cast<int>(std::ceil(h0 / (200.0f * kTick) - 1e-3f)));
        ASSERT_EQ(impacts.size(), 1u);
        EXPECT_EQ(impacts[0].x, 400.0f);
        EXPECT_EQ(impacts[0].y, 150.0f);
        // Four seconds (120 ticks) ahead, or never.
        EXPECT_EQ(soundTick, row.fallSound ? ticks - 120 : -1);
        // Without particle looks nothing lingers: the landed meteor is gone.
        EXPECT_TRUE(shower.GetMeteors().empty());
        // Two draws go to height and spin, and one to each sound asked for. A meteor that starts
        // below 800 units skips the fall sound, so its landing sound takes the third number in the
        // queue.
        EXPECT_EQ(m_Services.m_iDraws, row.fallSound ? 4 : 3);
    }
}

TEST_F(LevelEffects, TheSoundsNumbersAreTheDrawsModuloFour) {
    std::vector<std::string> heard;
    MeteorShower shower(&Batch());
    // The draw 16384 starts the meteor at 1152 units, high enough for both sounds. The 1 then goes
    // to the fall sound and the 3 to the landing one, and 200 ticks cover the 173 of the fall.
    m_Services.m_Next = {16384, 0, 1, 3};
    shower.Add(0.0f, 0.0f);
    for (int i = 0; i < 200; ++i) {
        shower.Update(kTick);
        for (const std::string& s : MissingSounds())
            heard.push_back(s);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"meteor_fall1", "meteor_explosion3"}));
}

TEST_F(LevelEffects, MeteorsSortBackToFrontKeepingTheOrderOfEqualOnes) {
    MeteorShower shower(&Batch());
    const float ys[] = {100.0f, 300.0f, 100.0f, 300.0f, 200.0f};
    // The target's x serves as a label for the order of adding. Nothing is queued, so heights and
    // spins come from the seeded generator and play no part in the sort.
    for (int i = 0; i < 5; ++i)
        shower.Add(static_cast<float>(i), ys[i]);
    shower.Sort();
    std::vector<float> xs;
    for (const auto& m : shower.GetMeteors())
        xs.push_back(m->m_fTargetX);
    // The larger y comes first: 300 (added as 1 and 3), then 200 (4), then 100 (0 and 2). Equal
    // ones keep their order of adding, so the sort has to be stable.
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 3.0f, 4.0f, 0.0f, 2.0f}));
    shower.Clear();
    EXPECT_TRUE(shower.GetMeteors().empty());
}

TEST_F(LevelEffects, AMeteorDrawsItsTurnedRockAndItsShadowOnTheGroundLine) {
    MeteorShower shower(&Batch());
    // Height 1152 and spin 0. After 15 ticks the meteor is 1052 units up, still too high to draw a
    // number for its fall sound, and has turned by 1.5 rad.
    m_Services.m_Next = {16384, 0};
    shower.Add(500.0f, 100.0f);
    for (int i = 0; i < 15; ++i)
        shower.Update(kTick);
    const Meteor& m = *shower.GetMeteors().front();
    shower.Draw(Identity());
    // Two quads, the rock first and its shadow second; with no particle looks loaded the tail adds
    // nothing.
    ASSERT_EQ(Batch().GetVertexCount(), 12);
    const sRectF rock = qim_test::VertexBounds(Batch(), 0, 6);
    const vec2 at = m.GetFallPosition(m.m_fHeight);
    EXPECT_NEAR(rock.x + rock.width / 2.0f, at.x, 1e-3f);
    EXPECT_NEAR(rock.y + rock.height / 2.0f, at.y, 1e-3f);
    // Turned by 1.5 rad: the 48 by 16 rock stands nearly upright.
    EXPECT_GT(rock.height, 45.0f);
    EXPECT_LT(rock.width, 25.0f);
    // The shadow under it on the ground, half visible after half a second.
    const sRectF shadow = qim_test::VertexBounds(Batch(), 6, 6);
    // The shadow follows the meteor's x but keeps the target's y, and its left edge is rounded
    // down: 500 + 526 - 14 = 1012. The expected value is taken from the meteor's own height, so
    // the rounding built up over the ticks is the same on both sides.
    EXPECT_EQ(shadow.x, std::floor(500.0f + 0.5f * m.m_fHeight - 14.0f));
    EXPECT_EQ(shadow.y, 95.0f);
    // 255 * 0.5 = 127.5, cut to 127.
    EXPECT_EQ(AlphaOf(6), 127);
}

TEST_F(LevelEffects, ALandedMeteorStaysWhileItsTailAndSmokeLive) {
    ASSERT_TRUE(LoadDataParticles());
    MeteorShower shower(&Batch());
    m_Services.m_Next = {0, 0};
    shower.Add(300.0f, 200.0f);
    // A borrowed pointer: the shower owns the meteor, so m must not be read after the last loop
    // has emptied the list.
    const Meteor* m = shower.GetMeteors().front().get();
    shower.Update(kTick);
    ASSERT_NE(m->m_pTail->GetMainEmitter(), nullptr);
    const qim::vec3 tail = m->m_pTail->GetMainEmitter()->m_Position;
    EXPECT_FLOAT_EQ(tail.x, m->GetFallPosition(m->m_fHeight).x);
    EXPECT_FLOAT_EQ(tail.y, m->GetFallPosition(m->m_fHeight).y);
    int ticks = 1;
    while (shower.CountFalling() > 0)
        shower.Update(kTick), ++ticks;
    ASSERT_EQ(shower.GetMeteors().size(), 1u);
    // Landing sets the height to exactly 0 and doesn't leave the overshoot of the last tick, hence
    // the exact comparison.
    EXPECT_EQ(m->m_fHeight, 0.0f);
    ASSERT_NE(m->m_pSmoke, nullptr);
    EXPECT_EQ(m->m_pTail->GetMainEmitter()->m_fInterval, 0.0f) << "the tail stops emitting";
    shower.Draw(Identity());
    EXPECT_GT(Batch().GetVertexCount(), 0) << "smoke and the fading tail, no rock";
    // The smoke lives up to 2.5 s.
    int after = 0;
    while (!shower.GetMeteors().empty() && after < 200)
        shower.Update(kTick), ++after;
    EXPECT_TRUE(shower.GetMeteors().empty());
    EXPECT_GT(after, 30);
    // 2.5 s is 75 ticks; the rest is slack for the steps around landing and removal.
    EXPECT_LE(after, 80);
}

// --- dust ---------------------------------------------------------------------

TEST_F(LevelEffects, APuffOfDustBurnsOutAndGoes) {
    {
        // Without the look there is nothing to wait for.
        TrembleSmoke smoke(&Batch());
        // A puff whose look isn't registered has no live particles, so its first Update drops it.
        smoke.Add(10.0f, 10.0f);
        smoke.Update(kTick);
        EXPECT_TRUE(smoke.GetPuffs().empty());
    }
    ASSERT_TRUE(LoadDataParticles());
    TrembleSmoke smoke(&Batch());
    smoke.Add(600.0f, 300.0f);
    smoke.Add(700.0f, 300.0f);
    // The first step releases the burst; only then are there live particles that keep a puff in
    // the list.
    smoke.Update(kTick);
    ASSERT_EQ(smoke.GetPuffs().size(), 2u);
    EXPECT_TRUE(smoke.GetPuffs().front()->HasLiveParticles());
    int ticks = 1;
    while (!smoke.GetPuffs().empty() && ticks < 200)
        smoke.Update(kTick), ++ticks;
    EXPECT_TRUE(smoke.GetPuffs().empty());
    // A burst of particles that live 1 to 1.5 s.
    EXPECT_GE(ticks, 30);
    // 1.5 s is 45 ticks, with two more for the step that starts the burst and the one that removes
    // the puff.
    EXPECT_LE(ticks, 47);
    smoke.Add(1.0f, 1.0f);
    smoke.Clear();
    EXPECT_TRUE(smoke.GetPuffs().empty());
}

// --- markers --------------------------------------------------------------------

TEST_F(LevelEffects, AMarkerSpawnsARingASecondThatGrowsAndFades) {
    MakeStrip("ring", 3, 64.0f, 32.0f);
    HighlightPulseList list(&Batch());
    // Ids count up from 1 in the order of adding.
    EXPECT_EQ(list.Add("ring", 7, 100.0f, 50.0f), 1);
    EXPECT_EQ(list.Add("ring", -1, 0.0f, 0.0f), 2);
    EXPECT_EQ(list.Add("ring", 1, 0.0f, 0.0f), 3);
    std::vector<int> frames;
    for (const auto& marker : list.GetMarkers())
        frames.push_back(marker->m_Sprite.m_Animation.m_iFrame);
    // A frame outside the strip is clamped and doesn't wrap: with three frames, 7 becomes 2 (a
    // wrap would give 1) and -1 becomes 0.
    EXPECT_EQ(frames, (std::vector<int>{2, 0, 1}));
    list.Clear();
    // Clear also restarts the ids, so an id kept from before it may name another marker
    // afterwards.
    EXPECT_EQ(list.Add("ring", 0, 100.0f, 50.0f), 1);

    const HighlightPulse& marker = *list.GetMarkers().front();
    list.Update(kTick);
    // The first ring comes with the first step and isn't itself stepped in it, so its life is
    // still the full 5 seconds and its scale 0.
    ASSERT_EQ(marker.m_vRings.size(), 1u);
    EXPECT_EQ(marker.m_vRings[0].m_fLife, 5.0f);
    EXPECT_EQ(marker.m_vRings[0].m_fScaleX, 0.0f);
    // Half a second on: one ring, 0.02 larger per step.
    for (int i = 0; i < 15; ++i)
        list.Update(kTick);
    ASSERT_EQ(marker.m_vRings.size(), 1u);
    EXPECT_NEAR(marker.m_vRings[0].m_fScaleX, 0.3f, 1e-5f);
    // Five rings at a time once running.
    for (int i = 0; i < 200; ++i)
        list.Update(kTick);
    // One ring a second, each living five seconds, levels out at five.
    EXPECT_EQ(marker.m_vRings.size(), 5u);

    // Stopped: no new ring; the last one fades within five seconds.
    list.Stop(42);
    EXPECT_FALSE(marker.m_bStopped);
    list.Stop(1);
    int ticks = 0;
    while (!list.GetMarkers().empty() && ticks < 400)
        list.Update(kTick), ++ticks;
    EXPECT_TRUE(list.GetMarkers().empty());
    // Five seconds are 150 ticks; three more allow for float rounding and for the steps that free
    // the ring and then the marker.
    EXPECT_LE(ticks, 153);
}

TEST_F(LevelEffects, ARingEndsAtThreeTimesItsSizeAndIsDrawnOnceFullyFaded) {
    MakeStrip("ring", 1, 64.0f, 32.0f);
    HighlightPulseList list(&Batch());
    list.Add("ring", 0, 200.0f, 100.0f);
    HighlightPulse& marker = *list.GetMarkers().front();
    list.Update(kTick);
    // Stopped right after its first ring, so that vertex 0 and m_vRings[0] belong to that one ring
    // throughout.
    marker.m_bStopped = true;
    // 50 steps after its birth: scale 1, life 5 - 50/30, opaque.
    for (int i = 0; i < 50; ++i)
        list.Update(kTick);
    list.Draw();
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const sRectF ring = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_NEAR(ring.width, 64.0f, 1e-3f);
    // The ring is centred on the marker: 200 - 64 / 2 = 168.
    EXPECT_NEAR(ring.x, 168.0f, 1e-3f);
    EXPECT_EQ(AlphaOf(0), 255);
    // Once its life is 0 or less the ring is three times its size (to a
    // step, by the float sum of the ticks) and drawn transparent; the next
    // step frees it, the one after its marker.
    while (marker.m_vRings[0].m_fLife > 0.0f)
        list.Update(kTick);
    EXPECT_NEAR(marker.m_vRings[0].m_fScaleX, 3.0f, 0.021f);
    list.Draw();
    // Draw empties the batch before it adds the ring, so vertex 0 is the new one and not the
    // opaque ring of the earlier call.
    EXPECT_EQ(AlphaOf(0), 0);
    list.Update(kTick);
    // This step frees the ring but leaves the marker in the list, which is why the reference can
    // still be read here. RemoveFinished then takes the marker.
    EXPECT_TRUE(marker.m_vRings.empty());
    list.RemoveFinished();
    EXPECT_TRUE(list.GetMarkers().empty());
    // Nothing to draw: the batch is left alone.
    Batch().Clear();
    // A quad from elsewhere: its six vertices survive only if Draw returns before emptying the
    // batch.
    Batch().AddQuad(nullptr, sRectF{0, 0, 1, 1}, sRectF{0, 0, 1, 1}, 0xFFFFFFFFu);
    list.Draw();
    EXPECT_EQ(Batch().GetVertexCount(), 6);
}

TEST_F(LevelEffects, AMarkerStoppedBeforeItsFirstStepNeverShowsARing) {
    MakeStrip("ring", 1);
    HighlightPulseList list(&Batch());
    const int32_t id = list.Add("ring", 0, 0.0f, 0.0f);
    list.Add("ring", 0, 0.0f, 0.0f);
    list.Stop(id);
    list.RemoveFinished();
    // A marker is finished only when it is both stopped and without rings. The second one has no
    // rings yet either, but it isn't stopped, so it stays.
    ASSERT_EQ(list.GetMarkers().size(), 1u);
    EXPECT_EQ(list.GetMarkers().front()->m_iId, 2);
}

// --- the two-skin bar -------------------------------------------------------------

class ProgressBar : public LevelEffects {
protected:
    // Runs after the LevelEffects constructor and ends in Setup, which looks up each skin name
    // with "_back" and "_progress" added, so the strips have to exist first.
    void SetUp() override {
        // Big skin A: back 40 x 160, fill 20 x 140; small skin B: back
        // 10 x 40, fill 6 x 30; each pivot at the centre.
        MakeStrip("big_back", 1, 40.0f, 160.0f);
        MakeStrip("big_progress", 1, 20.0f, 140.0f);
        MakeStrip("small_back", 1, 10.0f, 40.0f);
        MakeStrip("small_progress", 1, 6.0f, 30.0f);
        m_Bar.Setup("big", 800.0f, 600.0f, "small", 400.0f, 200.0f);
    }
    DualProgressBar m_Bar;
};

TEST_F(ProgressBar, TheBlendCrossFadesAndSlidesBetweenTheSkins) {
    ASSERT_TRUE(m_Bar.IsReady());
    m_Bar.m_fValue = 0.5f;
    // Each rectangle is the sprite centred on the blended position, with the fill's height cut to
    // the value. At blend 0.5 the centre is (600, 400) and the back 25 by 100, so it starts at
    // 587.5, 350; the whole fill is 13 by 85, and half of it is 42.5 high.
    const struct {
        float blend;
        int quads;
        uint8_t alpha;
        sRectF back, fill;
    } rows[] = {
        {0.0f, 2, 255, {395.0f, 180.0f, 10.0f, 40.0f}, {397.0f, 185.0f, 6.0f, 15.0f}},
        {1.0f, 2, 255, {780.0f, 520.0f, 40.0f, 160.0f}, {790.0f, 530.0f, 20.0f, 70.0f}},
        // Halfway in place and size, both skins at alpha 127.
        {0.5f, 4, 127, {587.5f, 350.0f, 25.0f, 100.0f}, {593.5f, 357.5f, 13.0f, 42.5f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.blend);
        m_Bar.m_fBlend = row.blend;
        Batch().Clear();
        m_Bar.Draw(&Batch());
        // At either end only one skin is drawn, as a back and a fill; in between both are, so
        // there are four quads.
        ASSERT_EQ(Batch().GetVertexCount(), row.quads * 6);
        for (int q = 0; q < row.quads; ++q) {
            const sRectF r = qim_test::VertexBounds(Batch(), q * 6, 6);
            // Quads alternate back and fill within each skin.
            const sRectF& want = q % 2 == 0 ? row.back : row.fill;
            EXPECT_FLOAT_EQ(r.x, want.x) << q;
            EXPECT_FLOAT_EQ(r.y, want.y) << q;
            EXPECT_FLOAT_EQ(r.width, want.width) << q;
            EXPECT_FLOAT_EQ(r.height, want.height) << q;
            EXPECT_EQ(AlphaOf(q * 6), row.alpha) << q;
        }
    }
    // The fill's texture rectangle keeps its corner and is cut to the share.
    m_Bar.m_fBlend = 1.0f;
    Batch().Clear();
    m_Bar.Draw(&Batch());
    float vmin = 1e9f, vmax = -1e9f;
    // Vertices 6 to 11 are the fill, after the six of the back.
    for (int i = 6; i < 12; ++i) {
        vmin = std::min(vmin, Batch().GetVertices()[i].v);
        vmax = std::max(vmax, Batch().GetVertices()[i].v);
    }
    EXPECT_FLOAT_EQ(vmin, 0.0f);
    EXPECT_FLOAT_EQ(vmax, 0.125f);
}

TEST_F(ProgressBar, AnEmptyBarDrawsItsBackAndAFlatFill) {
    m_Bar.m_fValue = m_Bar.m_fMinimum;
    m_Bar.Draw(&Batch());
    ASSERT_EQ(Batch().GetVertexCount(), 12);
    // The fill is measured from m_fMinimum, so a value equal to it gives height 0. The quad is
    // still added, which keeps the count at 12.
    EXPECT_EQ(qim_test::VertexBounds(Batch(), 6, 6).height, 0.0f);
}

TEST_F(ProgressBar, AnyUnknownSkinSpriteDrawsNothing) {
    DualProgressBar bar;
    // The big skin is found and the small one isn't; one missing skin is enough to keep the whole
    // bar from drawing.
    bar.Setup("big", 0.0f, 0.0f, "missing", 0.0f, 0.0f);
    EXPECT_FALSE(bar.IsReady());
    bar.Draw(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

TEST_F(ProgressBar, TheBlendStopsAtEitherEnd) {
    m_Bar.m_fBlendSpeed = 0.8f;
    int ticks = 0;
    while (m_Bar.m_fBlendSpeed != 0.0f && ticks < 100)
        m_Bar.StepBlend(kTick), ++ticks;
    EXPECT_EQ(m_Bar.m_fBlend, 1.0f);
    // From 0 to 1 at 0.8 a second takes 1.25 s, or 37.5 ticks, so the 38th step overshoots and is
    // held at 1.
    EXPECT_EQ(ticks, 38);
    // Reaching an end sets the speed to 0, so every new blend needs its speed set again. The steps
    // left over after the way back then change nothing.
    m_Bar.m_fBlendSpeed = -0.8f;
    for (int i = 0; i < 100; ++i)
        m_Bar.StepBlend(kTick);
    EXPECT_EQ(m_Bar.m_fBlend, 0.0f);
    EXPECT_EQ(m_Bar.m_fBlendSpeed, 0.0f);
}

// --- flying goods ---------------------------------------------------------------

struct Arrivals {
    // The owner pointer and the object of each arrival, in the order they were reported.
    std::vector<std::pair<void*, cObject*>> m_vHeard;
    // Static because the list takes a plain function; the owner comes back as the first argument
    // and is cast to the type it was given as.
    static void Note(void* owner, cObject* object) {
        static_cast<Arrivals*>(owner)->m_vHeard.push_back({owner, object});
    }
};

TEST_F(LevelEffects, GoodsWaitThenFlyAnArcFadingInAndArriveOnce) {
    cObject* crate = Crate();
    Arrivals owner;
    FlyingCargoList goods(&owner, &Arrivals::Note);
    goods.Add(crate, vec2{100.0f, 100.0f}, vec2{400.0f, 500.0f}, 1.0f, 0.5f);
    // A flight with almost no duration is refused by Add, so the list keeps only the first one.
    goods.Add(crate, vec2{0.0f, 0.0f}, vec2{1.0f, 1.0f}, 1e-8f, 0.0f);
    ASSERT_EQ(goods.GetFlights().size(), 1u);
    const CargoFlight& f = goods.GetFlights().front();

    // Waiting half a second: not drawn, not moving.
    for (int i = 0; i < 15; ++i) {
        // Drawn before each step, so the last check still falls within the wait.
        goods.Draw(&Batch());
        EXPECT_EQ(Batch().GetVertexCount(), 0) << i;
        goods.Update(kTick);
    }
    EXPECT_EQ(f.m_fElapsed, 0.0f);
    EXPECT_EQ(f.m_Position.x, 100.0f);
    // Just past halfway: near the top of the arc, a quarter of the 500
    // units above the line, fully opaque.
    int ticks = 0;
    // The flight lasts one second, so the elapsed time is also the share of the way. It passes
    // 0.55 after 17 ticks, at about 0.567.
    while (f.m_fElapsed < 0.55f)
        goods.Update(kTick), ++ticks;
    const float c = f.m_fElapsed;
    EXPECT_NEAR(f.m_Position.x, 100.0f + 300.0f * c, 1e-3f);
    // The line from (100, 100) to (400, 500) is 500 long, so the arc adds up to 125 to y, and here
    // about 122.
    EXPECT_NEAR(f.m_Position.y, 100.0f + 400.0f * c + 500.0f * std::sin(kPi * c) * 0.25f, 1e-3f);
    goods.Draw(&Batch());
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const sRectF r = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_NEAR(r.x + 10.0f, f.m_Position.x, 1e-3f);
    EXPECT_NEAR(r.y + 5.0f, f.m_Position.y, 1e-3f);
    EXPECT_EQ(AlphaOf(0), 255);
    EXPECT_TRUE(owner.m_vHeard.empty());
    while (!goods.IsEmpty() && ticks < 100)
        goods.Update(kTick), ++ticks;
    ASSERT_EQ(owner.m_vHeard.size(), 1u);
    EXPECT_EQ(owner.m_vHeard[0].second, crate);
    EXPECT_GE(ticks, 30);
    // Counted from the end of the wait: one second is 30 ticks, and the sum of the floats may need
    // one more.
    EXPECT_LE(ticks, 31);
}

TEST_F(LevelEffects, GoodsWithoutAnOwnerFlyAndGoUnreported) {
    FlyingCargoList goods(nullptr, &Arrivals::Note);
    // Both the object and the owner are null. Note would write through the owner, so the list must
    // not call it here; 0.1 s is three ticks, and four end the flight.
    goods.Add(nullptr, vec2{0.0f, 0.0f}, vec2{10.0f, 0.0f}, 0.1f, 0.0f);
    for (int i = 0; i < 4; ++i)
        goods.Update(kTick);
    EXPECT_TRUE(goods.IsEmpty());
}

TEST_F(LevelEffects, GoodsFadeInOverTheFirstHalf) {
    cObject* crate = Crate();
    FlyingCargoList goods(nullptr, nullptr);
    goods.Add(crate, vec2{0.0f, 0.0f}, vec2{100.0f, 0.0f}, 2.0f, 0.0f);
    for (int i = 0; i < 15; ++i)
        goods.Update(kTick);
    goods.Draw(&Batch());
    // Half a second of two is a quarter of the way and so half of the fade: 127.5, cut to 127.
    EXPECT_EQ(AlphaOf(0), 127);
}

// --- a flying sprite ----------------------------------------------------------------

TEST_F(LevelEffects, AFlyingSpriteSwellsAndTurnsOnItsWayAndStaysAtItsEnd) {
    MakeStrip("coin", 4, 20.0f, 20.0f, 8.0f);
    FlyingSprite flight;
    EXPECT_TRUE(flight.IsIdle());
    EXPECT_EQ(flight.GetPosition().x, 0.0f);
    flight.Draw(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 0);

    flight.Setup("coin", vec2{100.0f, 100.0f}, vec2{300.0f, 500.0f}, 1.0f, 1.6f, 2.0f * kPi);
    EXPECT_FALSE(flight.IsIdle());
    // The coin's frames loop at 8 a second.
    for (int i = 0; i < 10; ++i)
        flight.Update(kTick);
    // Ten ticks at 8 frames a second are 2.67 frames, so frame 2 shows.
    EXPECT_EQ(flight.m_Animation.m_iFrame, 2);
    for (int i = 0; i < 5; ++i)
        flight.Update(kTick);
    EXPECT_FALSE(flight.IsIdle());
    // Halfway: 1.6 times its size, half a turn, the middle of the line.
    const vec2 at = flight.GetPosition();
    EXPECT_NEAR(at.x, 200.0f, 1e-3f);
    EXPECT_NEAR(at.y, 300.0f, 1e-3f);
    flight.Draw(&Batch());
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const sRectF r = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_NEAR(r.width, 32.0f, 1e-3f);
    // 20 * 1.6 = 32 wide around x = 200, so the left edge is at 184. The half turn carries the
    // first corner from (184, 284) to (216, 316).
    EXPECT_NEAR(r.x, 184.0f, 1e-3f);
    // Half a turn puts the first corner (top-left) at the bottom right.
    EXPECT_NEAR(Batch().GetVertices()[0].x, 216.0f, 1e-3f);
    EXPECT_NEAR(Batch().GetVertices()[0].y, 316.0f, 1e-3f);

    for (int i = 0; i < 30; ++i)
        flight.Update(kTick);
    EXPECT_TRUE(flight.IsIdle());
    // The elapsed time is held at the duration, although 45 ticks have passed.
    EXPECT_EQ(flight.m_fElapsed, 1.0f);
    Batch().Clear();
    flight.Draw(&Batch());
    // Idle doesn't mean hidden: a flight that has arrived is still drawn at its end, back at its
    // normal size, until Reset drops the sprite.
    const sRectF end = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_NEAR(end.x, 290.0f, 1e-3f);
    EXPECT_NEAR(end.width, 20.0f, 1e-3f);

    flight.Reset();
    EXPECT_TRUE(flight.IsIdle());
    EXPECT_EQ(flight.m_fPeakScale, 1.0f);
    Batch().Clear();
    flight.Draw(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

// --- the level's layers ---------------------------------------------------------------

TEST_F(LevelEffects, EachLayerDrawsItsShareOfTheLevelsEffects) {
    MakeStrip("ring", 1);
    MakeStrip(cEffectLayer::kFireworkSprite, 10, 48.0f, 48.0f, 20.0f);
    MakeTexture("glow");
    std::vector<vec2> impacts;
    cLevelEffects effects(&Batch(), [&](const vec2& p) { impacts.push_back(p); });
    cEffectLayer animations;
    animations.PlayAnimation(cEffectLayer::kFireworkSprite, vec2{50.0f, 50.0f});
    LightSpotList lights;
    AddLightSpot(lights, 20.0f, "glow", vec2{300.0f, 300.0f}, 0xFFFFFF);
    LevelLayerScene scene;
    scene.m_View = Identity();
    scene.m_pEffectLayer = &animations;
    scene.m_pLights = &lights;
    scene.m_fLightStrength = 1.0f;

    effects.m_Highlights.Add("ring", 0, 10.0f, 10.0f);
    // One step gives the marker its first ring; without it the marker would have nothing to draw.
    effects.m_Highlights.Update(kTick);
    m_Services.m_Next = {0, 0};
    effects.m_Meteors.Add(700.0f, 100.0f);
    // The vertices each layer leaves in the batch (each drawer empties it
    // first): none on the quiet layers, which leave it as it was.
    const int expected[10] = {-1, -1, 6, -1, -1, -1, -1, 6, 6, -1};
    for (int layer = 0; layer < 10; ++layer) {
        Batch().Clear();
        // Two quads make 12 vertices, so a layer that empties the batch and draws one quad,
        // leaving 6, differs from one that doesn't touch it.
        Batch().AddQuad(nullptr, sRectF{0, 0, 1, 1}, sRectF{0, 0, 1, 1}, 0xFFFFFFFFu);
        Batch().AddQuad(nullptr, sRectF{0, 0, 1, 1}, sRectF{0, 0, 1, 1}, 0xFFFFFFFFu);
        effects.RenderLayer(&Batch(), layer, scene);
        EXPECT_EQ(Batch().GetVertexCount(), expected[layer] < 0 ? 12 : expected[layer]) << layer;
    }

    // The flights over the windows, and the reset between levels.
    MakeStrip("star", 1, 16.0f, 16.0f);
    effects.m_aFlights[cLevelEffects::FLIGHT_STAR].Setup("star", vec2{0, 0}, vec2{10, 10}, 1.0f, 2.0f, 0.0f);
    effects.UpdateFlights(0.25f);
    EXPECT_EQ(effects.m_aFlights[0].m_fElapsed, 0.25f);
    effects.RenderFlights(&Batch());
    // The 12 vertices left from the last layer are gone, so RenderFlights also empties the batch
    // before drawing.
    EXPECT_EQ(Batch().GetVertexCount(), 6);
    effects.Clear();
    EXPECT_TRUE(effects.m_Meteors.GetMeteors().empty());
    EXPECT_TRUE(effects.m_Highlights.GetMarkers().empty());
    EXPECT_TRUE(effects.m_aFlights[0].IsIdle());
    // The marker ids start at 1 again, as after the list's own Clear.
    EXPECT_EQ(effects.m_Highlights.Add("ring", 0, 0.0f, 0.0f), 1);
}

TEST_F(LevelEffects, TheLevelObjectsFindTheInstalledEffects) {
    cLevelEffects* fallback = GetLevelEffects();
    ASSERT_NE(fallback, nullptr);
    cLevelEffects mine(&Batch());
    SetLevelEffects(&mine);
    EXPECT_EQ(GetLevelEffects(), &mine);
    // Null brings back the same built-in effects as before. It also has to come before mine goes
    // out of scope, or the installed pointer would be left dangling for later tests.
    SetLevelEffects(nullptr);
    EXPECT_EQ(GetLevelEffects(), fallback);
}

} // namespace
