// The build menus over a level screen: the buttons laid out around the
// plot or building by the screen edges it is near, locks and prices by the
// level's permissions and stock, a choice building or tearing down, and the
// ways a menu closes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/script_game_functions.h"
#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/build_site.h"
#include "screens/build_wf.h"
#include "tests/rules/rules_fixture.h"
#include "tests/support/golden.h"

namespace {

using qim::vec2;

// Radians in one degree. The tables below give angles in degrees, while std::cos and std::sin take
// radians.
const float kDegree = 3.14159265358979f / 180.0f;

// A side names the way the buttons spread, which is away from the edge: a point near the left edge
// expects BUILD_SIDE_RIGHT, one near the bottom expects BUILD_SIDE_UP. In the open the answer is
// still BUILD_SIDE_UP, but beside a left or right edge alone the vertical side is 0.
TEST(BuildMenuLayout, SidesFollowTheEdgesAPointIsNear) {
    struct sCase {
        float m_fX, m_fY;
        int m_iH, m_iV;
    } const cases[] = {
        {683, 400, 0, BUILD_SIDE_UP},                  // in the open
        {60, 60, BUILD_SIDE_RIGHT, BUILD_SIDE_UP},     // bottom left corner
        {60, 700, BUILD_SIDE_RIGHT, BUILD_SIDE_DOWN},  // top left
        {1300, 60, BUILD_SIDE_LEFT, BUILD_SIDE_UP},    // bottom right
        {1300, 700, BUILD_SIDE_LEFT, BUILD_SIDE_DOWN}, // top right
        {683, 700, 0, BUILD_SIDE_DOWN},                // top edge
        {1300, 400, BUILD_SIDE_LEFT, 0},               // right edge
        {60, 400, BUILD_SIDE_RIGHT, 0},                // left edge
    };
    const float d = 62.2f; // half the diagonal of an 88 x 88 button
    for (const sCase& c : cases) {
        // Both are outputs. Starting at -1 makes a row that expects 0 fail if the call leaves its
        // output unwritten.
        int h = -1, v = -1;
        // The box passed in is the point widened by the arc's 100 plus d, in the order left,
        // right, bottom, top, then the horizontal limits 0 and 1366. For x = 60 the left side is
        // 60 - 162.2 = -102.2, past 0, so the buttons go right; for x = 1300 the right side is
        // 1462.2, past 1366, so they go left; for x = 683 the box runs from 520.8 to 845.2 and
        // fits.
        ChooseBuildMenuSides(c.m_fX - 100 - d, c.m_fX + 100 + d, c.m_fY - 100 - d, c.m_fY + 100 + d, 0, 1366, h, v);
        EXPECT_EQ(h, c.m_iH) << c.m_fX << "," << c.m_fY;
        EXPECT_EQ(v, c.m_iV) << c.m_fX << "," << c.m_fY;
    }
}

// With two sides the five buttons stand 24 degrees apart on a radius of 188 and span 96 degrees;
// with one side they stand 45 degrees apart on a radius of 110 and span a half circle. Y grows
// upwards, so 90 degrees is straight up. Points are compared, not angles, so -90 and 270 would do
// equally well.
TEST(BuildMenuLayout, ButtonsStandOnTheArcOfTheirSides) {
    struct sCase {
        int m_iH, m_iV;
        float m_fRadius;
        float m_afDegrees[5];
    } const cases[] = {
        {BUILD_SIDE_RIGHT, BUILD_SIDE_UP, 188, {90, 66, 42, 18, -6}},
        {BUILD_SIDE_RIGHT, BUILD_SIDE_DOWN, 188, {-90, -66, -42, -18, 6}},
        {BUILD_SIDE_LEFT, BUILD_SIDE_UP, 188, {180, 156, 132, 108, 84}},
        {BUILD_SIDE_LEFT, BUILD_SIDE_DOWN, 188, {180, 204, 228, 252, 276}},
        {0, BUILD_SIDE_UP, 110, {180, 135, 90, 45, 0}},
        {0, BUILD_SIDE_DOWN, 110, {180, 225, 270, 315, 360}},
        {BUILD_SIDE_LEFT, 0, 110, {270, 225, 180, 135, 90}},
        {BUILD_SIDE_RIGHT, 0, 110, {-90, -45, 0, 45, 90}},
    };
    const vec2 centre{500.0f, 300.0f};
    for (const sCase& c : cases)
        for (int i = 0; i < 5; ++i) {
            // For the right and up sides, button 0 at 90 degrees lands on (500, 488), and button 4
            // at -6 degrees on about (687.0, 280.3), a little below the centre.
            const vec2 p = BuildMenuPoint(centre, c.m_iH, c.m_iV, i);
            const float a = c.m_afDegrees[i] * kDegree;
            EXPECT_NEAR(p.x, centre.x + c.m_fRadius * std::cos(a), 1e-3f) << c.m_iH << "/" << c.m_iV << " #" << i;
            EXPECT_NEAR(p.y, centre.y + c.m_fRadius * std::sin(a), 1e-3f) << c.m_iH << "/" << c.m_iV << " #" << i;
        }
}

vec2 Centre(const qim::cCtrl* ctrl) {
    const qim::sRectF r = ctrl->GetRect();
    return vec2{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

// Packs a pointer position into one message parameter, y in the high 16 bits and x in the low 16,
// so At(10, 10) is 0x000A000A. Fractions are cut off. Going through int16_t and then uint16_t
// keeps the sign bits of a negative x out of y's half.
intptr_t At(float x, float y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(y))) << 16) |
                                 static_cast<uint16_t>(static_cast<int16_t>(x)));
}

