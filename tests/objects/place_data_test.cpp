// The data set of the machines, the railway, the lift, the ruins and the
// scenery: every picture they name is in the atlases (the tap's handle and
// the train's wagon kinds with their frames), their sounds are in the sound
// recipe and their hints in the English texts.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "tests/objects/level_object_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

std::string DataFile(const std::string& name) {
    return qim_test::cTempFolders::ReadFile(qim_test::FixturesDir() + "/../../data/" + name);
}

class PlaceData : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(LoadDataAtlas("places")); }
};

TEST_F(PlaceData, EveryPictureTheyNameIsInTheAtlas) {
    std::vector<std::string> names = {"generator", "transformator_0", "transformator_0_on", "lighthouse_0",
                                      "railstation0", "batsflocke_0", "water3"};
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
    for (int i = 0; i < 10; ++i)
        EXPECT_GE(GetSpriteInfoEx(FormatString("goaf_%i_br", i), false).m_iFrameCount, 4) << i;
}

TEST_F(PlaceData, TheirSoundsAndTextsAreInTheData) {
    std::set<std::string> sounds;
    std::istringstream lines(DataFile("sounds.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name[0] != '#')
            sounds.insert(name);
    }
    for (const char* sound : {"generator_start", "generator_stop", "pump_water", "transformer_work", "gas_stop",
                              "train_start", "train_stop", "train_signal", "boat_start", "boat_stop", "bats_2",
                              "fire_start"})
        EXPECT_EQ(sounds.count(sound), 1u) << sound;
    const std::string locale = DataFile("conf/locale_en.lua");
    for (const char* key : {"generator_on", "generator_off", "waterpump_on", "waterpump_off", "FirstRepairRadar",
                            "transformator", "lighthouse", "UseTransformator", "tap", "ResForTrain", "Price"})
        EXPECT_NE(locale.find(FormatString("setLocale(\"%s\"", key)), std::string::npos) << key;
}

} // namespace
