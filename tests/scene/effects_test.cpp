// Rising texts, one-shot animations and fireworks, and light spots: their
// timing through the fixed step, the random draws and sounds of a salvo,
// the colours of the lights, and a picture of them on the software device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "app/texture_info.h"
#include "engine/font.h"
#include "engine/image_data.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "scene/effect_layer.h"
#include "scene/floating_texts.h"
#include "scene/light_spots.h"
#include "scene/scene_widget.h"
#include "tests/support/golden.h"
#include "tests/support/object_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

const float kTick = 1.0f / 30.0f;

// A generator of the application's kind with a seed of its own, or one
// that answers from a list; it notes what it was asked.
class cTestRandom : public cMiddleServices {
public:
    cTestRandom() { SetMiddleServices(this); }
    ~cTestRandom() override { SetMiddleServices(nullptr); }
    int32_t Random(int32_t lo, int32_t hi) override {
        ++m_iDraws;
        if (m_vAnswers.empty())
            return cMiddleServices::Random(lo, hi);
        const int32_t value = m_vAnswers.front();
        m_vAnswers.erase(m_vAnswers.begin());
        return value;
    }
    std::vector<int32_t> m_vAnswers;
    int m_iDraws = 0;
};

class Effects : public qim_test::cObjectFixture {
protected:
    Effects() : cObjectFixture(false) {}
    // The firework sprite: 10 frames at 20 per second, 48 square.
    void MakeFirework() { MakeStrip(cEffectLayer::kFireworkSprite, 10, 48.0f, 48.0f, 20.0f); }
    cTestRandom m_Random;
};

TEST_F(Effects, AFloatingTextRisesFadesAndGoes) {
    qim_test::MakeBoxFont("rising", "x", 40, 20, 20);
    cFloatingTexts texts(&Batch(), "rising");
    texts.Add("x", vec2{100.0f, 100.0f});
    ASSERT_EQ(texts.GetTexts().size(), 1u);
    EXPECT_EQ(texts.GetTexts().front().m_fX, 80.0f);
    EXPECT_EQ(texts.GetTexts().front().m_fY, 90.0f);
    EXPECT_EQ(texts.GetTexts().front().m_fLife, 2.0f);
    for (int i = 0; i < 5; ++i)
        texts.Update(kTick);
    EXPECT_NEAR(texts.GetTexts().front().m_fY, 92.0f, 1e-4f);
    for (int i = 5; i < 29; ++i)
        texts.Update(kTick);
    EXPECT_EQ(texts.GetTexts().front().m_uColor, 0xFFFFFFFFu);
    texts.Update(kTick);
    texts.Update(kTick);
    // 31 steps: 0.9667 s left.
    EXPECT_EQ(texts.GetTexts().front().m_uColor, 0xF6FFFFFFu);
    for (int i = 31; i < 58; ++i)
        texts.Update(kTick);
    EXPECT_EQ(texts.GetTexts().size(), 1u);
    for (int i = 58; i < 61; ++i)
        texts.Update(kTick);
    EXPECT_TRUE(texts.GetTexts().empty());

    // Drawn through the matrix: rows 1, 2 and 4 of a move by (10, -5).
    texts.Add("x", vec2{100.0f, 100.0f});
    qim::Matrix4 move = {};
    for (int i = 0; i < 4; ++i)
        move.m[i][i] = 1.0f;
    move.m[3][0] = 10.0f;
    move.m[3][1] = -5.0f;
    texts.Render(move);
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const sRectF glyph = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_EQ(glyph.x, 90.0f);
    EXPECT_EQ(glyph.y, 85.0f);
}

