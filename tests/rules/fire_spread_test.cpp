// The fire spread of fire levels: the named fires of the first call, the
// spread once a period after the first order between objects that touch,
// the burning objects a unit works on, buildings and plots only when asked,
// and people and animals next to a new fire losing the level.

#include <gtest/gtest.h>

#include <string>

#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/units/person.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cStandInTarget;

// Drives the level's fire logic directly on an empty level 607 in play. Objects stand in a row at
// y 100, so only their distance in x decides what touches, and the strips made in SetUp give them
// the sizes that distance is measured against.
class FireSpread : public rules_test::cRulesFixture {
protected:
    void SetUp() override {
        MakeStrip("bar_tree00", 4, 48.0f, 48.0f); // fire radius 24: touching within 57.6
        for (const char* name : {"house0", "house0_br", "house1", "house1_br", "house2", "house2_br", "build_place"})
            MakeStrip(name, 4, 48.0f, 40.0f);
        LoadEmptyLevel("607");
        Level().EnterPlay();
        Level().SetPlayFlags(0);
    }
    cBarrier* Tree(float x, const std::string& name = "") {
        cBarrier* tree = Make<cBarrier>(vec2{x, 100.0f});
        tree->SetName(name);
        tree->SetKind("tree00");
        return tree;
    }
    cBuild* House(float x, const std::string& name = "") {
        cBuild* house = Make<cBuild>(vec2{x, 100.0f});
        house->SetName(name);
        house->SetTag("0");
        house->SetKind("house");
        return house;
    }
    // One call a tick, as the level's logic makes it.
    void Run(int ticks, float period, bool buildings = false, bool victims = false) {
        for (int i = 0; i < ticks; ++i)
            Level().ProcessFireDiffusion(period, buildings, victims);
    }
    // The first call, and the player's first order.
    void Start(float period, bool buildings = false, bool victims = false) {
        Run(1, period, buildings, victims);
        Level().SetWaitingForFirstOrder(false);
    }
};

TEST_F(FireSpread, TheFirstCallLightsTheObjectsNamedFireAndAPeriodOfZeroNeverSpreads) {
    cBarrier* named = Tree(100.0f, "fire_a");
    cBarrier* next = Tree(150.0f);
    cBuild* house = House(400.0f, "fire_house");
    Level().SetWaitingForFirstOrder(true);
    ASSERT_TRUE(Level().IsFirstTick());
    Start(0.0f);
    EXPECT_FALSE(Level().IsFirstTick());
    EXPECT_TRUE(named->IsBurning());
    EXPECT_FALSE(house->IsBurning()) << "buildings only with include buildings";
    // 600 calls are 20 seconds, and the next tree stands 50 away, within touching distance, so
    // only the period of zero keeps it from burning.
    Run(600, 0.0f);
    EXPECT_FALSE(next->IsBurning());

    Level().ClearLevel();
    // A newly loaded level has its first call still to come, so the named house can be tried
    // again, this time with buildings included.
    LoadEmptyLevel("607");
    house = House(400.0f, "fire_house");
    Start(0.0f, true);
    EXPECT_TRUE(house->IsBurning());
}

TEST_F(FireSpread, OnceAPeriodAfterTheFirstOrderABurningBarrierLightsTheBarriersItTouches) {
    Tree(100.0f, "fire");
    // The trees stand 57 apart, just within 57.6, so each touches only its neighbour: the far one
    // is 114 from the first fire and can burn only by way of the near one.
    cBarrier* near = Tree(157.0f);
    cBarrier* far = Tree(214.0f);
    cBarrier* apart = Tree(400.0f);
    Level().SetWaitingForFirstOrder(true);
    Run(1, 2.0f);
    // Ten seconds, five whole periods, pass without a spread while the first order is awaited.
    Run(300, 2.0f);
    EXPECT_FALSE(near->IsBurning()) << "nothing spreads before the first order";
    EXPECT_EQ(near->GetRect(-1).width, 48.0f);
    EXPECT_EQ(near->GetRect(-1).height, 48.0f);
    Level().SetWaitingForFirstOrder(false);
    // 58 calls are 1.93 seconds, short of the period; the next 4 bring the time to 2.07 and past
    // it.
    Run(58, 2.0f);
    EXPECT_FALSE(near->IsBurning());
    Run(4, 2.0f); // 2 s, give or take the rounding of the ticks' sum
    EXPECT_TRUE(near->IsBurning()) << "after 2 s";
    EXPECT_FALSE(far->IsBurning()) << "one step reaches only the neighbours of what burned before it";
    // 62 more calls make 124, or 4.13 seconds, so the second spread at 4 seconds is included and
    // starts from the near tree.
    Run(62, 2.0f);
    EXPECT_TRUE(far->IsBurning());
    Run(600, 2.0f);
    EXPECT_FALSE(apart->IsBurning()) << "too far from every fire";
}

TEST_F(FireSpread, ABurningBarrierThatAUnitWorksOnLightsNothing) {
    cBarrier* burning = Tree(100.0f, "fire");
    cBarrier* near = Tree(150.0f);
    Start(1.0f);
    // The work lasts ten seconds and is advanced by a single tick, so it is still under way
    // through the four periods that follow.
    burning->SetWorkTime(10.0f);
    ASSERT_EQ(burning->Work(1.0f / 30.0f), WORK_STARTED);
    Run(120, 1.0f);
    EXPECT_FALSE(near->IsBurning());
}

