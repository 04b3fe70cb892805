// The data set's level objects: every picture the barriers, buildings and
// their icons name is in the atlases with frames enough to show the work,
// the objects' sounds are in the sound recipe and their hints in the
// English texts.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "tests/objects/data_set_files.h"
#include "tests/objects/level_object_fixture.h"

namespace {

std::string DataFile(const std::string& name) { return units_test::DataSetFile(name); }

// The fixture can make strips of four frames under many of these same names. SetUp leaves
// MakeObjectSprites out and loads the data set's own atlases, since made pictures would meet the
// frame counts below by themselves and prove nothing about the data.
class LevelObjectsData : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so a missing atlas shows up
        // as one failure and not as one for each picture.
        ASSERT_TRUE(LoadDataAtlas("barriers"));
        ASSERT_TRUE(LoadDataAtlas("buildings"));
    }
};

// Two lists with two demands: a worked picture needs at least four frames, a shown one only has to
// have a texture. A picture that comes to show progress belongs in the first list.
TEST_F(LevelObjectsData, EveryPictureTheObjectsNameIsInTheAtlases) {
    // Pictures whose frames the work steps through.
    std::vector<std::string> worked = {"bar_tree00",     "bar_stone00",  "bar_stone_big00",
                                       "stone_dynamite", "barrier_goaf", "bridge_wood0",
                                       "bridge_auto0",   "bigbridge0",   "barrier_goaf_crane0"};
    for (int i = 0; i < 3; ++i) {
        worked.push_back(FormatString("broken_road%i", i));
        worked.push_back(FormatString("airplane_parts%i", i));
    }
    // The ruined looks, the number before the suffix: "house0_br" to "dogfood2_br", 15 names. The
    // whole looks, without the suffix, are asked for further down with no demand on their frames.
    for (const char* prefix : {"house", "sawmill", "burger", "gas", "dogfood"})
        for (int d = 0; d < 3; ++d)
            worked.push_back(FormatString("%s%i_br", prefix, d));
    // These names are used as they stand, so a digit that belongs to the name is written out here:
    // "garage0" gives "garage0_br", "hospital" gives "hospital_br".
    for (const char* name : {"firestation", "hospital", "seaport", "police", "garage0", "lift_base_0", "kennel0",
                             "cranebase0", "radar0", "airport0"})
        worked.push_back(std::string(name) + "_br");
    // EXPECT lets the loop go on after a failure, so one run lists each picture that falls short,
    // by name.
    for (const std::string& name : worked)
        EXPECT_GE(GetSpriteInfoEx(name, false).m_iFrameCount, 4) << name;

    std::vector<std::string> shown = {
        "swarm0",      "swarm1",    "darkness0",     "dynamite",  "effect_explosion", "base0",
        "base1",       "base2",     "base3",         "base_flag", "finish_base0",     "build_place",
        "icon_repair", "icon_star", "icon_marauder", "icon_head", "icon_firefighter", "icon_medic",
        "icon_police", "icon_man",  "icon_dog"};
    for (const char* prefix : {"house", "sawmill", "burger", "gas", "dogfood"})
        for (int d = 0; d < 3; ++d)
            shown.push_back(FormatString("%s%i", prefix, d));
    for (const std::string& name : shown)
        EXPECT_NE(GetSpriteInfoEx(name, false).m_pTexture, nullptr) << name;
    // An exact count, unlike the lower bounds above: a third frame would fail here as well as a
    // missing one.
    EXPECT_EQ(GetSpriteInfoEx("icon_repair", false).m_iFrameCount, 2) << "unaffordable and orderable";
    // Only the look numbered 0 is asked for its points, and one point is enough.
    EXPECT_TRUE(GetSpriteInfoEx("house0", false).m_iPointCount > 0) << "the door";
}

