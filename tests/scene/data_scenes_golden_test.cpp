// Pictures of the data set's scenes and of the effects on the software
// device, compared with tests/fixtures/scene_golden: the first level with
// its scenery, the same level under rain, snow, sunshine and a star tail,
// every decor kind in motion, the level map with points in every
// state, and the four particle kinds. To write the pictures again after an
// intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/scene/scene_tests --gtest_filter='DataScenes*'

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/decor.h"
#include "scene/particle_effect.h"
#include "scene/particle_system.h"
#include "scene/weather_particles.h"
#include "tests/scene/data_scenes.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/object_fixture.h"

namespace {

// Draws whole scenes into RGB pixels and compares them with stored PNG files. Before a test body
// runs, the fixture brings up the core at the picture size, restarts the particle generator and
// loads the data set. A test then builds or fills a scene, lets it run a fixed number of ticks,
// and passes it to ExpectPicture, which reads back one frame. The last test uses no scene: it
// steps four particle systems itself and draws them straight from the batch. Particles take random
// numbers as they are emitted, so changing the order of creation or the number of steps can change
// a picture.
const int kWidth = 1366;
const int kHeight = 768;

class DataScenes : public qim_test::cObjectFixture {
protected:
    DataScenes() : cObjectFixture(true, kWidth, kHeight) {}

    // The generator is restarted for every test, so a picture doesn't depend on which tests ran
    // before. A fatal failure here keeps the test body from running without its data.
    void SetUp() override {
        ResetParticleRandom();
        std::string error;
        ASSERT_TRUE(data_scenes::LoadDataSet(error)) << error;
    }

    void ExpectPicture(const std::string& name, cBaseWidget& scene) {
        std::vector<uint8_t> got;
        // Leaves the helper when no frame could be read, so that an empty buffer is never
        // compared.
        ASSERT_TRUE(data_scenes::SceneFrame(scene, m_Core.Device(), got));
        qim_test::ExpectImageGolden(qim_test::FixturesDir() + "/scene_golden/" + name + ".png", name,
                                    qim_test::ImageFromRgb(kWidth, kHeight, got));
    }

    // A decor of the kind at the point, in layer 5.
    void Place(cBaseWidget& scene, int type, const std::string& kind, float x, float y,
               const std::string& tag = std::string()) {
        cObject* object = scene.CreateObject(type, 0);
        object->SetTag(tag);
        object->SetPosition(x, y);
        scene.SetObjectLayer(object, 5);
        // The kind goes last because setting it up can read the tag: an untagged flyer, for
        // example, falls back to a built-in one.
        object->SetKind(kind);
    }

