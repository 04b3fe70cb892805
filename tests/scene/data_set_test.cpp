// The data set's effects and map data hold what the code asks for: every
// particle look the game names, with its texture; every sprite the levels'
// scenery names; the level maps' chains of points.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sprite_lookup.h"
#include "engine/byte_stream.h"
#include "engine/texture.h"
#include "scene/decor.h"
#include "scene/map_objects.h"
#include "tests/scene/data_scenes.h"
#include "tests/scene/effects_fixture.h"
#include "tests/support/object_fixture.h"

namespace {

// Checks the loaded data set against the names and numbers that the code relies on, without
// drawing a picture. The fixture loads the set before each test and holds the effect services,
// whose table of particle looks the first test searches. The other two tests compile level
// descriptions to bytes in memory, load them through a byte stream into a level or map scene, and
// inspect the objects that come out. A failed compile or load ends the test, since the later
// checks need the loaded objects.
class DataSet : public qim_test::cObjectFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(data_scenes::LoadDataSet(error)) << error;
    }

    effects_test::cEffectServices m_Services;
};

TEST_F(DataSet, EveryParticleLookTheGameNamesHasItsTexture) {
    const char* const names[] = {
        "screen_rain", "screen_snow", "sunshine",     "star_spark",    "fly_tail", "fire",          "smoke",
        "fire_tail",   "smoke_tail",  "meteor_smoke", "tremble_smoke", "foam",     "offroad_smoke", "build_smoke",
        "plane_smoke", "fog_light",   "fog_medium",   "fog_high",      "oil",      "chimney_smoke", "fountain"};
    const cParticleInfos& infos = m_Services.GetParticleInfos();
    for (const char* name : names) {
        const ParticleInfo* info = infos.Find(name);
        // Fatal, because the look is dereferenced just below.
        ASSERT_NE(info, nullptr) << name;
        // The emitter's interval is the inverse of the rate, 20 a second giving 0.05 s, so a look
        // needs a rate above zero to emit.
        EXPECT_GT(info->m_fEmitRate, 0.0f) << name;
        // A look may leave its texture name empty; only a name that is given has to resolve.
        if (!info->m_sTexture.empty()) {
            EXPECT_NE(qim::FindTexture(info->m_sTexture), nullptr) << name << ": " << info->m_sTexture;
        }
    }
    // The weather's own textures, looked up by name.
    for (const char* texture : {"part_rain", "part_snow", "part_star", "part_shine", "map_select0", "map_select1",
                                "map_water0", "map_water1"})
        EXPECT_NE(qim::FindTexture(texture), nullptr) << texture;
    // A fire and its smoke are two systems; a salute is a burst.
    EXPECT_GT(infos.Find("fire")->m_iTileColumns, 1);
    EXPECT_EQ(infos.Find("smoke")->m_iTileColumns, 1);
    EXPECT_TRUE(infos.Find("star_spark")->m_bSelfDestruct);
    EXPECT_FALSE(infos.Find("sunshine")->m_bSelfDestruct);
}

TEST_F(DataSet, TheScenerysSpritesExist) {
    for (const char* level : {"level000", "map", "mapExtra"}) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(data_scenes::CompileDataLevel(level, bytes, error)) << level << ": " << error;
        std::unique_ptr<cBaseWidget> scene;
        // The level and the maps hold different classes, so each needs the scene whose
        // CreateObject can make them.
        if (std::string(level) == "level000")
            scene.reset(new data_scenes::cDataLevelScene());
        else
            scene.reset(new data_scenes::cDataMapScene());
        qim::cByteStream file;
        file.GetData() = bytes;
        ASSERT_EQ(scene->LoadLevel(file), 301);
        // The reader must stop exactly at the end of the bytes. A class that read too little or
        // too much of its record would leave the position elsewhere.
        ASSERT_EQ(static_cast<size_t>(file.GetReadPos()), bytes.size()) << level << " loaded whole";
        // The type list is passed without a length and ends with 0. The temporary vector lives
        // until the call has returned its result, and the loop walks only that result.
        for (cObject* object : scene->FindObjectsByTypes(
                 std::vector<int32_t>{OBJECT_TYPE_DECOR, OBJECT_TYPE_FLY_DECOR, OBJECT_TYPE_MAP_DESTR, 0}.data(), -1))
            EXPECT_NE(object->GetAnimationSet(), nullptr) << level << ": " << object->GetKind();
        for (const char* sprite : {"highlight", "map_ready", "map_finished", "map_finished2", "map_star0", "map_star3",
                                   "map_pt", "comics_0", "comics_2"})
            EXPECT_NE(GetSpriteInfoEx(sprite, false).m_pTexture, nullptr) << sprite;
    }
}

TEST_F(DataSet, TheMapsChainTheirLevelsInOrder) {
    const struct {
        const char* m_pMap;
        int m_iFirst;
        // The two ranges adjoin: 600 to 649 on the main map, 650 to 669 on the extra one.
        int m_iCount;
    } maps[] = {{"map", 600, 50}, {"mapExtra", 650, 20}};
    for (const auto& m : maps) {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(data_scenes::CompileDataLevel(m.m_pMap, bytes, error)) << error;
        data_scenes::cDataMapScene scene;
        qim::cByteStream file;
        file.GetData() = bytes;
        scene.LoadLevel(file);
        EXPECT_EQ(scene.FindObjectsByType(OBJECT_TYPE_MAP_POINT, 6).size(), static_cast<size_t>(m.m_iCount));
        // Walked from the last level back to the first.
        const std::vector<cObject*> chain = WalkMapChain(scene);
        // Fatal, as the loop below indexes the chain by the expected count.
        ASSERT_EQ(chain.size(), static_cast<size_t>(m.m_iCount)) << m.m_pMap;
        // For the main map, i = 0 expects 600 + 50 - 1 - 0 = 649 and i = 49 expects 600.
        for (int i = 0; i < m.m_iCount; ++i)
            EXPECT_EQ(chain[static_cast<size_t>(i)]->GetName(), std::to_string(m.m_iFirst + m.m_iCount - 1 - i));
        // The first level has no point before it, and its empty tag ends the chain.
        EXPECT_EQ(chain.back()->GetTag(), "");
        ObjectList paths = scene.FindObjectsByType(OBJECT_TYPE_MAP_PATH, -1);
        ASSERT_EQ(paths.size(), 1u);
        cMapPath* path = static_cast<cMapPath*>(paths.front());
        path->BuildPath();
        // Five dots for each link between neighbouring points: 50 points have 49 links and 245
        // dots, 20 points have 19 links and 95 dots.
        EXPECT_EQ(path->GetDots().size(), static_cast<size_t>(5 * (m.m_iCount - 1)));
    }
}

} // namespace
