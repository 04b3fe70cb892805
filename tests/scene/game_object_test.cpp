// The game object base on a fake level whose answers a test sets: the order
// status, the work timer, unit places, the hint popup, hit tests, the
// overlay and the geometry the level's queries use.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scene/game_object.h"
#include "scene/node.h"
#include "scene/sprite.h"
#include "tests/support/object_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

// Scene and level services in one object, so that a test object built on it finds both. The
// answers are plain fields a test sets beforehand; the questions are counted and the drawing and
// popup calls are written down as text in m_vCalls, in the order they came.
class cFakeLevel : public qim_test::cTestScene, public cLevelServices {
public:
    cFakeLevel() : cTestScene("fake_level") { SetLevelServices(this); }
    // Its objects go while the level's services still exist.
    ~cFakeLevel() override { ClearLevel(); }

    // The count shows whether an object asked again or used its cached answer.
    int GetUnitAvailability(cGameObject*) override {
        ++m_iAvailabilityAsked;
        return m_iAvailability;
    }
    bool HasResources(const ResourceAmounts& asked) override {
        ++m_iResourcesAsked;
        m_LastAsked = asked;
        return m_bAffordable;
    }
    bool IsSpecialRulesLevel() override { return m_bSpecial; }
    bool IsNightActive() override { return m_bNight; }
    bool IsObjectLit(cGameObject*) override { return m_bLit; }
    // The popup's time is stored as negative ticks, 30 to the second: 1.0 s gives -30, which the
    // object's updates then count up. The popup number is raised before use, so popups are
    // numbered from 1 and a later one can be told from an earlier one.
    void ShowObjectHint(cGameObject* object, const std::string& text, float seconds) override {
        m_vCalls.push_back("show '" + text + "'");
        object->SetHintTimer(qim::TruncToInt(seconds * -30.0f));
        object->SetHintPopup(++m_iLastPopup);
    }
    void SetHintPopupText(HintPopupHandle popup, const std::string& text) override {
        m_vCalls.push_back("text " + std::to_string(popup) + " '" + text + "'");
    }
    void HideHintPopup(HintPopupHandle popup) override { m_vCalls.push_back("hide " + std::to_string(popup)); }
    // The centre is cut to whole units and the fraction printed with six decimals, so an expected
    // string must be built with std::to_string as well.
    void DrawProgressBar(const vec2& centre, float fraction) override {
        m_vCalls.push_back("bar " + std::to_string(int(centre.x)) + "," + std::to_string(int(centre.y)) + " " +
                           std::to_string(fraction));
    }
    const cSprite* GetUnitIconSprite() override { return m_pIcon; }
    // The object the scene sees under the pointer.
    void Hover(cObject* object) { m_pHovered = object; }

    // As the status table below uses it: 0 for no route, 1 for a unit that can come, 2 for no unit
    // free.
    int m_iAvailability = 1;
    int m_iAvailabilityAsked = 0;
    bool m_bAffordable = true;
    int m_iResourcesAsked = 0;
    ResourceAmounts m_LastAsked;
    bool m_bSpecial = false;
    bool m_bNight = false;
    bool m_bLit = false;
    const cSprite* m_pIcon = nullptr;
    HintPopupHandle m_iLastPopup = 0;
    std::vector<std::string> m_vCalls;
};

// A price, a hint text, a veto of one state, and a journal of 5105.
class cTestGameObject : public cGameObject {
public:
    using cGameObject::cGameObject;
    ResourceAmounts GetPrice() override { return m_Price; }
    std::string GetHintText() override { return m_sHint; }
    // A non-zero answer refuses the change and the object keeps its old state.
    int OnStateChanged(int, int newState) override { return newState == m_iVetoed ? 1 : 0; }
    // Counts the end of work and still passes the message on, because the base class does its own
    // bookkeeping on messages.
    int OnMessage(int code, intptr_t param) override {
        if (code == OBJECT_MSG_WORK_DONE)
            ++m_iWorkDone;
        return cGameObject::OnMessage(code, param);
    }

    ResourceAmounts m_Price;
    std::string m_sHint;
    // A value no test uses as a state, so nothing is refused until a test chooses one.
    int m_iVetoed = -100;
    int m_iWorkDone = 0;
};