    effects_test::cEffectServices m_Services;
};

TEST_F(DataScenes, TheFirstLevel) {
    std::string error;
    cBaseWidget* level = data_scenes::BuildFirstLevel(error);
    ASSERT_NE(level, nullptr) << error;
    EXPECT_EQ(level->GetLevelName(), "600");
    ExpectPicture("data_first_level", *level);
}

TEST_F(DataScenes, WeatherOverTheFirstLevel) {
    effects_test::cInstalledWeather weather;
    // The weather gets its batch before the level is built but is filled only in the callback, so
    // its particles live through the same 45 ticks as the scenery.
    weather.Init(&Batch());
    std::string error;
    cBaseWidget* level = data_scenes::BuildFirstLevel(error, [&] {
        weather.AddRain(qim::vec2{683.0f, 900.0f}, 768.0f);
        weather.AddSnow(qim::vec2{683.0f, 900.0f}, 768.0f);
        weather.AddSunshine(768.0f, qim::vec2{0.0f, 768.0f});
        weather.AddStarSpark(30, qim::vec2{683.0f, 420.0f}, 0xFFFFE080u, 5.0f);
        ParticleEmitter* tail = weather.AddFlyTail();
        // AddFlyTail takes no position, so the tail is placed through its emitter.
        tail->m_Position = qim::vec3{900.0f, 450.0f, 0.0f};
    });
    ASSERT_NE(level, nullptr) << error;
    // Lower bounds on the live quads: a kind of weather that emitted nothing fails here under its
    // own name, not only as a differing picture.
    EXPECT_GT(weather.GetRain().GetQuadCount(), 100);
    EXPECT_GT(weather.GetSnow().GetQuadCount(), 40);
    EXPECT_GT(weather.GetShine().GetQuadCount(), 2);
    EXPECT_GT(weather.GetStars().GetQuadCount(), 5);
    ExpectPicture("data_weather", *level);
}

TEST_F(DataScenes, EveryDecorKindInMotion) {
    cBaseWidget* scene = new data_scenes::cDataLevelScene(); // the engine core owns it
    // InitLevel starts an empty level without a file; the objects below are its only scenery.
    scene->InitLevel("600");
    Place(*scene, OBJECT_TYPE_BACK, "", 0.0f, 0.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "simple=tree_small", 100.0f, 420.0f);
    // Sprite, least angle, greatest angle, and phase per second. In the 45 ticks the phase travels
    // 0.5 * 1.5 = 0.75, turning back if it meets an end.
    Place(*scene, OBJECT_TYPE_DECOR, "tree=tree_big;-0.15;0.15;0.5", 260.0f, 420.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "snowman=snowman;-0.05;0.05;0.3", 420.0f, 420.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "wave=boat;1.2;6;0.8;4;1.5;0.1", 300.0f, 140.0f);
    // 1.5 radians a second for 1.5 s turns the wheel 2.25 radians on from its starting angle; 1.2
    // is the scale.
    Place(*scene, OBJECT_TYPE_DECOR, "rotate=mill_wheel;1.5;1.2", 620.0f, 470.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "fade=lamp;0.5", 760.0f, 470.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "anim=butterfly;random", 860.0f, 500.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "rand=flower_red;40;flower_blue;60", 960.0f, 440.0f);
    Place(*scene, OBJECT_TYPE_DECOR, "offset=flag;0.3;0", 1060.0f, 440.0f);
    Place(*scene, OBJECT_TYPE_PARTICLES_DECOR, "fire", 1200.0f, 420.0f, "ex=smoke");
    Place(*scene, OBJECT_TYPE_PARTICLES_DECOR, "fountain", 1000.0f, 200.0f);
    // The flyer chooses its own route, so it is placed at the origin. The last number is the
    // flight height, the distance of the shadow below the bird.
    Place(*scene, OBJECT_TYPE_FLY_DECOR, "bird00_idle;bird00_fly;bird00_sh;80", 0.0f, 0.0f);
    scene->SetMode(WIDGET_MODE_PLAY);
    // Each turn is one tick and one frame of 1/30 s, 1.5 s in all.
    for (int i = 0; i < 45; ++i) {
        scene->Tick();
        scene->Update(1.0f / 30.0f);
    }
    ExpectPicture("data_decor_kinds", *scene);
}

TEST_F(DataScenes, TheLevelMap) {
    std::string error;
    cBaseWidget* map = data_scenes::BuildMap(error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->FindObjectsByType(OBJECT_TYPE_MAP_POINT, 6).size(), 50u);
    ExpectPicture("data_level_map", *map);
}

TEST_F(DataScenes, TheFourParticleKinds) {
    const qim::vec3 right = {1.0f, 0.0f, 0.0f}, up = {0.0f, 1.0f, 0.0f};
    // Restarted once more, because the loading in SetUp comes after the first reset and must not
    // shift the numbers drawn here.
    ResetParticleRandom();
    // A ramp from yellow to red to transparent blue, rising.
    cParticleSystem plain(60);
    plain.SetTexture(qim::FindTexture("part_smoke"));
    ParticleEmitter* e = new ParticleEmitter();
    // One particle per 1/30 s, the same as the step of the loop below.
    e->m_fInterval = 1.0f / 30.0f;
    e->m_Position = qim::vec3{300.0f, 200.0f, 0.0f};
    e->m_fRadius = 20.0f;
    e->m_fSizeMin = 8.0f;
    e->m_fSizeMax = 14.0f;
    e->m_VelocityMin = qim::vec3{-20.0f, 60.0f, 0.0f};
    e->m_VelocityMax = qim::vec3{20.0f, 120.0f, 0.0f};
    e->m_bAlphaOnly = false;
    // The top byte is alpha: 255, then 192, then 0, so the particle has faded out when it reaches
    // blue.
    e->m_aColors[0] = 0xFFFFF040u;
    e->m_aColors[1] = 0xC0FF4020u;
    e->m_aColors[2] = 0x004040FFu;
    plain.AddEmitter(e);
    // Rain streaks.
    cStreakParticleSystem rain;
    rain.SetTexture(qim::FindTexture("part_rain"));
    ParticleEmitter* r = new ParticleEmitter();
    InitEmitterFromInfo(*r, "screen_rain");
    // Set after the look is applied, so that the look's own values can't replace them.
    r->m_Position = qim::vec3{683.0f, 700.0f, 0.0f};
    r->m_fRadius = 150.0f;
    rain.AddEmitter(r);
    // Flames through their frames.
    cAnimatedParticleSystem flames(40);
    // Four by two tiles: the texture holds eight frames.
    flames.SetTiling(4, 2);
    flames.SetTexture(qim::FindTexture("part_fire"));
    ParticleEmitter* f = new ParticleEmitter();
    InitEmitterFromInfo(*f, "fire");
    f->m_Position = qim::vec3{1050.0f, 200.0f, 0.0f};
    flames.AddEmitter(f);
    // Sun rays from the corner.
    cOrbitParticleSystem shine;
    shine.SetTexture(qim::FindTexture("part_shine"));
    cOrbitEmitter* o = new cOrbitEmitter();
    InitOrbitEmitterFromInfo(*o, m_Services.GetParticleInfos().Get("sunshine"));
    // With y pointing up, (0, 768) is the top left corner of the picture.
    o->m_Centre = qim::vec3{0.0f, 768.0f, 0.0f};
    o->m_fRadius = 700.0f;
    shine.AddEmitter(o);

    cParticleSystemBase* systems[4] = {&plain, &rain, &flames, &shine};
    for (cParticleSystemBase* system : systems) {
        system->SetAxes(right, up);
        system->SetBatch(&Batch());
        // Each system runs its full two seconds before the next one starts, so the order of the
        // array also fixes the order in which random numbers are drawn.
        for (int i = 0; i < 60; ++i)
            system->Update(1.0f / 30.0f);
    }
    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            for (cParticleSystemBase* system : systems)
                system->CopyIntoBatch();
        },
        got, 0xFF182028u));
    ExpectGolden("particle_kinds", got);
}

} // namespace