TEST_F(FireSpread, BuildingsAndPlotsBurnOnlyWhenAskedAndFiveOfThemUnlockTheAchievement) {
    Tree(100.0f, "fire");
    cBuild* house = House(150.0f);
    cBuildPlace* plot = Make<cBuildPlace>(vec2{50.0f, 100.0f});
    plot->SetKind("");
    Start(1.0f);
    Run(120, 1.0f);
    EXPECT_FALSE(house->IsBurning());
    EXPECT_FALSE(plot->IsBurning());

    Level().ClearLevel();
    LoadEmptyLevel("607");
    Tree(100.0f, "fire");
    house = House(150.0f);
    plot = Make<cBuildPlace>(vec2{50.0f, 100.0f});
    plot->SetKind("");
    // Each house stands 50 from the one before, so the fire passes along the row one house a
    // period.
    for (float x : {200.0f, 250.0f, 300.0f})
        House(x);
    Start(1.0f, true);
    Run(30, 1.0f, true);
    EXPECT_TRUE(house->IsBurning());
    EXPECT_TRUE(plot->IsBurning());
    EXPECT_TRUE(m_Middle.m_vUnlocked.empty()) << "two buildings burn";
    // Three more periods light the houses at 200, 250 and 300 in turn, bringing the two burning
    // buildings to five. The count of exactly 1 also shows that the unlock is not repeated.
    Run(90, 1.0f, true);
    EXPECT_EQ(std::count(m_Middle.m_vUnlocked.begin(), m_Middle.m_vUnlocked.end(), "achieve_012"), 1);
}

TEST_F(FireSpread, APersonNextToANewFireLosesTheLevelUnlessCarriedOrTheFireIsOld) {
    const struct {
        int state;
        float x;
        bool lost;
    } rows[] = {
        {UNIT_WAITING, 130.0f, true},  // next to the tree that catches fire
        {UNIT_CARRIED, 130.0f, false}, // aboard a vehicle
        {UNIT_WAITING, 40.0f, false},  // next to the tree that burned from the start
        {UNIT_AWAIT_HELICOPTER, 130.0f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        Level().ClearLevel();
        LoadEmptyLevel("607");
        Level().EnterPlay();
        Tree(60.0f, "fire");
        // The tree at 110 is the one that catches fire. A person at 130 is 20 from it and 70 from
        // the old fire at 60; one at 40 is 20 from the old fire and 70 from the new one.
        Tree(110.0f);
        cPerson* person = Make<cPerson>(vec2{row.x, 100.0f});
        person->SetKind("man");
        person->SetState(row.state);
        Start(1.0f, false, true);
        Run(30, 1.0f, false, true);
        EXPECT_EQ(Level().IsFailed(), row.lost);
        if (row.lost) {
            EXPECT_EQ(Level().GetFailText(), "GameOver_PeopleInFire");
        }
    }
}

TEST_F(FireSpread, AnAnimalNextToANewFireLosesTheLevelWithoutVictimChecksNothingIsLost) {
    // The same scene is run twice with only the victim check changed, so the loss can come from
    // nothing else.
    for (bool check : {false, true}) {
        SCOPED_TRACE(check);
        Level().ClearLevel();
        LoadEmptyLevel("607");
        Level().EnterPlay();
        Tree(60.0f, "fire");
        Tree(110.0f);
        cStandInTarget* cat = Make<cStandInTarget>(vec2{150.0f, 100.0f}, OBJECT_TYPE_ANIMAL);
        Level().SetObjectLayer(cat, 6);
        Start(1.0f, false, check);
        Run(30, 1.0f, false, check);
        EXPECT_EQ(Level().IsFailed(), check);
        if (check) {
            EXPECT_EQ(Level().GetFailText(), "GameOver_AnimalInFire");
        }
    }
}

TEST_F(FireSpread, OnLevel623PeopleWaitingForTheHelicopterInTheFiresWayAreMarkedForFiveSeconds) {
    Level().ClearLevel();
    LoadEmptyLevel("623");
    Level().EnterPlay();
    Tree(60.0f, "fire");
    Tree(110.0f);
    Tree(160.0f);
    // Without sprites of its own the person's fire radius is 0.
    cPerson* waiting = Make<cPerson>(vec2{180.0f, 100.0f});
    waiting->SetKind("man");
    waiting->SetState(UNIT_AWAIT_HELICOPTER);
    Start(1.0f, false, true);
    // After one period the tree at 110 burns, 70 away from the person. The tree at 160, 20 from
    // the person, is next in line, hence a marker and no loss yet.
    Run(30, 1.0f, false, true);
    ASSERT_EQ(Level().GetEffects().m_Highlights.GetMarkers().size(), 1u);
    EXPECT_FALSE(Level().IsFailed()) << "warned, not yet lost";
    // The id is kept rather than the pointer, because the marker may be gone by the time it is
    // looked up again.
    const int32_t id = Level().GetEffects().m_Highlights.GetMarkers().front()->m_iId;
    // 146 calls are 4.87 seconds, just under the five; the 6 after them reach 5.07. A marker that
    // is stopped and one already removed both count as ended.
    Run(146, 1.0f, false, true);
    HighlightPulse* marker = Level().GetEffects().m_Highlights.Find(id);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->m_bStopped);
    Run(6, 1.0f, false, true);
    EXPECT_TRUE(Level().GetEffects().m_Highlights.Find(id) == nullptr ||
                Level().GetEffects().m_Highlights.Find(id)->m_bStopped);
}

} // namespace
