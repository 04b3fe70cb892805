/*
 * Pushes raw input and window events into the fake host and checks which messages the queue then
 * yields, in what order and with which parameters. A test queues events through m_Host, empties
 * the queue with Take or Drain, and compares the result with a table or with single fields. No
 * message is dispatched here, so a queued WM_CLOSE leaves the window standing and later events
 * still have a receiver. Reading to the end also keeps one case from leaking messages into the
 * next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host_fixture.h"

namespace {

using plat::HostEvent;
using plat::fake::cFakeHost;
using Messages = std::vector<std::pair<uint32_t, uintptr_t>>;

class HostInput : public host_test::cHostFixture {
protected:
    void SetUp() override {
        // The base registers the window class that CreateMain names, so it has to run first.
        cHostFixture::SetUp();
        ASSERT_NE(CreateMain(), 0);
    }

    // Drains the queue and keeps message and wParam alone. Tests that care about lParam, the
    // window or the time call Drain themselves.
    Messages Take() {
        Messages out;
        for (const plat::MSG& m : Drain())
            out.emplace_back(m.message, m.wParam);
        return out;
    }
};

// One row of the key table: push queues the events, and expected is the complete output, so an
// empty list demands that nothing arrives.
struct KeyCase {
    const char* name;
    std::function<void(cFakeHost&)> push;
    Messages expected;
};

// Drain peeks without calling TranslateMessage, so each WM_CHAR expected here has to be queued by
// the host itself. Backspace, Tab, Enter and Escape bring their character with the key-down, while
// a plain letter gets it from the text event that follows.
TEST_F(HostInput, KeysAndCharactersAsTheWindowsLoopGivesThem) {
    using namespace plat;
    // Ctrl with a letter gives the letter's place in the alphabet: 'A' is 65, less 64 is 1, and
    // 'Z' gives 26. Text is UTF-8 on the way in and UTF-16 units on the way out. For the pair,
    // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and
    // its lower ten, 0x200, added to 0xDC00 give 0xDE00. A malformed byte becomes the replacement
    // character 0xFFFD instead of vanishing.
    const KeyCase cases[] = {
        {"backspace", [](cFakeHost& h) { h.PushKeyDown(VK_BACK); }, {{WM_KEYDOWN, 8}, {WM_CHAR, 8}}},
        {"tab", [](cFakeHost& h) { h.PushKeyDown(VK_TAB); }, {{WM_KEYDOWN, 9}, {WM_CHAR, 9}}},
        {"enter", [](cFakeHost& h) { h.PushKeyDown(VK_RETURN); }, {{WM_KEYDOWN, 13}, {WM_CHAR, 13}}},
        {"escape", [](cFakeHost& h) { h.PushKeyDown(VK_ESCAPE); }, {{WM_KEYDOWN, 27}, {WM_CHAR, 27}}},
        {"ctrl+a", [](cFakeHost& h) { h.PushKeyDown('A', MOD_LCTRL); }, {{WM_KEYDOWN, 'A'}, {WM_CHAR, 1}}},
        {"ctrl+shift+z",
         [](cFakeHost& h) { h.PushKeyDown('Z', MOD_RCTRL | MOD_LSHIFT); },
         {{WM_KEYDOWN, 'Z'}, {WM_CHAR, 26}}},
        {"ctrl+backspace", [](cFakeHost& h) { h.PushKeyDown(VK_BACK, MOD_LCTRL); }, {{WM_KEYDOWN, 8}, {WM_CHAR, 0x7F}}},
        {"ctrl+enter", [](cFakeHost& h) { h.PushKeyDown(VK_RETURN, MOD_LCTRL); }, {{WM_KEYDOWN, 13}, {WM_CHAR, 10}}},
        {"ctrl+tab", [](cFakeHost& h) { h.PushKeyDown(VK_TAB, MOD_LCTRL); }, {{WM_KEYDOWN, 9}}},
        {"letter, text follows",
         [](cFakeHost& h) {
             // The key-down of a letter must not produce a character of its own, or the text event
             // after it would type the letter twice.
             h.PushKeyDown('A');
             h.PushText("a");
         },
         {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}},
        {"text of two characters", [](cFakeHost& h) { h.PushText("\xC3\xA9z"); }, {{WM_CHAR, 0xE9}, {WM_CHAR, 'z'}}},
        {"outside the BMP: two units",
         [](cFakeHost& h) { h.PushText("\xF0\x9F\x98\x80"); },
         {{WM_CHAR, 0xD83D}, {WM_CHAR, 0xDE00}}},
        {"malformed text", [](cFakeHost& h) { h.PushText("\xFF"); }, {{WM_CHAR, 0xFFFD}}},
        {"shift and ctrl are generic",
         [](cFakeHost& h) {
             // The left and right codes 0xA0 to 0xA3 are folded into VK_SHIFT (16) and VK_CONTROL
             // (17), so a receiver that compares with the generic codes sees either side.
             h.PushKeyDown(VK_LSHIFT, MOD_LSHIFT);
             h.PushKeyDown(VK_RSHIFT, MOD_RSHIFT);
             h.PushKeyDown(VK_LCONTROL, MOD_LCTRL);
             h.PushKeyDown(VK_RCONTROL, MOD_RCTRL);
         },
         {{WM_KEYDOWN, 16}, {WM_KEYDOWN, 16}, {WM_KEYDOWN, 17}, {WM_KEYDOWN, 17}}},
        {"alt, alt combinations and F10 never arrive",
         [](cFakeHost& h) {
             h.PushKeyDown(VK_LMENU, MOD_LALT);
             h.PushKeyDown(0x73 /* F4 */, MOD_LALT);
             h.PushText("f", MOD_LALT);
             h.PushKeyUp(0x73, MOD_LALT);
             // This release carries no modifier, so the Alt key code itself has to be enough to
             // drop it. F10 is likewise dropped with no modifier held.
             h.PushKeyUp(VK_LMENU);
             h.PushKeyDown(VK_F10);
             h.PushKeyUp(VK_F10);
         },
         {}},
        {"AltGr types", [](cFakeHost& h) { h.PushText("@", MOD_RALT); }, {{WM_CHAR, '@'}}},
        {"text typed with ctrl is the key's", [](cFakeHost& h) { h.PushText("a", MOD_LCTRL); }, {}},
        {"F1 without a system menu is a key", [](cFakeHost& h) { h.PushKeyDown(VK_F1); }, {{WM_KEYDOWN, 0x70}}},
        {"key up", [](cFakeHost& h) { h.PushKeyUp(VK_LSHIFT); }, {{WM_KEYUP, 16}}},
        {"unknown key", [](cFakeHost& h) { h.PushKeyDown(0); }, {}},
    };
    for (const KeyCase& c : cases) {
        // The rows share one host and one window; Take empties the queue before the next row
        // pushes.
        c.push(m_Host);
        EXPECT_EQ(Take(), c.expected) << c.name;
    }
}

