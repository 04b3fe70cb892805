#pragma once

// The GUI window manager: every window by name, the stack of shown windows,
// drawing them on the 1366 by 768 virtual screen, routing input to them from
// the top, posted messages delivered once per fixed tick, and the conversion
// of client pixels into GUI units (x right, y up from the bottom).
//
// Handlers may show, hide, create and post during any walk over the shown
// windows: a walk goes over the windows shown when it began, holds each one
// while its handler runs, and skips a window that an earlier handler of the
// same walk hid.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "engine/render.h"
#include "engine/window.h"

namespace qim {

class cGUI {
public:
    cGUI(float width, float height);
    // Drops the shown list and the posted messages, sends 9 to every window,
    // then lets the windows go.
    ~cGUI();
    cGUI(const cGUI&) = delete;
    cGUI& operator=(const cGUI&) = delete;

    // A new window under the name (a default function when null), replacing
    // an older one of that name, which lives on only while the shown list
    // holds it; then 8 to the new window.
    cWindow* CreateWindow(const std::string& name, cWindowFunction* function);
    // A modal window first covers (16) the shown windows from the top down to
    // the first modal one; a window not yet shown goes on top, one already
    // shown keeps its place; then 10 and 15.
    void ShowWindow(const std::string& name);
    // 16, then a modal window uncovers (15) the windows below it down to the
    // next modal one, then 14, then it leaves the shown list.
    void HideWindow(const std::string& name);
    // 11 to the window (the default handler hides it).
    void CloseWindow(const std::string& name);
    bool IsWindowShown(const std::string& name) const;
    bool IsWindowShown(const cWindow* window) const;

    // The window registered under the name, or null.
    cWindow* FindWindow(const std::string& name) const;
    // Name order: the first window, and the one after a window (null after
    // the last or for a window that is not registered).
    cWindow* GetFirstWindow() const;
    cWindow* GetNextWindow(const cWindow* window) const;

    // Queued for the next Update. A message for a window that is gone or has
    // been replaced by name by then is dropped.
    void PostMessage(cWindow* window, int kind, intptr_t a, intptr_t b);
    // To the window registered under the name, at once; its function's
    // answer, 0 without a function. An unknown name gives 0 and a warning.
    int SendMessage(const std::string& name, int kind, intptr_t a, intptr_t b);

    // 1 to every shown window from the bottom, between the 2D set-ups of
    // the virtual screen and of the window's pixels.
    void Render();
    // Once per fixed tick with dt = 1/30: delivers every posted message
    // (also those posted meanwhile), posts the next tick (2) to every shown
    // window, and runs the caret clock. A tick is not delivered to a window
    // that was hidden after it was posted.
    void Update(float dt);
    // The client rectangle; every control of every window is re-anchored.
    void Resize(const sIntRect& rect);
    // 20 to every window in name order, shown or not.
    void Localize();

    // Client pixels to GUI units in place (x right, y up from the bottom).
    void ScreenToVirtual(int& x, int& y) const;

    // Each true when a shown window consumed the input.
    bool OnKeyDown(int key);
    bool OnChar(int character);
    bool OnMouseMove(int x, int y);
    bool OnMouseButton(int x, int y, int button, bool up);
    bool OnMouseWheel(float delta);
    // One input message to the shown windows from the top: active windows
    // with a function get it, an answer of 1 consumes it, and a modal window
    // ends the walk as consumed whatever it answered.
    bool RouteInput(int kind, intptr_t a, intptr_t b);

    float GetVirtualWidth() const { return m_fVirtualWidth; }
    float GetVirtualHeight() const { return m_fVirtualHeight; }
    const sIntRect& GetViewport() const { return m_Viewport; }
    bool IsCaretVisible() const { return m_bCaretVisible; }
    bool HasShownWindows() const { return !m_Shown.empty(); }

    typedef std::map<std::string, std::shared_ptr<cWindow>> WindowMap;
    typedef std::list<std::shared_ptr<cWindow>> ShownList;
    const WindowMap& GetWindows() const { return m_Windows; }
    // Bottom first, top last.
    const ShownList& GetShownWindows() const { return m_Shown; }
    size_t GetPostedCount() const { return m_Posted.size(); }

private:
    struct cPosted {
        int m_iKind;
        std::weak_ptr<cWindow> m_pWindow;
        intptr_t m_iA;
        intptr_t m_iB;
        // The tick of Update: only for a window still shown at delivery.
        bool m_bWhileShown;
    };

    std::shared_ptr<cWindow> FindShared(const std::string& name) const;
    // Sends to the window's function; 0 without one.
    static int Send(cWindow* window, int kind, intptr_t a, intptr_t b);

    std::list<cPosted> m_Posted;
    WindowMap m_Windows;
    ShownList m_Shown;
    float m_fVirtualWidth;
    float m_fVirtualHeight;
    sIntRect m_Viewport;
    bool m_bCaretVisible;
    float m_fCaretClock;
};

} // namespace qim
