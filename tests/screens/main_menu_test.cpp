// The main menu and the windows it leads to, in the started program as a
// player meets them: every button of the menu opens what it names (the
// achievements, the extra content, the modes told apart, the credits by
// way of the options, more games, each mode at once); the player's line
// centred with the button around its caption; a one-button message box
// with its button in the middle; the player list without a thumb while
// every player fits; a click in a volume's track; and each mode's own
// progress on the map when the mode is switched in the menu.

#include <gtest/gtest.h>

#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_slider.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/sound_manager.h"
#include "engine/window.h"
#include "scene/map_objects.h"
#include "scene/scene_widget.h"
#include "screens/main_wf.h"
#include "tests/screens/play_through.h"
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

TEST_F(MainMenu, EveryButtonOpensWhatItNames) {
    StartNamed("Ann");
    struct sWay {
        const char* m_pButton;
        const char* m_pWindow;
        const char* m_pBack;
    };
    const sWay ways[] = {
        {"btAchieves", "achieve", "back"},  {"btExtraConent", "extraContent", "btBack"},
        {"btMode", "game_mode", "btBack"},  {"btProfile", "profile_select", "btOk"},
        {"btOptions", "options", "btBack"},
    };
    for (const sWay& way : ways) {
        Open("menu", way.m_pButton);
        EXPECT_TRUE(Shown(way.m_pWindow)) << way.m_pButton;
        EXPECT_FALSE(Shown("menu")) << way.m_pButton;
        Open(way.m_pWindow, way.m_pBack);
        EXPECT_TRUE(Shown("menu")) << way.m_pWindow;
    }
    // The modes' window goes back on Escape too, and says what the modes are.
    Open("menu", "btMode");
    EXPECT_EQ(ShownText("game_mode", "mode_name2"), "Multi-click");
    Key(kEscape);
    Frames(20);
    EXPECT_TRUE(Shown("menu"));

    // The credits by way of the options.
    Open("menu", "btOptions");
    Open("options", "btCredits");
    EXPECT_TRUE(Shown("credits"));

    // More games is the host's page.
    Open("credits", "back");
    Garden().ShowWindow("menu", 1);
    Frames(20);
    const size_t opened = m_Host.OpenedUrls().size();
    Open("menu", "more_games");
    EXPECT_EQ(m_Host.OpenedUrls().size(), opened + 1);
    // and the player is told where it went.
    ASSERT_TRUE(Shown("messagebox"));
    EXPECT_NE(ShownText("messagebox", "text").find(m_Host.OpenedUrls().back()), std::string::npos)
        << ShownText("messagebox", "text");
    Open("messagebox", "ok");
    EXPECT_FALSE(Shown("messagebox"));

    // The rescue dog blinks: its eyes close for 11 ticks in every 112. A
    // frame of 33 ms holds no tick now and then, so the time is counted.
    int open = 0;
    while (open < 120 && !Visible("menu", "dog_eyes")) {
        Frames(1);
        ++open;
    }
    int shutMs = 0;
    while (shutMs < 1000 && Visible("menu", "dog_eyes")) {
        Frames(1);
        shutMs += 33;
    }
    EXPECT_LT(open, 120) << "the eyes close within a period";
    EXPECT_NEAR(shutMs / (1000.0f / 30.0f), 11.0f, 1.0f);

    // Each mode starts from its own button; its first play tells the
    // story's opening on the way to the map.
    Open("menu", "btStartRelax");
    EXPECT_EQ(FocusedName(), "comics");
    const cBaseWidget* story = dynamic_cast<const cBaseWidget*>(qim::g_pGame->GetFocused());
    ASSERT_NE(story, nullptr);
    for (int i = 0; i < 600 && story->GetMode() != WIDGET_MODE_PLAY; ++i)
        Frames(1);
    Frames(20);
    Key(27);
    Frames(5);
    EXPECT_EQ(FocusedName(), "map");
    EXPECT_EQ(GetProfileValue("game_mode").AsString(), "relax");
}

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

// The first press on a track gives the slider the focus and leaves its
// value; the next press puts the thumb under the pointer at once.
TEST_F(MainMenu, AClickInAFocusedVolumesTrackSetsTheVolumeThere) {
    StartNamed("Ann");
    Open("menu", "btOptions");
    for (const char* name : {"slSound", "slMusic"}) {
        auto* slider = dynamic_cast<qim::cSliderCtrl*>(Control("options", name));
        ASSERT_NE(slider, nullptr);
        const qim::sRectF track = slider->GetTrackRect();
        const float before = slider->GetValue();
        ClickAt(track.x + track.width * 0.25f, track.y + track.height / 2.0f);
        Frames(2);
        EXPECT_FLOAT_EQ(slider->GetValue(), before) << name;
        ClickAt(track.x + track.width * 0.25f, track.y + track.height / 2.0f);
        Frames(2);
        EXPECT_NEAR(slider->GetValue(), 0.25f, 0.01f) << name;
    }
    EXPECT_NEAR(qim::GetSoundVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(qim::GetMusicVolume(), 0.25f, 0.01f);
}

// Won in the multi-click mode, the first level is won there only: the map
// of the normal mode shows it open, and back in multi-click it is won
// again. Where the mode is chosen, the menu says that each keeps its own.
TEST_F(MainMenu, SwitchingTheModeShowsThatModesProgressOnTheMap) {
    StartToMenu();
    play_test::cFakeHands hands(m_Host, [this] { Frame(); });
    play_test::cPlayThrough play(hands);
    ASSERT_NO_FATAL_FAILURE(play.NameFirstPlayer("Ann"));
    EXPECT_TRUE(Visible("menu", "mode_multiclick"));
    EXPECT_EQ(ShownText("menu", "mode_note"), "Each mode keeps its own progress.");
    RestPointerAt(Control("menu", "mode_multiclick")->GetRect().x + 100.0f,
                  Control("menu", "mode_multiclick")->GetRect().y + 20.0f);
    EXPECT_NE(ShownText("menu", "hint_text").find("keeps its own progress"), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    ASSERT_NO_FATAL_FAILURE(play.OpenLevel("600"));
    ASSERT_NO_FATAL_FAILURE(play.WinFirstLevel());
    play.WaitForFinishShow(400);
    ASSERT_NO_FATAL_FAILURE(play.LeaveFinish());
    const int won = play_test::cPlayThrough::Point("600")->GetStars();
    EXPECT_GT(won, 0);

    auto back_to_menu = [&] {
        ASSERT_TRUE(play.ClickControl("map", "back"));
        ASSERT_TRUE(play.RunUntilFocused("menu", 300));
        play.Frames(30);
        ASSERT_TRUE(Shown("menu"));
    };
    ASSERT_NO_FATAL_FAILURE(back_to_menu());
    ASSERT_TRUE(play.ClickControl("menu", "btLeftMode"));
    EXPECT_TRUE(Visible("menu", "mode_normal"));
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    EXPECT_EQ(play_test::cPlayThrough::Point("600")->GetStars(), 0);
    EXPECT_EQ(GetProfileValue("game_mode").AsString(), "single");

    ASSERT_NO_FATAL_FAILURE(back_to_menu());
    ASSERT_TRUE(play.ClickControl("menu", "btRightMode"));
    ASSERT_NO_FATAL_FAILURE(play.EnterMapFromMenu());
    EXPECT_EQ(play_test::cPlayThrough::Point("600")->GetStars(), won);
}

} // namespace