// Drives the two menu windows, loaded from the data set's own scripts, by sending them messages. A
// test calls Level() first, since it loads a fresh level, then puts a plot in it with Plot(), then
// calls Open().
class BuildMenus : public rules_test::cRulesFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests use both menu
    // pointers without checking them.
    void SetUp() override {
        ASSERT_TRUE(RegisterGameScriptFunctions());
        const std::string gui = qim_test::FixturesDir() + "/../../data/gui/";
        m_pBuild = new cBuildWF();
        m_pUpdate = new cBuildUpdateWF();
        ASSERT_NE(m_Middle.LoadWindow("build", gui + "build.lua", m_pBuild), nullptr);
        ASSERT_NE(m_Middle.LoadWindow("build_update", gui + "build_update.lua", m_pUpdate), nullptr);
    }
    // Writes the text as level 600's script before loading that level, then starts play. This name
    // hides the base class's Level(), which is why the level itself is reached as
    // cRulesFixture::Level() throughout.
    void Level(const std::string& script) {
        WriteStatic("level/level600.lua", script);
        LoadEmptyLevel("600");
        cRulesFixture::Level().EnterPlay();
    }
    qim::cGUI& Gui() { return *qim::g_pGame->m_pGUI; }
    // Dereferences the result of the search, so the name must be that of a loaded window.
    qim::cWindow& Window(const char* name) { return *Gui().FindWindow(name); }
    qim::cCtrl* Ctrl(const char* window, const std::string& name) { return Window(window).FindControl(name); }
    // A control that does not exist counts as not visible.
    bool Visible(const char* window, const std::string& name) {
        const qim::cCtrl* c = Ctrl(window, name);
        return c && c->TestFlags(qim::CTRL_VISIBLE);
    }
    bool Shown(const char* window) { return Gui().IsWindowShown(window); }
    // Sends the ticks straight to the one window, 33 ms each, so nothing else moves on. Twelve of
    // them, 396 ms, are enough for a menu's fade in either direction.
    void Ticks(const char* window, int n) {
        for (int i = 0; i < n; ++i)
            Window(window).SendMessage(qim::WMSG_TICK, 33, 0);
    }
    // Opens the menu on the target as a click on it does.
    void Open(const char* window, cGameObject* target) {
        // The target is set before the window is shown, so that it is already known when the menu
        // opens around it.
        cRulesFixture::Level().SetBuildMenuTarget(target);
        m_Middle.ShowWindow(window, 2);
        Ticks(window, 12);
    }
    // A free plot on a road with a worker at home further along it.
    cBuildPlace* Plot(const vec2& at) {
        MakeRoad(16, at.x - 300.0f, at.y);
        Make<rules_test::cStandInHome>(vec2{at.x - 300.0f, at.y + 10.0f});
        MakeWorker(vec2{at.x - 270.0f, at.y + 10.0f});
        cBuildPlace* plot = Make<cBuildPlace>(at);
        plot->SetKind("");
        // Comes last, when the road, the home, the worker and the plot are all in the level.
        cRulesFixture::Level().PrepareLevel();
        return plot;
    }

    cBuildWF* m_pBuild = nullptr;
    cBuildUpdateWF* m_pUpdate = nullptr;
};

