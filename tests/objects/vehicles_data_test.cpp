// The data set's vehicles and plane places: every picture they name is in
// the atlas (with one frame per heading where the heading picks the frame),
// and their sounds, particle looks and hint texts are in the data.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "tests/objects/data_set_files.h"
#include "tests/objects/level_object_fixture.h"

namespace {

// Checks that the names used for vehicles and plane places have their counterparts in the data
// set. Pictures are looked up in the loaded vehicles atlas, some of them also by their number of
// frames. Sounds are looked up among the names of the sound recipe, and particle looks and texts
// by searching the Lua files as plain text, without running them.
std::string DataFile(const std::string& name) { return units_test::DataSetFile(name); }

class VehiclesData : public units_test::cLevelObjectFixture {
protected:
    // Runs before both tests, so an atlas that fails to load also stops the test of sounds and
    // texts, which does not look up any sprite.
    void SetUp() override { ASSERT_TRUE(LoadDataAtlas("vehicles")); }
};

TEST_F(VehiclesData, EveryPictureTheyNameIsInTheAtlas) {
    std::vector<std::string> names;
    // The count is the number of headings, and names run from 0 to count - 1: "boat0" to "boat23".
    // Together the six sets give 24 + 16 + 16 + 3 * 8 = 80 names.
    const struct {
        const char* prefix;
        int count;
    } sets[] = {{"boat", 24},         {"offroad", 16},       {"crane", 16},
                {"rescuedog_run", 8}, {"rescuedog_swim", 8}, {"rescuedog_lay", 8}};
    for (const auto& set : sets)
        for (int i = 0; i < set.count; ++i)
            names.push_back(FormatString("%s%i", set.prefix, i));
    // Names used as they stand, joined to the same list so that one loop checks them all.
    for (const char* name : {"crane_build_left",
                             "crane_build_right",
                             "crane_build_vert",
                             "crane_build_left2",
                             "crane_build_right2",
                             "crane_build_vert2",
                             "rescuedog_ill",
                             "rescuedog_ill_alert",
                             "rescuedog_wait0",
                             "rescuedog_wait1",
                             "rescuedog_wait2",
                             "rescuedog_sit",
                             "no_people_ico",
                             "helicopter_screw0",
                             "helicopter_screw1",
                             "helicopter_shadow",
                             "heliport",
                             "heliport_br",
                             "plane",
                             "plane_shadow",
                             "delivery_place0",
                             "delivery_place_hl",
                             "delivery_package"})
        names.push_back(name);
    // EXPECT and not ASSERT, so one run reports every missing picture by name.
    for (const std::string& name : names)
        EXPECT_NE(GetSpriteInfoEx(name, false).m_pTexture, nullptr) << name;
    // The helicopter turns by frame; the heliport's construction fills.
    EXPECT_EQ(16, GetSpriteInfoEx("helicopter_base", false).m_iFrameCount);
    // This sprite is also in the list above, where one frame would do; here it needs at least
    // four.
    EXPECT_GE(GetSpriteInfoEx("heliport_br", false).m_iFrameCount, 4);
    // The beacon is not in the list above, so this is its only check; two frames are the least
    // that can show a change.
    EXPECT_GE(GetSpriteInfoEx("beacon", false).m_iFrameCount, 2);
}

TEST_F(VehiclesData, TheirSoundsLooksAndTextsAreInTheData) {
    const std::set<std::string> sounds = units_test::SoundRecipeNames();
    for (const char* sound :
         {"boat_start", "boat_stop", "plane_fly", "plane_landed", "plane_stop", "plane_start", "heli_start",
          "heli_stop", "construction_crane_work", "construction_crane_apart", "machine", "temperature_start",
          "temperature_stop", "thermometer_fly", "dog_digs", "dog_happily_barking"})
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
    // The search text includes the call, the bracket and both quotes, so the file must spell it
    // exactly as addParticlesInfo("plane_smoke". The closing quote keeps a longer name with the
    // same beginning from counting as a match.
    const std::string particles = DataFile("conf/particles.lua");
    for (const char* look : {"plane_smoke", "offroad_smoke", "build_smoke"})
        EXPECT_NE(particles.find(std::string("addParticlesInfo(\"") + look + "\""), std::string::npos) << look;
    const std::string locale = DataFile("conf/locale_en.lua");
    // The same kind of exact match: setLocale("TimeLeft" has to appear literally, and only the key
    // is checked, not its text.
    for (const char* key : {"CallDelivery", "DeliveryCure", "TimeLeft", "GameOver_TimerCure"})
        EXPECT_NE(locale.find(std::string("setLocale(\"") + key + "\""), std::string::npos) << key;
}

} // namespace
