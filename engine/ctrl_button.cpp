#include "engine/ctrl_button.h"

#include "engine/ctrl_feedback.h"
#include "engine/window.h"

namespace qim {

cButtonSysCtrl::cButtonSysCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name), m_iState(STATE_NORMAL), m_Caption(nullptr, ""), m_Frame(nullptr, ""),
      m_bSingleFrame(false) {
    m_Caption.SetAlign(ALIGN_CENTER | ALIGN_MIDDLE, 0);
}

void cButtonSysCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (batch) {
        sRectF uv = m_Frame.GetUVRect();
        if (!m_bSingleFrame)
            uv.y -= (m_iFlags & CTRL_DISABLED ? 3.0f : static_cast<float>(m_iState)) * uv.height;
        batch->AddFrame(m_Frame.GetTexture(), uv, m_Frame.GetUVBorder(), m_Frame.GetRect(), m_Frame.GetBorder(), true,
                        0xFFFFFFFFu);
    }
    m_Caption.Render();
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
    return cCtrl::OnCtrlMessage(msg, a, b);
}

void cButtonSysCtrl::Refresh() {
    const sRectF r = m_Frame.GetRect();
    m_Caption.SetRect(r.x, r.y, r.width, r.height, 0);
}

void cButtonSysCtrl::Move(float dx, float dy, int unused) {
    m_Caption.Move(dx, dy, unused);
    m_Frame.Move(dx, dy, unused);
    Refresh();
}

void cButtonSysCtrl::SetRect(float x, float y, float w, float h, int unused) {
    m_Frame.SetRect(x, y, w, h, unused);
    Refresh();
}

void cButtonSysCtrl::SetUVRect(float u, float v, float w, float h, int unused) {
    m_Frame.SetUVRect(u, v, w, h, unused);
}

void cButtonSysCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused) {
    m_Frame.SetFrame(x, y, w, h, borderX, borderY, unused);
    Refresh();
}

void cButtonSysCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused) {
    m_Frame.SetUVFrame(u, v, w, h, borderU, borderV, unused);
}

bool cButtonSysCtrl::HitTest(float x, float y) const { return m_Frame.HitTest(x, y); }

sRectF cButtonSysCtrl::GetRect() const { return m_Frame.GetRect(); }

void cButtonSysCtrl::SetTexture(const std::string& textureName, int part) { m_Frame.SetTexture(textureName, part); }

void cButtonSysCtrl::SetColor(float r, float g, float b, int variant) { m_Caption.SetColor(r, g, b, variant); }

void cButtonSysCtrl::SetText(const std::string& text, int unused) {
    m_Caption.SetText(text, unused);
    Refresh();
    cCtrl::SetText(text, unused);
}

void cButtonSysCtrl::SetFont(const std::string& fontName, int unused) {
    m_Caption.SetFont(fontName, unused);
    Refresh();
}

void cButtonSysCtrl::SetAlign(int align, int unused) {
    m_Caption.SetAlign(align, unused);
    Refresh();
}

const char* cButtonSysCtrl::GetClassName() const { return "cButtonSysCtrl"; }

void cButtonSysCtrl::SetSingleFrame(bool single) { m_bSingleFrame = single; }

} // namespace qim
