// The main menu's hints: the pointer on a locked "Extra levels" answers why
// it is locked, as on its padlock; once the extra levels are open it says
// nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/text_dictionary.h"
#include "screens/main_wf.h"
#include "tests/screens/window_fixture.h"

namespace {

class MainMenuLock : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        Load<cMainGDWF>("menu", "extra/gui/mainExtra.lua");
        qim::SetLocaleString("extra_lock_hint", "Finish the main game first.");
    }
    void PointAt(const std::string& control) {
        Window("menu")->SendMessage(qim::WMSG_POINTER_ENTERED, 0, Ctrl("menu", control)->GetId());
    }
};

TEST_F(MainMenuLock, ThePointerOnTheLockedExtraLevelsSaysWhy) {
    m_pMiddle->ShowWindow("menu", 1);
    Update(20);
    ASSERT_FALSE(Enabled("menu", "btStartPlayExtra"));
    for (const char* control : {"btStartPlayExtra", "lock"}) {
        PointAt(control);
        EXPECT_TRUE(Visible("menu", "hint_frame")) << control;
        EXPECT_EQ(Text("menu", "hint_text"), "Finish the main game first.") << control;
        Window("menu")->SendMessage(qim::WMSG_POINTER_LEFT, 0, 0);
        EXPECT_FALSE(Visible("menu", "hint_frame"));
    }

    // The menu reads the player's data from disk when shown.
    Profile("extra_unlocked").SetInt(1);
    ASSERT_TRUE(m_pMiddle->GetPlayer()->Save());
    m_pMiddle->ShowWindow("menu", 1);
    Update(20);
    PointAt("btStartPlayExtra");
    EXPECT_FALSE(Visible("menu", "hint_frame")) << "open: nothing to explain";
}

} // namespace
