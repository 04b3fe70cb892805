// A window's default handler: hit testing and hover, the hover timer, focus
// by press, keys to the focused control, releases, covering, the close
// request, localisation, and the window's own operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ctrl_label.h"
#include "engine/text_dictionary.h"
#include "tests/support/gui_fixture.h"

namespace {

using qim_test::cGuiCore;
using qim_test::cRecordingCtrl;
using qim_test::cRecordingWF;
using qim_test::Journal;
using qim_test::sMsg;

// One active, shown window "w" with the default handler under a recording
// function, and three controls: "back" (0..200 square), "front" over its
// middle (50..150), and "side" (300..400).
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        m_pWF = new cRecordingWF(&m_Journal);
        m_pWF->m_bDefault = true;
        m_pWF->m_Kinds = {19, 32, 33};
        m_pWindow = Gui().CreateWindow("w", m_pWF);
        m_pWindow->m_bActive = true;
        m_pBack = new cRecordingCtrl(m_pWindow, "back", &m_Journal, {0, 0, 200, 200});
        m_pFront = new cRecordingCtrl(m_pWindow, "front", &m_Journal, {50, 50, 100, 100});
        m_pSide = new cRecordingCtrl(m_pWindow, "side", &m_Journal, {300, 300, 100, 100});
        Gui().ShowWindow("w");
        m_Journal.clear();
    }

    qim::cGUI& Gui() { return m_Core.Gui(); }
    int Send(int kind, intptr_t a, intptr_t b) { return m_pWindow->SendMessage(kind, a, b); }
    int MoveTo(int x, int y) { return Send(qim::WMSG_POINTER_MOVED, 0, qim::PackPosition(x, y)); }
    int Press() { return Send(qim::WMSG_LEFT_DOWN, 0, 0); }
    // The journal as "who:kind", then emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const sMsg& m : m_Journal)
            out.push_back(m.m_sWho + ":" + std::to_string(m.m_iKind) +
                          (m.m_sWho == "w" ? "#" + std::to_string(m.m_iB) : std::string()));
        m_Journal.clear();
        return out;
    }

    // Before the core: windows still write into it while the core goes away.
    Journal m_Journal;
    cGuiCore m_Core;
    cRecordingWF* m_pWF = nullptr;
    qim::cWindow* m_pWindow = nullptr;
    cRecordingCtrl* m_pBack = nullptr;
    cRecordingCtrl* m_pFront = nullptr;
    cRecordingCtrl* m_pSide = nullptr;
};

TEST_F(Window, ControlsAreFoundByNameAndNumberedInCreationOrder) {
    EXPECT_EQ(m_pWindow->GetControlIndex("back"), 0);
    EXPECT_EQ(m_pFront->GetId(), 1);
    EXPECT_EQ(m_pWindow->GetControlIndex("side"), 2);
    EXPECT_EQ(m_pWindow->GetControlIndex("Side"), 3); // exact names; the count when absent
    EXPECT_EQ(m_pWindow->FindControl("nope"), nullptr);
    EXPECT_EQ(m_pWindow->GetControl(1), m_pFront);
    EXPECT_EQ(m_pWindow->GetControl(-1), nullptr);
}

TEST_F(Window, ThePointerHitsTheLaterControlFirstAndNeverAnIgnoredOrHiddenOne) {
    EXPECT_EQ(MoveTo(100, 100), 1);
    EXPECT_EQ(m_pWindow->m_pHovered, m_pFront);
    // Entering reaches the control, which tells its window with its id.
    EXPECT_EQ(Take(), (std::vector<std::string>{"front:32", "w:32#1", "front:5"}));

    EXPECT_EQ(MoveTo(20, 20), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"front:33", "w:33#1", "back:32", "w:32#0", "back:5"}));

    // Beside every control: nothing hovered and the move is not consumed.
    EXPECT_EQ(MoveTo(250, 250), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"back:33", "w:33#0"}));
    EXPECT_LT(m_pWindow->m_fHoverTimer, 0.0f);

    m_pFront->Ignore(true);
    MoveTo(100, 100);
    EXPECT_EQ(m_pWindow->m_pHovered, m_pBack);
    m_pBack->Show(false);
    Take();
    EXPECT_EQ(MoveTo(100, 100), 0);
    EXPECT_EQ(m_pWindow->m_pHovered, nullptr);
    EXPECT_EQ(Take(), std::vector<std::string>{}); // a hidden control hears nothing, not even its leaving

    // On an edge is outside.
    m_pBack->Show(true);
    MoveTo(0, 100);
    EXPECT_EQ(m_pWindow->m_pHovered, nullptr);
}

