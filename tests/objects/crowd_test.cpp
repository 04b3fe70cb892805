// The crowd: its area from the bound nodes, its members, and the pass of
// step-asides that keeps newcomers from walking into members who stand.

#include <gtest/gtest.h>

#include <cmath>

#include "scene/node.h"
#include "tests/objects/people_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestMan;

// Checks a crowd through its public calls, on a fixture that makes it at the origin without bound
// nodes or members. Each test adds what it needs: Bound gives an area, Standing and Walking give
// people, AddMember opens a pass and Update plays one step of it. Two values carry the pass from
// step to step: the spread counter, set to 10 by a newcomer, and the number kept beside each
// member. No test ticks the people themselves, so they stay where they were put and a single
// Update can be judged by exact distances.
class Crowd : public units_test::cPeopleFixture {
protected:
    void SetUp() override {
        MakeUnitSprites();
        m_pCrowd = Make<cCrowd>(vec2{0.0f, 0.0f});
    }
    // The square from (x0, y0) to (x1, y1), counter-clockwise.
    void Bound(float x0, float y0, float x1, float y1) {
        for (const vec2& p : {vec2{x0, y0}, vec2{x1, y0}, vec2{x1, y1}, vec2{x0, y1}})
            m_pCrowd->AppendBoundNode(Make<cNode>(p));
    }
    // A member 24 wide (half the smaller side 12) standing at the point.
    cTestMan* Standing(const vec2& at) {
        cTestMan* man = Make<cTestMan>(at);
        man->SetKind("worker");
        man->StartAnimation("run0", ANIMATION_LOOP);
        man->SetState(UNIT_WAITING);
        return man;
    }
    // A member walking from the point toward the goal.
    cTestMan* Walking(const vec2& at, const vec2& goal) {
        cTestMan* man = Standing(at);
        // Standing has to come first because it sets UNIT_WAITING, which would undo the walk if it
        // came after SendTo. The default handle sends the member off without a level job behind
        // it.
        man->SendTo(PointList{at, goal}, LevelJobHandle());
        return man;
    }
    static float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

    cCrowd* m_pCrowd = nullptr;
};

TEST_F(Crowd, ItsAreaIsThePolygonOfItsBoundNodes) {
    EXPECT_FALSE(m_pCrowd->Contains(vec2{0.0f, 0.0f})) << "no bound nodes: nothing inside";
    Bound(0.0f, 0.0f, 400.0f, 400.0f);
    EXPECT_TRUE(m_pCrowd->Contains(vec2{200.0f, 200.0f}));
    EXPECT_FALSE(m_pCrowd->Contains(vec2{-1.0f, 200.0f}));
    EXPECT_FALSE(m_pCrowd->Contains(vec2{200.0f, 401.0f}));
    EXPECT_EQ(m_pCrowd->GetType(), OBJECT_TYPE_CROWD);
    EXPECT_TRUE(m_pCrowd->IsKindOf(1));
    EXPECT_FALSE(m_pCrowd->IsKindOf(OBJECT_TYPE_GAME_OBJECT));
}

TEST_F(Crowd, TheEditorsNodesAreTaggedAndNumberedAndTheLevelsSortedByTheirNumbers) {
    // Set before the nodes are added, since AddBoundNode copies the crowd's data to the node: a
    // must come out with 7.
    m_pCrowd->SetData(7);
    cNode* a = Make<cNode>(vec2{0.0f, 0.0f});
    m_pCrowd->AddBoundNode(a);
    m_pCrowd->AddBoundNode(Make<cNode>(vec2{10.0f, 0.0f}));
    EXPECT_EQ(a->GetTag(), "crowd_bound");
    EXPECT_EQ(a->GetData(), 7);
    EXPECT_EQ(m_pCrowd->GetBoundNodes()[1]->GetName(), "1");

    cCrowd* loaded = Make<cCrowd>(vec2{0.0f, 0.0f});
    // Chosen so that sorting as text would fail: "10" would come before "2". The node without a
    // name sits at index 1 and comes out as "1", and " 2" counts as 2 despite its space.
    const char* names[] = {" 2", "", "-1", "2", "10"};
    for (const char* name : names) {
        cNode* node = Make<cNode>(vec2{0.0f, 0.0f});
        node->SetName(name);
        loaded->AppendBoundNode(node);
    }
    // Taken before the sort, while the " 2" node is still at index 0. It has to end at index 2,
    // ahead of the later "2", so an unstable sort would break this.
    cObject* firstTwo = loaded->GetBoundNodes()[0];
    loaded->NumberAndSortBoundNodes();
    std::vector<std::string> order;
    for (cObject* node : loaded->GetBoundNodes())
        order.push_back(node->GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "1", " 2", "2", "10"}));
    EXPECT_EQ(loaded->GetBoundNodes()[2], firstTwo) << "equal numbers keep their order";
}