TEST_F(BuildMenus, APlotInTheOpenGetsTheUpperHalfCircleWithLocksPricesAndIgnoredButtons) {
    // Two assignments on one line are valid Lua without a separator. The second one withholds the
    // derrick, which should lock that button alone.
    Level("start_money = 500 DerrickGranted = false");
    cBuildPlace* plot = Plot(vec2{683.0f, 400.0f});
    ResourceAmounts stock;
    stock.Set(RESOURCE_WOOD, 60);
    cRulesFixture::Level().SetResources(stock);
    Open("build", plot);
    ASSERT_TRUE(Shown("build"));
    EXPECT_FLOAT_EQ(m_pBuild->GetFade().m_fValue, 1.0f);

    // Controls are placed in virtual coordinates, so the plot's world position is converted before
    // the two are compared.
    const vec2 p = cRulesFixture::Level().WorldToVirtual(plot->GetPosition());
    const float degrees[] = {180, 135, 90, 45, 0};
    for (int i = 0; i < 5; ++i) {
        // The same index picks the kind's name, its menu item and its place on the arc, so the
        // order of kKindNames is the order of the buttons from left to right.
        const std::string kind = cBuildWF::kKindNames[i];
        SCOPED_TRACE(kind);
        const vec2 c = Centre(Ctrl("build", "bt_" + kind));
        EXPECT_NEAR(c.x, p.x + 110.0f * std::cos(degrees[i] * kDegree), 1e-2f);
        EXPECT_NEAR(c.y, p.y + 110.0f * std::sin(degrees[i] * kDegree), 1e-2f);
        // The picture moved with its button.
        const qim::sRectF button = Ctrl("build", "bt_" + kind)->GetRect();
        const qim::sRectF image = Ctrl("build", "img_" + kind)->GetRect();
        EXPECT_FLOAT_EQ(image.x - button.x, 12.0f);
        EXPECT_FLOAT_EQ(image.y - button.y, 20.0f);

        // A locked kind shows the lock in place of its picture and has no price text, yet its item
        // still carries a price, as the check on IsEmpty() below shows.
        const bool derrick = kind == "derrick";
        EXPECT_EQ(Visible("build", "img_" + kind), !derrick);
        EXPECT_EQ(Visible("build", "lock_" + kind), derrick);
        const ResourceAmounts price = m_pBuild->GetItem(i).m_Price;
        EXPECT_FALSE(price.IsEmpty()) << "the price of building on a plot";
        EXPECT_EQ(Ctrl("build", "lb_" + kind)->GetText(),
                  derrick ? std::string() : price.ToPriceText(cRulesFixture::Level().GetResources()));
        const bool affordable = cRulesFixture::Level().HasResources(price);
        // A lock makes the button ignored whatever the stock; an unlocked one is ignored when the
        // stock does not cover its price.
        EXPECT_EQ(Ctrl("build", "bt_" + kind)->TestFlags(qim::CTRL_IGNORED), derrick || !affordable);
    }
}

TEST_F(BuildMenus, AChoiceBuildsOnThePlotAndTheMenuFadesOutClearingItsTarget) {
    Level("start_money = 500");
    ResourceAmounts stock;
    stock.Set(RESOURCE_WOOD, 500);
    cRulesFixture::Level().SetResources(stock);
    cBuildPlace* plot = Plot(vec2{60.0f, 60.0f});
    Open("build", plot);
    // Corner: the quarter arc of 188 from straight up to below the right.
    const vec2 p = cRulesFixture::Level().WorldToVirtual(plot->GetPosition());
    // The dog food button is the fifth on the arc, at 90 - 4 x 24 = -6 degrees.
    const vec2 last = Centre(Ctrl("build", "bt_dogfood"));
    EXPECT_NEAR(last.x, p.x + 188.0f * std::cos(-6.0f * kDegree), 1e-2f);
    EXPECT_NEAR(last.y, p.y + 188.0f * std::sin(-6.0f * kDegree), 1e-2f);

    // The click below goes to the window directly and not through the button, so this first makes
    // sure that the button would take a press.
    ASSERT_FALSE(Ctrl("build", "bt_sawmill")->TestFlags(qim::CTRL_IGNORED));
    Window("build").SendMessage(qim::WMSG_CLICKED, 0, Ctrl("build", "bt_sawmill")->GetId());
    ASSERT_TRUE(plot->IsOccupied());
    cBuild* building = plot->GetBuilding();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetKind(), "sawmill");
    // The plot is occupied at once, but the construction is a job that waits for the worker.
    EXPECT_EQ(cRulesFixture::Level().GetJobs().size(), 1u) << "the worker's job";
    EXPECT_TRUE(m_pBuild->GetFade().IsClosing());
    // A second click while fading does nothing.
    Window("build").SendMessage(qim::WMSG_CLICKED, 0, Ctrl("build", "bt_house")->GetId());
    EXPECT_EQ(cRulesFixture::Level().GetJobs().size(), 1u);
    Ticks("build", 12);
    EXPECT_FALSE(Shown("build"));
    // Checked after the fade has run out and the window is hidden.
    EXPECT_EQ(cRulesFixture::Level().GetBuildMenuTarget(), nullptr);
}

