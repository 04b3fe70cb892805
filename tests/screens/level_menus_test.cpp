// The upgrade menu of the second level's rebuilt sawmill, through the real
// main loop on the fake host: it opens at one click over the heads-up
// display, which stays, and closes on empty ground, a right click (which
// calls no order back) or a key; its destroy button tears the sawmill down
// under the pointer; its buttons keep clear of the sawmill's hint.

#include <gtest/gtest.h>

#include "objects/buildings/build_place.h"
#include "tests/screens/second_level_fixture.h"

namespace {

using LevelMenus = level_test::cSecondLevelFixture;
using level_test::kHouseId;
using level_test::kSawmillId;

TEST_F(LevelMenus, TheUpgradeMenuOpensOverTheDisplayAndClosesOnEmptyGroundARightClickOrAKey) {
    ASSERT_NO_FATAL_FAILURE(RebuildSawmill());
    ASSERT_NO_FATAL_FAILURE(OpenUpgradeMenu());
    EXPECT_TRUE(Shown("level")) << "the display stays under the menu";

    // A press on empty ground closes it, and it stays closed.
    ClickAt(300.0f, 250.0f);
    Frames(15);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(Shown("level"));

    // A right click closes it and calls back no order on its way.
    ASSERT_NO_FATAL_FAILURE(OpenUpgradeMenu());
    cGameObject* house = static_cast<cGameObject*>(m_pLevel->FindObjectById(kHouseId, -1));
    m_pLevel->QueueJob(house, 0, OBJECT_TYPE_WORKER);
    Frames(2);
    ClickAt(300.0f, 250.0f, 2);
    Frames(15);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(JobsOn(house), 1) << "the right click was the menu's alone";

    ASSERT_NO_FATAL_FAILURE(OpenUpgradeMenu());
    Key('A');
    Frames(15);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(Shown("level")) << "after every way out";
}

TEST_F(LevelMenus, TheDestroyButtonUnderThePointerTearsTheSawmillDown) {
    ASSERT_NO_FATAL_FAILURE(RebuildSawmill());
    const qim::vec2 at = OnScreen(Sawmill());
    ASSERT_NO_FATAL_FAILURE(OpenUpgradeMenu());
    ASSERT_TRUE(MenuCtrl("destroy")->TestFlags(qim::CTRL_VISIBLE)) << "the level allows it";
    // Pressed on the picture in the button's middle.
    ASSERT_TRUE(ClickControl("build_update", "img_destroy"));
    Frames(15);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(m_pLevel->FindObjectById(kSawmillId, -1), nullptr) << "torn down";
    ObjectList plots = m_pLevel->FindObjectsByType(OBJECT_TYPE_BUILD_PLACE, -1);
    bool free = false;
    for (cObject* plot : plots)
        free = free || (plot->GetPosition().x == m_pLevel->VirtualToWorld(at).x && !AsBuildPlace(plot)->IsBuilt());
    EXPECT_TRUE(free) << "a free plot where it stood";
    EXPECT_TRUE(Shown("level"));
}

TEST_F(LevelMenus, TheMenuKeepsClearOfTheSawmillsHint) {
    ASSERT_NO_FATAL_FAILURE(RebuildSawmill());
    ASSERT_NO_FATAL_FAILURE(OpenUpgradeMenu());
    // The pointer on the sawmill: its hint shows, beside the menu.
    const qim::vec2 at = OnScreen(Sawmill());
    RestPointerAt(at.x, at.y);
    Frames(10);
    const HintPopup* hint = m_pLevel->FindHintPopup(Sawmill()->GetHintPopup());
    ASSERT_NE(hint, nullptr);
    const qim::sRectF popup = m_pLevel->GetHintPopupRect(*hint);
    for (const char* name : {"update", "destroy"}) {
        const qim::sRectF b = MenuCtrl(name)->GetRect();
        const bool overlap = popup.x < b.x + b.width && b.x < popup.x + popup.width && popup.y < b.y + b.height &&
                             b.y < popup.y + popup.height;
        EXPECT_FALSE(overlap) << name;
    }
}

} // namespace
