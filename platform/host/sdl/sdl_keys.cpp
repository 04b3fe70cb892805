/*
 * Turns an SDL key into a Windows virtual-key code by asking four sources in turn, the first
 * nonzero answer winning: the letter the layout types, the keypad position, the punctuation the
 * layout types, and last the key's place on a US keyboard. The order matters: the position table
 * also knows letters and punctuation, and asked first it would override the layout. The tables
 * hold no state, so a result depends on the arguments alone. Modifier bits are translated
 * separately, one flag at a time.
 */
#include "platform/host/sdl/sdl_keys.h"

#include "platform/host/host_backend.h"
#include "platform/host/messages.h"

namespace plat {
namespace sdl {

namespace {

// Punctuation follows the character the layout puts on the key, as the
// Windows codes are named after the US characters.
int PunctuationKey(SDL_Keycode key) {
    // A key at the US Q position that types a quote, as on Dvorak, gives VK_OEM_7 here instead of
    // 'Q'. On 0 the caller goes on to the key's position.
    switch (key) {
    case SDLK_SEMICOLON:
        return VK_OEM_1;
    case SDLK_EQUALS:
        return VK_OEM_PLUS;
    case SDLK_COMMA:
        return VK_OEM_COMMA;
    case SDLK_MINUS:
        return VK_OEM_MINUS;
    case SDLK_PERIOD:
        return VK_OEM_PERIOD;
    case SDLK_SLASH:
        return VK_OEM_2;
    case SDLK_BACKQUOTE:
        return VK_OEM_3;
    case SDLK_LEFTBRACKET:
        return VK_OEM_4;
    case SDLK_BACKSLASH:
        return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
        return VK_OEM_6;
    case SDLK_QUOTE:
        return VK_OEM_7;
    default:
        return 0;
    }
}

// The keypad without Num Lock moves the caret, as on Windows.
int KeypadKey(SDL_Scancode scancode, bool numLock) {
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        // The nine scancodes run in order, so keypad 7 gives digit 7: VK_NUMPAD0 + 7 with Num
        // Lock, or kNavigation[6], VK_HOME, without it.
        const int digit = scancode - SDL_SCANCODE_KP_1 + 1;
        if (numLock)
            return VK_NUMPAD0 + digit;
        static const int kNavigation[9] = {VK_END,   VK_DOWN, VK_NEXT, VK_LEFT, VK_CLEAR,
                                           VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
        return kNavigation[digit - 1];
    }
    switch (scancode) {
    case SDL_SCANCODE_KP_0:
        return numLock ? VK_NUMPAD0 : VK_INSERT;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? VK_DECIMAL : VK_DELETE;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    // Shares its code with the main Return key, so the result alone cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    default:
        return 0;
    }
}

// The fallback for a key whose character gave no code. Letters are here for layouts without Latin
// ones: the US A key types a Cyrillic letter on a Russian layout and still gives 'A'.
int PositionKey(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    // SDL numbers F13 to F24 apart from F1 to F12, while the Windows codes run on: F13 gives VK_F1
    // + 12.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return VK_F1 + 12 + (scancode - SDL_SCANCODE_F13);
    switch (scancode) {
    // SDL places 0 after 9, unlike the character codes, so it needs its own case.
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
        return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    // The extra key of ISO keyboards beside the left Shift. If the layout types a backslash on it,
    // the punctuation table has already answered VK_OEM_5.
    case SDL_SCANCODE_NONUSBACKSLASH:
        return VK_OEM_102;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDL_SCANCODE_APPLICATION:
        return VK_APPS;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    case SDL_SCANCODE_LGUI:
        return VK_LWIN;
    case SDL_SCANCODE_RGUI:
        return VK_RWIN;
    default:
        return 0;
    }
}

} // namespace

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, uint16_t mod) {
    // SDL's letter keycodes are lower case even with Shift held, so one range will do: 'q' gives
    // 'A' + 16, which is 'Q'.
    if (key >= 'a' && key <= 'z')
        return 'A' + (key - 'a');
    // A 0 means the table does not know the key, and the next one is asked. Num Lock is read from
    // mod, so the caller must pass the state that belongs to this key.
    if (const int vk = KeypadKey(scancode, (mod & KMOD_NUM) != 0))
        return vk;
    // The digit row gives its digits whatever the layout types there.
    if (!(scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0))
        if (const int vk = PunctuationKey(key))
            return vk;
    // The digit row ends up here: on a French layout the 6 key types '-' and still gives '6', not
    // VK_OEM_MINUS.
    return PositionKey(scancode);
}

// Shift, Ctrl and Alt keep their sides, while KMOD_GUI covers both sides and becomes one flag.
// Lock states such as Num Lock get no bit.
uint32_t ModsFromSdl(uint16_t mod) {
    uint32_t m = 0;
    if (mod & KMOD_LSHIFT)
        m |= MOD_LSHIFT;
    if (mod & KMOD_RSHIFT)
        m |= MOD_RSHIFT;
    if (mod & KMOD_LCTRL)
        m |= MOD_LCTRL;
    if (mod & KMOD_RCTRL)
        m |= MOD_RCTRL;
    if (mod & KMOD_LALT)
        m |= MOD_LALT;
    if (mod & KMOD_RALT)
        m |= MOD_RALT;
    if (mod & KMOD_GUI)
        m |= MOD_GUI;
    return m;
}

} // namespace sdl
} // namespace plat
