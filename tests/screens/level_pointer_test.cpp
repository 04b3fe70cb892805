// A player's pointer on the second level, through the real main loop on the
// fake host: one click orders, even with the pointer brought there and
// pressed at once; a hint goes when the pointer leaves its object, and a
// hint for a while goes when its time is up.

#include <gtest/gtest.h>

#include "tests/screens/second_level_fixture.h"

namespace {

using LevelPointer = level_test::cSecondLevelFixture;

TEST_F(LevelPointer, APointerMovedAndPressedAtOnceOrdersAtTheFirstClick) {
    // The pointer last rested on the ruined sawmill, which the level still
    // holds for hovered: the click at the tree is the tree's all the same.
    const qim::vec2 ruin = OnScreen(Sawmill());
    RestPointerAt(ruin.x, ruin.y);
    ASSERT_EQ(m_pLevel->GetHoveredObject(), Sawmill());
    const int32_t food = m_pLevel->GetResources().Get(RESOURCE_FOOD);
    ClickOn(Named("tree1"));
    EXPECT_EQ(JobsOn(Named("tree1")), 1) << "one click, one order";
    EXPECT_EQ(JobsOn(Sawmill()), 0);
    EXPECT_LT(m_pLevel->GetResources().Get(RESOURCE_FOOD), food) << "paid";
    ASSERT_TRUE(RunUntil([this] { return !m_pLevel->GetJobs().empty() && m_pLevel->GetJobs().front()->m_pUnit; }, 10))
        << "a worker takes it";
}

TEST_F(LevelPointer, AHintGoesWhenThePointerLeavesItsObject) {
    const qim::vec2 tree = OnScreen(Named("tree1"));
    RestPointerAt(tree.x, tree.y);
    ASSERT_NE(Named("tree1")->GetHintPopup(), kNoHintPopup);
    RestPointerAt(300.0f, 250.0f);
    EXPECT_EQ(Named("tree1")->GetHintPopup(), kNoHintPopup);
    Frames(15);
    EXPECT_TRUE(m_pLevel->GetHintPopups().empty()) << "faded out";

    // A hint for a while (a click's answer) on an object the pointer is
    // not on: gone once its time is up, not turned into the hover text.
    m_pLevel->ShowObjectHint(Named("tree1"), "PathIsBlocked", 1.0f);
    Frames(40);
    EXPECT_NE(Named("tree1")->GetHintPopup(), kNoHintPopup) << "shown for its second";
    Frames(30);
    EXPECT_EQ(Named("tree1")->GetHintPopup(), kNoHintPopup);
}

} // namespace
