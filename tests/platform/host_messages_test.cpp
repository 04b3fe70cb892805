/*
 * Holds the host layer's constants and its parameter packing to the numbers Windows uses. One test
 * walks a table of name, actual value and expected value; the other packs and unpacks words with
 * the helpers. Nothing but the messages header is involved, so no host, window or fixture is
 * needed. The numbers matter beyond this layer because code may store, combine or compare them as
 * plain integers.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/messages.h"

namespace {

// One constant to compare. Both numbers are long long so that negative values such as GWL_STYLE
// (-16) and unsigned ones such as WS_POPUP (0x80000000) fit the same table without changing sign.
struct NamedValue {
    // The macro's argument turned to text, which names the constant when a comparison fails.
    const char* name;
    long long value;
    // Written as a literal in the table. Taking it from a plat constant would compare the value
    // with itself.
    long long windows;
};

// clang-format off
#define HOST_VALUE(name, windows) {#name, static_cast<long long>(plat::name), windows}
// clang-format on

// Every value the engine's window procedure and start-up compare against, as
// the Windows host numbers them; a slip here would silently drop a message.
TEST(HostMessages, CarryTheWindowsValues) {
    // A new constant needs one row: HOST_VALUE adds the plat:: prefix itself, so the bare name
    // goes in. WS_POPUP must be unsigned or wider than 32 bits in the header; as a signed 32-bit
    // value it would widen to -2147483648 and fail against 0x80000000LL. The MK_ values are single
    // bits that are combined in mouse messages: left button with Shift is 0x01 | 0x04, or 0x05.
    const NamedValue table[] = {
        HOST_VALUE(WM_DESTROY, 0x0002),
        HOST_VALUE(WM_SIZE, 0x0005),
        HOST_VALUE(WM_ACTIVATE, 0x0006),
        HOST_VALUE(WM_CLOSE, 0x0010),
        HOST_VALUE(WM_QUIT, 0x0012),
        HOST_VALUE(WM_ERASEBKGND, 0x0014),
        HOST_VALUE(WM_ENDSESSION, 0x0016),
        HOST_VALUE(WM_GETMINMAXINFO, 0x0024),
        HOST_VALUE(WM_DISPLAYCHANGE, 0x007E),
        HOST_VALUE(WM_KEYDOWN, 0x0100),
        HOST_VALUE(WM_KEYUP, 0x0101),
        HOST_VALUE(WM_CHAR, 0x0102),
        HOST_VALUE(WM_SYSKEYDOWN, 0x0104),
        HOST_VALUE(WM_SYSCOMMAND, 0x0112),
        HOST_VALUE(WM_TIMER, 0x0113),
        HOST_VALUE(WM_MOUSEMOVE, 0x0200),
        HOST_VALUE(WM_LBUTTONDOWN, 0x0201),
        HOST_VALUE(WM_LBUTTONUP, 0x0202),
        HOST_VALUE(WM_RBUTTONDOWN, 0x0204),
        HOST_VALUE(WM_RBUTTONUP, 0x0205),
        HOST_VALUE(WM_MBUTTONDOWN, 0x0207),
        HOST_VALUE(WM_MBUTTONUP, 0x0208),
        HOST_VALUE(WM_MOUSEWHEEL, 0x020A),
        HOST_VALUE(WM_USER, 0x0400),
        HOST_VALUE(SIZE_RESTORED, 0),
        HOST_VALUE(SIZE_MINIMIZED, 1),
        HOST_VALUE(SIZE_MAXIMIZED, 2),
        HOST_VALUE(WA_INACTIVE, 0),
        HOST_VALUE(WA_ACTIVE, 1),
        HOST_VALUE(WA_CLICKACTIVE, 2),
        HOST_VALUE(SC_KEYMENU, 0xF100),
        HOST_VALUE(SC_SCREENSAVE, 0xF140),
        HOST_VALUE(SC_MONITORPOWER, 0xF170),
        HOST_VALUE(PM_REMOVE, 1),
        HOST_VALUE(MK_LBUTTON, 0x01),
        HOST_VALUE(MK_RBUTTON, 0x02),
        HOST_VALUE(MK_SHIFT, 0x04),
        HOST_VALUE(MK_CONTROL, 0x08),
        HOST_VALUE(MK_MBUTTON, 0x10),
        HOST_VALUE(WHEEL_DELTA, 120),
        HOST_VALUE(VK_LBUTTON, 1),
        HOST_VALUE(VK_RBUTTON, 2),
        HOST_VALUE(VK_BACK, 8),
        HOST_VALUE(VK_TAB, 9),
        HOST_VALUE(VK_RETURN, 13),
        HOST_VALUE(VK_SHIFT, 16),
        HOST_VALUE(VK_CONTROL, 17),
        HOST_VALUE(VK_MENU, 18),
        HOST_VALUE(VK_ESCAPE, 27),
        HOST_VALUE(VK_SPACE, 32),
        HOST_VALUE(VK_PRIOR, 33),
        HOST_VALUE(VK_NEXT, 34),
        HOST_VALUE(VK_END, 35),
        HOST_VALUE(VK_HOME, 36),
        HOST_VALUE(VK_LEFT, 37),
        HOST_VALUE(VK_UP, 38),
        HOST_VALUE(VK_RIGHT, 39),
        HOST_VALUE(VK_DOWN, 40),
        HOST_VALUE(VK_DELETE, 46),
        HOST_VALUE(VK_NUMPAD0, 0x60),
        HOST_VALUE(VK_F1, 0x70),
        HOST_VALUE(VK_F10, 0x79),
        HOST_VALUE(VK_F12, 0x7B),
        HOST_VALUE(VK_LSHIFT, 0xA0),
        HOST_VALUE(VK_RSHIFT, 0xA1),
        HOST_VALUE(VK_LCONTROL, 0xA2),
        HOST_VALUE(VK_RCONTROL, 0xA3),
        HOST_VALUE(VK_OEM_PLUS, 187),
        HOST_VALUE(VK_OEM_COMMA, 188),
        HOST_VALUE(VK_OEM_MINUS, 189),
        HOST_VALUE(VK_OEM_PERIOD, 190),
        HOST_VALUE(VK_OEM_3, 0xC0),
        HOST_VALUE(SW_SHOWNORMAL, 1),
        HOST_VALUE(SW_MINIMIZE, 6),
        HOST_VALUE(SW_RESTORE, 9),
        HOST_VALUE(WS_POPUP, 0x80000000LL),
        HOST_VALUE(WS_VISIBLE, 0x10000000),
        HOST_VALUE(WS_CAPTION, 0x00C00000),
        HOST_VALUE(WS_SYSMENU, 0x00080000),
        HOST_VALUE(WS_THICKFRAME, 0x00040000),
        HOST_VALUE(WS_MINIMIZEBOX, 0x00020000),
        HOST_VALUE(WS_MAXIMIZEBOX, 0x00010000),
        HOST_VALUE(GWL_STYLE, -16),
        HOST_VALUE(HWND_TOPMOST, -1),
        HOST_VALUE(HWND_NOTOPMOST, -2),
        HOST_VALUE(SWP_NOSIZE, 0x01),
        HOST_VALUE(SWP_NOMOVE, 0x02),
        HOST_VALUE(SWP_SHOWWINDOW, 0x40),
        HOST_VALUE(SM_CXSCREEN, 0),
        HOST_VALUE(SM_CYSCREEN, 1),
        HOST_VALUE(SM_CYCAPTION, 4),
        HOST_VALUE(SM_CXDLGFRAME, 7),
        HOST_VALUE(SM_CYDLGFRAME, 8),
        HOST_VALUE(SM_SWAPBUTTON, 23),
        HOST_VALUE(SM_CXFRAME, 32),
        HOST_VALUE(SM_CYFRAME, 33),
        HOST_VALUE(MF_SEPARATOR, 0x800),
        HOST_VALUE(IDC_ARROW, 32512),
        HOST_VALUE(MB_ICONERROR, 0x10),
        HOST_VALUE(MB_ICONWARNING, 0x30),
        HOST_VALUE(MB_ICONINFORMATION, 0x40),
        HOST_VALUE(IDOK, 1),
    };
    // EXPECT rather than ASSERT, so one run lists each wrong constant instead of stopping at the
    // first.
    for (const NamedValue& v : table)
        EXPECT_EQ(v.value, v.windows) << v.name;
}

// Two 16-bit words share one parameter, the first argument low and the second high. Mouse
// positions and the wheel delta must be read back as signed words.
TEST(HostMessages, ParametersPackAsWindowsDoes) {
    const intptr_t l = plat::MakeLParam(1365, 767);
    // 767 * 65536 + 1365 is 50267477; swapped words would still survive a round trip through the
    // getters, so the packed number is checked too.
    EXPECT_EQ(l, (767 << 16) | 1365);
    EXPECT_EQ(plat::GetXLParam(l), 1365);
    EXPECT_EQ(plat::GetYLParam(l), 767);
    // Signed words: a position left of the screen and a wheel notch toward the user.
    EXPECT_EQ(plat::GetXLParam(plat::MakeLParam(-5, 3)), -5);
    // As a 16-bit word -120 is 0xFF88, and -5 is 0xFFFB. Without sign extension they would come
    // back as 65416 and 65531: a scroll the wrong way and a position far to the right.
    EXPECT_EQ(plat::GetWheelDeltaWParam(plat::MakeWParam(0, -120)), -120);
    EXPECT_EQ(plat::LoWord(plat::MakeWParam(int(plat::WA_ACTIVE), 1)), plat::WA_ACTIVE);
    // The high word is where WM_ACTIVATE carries its minimised flag, so the two halves have to be
    // readable separately.
    EXPECT_EQ(plat::HiWord(plat::MakeWParam(int(plat::WA_ACTIVE), 1)), 1);
}

} // namespace
