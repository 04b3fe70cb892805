// The options and the players' windows over the started program: volumes
// heard through the audio stand-in, full screen, hints and their return at
// the next start; adding, choosing and deleting players through the list,
// its limits, and the list following the wheel and the dragged slider.

#include <gtest/gtest.h>

#include <string>

#include "app/format_string.h"
#include "app/garden.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_edit.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_slider.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/sound_manager.h"
#include "platform/audio/audio.h"
#include "screens/base_wf.h"
#include "screens/smooth_list_ctrl.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kEnter = 13;
const int kEscape = 27;
const int kBackspace = 8;

class Menus : public qim_test::cStartupFixture {
protected:
    // The start to the menu, with the first player named.
    void StartNamed(const std::string& name) {
        StartToMenu();
        TypeName(name);
        Key(kEnter);
        Frames(30);
        ASSERT_TRUE(Shown("menu"));
    }
    void TypeName(const std::string& name) {
        for (int i = 0; i < 10; ++i)
            Key(kBackspace);
        Type(name);
    }
    void Open(const std::string& window, const std::string& button) {
        ASSERT_TRUE(ClickControl(window, button)) << button;
        Frames(20);
    }
    qim::cCtrl* Control(const std::string& window, const std::string& name) {
        qim::cWindow* found = Gui().FindWindow(window);
        return found ? found->FindControl(name) : nullptr;
    }
    cSmoothListCtrl* List() { return dynamic_cast<cSmoothListCtrl*>(Control("profile_select", "lstProfile")); }
    qim::cSliderCtrl* Slider(const std::string& window, const std::string& name) {
        return dynamic_cast<qim::cSliderCtrl*>(Control(window, name));
    }
    // Moves a slider as a player drags its thumb, by dy units (y up).
    void DragThumb(qim::cSliderCtrl* slider, float dx, float dy) {
        const qim::sRectF thumb = slider->GetThumbRect();
        const int x = static_cast<int>(thumb.x + thumb.width / 2.0f);
        const int y = 768 - static_cast<int>(thumb.y + thumb.height / 2.0f);
        m_Host.SetCursorClientPos(x, y);
        m_Host.PushMouseMove(x, y);
        m_Host.PushButton(true, 0, x, y);
        Frames(2);
        for (int step = 1; step <= 4; ++step) {
            const int nx = x + static_cast<int>(dx * step / 4.0f);
            const int ny = y - static_cast<int>(dy * step / 4.0f);
            m_Host.SetCursorClientPos(nx, ny);
            m_Host.PushMouseMove(nx, ny, 1);
            Frames(1);
        }
        m_Host.PushButton(false, 0, x + static_cast<int>(dx), y - static_cast<int>(dy));
        Frames(2);
    }
    // The button of the player list is refused with the box's text; its OK
    // goes back to the list.
    void ExpectRefusal(const std::string& button, const std::string& text) {
        Open("profile_select", button);
        ASSERT_TRUE(Shown("messagebox")) << button;
        EXPECT_EQ(BoxText(), text);
        Key(kEnter);
        Frames(30);
        ASSERT_TRUE(Shown("profile_select")) << button;
    }
    // What the box shows now (a control's own text is the first it got).
    std::string BoxText() {
        auto* text = dynamic_cast<qim::cLabelCtrl*>(Control("messagebox", "text"));
        return text ? text->GetShownText() : std::string("<none>");
    }
};

