/*
 * Drives the plat window calls, which follow their Win32 namesakes, against a fake desktop and
 * checks both what the caller gets back and what the host was told to do. CreateMain opens the one
 * window, whose handle the tests then use as m_hWnd, and m_Host is the fake that records the
 * effects. Messages are read by two routes: Sent() shows what reached the window procedure, and
 * Drain() returns what was waiting in the queue. Windows are placed by their outer rectangle but
 * checked by their client area, so the frame and caption sizes run through many of the expected
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace {

using host_test::cHostFixture;

// TEST_F takes the suite name from the class, so this empty subclass gives the tests their name
// and adds nothing to the fixture.
class HostWindow : public cHostFixture {};

TEST_F(HostWindow, CreatesOneHiddenWindowOfTheRegisteredClass) {
    // An unregistered class name gives 0 and must not use up the single window, since the next
    // creation has to succeed.
    EXPECT_EQ(plat::CreateWindow("OtherClass", "t", kWindowed, 0, 0, 100, 100, 0), 0);
    const plat::HWND hwnd = CreateMain(kWindowed, 100, 50, 1372, 797, plat::CREATE_OPENGL);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(hwnd, m_Host.Window());
    EXPECT_TRUE(m_Host.IsOpenGL());
    EXPECT_FALSE(m_Host.IsShown());
    EXPECT_EQ(CreateMain(), 0); // one window only
    // Refused creations leave no title behind: neither "t" nor a second entry from the repeated
    // CreateMain appears.
    EXPECT_EQ(m_Host.Titles(), std::vector<std::string>{"Fairhaven Keepsake Edition"});
    EXPECT_EQ(m_Host.Cursor(), kGameCursor);

    // The outer rectangle loses the caption (23) and the fixed frame (3).
    EXPECT_EQ(m_Host.ClientX(), 103);
    // The caption and the top frame both come off the top: 50 + 23 + 3 = 76. The size loses the
    // frame on both sides, so 1372 - 6 = 1366 and 797 - 23 - 6 = 768.
    EXPECT_EQ(m_Host.ClientY(), 76);
    plat::RECT client;
    ASSERT_TRUE(plat::GetClientRect(hwnd, client));
    EXPECT_EQ(client.right, 1366);
    EXPECT_EQ(client.bottom, 768);

    // The tracking sizes the procedure gave, as client sizes.
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent()[0].message, plat::WM_GETMINMAXINFO);
    int minW, minH, maxW, maxH;
    // The frame takes 6 from each width and 29 from each height. The limits therefore stand for
    // outer sizes of 320 by 240 and 2048 by 2048: 320 - 6 = 314, 240 - 29 = 211, 2048 - 6 = 2042
    // and 2048 - 29 = 2019.
    m_Host.GetSizeLimits(minW, minH, maxW, maxH);
    EXPECT_EQ(minW, 314);
    EXPECT_EQ(minH, 211);
    EXPECT_EQ(maxW, 2042);
    EXPECT_EQ(maxH, 2019);

    // The result is the earlier visibility, not success, so false is right for the first showing.
    EXPECT_FALSE(plat::ShowWindow(hwnd, plat::SW_SHOWNORMAL)); // it was hidden
    EXPECT_TRUE(m_Host.IsShown());
    EXPECT_TRUE(plat::GetWindowLong(hwnd, plat::GWL_STYLE) & plat::WS_VISIBLE);
}

TEST_F(HostWindow, RefusesWhenTheDesktopCannotStart) {
    plat::fake::cFakeHost host; // replaces the fixture's
    host.SetStartFails(true);
    plat::WindowClass wc;
    wc.m_sName = "FairhavenClass";
    wc.m_pWndProc = &Proc;
    // A desktop that cannot start is reported at registration, before a window is asked for.
    EXPECT_FALSE(plat::RegisterClass(wc));

    plat::fake::cFakeHost again;
    again.SetCreateFails(true);
    // This host starts but cannot create, so the same class now registers and the failure shows as
    // a 0 handle from CreateWindow.
    ASSERT_TRUE(plat::RegisterClass(wc));
    EXPECT_EQ(plat::CreateWindow("FairhavenClass", "t", kWindowed, 0, 0, 100, 100, 0), 0);
}

TEST_F(HostWindow, FrameMetricsAndAdjustWindowRect) {
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_CXSCREEN), 1920);
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_CYSCREEN), 1080);
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_CYCAPTION), 23);
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_CYDLGFRAME), 3);
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_CXFRAME), 4);
    EXPECT_EQ(plat::GetSystemMetrics(plat::SM_SWAPBUTTON), 0);
    plat::RECT work;
    ASSERT_TRUE(plat::GetWorkArea(work));
    EXPECT_EQ(work.bottom, 1040);

    plat::RECT r{0, 0, 1366, 768};
    // Goes from client to outer size, the reverse of what creation does: 3 is added on each side
    // and the caption on top, so top is -(23 + 3) = -26. The result measures 1372 by 797, the
    // outer size used in the other tests.
    ASSERT_TRUE(plat::AdjustWindowRectEx(r, kWindowed, false, 0));
    EXPECT_EQ(r.left, -3);
    EXPECT_EQ(r.top, -26);
    EXPECT_EQ(r.right, 1369);
    EXPECT_EQ(r.bottom, 771);
    plat::RECT sizable{0, 0, 100, 100};
    // WS_THICKFRAME selects the wider sizing frame, 4 instead of 3. A bare popup has no frame, so
    // its rectangle comes back unchanged.
    plat::AdjustWindowRectEx(sizable, kWindowed | plat::WS_THICKFRAME, false, 0);
    EXPECT_EQ(sizable.left, -4);
    plat::RECT popup{0, 0, 100, 100};
    plat::AdjustWindowRectEx(popup, plat::WS_POPUP, false, 0);
    EXPECT_EQ(popup.top, 0);
    EXPECT_EQ(popup.right, 100);
}

// The full-screen switch as the engine makes it: a popup style on the whole
// screen, topmost; then the windowed style on its rectangle again.
TEST_F(HostWindow, PopupOverTheScreenIsBorderlessFullScreen) {
    ASSERT_NE(CreateMain(), 0);
    // The switch takes two calls: the style removes the frame, and the rectangle that matches the
    // 1920 by 1080 screen makes it full screen. The popup style alone is not enough, as the last
    // part of this test shows.
    plat::SetWindowLong(m_hWnd, plat::GWL_STYLE, plat::WS_POPUP | plat::WS_VISIBLE);
    ASSERT_TRUE(plat::SetWindowPos(m_hWnd, plat::HWND_TOPMOST, 0, 0, 1920, 1080, plat::SWP_SHOWWINDOW));
    EXPECT_TRUE(m_Host.IsFullscreen());
    EXPECT_EQ(m_Host.Topmost(), 1);
    EXPECT_TRUE(m_Host.IsShown());
    int minW, minH, maxW, maxH;
    m_Host.GetSizeLimits(minW, minH, maxW, maxH);
    EXPECT_EQ(maxW, 0); // full screen is never held to the tracking size
    // The size arrives later, as a message.
    std::vector<plat::MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, plat::WM_SIZE);
    EXPECT_EQ(got[0].lParam, plat::MakeLParam(1920, 1080));

    // Reactivation keeps the size: still full screen.
    ASSERT_TRUE(plat::SetWindowPos(m_hWnd, plat::HWND_TOPMOST, 0, 0, 0, 0, plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW));
    // SWP_NOSIZE makes the zero width and height count for nothing. As the size did not change, no
    // WM_SIZE may follow.
    EXPECT_TRUE(m_Host.IsFullscreen());
    EXPECT_TRUE(Drain().empty());

    plat::SetWindowLong(m_hWnd, plat::GWL_STYLE, kWindowed | plat::WS_VISIBLE);
    ASSERT_TRUE(plat::SetWindowPos(m_hWnd, plat::HWND_NOTOPMOST, 274, 121, 1372, 797, plat::SWP_SHOWWINDOW));
    EXPECT_FALSE(m_Host.IsFullscreen());
    EXPECT_TRUE(m_Host.IsBordered());
    // This holds although the style has no WS_THICKFRAME; the client area is still worked out with
    // the fixed frame of 3.
    EXPECT_TRUE(m_Host.IsResizable()); // so that the window manager offers to maximise
    EXPECT_EQ(m_Host.Topmost(), 0);
    // The client origin is 274 + 3 = 277 across and 121 + 23 + 3 = 147 down.
    EXPECT_EQ(m_Host.ClientX(), 277);
    EXPECT_EQ(m_Host.ClientY(), 147);
    EXPECT_EQ(m_Host.ClientWidth(), 1366);
    EXPECT_EQ(m_Host.ClientHeight(), 768);
    // The tracking limit lifted for full screen has to come back with the windowed style.
    m_Host.GetSizeLimits(minW, minH, maxW, maxH);
    EXPECT_EQ(maxW, 2042);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].lParam, plat::MakeLParam(1366, 768));

    // A popup that does not cover the screen is only borderless; with its
    // outer rectangle kept, the client takes the room the frame had.
    plat::SetWindowLong(m_hWnd, plat::GWL_STYLE, plat::WS_POPUP);
    plat::SetWindowPos(m_hWnd, 0, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    EXPECT_FALSE(m_Host.IsFullscreen());
    EXPECT_FALSE(m_Host.IsBordered());
    EXPECT_EQ(m_Host.ClientX(), 274);
    EXPECT_EQ(m_Host.ClientY(), 121);
    EXPECT_EQ(m_Host.ClientWidth(), 1372);
    EXPECT_EQ(m_Host.ClientHeight(), 797);
}

TEST_F(HostWindow, MinimiseRestoreAndMaximiseReportTheirSize) {
    ASSERT_NE(CreateMain(), 0);
    plat::ShowWindow(m_hWnd, plat::SW_SHOWNORMAL);
    plat::ShowWindow(m_hWnd, plat::SW_MINIMIZE);
    EXPECT_TRUE(plat::IsIconic(m_hWnd));
    plat::ShowWindow(m_hWnd, plat::SW_RESTORE);
    EXPECT_FALSE(plat::IsIconic(m_hWnd));
    plat::ShowWindow(m_hWnd, plat::SW_MAXIMIZE);
    // The queue is read once after the four calls, so the order of the messages is checked too.
    // Three messages mean that the first showing reported no size.
    const std::vector<plat::MSG> got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].wParam, plat::SIZE_MINIMIZED);
    EXPECT_EQ(got[1].wParam, plat::SIZE_RESTORED);
    EXPECT_EQ(got[1].lParam, plat::MakeLParam(1366, 768));
    // A maximised window is measured with the sizing frame of 4, not the fixed 3: 1920 - 8 = 1912
    // wide and 1040 - 23 - 8 = 1009 high.
    EXPECT_EQ(got[2].wParam, plat::SIZE_MAXIMIZED);
    // The work area less the sizable frame and the caption.
    EXPECT_EQ(got[2].lParam, plat::MakeLParam(1912, 1009));
}

TEST_F(HostWindow, DestroySendsDestroyAndDropsTheWindowsTimers) {
    ASSERT_NE(CreateMain(), 0);
    plat::SetTimer(m_hWnd, 5, 100, nullptr);
    // A timer without a window belongs to the thread, and the returned value is the ID needed to
    // stop it later.
    const uintptr_t thread = plat::SetTimer(0, 0, 100, nullptr);
    // Creation already sent messages such as WM_GETMINMAXINFO, which would spoil the count below.
    Sent().clear();
    ASSERT_TRUE(plat::DestroyWindow(m_hWnd));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].message, plat::WM_DESTROY);
    EXPECT_FALSE(plat::IsWindow(m_hWnd));
    EXPECT_FALSE(plat::DestroyWindow(m_hWnd));
    // False shows that the window's timer went with the window, while the thread's timer must
    // still be there to be stopped.
    EXPECT_FALSE(plat::KillTimer(m_hWnd, 5));
    EXPECT_TRUE(plat::KillTimer(0, thread));
}

// The limit counts UTF-16 units, not bytes or characters. After 253 letters the two-unit face
// would reach 255, so it is dropped whole and 253 remain; after 252 letters it ends exactly at 254
// and the "b" is cut. A byte that is not valid UTF-8 is replaced by U+FFFD.
TEST_F(HostWindow, TitleIsCutTo254Units) {
    ASSERT_NE(CreateMain(), 0);
    const std::string face = "\xF0\x9F\x98\x80"; // two UTF-16 units
    const struct {
        std::string given;
        std::string shown;
    } cases[] = {
        {"Fairhaven", "Fairhaven"},
        {std::string(300, 'a'), std::string(254, 'a')},
        {std::string(253, 'a') + face, std::string(253, 'a')}, // the pair is not split
        {std::string(252, 'a') + face + "b", std::string(252, 'a') + face},
        {"bad\xFF", "bad\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(plat::SetWindowText(m_hWnd, c.given));
        // The host keeps every title it was given, so the latest one is at the back.
        EXPECT_EQ(m_Host.Titles().back(), c.shown) << c.given.size();
    }
}

TEST_F(HostWindow, CursorPositionAndHeldKeys) {
    ASSERT_NE(CreateMain(), 0);
    // Positions outside the client area are converted without clamping. With the client origin at
    // 103, 76 the pointer is at 103 - 20 = 83 and 76 + 900 = 976 on the screen, and the way back
    // gives the negative value again.
    m_Host.SetCursorClientPos(-20, 900); // outside the client area
    plat::POINT p;
    ASSERT_TRUE(plat::GetCursorPos(p));
    EXPECT_EQ(p.x, 83);
    EXPECT_EQ(p.y, 976);
    ASSERT_TRUE(plat::ScreenToClient(m_hWnd, p));
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 900);
    ASSERT_TRUE(plat::ClientToScreen(m_hWnd, p));
    EXPECT_EQ(p.x, 83);

    m_Host.SetKeyDown(plat::VK_RCONTROL, true);
    m_Host.SetKeyDown(plat::VK_LSHIFT, true);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_LCONTROL), 0); // the right-hand key does not count
    // VK_CONTROL answers for either side, so the right-hand key is enough. The mask picks out the
    // bit that means the key is held.
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_CONTROL) & 0x8000, 0x8000);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_LSHIFT) & 0x8000, 0x8000);
    m_Host.SetKeyDown(plat::VK_LSHIFT, false);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_LSHIFT), 0);
}

TEST_F(HostWindow, CursorsArrowAndTheGamesOwn) {
    ASSERT_NE(CreateMain(), 0);
    // The image is 2 by 2, so four pixels are needed.
    const uint32_t pixels[4] = {0xFFFFFFFF, 0, 0, 0xFF000000};
    EXPECT_TRUE(plat::SetCursorImage(kGameCursor, pixels, 2, 2, 0, 0));
    // The system arrow cannot be given an image; the game's own cursor can.
    EXPECT_FALSE(plat::SetCursorImage(plat::IDC_ARROW, pixels, 2, 2, 0, 0));
    EXPECT_TRUE(m_Host.HasCursorImage(kGameCursor));
    // The class cursor can go to the arrow and back, and the host must see each change at once.
    ASSERT_TRUE(plat::SetClassCursor(m_hWnd, plat::IDC_ARROW));
    EXPECT_EQ(m_Host.Cursor(), plat::IDC_ARROW);
    ASSERT_TRUE(plat::SetClassCursor(m_hWnd, kGameCursor));
    EXPECT_EQ(m_Host.Cursor(), kGameCursor);
}

TEST_F(HostWindow, BoxesAreRecordedOrGoToStandardError) {
    ASSERT_NE(CreateMain(), 0);
    EXPECT_EQ(plat::MessageBox(m_hWnd, "Sorry", "Fairhaven", plat::MB_ICONERROR), plat::IDOK);
    ASSERT_EQ(m_Host.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_Host.MessageBoxes()[0].m_sText, "Sorry");
    EXPECT_EQ(m_Host.MessageBoxes()[0].m_sCaption, "Fairhaven");
    EXPECT_EQ(m_Host.MessageBoxes()[0].m_uType, plat::MB_ICONERROR);
    EXPECT_TRUE(plat::ShowAboutBox(m_hWnd, "About", "Fairhaven\nVersion 1.0"));
    ASSERT_EQ(m_Host.AboutBoxes().size(), 1u);
    EXPECT_EQ(m_Host.AboutBoxes()[0].m_sText, "Fairhaven\nVersion 1.0");

    // Without a display the message goes to standard error as "caption: text" and still returns
    // IDOK, so a caller carries on as if it had been confirmed. The about box returns false
    // instead.
    m_Host.SetDisplayAvailable(false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat::MessageBox(m_hWnd, "Sorry", "Fairhaven", plat::MB_ICONERROR), plat::IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fairhaven: Sorry\n");
    EXPECT_FALSE(plat::ShowAboutBox(m_hWnd, "About", "x"));
    // The count stays at 1 because the box written to standard error never reached the host.
    EXPECT_EQ(m_Host.MessageBoxes().size(), 1u);
}

// An address needs an http or https scheme in either case, with something after it. Spaces, line
// breaks and bytes outside ASCII cause a refusal, even when the start of the address is good.
TEST_F(HostWindow, OnlyWebAddressesAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://example.org/games", true},
        {"https://example.org/?a=1&b=2", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"http://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"", false},
        {"http://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"http://example.org/\xC3\xA9", false},
    };
    size_t opened = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(plat::OpenAddress(c.address), c.opened) << c.address;
        if (c.opened)
            ++opened;
        // The false result alone is not enough: a refused address must not reach the host either.
        // A wrong count would upset each later row, so the test stops here.
        ASSERT_EQ(m_Host.OpenedUrls().size(), opened) << c.address;
    }
    // A well-formed address still gives false when the host fails to open it.
    m_Host.SetOpenUrlWorks(false);
    EXPECT_FALSE(plat::OpenAddress("https://example.org"));
}

// The order is the preferred language, LC_ALL, LC_MESSAGES, then LANG, and an empty value counts
// as unset. The first value that is set decides even if it is unusable, so "C" gives "en" despite
// the German settings after it. Territory, encoding and modifier are cut off, as in "it_IT@euro"
// to "it". Names with a slash or more than 16 characters fall back to "en".
TEST(HostLanguage, PicksAndChecksTheLanguage) {
    const struct {
        const char* preferred;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"de", "fr_FR.UTF-8", nullptr, nullptr, "de"},
        {"", "fr_FR.UTF-8", "it_IT", "es_ES", "fr"},
        {"", nullptr, "it_IT@euro", "es_ES", "it"},
        {"", "", "", "pt-BR", "pt"},
        {"", nullptr, nullptr, "ru.KOI8-R", "ru"},
        {"", "C", "de_DE", "de_DE", "en"}, // the first set variable decides
        {"", nullptr, nullptr, "C.UTF-8", "en"},
        {"", nullptr, nullptr, "POSIX", "en"},
        {"", nullptr, nullptr, nullptr, "en"},
        {"", nullptr, nullptr, "../../etc", "en"},
        {"", nullptr, nullptr, "a/b", "en"},
        {"", nullptr, nullptr, "abcdefghijklmnopq", "en"}, // 17 characters
        {"", nullptr, nullptr, "abcdefghijklmnop", "abcdefghijklmnop"},
        {"fil", nullptr, nullptr, nullptr, "fil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::PickUserLanguage(c.preferred, c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.preferred << "|" << (c.lcAll ? c.lcAll : "-") << "|" << (c.lang ? c.lang : "-");
}

TEST_F(HostWindow, UserLanguageComesFromTheDesktopFirst) {
    m_Host.SetPreferredLanguage("nl");
    EXPECT_EQ(plat::GetUserLanguage(), "nl");
    // A preference with a space in it is no valid language name and ends as "en".
    m_Host.SetPreferredLanguage("x y");
    EXPECT_EQ(plat::GetUserLanguage(), "en");
}

} // namespace
