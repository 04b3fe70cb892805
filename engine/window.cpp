/*
 * Routes window messages to a window's controls and keeps track of which one is hovered and which
 * has the focus. SendMessage hands each message to the window function, whose default switch
 * draws, ticks or forwards it. Pointer moves set the hovered control, and presses and releases
 * then act on it without testing the position again. Controls answer 0 for handled input, while
 * the window function answers 1 for consumed, so results are inverted on the way up.
 */
#include "engine/window.h"

#include "engine/ctrl.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/render_batch.h"
#include "engine/text_dictionary.h"
#include "platform/host/host.h"

namespace qim {

namespace {

// Seconds the pointer rests on a control before the hover message.
constexpr float kHoverDelay = 0.5f;

// Disabled controls pass this test: they still tick and receive pointer moves.
bool Usable(const cCtrl* control) {
    return control && control->TestFlags(CTRL_VISIBLE) && !control->TestFlags(CTRL_IGNORED);
}

int DrawControls(cWindow* window) {
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return 0;
    batch->Clear();
    // Disabled and ignored controls are drawn as well.
    for (cCtrl* control : window->m_vControls)
        if (control && control->TestFlags(CTRL_VISIBLE))
            control->Render();
    batch->Flush();
    return 0;
}

int Tick(cWindow* window, intptr_t a, intptr_t b) {
    // The index and the size read anew each pass keep the loop valid when a handler appends a
    // control.
    for (size_t i = 0; i < window->m_vControls.size(); ++i) {
        cCtrl* control = window->m_vControls[i];
        if (Usable(control))
            control->OnCtrlMessage(WMSG_TICK, a, b);
    }
    if (window->m_fHoverTimer >= 0.0f) {
        // Milliseconds as a float: 33 per tick brings 0.5 s down on the
        // 16th tick.
        window->m_fHoverTimer -= static_cast<float>(a) / 1000.0f;
        if (window->m_fHoverTimer <= 0.0f) {
            // Switched off before sending, so one rest gives one hover message; only a change of
            // hovered control starts the timer again.
            window->m_fHoverTimer = -1.0f;
            if (window->m_pHovered)
                window->SendMessage(WMSG_HOVER, 0, window->m_pHovered->GetId());
        }
    }
    return 0;
}

int PointerMoved(cWindow* window, intptr_t a, intptr_t b) {
    const float x = static_cast<float>(UnpackGuiX(b));
    const float y = static_cast<float>(UnpackGuiY(b));
    cCtrl* hit = nullptr;
    // Backwards, so that of overlapping controls the one created last wins. A disabled control can
    // be hit too and then shields those behind it.
    for (size_t i = window->m_vControls.size(); i-- > 0;) {
        cCtrl* control = window->m_vControls[i];
        if (!control || control->TestFlags(CTRL_IGNORED))
            continue;
        if (control->TestFlags(CTRL_VISIBLE) && control->HitTest(x, y)) {
            hit = control;
            break;
        }
    }
    if (hit != window->m_pHovered) {
        cCtrl* old = window->m_pHovered;
        // The new control counts as hovered before the messages go out, so
        // that a handler reading the window sees where the pointer is.
        window->m_pHovered = hit;
        window->m_fHoverTimer = hit ? kHoverDelay : -1.0f;
        if (old)
            old->DispatchMessage(WMSG_POINTER_LEFT, 0, 0);
        if (hit)
            hit->DispatchMessage(WMSG_POINTER_ENTERED, 0, 0);
    }
    // 1 stands for not handled, the answer kept when no control is hit; the return turns it into
    // 0, not consumed.
    int result = 1;
    if (Usable(hit))
        result = hit->OnCtrlMessage(WMSG_POINTER_MOVED, a, b);
    // A dragged control follows the pointer outside itself.
    if (window->m_pFocused && window->m_pFocused != window->m_pHovered)
        window->m_pFocused->DispatchMessage(WMSG_POINTER_MOVED, a, b);
    return result == 0 ? 1 : 0;
}

int LeftDown(cWindow* window, intptr_t a, intptr_t b) {
    // The press goes to the control found by the last pointer move, whatever position b holds.
    // Focus changes only if that control handles the press, so a click on empty space leaves it
    // where it was.
    cCtrl* hovered = window->m_pHovered;
    if (!hovered || hovered->TestFlags(CTRL_DISABLED))
        return 0;
    if (hovered->DispatchMessage(WMSG_LEFT_DOWN, a, b) != 0)
        return 0;
    window->SetFocusedControl(hovered);
    return 1;
}

int LeftUp(cWindow* window, intptr_t a, intptr_t b) {
    // Both are read before any message goes out, since a handler may change them. The focused
    // control gets the release even when the pointer has left it, which lets it end a drag; the
    // test below avoids telling one control twice.
    cCtrl* hovered = window->m_pHovered;
    cCtrl* focused = window->m_pFocused;
    if (hovered)
        hovered->DispatchMessage(WMSG_LEFT_UP, a, b);
    if (focused && focused != hovered)
        focused->DispatchMessage(WMSG_LEFT_UP, a, b);
    // Releases and wheel turns are never consumed: the screen sees them too.
    return 0;
}

int Covered(cWindow* window) {
    window->SetFocusedControl(nullptr);
    cCtrl* hovered = window->m_pHovered;
    // Cleared before the message, so a handler sees no hover. The next pointer message that hits a
    // control then counts as a fresh entry.
    window->m_pHovered = nullptr;
    window->m_fHoverTimer = -1.0f;
    if (hovered)
        hovered->DispatchMessage(WMSG_POINTER_LEFT, 0, 0);
    return 0;
}

int Localize(cWindow* window) {
    for (size_t i = 0; i < window->m_vControls.size(); ++i) {
        cCtrl* control = window->m_vControls[i];
        if (!control)
            continue;
        const std::string key = control->GetText();
        // The source text keeps the key, so every later locale uses it again.
        if (!key.empty() && key[0] == '[')
            control->SetText(GetLocalizedText(key), 0);
    }
    return 0;
}

} // namespace

cWindowFunction::~cWindowFunction() = default;

int cWindowFunction::OnWindowMessage(cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (!window)
        return 0;
    switch (kind) {
    case WMSG_RENDER:
        return DrawControls(window);
    case WMSG_TICK:
        return Tick(window, a, b);
    case WMSG_KEY_DOWN:
    case WMSG_CHAR:
        // A control's 0 (handled) becomes the window's 1 (consumed).
        if (window->m_pFocused && window->m_pFocused->DispatchMessage(kind, a, b) == 0)
            return 1;
        return 0;
    case WMSG_POINTER_MOVED:
        return PointerMoved(window, a, b);
    case WMSG_LEFT_DOWN:
        return LeftDown(window, a, b);
    case WMSG_LEFT_UP:
        return LeftUp(window, a, b);
    case WMSG_CLOSE:
        if (window->m_pOwner)
            window->m_pOwner->HideWindow(window->m_sName);
        return 0;
    case WMSG_UNCOVERED:
        // WMSG_COVERED dropped the hover, and the pointer may not move again by itself, so its
        // position is read now.
        window->RefreshHover();
        return 0;
    case WMSG_COVERED:
        return Covered(window);
    case WMSG_LOCALIZE:
        return Localize(window);
    default:
        return 0;
    }
}

// Two windows must not be given the same function, because each deletes its own.
cWindow::cWindow(cGUI* owner, cWindowFunction* function)
    : m_pOwner(owner),
      m_pFocused(nullptr),
      m_pHovered(nullptr),
      m_fHoverTimer(-1.0f),
      m_pFunction(function ? function : new cWindowFunction()),
      m_bActive(false),
      m_bModal(false),
      m_fX(0.0f),
      m_fY(0.0f) {}

cWindow::~cWindow() {
    m_pFocused = nullptr;
    m_pHovered = nullptr;
    for (cCtrl*& control : m_vControls) {
        delete control;
        control = nullptr;
    }
    // Deleted after the controls, so a message sent while they are being destroyed still finds a
    // function.
    delete m_pFunction;
    m_pFunction = nullptr;
}

int cWindow::GetControlIndex(const std::string& name) const {
    for (size_t i = 0; i < m_vControls.size(); ++i)
        if (m_vControls[i] && m_vControls[i]->GetName() == name)
            return static_cast<int>(i);
    // With three controls an unknown name gives 3, which GetControl rejects as out of range;
    // FindControl relies on this to return null.
    return GetControlCount();
}

cCtrl* cWindow::GetControl(int index) const {
    if (index < 0 || index >= GetControlCount())
        return nullptr;
    return m_vControls[static_cast<size_t>(index)];
}

cCtrl* cWindow::FindControl(const std::string& name) const { return GetControl(GetControlIndex(name)); }

void cWindow::SetFocusedControl(cCtrl* control) {
    if (control == m_pFocused)
        return;
    cCtrl* old = m_pFocused;
    m_pFocused = control;
    if (old)
        old->DispatchMessage(WMSG_FOCUS_LOST, 0, 0);
    // The old control's handler may have moved the focus elsewhere; the control asked for is then
    // not told that it gained it.
    if (control && m_pFocused == control)
        control->DispatchMessage(WMSG_FOCUS_GAINED, 0, 0);
}

void cWindow::SetPosition(float x, float y) {
    // Controls are shifted by the difference: from (10, 20) to (15, 15) each moves by 5 and -5.
    // The old position must stay stored until then.
    const float dx = x - m_fX;
    const float dy = y - m_fY;
    for (size_t i = 0; i < m_vControls.size(); ++i)
        if (m_vControls[i])
            m_vControls[i]->Move(dx, dy, 0);
    m_fX = x;
    m_fY = y;
}

void cWindow::RefreshHover() {
    plat::POINT point{0, 0};
    if (!plat::GetCursorPos(point))
        return;
    // Screen to client pixels first, then the owner converts those to the units used for hit
    // tests.
    plat::ScreenToClient(g_Platform.m_hWnd, point);
    int x = point.x;
    int y = point.y;
    if (m_pOwner)
        m_pOwner->ScreenToVirtual(x, y);
    SendMessage(WMSG_POINTER_MOVED, 0, PackPosition(x, y));
}

int cWindow::SendMessage(int kind, intptr_t a, intptr_t b) {
    return m_pFunction ? m_pFunction->OnWindowMessage(this, kind, a, b) : 0;
}

} // namespace qim
