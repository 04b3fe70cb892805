// The bat flock's flight to the level's exit node, and the dirty water's
// fading with the level's count of overlays and the corners it draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/effects/batsflock.h"
#include "objects/effects/dirty_water.h"
#include "scene/node.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;

// The rules that count the dirty-water overlays.
class cWaterRules : public units_test::cTestRules {
public:
    // Sums signed changes, so an overlay that enters with +1 and leaves with -1 ends at zero, and
    // leaving twice would show as a count too low.
    void AddDirtyWater(int32_t delta) override { m_iDirtyWater += delta; }
    int32_t m_iDirtyWater = 0;
};

// Fixture for the bats and the dirty water. It puts its own counting rules in place of the base
// fixture's before any object is made, because overlays report to the rules as soon as they are
// created.
class Scenery : public units_test::cLevelObjectFixture {
protected:
    Scenery() : units_test::cLevelObjectFixture(true, 256, 256) {}
    void SetUp() override {
        SetLevelRules(&m_Water);
        MakeObjectSprites();
        MakeStrip("batsflocke_0", 4, 64.0f, 32.0f);
        MakeStrip("water3", 2, 128.0f, 64.0f);
    }
    // The counting rules are a member of this class and are destroyed before the base fixture, so
    // the level must be pointed back at the base's rules first.
    void TearDown() override { SetLevelRules(&m_Rules); }
    // Flocks find the exit by this name when they are created, so a test has to make the node
    // before the flock.
    cNode* Exit(const vec2& at) {
        cNode* node = Make<cNode>(at);
        node->SetName("bats_exit");
        return node;
    }
    cBatsflock* Flock(const vec2& at) { return MakeObject<cBatsflock>(at, "bats"); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Taking the log empties it. A second call sees only lines written since the first, whether or
    // not that one found its text.
    bool LogHas(const std::string& text) {
        for (const std::string& line : m_Core.TakeLog())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    cWaterRules m_Water;
};

TEST_F(Scenery, AFlockThreeHundredUnitsFromItsExitIsGoneAfterThreeSeconds) {
    Exit(vec2{400.0f, 100.0f});
    m_Core.TakeLog();
    cBatsflock* flock = Flock(vec2{100.0f, 100.0f});
    EXPECT_FALSE(LogHas("bats_exit"));
    EXPECT_EQ(flock->GetKind(), "batsflocke");
    EXPECT_EQ(flock->GetState(), BATS_WAITING);
    EXPECT_EQ(flock->GetActionStatus(), -1);
    EXPECT_FALSE(flock->IsAvailable());
    // A second of ticks shows that a waiting flock stays put even though its exit is known.
    Ticks(30);
    EXPECT_FLOAT_EQ(flock->GetPosition().x, 100.0f) << "it waits for its transformator";

    flock->SetState(BATS_FLYING);
    EXPECT_EQ(Level().Posted(SCENE_EVENT_RECOUNT_TASKS).back(), OBJECT_TYPE_BATSFLOCK);
    EXPECT_FLOAT_EQ(flock->GetPathLength(), 300.0f);
    // 300 units in three seconds are 100 a second, so 45 ticks cover 150 units, from x = 100 to
    // 250. The other half takes 45 more.
    Ticks(45);
    EXPECT_NEAR(flock->GetPosition().x, 250.0f, 0.5f);
    EXPECT_NEAR(TicksUntil([&] { return flock->GetState() == BATS_GONE; }), 45, 1);
    EXPECT_FLOAT_EQ(flock->GetPosition().x, 400.0f);
    EXPECT_EQ(flock->GetAnimationSet(), nullptr) << "nothing left to draw";
}

TEST_F(Scenery, SetOffAgainAFlockFliesOnFromWhereItIs) {
    Exit(vec2{400.0f, 100.0f});
    cBatsflock* flock = Flock(vec2{100.0f, 100.0f});
    flock->SetState(BATS_FLYING);
    // 30 ticks bring the flock to about x = 200, which leaves 200 units or 60 ticks to the exit.
    Ticks(30);
    flock->SetState(BATS_WAITING);
    // Waiting clears the distance flown. The next path starts at the present position, so a
    // leftover distance would make the flock skip part of it.
    EXPECT_FLOAT_EQ(flock->GetFlown(), 0.0f);
    flock->SetState(BATS_FLYING);
    EXPECT_NEAR(flock->GetPathLength(), 200.0f, 0.5f);
    EXPECT_NEAR(TicksUntil([&] { return flock->GetState() == BATS_GONE; }), 60, 1);
}

TEST_F(Scenery, AFlockWithoutAnExitNodeSaysSo) {
    m_Core.TakeLog();
    Flock(vec2{0.0f, 0.0f});
    EXPECT_TRUE(LogHas("There is no nodes with tag 'bats_exit'"));
    // An object that is no node takes the name. The earlier check emptied the log, so the message
    // found below must come from the second flock.
    cObject* notANode = Make<cDirtyWater>(vec2{0.0f, 0.0f});
    notANode->SetName("bats_exit");
    Flock(vec2{0.0f, 0.0f});
    EXPECT_TRUE(LogHas("There is no nodes with tag 'bats_exit'")) << "the first of the name must be a node";
}

TEST_F(Scenery, TheLastFlockGoneOn604UnlocksItsAchievement) {
    Level().SetName("604");
    Exit(vec2{50.0f, 0.0f});
    cBatsflock* a = Flock(vec2{10.0f, 0.0f});
    cBatsflock* b = Flock(vec2{20.0f, 0.0f});
    a->SetState(BATS_FLYING);
    ASSERT_GT(TicksUntil([&] { return a->GetState() == BATS_GONE; }), 0);
    // The other flock is still waiting, so the first one's arrival must not be enough.
    EXPECT_TRUE(m_Middle.m_vUnlocked.empty());
    b->SetState(BATS_FLYING);
    ASSERT_GT(TicksUntil([&] { return b->GetState() == BATS_GONE; }), 0);
    EXPECT_EQ(m_Middle.m_vUnlocked, std::vector<std::string>{"achieve_604"});
}

TEST_F(Scenery, DirtyWaterLeavesTheCountOnceWhenItHasFadedOut) {
    cDirtyWater* water = MakeObject<cDirtyWater>(vec2{0.0f, 0.0f}, "mud");
    MakeObject<cDirtyWater>(vec2{0.0f, 0.0f}, "mud");
    EXPECT_EQ(m_Water.m_iDirtyWater, 2);
    EXPECT_EQ(water->GetLayer(), 1);
    EXPECT_FLOAT_EQ(water->GetAlpha(), 1.0f);

    water->SetFadeDirection(false);
    // A full fade takes one second, so 15 ticks leave half the opacity, and the overlay still
    // counts until it reaches zero.
    Ticks(15);
    EXPECT_NEAR(water->GetAlpha(), 0.5f, 1e-3f);
    EXPECT_EQ(m_Water.m_iDirtyWater, 2);
    Ticks(15);
    EXPECT_FLOAT_EQ(water->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(water->GetFadeSpeed(), 0.0f);
    EXPECT_EQ(m_Water.m_iDirtyWater, 1);
    // Another second at zero opacity shows that the overlay is not taken off the count again on
    // later ticks.
    Ticks(30);
    EXPECT_EQ(m_Water.m_iDirtyWater, 1);

    water->SetFadeDirection(true);
    // Ten ticks more than the fade needs, which shows that the opacity stops at 1.
    Ticks(40);
    EXPECT_FLOAT_EQ(water->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(water->GetFadeSpeed(), 0.0f);
    EXPECT_EQ(m_Water.m_iDirtyWater, 1) << "fading in does not count it again";
}

TEST_F(Scenery, TheDataDigitsChooseTheOpaqueCorners) {
    // Read as four digits, the number gives top left, top right, bottom right and bottom left:
    // 1100 makes the top edge opaque. The row with 11 means 0011, but is written without the zeros
    // because a leading zero would make it octal, that is 9.
    const struct {
        int data;
        uint32_t topLeft, topRight, bottomRight, bottomLeft; // alpha bytes
    } rows[] = {
        {1111, 255, 255, 255, 255}, {1100, 255, 255, 0, 0}, {11, 0, 0, 255, 255},
        {1001, 255, 0, 0, 255},     {0, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        cDirtyWater* water = MakeObject<cDirtyWater>(vec2{128.0f, 128.0f}, "mud", "", "", row.data);
        qim::cRenderBatch* batch = Level().GetSpriteBatch();
        batch->Clear();
        water->Draw();
        // Two triangles are drawn even for the data 0, where all four corners are transparent;
        // only a faded-out overlay draws nothing.
        ASSERT_EQ(batch->GetVertexCount(), 6);
        const qim::cVertex* v = batch->GetVertices();
        // Vertices 0, 1, 3, 3, 1, 2 of the quad: bottom-left, bottom-right,
        // top-left, top-left, bottom-right, top-right.
        EXPECT_EQ(v[0].color >> 24, row.bottomLeft);
        // Alpha is the top byte of the packed colour, so the shift leaves it alone to compare.
        EXPECT_EQ(v[1].color >> 24, row.bottomRight);
        EXPECT_EQ(v[2].color >> 24, row.topLeft);
        EXPECT_EQ(v[5].color >> 24, row.topRight);
        EXPECT_GT(v[2].y, v[0].y) << "y grows upwards";
        water->SetFadeDirection(false);
        Ticks(30);
        batch->Clear();
        water->Draw();
        EXPECT_EQ(batch->GetVertexCount(), 0) << "nothing while faded out";
        Level().RemoveObject(water);
    }
}

} // namespace
