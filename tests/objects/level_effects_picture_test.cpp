// The level's effects in the data set's art on the software device: a
// meteor coming down with its tail beside one that has just landed in its
// smoke, an earthquake's dust and a pulsing marker; the thermometer in its
// two skins and between them, goods on their arc and a star in flight.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/flying_sprite.h"
#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "objects/effects/dual_progress_bar.h"
#include "objects/effects/level_effects.h"
#include "objects/vehicles/flying_cargo.h"
#include "scene/object.h"
#include "tests/objects/level_effects_fixture.h"

namespace {

using level_effects_test::kTick;
using qim::vec2;

class LevelEffectsPicture : public level_effects_test::cEffectsFixture {
protected:
    LevelEffectsPicture() : cEffectsFixture(true, 480, 300) {}
    void SetUp() override {
        for (const char* atlas : {"level", "units", "scene", "map"})
            ASSERT_TRUE(LoadDataAtlas(atlas)) << atlas;
    }
};

TEST_F(LevelEffectsPicture, MeteorsDustAndAMarker) {
    ASSERT_TRUE(LoadDataParticles());
    cLevelEffects effects(&Batch());
    effects.m_Highlights.Add("highlight", 0, 330.0f, 210.0f);
    // Both from 768 units up, the second 20 ticks later: at tick 122 the
    // first has landed six ticks ago and the second is 88 units up.
    m_Services.m_Next = {0, 4000};
    effects.m_Meteors.Add(380.0f, 60.0f);
    LevelLayerScene scene;
    scene.m_View = Identity();
    const auto draw = [&] {
        for (int layer = 0; layer < 10; ++layer)
            effects.RenderLayer(&Batch(), layer, scene);
        Batch().Clear();
    };
    std::vector<uint8_t> got;
    for (int tick = 1; tick <= 122; ++tick) {
        // Particles take their axes from the frame drawn before their step,
        // as in the game, which draws between the ticks.
        if (tick == 122) {
            ASSERT_TRUE(Frame(draw, got));
        }
        if (tick == 20) {
            m_Services.m_Next = {0, 12000};
            effects.m_Meteors.Add(150.0f, 70.0f);
            effects.m_Meteors.Sort();
        }
        if (tick == 110) {
            effects.m_Smoke.Add(60.0f, 40.0f);
            effects.m_Smoke.Add(100.0f, 30.0f);
        }
        effects.m_Meteors.Update(kTick);
        effects.m_Smoke.Update(kTick);
        effects.m_Highlights.Update(kTick);
    }
    ASSERT_EQ(effects.m_Meteors.CountFalling(), 1);
    ASSERT_EQ(effects.m_Meteors.GetMeteors().size(), 2u);

    ASSERT_TRUE(Frame(draw, got));
    ExpectEffectsGolden("level_effects_sky", got);
}

TEST_F(LevelEffectsPicture, BarsGoodsAndAFlyingStar) {
    // The thermometer small, big, and halfway from small to big.
    DualProgressBar bars[3];
    const float blends[3] = {0.0f, 1.0f, 0.5f};
    const float values[3] = {0.3f, 0.8f, 0.55f};
    const float xs[3] = {50.0f, 120.0f, 230.0f};
    for (int i = 0; i < 3; ++i) {
        bars[i].Setup("thermo1_big", xs[i] + (i == 2 ? 60.0f : 0.0f), 160.0f, "thermo1_small", xs[i], 120.0f);
        bars[i].m_fBlend = blends[i];
        bars[i].m_fValue = values[i];
    }

    cObject* crate = Add<cObject>();
    crate->AddAnimation("idle", "cargo_crate");
    crate->StartAnimation("idle", 0);
    FlyingCargoList goods(nullptr, nullptr);
    goods.Add(crate, vec2{330.0f, 40.0f}, vec2{450.0f, 100.0f}, 1.0f, 0.0f);
    goods.Add(crate, vec2{330.0f, 40.0f}, vec2{450.0f, 100.0f}, 1.0f, 0.3f);

    FlyingSprite star;
    star.Setup("map_star3", vec2{340.0f, 180.0f}, vec2{460.0f, 270.0f}, 1.0f, 1.6f, 2.0f * 3.14159265f);
    for (int i = 0; i < 18; ++i) {
        goods.Update(kTick);
        star.Update(kTick);
    }

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            for (const DualProgressBar& bar : bars)
                bar.Draw(&Batch());
            goods.Draw(&Batch());
            star.Draw(&Batch());
        },
        got));
    ExpectEffectsGolden("level_effects_bars", got);
}

TEST_F(LevelEffectsPicture, EverythingTheEffectsNameIsInTheDataSet) {
    ASSERT_TRUE(LoadDataParticles());
    std::vector<std::string> sprites = {"meteor0", "worker_shadow", "highlight", "cargo_crate"};
    for (const char* skin : {"thermo0_big", "thermo0_small", "thermo1_big", "thermo1_small"})
        for (const char* part : {"_back", "_progress"})
            sprites.push_back(std::string(skin) + part);
    for (const std::string& name : sprites)
        EXPECT_NE(GetSpriteInfoEx(name, false).m_pTexture, nullptr) << name;
    for (const char* look : {"fire_tail", "smoke_tail", "meteor_smoke", "tremble_smoke"})
        EXPECT_NE(GetMiddleServices()->GetParticleInfos().Find(look), nullptr) << look;

    std::set<std::string> sounds;
    std::istringstream lines(qim_test::cTempFolders::ReadFile(qim_test::FixturesDir() + "/../../data/sounds.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name[0] != '#')
            sounds.insert(name);
    }
    for (int i = 0; i < 4; ++i)
        for (const char* prefix : {"meteor_fall", "meteor_explosion"})
            EXPECT_EQ(sounds.count(FormatString("%s%i", prefix, i)), 1u) << prefix << i;
}

} // namespace
