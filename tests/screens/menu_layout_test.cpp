// Names of any width in the windows that show them: the main menu's line
// and its button stay inside the menu's panel, the list of players keeps a
// wide name inside the list and stands in the middle of its panel, and the
// question before a deletion keeps the name inside the box. The menu's
// mode selector shows the mode a start button began.

#include <gtest/gtest.h>

#include <string>

#include "app/garden.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_label.h"
#include "engine/ctrl_textbox.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "scene/scene_widget.h"
#include "screens/smooth_list_ctrl.h"
#include "screens/smooth_list_items.h"
#include "tests/support/startup_fixture.h"

namespace {

const int kEnter = 13;
const int kEscape = 27;
const char kEllipsis[] = "\xE2\x80\xA6";

const std::string kWide(20, 'W');
const std::string kAlsoWide(20, 'M');

class MenuLayout : public qim_test::cStartupFixture {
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
    bool Visible(const std::string& window, const std::string& name) {
        const qim::cCtrl* ctrl = Control(window, name);
        return ctrl && ctrl->TestFlags(qim::CTRL_VISIBLE);
    }
    static bool Inside(const qim::sRectF& inner, const qim::sRectF& outer) {
        return inner.x >= outer.x - 0.01f && inner.x + inner.width <= outer.x + outer.width + 0.01f;
    }
    static std::string Describe(const qim::sRectF& r) {
        return std::to_string(r.x) + ".." + std::to_string(r.x + r.width);
    }
};

TEST_F(MenuLayout, NamesOfAnyWidthStayInsideTheMenuTheListAndTheDeleteQuestion) {
    ASSERT_NO_FATAL_FAILURE(StartNamed(kWide));
    ASSERT_EQ(Garden().GetPlayer()->GetName(), kWide) << "the name is kept whole; only its display is cut";
    const std::string wide = Garden().GetPlayer()->GetId();
    const std::string alsoWide = Garden().NewPlayer(kAlsoWide, "");
    const std::string narrow = Garden().NewPlayer("Ann", "");

    // The menu's line, for each player: cut where it must, inside the panel.
    struct sCase {
        std::string m_sId;
        std::string m_sName;
        bool m_bCut;
    };
    const sCase cases[] = {{wide, kWide, true}, {alsoWide, kAlsoWide, true}, {narrow, "Ann", false}};
    for (const sCase& c : cases) {
        Garden().LogonPlayer(c.m_sId);
        Garden().ShowWindow("menu", 1);
        Frames(20);
        auto* label = dynamic_cast<qim::cLabelCtrl*>(Control("menu", "lbProfile"));
        qim::cCtrl* button = Control("menu", "btProfile");
        qim::cCtrl* panel = Control("menu", "back");
        ASSERT_TRUE(label && button && panel);
        const std::string shown = label->GetShownText();
        if (c.m_bCut) {
            EXPECT_NE(shown.find(kEllipsis), std::string::npos) << shown;
            EXPECT_EQ(shown.find(c.m_sName), std::string::npos) << shown;
        } else {
            EXPECT_EQ(shown, "Welcome, Ann!");
        }
        EXPECT_TRUE(Inside(label->GetRect(), panel->GetRect()))
            << c.m_sName << ": " << Describe(label->GetRect()) << " in " << Describe(panel->GetRect());
        EXPECT_TRUE(Inside(button->GetRect(), panel->GetRect()))
            << c.m_sName << ": " << Describe(button->GetRect()) << " in " << Describe(panel->GetRect());
        EXPECT_GT(button->GetRect().x, label->GetRect().x + label->GetRect().width) << c.m_sName;
    }

    // The list: every row's text inside the list (cut where it must), and
    // the list in the middle of its panel, under the centred buttons.
    Open("menu", "btProfile");
    auto* list = dynamic_cast<cSmoothListCtrl*>(Control("profile_select", "lstProfile"));
    qim::cCtrl* panel = Control("profile_select", "back");
    ASSERT_TRUE(list && panel);
    const qim::sRectF box = list->GetRect();
    EXPECT_NEAR(box.x + box.width / 2.0f, panel->GetRect().x + panel->GetRect().width / 2.0f, 1.0f);
    EXPECT_FALSE(Visible("profile_select", "slProfile"));
    ASSERT_EQ(list->GetItemCount(), 3u);
    unsigned int wideRow = list->GetItemCount();
    for (unsigned int i = 0; i < list->GetItemCount(); ++i) {
        auto* row = dynamic_cast<cSmoothListCheckCtrl*>(list->GetItem(i));
        ASSERT_NE(row, nullptr);
        const std::string shown = row->GetShownText();
        EXPECT_TRUE(Inside(row->GetShownTextRect(), box)) << shown << ": " << Describe(row->GetShownTextRect());
        // Whole where it fits, else cut with an ellipsis.
        if (shown != row->GetText()) {
            EXPECT_NE(shown.find(kEllipsis), std::string::npos) << shown;
            EXPECT_EQ(shown.substr(0, 3), row->GetText().substr(0, 3));
        }
        if (row->GetText() == kWide)
            wideRow = i;
    }
    ASSERT_LT(wideRow, list->GetItemCount());

    // The question before deleting the wide name: every line in the box.
    const qim::sRectF row = list->GetItem(wideRow)->GetRect();
    ClickAt(row.x + row.width / 2.0f, row.y + row.height / 2.0f);
    Frames(5);
    Open("profile_select", "btDelete");
    ASSERT_TRUE(Shown("messagebox"));
    auto* text = dynamic_cast<qim::cTextBoxSysCtrl*>(Control("messagebox", "text"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetShownText().find("WWW"), std::string::npos) << text->GetShownText();
    for (const qim::sRectF& line : text->GetLineRects())
        EXPECT_LE(line.width, text->GetRect().width) << text->GetShownText();
    Key(kEscape);
    Frames(20);
    EXPECT_EQ(Garden().m_PlayerList.size(), 3u);
}

// A start button starts its mode: back in the menu, the selector shows it.
TEST_F(MenuLayout, TheModeSelectorShowsTheModeAStartButtonBegan) {
    ASSERT_NO_FATAL_FAILURE(StartNamed("Ann"));
    ASSERT_FALSE(Visible("menu", "mode_relax"));
    Open("menu", "btStartRelax");
    const auto* story = dynamic_cast<const cBaseWidget*>(qim::g_pGame->GetFocused());
    ASSERT_NE(story, nullptr);
    for (int i = 0; i < 600 && story->GetMode() != WIDGET_MODE_PLAY; ++i)
        Frames(1);
    Frames(20);
    Key(kEscape);
    Frames(5);
    ASSERT_EQ(FocusedName(), "map");
    ASSERT_TRUE(ClickControl("map", "back"));
    for (int i = 0; i < 300 && !(FocusedName() == "menu" && Shown("menu")); ++i)
        Frames(1);
    Frames(20);
    ASSERT_TRUE(Shown("menu"));
    EXPECT_TRUE(Visible("menu", "mode_relax"));
    EXPECT_FALSE(Visible("menu", "mode_normal"));
    EXPECT_FALSE(Visible("menu", "mode_multiclick"));
    EXPECT_EQ(Garden().GetPlayer()->GetGameMode(), qim::g_pGame->m_iLastGameMode);
    // And the menu's Play goes on in it.
    Open("menu", "btStartPlay");
    for (int i = 0; i < 300 && FocusedName() != "map"; ++i)
        Frames(1);
    EXPECT_EQ(GetProfileValue("game_mode").AsString(), "relax");
}

} // namespace