TEST_F(BuildMenus, AKeyOrAPressBesideTheButtonsClosesAPressOnAButtonDoesNot) {
    Level("start_money = 500");
    cBuildPlace* plot = Plot(vec2{683.0f, 400.0f});
    Open("build", plot);
    const vec2 on = Centre(Ctrl("build", "bt_house"));
    // Hovering over a button locks the level's own hover; moving to (10, 10), far from the arc
    // around the plot, releases it again.
    Window("build").SendMessage(qim::WMSG_POINTER_MOVED, 0, At(on.x, on.y));
    EXPECT_TRUE(cRulesFixture::Level().IsHoverLocked()) << "the level under a button does not hover";
    Window("build").SendMessage(qim::WMSG_LEFT_DOWN, 0, At(on.x, on.y));
    EXPECT_FALSE(m_pBuild->GetFade().IsClosing());
    Window("build").SendMessage(qim::WMSG_POINTER_MOVED, 0, At(10, 10));
    EXPECT_FALSE(cRulesFixture::Level().IsHoverLocked());
    Window("build").SendMessage(qim::WMSG_LEFT_DOWN, 0, At(10, 10));
    EXPECT_TRUE(m_pBuild->GetFade().IsClosing());
    Ticks("build", 12);
    EXPECT_FALSE(Shown("build"));

    // Closing without a choice leaves the plot empty, so the same plot can open the menu again.
    Open("build", plot);
    ASSERT_TRUE(Shown("build"));
    Window("build").SendMessage(qim::WMSG_KEY_DOWN, 'A', 0);
    Ticks("build", 12);
    EXPECT_FALSE(Shown("build"));
}

// A player presses a button where its picture is: the picture and the
// price over the button let the press through to it.
TEST_F(BuildMenus, APressOnAButtonsPictureChoosesIt) {
    // BuildMaxUp leaves room for the upgrade that the second half of the test orders.
    Level("start_money = 500 BuildMaxUp = 2");
    ResourceAmounts stock;
    stock.Set(RESOURCE_WOOD, 500);
    cRulesFixture::Level().SetResources(stock);
    // Sends the pointer's move, press and release at the control's centre instead of a ready-made
    // click, so the window itself has to find the button beneath the picture and the price. The
    // update by zero seconds delivers the posted click without letting time pass.
    auto press = [this](const char* window, const std::string& control) {
        const vec2 on = Centre(Ctrl(window, control));
        Window(window).SendMessage(qim::WMSG_POINTER_MOVED, 0, At(on.x, on.y));
        Window(window).SendMessage(qim::WMSG_LEFT_DOWN, 0, At(on.x, on.y));
        Window(window).SendMessage(qim::WMSG_LEFT_UP, 0, At(on.x, on.y));
        // The button's click is posted to its window.
        Gui().Update(0.0f);
    };
    cBuildPlace* plot = Plot(vec2{683.0f, 400.0f});
    Open("build", plot);
    ASSERT_TRUE(Visible("build", "img_sawmill"));
    press("build", "bt_sawmill");
    ASSERT_NE(plot->GetBuilding(), nullptr) << "the sawmill chosen";
    EXPECT_EQ(plot->GetBuilding()->GetKind(), "sawmill");
    Ticks("build", 12);

    cBuild* building = plot->GetBuilding();
    // Puts the sawmill in its finished state without the worker's labour. The building job is
    // cancelled as well, so that the single job counted at the end can be nothing but the upgrade.
    building->SetLevelNumber(0);
    building->ApplyLevel();
    plot->SetBuilt(true);
    cRulesFixture::Level().CancelJobs();
    ASSERT_TRUE(cRulesFixture::Level().GetJobs().empty());
    Open("build_update", building);
    ASSERT_TRUE(Visible("build_update", "img_update"));
    press("build_update", "update");
    EXPECT_EQ(cRulesFixture::Level().GetJobs().size(), 1u) << "the upgrade ordered";
}

