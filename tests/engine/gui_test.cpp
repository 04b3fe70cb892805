// The window manager: routing from the top, show and hide sequences with
// modal windows, posted messages, walks that change the shown list under
// them, the caret, name order, the pixel conversion and the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ctrl_label.h"
#include "tests/support/gui_fixture.h"

namespace {

using qim_test::cGuiCore;
using qim_test::cRecordingWF;
using qim_test::Journal;
using qim_test::sMsg;

class Gui : public ::testing::Test {
protected:
    // A window whose function records into the journal.
    cRecordingWF& Make(const std::string& name, bool active = true, bool modal = false) {
        cRecordingWF* wf = new cRecordingWF(&m_Journal);
        qim::cWindow* window = Gui_().CreateWindow(name, wf);
        // Creation is told with 8; the tests here look at what follows.
        EXPECT_EQ(m_Journal.back(), (sMsg{name, qim::WMSG_CREATED, 0, 0}));
        m_Journal.pop_back();
        window->m_bActive = active;
        window->m_bModal = modal;
        return *wf;
    }
    qim::cGUI& Gui_() { return m_Core.Gui(); }
    qim::cWindow& W(const std::string& name) { return *Gui_().FindWindow(name); }
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const auto& window : Gui_().GetShownWindows())
            names.push_back(window->m_sName);
        return names;
    }
    // The journal's entries as "name:kind", then emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        for (const sMsg& m : m_Journal)
            out.push_back(m.m_sWho + ":" + std::to_string(m.m_iKind));
        m_Journal.clear();
        return out;
    }

    // Before the core: windows still write into it while the core goes away.
    Journal m_Journal;
    cGuiCore m_Core;
};

TEST_F(Gui, InputGoesFromTheTopToActiveWindowsAndAModalWindowEndsTheWalk) {
    struct Case {
        const char* what;
        bool activeB;
        bool modalB;
        int answerB;
        std::vector<std::string> reached;
        bool consumed;
    };
    const Case cases[] = {
        {"nobody takes it", true, false, 0, {"c:3", "b:3", "a:3"}, false},
        {"b takes it", true, false, 1, {"c:3", "b:3"}, true},
        {"only exactly 1 consumes", true, false, 2, {"c:3", "b:3", "a:3"}, false},
        {"an inactive window is skipped", false, false, 1, {"c:3", "a:3"}, false},
        {"an active modal window blocks", true, true, 0, {"c:3", "b:3"}, true},
        {"an inactive modal window blocks too", false, true, 0, {"c:3"}, true},
    };
    for (const Case& c : cases) {
        Make("a");
        cRecordingWF& b = Make("b", c.activeB, c.modalB);
        Make("c");
        b.m_iAnswer = c.answerB;
        for (const char* name : {"a", "b", "c"})
            Gui_().ShowWindow(name);
        m_Journal.clear();
        EXPECT_EQ(Gui_().OnKeyDown(65), c.consumed) << c.what;
        EXPECT_EQ(Take(), c.reached) << c.what;
        for (const char* name : {"a", "b", "c"})
            Gui_().HideWindow(name);
    }
}

TEST_F(Gui, PointerInputIsConvertedOnlyWhileAWindowIsShownAndKindsFollowTheButton) {
    m_Core.Game().Resize(1366, 768);
    cRecordingWF& top = Make("top");
    top.m_Kinds = {0, 5, 6, 7, 17, 18};
    // Nothing shown: nobody hears of the move.
    EXPECT_FALSE(Gui_().OnMouseMove(100, 50));
    EXPECT_TRUE(m_Journal.empty());

    Gui_().ShowWindow("top");
    m_Journal.clear();
    const intptr_t at = qim::PackPosition(100, 768 - 50);
    Gui_().OnMouseMove(100, 50);
    Gui_().OnMouseButton(100, 50, 0, false);
    Gui_().OnMouseButton(100, 50, 0, true);
    Gui_().OnMouseButton(100, 50, 1, false);
    Gui_().OnMouseButton(100, 50, 1, true);
    Gui_().OnMouseButton(100, 50, 2, false);
    Gui_().OnMouseWheel(120.0f);
    const Journal expected = {{"top", 5, 0, at},  {"top", 6, 0, at}, {"top", 7, 0, at},        {"top", 17, 0, at},
                              {"top", 18, 0, at}, {"top", 0, 0, at}, {"top", 7, 0x42F00000, 0}}; // the bits of 120.0f
    EXPECT_EQ(m_Journal, expected);
}