class GameObject : public qim_test::cObjectFixture {
protected:
    GameObject() { m_pLevel = new cFakeLevel(); }
    // Runs before the base fixture's destructor, so the objects go while everything the base holds
    // still exists.
    ~GameObject() override { m_pLevel->ClearLevel(); }

    // The object is handed to the level, and ClearLevel removes it; a test must not delete it
    // itself.
    cTestGameObject* Make() {
        cTestGameObject* o = new cTestGameObject(m_pLevel);
        m_pLevel->AddObject(o, 0);
        return o;
    }
    static void Send(cGameObject* o, int code, int times = 1) {
        for (int i = 0; i < times; ++i)
            o->OnMessage(code, 0);
    }

    cFakeLevel* m_pLevel;
};

TEST_F(GameObject, StartsAsALayerFiveObjectWithOnePlace) {
    cTestGameObject* o = Make();
    EXPECT_EQ(o->GetLevel(), m_pLevel);
    EXPECT_EQ(o->GetLayer(), 5);
    EXPECT_EQ(o->GetType(), OBJECT_TYPE_GAME_OBJECT);
    EXPECT_TRUE(o->IsKindOf(OBJECT_TYPE_GAME_OBJECT));
    EXPECT_TRUE(o->IsKindOf(OBJECT_TYPE_OBJECT));
    EXPECT_FALSE(o->IsKindOf(OBJECT_TYPE_NODE));
    EXPECT_EQ(o->GetCapacity(), 1);
    EXPECT_TRUE(o->IsReachabilityStale());
    EXPECT_TRUE(o->IsAvailable());
    EXPECT_FALSE(o->IsUnit());
    EXPECT_TRUE(o->GetPrice().IsEmpty());
    // Asked of a plain cGameObject, since the test class overrides GetPrice. The count is that of
    // the kinds of resource in the price.
    EXPECT_EQ(cGameObject(m_pLevel).GetPrice().GetCount(), 5);
    EXPECT_EQ(cGameObject(m_pLevel).GetNeededUnitType(), 0);
}

// The answers are -2 for a taken place, 4 for darkness, 1 for no route, 3 for no free unit, 2 for
// a price that can't be paid and 0 for possible. The first row breaks two rules at once, taken and
// dark, and must answer with the former.
TEST_F(GameObject, ActionStatusTakesTheFirstRuleThatApplies) {
    struct sCase {
        const char* what;
        int capacity, onTheWay, arrived;
        bool special, night, lit;
        int availability;
        int price; // of food
        bool affordable, working;
        int want;
    };
    const sCase cases[] = {
        {"taken before the dark test", 1, 1, 0, true, true, false, 1, 0, true, false, -2},
        {"arrived fills the place", 1, 0, 1, false, false, false, 1, 0, true, false, -2},
        {"more promised than fit", 1, 2, 0, false, false, false, 1, 0, true, false, -2},
        {"dark on a special level", 1, 0, 0, true, true, false, 1, 0, true, false, 4},
        {"lit on a special level", 1, 0, 0, true, true, true, 1, 0, true, false, 0},
        {"day on a special level", 1, 0, 0, true, false, false, 1, 0, true, false, 0},
        {"night elsewhere", 1, 0, 0, false, true, false, 1, 0, true, false, 0},
        {"no route", 1, 0, 0, false, false, false, 0, 0, true, false, 1},
        {"no unit free", 1, 0, 0, false, false, false, 2, 0, true, false, 3},
        {"a place left, affordable", 2, 0, 1, false, false, false, 1, 10, true, false, 0},
        {"too expensive", 1, 0, 0, false, false, false, 1, 10, false, false, 2},
        {"working pays no more", 1, 0, 0, false, false, false, 1, 10, false, true, 0},
    };
    // A new object for each row, because the reachability is cached in the object and would carry
    // over from the row before.
    for (const sCase& c : cases) {
        cTestGameObject* o = Make();
        o->SetCapacity(c.capacity);
        // An arrival moves a unit from on the way to arrived, so those meant to arrive are queued
        // too: for 0 on the way and 1 arrived, one job is queued and one arrival sent.
        Send(o, OBJECT_MSG_JOB_QUEUED, c.onTheWay + c.arrived);
        Send(o, OBJECT_MSG_UNIT_ARRIVED, c.arrived);
        m_pLevel->m_bSpecial = c.special;
        m_pLevel->m_bNight = c.night;
        m_pLevel->m_bLit = c.lit;
        m_pLevel->m_iAvailability = c.availability;
        m_pLevel->m_bAffordable = c.affordable;
        o->m_Price.Set(RESOURCE_FOOD, c.price);
        // The first call to Work puts the object into the working state, in which the price counts
        // as paid and the unaffordable 10 food no longer matters.
        if (c.working) {
            o->SetWorkTime(5.0f);
            ASSERT_EQ(o->Work(cObject::kTickSeconds), WORK_STARTED);
        }
        // Cleared last, so that what is counted comes from GetActionStatus alone and not from the
        // preparation.
        m_pLevel->m_iResourcesAsked = 0;
        EXPECT_EQ(o->GetActionStatus(), c.want) << c.what;
        // The level is asked about resources only for a price to pay.
        if (c.want == 0 && (c.price == 0 || c.working)) {
            EXPECT_EQ(m_pLevel->m_iResourcesAsked, 0) << c.what;
        }
        // The level must have been asked for the object's own price, not just any amount.
        if (c.want == 2) {
            EXPECT_EQ(m_pLevel->m_LastAsked.Get(RESOURCE_FOOD), 10);
        }
    }
}