// The low word of lParam is the repeat count, 1 in each key message checked here. Bit 30 says the
// key was down before, and bit 31 that it is being released: a repeat sets bit 30, a release sets
// both, hence the 3 shifted by 30.
TEST_F(HostInput, RepeatsArriveWithTheirPreviousStateBit) {
    m_Host.PushKeyDown(plat::VK_BACK);
    m_Host.PushKeyDown(plat::VK_BACK, 0, true);
    m_Host.PushKeyUp(plat::VK_BACK);
    const std::vector<plat::MSG> got = Drain();
    // Down and character, the repeat's down and character, then the release.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].lParam, 1);
    EXPECT_EQ(got[2].message, plat::WM_KEYDOWN);
    // The shift is done in intptr_t because 3 << 30, used for the release below, does not fit a
    // signed 32-bit int.
    EXPECT_EQ(got[2].lParam, 1 | (intptr_t(1) << 30));
    EXPECT_EQ(got[3].message, plat::WM_CHAR); // the repeat types again
    EXPECT_EQ(got[4].message, plat::WM_KEYUP);
    EXPECT_EQ(got[4].lParam, 1 | (intptr_t(3) << 30));
    for (const plat::MSG& m : got)
        EXPECT_EQ(m.hwnd, m_hWnd);
}