TEST_F(Effects, AnAnimationPlaysItsFramesOnce) {
    MakeFirework();
    cEffectLayer layer;
    layer.PlayAnimation("unknown_sprite", vec2{0.0f, 0.0f});
    EXPECT_TRUE(layer.GetAnimations().empty());
    layer.PlayAnimation(cEffectLayer::kFireworkSprite, vec2{100.5f, 60.0f});
    ASSERT_EQ(layer.GetAnimations().size(), 1u);
    EXPECT_EQ(layer.GetAnimations().front().m_fFrameTime, 0.05f);

    // At 0.12 s: frame 2 (its texture rectangle starts at u = 2 / 16), at
    // the point less the pivot, rounded down.
    layer.UpdateAnimations(0.12f);
    layer.Render(&Batch());
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const sRectF frame = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_EQ(frame.x, 76.0f);
    EXPECT_EQ(frame.y, 36.0f);
    float u = 1e9f;
    for (int i = 0; i < 6; ++i)
        u = std::min(u, Batch().GetVertices()[i].u);
    EXPECT_EQ(FrameOfU(u), 2);

    // Removed by the step that takes it to 0.5 s.
    layer.UpdateAnimations(0.25f);
    EXPECT_EQ(layer.GetAnimations().size(), 1u);
    layer.UpdateAnimations(0.14f);
    EXPECT_TRUE(layer.GetAnimations().empty());

    // A sprite without a rate shows frame 0 until its first step.
    MakeStrip("still", 3, 16.0f, 16.0f, 0.0f);
    layer.PlayAnimation("still", vec2{0.0f, 0.0f});
    layer.Render(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 6);
    layer.Update(kTick);
    EXPECT_TRUE(layer.GetAnimations().empty());
}

TEST_F(Effects, ASalvoIsFiveBurstsWithSoundsByItsRule) {
    MakeFirework();
    const struct {
        int every;
        std::vector<std::string> sounds;
    } rows[] = {
        // The sound's number is the third draw of its burst, modulo 3.
        {0, {"pop0", "pop1", "pop2", "pop0", "pop1"}},
        // Bursts that find 4 and 2 left.
        {1, {"pop0", "pop0"}},
        {2, {"pop0"}},
        {3, {"pop0"}},
        {-1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.every);
        cEffectLayer layer;
        m_Random.m_vAnswers = {16384, 0};
        if (row.every == 0)
            m_Random.m_vAnswers.insert(m_Random.m_vAnswers.end(), {0, 32767, 16384, 1, 0, 0, 2, 3, 3, 3, 4, 4, 4});
        else
            m_Random.m_vAnswers.resize(14, 0);
        m_Random.m_iDraws = 0;
        m_Core.TakeLog();
        layer.AddFireworks(100.0f, vec2{500.0f, 300.0f}, 0.5f, "pop", row.every);
        // The first burst at the first step, at the drawn point.
        layer.Update(kTick);
        ASSERT_EQ(layer.GetAnimations().size(), 1u);
        EXPECT_EQ(layer.GetAnimations().front().m_fX, 500.0f);
        EXPECT_EQ(layer.GetAnimations().front().m_fY, 200.0f);
        EXPECT_EQ(layer.GetFireworks().front().m_iBurstsLeft, 4);
        // The next half a second (15 steps) later.
        for (int i = 0; i < 13; ++i)
            layer.Update(kTick);
        EXPECT_EQ(layer.GetFireworks().front().m_iBurstsLeft, 4);
        for (int i = 0; i < 3; ++i)
            layer.Update(kTick);
        EXPECT_EQ(layer.GetFireworks().front().m_iBurstsLeft, 3);
        // Three more bursts, the last one ending the salvo.
        for (int i = 0; i < 3 * 16; ++i)
            layer.Update(kTick);
        EXPECT_TRUE(layer.GetFireworks().empty());
        EXPECT_EQ(MissingSounds(), row.sounds);
        EXPECT_EQ(m_Random.m_iDraws, 10 + static_cast<int>(row.sounds.size()));
    }
}

