#pragma once

// Interim window manager. It holds no windows yet: the windows, their
// functions, the posted-message queue and the drawing of the shown windows
// come with the GUI issue, which replaces this file. What is here is what the
// engine core calls, with the behaviour that does not need windows: the
// viewport, the conversion of client pixels into GUI units, the caret clock
// and the input entry points with their message kinds.

#include <cstdint>
#include <functional>

#include "engine/render.h"

namespace qim {

// Window-message kinds of the input routing.
enum WindowMessageKind : int {
    WM_KIND_OTHER_BUTTON = 0, // right button down or up
    WM_KIND_KEY_DOWN = 3,
    WM_KIND_CHAR = 4,
    WM_KIND_POINTER_MOVED = 5,
    WM_KIND_LEFT_DOWN = 6,
    WM_KIND_LEFT_UP = 7, // also the wheel: a = the bits of the float delta, b = 0
    WM_KIND_MIDDLE_DOWN = 17,
    WM_KIND_MIDDLE_UP = 18,
};

class cGUI {
public:
    cGUI(float width, float height);
    ~cGUI();
    cGUI(const cGUI&) = delete;
    cGUI& operator=(const cGUI&) = delete;

    void Render();
    // Once per fixed tick with dt = 1/30.
    void Update(float dt);
    void Resize(const sIntRect& rect);
    void Localize();

    // Client pixels to GUI units in place (x right, y up from the bottom).
    void ScreenToVirtual(int& x, int& y) const;

    // Each true when a shown window consumed the input.
    bool OnKeyDown(int key);
    bool OnChar(int character);
    bool OnMouseMove(int x, int y);
    bool OnMouseButton(int x, int y, int button, bool up);
    bool OnMouseWheel(float delta);
    // One input message to the shown windows from the top.
    bool RouteInput(int kind, intptr_t a, intptr_t b);

    float GetVirtualWidth() const { return m_fVirtualWidth; }
    float GetVirtualHeight() const { return m_fVirtualHeight; }
    const sIntRect& GetViewport() const { return m_Viewport; }
    bool IsCaretVisible() const { return m_bCaretVisible; }
    // Whether any window is shown; none can be until windows exist.
    bool HasShownWindows() const { return false; }

    // Stands in for the shown windows until they exist: every routed input
    // message goes here, and true means a window took it.
    std::function<bool(int kind, intptr_t a, intptr_t b)> m_fnShownWindows;
    // How often the engine core drew, ticked and localised the GUI.
    int m_iRenders = 0;
    int m_iUpdates = 0;
    int m_iLocalizes = 0;

private:
    float m_fVirtualWidth;
    float m_fVirtualHeight;
    sIntRect m_Viewport;
    bool m_bCaretVisible;
    float m_fCaretClock;
};

} // namespace qim
