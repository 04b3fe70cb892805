// The data set's people: every picture the emergency units, the people
// and the den's raiders ask for is in the people atlas (each unit in a
// colour of its own), and every sound they play is in the sound recipe.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "tests/objects/people_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_recipe.h"

namespace {

// Holds the real data files against what the code asks for. The picture test loads the built
// atlases, starts the animations named by the units' own tables and reads the log for names that
// were not found. The remaining tests read the atlas recipe, the sound list and the English texts
// as plain text through DataFile, which finds the data folder relative to the fixtures folder.
// Reading the log also empties it, so the order of those reads matters.
std::string DataFile(const std::string& name) {
    return qim_test::cTempFolders::ReadFile(qim_test::FixturesDir() + "/../../data/" + name);
}

class PeopleData : public units_test::cPeopleFixture {
protected:
    void SetUp() override {
        // No sprites are made in code here, as they would hide a picture that the atlases lack.
        ASSERT_TRUE(LoadDataAtlas("units"));
        ASSERT_TRUE(LoadDataAtlas("people"));
    }
    // The pictures asked for that the atlases lack, from the log.
    std::vector<std::string> MissingPictures() {
        // Has to match the wording of the log message: lines without it are skipped, and the
        // picture's name is whatever follows it.
        static const std::string kMark = "SpriteEx with area ";
        std::vector<std::string> names;
        for (const std::string& line : m_Core.TakeLog()) {
            const size_t at = line.find(kMark);
            if (at != std::string::npos)
                names.push_back(line.substr(at + kMark.size()));
        }
        return names;
    }
};

TEST_F(PeopleData, EveryPictureTheyAskForIsInTheAtlas) {
    // The looks are drawn at random. With a share of 0.2, a look is missed by all forty people
    // with a chance of 0.8 to the power of 40, about 0.013 percent.
    std::vector<cMan*> units{Make<cFirefighter>(qim::vec2{0.0f, 0.0f}), Make<cMedic>(qim::vec2{0.0f, 0.0f}),
                             Make<cCop>(qim::vec2{0.0f, 0.0f}), Make<cMarauder>(qim::vec2{0.0f, 0.0f}),
                             Make<cSnake>(qim::vec2{0.0f, 0.0f})};
    // Enough people for all four looks.
    for (int i = 0; i < 40; ++i)
        units.push_back(Make<cPerson>(qim::vec2{0.0f, 0.0f}));
    // Drops what loading and making the units logged, so only the requests below are judged.
    m_Core.TakeLog();
    for (cMan* unit : units) {
        unit->SetKind("");
        std::vector<std::string> pictures{"happy"};
        // Taken from the unit's own tables, so a picture added there is checked without a change
        // here.
        for (const auto& state : unit->GetStateAnimations())
            for (const StateAnimationEntry& entry : state.second)
                pictures.push_back(entry.m_sName);
        // Names without their direction: run becomes run0 to run7 in the loop below.
        std::vector<std::string> sets{"run"};
        if (unit->IsKindOf(OBJECT_TYPE_MARAUDER) || unit->IsKindOf(OBJECT_TYPE_SNAKE))
            sets.push_back("walk");
        for (const WorkAction& action : unit->GetWorkActions())
            sets.push_back(action.m_sAnimation);
        for (const std::string& set : sets)
            for (int d = 0; d < 8; ++d)
                pictures.push_back(FormatString("%s%i", set, d));
        for (const std::string& picture : pictures) {
            // Put in every unit's list above, but only people are required to have it.
            if (picture == "happy" && !unit->IsKindOf(OBJECT_TYPE_PERSON))
                continue;
            unit->StartAnimation(picture, ANIMATION_ONCE);
            EXPECT_NE(unit->GetAnimationSet(), nullptr) << unit->GetType() << " " << picture;
        }
    }
    // Compared with an empty list, not by size, so a failure prints the missing names.
    EXPECT_EQ(MissingPictures(), std::vector<std::string>());
}

TEST_F(PeopleData, EachUnitHasAColourOfItsOwn) {
    atlasmake::sAtlasRecipe recipe;
    std::string error;
    ASSERT_TRUE(atlasmake::ParseRecipe(DataFile("atlases/people.txt"), recipe, error)) << error;
    std::set<uint32_t> colours;
    for (const char* look : {"firefighter_run0", "medic_run0", "cop_run0", "man_run0", "man1_run0", "wman_run0",
                             "wman1_run0", "maroder_run0", "snake_run0"}) {
        // A look that is absent from the recipe adds no colour and so could not clash; this flag
        // makes it fail.
        bool found = false;
        for (const atlasmake::sSpriteRecipe& sprite : recipe.vSprites)
            if (sprite.sName == look) {
                found = true;
                // The first frame of direction 0 speaks for the whole look. Insert reports false
                // when the colour is already in the set.
                EXPECT_TRUE(colours.insert(sprite.GetFrameColor(0)).second) << look << " shares its colour";
            }
        EXPECT_TRUE(found) << look;
    }
}

TEST_F(PeopleData, TheirSoundsAreInTheSoundRecipe) {
    std::set<std::string> names;
    std::istringstream lines(DataFile("sounds.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        // Only the first word of a line is a name. Empty lines give no word, and lines starting
        // with # are left out.
        if (words >> name && name[0] != '#')
            names.insert(name);
    }
    for (const char* sound :
         {"firefighter_out0", "firefighter_out1", "firefighter_stew", "medic_out0", "medic_out1", "cop_out0",
          "cop_fight", "marauder_out0", "marauder_out1", "marauder_fear", "snake", "fire_start"})
        EXPECT_EQ(names.count(sound), 1u) << sound;
}

// What a person's hint says: the key of every rescue state, and of the
// people's own kind, has its English text.
TEST(PeopleTexts, EveryRescueHintKeyHasItsText) {
    const std::string locale = DataFile("conf/locale_en.lua");
    std::set<std::string> keys{"man"};
    // Goes through the states by number; those without a rescue need give null and are passed
    // over.
    for (int32_t state = 0; state <= UNIT_PANICKING; ++state)
        if (const sRescueNeed* need = FindRescueNeed(state))
            keys.insert(need->m_sHintKey);
    // Guards against an empty search: if no state had a need, only the key man would be left and
    // the loop would prove next to nothing.
    EXPECT_GE(keys.size(), 8u);
    // The closing quote is part of the search, so man is not found inside a longer key that begins
    // the same way.
    for (const std::string& key : keys)
        EXPECT_NE(locale.find("setLocale(\"" + key + "\""), std::string::npos) << key;
}

} // namespace