// The level's answer is changed behind the object's back. The old status must stay until
// InvalidateReachability, and the counter proves that the two status calls and GetReachability
// together cost one question.
TEST_F(GameObject, ReachabilityIsAskedOnceBetweenInvalidations) {
    cTestGameObject* o = Make();
    m_pLevel->m_iAvailability = 2;
    EXPECT_EQ(o->GetActionStatus(), ACTION_NO_UNIT_FREE);
    EXPECT_EQ(o->GetReachability(), 2);
    m_pLevel->m_iAvailability = 1;
    EXPECT_EQ(o->GetActionStatus(), ACTION_NO_UNIT_FREE); // cached
    EXPECT_EQ(m_pLevel->m_iAvailabilityAsked, 1);
    o->InvalidateReachability();
    EXPECT_EQ(o->GetActionStatus(), ACTION_POSSIBLE);
    EXPECT_EQ(m_pLevel->m_iAvailabilityAsked, 2);
}

TEST_F(GameObject, WorkRunsItsTimerDownAndReportsTheEndOnce) {
    cTestGameObject* o = Make();
    EXPECT_EQ(o->Work(cObject::kTickSeconds), WORK_IDLE); // no work time
    o->SetWorkTime(5.0f);
    Send(o, OBJECT_MSG_JOB_QUEUED);
    Send(o, OBJECT_MSG_UNIT_ARRIVED);
    // The starting call does not run the timer: the progress is still 0 after it.
    EXPECT_EQ(o->Work(cObject::kTickSeconds), WORK_STARTED);
    EXPECT_TRUE(o->IsWorking());
    EXPECT_EQ(o->GetWorkProgress(), 0.0f);
    int running = 0;
    int result;
    // The bound of 1000 stops a timer that fails to run down; the loop then ends with WORK_RUNNING
    // and the check after it fails instead of the test hanging.
    while ((result = o->Work(cObject::kTickSeconds)) == WORK_RUNNING && running < 1000) {
        ++running;
        if (running == 75) {
            EXPECT_NEAR(o->GetWorkProgress(), 0.5f, 0.01f);
        }
    }
    EXPECT_EQ(result, WORK_IDLE);
    // Five seconds are 150 ticks, the last of which answers WORK_IDLE and is not counted. The
    // range leaves room for rounding in the repeated subtraction.
    EXPECT_GE(running, 148);
    EXPECT_LE(running, 150);
    EXPECT_EQ(o->m_iWorkDone, 1);
    // The end of work also gives back the place of the unit that had arrived.
    EXPECT_EQ(o->GetArrived(), 0);
    EXPECT_FALSE(o->IsWorking());
    EXPECT_EQ(o->GetWorkTimeLeft(), 0.0f);
    // The work time is kept after the end, so another call begins a new run, and beginning it does
    // not report a second end.
    EXPECT_EQ(o->Work(cObject::kTickSeconds), WORK_STARTED); // again from the start
    EXPECT_EQ(o->m_iWorkDone, 1);
}

