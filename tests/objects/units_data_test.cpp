// The data set's units: every look the worker's tables name is in the units
// atlas, each look in a colour of its own; the worker drawn in its looks on
// the software device; the work and joy sounds are in the sound recipe.

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/format_string.h"
#include "app/sprite_lookup.h"
#include "tests/objects/data_set_files.h"
#include "tests/objects/unit_fixture.h"
#include "tools/atlasmake/atlas_recipe.h"

namespace {

using qim::vec2;
using units_test::cTestMan;
using units_test::cTestTarget;

// Checks that the worker's pictures and sounds exist in the data set and that its looks are drawn
// as expected. The two tables here hold the look names that the atlas test, the colour test and
// part of the drawing test loop over, so a look added to one is tested in several places at once.
// The atlas test asks the loaded atlas for sprites, while the colour test reads the recipe the
// atlas is described in. The drawing test sets up units in chosen states, steps them a fixed way
// and compares one frame with a stored picture.
const char* const kDirectionalLooks[] = {"run",  "bag",    "pet",     "gather", "wood",
                                         "pick", "repair", "srepair", "tap",    "call"};
// Full sprite names without a heading digit, unlike the directional looks, which get the "worker_"
// prefix and a digit added where they are used.
const char* const kStateLooks[] = {"worker_wait0", "worker_wait1",     "worker_wait2",
                                   "worker_ill",   "worker_ill_alert", "worker_sink"};

std::string DataFile(const std::string& name) { return units_test::DataSetFile(name); }

class UnitsData : public units_test::cUnitFixture {
protected:
    UnitsData() : units_test::cUnitFixture(true, 360, 96) {}
    // A fatal failure in SetUp keeps the test body from running, so a missing atlas is reported
    // once and not as a long list of missing sprites.
    void SetUp() override { ASSERT_TRUE(LoadDataAtlas("units")); }
};

TEST_F(UnitsData, EveryLookOfTheWorkerIsInTheAtlas) {
    for (const char* look : kDirectionalLooks)
        for (int d = 0; d < 8; ++d) {
            // For example "run" with heading 3 gives "worker_run3"; ten looks with eight headings
            // make 80 names.
            const std::string name = FormatString("worker_%s%i", look, d);
            const SpriteInfoEx info = GetSpriteInfoEx(name, false);
            EXPECT_NE(info.m_pTexture, nullptr) << name;
            EXPECT_GE(info.m_iFrameCount, 2) << name << " moves";
        }
    for (const char* name : kStateLooks)
        EXPECT_GE(GetSpriteInfoEx(name, false).m_iFrameCount, 2) << name;
    // These two need a picture only, so a single frame is enough.
    for (const char* name : {"worker_shadow", "icon_exclamation"})
        EXPECT_NE(GetSpriteInfoEx(name, false).m_pTexture, nullptr) << name;
}

TEST_F(UnitsData, EachLookHasAColourOfItsOwn) {
    atlasmake::sAtlasRecipe recipe;
    std::string error;
    ASSERT_TRUE(atlasmake::ParseRecipe(DataFile("atlases/units.txt"), recipe, error)) << error;
    std::vector<std::string> looks;
    // Heading 0 stands for all eight headings of a look, as in "worker_run0".
    for (const char* look : kDirectionalLooks)
        looks.push_back(std::string("worker_") + look + "0");
    looks.insert(looks.end(), std::begin(kStateLooks), std::end(kStateLooks));
    std::set<uint32_t> colours;
    for (const std::string& look : looks) {
        bool found = false;
        for (const atlasmake::sSpriteRecipe& sprite : recipe.vSprites)
            if (sprite.sName == look) {
                found = true;
                // insert() returns false in its second member when an earlier look has already put
                // that colour in the set. Only the first frame's colour is compared.
                EXPECT_TRUE(colours.insert(sprite.GetFrameColor(0)).second) << look << " shares its colour";
            }
        // Without this check a look missing from the recipe would add no colour and pass
        // unnoticed.
        EXPECT_TRUE(found) << look;
    }
}

TEST_F(UnitsData, TheWorkerInItsLooks) {
    MakeRoad(Line(9, 20.0f, 30.0f));
    Prepare();
    // Left to right: walking, carrying, waiting, ill with the icon over it,
    // in the water, chopping, and fast with its after-images.
    const struct {
        float x;
        int state;
        const char* look;
    } figures[] = {
        {20, UNIT_GOING_OUT, "run"},   {70, UNIT_RETURNING, "bag"},        {120, UNIT_WAITING, "worker_wait0"},
        {170, UNIT_ILL, "worker_ill"}, {220, UNIT_SINKING, "worker_sink"}, {270, UNIT_WORKING, "wood"},
    };
    // Kept in the order of the figures table, because the code below picks units by index: 3 is
    // the ill one and 4 the one in the water. A row inserted before them shifts both.
    std::vector<cMan*> units;
    for (const auto& f : figures) {
        cTestMan* unit = Make<cTestMan>(vec2{f.x, 30.0f});
        unit->SetKind("worker");
        unit->AddNumberedAnimations("wood", "worker_wood", 8);
        for (const char* name : kStateLooks)
            unit->AddAnimation(name, name);
        unit->SetState(f.state);
        if (f.state == UNIT_GOING_OUT || f.state == UNIT_RETURNING || f.state == UNIT_WORKING)
            unit->PlayAnimation(f.look, ANIMATION_LOOP);
        else
            unit->StartAnimation(f.look, ANIMATION_LOOP);
        unit->SetPosition(vec2{f.x, 30.0f});
        units.push_back(unit);
    }
    // Five steps: the animations move on, the one in the water rocks.
    for (int i = 0; i < 5; ++i)
        for (cMan* unit : units)
            unit->cGameObject::Update();
    // The loop above names cGameObject::Update and so skips any override; this call runs the
    // unit's own update.
    units[4]->Update();
    // The ill one at the peak of its icon's pulse.
    while (units[3]->GetIdleTimer() > 1.0f || units[3]->GetIdleTimer() < 0.95f)
        units[3]->Update();
    cTestMan* fast = Make<cTestMan>(vec2{300.0f, 30.0f});
    fast->SetKind("worker");
    fast->SetAfterimages(true);
    fast->SendTo(PointList{vec2{300.0f, 30.0f}, vec2{340.0f, 30.0f}}, LevelJobHandle());
    m_Rules.m_Active[LEVEL_BONUS_FAST_UNITS] = true;
    for (int i = 0; i < 12; ++i)
        fast->Update();
    // Added only now, so the fast unit gets just its own twelve updates and none of the five
    // shared steps, and it is drawn last.
    units.push_back(fast);

    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            for (cMan* unit : units)
                unit->Draw();
        },
        got));
    ExpectObjectsGolden("worker_looks", got);
}

TEST_F(UnitsData, TheWorkAndJoySoundsAreInTheSoundRecipe) {
    // A set holds each name once, so a count of 1 below means present and says nothing about
    // duplicates in the recipe.
    const std::set<std::string> names = units_test::SoundRecipeNames();
    for (const char* sound : {"man_joy0", "man_joy1", "woman_joy0", "woman_joy1", "build", "build1", "bar_tree",
                              "bar_stone", "bar_road", "take", "tap"})
        EXPECT_EQ(names.count(sound), 1u) << sound;
}

} // namespace
