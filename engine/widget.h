#pragma once

#include <cstdint>
#include <string>

namespace qim {

// Input codes the engine core gives a screen's OnInput (the scenes add their
// own codes from 5500 on). Code 2 is not used.
enum WidgetEvent : int {
    WIDGET_EVENT_KEY_DOWN = 1,       // value: virtual-key code
    WIDGET_EVENT_CHAR = 3,           // value: one UTF-16 unit
    WIDGET_EVENT_MOUSE_DOWN = 4,     // value: button, 0 left, 1 middle, 2 right
    WIDGET_EVENT_MOUSE_UP = 5,       // value: button
    WIDGET_EVENT_MOUSE_MOVE = 6,     // value: y << 16 | x, client pixels, 16 bits each
    WIDGET_EVENT_MOUSE_WHEEL = 7,    // value: the bits of the float delta (one notch -120 or 120)
    WIDGET_EVENT_LOCALE_CHANGED = 8, // value: 0; every screen gets it
};

// Packs a client position as screen events and window messages carry it.
inline intptr_t PackPosition(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// A top-level scene of the engine (loading, splash, menu, map, level). Making
// one appends it to the engine core's screen list, which owns it from then
// on: the engine core must exist first, and only its destructor deletes
// screens. Only the focused screen is drawn, ticked, updated and given input.
class cWidget {
public:
    explicit cWidget(const std::string& name);
    virtual ~cWidget();
    cWidget(const cWidget&) = delete;
    cWidget& operator=(const cWidget&) = delete;

    // Draws the GUI; a screen that overrides it draws the GUI itself where it
    // chooses.
    virtual void Render();
    // Once per fixed 1/30 s step, not while paused.
    virtual void Tick();
    // Once per frame with the measured time, not while paused.
    virtual void Update(float dt);
    virtual const std::string& GetName() const;
    virtual void OnFocus();
    virtual void OnLostFocus();
    // Non-zero when the screen consumed the input. The value is pointer-sized
    // because scene events carry pointers in it.
    virtual int OnInput(int event, intptr_t value);

protected:
    std::string m_sName;
};

} // namespace qim