TEST_F(GameObject, UnitPlacesMoveByMessagesAndTheFirstOneOnItsWayTakesAvailability) {
    cTestGameObject* o = Make();
    o->Update();
    EXPECT_TRUE(o->IsAvailable());
    Send(o, OBJECT_MSG_JOB_QUEUED, 2);
    EXPECT_EQ(o->GetOnTheWay(), 2);
    EXPECT_TRUE(o->IsAvailable()); // until the next tick
    o->Update();
    EXPECT_FALSE(o->IsAvailable());
    // Of the two on the way, the cancellation takes one off and the arrival turns the other into
    // an arrived one, leaving 0 and 1.
    Send(o, OBJECT_MSG_JOB_CANCELLED);
    Send(o, OBJECT_MSG_UNIT_ARRIVED);
    EXPECT_EQ(o->GetOnTheWay(), 0);
    EXPECT_EQ(o->GetArrived(), 1);
    o->Update();
    EXPECT_FALSE(o->IsAvailable()); // never set back

    // The state change goes to OnStateChanged, whose answer can keep the old state.
    o->m_iVetoed = 9;
    o->SetState(4);
    // State 9 is the refused one, so 4 from the line before remains.
    o->SetState(9);
    EXPECT_EQ(o->GetState(), 4);
}

TEST_F(GameObject, TheHintPopupIsRefreshedEveryFifteenTicksAndHiddenWithoutText) {
    cTestGameObject* o = Make();
    o->m_sHint = "Price: 10";
    m_pLevel->Hover(o);
    Send(o, OBJECT_MSG_HOVER_CHANGED);
    // The popup opens with an empty text even though the object has a hint; the text comes with
    // the first refresh.
    ASSERT_EQ(m_pLevel->m_vCalls, std::vector<std::string>{"show ''"});
    m_pLevel->m_vCalls.clear();

    // A popup shown for one second: first refreshed after 30 + 15 ticks.
    o->SetHintTimer(-30);
    const HintPopupHandle popup = o->GetHintPopup();
    ASSERT_NE(popup, kNoHintPopup);
    std::vector<int> refreshed;
    for (int tick = 1; tick <= 75; ++tick) {
        const size_t before = m_pLevel->m_vCalls.size();
        o->Update();
        if (m_pLevel->m_vCalls.size() != before)
            refreshed.push_back(tick);
    }
    EXPECT_EQ(refreshed, (std::vector<int>{45, 60, 75}));
    EXPECT_EQ(m_pLevel->m_vCalls.back(), "text " + std::to_string(popup) + " 'Price: 10'");

    // An empty text hides the popup and forgets it.
    o->m_sHint.clear();
    // One full refresh interval after tick 75, when the empty text is noticed.
    for (int tick = 0; tick < 15; ++tick)
        o->Update();
    EXPECT_EQ(m_pLevel->m_vCalls.back(), "hide " + std::to_string(popup));
    EXPECT_EQ(o->GetHintPopup(), kNoHintPopup);

    // Leaving the object hides it too, and so does deleting it.
    Send(o, OBJECT_MSG_HOVER_CHANGED);
    const HintPopupHandle second = o->GetHintPopup();
    Send(o, OBJECT_MSG_HOVER_END);
    EXPECT_EQ(m_pLevel->m_vCalls.back(), "hide " + std::to_string(second));
    EXPECT_EQ(o->GetHintPopup(), kNoHintPopup);
    Send(o, OBJECT_MSG_HOVER_END); // nothing shown: nothing to hide
    // Since the list was cleared: three texts, a hide, a show and a hide. The second end of
    // hovering added nothing.
    EXPECT_EQ(m_pLevel->m_vCalls.size(), 6u);
    Send(o, OBJECT_MSG_HOVER_CHANGED);
    const HintPopupHandle third = o->GetHintPopup();
    // Deleting the object must take its popup along, or the popup would stay with nobody left to
    // hide it.
    m_pLevel->ClearLevel();
    EXPECT_EQ(m_pLevel->m_vCalls.back(), "hide " + std::to_string(third));
}

