// The data set's pickups, animals and bonfire: every picture their kinds
// name is in the atlases, their sounds in the sound recipe and their hints
// in the English texts.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "tests/objects/data_set_files.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using units_test::DataSetFile;

// Loads the game's real atlases where the other fixtures make dummy strips, so a missing name here
// means that the data lacks it.
class ItemsData : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so a missing atlas is
        // reported once and not as a long list of missing pictures.
        for (const char* atlas :
             {"barriers", "items", "bonus_halo0", "bonus_halo1", "bonus_halo2", "animals", "units", "level", "scene"})
            ASSERT_TRUE(LoadDataAtlas(atlas)) << atlas;
    }
};

TEST_F(ItemsData, EveryPictureTheKindsNameIsInTheAtlases) {
    // Names that follow no pattern are written out. The loops below build the rest the same way
    // the kinds number theirs.
    std::vector<std::string> names = {
        "icon_error",     "item_spark",        "dynamite",          "boat_wood",
        "boat_fish_idle", "boat_fish_action0", "boat_fish_action1", "part_bonus0",
        "part_bonus1",    "part_bonus2",       "bonfire",           "effect_fire",
        "highlight",      "worker_shadow",     "thermo1_big_back",  "thermo1_small_progress"};
    for (const char* pile : {"food", "wood", "money", "gas", "boneres"}) {
        names.push_back(pile);
        names.push_back(std::string(pile) + "_big");
    }
    for (const char* bonus : {"people", "food", "wood", "money", "helicopter", "boat", "offroader", "bone", "gas"})
        names.push_back(std::string("bonus_fast_") + bonus);
    for (int i = 0; i < 6; ++i)
        names.push_back(FormatString("collectible_%i", i));
    // Each look has 3 idle strips and 3 * 8 = 24 numbered ones for its acts, 27 in all. Two
    // species with three looks give 162 names, from "cat0_idle0" to "dog2_look7".
    for (const char* species : {"cat", "dog"})
        for (int look = 0; look < 3; ++look) {
            for (int k = 0; k < 3; ++k)
                names.push_back(FormatString("%s%i_idle%i", species, look, k));
            for (const char* act : {"walk", "run", "look"})
                for (int d = 0; d < 8; ++d)
                    names.push_back(FormatString("%s%i_%s%i", species, look, act, d));
        }
    // An EXPECT in the loop lets one run report every missing picture by name.
    for (const std::string& name : names)
        EXPECT_NE(GetSpriteInfoEx(name, false).m_pTexture, nullptr) << name;
}

TEST_F(ItemsData, TheirSoundsAndTextsAreInTheData) {
    const std::set<std::string> sounds = units_test::SoundRecipeNames();
    for (const char* sound : {"bonus_start", "bonus_stop", "cat0", "cat1", "cat2", "dog0", "dog1", "dog2", "cat_joy0",
                              "cat_joy1", "cat_joy2", "dog_joy0", "dog_joy1", "dog_joy2", "dog_happily_barking",
                              "temperature_start", "thermometer_fly", "respawn"})
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
    // The locale file is searched as plain text and the Lua is not run. The closing quote is part
    // of the search, so "collectible_3" is not satisfied by the entry for "collectible_3_found".
    const std::string locale = DataSetFile("conf/locale_en.lua");
    for (const char* key : {"food", "wood2", "boat_food", "offroad_bone", "heli_money", "bonus_fast_people",
                            "bonus_fast_offroad", "sticker_found", "cat", "dog", "AnimalForHelicopter", "bonfire",
                            "stop_bonfire", "GameOver_PeopleFreezed", "collectible_3", "collectible_3_found"})
        EXPECT_NE(locale.find(std::string("setLocale(\"") + key + "\""), std::string::npos) << key;
}

} // namespace
