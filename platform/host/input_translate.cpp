// Backend events become the window messages the engine's window procedure
// reads, with the values and the order a Windows message loop gives.

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/host/host_core.h"

namespace plat {
namespace detail {

namespace {

// Windows reports Shift, Ctrl and Alt with their generic codes in key messages.
int GenericKey(int vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

// The characters TranslateMessage makes from keys that type no text.
int ControlCharacter(int vk, uint32_t mods) {
    const bool ctrl = (mods & MOD_CTRL) != 0;
    switch (vk) {
    case VK_BACK:
        return ctrl ? 0x7F : 0x08;
    case VK_TAB:
        return ctrl ? 0 : 0x09;
    case VK_RETURN:
        return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE:
        return 0x1B;
    default:
        break;
    }
    if (ctrl && vk >= 'A' && vk <= 'Z')
        return vk - 'A' + 1;
    return 0;
}

constexpr intptr_t kKeyDownBits = 1;                     // repeat count 1
constexpr intptr_t kKeyRepeatBit = intptr_t(1) << 30;    // the key was down before
constexpr intptr_t kKeyUpBits = 1 | (intptr_t(3) << 30); // was down, is going up

} // namespace

void cHostCore::QueueInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    MSG msg;
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = MessageTime();
    m_Input.push_back(msg);
}

void cHostCore::Translate(const HostEvent& event) {
    // Input is for the window; without one nothing receives it.
    if (!m_hWnd)
        return;
    switch (event.m_eType) {
    case HostEvent::Type::KeyDown:
        TranslateKeyDown(event);
        break;
    case HostEvent::Type::KeyUp:
        TranslateKeyUp(event);
        break;
    case HostEvent::Type::Text:
        TranslateText(event);
        break;
    case HostEvent::Type::MouseMove:
    case HostEvent::Type::ButtonDown:
    case HostEvent::Type::ButtonUp:
    case HostEvent::Type::Wheel:
        TranslateMouse(event);
        break;
    case HostEvent::Type::FocusGained:
    case HostEvent::Type::FocusLost: {
        const bool active = event.m_eType == HostEvent::Type::FocusGained;
        const bool minimized = m_pBackend && m_pBackend->IsMinimized();
        QueueInput(WM_ACTIVATE, MakeWParam(active ? int(WA_ACTIVE) : int(WA_INACTIVE), minimized ? 1 : 0), 0);
        break;
    }
    case HostEvent::Type::Size: {
        const bool minimized = event.m_iKey == int(SIZE_MINIMIZED);
        QueueInput(WM_SIZE, static_cast<uintptr_t>(event.m_iKey),
                   minimized ? 0 : MakeLParam(std::max(event.m_iX, 0), std::max(event.m_iY, 0)));
        break;
    }
    case HostEvent::Type::DisplayChanged: {
        int w = 0, h = 0;
        if (m_pBackend)
            m_pBackend->GetScreenSize(w, h);
        QueueInput(WM_DISPLAYCHANGE, 32, MakeLParam(w, h));
        break;
    }
    case HostEvent::Type::Close:
        QueueInput(WM_CLOSE, 0, 0);
        break;
    case HostEvent::Type::EndSession:
        QueueInput(WM_ENDSESSION, 1, 0);
        break;
    }
}

void cHostCore::TranslateKeyDown(const HostEvent& event) {
    const int vk = GenericKey(event.m_iKey);
    if (vk <= 0 || vk > 0xFE)
        return;
    // These are the system menu's on Windows and never reach the window.
    if (vk == VK_MENU || vk == VK_F10 || (event.m_uMods & MOD_ALT))
        return;
    // No system menu here: F1 alone chooses its item.
    if (vk == VK_F1 && !(event.m_uMods & (MOD_SHIFT | MOD_CTRL | MOD_GUI))) {
        for (auto it = m_MenuItems.rbegin(); it != m_MenuItems.rend(); ++it) {
            if (!(it->m_uFlags & MF_SEPARATOR)) {
                if (!event.m_bRepeat)
                    QueueInput(WM_SYSCOMMAND, it->m_uId, 0);
                m_bMenuKeyHeld = true;
                return;
            }
        }
    }
    const intptr_t lParam = kKeyDownBits | (event.m_bRepeat ? kKeyRepeatBit : 0);
    QueueInput(WM_KEYDOWN, static_cast<uintptr_t>(vk), lParam);
    if (const int ch = ControlCharacter(vk, event.m_uMods))
        QueueInput(WM_CHAR, static_cast<uintptr_t>(ch), lParam);
}

void cHostCore::TranslateKeyUp(const HostEvent& event) {
    const int vk = GenericKey(event.m_iKey);
    if (vk <= 0 || vk > 0xFE)
        return;
    if (vk == VK_MENU || vk == VK_F10 || (event.m_uMods & MOD_ALT))
        return;
    if (vk == VK_F1 && m_bMenuKeyHeld) {
        m_bMenuKeyHeld = false;
        return;
    }
    QueueInput(WM_KEYUP, static_cast<uintptr_t>(vk), kKeyUpBits);
}

void cHostCore::TranslateText(const HostEvent& event) {
    // With Ctrl the key-down already gave its control character; left Alt is
    // the system menu's. Right Alt alone is AltGr on many layouts and types.
    if (event.m_uMods & (MOD_CTRL | MOD_LALT))
        return;
    std::string text;
    try {
        utf8::replace_invalid(event.m_sText.begin(), event.m_sText.end(), std::back_inserter(text));
    } catch (...) {
        return;
    }
    for (auto it = text.begin(); it != text.end();) {
        const uint32_t cp = utf8::unchecked::next(it);
        if (cp < 0x20 || cp == 0x7F)
            continue; // control characters come only from their keys
        if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            QueueInput(WM_CHAR, 0xD800 + (v >> 10), kKeyDownBits);
            QueueInput(WM_CHAR, 0xDC00 + (v & 0x3FF), kKeyDownBits);
        } else {
            QueueInput(WM_CHAR, cp, kKeyDownBits);
        }
    }
}

uintptr_t cHostCore::MouseKeyFlags(const HostEvent& event) const {
    uintptr_t flags = 0;
    if (event.m_uButtons & BUTTON_LEFT)
        flags |= MK_LBUTTON;
    if (event.m_uButtons & BUTTON_RIGHT)
        flags |= MK_RBUTTON;
    if (event.m_uButtons & BUTTON_MIDDLE)
        flags |= MK_MBUTTON;
    if (event.m_uMods & MOD_SHIFT)
        flags |= MK_SHIFT;
    if (event.m_uMods & MOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

void cHostCore::TranslateMouse(const HostEvent& event) {
    const uintptr_t keys = MouseKeyFlags(event);
    if (event.m_eType == HostEvent::Type::Wheel) {
        const long delta = std::lround(static_cast<double>(event.m_fWheel) * WHEEL_DELTA);
        if (delta == 0)
            return;
        const int clamped = static_cast<int>(std::clamp<long>(delta, -32768, 32767));
        // The wheel message carries the cursor in screen coordinates.
        POINT pt;
        GetCursorPos(pt);
        QueueInput(WM_MOUSEWHEEL, MakeWParam(static_cast<int>(keys), clamped), MakeLParam(pt.x, pt.y));
        return;
    }
    // Without mouse capture Windows reports only positions inside the client
    // area; a drag that leaves the window stays at its edge.
    int w = 0, h = 0;
    if (m_pBackend)
        m_pBackend->GetClientSize(w, h);
    const int x = std::clamp(event.m_iX, 0, std::max(w - 1, 0));
    const int y = std::clamp(event.m_iY, 0, std::max(h - 1, 0));
    const intptr_t pos = MakeLParam(x, y);
    if (event.m_eType == HostEvent::Type::MouseMove) {
        QueueInput(WM_MOUSEMOVE, keys, pos);
        return;
    }
    const bool down = event.m_eType == HostEvent::Type::ButtonDown;
    uint32_t message = 0;
    switch (event.m_iKey) {
    case 0:
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        break;
    case 1:
        message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        break;
    case 2:
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        break;
    default:
        return; // extra buttons have no message the window handles
    }
    QueueInput(message, keys, pos);
}

} // namespace detail
} // namespace plat
