/*
 * Runs the question box from loading to answer. The load message stores the window and works out
 * two places for "ok"; until then the setters refuse with 1. Keys are turned into posted clicks,
 * so keyboard and mouse share one path that closes the window and records the result. Showing and
 * hiding raise and lower the pause counter as a pair. The box owns its current action and deletes
 * it when replaced or destroyed.
 */
#include "screens/message_box_wf.h"

#include <algorithm>

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/format.h"
#include "engine/gui.h"
#include "engine/str_utils.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"

cMessageBoxWF::cMessageBoxWF()
    : m_iResult(kMessageBoxCancel),
      m_pWindow(nullptr),
      m_pAction(nullptr),
      m_OkBeside{0.0f, 0.0f, 0.0f, 0.0f},
      m_OkAlone{0.0f, 0.0f, 0.0f, 0.0f} {}

cMessageBoxWF::~cMessageBoxWF() { delete m_pAction; }

int cMessageBoxWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady()) {
        switch (kind) {
        case qim::WMSG_KEY_DOWN:
            if (a == plat::VK_RETURN) {
                PostClick(window, "ok");
            } else if (a == plat::VK_ESCAPE) {
                // With "cancel" hidden, Escape answers "ok", so a box with one button can still be
                // closed by that key.
                qim::cCtrl* cancel = FindWindowControl(window, "cancel");
                PostClick(window, cancel && cancel->TestFlags(qim::CTRL_VISIBLE) ? "cancel" : "ok");
            }
            break;
        case qim::WMSG_SHOWN:
            RaisePauseCounter();
            break;
        case qim::WMSG_LOADED:
            m_pWindow = window;
            PlaceLoneButton(window);
            break;
        case qim::WMSG_HIDDEN:
            LowerPauseCounter();
            break;
        case qim::WMSG_CLICKED:
            // A click on any control closes the box, but only "ok" and "cancel" change the result.
            if (window && window->m_pOwner)
                window->m_pOwner->CloseWindow(window->m_sName);
            if (window && b == window->GetControlIndex("ok"))
                m_iResult = kMessageBoxOk;
            else if (window && b == window->GetControlIndex("cancel"))
                m_iResult = kMessageBoxCancel;
            break;
        default:
            break;
        }
    }
    // The base receives every message, also those skipped above because the box was not ready.
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

int cMessageBoxWF::SetIcon(const std::string& image, const std::string& icon) {
    if (!m_pWindow)
        return 1;
    if (qim::cCtrl* ctrl = FindWindowControl(m_pWindow, "image"))
        ctrl->SetTexture(image);
    if (qim::cCtrl* ctrl = FindWindowControl(m_pWindow, "icon"))
        ctrl->SetTexture(icon);
    return 0;
}

int cMessageBoxWF::SetText(const std::string& text, const std::string& title) {
    if (!m_pWindow)
        return 1;
    if (qim::cCtrl* ctrl = FindWindowControl(m_pWindow, "title"))
        ctrl->SetText(title);
    if (qim::cCtrl* ctrl = FindWindowControl(m_pWindow, "text")) {
        ctrl->SetText(text);
        return 0;
    }
    // Without a single "text" control the text is spread over "line0", "line1" and so on. The loop
    // ends at the first missing control, so their numbers must have no gap. Controls beyond the
    // text are emptied, clearing an earlier question: two lines in three controls leave "line2"
    // blank. Lines beyond the controls are dropped.
    const std::vector<std::string> lines = qim::SplitString(text, "\n");
    for (size_t i = 0;; ++i) {
        qim::cCtrl* line = FindWindowControl(m_pWindow, qim::Format("line%i", static_cast<int>(i)));
        if (!line)
            break;
        line->SetText(i < lines.size() ? lines[i] : std::string());
    }
    return 0;
}

int cMessageBoxWF::SetButtons(const std::string& ok, const std::string& cancel) {
    if (!m_pWindow)
        return 1;
    qim::cCtrl* cancelButton = FindWindowControl(m_pWindow, "cancel");
    if (cancelButton) {
        cancelButton->Show(!cancel.empty());
        cancelButton->SetText(cancel);
    }
    if (qim::cCtrl* ctrl = FindWindowControl(m_pWindow, "ok")) {
        ctrl->SetText(ok);
        // The place is set again on every call, since the same box may have one button now and two
        // the next time.
        const qim::sRectF& r = cancelButton && cancel.empty() ? m_OkAlone : m_OkBeside;
        ctrl->SetRect(r.x, r.y, r.width, r.height);
    }
    return 0;
}

void cMessageBoxWF::PlaceLoneButton(qim::cWindow* window) {
    qim::cCtrl* ok = FindWindowControl(window, "ok");
    if (!ok)
        return;
    // Both places start equal, so a window without "cancel" keeps "ok" where it was.
    m_OkBeside = m_OkAlone = ok->GetRect();
    if (qim::cCtrl* cancel = FindWindowControl(window, "cancel")) {
        const qim::sRectF other = cancel->GetRect();
        // Taking the outer edges makes the order of the buttons irrelevant. With "ok" at 100 and
        // "cancel" at 220, both 80 wide, the span is 100 to 300 and the lone "ok" goes to 160.
        const float left = std::min(m_OkBeside.x, other.x);
        const float right = std::max(m_OkBeside.x + m_OkBeside.width, other.x + other.width);
        m_OkAlone.x = (left + right - m_OkBeside.width) / 2.0f;
    }
}

void cMessageBoxWF::SetAction(MessageBoxAction* action) {
    // Setting the same action again must not delete it, or the box would keep a dangling pointer.
    // Null just drops the current one.
    if (action == m_pAction)
        return;
    delete m_pAction;
    m_pAction = action;
}

void RestartLevelAction::Run() {
    // Does nothing when there is no level to restart.
    if (cMagicWidget* level = GetMagicWidget())
        level->BeginLevel();
}

void EscapeLevelAction::Run() {
    if (g_pMiddle)
        g_pMiddle->SwitchWidget("map", "level");
}