TEST_F(Menus, OptionsSetTheVolumesTheScreenAndTheHintsAndTheNextStartKeepsThem) {
    StartNamed("Ann");
    // The sliders show the volumes as they stand when the window opens.
    qim::g_pSoundManager->SetVolume(0.3f, qim::VOLUME_KIND_SOUND);
    qim::g_pSoundManager->SetVolume(0.7f, qim::VOLUME_KIND_MUSIC);
    Open("menu", "btOptions");
    ASSERT_TRUE(Shown("options"));
    EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 1);
    EXPECT_FLOAT_EQ(Slider("options", "slSound")->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(Slider("options", "slMusic")->GetValue(), 0.7f);

    DragThumb(Slider("options", "slSound"), -1000.0f, 0.0f);
    EXPECT_EQ(Slider("options", "slSound")->GetValue(), 0.0f);
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME), 0u);
    Slider("options", "slMusic")->SetValue(0.5f);
    SendMessage("options", qim::WMSG_SLIDER_MOVED, 0, Gui().FindWindow("options")->GetControlIndex("slMusic"));
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME), 5000u);
    EXPECT_EQ(plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME), 5000u);

    // The program starts full screen: the box is checked; a click each way.
    ASSERT_TRUE(m_Host.IsFullscreen());
    ASSERT_TRUE(ClickControl("options", "cbWindowed"));
    Frames(3);
    EXPECT_FALSE(m_Host.IsFullscreen());
    ASSERT_TRUE(ClickControl("options", "cbWindowed"));
    Frames(3);
    EXPECT_TRUE(m_Host.IsFullscreen());
    ASSERT_TRUE(qim::g_pGame->m_bShowTips);
    ASSERT_TRUE(ClickControl("options", "cbHints"));
    Frames(3);
    EXPECT_FALSE(qim::g_pGame->m_bShowTips);

    // Back where it was opened from.
    Key(kEscape);
    Frames(30);
    EXPECT_FALSE(Shown("options"));
    EXPECT_TRUE(Shown("menu"));
    EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 0);

    // The end of the program writes the settings; the next start reads them.
    m_vStandIns.clear();
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    Start();
    ASSERT_TRUE(RunUntilFocused("menu"));
    Frames(40);
    EXPECT_EQ(qim::GetSoundVolume(), 0.0f);
    EXPECT_EQ(qim::GetMusicVolume(), 0.5f);
    EXPECT_FALSE(qim::g_pGame->m_bShowTips);
    EXPECT_EQ(Garden().GetPlayer()->GetName(), "Ann");
    EXPECT_TRUE(Shown("menu"));
    // And the window shows what was read.
    Open("menu", "btOptions");
    ASSERT_TRUE(Shown("options"));
    EXPECT_EQ(Slider("options", "slSound")->GetValue(), 0.0f);
    EXPECT_EQ(Slider("options", "slMusic")->GetValue(), 0.5f);
    EXPECT_FALSE(dynamic_cast<qim::cCheckBoxSysCtrl*>(Control("options", "cbHints"))->IsChecked());
}

TEST_F(Menus, PlayersAreAddedChosenAndDeletedThroughTheList) {
    StartNamed("Ann");
    const std::string ann = Garden().GetPlayer()->GetId();
    Open("menu", "btProfile");
    ASSERT_TRUE(Shown("profile_select"));
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(List()->GetItemCount(), 1u);
    EXPECT_TRUE(List()->IsItemSelected(0));

    // The only player cannot go.
    ExpectRefusal("btDelete", "The only player cannot be deleted.");

    Open("profile_select", "btAdd");
    ASSERT_TRUE(Shown("profile_add"));
    TypeName("Bea");
    Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("profile_select"));
    const std::string bea = Garden().GetPlayer()->GetId();
    EXPECT_NE(bea, ann);
    ASSERT_EQ(List()->GetItemCount(), 2u);
    EXPECT_TRUE(List()->IsItemSelected(1));
    EXPECT_EQ(Garden().m_PlayerList[bea], "Bea");

    // A click on Ann's row and OK play as Ann.
    const qim::sRectF row = List()->GetItem(0)->GetRect();
    ClickAt(row.x + row.width / 2.0f, row.y + row.height / 2.0f);
    EXPECT_TRUE(List()->IsItemSelected(0));
    Open("profile_select", "btOk");
    EXPECT_TRUE(Shown("menu"));
    EXPECT_EQ(Garden().GetPlayer()->GetId(), ann);

    // Deleting Ann asks first, names her, and plays on as Bea.
    Open("menu", "btProfile");
    Open("profile_select", "btDelete");
    ASSERT_TRUE(Shown("messagebox"));
    EXPECT_EQ(BoxText(), "Delete the player Ann and all of their progress?");
    EXPECT_EQ(Garden().GetMessageBox()->GetId(), "delete," + ann + "," + bea);
    Key(kEnter);
    Frames(30);
    EXPECT_TRUE(Shown("profile_select"));
    EXPECT_EQ(Garden().m_PlayerList.count(ann), 0u);
    EXPECT_EQ(Garden().GetPlayer()->GetId(), bea);
    EXPECT_EQ(List()->GetItemCount(), 1u);
}

