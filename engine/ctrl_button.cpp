/*
 * Draws a push button and turns a press followed by a release into a click message. Mouse messages
 * move m_iState, Render picks the picture from it, and the inherited setters call Refresh to keep
 * the caption on the frame.
 */
#include "engine/ctrl_button.h"

#include "engine/ctrl_feedback.h"
#include "engine/window.h"

namespace qim {

cButtonSysCtrl::cButtonSysCtrl(cWindow* owner, const std::string& name)
    : cFramedCtrl<cCtrl>(owner, name),
      m_iState(STATE_NORMAL),
      m_bSingleFrame(false) {
    m_Label.SetAlign(ALIGN_CENTER | ALIGN_MIDDLE, 0);
}

void cButtonSysCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (batch) {
        sRectF uv = m_Back.GetUVRect();
        // Each picture lies one UV height below the one before, and disabled overrides the state:
        // with y 0.75 and height 0.25, hovered is read at 0.25 and disabled at 0.
        if (!m_bSingleFrame)
            uv.y -= (m_iFlags & CTRL_DISABLED ? 3.0f : static_cast<float>(m_iState)) * uv.height;
        batch->AddFrame(m_Back.GetTexture(), uv, m_Back.GetUVBorder(), m_Back.GetRect(), m_Back.GetBorder(), true,
                        0xFFFFFFFFu);
    }
    m_Label.Render();
}

int cButtonSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    switch (msg) {
    case WMSG_LEFT_DOWN:
        PlayCtrlSound("click");
        m_iState = STATE_PRESSED;
        break;
    case WMSG_LEFT_UP:
        // The wheel arrives here too, and clicks a pressed button.
        if (m_iState == STATE_PRESSED) {
            // A release whose press began elsewhere finds another state and posts nothing.
            PostCtrlMessage(*this, WMSG_CLICKED, 0);
            m_iState = STATE_NORMAL;
        }
        break;
    case WMSG_POINTER_ENTERED:
        PlayCtrlSound("mouse_in");
        m_iState = STATE_HOVERED;
        break;
    case WMSG_POINTER_LEFT:
        // Leaving while pressed cancels the click.
        m_iState = STATE_NORMAL;
        break;
    default:
        break;
    }
    // The base still passes enter and leave on to the window's function.
    return cCtrl::OnCtrlMessage(msg, a, b);
}

void cButtonSysCtrl::Refresh() {
    const sRectF r = m_Back.GetRect();
    m_Label.SetRect(r.x, r.y, r.width, r.height, 0);
}

const char* cButtonSysCtrl::GetClassName() const { return "cButtonSysCtrl"; }

void cButtonSysCtrl::SetSingleFrame(bool single) { m_bSingleFrame = single; }

} // namespace qim