TEST_F(GameObject, AHintForAWhileOnAnObjectThePointerIsNotOnGoesWhenItsTimeIsUp) {
    cTestGameObject* o = Make();
    o->m_sHint = "Price: 10";
    // The pointer is elsewhere, which makes the difference from the test before: there the same
    // timer ends in a refresh with the hover text, here in hiding the popup.
    m_pLevel->Hover(nullptr);
    m_pLevel->ShowObjectHint(o, "Too far", 1.0f);
    const HintPopupHandle popup = o->GetHintPopup();
    // Ticks 1 to 44. The 45th is the first at which the object looks at its popup again, 30 ticks
    // of showing plus the interval of 15.
    for (int tick = 1; tick < 45; ++tick)
        o->Update();
    EXPECT_EQ(o->GetHintPopup(), popup) << "shown for its second";
    o->Update();
    EXPECT_EQ(m_pLevel->m_vCalls.back(), "hide " + std::to_string(popup)) << "not turned into the hover text";
    EXPECT_EQ(o->GetHintPopup(), kNoHintPopup);
}

TEST_F(GameObject, ClickRectRadiusBoundsAndEntryPoint) {
    MakeStrip("house", 1, 100, 60);
    cTestGameObject* o = Make();
    o->SetPosition(500.0f, 300.0f);

    sRectF r = o->GetClickRect(); // no set: nothing wide at the position
    EXPECT_EQ(r.x, 500.0f);
    EXPECT_EQ(r.y, 300.0f);
    EXPECT_EQ(r.width, 0.0f);
    EXPECT_EQ(o->GetEntryPoint(vec2{0, 0}).x, 500.0f);

    o->AddAnimation("a", "house");
    o->StartAnimation("a", ANIMATION_STOPPED);
    r = o->GetClickRect();
    // The frame is 100 by 60 round (500, 300), so it spans 450 to 550 and 270 to 330. The click
    // rectangle adds 30 on the left and right and 20 above and below, which gives 420, 250, 160
    // and 100.
    EXPECT_FLOAT_EQ(r.x, 420.0f);
    EXPECT_FLOAT_EQ(r.y, 250.0f);
    EXPECT_FLOAT_EQ(r.width, 160.0f);
    EXPECT_FLOAT_EQ(r.height, 100.0f);
    // Half the frame's width of 100. Once children are attached, the radius is expected to be 0,
    // as units then go to a child instead.
    EXPECT_EQ(o->GetRadius(), 50.0f);
    const sRectF bounds = o->GetBounds(0);
    EXPECT_EQ(bounds.x, 450.0f);
    EXPECT_EQ(bounds.height, 60.0f);

    // Children: the nearest gives the entry point, the first of equals wins.
    cNode* left = new cNode(m_pLevel);
    cNode* right = new cNode(m_pLevel);
    cNode* twin = new cNode(m_pLevel);
    for (cNode* n : {left, right, twin})
        m_pLevel->AddObject(n, 0);
    left->SetPosition(400.0f, 300.0f);
    right->SetPosition(600.0f, 300.0f);
    twin->SetPosition(600.0f, 300.0f);
    // The order of attaching matters: it is the order of GetChild and it settles ties in
    // GetEntryPoint.
    o->AttachChild(left);
    o->AttachChild(right);
    o->AttachChild(twin);
    EXPECT_EQ(o->GetRadius(), 0.0f);
    EXPECT_EQ(o->GetChildCount(), 3);
    EXPECT_EQ(o->GetChild(1), right);
    EXPECT_EQ(o->GetChild(3), nullptr);
    // From x = 420 the left child is 20 away and the right ones 180, with the same height
    // difference for all three.
    EXPECT_EQ(o->GetEntryPoint(vec2{420.0f, 0.0f}).x, 400.0f);
    EXPECT_EQ(o->GetEntryPoint(vec2{700.0f, 300.0f}).x, 600.0f);
    EXPECT_EQ(o->GetEntryPoint(vec2{500.0f, 300.0f}).x, 400.0f); // equal: the first

    // The list is returned by reference, so assigning to it changes the object, and GetRoadNodes
    // reads the same numbers back.
    o->GetRoadPointList() = {4, 7};
    EXPECT_EQ(o->GetRoadNodes(), (std::vector<int32_t>{4, 7}));
}