// The names are looked for in the data files' text; no sound is played and no script is run. A
// name must therefore be spelled here exactly as the data spells it.
TEST_F(LevelObjectsData, TheirSoundsAndTextsAreInTheData) {
    const std::set<std::string> sounds = units_test::SoundRecipeNames();
    for (const char* sound : {"worker_out", "worker_in", "fire_start", "explosion0", "explosion1", "explosion2",
                              "house_start", "sawmill_start", "burger_start", "derrick_start", "dogfood_start",
                              "salute0", "salute1", "salute2", "build_destroy"})
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
    const std::string locale = DataFile("conf/locale_en.lua");
    // The closing quote is part of the search, so a key is not taken for found because a longer
    // one begins with it: "fire" does not match the entry of "firestation", nor "house" that of
    // "house_up". Only the key is checked, not the text it stands for. The search also fixes the
    // script's form: double quotes, and no space after the bracket.
    for (const char* key :
         {"Price",       "Profit",       "WorkInProgress", "FirstStopOil", "fire",     "FindDynamite",
          "swarm",       "UseGenerator", "flood",          "UseWaterPump", "darkness", "UseTransformator",
          "free_build",  "AddWorker",    "build_place",    "tree00",       "house",    "house_up",
          "firestation", "hospital",     "seaport",        "police",       "garage",   "liftbase",
          "kennel",      "cranebase",    "radar_station",  "airport_base"})
        EXPECT_NE(locale.find(std::string("setLocale(\"") + key + "\""), std::string::npos) << key;
    EXPECT_NE(DataFile("conf/particles.lua").find("addParticlesInfo(\"explosion_smoke\""), std::string::npos);
}

// The machines, the railway, the lift, the ruins and the scenery.
class PlaceData : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadDataAtlas("places")); }
};

// As with the buildings, some pictures only have to exist and others need frames. The train is the
// exact case: its five frames stand for wagon kinds, so a new kind means a new number here.
TEST_F(PlaceData, EveryPictureTheyNameIsInTheAtlas) {
    std::vector<std::string> names = {
        "generator", "transformator_0", "transformator_0_on", "lighthouse_0", "railstation0", "batsflocke_0", "water3"};
    // The zero is part of the name and no padding: the run goes from "lift_00" to "lift_09" and on
    // to "lift_010" and "lift_015".
    for (int i = 0; i < 16; ++i)
        names.push_back(FormatString("lift_0%i", i));
    for (int i = 0; i < 10; ++i)
        names.push_back(FormatString("goaf_%i", i));
    for (const std::string& name : names)
        EXPECT_NE(GetSpriteInfoEx(name, false).m_pTexture, nullptr) << name;
    // Pictures that a work or a kind steps through.
    EXPECT_EQ(GetSpriteInfoEx("train", false).m_iFrameCount, 5) << "one frame per wagon kind";
    EXPECT_GE(GetSpriteInfoEx("tap", false).m_iFrameCount, 4);
    EXPECT_GE(GetSpriteInfoEx("railstation0_br", false).m_iFrameCount, 4);
    // Each of the ten ruins from the loop above also needs its "_br" picture with at least four
    // frames; the index in the message tells which one fell short.
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(GetSpriteInfoEx(FormatString("goaf_%i_br", i), false).m_iFrameCount, 4) << i;
}

// A few names, such as "fire_start" and "Price", are also in the other group's lists. Each test
// keeps its own full list, so that either group can change without loosening the check of the
// other.
TEST_F(PlaceData, TheirSoundsAndTextsAreInTheData) {
    const std::set<std::string> sounds = units_test::SoundRecipeNames();
    for (const char* sound :
         {"generator_start", "generator_stop", "pump_water", "transformer_work", "gas_stop", "train_start",
          "train_stop", "train_signal", "boat_start", "boat_stop", "bats_2", "fire_start"})
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
    const std::string locale = DataFile("conf/locale_en.lua");
    for (const char* key : {"generator_on", "generator_off", "waterpump_on", "waterpump_off", "techmachine_on", "techmachine_off", "FirstRepairRadar",
                            "transformator", "lighthouse", "UseTransformator", "tap", "ResForTrain", "Price"})
        EXPECT_NE(locale.find(FormatString("setLocale(\"%s\"", key)), std::string::npos) << key;
}

} // namespace
