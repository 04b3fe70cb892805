// The achievements list, rebuilt for the current player on every showing,
// and the credits scrolling by themselves, holding a level still and
// leading back from the end of the game.

#include <gtest/gtest.h>

#include <string>

#include "engine/ctrl_slider.h"
#include "engine/text_dictionary.h"
#include "screens/achieve_wf.h"
#include "screens/credits_wf.h"
#include "screens/smooth_list_ctrl.h"
#include "tests/screens/window_fixture.h"

namespace {

const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,^";

class ListWindows : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        // The font is made before a test loads its window, so the list has it when it lays out its
        // lines.
        qim_test::MakeBoxFont("ArialRegular18", kChars, 6, 18, 18);
    }
    // Gives null if the control is missing or is not a smooth list.
    cSmoothListCtrl* List(const std::string& window) { return dynamic_cast<cSmoothListCtrl*>(Ctrl(window, "list0")); }
};

TEST_F(ListWindows, AchievementsStandInTableOrderWithASeparatorBetweenAndFollowThePlayer) {
    m_pMiddle->AddAchievement("achieve_a", "achieve_epic", "achieve_ad", 10);
    m_pMiddle->AddAchievement("achieve_b", "achieve_boat", "achieve_bd", 10);
    m_pMiddle->AddAchievement("achieve_c", "achieve_fire", "achieve_cd", 10);
    qim::SetLocaleString("achieve_b", "Boat");
    qim::SetLocaleString("achieve_bd", "Row");
    Load<cAchieveWF>("achieve", "gui/achieve.lua");
    m_pMiddle->ShowWindow("achieve", 1);
    cSmoothListCtrl* list = List("achieve");
    ASSERT_NE(list, nullptr);
    // Three achievements with a separator between neighbours make 3 + 2 = 5 items: achievements at
    // 0, 2 and 4, separators at 1 and 3. The second achievement in the table is therefore item 2.
    ASSERT_EQ(list->GetItemCount(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        const bool separator = i % 2 == 1;
        EXPECT_EQ(dynamic_cast<cSmoothListImageCtrl*>(list->GetItem(i)) != nullptr, separator) << i;
        EXPECT_EQ(dynamic_cast<cSmoothListAchieveCtrl*>(list->GetItem(i)) != nullptr, !separator) << i;
    }
    const auto* boat = dynamic_cast<cSmoothListAchieveCtrl*>(list->GetItem(2));
    // The lines are joined so that the search does not depend on which line holds the title or the
    // description.
    std::string text;
    for (const std::string& line : boat->GetLines())
        text += line + "|";
    EXPECT_NE(text.find("Boat"), std::string::npos) << text;
    EXPECT_NE(text.find("Row"), std::string::npos) << text;

    // The slider spans the list's scroll range, its top the list's top.
    auto* slider = dynamic_cast<qim::cSliderSysCtrl*>(Ctrl("achieve", "slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetMax(), list->GetScrollMax());
    // The slider runs against the list: it stands at its maximum while the scroll position is 0.
    EXPECT_FLOAT_EQ(slider->GetValue(), slider->GetMax());
    EXPECT_FLOAT_EQ(list->GetScrollPos(), 0.0f);

    // Escape goes back to the menu through "back" (any window stands in
    // for the menu here).
    m_pMiddle->LoadWindow("menu", DataFile("gui/hint.lua"), nullptr);
    Update(20);
    // 27 is the key code of Escape.
    Window("achieve")->SendMessage(qim::WMSG_KEY_DOWN, 27, 0);
    Update(1);
    EXPECT_TRUE(Shown("menu"));
}

TEST_F(ListWindows, AchieveWithoutItsListIsBrokenAndEscapeStillClosesIt) {
    // Loads another window's layout under this name, so the function lacks a control it expects.
    // It must report that and still survive being shown and closed.
    cAchieveWF* function = Load<cAchieveWF>("achieve", "gui/credits.lua"); // no slider
    EXPECT_TRUE(function->IsBroken());
    m_pMiddle->ShowWindow("achieve", 1);
    Update(20);
    Window("achieve")->SendMessage(qim::WMSG_KEY_DOWN, 27, 0);
    Update(20);
    EXPECT_FALSE(Shown("achieve"));
}

class Credits : public ListWindows {
protected:
    // Writes the keys credits0 to credits(n-1) and then an end entry under n. Lines(3) gives three
    // list items, as the end entry is not shown.
    void Lines(int n) {
        for (int i = 0; i < n; ++i)
            qim::SetLocaleString("credits" + std::to_string(i), "line " + std::to_string(i));
        qim::SetLocaleString("credits" + std::to_string(n), "<.>");
    }
    cCreditsWF* m_pCredits = nullptr;
};

TEST_F(Credits, ShortCreditsNeverScroll) {
    Lines(3);
    m_pCredits = Load<cCreditsWF>("credits", "gui/credits.lua");
    m_pMiddle->ShowWindow("credits", 1);
    ASSERT_NE(List("credits"), nullptr);
    ASSERT_EQ(List("credits")->GetItemCount(), 3u) << "up to the end entry";
    ASSERT_FLOAT_EQ(List("credits")->GetScrollMax(), 0.0f);
    // With a scroll range of 0 the updates have nowhere to go, so the position must hold still
    // rather than wrap.
    for (int i = 0; i < 5; ++i) {
        Update(1);
        EXPECT_FLOAT_EQ(List("credits")->GetScrollPos(), 0.0f);
    }
}

TEST_F(Credits, LongCreditsScrollFromTheirStartToTheEndAndBeginAgain) {
    Lines(200);
    m_pCredits = Load<cCreditsWF>("credits", "gui/credits.lua");
    m_pMiddle->ShowWindow("credits", 1);
    cSmoothListCtrl* list = List("credits");
    const float max = list->GetScrollMax();
    // Leaves ample room beyond the starting position of 150 for the 30 updates measured below.
    ASSERT_GT(max, 300.0f);
    EXPECT_FLOAT_EQ(list->GetScrollPos(), 150.0f);
    Update(1);
    // The speed is measured from after the first update, so whatever that update does to the
    // starting position stays out of it.
    const float start = list->GetScrollPos();
    Update(30);
    // 30 updates of 0.033 seconds at 25 units a second make 24.75.
    EXPECT_NEAR(list->GetScrollPos() - start, 30 * 0.033f * 25.0f, 0.05f) << "25 units a second";
    // On to the end, then from the top again.
    float before = list->GetScrollPos();
    int updates = 0;
    // Runs until the position falls, which marks the jump back to the top; "before" then holds the
    // last position ahead of it. The cap ends the loop if the list stops moving.
    for (; updates < 20000 && list->GetScrollPos() >= before; ++updates) {
        before = list->GetScrollPos();
        Update(1);
    }
    // One update moves 0.033 * 25 = 0.825, so the last position before the jump can fall short of
    // the end by up to about that much.
    EXPECT_NEAR(before, max, 1.0f) << "it ran to the end";
    EXPECT_LT(list->GetScrollPos(), 1.0f) << "back at the top";
    Update(30);
    EXPECT_NEAR(list->GetScrollPos(), m_pCredits->GetScroll(), 1e-3f);
    EXPECT_GT(list->GetScrollPos(), 20.0f);
}

TEST_F(Credits, OverALevelTheyHoldItAndBackReturnsToTheDisplay) {
    Lines(3);
    m_pCredits = Load<cCreditsWF>("credits", "gui/credits.lua");
    ASSERT_EQ(Pauses(), 0);
    // Showing the credits in mode 2 raises the pause counter by one, and this has to be paid back
    // exactly once.
    m_pMiddle->ShowWindow("credits", 2);
    EXPECT_EQ(Pauses(), 1);
    Update(20);
    Click("credits", "back");
    EXPECT_EQ(Pauses(), 0) << "back lowers it, the close that follows leaves it";
    Update(20);
    EXPECT_FALSE(Shown("credits"));
    // The window has closed by now; a second lowering on close would have taken the counter below
    // 0.
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(Credits, AfterTheLastLevelBackLeadsToTheMenuScreenOnce) {
    Lines(3);
    m_pCredits = Load<cCreditsWF>("credits", "gui/credits.lua");
    m_pMiddle->m_bEndOfExtraGame = true;
    m_pMiddle->ShowWindow("credits", 2);
    Update(20);
    Click("credits", "back");
    EXPECT_EQ(m_pMiddle->m_vSwitches, std::vector<std::string>{"level>menu"});
    // The first click uses up the flag. The second therefore takes the ordinary way back, adds no
    // screen switch, and leaves the pause counter at 0.
    EXPECT_FALSE(m_pMiddle->m_bEndOfExtraGame);
    Click("credits", "back");
    EXPECT_EQ(m_pMiddle->m_vSwitches.size(), 1u) << "by the window mode again";
    EXPECT_EQ(Pauses(), 0);
}

} // namespace