TEST_F(Menus, FifteenPlayersFillTheListWhichFollowsTheWheelAndTheSlider) {
    StartNamed("P0");
    for (int i = 1; i < 15; ++i)
        Garden().NewPlayer(FormatString("P%i", i), "");
    Open("menu", "btProfile");
    ASSERT_EQ(List()->GetItemCount(), 15u);
    ExpectRefusal("btAdd", "There can be no more than 15 players.");

    cSmoothListCtrl* list = List();
    qim::cSliderCtrl* slider = Slider("profile_select", "slProfile");
    ASSERT_GT(list->GetScrollMax(), 0.0f);
    EXPECT_EQ(slider->GetMax(), list->GetScrollMax());
    // The active player is the first, at the top.
    EXPECT_EQ(list->GetScrollPos(), 0.0f);
    EXPECT_EQ(slider->GetValue(), slider->GetMax());

    const qim::sRectF area = list->GetRect();
    m_Host.SetCursorClientPos(static_cast<int>(area.x + 20), 768 - static_cast<int>(area.y + 20));
    m_Host.PushWheel(-1.0f);
    Frames(2);
    const float wheeled = list->GetScrollPos();
    EXPECT_GT(wheeled, 0.0f);
    EXPECT_FLOAT_EQ(wheeled, slider->GetMax() - slider->GetValue());

    DragThumb(slider, 0.0f, -1000.0f);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(list->GetScrollPos(), list->GetScrollMax());
}

// The name field as a player meets it: the given "Player" goes at the first
// key, Backspace included; a full name and a letter the fonts lack are
// refused with a word in the hint's place; Polish and Cyrillic letters are
// typed, kept, and drawn.
TEST_F(Menus, TheNameFieldReplacesItsDefaultAndSaysWhyAKeyIsRefused) {
    StartToMenu();
    ASSERT_TRUE(Shown("profile_new"));
    auto* edit = dynamic_cast<qim::cEditSysCtrl*>(Control("profile_new", "name"));
    ASSERT_NE(edit, nullptr);
    auto* note = dynamic_cast<qim::cLabelCtrl*>(Control("profile_new", "hint_text"));
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(edit->GetEditText(), "Player");
    ASSERT_TRUE(edit->IsTextUntouched());
    auto Clear = [&]() {
        while (!edit->GetEditText().empty())
            Key(kBackspace);
    };

    // Backspace on the given name clears it whole, as a letter would.
    Key(kBackspace);
    EXPECT_EQ(edit->GetEditText(), "");
    Type("Ann");
    Key(kBackspace);
    EXPECT_EQ(edit->GetEditText(), "An") << "a typed name loses one letter";

    // Twenty letters at most, and the twenty-first says so.
    Clear();
    Type("abcdefghijklmnopqrst");
    EXPECT_FALSE(note->TestFlags(qim::CTRL_VISIBLE));
    Type("u");
    EXPECT_EQ(edit->GetEditText(), "abcdefghijklmnopqrst");
    EXPECT_TRUE(note->TestFlags(qim::CTRL_VISIBLE));
    EXPECT_EQ(note->GetShownText(), "A name has at most 20 letters.");

    // A letter no font of the game carries, and a sign names never hold.
    const struct {
        const char* typed;
        const char* said;
    } refusals[] = {{"\xE3\x81\x82", "This letter cannot be written in a name."},
                    {"@", "A name cannot hold this sign."}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.typed);
        Clear();
        Type("Bo");
        Type(refusal.typed);
        EXPECT_EQ(edit->GetEditText(), "Bo");
        EXPECT_TRUE(note->TestFlags(qim::CTRL_VISIBLE));
        EXPECT_EQ(note->GetShownText(), refusal.said);
        Type("b");
        EXPECT_FALSE(note->TestFlags(qim::CTRL_VISIBLE)) << "a letter taken ends the note";
    }

    // Latin Extended-A and Cyrillic are typed, stored and drawn.
    const std::string name = "\xC5\x81ukasz \xC5\xBA \xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0";
    Clear();
    Type(name);
    EXPECT_EQ(edit->GetEditText(), name);
    Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("menu"));
    EXPECT_EQ(Garden().GetPlayer()->GetName(), name);
    const qim::cLabelCtrl& label = edit->GetTextPart();
    ASSERT_NE(label.GetFont(), nullptr);
    for (uint32_t letter : {0x0141u, 0x017Au, 0x0416u, 0x0430u})
        EXPECT_TRUE(label.GetFont()->HasGlyph(letter)) << std::hex << letter;
    // The next start reads it back.
    m_vStandIns.clear();
    ASSERT_EQ(qim::PlatformShutdown(), 0);
    m_bStarted = false;
    Start();
    ASSERT_TRUE(RunUntilFocused("menu"));
    EXPECT_EQ(Garden().GetPlayer()->GetName(), name);
}