TEST_F(GameObject, HitTestUsesTheBoundPolygonElseTheFrameRectangle) {
    cTextureInfoExPtr shaped = MakeStrip("shaped", 1, 40, 40);
    // Relative to the object's position. At (100, 100) the slanted side is the line x + y = 200,
    // so (90, 90) lies inside with 180 and (115, 115) outside with 230.
    const vec2 triangle[] = {{-20, -20}, {20, -20}, {-20, 20}};
    shaped->SetBounds(triangle, 3);
    MakeStrip("boxed", 1, 40, 20);

    cTestGameObject* o = Make();
    EXPECT_EQ(o->HitTest(vec2{0, 0}), 0); // no set
    o->SetPosition(100.0f, 100.0f);
    o->AddAnimation("s", "shaped");
    o->AddAnimation("b", "boxed");
    o->StartAnimation("s", ANIMATION_STOPPED);
    // Set to values that would change the answers: turned by 2 radians, the triangle would no
    // longer hold (90, 90), and a box three times as high would hold (100, 111).
    o->SetScale(3.0f, 3.0f); // the polygon is neither scaled nor turned
    o->SetAngle(2.0f);
    struct sCase {
        const char* set;
        vec2 point;
        int want;
    };
    // The box is 40 by 20 round (100, 100), from 80 to 120 and from 90 to 110. So (80, 100) lies
    // exactly on its edge and (100, 111) one unit below it.
    const sCase cases[] = {
        {"s", {90, 90}, 1},   {"s", {115, 115}, 0},                      // beyond the diagonal
        {"s", {130, 100}, 0}, {"b", {115, 105}, 1}, {"b", {80, 100}, 0}, // on the left edge: strictly inside only
        {"b", {100, 111}, 0},
    };
    for (const sCase& c : cases) {
        o->StartAnimation(c.set, ANIMATION_STOPPED);
        EXPECT_EQ(o->HitTest(c.point), c.want) << c.set << " " << c.point.x << "," << c.point.y;
    }
}