TEST_F(Effects, LightSpotsBreatheAndFlickerWithoutWrapping) {
    LightSpotList lights;
    // A missing texture: a spot all the same, white and not drawn.
    EXPECT_EQ(AddLightSpot(lights, 30.0f, "no_light", vec2{100.0f, 100.0f}, 0x804020), 0);
    EXPECT_EQ(lights[0].m_pTexture, nullptr);
    EXPECT_EQ(lights[0].m_fRed, 1.0f);
    MakeTexture("glow");
    EXPECT_EQ(AddLightSpot(lights, 30.0f, "glow", vec2{100.0f, 100.0f}, 0xFF8000), 1);
    EXPECT_EQ(lights[1].m_Rect.x, 70.0f);
    EXPECT_EQ(lights[1].m_Rect.width, 60.0f);
    EXPECT_EQ(lights[1].m_fGreen, 128.0f / 255.0f);
    EXPECT_EQ(lights[1].m_fBlue, 0.0f);

    const struct {
        float phase;
        float strength;
        uint32_t color;
    } rows[] = {
        // Flicker 0.02: red 1.02 x 255 is clamped, not wrapped to 5.
        {0.0f, 1.0f, 0xFFFF8505u},
        {0.0f, 0.5f, 0xFF824202u},
        // sin 6p = 1: flicker 0.04.
        {0.2617994f, 0.5f, 0xFF844505u},
        {0.0f, 0.0f, 0xFF000000u},
        {0.0f, -1.0f, 0xFF000000u},
    };
    for (const auto& row : rows) {
        lights[1].m_fPhase = row.phase;
        EXPECT_EQ(GetLightSpotColor(lights[1], row.strength), row.color) << row.phase << " " << row.strength;
    }

    // Phase 0 widens the spot by 15 each side; only enabled spots with a
    // texture are drawn.
    lights[1].m_fPhase = 0.0f;
    AddLightSpot(lights, 10.0f, "glow", vec2{0.0f, 0.0f}, 0xFFFFFF);
    lights[2].m_bEnabled = false;
    RenderLightSpots(lights, 1.0f, &Batch());
    ASSERT_EQ(Batch().GetVertexCount(), 6);
    const sRectF spot = qim_test::VertexBounds(Batch(), 0, 6);
    EXPECT_EQ(spot.x, 55.0f);
    EXPECT_EQ(spot.width, 90.0f);
    EXPECT_EQ(spot.y, 70.0f);
    EXPECT_EQ(spot.height, 60.0f);
}

// The level atlas's firework and the fixture font on the software device:
// a salvo halfway through, a fresh and a fading floating text, and a scene
// that keeps its floating texts stepping them in play mode.
class EffectsPicture : public qim_test::cObjectFixture {
protected:
    EffectsPicture() : cObjectFixture(true, 400, 240) {}
    ~EffectsPicture() override { qim::ClearFontRegistry(); }
    cTestRandom m_Random;
};

TEST_F(EffectsPicture, FireworksAndRisingTexts) {
    ASSERT_TRUE(LoadDataAtlas("level"));
    ASSERT_TRUE(LoadFixtureFont());

    cEffectLayer layer;
    layer.AddFireworks(60.0f, vec2{280.0f, 140.0f}, 0.09f, "", -1);
    layer.PlayAnimation(cEffectLayer::kFireworkSprite, vec2{60.0f, 180.0f});
    for (int i = 0; i < 10; ++i)
        layer.Update(kTick);
    ASSERT_EQ(layer.GetFireworks().front().m_iBurstsLeft, 1);

    // The scene's own texts, stepped by its play tick; a cleared level
    // drops them.
    m_pScene->CreateFloatingTexts("fixture12");
    ASSERT_EQ(m_pScene->SetMode(WIDGET_MODE_PLAY), 0);
    m_pScene->AddFloatingText("gone", vec2{100.0f, 60.0f});
    m_pScene->ClearLevel();
    EXPECT_TRUE(m_pScene->GetFloatingTexts()->GetTexts().empty());
    m_pScene->AddFloatingText("+25 fading", vec2{100.0f, 60.0f});
    for (int i = 0; i < 45; ++i)
        m_pScene->Tick();
    m_pScene->AddFloatingText("+10 fresh", vec2{100.0f, 100.0f});
    for (int i = 0; i < 3; ++i)
        m_pScene->Tick();
    ASSERT_EQ(m_pScene->GetFloatingTexts()->GetTexts().size(), 2u);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            layer.Render(&Batch());
            qim::Matrix4 identity = {};
            for (int i = 0; i < 4; ++i)
                identity.m[i][i] = 1.0f;
            m_pScene->GetFloatingTexts()->Render(identity);
            Batch().Clear();
        },
        got));
    ExpectGolden("effects", got);
}

} // namespace
