#pragma once

// GUI windows and their message handlers. A window is a named list of
// controls with a window function; the window manager (engine/gui.h) creates,
// shows, hides and routes to windows. Game window functions derive from
// cWindowFunction, handle the kinds they care about and pass the rest to the
// default handler.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/widget.h"

namespace qim {

class cCtrl;
class cGUI;
class cWindow;

// The engine's window-message kinds; the game's own start at 6000. Window
// functions and controls share the numbers. Positions in b are packed as
// y << 16 | x (16 bits each, GUI units, y up).
enum WindowMessage : int {
    WMSG_OTHER_BUTTON = 0,  // right button down or up; b position
    WMSG_RENDER = 1,        // every frame, every shown window
    WMSG_TICK = 2,          // a = milliseconds of the tick (33); posted
    WMSG_KEY_DOWN = 3,      // a = virtual key
    WMSG_CHAR = 4,          // a = character (one UTF-16 unit)
    WMSG_POINTER_MOVED = 5, // b position
    WMSG_LEFT_DOWN = 6,     // b position
    WMSG_LEFT_UP = 7,       // b position; the wheel: a = the float delta's bits, b = 0
    WMSG_CREATED = 8,       // before the window's script adds controls
    WMSG_GUI_ENDS = 9,      // the window manager goes away
    WMSG_SHOWN = 10,
    WMSG_CLOSE = 11,  // close request; the default handler hides the window
    WMSG_LOADED = 12, // the window loader filled the window
    WMSG_HIDDEN = 14,
    WMSG_UNCOVERED = 15,   // refresh the pointer state
    WMSG_COVERED = 16,     // covered by a modal window or being hidden: drop focus and hover
    WMSG_MIDDLE_DOWN = 17, // b position
    WMSG_MIDDLE_UP = 18,   // b position
    WMSG_HOVER = 19,       // the pointer rested 0.5 s on a control; b = its id
    WMSG_LOCALIZE = 20,
    WMSG_POINTER_ENTERED = 32,   // to the window: b = control id
    WMSG_POINTER_LEFT = 33,      // to the window: b = control id
    WMSG_FOCUS_GAINED = 34,      // to a control
    WMSG_FOCUS_LOST = 35,        // to a control; to a window (posted): Enter in an edit control, b = its id
    WMSG_CLICKED = 48,           // posted; b = control id
    WMSG_CHECK_CHANGED = 49,     // posted; a = new state (0 or 1), b = control id
    WMSG_EDIT_CHANGED = 50,      // posted; b = control id
    WMSG_SLIDER_MOVED = 51,      // posted; a = value as an integer, b = control id
    WMSG_EDIT_LEFT = 52,         // posted; b = control id
    WMSG_SELECTION_CHANGED = 53, // a list's or toolbar's selection; a = item index, b = control id
};

// Positions in message parameters, packed with PackPosition
// (engine/widget.h); read back signed, so that a pointer left of or below
// the window stays outside.
inline int UnpackGuiX(intptr_t b) { return static_cast<int16_t>(static_cast<uint16_t>(b & 0xFFFF)); }
inline int UnpackGuiY(intptr_t b) { return static_cast<int16_t>(static_cast<uint16_t>((b >> 16) & 0xFFFF)); }

// A window's message handler. Windows own their function and delete it
// through the virtual destructor (after kind 9 at the manager's end).
class cWindowFunction {
public:
    cWindowFunction() = default;
    virtual ~cWindowFunction();
    cWindowFunction(const cWindowFunction&) = delete;
    cWindowFunction& operator=(const cWindowFunction&) = delete;

    // For input kinds 1 means consumed; for the others the result is
    // ignored. The default: 1 draws the visible controls, 2 ticks them and
    // runs the hover timer, 3 and 4 go to the focused control, 5 tracks
    // hover, 6 presses and focuses, 7 releases, 11 hides the window, 15
    // re-reads the pointer, 16 drops focus and hover, 20 localises; every
    // other kind answers 0.
    virtual int OnWindowMessage(cWindow* window, int kind, intptr_t a, intptr_t b);
};

class cWindow : public std::enable_shared_from_this<cWindow> {
public:
    // A null function gets the default one. The window owns its function.
    cWindow(cGUI* owner, cWindowFunction* function);
    // Deletes every control, then the function.
    ~cWindow();
    cWindow(const cWindow&) = delete;
    cWindow& operator=(const cWindow&) = delete;

    // Index of the first control of that name, or the control count.
    int GetControlIndex(const std::string& name) const;
    // The control at the index; null out of range.
    cCtrl* GetControl(int index) const;
    // The first control of that name, or null.
    cCtrl* FindControl(const std::string& name) const;
    int GetControlCount() const { return static_cast<int>(m_vControls.size()); }

    // Nothing when already focused; else 35 to the old control and 34 to
    // the new one (each dispatched, so only to a visible, unignored one).
    // Null on either side is allowed.
    void SetFocusedControl(cCtrl* control);
    // Moves every control by the change, then stores the position.
    void SetPosition(float x, float y);
    // Reads the cursor and sends kind 5 with it to the window's function.
    void RefreshHover();
    // To the window's own function at once; 0 without one.
    int SendMessage(int kind, intptr_t a, intptr_t b);

    // A control's constructor appends it here.
    void AddControl(cCtrl* control) { m_vControls.push_back(control); }

    cGUI* m_pOwner;
    std::string m_sName;
    // In creation order; a control's id is its index. Owned.
    std::vector<cCtrl*> m_vControls;
    cCtrl* m_pFocused;
    cCtrl* m_pHovered;
    // Seconds left until the hover message; negative: off.
    float m_fHoverTimer;
    cWindowFunction* m_pFunction;
    // Input reaches the window only while set; a new window is inactive.
    bool m_bActive;
    // Blocks input below it; treated specially on show and hide.
    bool m_bModal;
    float m_fX;
    float m_fY;
};

} // namespace qim
