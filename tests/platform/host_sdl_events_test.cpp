// SDL's events in the host's form; no display needed.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/host/messages.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/sdl_keys.h"

namespace {

using plat::HostEvent;

// Letters follow the key symbol, so an 'a' typed from the Q position is still 'A'. When the symbol
// gives no virtual key, as with the Cyrillic letter or the '&' on an AZERTY digit row, the
// scancode decides: SDL_SCANCODE_1 gives '1'. The keypad also depends on the modifiers, because
// KP_1 is VK_NUMPAD0 + 1 with KMOD_NUM and VK_END without it. An expected 0 means that the key has
// no virtual key.
TEST(HostSdlKeys, MapToVirtualKeys) {
    const struct {
        const char* name;
        SDL_Keycode key;
        SDL_Scancode scancode;
        uint16_t mod;
        int vk;
    } cases[] = {
        {"a", SDLK_a, SDL_SCANCODE_A, 0, 'A'},
        {"a on an AZERTY layout's Q key", SDLK_a, SDL_SCANCODE_Q, 0, 'A'},
        {"a Cyrillic letter", 0x444, SDL_SCANCODE_A, 0, 'A'},
        {"1 of the digit row on AZERTY", SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1'},
        {"0", SDLK_0, SDL_SCANCODE_0, 0, '0'},
        {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, plat::VK_BACK},
        {"tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, plat::VK_TAB},
        {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, plat::VK_RETURN},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, plat::VK_RETURN},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, plat::VK_ESCAPE},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, plat::VK_SPACE},
        {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, plat::VK_PRIOR},
        {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, plat::VK_NEXT},
        {"end", SDLK_END, SDL_SCANCODE_END, 0, plat::VK_END},
        {"home", SDLK_HOME, SDL_SCANCODE_HOME, 0, plat::VK_HOME},
        {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, plat::VK_LEFT},
        {"up", SDLK_UP, SDL_SCANCODE_UP, 0, plat::VK_UP},
        {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, plat::VK_RIGHT},
        {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, plat::VK_DOWN},
        {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, plat::VK_DELETE},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, 0, plat::VK_F1},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, 0, plat::VK_F10},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, 0, plat::VK_F12},
        {"F24", SDLK_F24, SDL_SCANCODE_F24, 0, plat::VK_F24},
        {"=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0, 187},
        {",", SDLK_COMMA, SDL_SCANCODE_COMMA, 0, 188},
        {"-", SDLK_MINUS, SDL_SCANCODE_MINUS, 0, 189},
        {".", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0, 190},
        {"`", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0, plat::VK_OEM_3},
        {"keypad 1 with num lock", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NUM, plat::VK_NUMPAD0 + 1},
        {"keypad 1 without num lock", SDLK_KP_1, SDL_SCANCODE_KP_1, 0, plat::VK_END},
        {"keypad 8 without num lock", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, plat::VK_UP},
        {"keypad period without num lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, plat::VK_DELETE},
        {"left shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, plat::VK_LSHIFT},
        {"right ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, plat::VK_RCONTROL},
        {"left alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, plat::VK_LMENU},
        {"a key without a code", SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0, 0},
    };
    // A failed row does not stop the others, and the streamed name tells which key went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(plat::sdl::VirtualKeyFromSdl(c.key, c.scancode, c.mod), c.vk) << c.name;
    // Left and right modifiers stay apart, and num lock has no bit in the result: KMOD_NUM goes in
    // and nothing comes out for it. It matters to the keypad rows above, which pass SDL's own
    // mask.
    EXPECT_EQ(plat::sdl::ModsFromSdl(KMOD_LCTRL | KMOD_RSHIFT | KMOD_RALT | KMOD_NUM),
              plat::MOD_LCTRL | plat::MOD_RSHIFT | plat::MOD_RALT);
}

// Builds a keyboard event by hand, so no window or event queue is needed. The type decides between
// press and release, and mod holds the modifiers as they stand at that moment.
SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod, bool repeat = false) {
    SDL_Event e;
    // SDL_Event is a union, so it is cleared whole; fields not set below, such as the window ID,
    // would otherwise hold indeterminate values.
    std::memset(&e, 0, sizeof(e));
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The same state goes through all three calls because SDL's text event has no modifier field. The
// mask expected with the text has to be kept from the key press, so the press must be translated
// first.
TEST(HostSdlEvents, KeysTextAndTheModifiersTextKeeps) {
    plat::sdl::SdlInputState state;
    HostEvent out;
    ASSERT_TRUE(
        plat::sdl::TranslateSdlEvent(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, true), nullptr, state, out));
    EXPECT_EQ(out.m_eType, HostEvent::Type::KeyDown);
    EXPECT_EQ(out.m_iKey, 'A');
    EXPECT_TRUE(out.m_bRepeat);
    EXPECT_EQ(out.m_uMods, plat::MOD_LCTRL);

    SDL_Event text;
    std::memset(&text, 0, sizeof(text));
    text.type = SDL_TEXTINPUT;
    // The text sits in a fixed array inside the event, so a string copied here must fit with its
    // terminator.
    std::strcpy(text.text.text, "a");
    ASSERT_TRUE(plat::sdl::TranslateSdlEvent(text, nullptr, state, out));
    EXPECT_EQ(out.m_eType, HostEvent::Type::Text);
    EXPECT_EQ(out.m_sText, "a");
    EXPECT_EQ(out.m_uMods, plat::MOD_LCTRL); // as at the key that typed it

    // A key that maps to virtual key 0 gives no host event, and the false return says so.
    EXPECT_FALSE(
        plat::sdl::TranslateSdlEvent(Key(SDL_KEYDOWN, SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0), nullptr, state, out));
}

// The state carries the held buttons from one call to the next. The right button pressed here is
// not released, so the wheel events further down must still report it.
TEST(HostSdlEvents, MouseButtonsAndWheel) {
    plat::sdl::SdlInputState state;
    HostEvent out;
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 30;
    e.button.y = 40;
    ASSERT_TRUE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out));
    EXPECT_EQ(out.m_eType, HostEvent::Type::ButtonDown);
    // The host numbers buttons differently from SDL: SDL_BUTTON_RIGHT is 3, and the host's number
    // for it is 2.
    EXPECT_EQ(out.m_iKey, 2);
    EXPECT_EQ(out.m_uButtons, plat::BUTTON_RIGHT);
    EXPECT_EQ(out.m_iX, 30);
    // The side button is refused and must leave the held mask alone; an extra bit would break the
    // exact comparison with BUTTON_RIGHT in the wheel loop.
    e.button.button = SDL_BUTTON_X1;
    EXPECT_FALSE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out));

    // The button and wheel structs overlap in the union, so the old button values must go before
    // the event is reused.
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEWHEEL;
    // A non-zero preciseY is used as it is, so 0.25 with y at 0 still gives a quarter notch. With
    // preciseY at 0 the whole-number y takes over, which gives 1.0 in the last row. A flipped
    // direction changes the sign and turns 1.0 into -1.0.
    const struct {
        float precise;
        int y;
        Uint32 direction;
        float notches;
    } wheels[] = {
        {1.0f, 1, SDL_MOUSEWHEEL_NORMAL, 1.0f},   {-2.0f, -2, SDL_MOUSEWHEEL_NORMAL, -2.0f},
        {1.0f, 1, SDL_MOUSEWHEEL_FLIPPED, -1.0f}, {0.25f, 0, SDL_MOUSEWHEEL_NORMAL, 0.25f},
        {0.0f, 1, SDL_MOUSEWHEEL_NORMAL, 1.0f},
    };
    for (const auto& w : wheels) {
        e.wheel.preciseY = w.precise;
        e.wheel.y = w.y;
        e.wheel.direction = w.direction;
        ASSERT_TRUE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out));
        EXPECT_EQ(out.m_eType, HostEvent::Type::Wheel);
        // Exact comparison works because 0.25, 1 and 2 have exact binary forms.
        EXPECT_EQ(out.m_fWheel, w.notches);
        EXPECT_EQ(out.m_uButtons, plat::BUTTON_RIGHT); // still held
    }
    e.wheel.preciseY = 0.0f;
    e.wheel.y = 0;
    EXPECT_FALSE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out)); // horizontal only
}