TEST_F(Window, AControlThatDoesNotHandleTheMoveDoesNotConsumeIt) {
    m_pFront->m_iAnswer = 1;
    EXPECT_EQ(MoveTo(100, 100), 0);
    EXPECT_EQ(m_pWindow->m_pHovered, m_pFront);
}

TEST_F(Window, APressFocusesTheHoveredControlThatHandlesIt) {
    MoveTo(100, 100);
    Take();
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(m_pWindow->m_pFocused, m_pFront);
    EXPECT_EQ(Take(), (std::vector<std::string>{"front:6", "front:34"}));

    MoveTo(350, 350);
    Take();
    EXPECT_EQ(Press(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"side:6", "front:35", "side:34"}));

    // A control that does not handle the press keeps the focus where it was.
    m_pBack->m_iAnswer = 1;
    MoveTo(20, 20);
    Take();
    EXPECT_EQ(Press(), 0);
    EXPECT_EQ(m_pWindow->m_pFocused, m_pSide);
    // Beside every control the press goes on to whatever lies below.
    MoveTo(250, 250);
    Take();
    EXPECT_EQ(Press(), 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Window, ADisabledControlIsHoveredButAPressOnItGoesNowhere) {
    m_pFront->Enable(false);
    EXPECT_EQ(MoveTo(100, 100), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"front:32", "w:32#1", "front:5"}));
    EXPECT_EQ(Press(), 0);
    EXPECT_EQ(m_pWindow->m_pFocused, nullptr);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Window, ReleasesGoToTheHoveredAndTheFocusedControlAndAreNeverConsumed) {
    MoveTo(100, 100);
    Press();
    MoveTo(350, 350);
    Take();
    EXPECT_EQ(Send(qim::WMSG_LEFT_UP, 0, qim::PackPosition(350, 350)), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"side:7", "front:7"}));
    // The focused control follows the pointer outside itself.
    MoveTo(360, 360);
    EXPECT_EQ(Take(), (std::vector<std::string>{"side:5", "front:5"}));
}

TEST_F(Window, KeysAndCharactersGoToTheFocusedControlOnly) {
    EXPECT_EQ(Send(qim::WMSG_KEY_DOWN, 13, 0), 0);
    MoveTo(100, 100);
    Press();
    Take();
    // The control base does not handle keys: not consumed.
    EXPECT_EQ(Send(qim::WMSG_KEY_DOWN, 13, 0), 0);
    m_pFront->m_iAnswer = 0;
    EXPECT_EQ(Send(qim::WMSG_CHAR, 'a', 0), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"front:3", "front:4"}));
}

TEST_F(Window, TheHoverMessageComesOnceOnTheSixteenthTick) {
    MoveTo(100, 100);
    Take();
    std::vector<int> at;
    for (int tick = 1; tick <= 40; ++tick) {
        Send(qim::WMSG_TICK, 33, 0);
        for (const std::string& e : Take())
            if (e.rfind("w:19#", 0) == 0)
                at.push_back(tick * 10 + (e == "w:19#1" ? 1 : 0));
        if (tick == 20)
            MoveTo(20, 20); // onto another control: the 0.5 s start again
    }
    // Tick number times 10, plus 1 for "front" (id 1), 0 for "back".
    EXPECT_EQ(at, (std::vector<int>{161, 360}));
    // Ticks reach only the visible, unignored controls.
    EXPECT_EQ(m_pFront->m_iTicks, 40);
    m_pSide->Ignore(true);
    Send(qim::WMSG_TICK, 33, 0);
    EXPECT_EQ(m_pSide->m_iTicks, 40);
}

