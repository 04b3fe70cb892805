// The main menu and the windows it leads to, in the started program as a
// player meets them: the player's line centred with the button around its
// caption; a one-button message box with its button in the middle; the
// player list without a thumb while every player fits.

#include <gtest/gtest.h>

#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_label.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kEnter = 13;
const int kEscape = 27;

class MainMenu : public qim_test::cStartupFixture {
protected:
    void StartNamed(const std::string& name) {
        StartToMenu();
        ASSERT_TRUE(Shown("profile_new"));
        Type(name);
        Key(kEnter);
        Frames(30);
        ASSERT_TRUE(Shown("menu"));
    }
    void Open(const std::string& window, const std::string& button) {
        ASSERT_TRUE(ClickControl(window, button)) << window << "/" << button;
        Frames(20);
    }
    qim::cCtrl* Control(const std::string& window, const std::string& name) {
        qim::cWindow* found = Gui().FindWindow(window);
        return found ? found->FindControl(name) : nullptr;
    }
    std::string ShownText(const std::string& window, const std::string& name) {
        auto* label = dynamic_cast<qim::cLabelCtrl*>(Control(window, name));
        return label ? label->GetShownText() : std::string("<none>");
    }
    bool Visible(const std::string& window, const std::string& name) {
        const qim::cCtrl* ctrl = Control(window, name);
        return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE);
    }
};

TEST_F(MainMenu, ThePlayersLineStandsCentredWithTheButtonAroundItsCaption) {
    StartNamed("Annabelle");
    auto* button = dynamic_cast<qim::cButtonSysCtrl*>(Control("menu", "btProfile"));
    auto* label = dynamic_cast<qim::cLabelCtrl*>(Control("menu", "lbProfile"));
    ASSERT_TRUE(button && label);
    EXPECT_EQ(label->GetShownText(), "Welcome, Annabelle!");
    const qim::sRectF frame = button->GetRect();
    const qim::sRectF caption = button->GetCaption().GetTextRect();
    const float border = button->GetFramePart().GetBorder().x;
    EXPECT_GE(caption.x, frame.x + border);
    EXPECT_LE(caption.x + caption.width, frame.x + frame.width - border);
    // Label, gap, button: one line about the screen's middle.
    const float left = label->GetRect().x;
    const float right = frame.x + frame.width;
    EXPECT_NEAR((left + right) / 2.0f, 683.0f, 1.0f);
    EXPECT_NEAR(frame.x - (label->GetRect().x + label->GetRect().width), 8.0f, 0.01f);
}

TEST_F(MainMenu, AOneButtonBoxHasItsButtonInTheMiddle) {
    StartNamed("Ann");
    // Quitting asks: two buttons side by side.
    Open("menu", "btExit");
    ASSERT_TRUE(Shown("messagebox"));
    const qim::sRectF ok = Control("messagebox", "ok")->GetRect();
    const qim::sRectF cancel = Control("messagebox", "cancel")->GetRect();
    EXPECT_TRUE(Visible("messagebox", "cancel"));
    EXPECT_LT(ok.x + ok.width, cancel.x);
    Key(kEscape);
    Frames(30);
    // A player with no name is refused with one button, in the middle of
    // where the two stand.
    Open("menu", "btProfile");
    Open("profile_select", "btAdd");
    for (int i = 0; i < 10; ++i)
        Key(8);
    Key(kEnter);
    Frames(20);
    ASSERT_TRUE(Shown("messagebox"));
    EXPECT_FALSE(Visible("messagebox", "cancel"));
    const qim::sRectF alone = Control("messagebox", "ok")->GetRect();
    EXPECT_FLOAT_EQ(alone.x + alone.width / 2.0f, (ok.x + cancel.x + cancel.width) / 2.0f);
    EXPECT_FLOAT_EQ(alone.y, ok.y);
    Key(kEnter);
    Frames(30);
    // The next question has its two buttons back in their places.
    Key(kEscape);
    Frames(30);
    Garden().ShowWindow("menu", 1);
    Frames(20);
    Open("menu", "btExit");
    EXPECT_FLOAT_EQ(Control("messagebox", "ok")->GetRect().x, ok.x);
}

TEST_F(MainMenu, ThePlayerListShowsNoThumbWhileEveryPlayerFits) {
    StartNamed("Ann");
    Open("menu", "btProfile");
    EXPECT_FALSE(Visible("profile_select", "slProfile"));
    Open("profile_select", "btOk");
    for (int i = 0; i < 12; ++i)
        Garden().NewPlayer("P" + std::to_string(i), "");
    Open("menu", "btProfile");
    EXPECT_TRUE(Visible("profile_select", "slProfile"));
}

} // namespace