TEST_F(GameObject, OverlayDrawsTheProgressBarAndAnIconPerPlace) {
    MakeStrip("house", 2, 100, 60);
    MakeStrip("icon", 1, 16, 16);
    cSprite icon;
    icon.Init("icon", ANIMATION_STOPPED, false);
    m_pLevel->m_pIcon = &icon;

    cTestGameObject* o = Make();
    o->AddAnimation("a", "house");
    o->StartAnimation("a", ANIMATION_STOPPED);
    o->SetPosition(500.0f, 300.0f);
    o->SetProgressBarOffset(vec2{0.0f, 40.0f});
    o->SetUnitIconOffset(vec2{2.0f, 3.0f});
    o->SetCapacity(3);

    Batch().Clear();
    o->DrawOverlay(); // idle, nobody coming: nothing
    EXPECT_TRUE(m_pLevel->m_vCalls.empty());
    EXPECT_EQ(Batch().GetVertexCount(), 0);

    o->SetWorkTime(4.0f);
    // The first call starts the work and the second runs 1 s of the 4, hence the 0.25 on the bar.
    o->Work(0.0f);
    o->Work(1.0f);
    // One unit on its way is enough to bring out the icons, and there is one for each of the three
    // places, not one for each unit coming.
    Send(o, OBJECT_MSG_JOB_QUEUED);
    o->DrawOverlay();
    // The view is the identity: level points are virtual points.
    ASSERT_EQ(m_pLevel->m_vCalls.size(), 1u);
    EXPECT_EQ(m_pLevel->m_vCalls[0], "bar 500,340 " + std::to_string(0.25f));
    // Frame 0's lower-right corner (550, 270) plus the offset; the icons
    // 0.3 of an icon apart, each on its pivot (8, 8).
    ASSERT_EQ(Batch().GetVertexCount(), 3 * 6);
    const qim::cVertex* v = Batch().GetVertices();
    const float lefts[3] = {544.0f, 548.0f, 553.0f}; // floor(552 + 4.8 i - 8)
    for (int i = 0; i < 3; ++i) {
        float minX = 1e9f, minY = 1e9f;
        for (int k = 0; k < 6; ++k) {
            minX = std::min(minX, v[i * 6 + k].x);
            minY = std::min(minY, v[i * 6 + k].y);
        }
        EXPECT_EQ(minX, lefts[i]) << i;
        // The corner at 270 plus the offset 3 less the pivot 8.
        EXPECT_EQ(minY, 265.0f);
        EXPECT_EQ(v[i * 6].color, 0xFFFFFFFFu);
    }

    // Without an icon texture the icons are left out.
    cSprite none;
    m_pLevel->m_pIcon = &none;
    Batch().Clear();
    o->DrawOverlay();
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

TEST_F(GameObject, DebugLinesLeadToEachChild) {
    MakeStrip("house", 1, 40, 20);
    cTestGameObject* o = Make();
    o->AddAnimation("a", "house");
    o->StartAnimation("a", ANIMATION_STOPPED);
    cNode* node = new cNode(m_pLevel);
    m_pLevel->AddObject(node, 0);
    node->SetPosition(30.0f, 0.0f);
    o->AttachChild(node);
    Batch().Clear();
    o->DrawDebug();
    // The object's own debug drawing comes first with 48 vertices; the line to the child is the
    // one quad after them.
    ASSERT_EQ(Batch().GetVertexCount(), 48 + 6);
    const qim::cVertex* line = Batch().GetVertices() + 48;
    EXPECT_EQ(line[0].color, 0xFF0000FFu);
    // The line runs from the object at (0, 0) to the node at (30, 0). Its largest x is the node's,
    // and its largest y is half its width.
    float maxX = -1e9f, maxY = -1e9f;
    for (int k = 0; k < 6; ++k) {
        maxX = std::max(maxX, line[k].x);
        maxY = std::max(maxY, line[k].y);
    }
    EXPECT_FLOAT_EQ(maxX, 30.0f);
    EXPECT_FLOAT_EQ(maxY, 1.0f); // two units wide
}

// The sprites have 1, 2 and 3 frames, so the frame count alone tells which of them a name was
// paired with.
TEST_F(GameObject, NumberedAnimationsPairNamesWithSprites) {
    for (int i = 0; i < 3; ++i)
        MakeStrip("man" + std::to_string(i), i + 1);
    cTestGameObject* o = Make();
    o->AddNumberedAnimations("walk", "man", 3);
    for (int i = 0; i < 3; ++i) {
        o->StartAnimation("walk" + std::to_string(i), ANIMATION_STOPPED);
        EXPECT_EQ(o->GetFrameCount(), i + 1);
    }
    // The count of 3 covers the numbers 0 to 2. Starting a name that was not added leaves the
    // object without an animation set.
    o->StartAnimation("walk3", ANIMATION_STOPPED);
    EXPECT_EQ(o->GetAnimationSet(), nullptr);
}

// An object on a scene that offers no level services gets the default ones, so its calls need no
// null check. The messages, the update and the overlay must all run through on them.
TEST_F(GameObject, WithoutLevelServicesThereIsNoRouteAndNoOverlay) {
    MakeStrip("house", 1, 40, 20);
    cGameObject* o = Add<cGameObject>(); // on the plain test scene
    EXPECT_EQ(o->GetLevel(), GetDefaultLevelServices());
    // Asked before the job is queued, since a taken place is tested first and would hide the
    // missing route.
    EXPECT_EQ(o->GetActionStatus(), ACTION_NO_ROUTE);
    o->AddAnimation("a", "house");
    o->StartAnimation("a", ANIMATION_STOPPED);
    o->OnMessage(OBJECT_MSG_JOB_QUEUED, 0);
    o->OnMessage(OBJECT_MSG_HOVER_CHANGED, 0);
    o->Update();
    Batch().Clear();
    o->DrawOverlay();
    // A unit is on its way, so the icons are due, but the default services supply nothing to draw
    // them with.
    EXPECT_EQ(Batch().GetVertexCount(), 0);
}

} // namespace