// A player's game mode stays theirs when another player plays between.
TEST_F(Menus, EachPlayerKeepsTheModeTheyChose) {
    StartToMenu();
    ASSERT_TRUE(Shown("profile_new"));
    ASSERT_TRUE(ClickControl("profile_new", "relax"));
    Frames(2);
    TypeName("Ann");
    Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("menu"));
    ASSERT_EQ(qim::g_pGame->m_iLastGameMode, 2);
    ASSERT_EQ(Garden().GetPlayer()->GetName(), "Ann") << "the keys type the name after a mode is chosen";
    const std::string ann = Garden().GetPlayer()->GetId();

    Open("menu", "btProfile");
    Open("profile_select", "btAdd");
    ASSERT_TRUE(ClickControl("profile_add", "normal"));
    Frames(2);
    TypeName("Bea");
    Key(kEnter);
    Frames(30);
    ASSERT_TRUE(Shown("profile_select"));
    EXPECT_EQ(qim::g_pGame->m_iLastGameMode, 0);

    const qim::sRectF row = List()->GetItem(0)->GetRect();
    ClickAt(row.x + row.width / 2.0f, row.y + row.height / 2.0f);
    Open("profile_select", "btOk");
    ASSERT_TRUE(Shown("menu"));
    EXPECT_EQ(Garden().GetPlayer()->GetId(), ann);
    EXPECT_EQ(qim::g_pGame->m_iLastGameMode, 2) << "Ann plays relaxed again";
    EXPECT_EQ(Garden().GetPlayer()->GetGameMode(), 2);

    Open("menu", "btProfile");
    const qim::sRectF second = List()->GetItem(1)->GetRect();
    ClickAt(second.x + second.width / 2.0f, second.y + second.height / 2.0f);
    Open("profile_select", "btOk");
    EXPECT_EQ(qim::g_pGame->m_iLastGameMode, 0) << "and Bea in the normal mode";
}

} // namespace

namespace {

// The options' language button opens the language window, which lists the
// data set's one locale as a link; the link chooses it and leads back to
// the options, whose back button then still returns to the menu.
TEST_F(Menus, TheLanguageWindowListsTheLocaleAsALinkThatChoosesItAndLeadsBack) {
    StartNamed("Ann");
    Open("menu", "btOptions");
    ASSERT_TRUE(Shown("options"));
    ASSERT_TRUE(ClickControl("options", "btLang"));
    Frames(30);
    ASSERT_TRUE(Shown("locale"));
    qim::cWindow* window = Gui().FindWindow("locale");
    ASSERT_NE(window, nullptr);
    qim::cCtrl* link = FindWindowControl(window, "lnk_en");
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->GetClassName(), "cLinkSysCtrl");
    EXPECT_EQ(LocalizedSourceText(link), "English");

    qim::g_pGame->m_sLocale = "xx";
    ASSERT_TRUE(ClickControl("locale", "lnk_en"));
    Frames(30);
    EXPECT_EQ(qim::g_pGame->m_sLocale, "en");
    EXPECT_FALSE(Shown("locale"));
    ASSERT_TRUE(Shown("options"));

    Key(kEscape);
    Frames(30);
    EXPECT_TRUE(Shown("menu"));
    EXPECT_EQ(qim::g_pGame->m_iPauseCounter, 0);
}

} // namespace
