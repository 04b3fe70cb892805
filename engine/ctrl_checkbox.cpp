/*
 * Toggles a flag on a press, posts the change and draws the matching quarter of the texture.
 * SetChecked changes the flag silently; the message and the sounds come from OnCtrlMessage alone.
 */
#include "engine/ctrl_checkbox.h"

#include "engine/ctrl_feedback.h"
#include "engine/window.h"

namespace qim {

cCheckBoxSysCtrl::cCheckBoxSysCtrl(cWindow* owner, const std::string& name)
    : cCompositeCtrl<cCtrl, cImageCtrl>(owner, name),
      m_bChecked(false),
      m_bHovered(false),
      m_bRadio(false) {
    m_Label.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
    Refresh();
}

void cCheckBoxSysCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (batch) {
        sRectF uv = m_Back.GetUVRect();
        const float w = uv.width;
        const float h = uv.height;
        if (m_bHovered)
            uv.x += w;
        if (m_bChecked)
            uv.y -= h;
        batch->AddQuad(m_Back.GetTexture(), uv, m_Back.GetRect(), 0xFFFFFFFFu);
    }
    m_Label.Render();
}

int cCheckBoxSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_LEFT_DOWN) {
        // A checked radio box ignores the press, with no message or click sound; clearing it takes
        // a call to SetChecked.
        if (!(m_bRadio && m_bChecked)) {
            SetChecked(!m_bChecked);
            PostCtrlMessage(*this, WMSG_CHECK_CHANGED, m_bChecked ? 1 : 0);
            PlayCtrlSound("click");
        }
    } else if (msg == WMSG_POINTER_ENTERED) {
        PlayCtrlSound("mouse_in");
        m_bHovered = true;
    } else if (msg == WMSG_POINTER_LEFT) {
        m_bHovered = false;
    }
    return cCtrl::OnCtrlMessage(msg, a, b);
}

void cCheckBoxSysCtrl::Refresh() {
    // With (10, 10, 200, 20) the caption gets (30, 12, 180, 20) and the box becomes (10, 10, 20,
    // 20).
    const sRectF r = m_Back.GetRect();
    m_Label.SetRect(r.x + r.height, r.y + 2.0f, r.width - r.height, r.height, 0);
    m_Back.SetRect(r.x, r.y, r.height, r.height, 0);
}

// After Refresh the back part is only the square, so without the label's own test a press on the
// caption would miss.
bool cCheckBoxSysCtrl::HitTest(float x, float y) const { return m_Back.HitTest(x, y) || m_Label.HitTest(x, y); }

const char* cCheckBoxSysCtrl::GetClassName() const { return "cCheckBoxSysCtrl"; }

void cCheckBoxSysCtrl::SetChecked(bool checked) { m_bChecked = checked; }

bool cCheckBoxSysCtrl::IsChecked() const { return m_bChecked; }

void cCheckBoxSysCtrl::SetRadio(bool radio) { m_bRadio = radio; }

} // namespace qim
