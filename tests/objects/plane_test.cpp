// The plane: a delivery pass over its target, a landing and take-off on the
// level's runway points, the night rule of the beacon levels, and a flight
// that moves with the frame time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/path.h"
#include "objects/vehicles/plane.h"
#include "scene/node.h"
#include "tests/objects/level_object_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

using qim::vec2;

// Flies planes frame by frame over a test level and checks the states they pass through, the
// places where the states change and the events they post. FramesUntil drives each flight: it
// advances one plane until a condition holds, and its result serves both as proof that the state
// was reached and as a measure of time. Landing tests must place their named nodes before
// FlyWithLanding, since the plane looks for the landing point when that call is made.
const float kFrame = 1.0f / 30.0f;

class PlaneTest : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeStrip("plane", 1, 120.0f, 40.0f);
        MakeStrip("plane_shadow", 1, 120.0f, 20.0f);
    }
    cPlane* MakePlane() { return MakeObject<cPlane>(vec2{0.0f, 0.0f}, "plane"); }
    cNode* MakeNamedNode(const char* name, const vec2& at) {
        cNode* node = Make<cNode>(at);
        node->SetName(name);
        return node;
    }
    // Frames of dt until the test holds; the frames taken, or -1.
    int FramesUntil(cPlane* plane, const std::function<bool()>& test, float dt = kFrame, int limit = 20000) {
        // The plane moves before the test is asked, so a condition that already holds still costs
        // one frame and gives 1, never 0. The default limit of 20000 frames is about 667 seconds
        // of flight at kFrame, enough to end a flight that would never meet its condition.
        for (int n = 1; n <= limit; ++n) {
            plane->UpdateFrame(dt);
            if (test())
                return n;
        }
        return -1;
    }
    static float GroundDistance(const vec2& a, const vec2& b) {
        return std::sqrt(vec2::Subtract(a, b).LengthSquared());
    }
};

TEST_F(PlaneTest, DeliveryPassTellsItsTargetOnceAndLeavesOverTheRightEdge) {
    cPlane* plane = MakePlane();
    units_test::cTestTarget* near = MakeTarget(vec2{600.0f, 300.0f}, OBJECT_TYPE_DELIVER_PLACE_PLANE);
    EXPECT_EQ(PLANE_IDLE, plane->GetState());
    plane->FlyTo(near);
    EXPECT_EQ(PLANE_FLYING, plane->GetState());
    // It enters wholly left of the level, on the diagonal through the target.
    EXPECT_LE(plane->GetGroundPoint().x + 120.0f, 0.0f);
    const vec2 g = plane->GetGroundPoint();
    // Equal slopes mean that the line from the entry point to the target runs along kDirection, so
    // the plane passes exactly over the target without having to turn.
    EXPECT_NEAR((g.y - 300.0f) / (g.x - 600.0f), cPlane::kDirection.y / cPlane::kDirection.x, 1e-4);
    ASSERT_GT(FramesUntil(plane, [&] { return near->Count(OBJECT_MSG_PLANE_OVER) > 0; }), 0);
    EXPECT_GE(plane->GetGroundPoint().x, 600.0f);
    // Seen from the level it flies the cruising height above its ground point.
    EXPECT_FLOAT_EQ(plane->GetGroundPoint().y + 250.0f, plane->GetPosition().y);
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_IDLE; }), 0);
    // The count is read again only after the plane has left, because a message repeated on each
    // frame beyond the target would not show at the moment of the first one.
    EXPECT_EQ(1, near->Count(OBJECT_MSG_PLANE_OVER));
    EXPECT_EQ(std::vector<intptr_t>{1002}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));

    // A target beyond the right edge is never reached; the plane still leaves.
    units_test::cTestTarget* far = MakeTarget(vec2{1500.0f, 300.0f}, OBJECT_TYPE_DELIVER_PLACE_PLANE);
    // The same plane is used again, so this also shows that a finished pass leaves it ready for a
    // new target.
    plane->FlyTo(far);
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_IDLE; }), 0);
    EXPECT_EQ(0, far->Count(OBJECT_MSG_PLANE_OVER));
    EXPECT_EQ(nullptr, plane->GetTargetObject());
    // The posted events add up over both passes: each pass posts one recount when it ends, whether
    // or not the target was told.
    EXPECT_EQ(2u, Level().Posted(SCENE_EVENT_RECOUNT_TASKS).size());
}

TEST_F(PlaneTest, LandsRollsToAStopAndTakesOffWithTheDefaultRunway) {
    cPlane* plane = MakePlane();
    MakeNamedNode("landing", vec2{700.0f, 200.0f});
    plane->FlyWithLanding();
    ASSERT_EQ(PLANE_FLYING, plane->GetState());
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_APPROACH; }), 0);
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_ROLL_OUT; }), 0);
    EXPECT_GE(plane->GetGroundPoint().x, 700.0f);
    // Taken on the first frame of the roll-out, as the start from which the stopping distance is
    // measured. The tolerance of 10 units below allows for the ground covered within single
    // frames.
    const vec2 touchdown = plane->GetGroundPoint();
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_ON_GROUND; }), 0);
    // Without a take-off point the plane stops after 300 units.
    EXPECT_NEAR(300.0f, GroundDistance(touchdown, plane->GetGroundPoint()), 10.0f);
    EXPECT_FLOAT_EQ(0.0f, plane->GetSpeed());
    EXPECT_EQ(std::vector<intptr_t>{reinterpret_cast<intptr_t>(plane)}, Level().Posted(SCENE_EVENT_PLANE_STATE));
    EXPECT_EQ(1, m_Rules.m_iPlanesLanded);
    // It waits on the ground until it is told to take off.
    EXPECT_EQ(-1, FramesUntil(
                      plane, [&] { return plane->GetState() != PLANE_ON_GROUND; }, kFrame, 120));

    plane->TakeOff();
    EXPECT_EQ(PLANE_WARM_UP, plane->GetState());
    const int warm = FramesUntil(plane, [&] { return plane->GetState() == PLANE_TAKE_OFF_ROLL; });
    // The warm-up lasts 2 seconds, which is 60 frames of 1/30 second; one frame of slack covers
    // rounding in the summed time.
    EXPECT_NEAR(60, warm, 1);
    const vec2 rollStart = plane->GetGroundPoint();
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_CLIMB; }), 0);
    EXPECT_NEAR(300.0f, GroundDistance(rollStart, plane->GetGroundPoint()), 10.0f);
    // The climb begins at the take-off speed, reached at the end of the 300 unit roll.
    EXPECT_FLOAT_EQ(120.0f, plane->GetSpeed());
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_FLYING; }), 0);
    EXPECT_FLOAT_EQ(250.0f, plane->GetHeight());
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_IDLE; }), 0);
    // The recount comes only at the end of the whole flight; the landing itself posted a plane
    // state event instead.
    EXPECT_EQ(std::vector<intptr_t>{1002}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
}

