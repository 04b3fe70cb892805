// The shared question box over the started program: its icon and buttons
// by the flags, Enter and Escape, the follow-up of every question id, the
// pause it holds, its action, and the exit confirmation ending the program.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/garden.h"
#include "app/message_box.h"
#include "app/player.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_image.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/texture.h"
#include "engine/widget.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kEnter = 13;
const int kEscape = 27;

class cCountingAction : public MessageBoxAction {
public:
    cCountingAction(int* runs, int* deleted) : m_pRuns(runs), m_pDeleted(deleted) {}
    ~cCountingAction() override { ++*m_pDeleted; }
    void Run() override { ++*m_pRuns; }
    int* m_pRuns;
    int* m_pDeleted;
};

class MessageBox : public qim_test::cStartupFixture {
protected:
    void SetUp() override {
        cStartupFixture::SetUp();
        StartToMenu();
        // A named player, so that the menu stays the menu.
        Garden().m_PlayerList[Garden().GetPlayer()->GetId()] = "Ann";
        StandInScreen("map");
    }
    // Shows the box and lets it open fully.
    void Ask(int flags, const std::string& id, MessageBoxAction* action = nullptr) {
        Garden().ShowMessageBox(flags, "Line one\nLine two", id, action);
        Frames(20);
        ASSERT_TRUE(Shown("messagebox"));
    }
    // Answers with the key and lets the box close.
    void Answer(int key) {
        Key(key);
        Frames(20);
    }
    qim::cCtrl* BoxControl(const std::string& name) { return Gui().FindWindow("messagebox")->FindControl(name); }
    std::string Caption(const std::string& button) {
        auto* b = dynamic_cast<qim::cButtonSysCtrl*>(BoxControl(button));
        return b ? b->GetCaption().GetShownText() : "<none>";
    }
    bool Visible(const std::string& name) { return BoxControl(name)->TestFlags(qim::CTRL_VISIBLE); }
};

TEST_F(MessageBox, IconAndButtonsFollowTheFlags) {
    struct sCase {
        int m_iFlags;
        const char* m_pIcon;
        const char* m_pOk;
        const char* m_pCancel; // "" hidden
    };
    const sCase cases[] = {
        {MB_ICON_ERROR | MB_BUTTONS_OK, "icon_error", "OK", ""},
        {MB_ICON_QUESTION | MB_BUTTONS_YES_NO, "icon_question", "Yes", "No"},
        {MB_ICON_INFO | MB_BUTTONS_OK_CANCEL, "icon_info", "OK", "Cancel"},
        // A second byte of 3 or 0 keeps the buttons of the box before.
        {MB_ICON_WARNING | 0x300, "icon_warning", "OK", "Cancel"},
        {MB_ICON_WARNING, "icon_warning", "OK", "Cancel"},
    };
    for (const sCase& c : cases) {
        Ask(c.m_iFlags, "test");
        auto* icon = dynamic_cast<qim::cImageCtrl*>(BoxControl("icon"));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->GetTexture(), nullptr) << c.m_iFlags;
        EXPECT_EQ(icon->GetTexture()->GetName(), c.m_pIcon) << c.m_iFlags;
        EXPECT_EQ(Caption("ok"), c.m_pOk) << c.m_iFlags;
        EXPECT_EQ(Visible("cancel"), *c.m_pCancel != 0) << c.m_iFlags;
        if (*c.m_pCancel) {
            EXPECT_EQ(Caption("cancel"), c.m_pCancel) << c.m_iFlags;
        }
        // The game's screen is held while the box is up.
        EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 1);
        Answer(kEnter);
        EXPECT_FALSE(Shown("messagebox"));
        EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 0);
    }
}

TEST_F(MessageBox, EveryQuestionIdIsFollowedUpByItsAnswer) {
    struct sCase {
        const char* m_pId;
        int m_iKey;
        const char* m_pShownAfter; // a window, or "@screen" for the focus
        int m_iRuns;
    };
    const sCase cases[] = {
        {"profile_select", kEnter, "profile_select", 0},
        {"profile_new", kEscape, "profile_new", 0},
        {"profile_add", kEnter, "profile_add", 0},
        {"level_restart_confirmation", kEnter, "", 1},
        {"level_restart_confirmation", kEscape, "level", 0},
        {"level_leaving_confirmation", kEnter, "", 1},
        {"level_leaving_confirmation", kEscape, "level", 0},
        {"exit_game", kEscape, "menu", 0},
        // No leaves the talk under the box as it was.
        {"skip_talk", kEnter, "", 1},
        {"skip_talk", kEscape, "", 0},
        {"unknown", kEnter, "", 0},
        {"profile_corrupted", kEnter, "@map", 0},
    };
    for (const sCase& c : cases) {
        int runs = 0;
        int deleted = 0;
        Ask(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, c.m_pId, new cCountingAction(&runs, &deleted));
        Answer(c.m_iKey);
        EXPECT_EQ(runs, c.m_iRuns) << c.m_pId << " " << c.m_iKey;
        const std::string after = c.m_pShownAfter;
        if (after.size() > 1 && after[0] == '@') {
            EXPECT_EQ(FocusedName(), after.substr(1)) << c.m_pId;
        } else if (!after.empty()) {
            EXPECT_TRUE(Shown(after)) << c.m_pId << " " << c.m_iKey;
        }
        // The next question's action replaces this one, which goes.
        Garden().GetMessageBox()->SetAction(nullptr);
        EXPECT_EQ(deleted, 1) << c.m_pId;
        EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 0) << c.m_pId;
    }
}

TEST_F(MessageBox, DeletingAPlayerLogsTheNeighbourOnFirstAndOnlyOnYes) {
    cGarden& garden = Garden();
    const std::string first = garden.GetPlayer()->GetId();
    const std::string second = garden.NewPlayer("Bea", "");
    ASSERT_EQ(garden.m_PlayerList.size(), 2u);

    Ask(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, "delete," + first + "," + second);
    Answer(kEscape);
    EXPECT_EQ(garden.m_PlayerList.size(), 2u);
    EXPECT_TRUE(Shown("profile_select"));

    Ask(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, "delete," + first + "," + second);
    Answer(kEnter);
    EXPECT_EQ(garden.m_PlayerList.count(first), 0u);
    EXPECT_EQ(garden.GetPlayer()->GetId(), second);
    EXPECT_TRUE(Shown("profile_select"));
}

TEST_F(MessageBox, ConfirmingTheExitEndsTheProgramWithZero) {
    Ask(MB_ICON_QUESTION | MB_BUTTONS_YES_NO, "exit_game");
    Key(kEnter);
    bool running = true;
    for (int i = 0; i < 300 && running; ++i) {
        m_Host.AdvanceMs(33);
        running = qim::MainLoopPass();
    }
    ASSERT_FALSE(running);
    m_vStandIns.clear();
    EXPECT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
}

} // namespace
