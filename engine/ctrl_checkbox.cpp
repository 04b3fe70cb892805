#include "engine/ctrl_checkbox.h"

#include "engine/ctrl_feedback.h"
#include "engine/window.h"

namespace qim {

cCheckBoxSysCtrl::cCheckBoxSysCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name), m_Caption(nullptr, ""), m_Box(nullptr, ""), m_bChecked(false), m_bHovered(false),
      m_bRadio(false) {
    m_Caption.SetAlign(ALIGN_LEFT | ALIGN_MIDDLE, 0);
    Refresh();
}

void cCheckBoxSysCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (batch) {
        sRectF uv = m_Box.GetUVRect();
        const float w = uv.width;
        const float h = uv.height;
        if (m_bHovered)
            uv.x += w;
        if (m_bChecked)
            uv.y -= h;
        batch->AddQuad(m_Box.GetTexture(), uv, m_Box.GetRect(), 0xFFFFFFFFu);
    }
    m_Caption.Render();
}

int cCheckBoxSysCtrl::OnCtrlMessage(int msg, intptr_t a, intptr_t b) {
    if (msg == WMSG_LEFT_DOWN) {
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
    const sRectF r = m_Box.GetRect();
    m_Caption.SetRect(r.x + r.height, r.y + 2.0f, r.width - r.height, r.height, 0);
    m_Box.SetRect(r.x, r.y, r.height, r.height, 0);
}

void cCheckBoxSysCtrl::Move(float dx, float dy, int unused) {
    m_Box.Move(dx, dy, unused);
    m_Caption.Move(dx, dy, unused);
    Refresh();
}

void cCheckBoxSysCtrl::SetRect(float x, float y, float w, float h, int unused) {
    m_Box.SetRect(x, y, w, h, unused);
    Refresh();
}

void cCheckBoxSysCtrl::SetUVRect(float u, float v, float w, float h, int unused) {
    m_Box.SetUVRect(u, v, w, h, unused);
}

bool cCheckBoxSysCtrl::HitTest(float x, float y) const { return m_Box.HitTest(x, y) || m_Caption.HitTest(x, y); }

sRectF cCheckBoxSysCtrl::GetRect() const { return m_Box.GetRect(); }

void cCheckBoxSysCtrl::SetTexture(const std::string& textureName, int part) { m_Box.SetTexture(textureName, part); }

void cCheckBoxSysCtrl::SetColor(float r, float g, float b, int variant) { m_Caption.SetColor(r, g, b, variant); }

void cCheckBoxSysCtrl::SetText(const std::string& text, int unused) {
    m_Caption.SetText(text, unused);
    Refresh();
    cCtrl::SetText(text, unused);
}

void cCheckBoxSysCtrl::SetFont(const std::string& fontName, int unused) {
    m_Caption.SetFont(fontName, unused);
    Refresh();
}

void cCheckBoxSysCtrl::SetAlign(int align, int unused) {
    m_Caption.SetAlign(align, unused);
    Refresh();
}

const char* cCheckBoxSysCtrl::GetClassName() const { return "cCheckBoxSysCtrl"; }

void cCheckBoxSysCtrl::SetChecked(bool checked) { m_bChecked = checked; }

bool cCheckBoxSysCtrl::IsChecked() const { return m_bChecked; }

void cCheckBoxSysCtrl::SetRadio(bool radio) { m_bRadio = radio; }

} // namespace qim