TEST_F(PlaneTest, ATakeOffPointSetsBothRunwayLengths) {
    cPlane* plane = MakePlane();
    MakeNamedNode("landing", vec2{600.0f, 200.0f});
    // The take-off point lies 400 units from the landing point along the flight direction. From
    // this the plane must derive a roll-out of 400 / 2 = 200 units and a take-off roll that ends
    // at the point itself, instead of the default 300 for each.
    MakeNamedNode("takeoffing", vec2{600.0f + 400.0f * cPlane::kDirection.x, 200.0f + 400.0f * cPlane::kDirection.y});
    plane->FlyWithLanding();
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_ROLL_OUT; }), 0);
    const vec2 touchdown = plane->GetGroundPoint();
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_ON_GROUND; }), 0);
    // Half the runway between the two points.
    EXPECT_NEAR(200.0f, GroundDistance(touchdown, plane->GetGroundPoint()), 10.0f);
    plane->TakeOff();
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() == PLANE_CLIMB; }), 0);
    // It reaches its take-off speed at the take-off point.
    EXPECT_NEAR(600.0f + 400.0f * cPlane::kDirection.x, plane->GetGroundPoint().x, 6.0f);
}

TEST_F(PlaneTest, WithoutALandingPointItStaysIdleWithAWarning) {
    cPlane* plane = MakePlane();
    plane->FlyWithLanding();
    EXPECT_EQ(PLANE_IDLE, plane->GetState());
    EXPECT_EQ(nullptr, plane->GetLandingNode());
    // The warning's colour is the log call's alone: no second colour inside.
    std::string app = qim::GetPathMacro(qim::PathMacro::AppPath);
    // The path may hold backslashes on Windows; with one kind of separator the log's name can be
    // appended on any platform.
    std::replace(app.begin(), app.end(), '\\', '/');
    const std::string log = qim_test::cTempFolders::ReadFile(app + "/_log.html");
    // The whole span is matched, closing tag included, so extra markup around or inside the text
    // would fail. On failure the log is printed from the last FlyWithLanding entry, or in full
    // when there is none.
    EXPECT_NE(log.find("<span class='warning'>landing point is not defined</span>"), std::string::npos) << log.substr(
        log.rfind("cPlane::FlyWithLanding") == std::string::npos ? 0 : log.rfind("cPlane::FlyWithLanding"));
}

TEST_F(PlaneTest, OnANightLevelInDaylightItPassesTheRunwayBy) {
    Level().SetName("621");
    cPlane* plane = MakePlane();
    MakeNamedNode("landing", vec2{700.0f, 200.0f});
    plane->FlyWithLanding();
    // Waiting for any state other than flying matters: the first change must be straight to idle,
    // so a plane that began an approach would be caught by the next check.
    ASSERT_GT(FramesUntil(plane, [&] { return plane->GetState() != PLANE_FLYING; }), 0);
    EXPECT_EQ(PLANE_IDLE, plane->GetState());
    EXPECT_EQ(nullptr, plane->GetLandingNode());
    EXPECT_EQ(std::vector<intptr_t>{1002}, Level().Posted(SCENE_EVENT_RECOUNT_TASKS));
    // No plane state event may be posted, since the plane never came to a stop on the ground.
    EXPECT_TRUE(Level().Posted(SCENE_EVENT_PLANE_STATE).empty());
}

TEST_F(PlaneTest, CoversTheSameDistanceAtAnyFrameRate) {
    cPlane* fast = MakePlane();
    cPlane* slow = MakePlane();
    units_test::cTestTarget* target = MakeTarget(vec2{1300.0f, 300.0f}, OBJECT_TYPE_DELIVER_PLACE_PLANE);
    fast->FlyTo(target);
    slow->FlyTo(target);
    const float startX = fast->GetGroundPoint().x;
    // Both planes fly for one second, 60 steps of 1/60 against 10 steps of 0.1, so equal distances
    // show that the movement is scaled by the frame time and not counted in frames.
    for (int i = 0; i < 60; ++i)
        fast->UpdateFrame(1.0f / 60.0f);
    for (int i = 0; i < 10; ++i)
        slow->UpdateFrame(0.1f);
    // At a speed of 220 units a second, one second covers 220 units along the diagonal, of which
    // the x part is compared.
    EXPECT_NEAR(220.0f * cPlane::kDirection.x, fast->GetGroundPoint().x - startX, 0.05f);
    EXPECT_NEAR(fast->GetGroundPoint().x, slow->GetGroundPoint().x, 0.05f);
}

} // namespace
