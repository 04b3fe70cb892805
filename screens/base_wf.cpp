/*
 * Fades windows by driving one value, m_fCurrent, from their messages. The shown and close
 * messages only start a run toward 1 or 0; ticks move the value, and a tick that finds it at 0
 * hides the window. Below 1 the value sets both the opacity and the scale of the drawing. IsReady
 * is worked out from the same run, so a window function that asks it stops reacting as soon as its
 * close begins. Small helpers for the pause counter and for control texts and names follow.
 */
#include "screens/base_wf.h"

#include <cmath>

#include "app/middle.h"
#include "engine/ctrl.h"
#include "engine/draw2d.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/math2d.h"
#include "engine/render.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"

namespace {

qim::Matrix4 Identity() {
    qim::Matrix4 m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// A uniform scale about the point.
qim::Matrix4 ScaleAbout(float s, float cx, float cy) {
    qim::Matrix4 m = Identity();
    m.m[0][0] = s;
    m.m[1][1] = s;
    // The shift keeps the point in place: for cx 400 and s 1.1, 400 * 1.1 - 40 is 400 again.
    m.m[3][0] = cx * (1.0f - s);
    m.m[3][1] = cy * (1.0f - s);
    return m;
}

} // namespace

cBaseWF::cBaseWF()
    : m_fFrom(0.0f),
      m_fTarget(0.0f),
      m_fCurrent(0.0f),
      m_fSpeed(2.0f),
      m_fElapsed(0.0f),
      m_fDuration(0.0f),
      m_bBroken(false) {}

void cBaseWF::StartAnimation(float target) {
    m_fFrom = m_fCurrent;
    m_fTarget = target;
    m_fElapsed = 0.0f;
    // Time follows the distance left: at speed 2 a full fade takes 0.5 seconds, while closing a
    // window that has only reached 0.4 takes 0.2.
    m_fDuration = std::fabs(target - m_fCurrent) / m_fSpeed;
    // A run this short is finished at once. Duration and elapsed time are then both 0, so the tick
    // skips its step and never divides by zero.
    if (m_fDuration < 0.0001f) {
        m_fDuration = 0.0f;
        m_fCurrent = target;
    }
}

int cBaseWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    qim::cGUI* gui = window ? window->m_pOwner : nullptr;
    switch (kind) {
    case qim::WMSG_RENDER:
        if (m_fCurrent < 1.0f && qim::g_pRender && gui) {
            qim::SetModulateColor(qim::MakeColor(1.0f, 1.0f, 1.0f, m_fCurrent));
            // The scale runs from 1.1 at 0 through 1.05 at half opacity to 1 at full.
            RenderScaled(window, kind, a, b, 1.1f - 0.1f * m_fCurrent);
            // Without this, whatever is drawn next would take on the window's opacity.
            qim::SetModulateColor(0xFFFFFFFFu);
            return 0;
        }
        break;
    case qim::WMSG_TICK:
        if (m_fElapsed != m_fDuration) {
            m_fElapsed += static_cast<float>(a) / 1000.0f;
            if (m_fElapsed >= m_fDuration) {
                // Copying the duration makes the exact comparison above fail from now on, which
                // ends the run; copying the target lets the test for 0 below be exact too.
                m_fElapsed = m_fDuration;
                m_fCurrent = m_fTarget;
            } else {
                m_fCurrent = m_fFrom + (m_fTarget - m_fFrom) * m_fElapsed / m_fDuration;
            }
        }
        if (m_fCurrent == 0.0f && gui)
            gui->HideWindow(window->m_sName);
        break;
    case qim::WMSG_KEY_DOWN:
        if (!IsReady() && a == plat::VK_ESCAPE && gui) {
            gui->CloseWindow(window->m_sName);
            return 1;
        }
        break;
    case qim::WMSG_SHOWN:
        StartAnimation(1.0f);
        break;
    case qim::WMSG_CLOSE:
        // The window stays up, fading, until the tick finds it closed.
        StartAnimation(0.0f);
        return 0;
    case qim::WMSG_HIDDEN:
        if (g_pMiddle && window)
            g_pMiddle->OnMessageBoxResult(window->m_sName);
        break;
    default:
        break;
    }
    return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}

int cBaseWF::RenderScaled(qim::cWindow* window, int kind, intptr_t a, intptr_t b, float scale) {
    qim::cGUI* gui = window ? window->m_pOwner : nullptr;
    if (!qim::g_pRender || !gui)
        return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
    qim::g_pRender->SetMatrix(ScaleAbout(scale, gui->GetVirtualWidth() / 2.0f, gui->GetVirtualHeight() / 2.0f),
                              qim::MATRIX_WORLD);
    qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
    // Identity is set, not the matrix from before the call, so a caller with its own world matrix
    // must set it again.
    qim::g_pRender->SetMatrix(Identity(), qim::MATRIX_WORLD);
    return 0;
}

int cBaseWF::ReportError(qim::cWindow* window, const std::string& text) {
    m_bBroken = true;
    if (!text.empty())
        qim::Log("GUI", QIM_LOG_WARNING, "[%s] %s", window ? window->m_sName : std::string(), text);
    return 0;
}

// Only an unfinished run toward 0 counts as closing. A window resting at 0 is ready, so its
// handler can already work before the first showing.
bool cBaseWF::IsReady() const { return !m_bBroken && !(m_fCurrent != m_fTarget && m_fTarget == 0.0f); }

void RaisePauseCounter() {
    if (!qim::g_pGame)
        return;
    ++qim::g_pGame->m_iPauseCounter;
    if (qim::g_pGame->m_iPauseCounter < 0)
        qim::g_pGame->m_iPauseCounter = 0;
}

void LowerPauseCounter() {
    // Stopping at 0 keeps a surplus call from cancelling a later raise.
    if (qim::g_pGame && qim::g_pGame->m_iPauseCounter > 0)
        --qim::g_pGame->m_iPauseCounter;
}

std::string LocalizedSourceText(const qim::cCtrl* ctrl) {
    if (!ctrl)
        return std::string();
    const std::string source = ctrl->GetText();
    if (!source.empty() && source[0] == '[')
        return qim::GetLocalizedText(source);
    return source;
}

std::string ControlNameAt(const qim::cWindow* window, intptr_t index) {
    if (!window || index < 0)
        return std::string();
    qim::cCtrl* ctrl = window->GetControl(static_cast<int>(index));
    return ctrl ? ctrl->GetName() : std::string();
}