TEST_F(HostInput, F1AloneChoosesTheSystemMenuItem) {
    // The separator has id 0 and comes first, so the host must pass over it to reach the string
    // item 1001.
    ASSERT_TRUE(plat::AppendSystemMenu(m_hWnd, plat::MF_SEPARATOR, 0, ""));
    ASSERT_TRUE(plat::AppendSystemMenu(m_hWnd, plat::MF_STRING, 1001, "&About"));
    // Press, repeat and release together give a single command; the repeat must not choose the
    // item again, and the release must not show up as a stray key-up.
    m_Host.PushKeyDown(plat::VK_F1);
    m_Host.PushKeyDown(plat::VK_F1, 0, true);
    m_Host.PushKeyUp(plat::VK_F1);
    EXPECT_EQ(Take(), (Messages{{plat::WM_SYSCOMMAND, 1001}}));
    // With a modifier F1 stays a key for the game.
    m_Host.PushKeyDown(plat::VK_F1, plat::MOD_LSHIFT);
    m_Host.PushKeyUp(plat::VK_F1, plat::MOD_LSHIFT);
    EXPECT_EQ(Take(), (Messages{{plat::WM_KEYDOWN, plat::VK_F1}, {plat::WM_KEYUP, plat::VK_F1}}));
}

// The key flags describe the state after the event: a press includes its own button, a release no
// longer does, and a button still held stays in the flags of the others. Positions outside the
// client area are clamped to it, so -40 becomes 0 and 5000 becomes 767, its last row.
TEST_F(HostInput, MouseInClientPixelsWithButtonFlags) {
    m_Host.PushMouseMove(10, 20);
    m_Host.PushButton(true, 0, 11, 21);
    m_Host.PushMouseMove(-40, 5000, plat::BUTTON_LEFT, plat::MOD_LSHIFT); // a drag beyond the window
    m_Host.PushButton(false, 0, 12, 22);
    // Button 1 is the middle one and 2 the right one, so the numbers do not follow the order of
    // the Windows messages.
    m_Host.PushButton(true, 1, 1, 2);
    m_Host.PushButton(true, 2, 3, 4);
    m_Host.PushButton(false, 2, 3, 4);
    m_Host.PushButton(false, 1, 1, 2);
    m_Host.PushButton(true, 3, 0, 0); // a side button has no message
    const std::vector<plat::MSG> got = Drain();
    struct Expected {
        uint32_t message;
        uintptr_t keys;
        int x, y;
    };
    const Expected expected[] = {
        {plat::WM_MOUSEMOVE, 0, 10, 20},
        {plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 11, 21},
        {plat::WM_MOUSEMOVE, plat::MK_LBUTTON | plat::MK_SHIFT, 0, 767},
        {plat::WM_LBUTTONUP, 0, 12, 22},
        {plat::WM_MBUTTONDOWN, plat::MK_MBUTTON, 1, 2},
        {plat::WM_RBUTTONDOWN, plat::MK_MBUTTON | plat::MK_RBUTTON, 3, 4},
        {plat::WM_RBUTTONUP, plat::MK_MBUTTON, 3, 4},
        {plat::WM_MBUTTONUP, 0, 1, 2},
    };
    // The loop indexes expected by the size of got, so a differing count has to end the test here.
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, expected[i].message) << i;
        EXPECT_EQ(got[i].wParam, expected[i].keys) << i;
        EXPECT_EQ(plat::GetXLParam(got[i].lParam), expected[i].x) << i;
        EXPECT_EQ(plat::GetYLParam(got[i].lParam), expected[i].y) << i;
    }
}