TEST_F(Window, TheHoverMessageFollowsTheGuiTicks) {
    MoveTo(100, 100);
    Take();
    int updates = 0;
    while (Take().empty() && updates < 100) {
        Gui().Update(1.0f / 30.0f);
        ++updates;
    }
    // The first update posts the first tick; 16 ticks later the timer ends.
    EXPECT_EQ(updates, 17);
}

TEST_F(Window, CoveringAndHidingDropFocusAndHoverAndShowingRereadsThePointer) {
    MoveTo(100, 100);
    Press();
    Take();
    Gui().HideWindow("w");
    EXPECT_EQ(Take(), (std::vector<std::string>{"front:35", "front:33", "w:33#1"}));
    EXPECT_EQ(m_pWindow->m_pFocused, nullptr);
    EXPECT_EQ(m_pWindow->m_pHovered, nullptr);
    EXPECT_LT(m_pWindow->m_fHoverTimer, 0.0f);

    // Shown again with the cursor over "side" (client pixels, y down): it is
    // hovered without a move, and nothing is focused.
    m_Core.Host().SetCursorClientPos(350, 768 - 350);
    Gui().ShowWindow("w");
    EXPECT_EQ(m_pWindow->m_pHovered, m_pSide);
    EXPECT_EQ(m_pWindow->m_pFocused, nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"side:32", "w:32#2", "side:5"}));

    // A modal window above covers it.
    Gui().CreateWindow("modal", nullptr)->m_bModal = true;
    Gui().ShowWindow("modal");
    EXPECT_EQ(m_pWindow->m_pHovered, nullptr);
}

TEST_F(Window, FocusChangesOnlyWhenTheControlChanges) {
    m_pWindow->SetFocusedControl(m_pBack);
    m_pWindow->SetFocusedControl(m_pBack);
    m_pWindow->SetFocusedControl(nullptr);
    m_pWindow->SetFocusedControl(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"back:34", "back:35"}));
    // A hidden control is focused but hears nothing of it.
    m_pSide->Show(false);
    m_pWindow->SetFocusedControl(m_pSide);
    EXPECT_EQ(m_pWindow->m_pFocused, m_pSide);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Window, ACloseRequestHidesTheWindow) {
    Gui().CloseWindow("w");
    EXPECT_FALSE(Gui().IsWindowShown("w"));
}

TEST_F(Window, SetPositionMovesEveryControlByTheChange) {
    m_pWindow->SetPosition(10, 5);
    m_pWindow->SetPosition(15, 0);
    EXPECT_FLOAT_EQ(m_pBack->m_Rect.x, 15.0f);
    EXPECT_FLOAT_EQ(m_pBack->m_Rect.y, 0.0f);
    EXPECT_FLOAT_EQ(m_pSide->m_Rect.x, 315.0f);
}

TEST_F(Window, DrawingRendersTheVisibleControlsDisabledAndIgnoredOnesToo) {
    m_pFront->Enable(false);
    m_pSide->Ignore(true);
    m_pBack->Show(false);
    Gui().Render();
    EXPECT_EQ(m_pBack->m_iRenders, 0);
    EXPECT_EQ(m_pFront->m_iRenders, 1);
    EXPECT_EQ(m_pSide->m_iRenders, 1);
}

TEST_F(Window, LocalisingTranslatesFromTheKeyEveryTime) {
    qim::cLabelCtrl* title = new qim::cLabelCtrl(m_pWindow, "title");
    qim::cLabelCtrl* plain = new qim::cLabelCtrl(m_pWindow, "plain");
    qim::cLabelCtrl* missing = new qim::cLabelCtrl(m_pWindow, "missing");
    title->SetText("[Title");
    title->SetText("typed over");
    plain->SetText("Plain");
    missing->SetText("[NoSuchKey");
    qim::SetLocaleString("[Title", "Rescue");
    Gui().Localize();
    EXPECT_EQ(title->GetShownText(), "Rescue");
    EXPECT_EQ(plain->GetShownText(), "Plain");
    EXPECT_EQ(missing->GetShownText(), "");
    EXPECT_EQ(qim::g_pTextDictionary->count("[NoSuchKey"), 1u);

    qim::SetLocaleString("[Title", "Rettung");
    Gui().Localize();
    EXPECT_EQ(title->GetShownText(), "Rettung");
    EXPECT_EQ(title->GetText(), "[Title");
}

} // namespace