TEST_F(Crowd, AMemberTwiceChangesNothingAndANewcomerStartsAPassOfTenStepAsides) {
    cTestMan* a = Standing(vec2{100.0f, 100.0f});
    cTestMan* b = Standing(vec2{300.0f, 100.0f});
    m_pCrowd->AddMember(a);
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 10);
    // It takes two updates to end the pass: on the first the new member still counts as walking
    // in, on the second nobody does.
    m_pCrowd->Update();
    m_pCrowd->Update();
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 0) << "the pass ended: nobody walks in";
    m_pCrowd->AddMember(a);
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 0);
    EXPECT_EQ(m_pCrowd->GetMembers().size(), 1u);
    m_pCrowd->AddMember(b);
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 10);
    EXPECT_TRUE(m_pCrowd->IsMember(b));
    EXPECT_EQ(m_pCrowd->GetLargestMemberCount(), 2);
    m_pCrowd->RemoveMember(b);
    EXPECT_FALSE(m_pCrowd->IsMember(b));
    EXPECT_EQ(m_pCrowd->GetLargestMemberCount(), 2) << "the largest count stays";
}

TEST_F(Crowd, AStandingMemberThatANewcomerWalksIntoStepsAsideInsideTheArea) {
    Bound(0.0f, 0.0f, 400.0f, 400.0f);
    const vec2 p{200.0f, 200.0f};
    cTestMan* idle = Standing(p);
    // Ten units to the left of the idle member and heading right, so the walker overlaps it and
    // moves toward it. Both conditions are needed for a step-aside.
    cTestMan* newcomer = Walking(vec2{190.0f, 200.0f}, vec2{300.0f, 200.0f});
    m_pCrowd->AddMember(idle);
    m_pCrowd->AddMember(newcomer);
    m_pCrowd->Update();
    ASSERT_EQ(idle->GetState(), UNIT_GOING_OUT);
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 9);
    EXPECT_EQ(m_pCrowd->GetMembers().at(idle), 1) << "moving again";
    const curve<vec2>& path = idle->GetPath();
    ASSERT_EQ(path.KeyCount(), 2);
    const vec2 goal = path.GetKeyValue(1);
    // The half size is 12, so the goal lies 24 away. At 0.7 of a right angle, 63 degrees, that is
    // about 10.9 along x and 21.4 along y: (210.9, 221.4) or (210.9, 178.6). The side is left
    // open, hence the fabs.
    EXPECT_NEAR(Distance(goal, p), 24.0f, 1e-3f) << "twice its half size away";
    // 0.7 of a right angle off the newcomer's heading (+x), to one side.
    EXPECT_NEAR(std::fabs(goal.y - p.y) / 24.0f, std::sin(1.0995574f), 1e-4f);
    EXPECT_NEAR((goal.x - p.x) / 24.0f, std::cos(1.0995574f), 1e-4f);
}

TEST_F(Crowd, ANewcomerWalkingAwayOrOneWhoseWayLeadsOutsideTheArea) {
    Bound(0.0f, 0.0f, 400.0f, 400.0f);
    // Touching from behind, walking away: nobody moves.
    cTestMan* idle = Standing(vec2{200.0f, 200.0f});
    cTestMan* leaving = Walking(vec2{190.0f, 200.0f}, vec2{100.0f, 200.0f});
    m_pCrowd->AddMember(idle);
    m_pCrowd->AddMember(leaving);
    m_pCrowd->Update();
    EXPECT_EQ(idle->GetState(), UNIT_WAITING);
    // Still 10, because the counter drops for a step-aside and not for an update.
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 10);

    // Standing outside the area: no point of the line is inside, so it is
    // sent to (about) where it stands.
    const vec2 outside{600.0f, 200.0f};
    cTestMan* stray = Standing(outside);
    cTestMan* pusher = Walking(vec2{590.0f, 200.0f}, vec2{700.0f, 200.0f});
    m_pCrowd->AddMember(stray);
    m_pCrowd->AddMember(pusher);
    m_pCrowd->Update();
    ASSERT_EQ(stray->GetState(), UNIT_GOING_OUT);
    EXPECT_LT(Distance(stray->GetPath().GetKeyValue(1), outside), 1e-3f);
}

TEST_F(Crowd, APassEndsOnTheFirstUpdateWithNobodyWalkingIn) {
    cTestMan* a = Standing(vec2{100.0f, 100.0f});
    cTestMan* b = Standing(vec2{300.0f, 100.0f});
    m_pCrowd->AddMember(a);
    m_pCrowd->AddMember(b);
    m_pCrowd->Update();
    // The number goes from 2 after the first update to 0 after the second for members who stand.
    // One who is sent aside gets 1 instead, as the step-aside test shows.
    EXPECT_EQ(m_pCrowd->GetMembers().at(a), 2);
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 10) << "they were still walking in at their turn";
    m_pCrowd->Update();
    EXPECT_EQ(m_pCrowd->GetSpreadCounter(), 0);
    EXPECT_EQ(m_pCrowd->GetMembers().at(a), 0);
    EXPECT_EQ(m_pCrowd->GetMembers().at(b), 0);
}

} // namespace