TEST_F(BuildMenus, AtTheTopLevelOnlyTheDestroyButtonShowsInTheCentreAndTearsTheBuildingDown) {
    Level("start_money = 500 BuildMaxUp = 2");
    cBuildPlace* plot = Plot(vec2{683.0f, 400.0f});
    cBuild* building = PlaceBuildingOnPlot(plot, "house");
    ASSERT_NE(building, nullptr);
    // At the maximum level there is nothing left to upgrade to, so the upgrade button and its
    // price disappear.
    building->SetLevelNumber(building->GetMaximumLevel());
    plot->SetBuilt(true);
    Open("build_update", building);
    EXPECT_FALSE(Visible("build_update", "update"));
    EXPECT_FALSE(Visible("build_update", "price"));
    ASSERT_TRUE(Visible("build_update", "destroy"));
    const qim::sRectF r = building->GetRect(-1);
    const vec2 low = cRulesFixture::Level().WorldToVirtual(vec2{r.x, r.y});
    const vec2 high = cRulesFixture::Level().WorldToVirtual(vec2{r.x + r.width, r.y + r.height});
    const vec2 d = Centre(Ctrl("build_update", "destroy"));
    EXPECT_NEAR(d.x, (low.x + high.x) / 2.0f, 1e-2f) << "centred";
    // Taking the larger y finds the building's upper edge whichever of the two converted corners
    // is higher. The button's centre stands 44 above that edge.
    EXPECT_NEAR(d.y, std::fmax(low.y, high.y) + 44.0f, 1e-2f) << "above";

    Window("build_update").SendMessage(qim::WMSG_CLICKED, 0, Ctrl("build_update", "destroy")->GetId());
    // Tearing down takes effect with the click: no tick is sent before the building, the built
    // mark and the menu's target are checked.
    EXPECT_EQ(plot->GetBuilding(), nullptr);
    EXPECT_FALSE(plot->IsBuilt()) << "free to be built on again";
    EXPECT_EQ(cRulesFixture::Level().GetBuildMenuTarget(), nullptr);
    // Comparing the whole list also demands that the achievement is unlocked once and that no
    // other comes with it.
    EXPECT_EQ(m_Middle.m_vUnlocked, std::vector<std::string>{"achieve_004"});
}

TEST_F(BuildMenus, TheUpgradeShowsItsPriceAndQueuesAWorkerDestroyingNeedsThePermission) {
    Level("start_money = 500 BuildMaxUp = 2 BuildDestroyEnabled = false");
    cBuildPlace* plot = Plot(vec2{683.0f, 400.0f});
    cBuild* building = PlaceBuildingOnPlot(plot, "house");
    building->SetLevelNumber(0);
    building->ApplyLevel();
    // An empty stock covers no price that asks for something, so the upgrade starts out too dear.
    ResourceAmounts stock;
    cRulesFixture::Level().SetResources(stock);
    Open("build_update", building);
    EXPECT_TRUE(Visible("build_update", "update"));
    EXPECT_FALSE(Visible("build_update", "destroy"));
    const ResourceAmounts price = building->GetPrice();
    ASSERT_FALSE(price.IsEmpty());
    EXPECT_EQ(Ctrl("build_update", "price")->GetText(), price.ToPriceText(stock));
    EXPECT_TRUE(Ctrl("build_update", "update")->TestFlags(qim::CTRL_IGNORED)) << "too dear";
    // The stock is now exactly the price, the smallest that suffices. One tick is sent so that the
    // open menu takes up the new stock.
    cRulesFixture::Level().SetResources(price);
    Ticks("build_update", 1);
    EXPECT_FALSE(Ctrl("build_update", "update")->TestFlags(qim::CTRL_IGNORED));

    Window("build_update").SendMessage(qim::WMSG_CLICKED, 0, Ctrl("build_update", "update")->GetId());
    ASSERT_EQ(cRulesFixture::Level().GetJobs().size(), 1u);
    Ticks("build_update", 12);
    EXPECT_FALSE(Shown("build_update"));
    // The build menu and the destroy choice clear the target, but here it outlasts the closed
    // window.
    EXPECT_EQ(cRulesFixture::Level().GetBuildMenuTarget(), building) << "kept after the upgrade menu";
}

} // namespace