TEST_F(Gui, ShowAndHideSendTheirSequencesDownToTheNextModalWindow) {
    Make("a", true, true);
    Make("b");
    Make("c");
    Make("m", true, true);
    for (const char* name : {"a", "b", "c"})
        Gui_().ShowWindow(name);
    Take();

    Gui_().ShowWindow("m");
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:16", "b:16", "a:16", "m:10", "m:15"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c", "m"}));

    Gui_().HideWindow("m");
    EXPECT_EQ(Take(), (std::vector<std::string>{"m:16", "c:15", "b:15", "a:15", "m:14"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));

    // A plain window: no covering, no uncovering.
    Gui_().HideWindow("b");
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:16", "b:14"}));
    // Already shown: the sequence again, but the window keeps its place.
    Gui_().ShowWindow("b");
    Take();
    Gui_().ShowWindow("c");
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:10", "c:15"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "c", "b"}));

    // Hidden or unknown names: nothing; showing an unknown one is logged.
    m_Core.TakeLog();
    Gui_().HideWindow("m");
    Gui_().HideWindow("nope");
    Gui_().CloseWindow("nope");
    Gui_().ShowWindow("nope");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(m_Core.TakeLog(), std::vector<std::string>{"cGUI: Window with name 'nope' not found!"});
    EXPECT_TRUE(Gui_().IsWindowShown("a"));
    EXPECT_FALSE(Gui_().IsWindowShown("m"));
    EXPECT_FALSE(Gui_().IsWindowShown("nope"));
}

TEST_F(Gui, PostedMessagesArriveAtTheNextUpdateAlsoWhenPostedDuringDelivery) {
    cRecordingWF& a = Make("a");
    a.m_Kinds = {2, 48, 49, 50};
    qim::cWindow* window = &W("a");
    Gui_().ShowWindow("a");
    // A post made while delivering is delivered in the same update.
    a.m_fnHook = [this, window](qim::cWindow*, int kind, intptr_t, intptr_t) {
        if (kind == 48)
            Gui_().PostMessage(window, 49, 1, 7);
        if (kind == 2)
            Gui_().PostMessage(window, 50, 0, 3);
    };
    Gui_().PostMessage(window, 48, 0, 7);
    EXPECT_TRUE(m_Journal.empty());
    Gui_().Update(1.0f / 30.0f);
    EXPECT_EQ(m_Journal, (Journal{{"a", 48, 0, 7}, {"a", 49, 1, 7}}));
    // The update posted the tick; it arrives at the next one, and what its
    // handler posts follows at once.
    m_Journal.clear();
    Gui_().Update(1.0f / 30.0f);
    EXPECT_EQ(m_Journal, (Journal{{"a", 2, 33, 0}, {"a", 50, 0, 3}}));
}

