// The ruin search: the price by kind, what a search brings by the data, the
// achievements of searched ruins, and flames that do not burn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/buildings/goaf.h"
#include "scene/node.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestMan;

// A level whose factory makes people as plain units.
class cRuinLevel : public units_test::cUnitLevel {
public:
    // Only a request for a person is handled here. Every other type goes to cUnitLevel unchanged,
    // so the rest of the level behaves as in the other unit tests.
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (type != OBJECT_TYPE_PERSON)
            return cUnitLevel::CreateObject(type, id);
        cTestMan* person = new cTestMan(this);
        // The person is added under the id the caller asked for and then noted in m_vPeople, so a
        // test can count and inspect whoever a search brought.
        AddObject(person, id);
        m_vPeople.push_back(person);
        return person;
    }
    // In order of creation, so back() is the person made by the latest search. These are plain
    // pointers and the list frees nothing.
    std::vector<cTestMan*> m_vPeople;
};

class Goaf : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        // The level is replaced before any object or sprite is made. Ruins() casts Level() without
        // a check, which is valid only because this line put a cRuinLevel there.
        m_pLevel.reset(new cRuinLevel());
        m_pLevel->EnterPlay();
        MakeObjectSprites();
        for (int i = 0; i < 10; ++i) {
            MakeStrip("goaf_" + std::to_string(i), 2, 96.0f, 64.0f);
            MakeStrip("goaf_" + std::to_string(i) + "_br", 4, 96.0f, 64.0f);
        }
        MakeStrip("icon_exclamation", 2, 12.0f, 20.0f);
    }
    cRuinLevel& Ruins() { return static_cast<cRuinLevel&>(Level()); }
    // Builds a ruin whose kind picks its price and whose data decides what a search finds. The two
    // empty strings stay fixed, so a test that needs one of them calls MakeObject itself.
    cGoaf* Ruin(const std::string& kind, int data, const vec2& at = vec2{200.0f, 100.0f}) {
        return MakeObject<cGoaf>(at, kind, "", "", data);
    }
    // Works the ruin as the dog does until the search ends.
    void Search(cGoaf* ruin) {
        // The first call stands outside the loop so that result has a value to test. The limit of
        // 1000 further calls turns a search that never ends into failed checks in the test instead
        // of a hang.
        int result = ruin->Work(cObject::kTickSeconds);
        for (int i = 0; i < 1000 && result != WORK_IDLE; ++i)
            result = ruin->Work(cObject::kTickSeconds);
    }
    bool Unlocked(const std::string& id) {
        const auto& list = m_Middle.m_vUnlocked;
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

TEST_F(Goaf, AWreckCostsEightyBoneAndAnyOtherRuinForty) {
    const struct {
        const char* kind;
        int bone;
    } rows[] = {{"goaf_9", 80}, {"goaf_8", 80}, {"goaf_0", 40}, {"goaf_7", 40}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        cGoaf* ruin = Ruin(row.kind, 0);
        EXPECT_EQ(ruin->GetPrice().Get(RESOURCE_BONE), row.bone);
        EXPECT_FLOAT_EQ(ruin->GetWorkTime(), 6.0f);
        EXPECT_EQ(ruin->GetNeededUnitType(), OBJECT_TYPE_RESCUE_DOG);
        EXPECT_EQ(ruin->GetLevelNumber(), -1);
        EXPECT_TRUE(ruin->IsKindOf(OBJECT_TYPE_BUILD));
    }
}

// The three ruins are searched in a fixed order because m_vPeople only grows: it holds 0 people
// after the empty one, 1 after the second and 2 after the third.
TEST_F(Goaf, WhatASearchBringsFollowsTheData) {
    cGoaf* empty = Ruin("goaf_1", GOAF_NOBODY);
    cGoaf* person = Ruin("goaf_2", GOAF_PERSON, vec2{400.0f, 100.0f});
    cGoaf* sick = Ruin("goaf_3", GOAF_SICK_PERSON, vec2{600.0f, 100.0f});
    // A child node marks where the sick person appears. The ruin is at x = 600 and the node at x =
    // 650, so the position check below can tell the two apart.
    cNode* point = Make<cNode>(vec2{650.0f, 80.0f});
    sick->AttachChild(point);

    Search(empty);
    EXPECT_TRUE(empty->IsFoundEmpty());
    EXPECT_TRUE(Ruins().m_vPeople.empty());
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).back(), OBJECT_TYPE_GOAF);
    // The level number starts at -1, as the price test shows, and a finished search leaves it at
    // 0.
    EXPECT_EQ(empty->GetLevelNumber(), 0);

    Search(person);
    ASSERT_EQ(Ruins().m_vPeople.size(), 1u);
    cTestMan* walker = Ruins().m_vPeople.back();
    EXPECT_FLOAT_EQ(walker->GetPosition().x, 400.0f);
    EXPECT_EQ(walker->GetState(), UNIT_HOMELESS) << "sent home, and this level has no worker base";
    EXPECT_EQ(person->GetData(), GOAF_SEARCHED);
    EXPECT_FALSE(person->IsFoundEmpty());

    Search(sick);
    ASSERT_EQ(Ruins().m_vPeople.size(), 2u);
    cTestMan* ill = Ruins().m_vPeople.back();
    EXPECT_EQ(ill->GetTag(), "sick");
    EXPECT_EQ(ill->GetState(), UNIT_ILL);
    EXPECT_FLOAT_EQ(ill->GetPosition().x, 650.0f);
    EXPECT_EQ(sick->GetData(), GOAF_SEARCHED);
    EXPECT_EQ(sick->HitTest(sick->GetPosition()), 0) << "searched once";
    // A searched ruin stays a ruin: the finish window counts no building.
    EXPECT_EQ(m_Rules.m_iRaised, 0);
}