// For Size events m_iKey carries the kind of size change, and for the other rows it must be 0. A
// plain size change reports the same kind as a restore.
TEST(HostSdlEvents, WindowEventsAndQuit) {
    plat::sdl::SdlInputState state;
    HostEvent out;
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_WINDOWEVENT;
    const struct {
        Uint8 event;
        HostEvent::Type type;
        int kind;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, HostEvent::Type::FocusGained, 0},
        {SDL_WINDOWEVENT_FOCUS_LOST, HostEvent::Type::FocusLost, 0},
        {SDL_WINDOWEVENT_MINIMIZED, HostEvent::Type::Size, int(plat::SIZE_MINIMIZED)},
        {SDL_WINDOWEVENT_MAXIMIZED, HostEvent::Type::Size, int(plat::SIZE_MAXIMIZED)},
        {SDL_WINDOWEVENT_RESTORED, HostEvent::Type::Size, int(plat::SIZE_RESTORED)},
        {SDL_WINDOWEVENT_SIZE_CHANGED, HostEvent::Type::Size, int(plat::SIZE_RESTORED)},
        {SDL_WINDOWEVENT_CLOSE, HostEvent::Type::Close, 0},
        {SDL_WINDOWEVENT_DISPLAY_CHANGED, HostEvent::Type::DisplayChanged, 0},
    };
    e.window.data1 = 800;
    e.window.data2 = 600;
    for (const auto& c : cases) {
        e.window.event = c.event;
        // The event code is a Uint8, which would print as a character without the cast.
        ASSERT_TRUE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out)) << int(c.event);
        EXPECT_EQ(out.m_eType, c.type) << int(c.event);
        EXPECT_EQ(out.m_iKey, c.kind) << int(c.event);
    }
    // The loop ended on a display change, so a size event is translated once more before 800 by
    // 600 is read from out.
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    plat::sdl::TranslateSdlEvent(e, nullptr, state, out);
    EXPECT_EQ(out.m_iX, 800);
    EXPECT_EQ(out.m_iY, 600);
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_FALSE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out));

    std::memset(&e, 0, sizeof(e));
    e.type = SDL_QUIT; // SIGTERM comes this way
    ASSERT_TRUE(plat::sdl::TranslateSdlEvent(e, nullptr, state, out));
    // Quit ends the session, while closing the window is the separate Close event checked above.
    EXPECT_EQ(out.m_eType, HostEvent::Type::EndSession);
}

} // namespace