TEST_F(Gui, TicksArePostedFromTheTopAndOnlyToShownWindows) {
    for (const char* name : {"a", "b", "c"})
        Make(name).m_Kinds = {2};
    Gui_().ShowWindow("b");
    Gui_().ShowWindow("a");
    Gui_().Update(1.0f / 30.0f);
    Gui_().Update(1.0f / 30.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(Gui, ATickIsNotDeliveredToAWindowHiddenSinceItWasPosted) {
    cRecordingWF& a = Make("a");
    cRecordingWF& b = Make("b");
    cRecordingWF& c = Make("c");
    for (cRecordingWF* wf : {&a, &b, &c})
        wf->m_Kinds = {2, 48};
    for (const char* name : {"c", "b", "a"})
        Gui_().ShowWindow(name);
    // The top window's tick hides the one below it; an input handler hid
    // the bottom one between the updates. A message posted to a hidden
    // window is still delivered.
    a.m_fnHook = [this](qim::cWindow*, int kind, intptr_t, intptr_t) {
        if (kind == 2)
            Gui_().HideWindow("b");
    };
    Gui_().Update(1.0f / 30.0f);
    Gui_().HideWindow("c");
    Gui_().PostMessage(&W("c"), 48, 0, 1);
    m_Journal.clear();
    Gui_().Update(1.0f / 30.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:2", "c:48"}));
}

TEST_F(Gui, MessagesForAWindowReplacedByNameAreDropped) {
    Make("a").m_Kinds = {48};
    qim::cWindow* old = &W("a");
    Gui_().PostMessage(old, 48, 0, 1);
    Gui_().PostMessage(nullptr, 48, 0, 2);
    Make("a").m_Kinds = {48};
    Gui_().PostMessage(&W("a"), 48, 0, 3);
    Gui_().Update(1.0f / 30.0f);
    EXPECT_EQ(m_Journal, (Journal{{"a", 48, 0, 3}}));
    EXPECT_EQ(Gui_().GetPostedCount(), 0u);
}

TEST_F(Gui, AReplacedWindowLivesOnWhileShownAndIsDeletedAfterwards) {
    // Told by the old window's function when the GUI ends, after this body:
    // it must outlive the body.
    static bool oldDeleted;
    oldDeleted = false;
    Gui_().CreateWindow("a", new cRecordingWF(&m_Journal, &oldDeleted));
    Gui_().ShowWindow("a");
    Gui_().CreateWindow("a", new cRecordingWF(&m_Journal));
    EXPECT_FALSE(oldDeleted);
    EXPECT_EQ(Gui_().GetShownWindows().size(), 1u);
    EXPECT_FALSE(Gui_().IsWindowShown("a")); // the name now means the new window
    m_Journal.clear();
    Gui_().Render();
    EXPECT_EQ(Take(), std::vector<std::string>{"a:1"});
}

TEST_F(Gui, WalksStayCorrectWhenHandlersChangeTheShownWindows) {
    cRecordingWF& a = Make("a");
    cRecordingWF& b = Make("b");
    cRecordingWF& c = Make("c");
    for (cRecordingWF* wf : {&a, &b, &c})
        wf->m_Kinds = {1, 3};
    for (const char* name : {"a", "b", "c"})
        Gui_().ShowWindow(name);
    // Routing: the top window hides the one below it and shows a new one.
    c.m_fnHook = [this](qim::cWindow*, int kind, intptr_t, intptr_t) {
        if (kind != 3)
            return;
        Gui_().HideWindow("b");
        Make("d").m_Kinds = {3};
        Gui_().ShowWindow("d");
    };
    m_Journal.clear();
    EXPECT_FALSE(Gui_().OnKeyDown(13));
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:3", "a:3"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "c", "d"}));

    // Drawing: a window replaces itself by name while it draws; the walk
    // keeps it alive and goes on.
    c.m_fnHook = nullptr;
    a.m_fnHook = [this](qim::cWindow*, int kind, intptr_t, intptr_t) {
        if (kind == 1)
            Make("a");
    };
    m_Journal.clear();
    Gui_().Render();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:1", "c:1"})); // d records only keys
}

TEST_F(Gui, TheCaretTogglesOnceHalfASecondHasPassed) {
    std::vector<int> toggles;
    bool visible = Gui_().IsCaretVisible();
    for (int i = 1; i <= 40; ++i) {
        Gui_().Update(1.0f / 30.0f);
        if (Gui_().IsCaretVisible() != visible) {
            visible = !visible;
            toggles.push_back(i);
        }
    }
    // Above 0.5 s after 16 ticks; the clock starts again from 0.
    EXPECT_EQ(toggles, (std::vector<int>{16, 32}));
}

TEST_F(Gui, WindowsAreWalkedInNameOrder) {
    for (const char* name : {"menu", "editor", "shop0", "achieve"})
        Make(name);
    std::vector<std::string> names;
    for (qim::cWindow* w = Gui_().GetFirstWindow(); w; w = Gui_().GetNextWindow(w))
        names.push_back(w->m_sName);
    EXPECT_EQ(names, (std::vector<std::string>{"achieve", "editor", "menu", "shop0"}));
    qim::cWindow stray(&Gui_(), nullptr);
    stray.m_sName = "editor";
    EXPECT_EQ(Gui_().GetNextWindow(&stray), nullptr);
    EXPECT_EQ(Gui_().GetNextWindow(nullptr), nullptr);

    // Localising goes to every window in that order, shown or not.
    m_Journal.clear();
    Gui_().Localize();
    EXPECT_EQ(Take(), (std::vector<std::string>{"achieve:20", "editor:20", "menu:20", "shop0:20"}));
}

TEST_F(Gui, DrawingGoesToEveryShownWindowFromTheBottomActiveOrNot) {
    m_Core.Game().Resize(1920, 1080);
    Make("a", false).m_Kinds = {1};
    Make("b").m_Kinds = {1};
    Make("hidden").m_Kinds = {1};
    Gui_().ShowWindow("b");
    Gui_().ShowWindow("a");
    Gui_().Render();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:1", "a:1"}));
    // The caller continues in pixels of the window.
    EXPECT_FLOAT_EQ(qim::g_pRender->GetProjection().m[1][1], 2.0f / 1080.0f);
}

TEST_F(Gui, SendMessageByNameAnswersOrWarns) {
    cRecordingWF& a = Make("a");
    a.m_iAnswer = 1;
    m_Core.TakeLog();
    EXPECT_EQ(Gui_().SendMessage("a", 3, 27, 0), 1);
    EXPECT_EQ(Gui_().SendMessage("a", 6001, 5, 0), 0);
    EXPECT_EQ(m_Journal, (Journal{{"a", 3, 27, 0}, {"a", 6001, 5, 0}}));
    EXPECT_EQ(Gui_().SendMessage("level", 6000, 0, 0), 0);
    // The text ends its line itself.
    EXPECT_EQ(m_Core.TakeLog(), (std::vector<std::string>{"SendMessage: window 'level' not found", ""}));
}

TEST_F(Gui, ClientPixelsBecomeGuiUnits) {
    struct Case {
        int width, height;
        int x, y;
        int gx, gy;
    };
    const Case cases[] = {
        {1366, 768, 0, 0, 0, 768},       {1366, 768, 1365, 767, 1365, 1},
        {1920, 1080, 0, 1079, 0, 1},     {1920, 1080, 1919, 0, 1365, 768},
        {1024, 768, 0, 384, 171, 384},   {1024, 768, 1023, 384, 1194, 384}, // only the middle 1024 units show
        {800, 600, 0, 300, 171, 384},    {800, 600, 799, 599, 1193, 2},
        {2560, 1080, 320, 540, 0, 384},  {2560, 1080, 2239, 540, 1364, 384}, // side bars of 320 pixels
        {2560, 1080, 0, 540, -226, 384},
    };
    for (const Case& c : cases) {
        m_Core.Game().Resize(c.width, c.height);
        int x = c.x, y = c.y;
        Gui_().ScreenToVirtual(x, y);
        EXPECT_EQ(x, c.gx) << c.width << "x" << c.height << " at " << c.x;
        EXPECT_EQ(y, c.gy) << c.width << "x" << c.height << " at " << c.y;
    }
    // A height of 0 leaves the position alone.
    m_Core.Game().Resize(800, 0);
    int x = 12, y = 34;
    Gui_().ScreenToVirtual(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
}

TEST_F(Gui, ResizeReanchorsTheControlsOfEveryWindowShownOrNot) {
    Make("hidden");
    qim::cLabelCtrl* label = new qim::cLabelCtrl(&W("hidden"), "l");
    label->SetRect(10, 20, 30, 40);
    label->SetAnchor(qim::CTRL_ANCHOR_LEFT);
    m_Core.Game().Resize(1024, 768);
    EXPECT_FLOAT_EQ(label->GetRect().x, 181.0f);
    m_Core.Game().Resize(1366, 768);
    EXPECT_FLOAT_EQ(label->GetRect().x, 10.0f);
}

TEST(GuiEnd, TheEndTellsEveryWindowAndDeletesItsFunctionThroughTheBase) {
    Journal journal;
    bool deleted[2] = {false, false};
    {
        cGuiCore core;
        qim::cGUI* gui = new qim::cGUI(1366.0f, 768.0f);
        gui->CreateWindow("b", new cRecordingWF(&journal, &deleted[0]));
        gui->CreateWindow("a", new cRecordingWF(&journal, &deleted[1]));
        gui->ShowWindow("b");
        gui->PostMessage(gui->FindWindow("b"), 48, 0, 0);
        journal.clear();
        delete gui;
        EXPECT_EQ(journal, (Journal{{"a", 9, 0, 0}, {"b", 9, 0, 0}})); // the posted click is dropped
    }
    EXPECT_TRUE(deleted[0]);
    EXPECT_TRUE(deleted[1]);
}

} // namespace