TEST_F(Goaf, TheFifthRuinSearchedWithPeopleUnlocksItsAchievement) {
    std::vector<cGoaf*> ruins;
    for (int i = 0; i < 5; ++i)
        ruins.push_back(Ruin("goaf_1", GOAF_PERSON, vec2{100.0f * i, 300.0f}));
    // This sixth ruin is never searched. The achievement has to come while it is still waiting, so
    // it depends on the count of searched ruins and not on clearing the level.
    Ruin("goaf_1", GOAF_NOBODY);
    for (int i = 0; i < 5; ++i) {
        Search(ruins[i]);
        // Checked after every search: false for i = 0 to 3 and true at i = 4, so an early unlock
        // fails as well as a missing one.
        EXPECT_EQ(Unlocked("achieve_009"), i == 4);
    }
}

TEST_F(Goaf, OnLevel650TheLastWreckSearchedUnlocksItsAchievement) {
    Level().SetName("650");
    cGoaf* first = Ruin("goaf_8", GOAF_NOBODY);
    cGoaf* second = Ruin("goaf_9", GOAF_NOBODY);
    // A ruin of a cheaper kind that stays unsearched. The unlock after the second wreck shows that
    // it is not waited for.
    Ruin("goaf_0", GOAF_NOBODY);
    Search(first);
    EXPECT_FALSE(Unlocked("achieve_650"));
    Search(second);
    EXPECT_TRUE(Unlocked("achieve_650"));
}

TEST_F(Goaf, ABurningRuinShowsFlamesAndCallsNobody) {
    cGoaf* ruin = Ruin("goaf_4", GOAF_NOBODY);
    // Setting fire gives a sound but no burning state, no change of the needed unit and no recount
    // of tasks.
    ruin->SetOnFire();
    EXPECT_FALSE(ruin->IsBurning());
    EXPECT_EQ(ruin->GetNeededUnitType(), OBJECT_TYPE_RESCUE_DOG);
    EXPECT_TRUE(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).empty());
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "fire_start"), sounds.end());
}

TEST_F(Goaf, OnlyARuinWithPeopleOrTheTutorialsFiresTheSalute) {
    EXPECT_FALSE(Ruin("goaf_1", GOAF_NOBODY)->HasBuildFireworks());
    EXPECT_TRUE(Ruin("goaf_1", GOAF_SICK_PERSON)->HasBuildFireworks());
    // Made without Ruin() because that helper passes an empty string where "lvl600" stands here.
    cGoaf* tutorial = MakeObject<cGoaf>(vec2{0.0f, 0.0f}, "goaf_1", "", "lvl600", 0);
    EXPECT_TRUE(tutorial->HasBuildFireworks());
}

} // namespace