TEST_F(HostInput, WheelGivesWheelDeltaPerNotch) {
    // Wheel events bring no position of their own, so the message takes the cursor's.
    m_Host.SetCursorClientPos(5, 6);
    const std::pair<float, int> cases[] = {{1.0f, 120}, {-1.0f, -120}, {2.0f, 240}, {0.5f, 60}};
    for (const auto& c : cases) {
        m_Host.PushWheel(c.first);
        const std::vector<plat::MSG> got = Drain();
        ASSERT_EQ(got.size(), 1u) << c.first;
        EXPECT_EQ(got[0].message, plat::WM_MOUSEWHEEL);
        EXPECT_EQ(plat::GetWheelDeltaWParam(got[0].wParam), c.second) << c.first;
        // The wheel message carries screen coordinates.
        EXPECT_EQ(plat::GetXLParam(got[0].lParam), m_Host.ClientX() + 5);
        EXPECT_EQ(plat::GetYLParam(got[0].lParam), m_Host.ClientY() + 6);
    }
    // 0.001 of a notch is 0.12 of a wheel unit, which comes to zero, and a zero delta must not be
    // sent.
    m_Host.PushWheel(0.001f);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(HostInput, WindowEventsBecomeActivationSizeAndQuitMessages) {
    // The display change message below reports this size in lParam, so it is set before the event
    // is pushed. Setting it queues no message itself: eight events go in and eight messages come
    // out.
    m_Host.SetScreen(1600, 900);
    m_Host.PushFocus(false);
    m_Host.PushFocus(true);
    m_Host.PushSize(int(plat::SIZE_MINIMIZED), 0, 0);
    m_Host.PushSize(int(plat::SIZE_MAXIMIZED), 1600, 860);
    m_Host.PushSize(int(plat::SIZE_RESTORED), 1024, 576);
    m_Host.PushDisplayChange();
    m_Host.PushClose();
    m_Host.PushEndSession();
    const std::vector<plat::MSG> got = Drain();
    struct Expected {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    const Expected expected[] = {
        {plat::WM_ACTIVATE, plat::WA_INACTIVE, 0},
        {plat::WM_ACTIVATE, plat::WA_ACTIVE, 0},
        {plat::WM_SIZE, plat::SIZE_MINIMIZED, 0},
        {plat::WM_SIZE, plat::SIZE_MAXIMIZED, plat::MakeLParam(1600, 860)},
        {plat::WM_SIZE, plat::SIZE_RESTORED, plat::MakeLParam(1024, 576)},
        {plat::WM_DISPLAYCHANGE, 32, plat::MakeLParam(1600, 900)},
        {plat::WM_CLOSE, 0, 0},
        {plat::WM_ENDSESSION, 1, 0},
    };
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, expected[i].message) << i;
        EXPECT_EQ(got[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(got[i].lParam, expected[i].lParam) << i;
    }
}

// WM_ACTIVATE packs two facts into wParam: the low word is the activation state, the high word is
// nonzero for a minimised window. Here that makes 0x10001, so a receiver comparing the whole
// wParam with WA_ACTIVE would miss it.
TEST_F(HostInput, ActivationReportsAMinimisedWindow) {
    plat::ShowWindow(m_hWnd, plat::SW_MINIMIZE);
    m_Host.PushFocus(true);
    const std::vector<plat::MSG> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, plat::WM_SIZE); // from the window manager
    EXPECT_EQ(got[1].message, plat::WM_ACTIVATE);
    EXPECT_EQ(plat::LoWord(got[1].wParam), plat::WA_ACTIVE);
    EXPECT_EQ(plat::HiWord(got[1].wParam), 1);
}

// Events pushed after the window is destroyed are dropped, and the destruction leaves nothing in
// the queue either.
TEST_F(HostInput, NothingArrivesWithoutAWindow) {
    ASSERT_TRUE(plat::DestroyWindow(m_hWnd));
    m_Host.PushKeyDown('A');
    m_Host.PushClose();
    EXPECT_TRUE(Drain().empty());
}

} // namespace
