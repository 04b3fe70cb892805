// The talk window over a scene playing its dialogue, and the achievement
// popup: a line fading in on every step, a click or key moving on, Escape
// asking whether to skip the talk, the end closing it two updates later; the
// popup's five seconds.

#include <gtest/gtest.h>

#include "app/message_box.h"
#include "screens/achieve_popup_wf.h"
#include "screens/message_box_wf.h"
#include "screens/talk_wf.h"
#include "tests/screens/window_fixture.h"

namespace {

class TalkWindow : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        m_pTalk = Load<cTalkWF>("talk", "gui/talk.lua");
        // The box that asks whether to skip the talk.
        m_pMiddle->SetMessageBox(Load<cMessageBoxWF>("messagebox", "gui/messagebox.lua"));
        // What the end of a talk opens again; any window stands in for it.
        m_pMiddle->LoadWindow("level", DataFile("gui/hint.lua"), nullptr);
        m_pScene = new cBaseWidget("level"); // the engine core owns it
        m_pMiddle->m_pFocused = m_pScene;
        for (const char* line : {"[Line0]", "[Line1]", "[Line2]"})
            m_pScene->AddTalkMessage(0, "dialog", line);
        m_pScene->StartTalk();
        ASSERT_TRUE(Shown("talk"));
    }
    void Press() { Window("talk")->SendMessage(qim::WMSG_LEFT_DOWN, 0, 0); }
    void Key(intptr_t key) { Window("talk")->SendMessage(qim::WMSG_KEY_DOWN, key, 0); }

    cTalkWF* m_pTalk = nullptr;
    cBaseWidget* m_pScene = nullptr;
};

TEST_F(TalkWindow, EveryLineFadesInAndAClickOrAKeyMovesOnUntilTheEnd) {
    EXPECT_EQ(m_pScene->GetTalkIndex(), 1);
    EXPECT_FLOAT_EQ(m_pTalk->GetFade(), 0.0f);
    Update(3);
    EXPECT_GT(m_pTalk->GetFade(), 0.0f);
    EXPECT_LT(m_pTalk->GetFade(), 0.5f) << "3 a second";
    Update(10);
    EXPECT_FLOAT_EQ(m_pTalk->GetFade(), 1.0f);

    Press();
    EXPECT_EQ(m_pScene->GetTalkIndex(), 2);
    EXPECT_FLOAT_EQ(m_pTalk->GetFade(), 0.0f) << "the new line fades in from transparent";
    Update(10);
    Key('A');
    EXPECT_EQ(m_pScene->GetTalkIndex(), 3);
    ASSERT_TRUE(m_pScene->IsTalkFinished());
    const int pauses = Pauses();

    Press();
    EXPECT_FALSE(m_pScene->IsTalkRunning()) << "a click after the last line ends the talk";
    EXPECT_EQ(Pauses(), pauses - 1);
    EXPECT_EQ(m_pTalk->GetCloseCountdown(), 2);
    Update(1);
    EXPECT_TRUE(Shown("talk"));
    Update(1);
    EXPECT_FALSE(Shown("talk")) << "hidden two updates after the close, without fading";
}

// The press that moves the talk on, the last one included, stays with the
// talk: passed on, it would reach the level as the talk unpauses it and
// order what lies under the pointer. Once the talk is over, presses go on.
TEST_F(TalkWindow, ThePressesOfARunningTalkAreTheTalksAndThoseAfterItPassOn) {
    EXPECT_EQ(Window("talk")->SendMessage(qim::WMSG_LEFT_DOWN, 0, 0), 1);
    EXPECT_EQ(Window("talk")->SendMessage(qim::WMSG_LEFT_DOWN, 0, 0), 1);
    ASSERT_TRUE(m_pScene->IsTalkFinished());
    EXPECT_EQ(Window("talk")->SendMessage(qim::WMSG_LEFT_DOWN, 0, 0), 1) << "the press that ends the talk";
    ASSERT_FALSE(m_pScene->IsTalkRunning());
    EXPECT_EQ(Window("talk")->SendMessage(qim::WMSG_LEFT_DOWN, 0, 0), 0) << "the window closing does not hold it";
}

TEST_F(TalkWindow, EscapeAsksAndEndsTheTalkOnlyOnYes) {
    ASSERT_FALSE(m_pScene->IsTalkFinished());
    const int line = m_pScene->GetTalkIndex();
    Key(27);
    // The question is asked; the talk stands as it was until it is answered.
    EXPECT_TRUE(m_pScene->IsTalkRunning());
    EXPECT_EQ(m_pScene->GetTalkIndex(), line);
    ASSERT_NE(m_pMiddle->GetMessageBox(), nullptr);
    EXPECT_EQ(m_pMiddle->GetMessageBox()->GetId(), kSkipTalkId);
    MessageBoxAction* skip = m_pMiddle->GetMessageBox()->GetAction();
    ASSERT_NE(skip, nullptr);
    skip->Run();
    EXPECT_FALSE(m_pScene->IsTalkRunning()) << "Yes skips the rest of the talk";
    EXPECT_EQ(m_pTalk->GetCloseCountdown(), 2);
    Update(3);
    EXPECT_FALSE(Shown("talk"));
}

class AchievementPopup : public window_test::cWindowFixture {
protected:
    void SetUp() override {
        cWindowFixture::SetUp();
        m_pPopup = Load<cAchievePopupWF>("level_achieve", "gui/level_achieve.lua");
    }
    cAchievePopupWF* m_pPopup = nullptr;
};

TEST_F(AchievementPopup, ShowsFiveSecondsAndASecondShowingStartsThemAgain) {
    Gui().ShowWindow("level_achieve");
    ASSERT_TRUE(Shown("level_achieve"));
    Update(120); // 4 s
    ASSERT_TRUE(Shown("level_achieve"));
    Gui().ShowWindow("level_achieve");
    EXPECT_FLOAT_EQ(m_pPopup->GetSecondsLeft(), cAchievePopupWF::kShowSeconds);
    Update(120);
    EXPECT_TRUE(Shown("level_achieve")) << "five seconds from the second showing";
    Update(31 + 30); // past 5 s, then the half-second fade out
    EXPECT_FALSE(Shown("level_achieve"));
}

} // namespace
