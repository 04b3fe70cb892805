#pragma once

// What the scene editors read of the host at the moment they handle an
// event (the left Ctrl and Shift keys, the held mouse buttons with the
// system's swapped-buttons setting), and their strict rectangle tests.

#include "engine/math2d.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"

namespace editor_input {

inline bool IsKeyHeld(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

// The right button, or the left one when the system swaps them.
inline bool IsSecondaryButtonHeld() {
    return IsKeyHeld(plat::GetSystemMetrics(plat::SM_SWAPBUTTON) != 0 ? plat::VK_LBUTTON : plat::VK_RBUTTON);
}

inline bool IsPrimaryButtonHeld() {
    return IsKeyHeld(plat::GetSystemMetrics(plat::SM_SWAPBUTTON) != 0 ? plat::VK_RBUTTON : plat::VK_LBUTTON);
}

// Strict on every edge.
inline bool RectContains(const qim::sRectF& r, const qim::vec2& p) {
    return r.x < p.x && p.x < r.x + r.width && r.y < p.y && p.y < r.y + r.height;
}

inline bool RectsOverlap(const qim::sRectF& a, const qim::sRectF& r) {
    return a.x < r.x + r.width && r.y < a.y + a.height && r.x < a.x + a.width && a.y < r.y + r.height;
}

// A band drawn leftwards or downwards as the same rectangle with its origin
// at the lower left.
inline void NormaliseBand(qim::sRectF& band) {
    if (band.width < 0.0f) {
        band.x += band.width;
        band.width = -band.width;
    }
    if (band.height < 0.0f) {
        band.y += band.height;
        band.height = -band.height;
    }
}

} // namespace editor_input
