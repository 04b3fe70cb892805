/*
 * Keeps a screen rectangle and a texture rectangle, each with its border sizes, and hands them to
 * the render batch as one frame per draw. Setters that change the place on screen store their
 * values first and then call Refresh, so that a derived class can lay itself out from the new
 * ones. The texture rectangle, colour and inner flag are read when drawing and need no Refresh.
 */
#include "engine/ctrl_frame.h"

#include "engine/draw_texture.h"

namespace qim {

cFrameCtrl::cFrameCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name),
      m_bDrawInner(true),
      m_Rect{0.0f, 0.0f, 0.0f, 0.0f},
      m_UVRect{0.0f, 0.0f, 1.0f, 1.0f},
      m_Border{0.0f, 0.0f},
      m_UVBorder{0.0f, 0.0f},
      m_uColor(0xFFFFFFFFu) {}

void cFrameCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return;
    if (m_bTextureMissing)
        NoteMissingTextureDraw();
    batch->AddFrame(m_pTexture, m_UVRect, m_UVBorder, m_Rect, m_Border, m_bDrawInner, m_uColor);
}

void cFrameCtrl::Move(float dx, float dy, int) {
    m_Rect.x += dx;
    m_Rect.y += dy;
    Refresh();
}

void cFrameCtrl::SetRect(float x, float y, float w, float h, int) {
    m_Rect = sRectF{x, y, w, h};
    Refresh();
}

void cFrameCtrl::SetUVRect(float u, float v, float w, float h, int) { m_UVRect = sRectF{u, v, w, h}; }

void cFrameCtrl::SetFrame(float x, float y, float w, float h, float borderX, float borderY, int) {
    m_Rect = sRectF{x, y, w, h};
    m_Border = vec2{borderX, borderY};
    Refresh();
}

void cFrameCtrl::SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int) {
    m_UVRect = sRectF{u, v, w, h};
    m_UVBorder = vec2{borderU, borderV};
}

bool cFrameCtrl::HitTest(float x, float y) const { return IsInsideRect(m_Rect, x, y); }

sRectF cFrameCtrl::GetRect() const { return m_Rect; }

// An empty name leaves the missing flag clear even when no texture results, so Render does not
// note it as missing.
void cFrameCtrl::SetTexture(const std::string& textureName, int) {
    m_pTexture = FindDrawTexture(textureName, "cFrameCtrl::SetTexture");
    m_bTextureMissing = !m_pTexture && !textureName.empty();
}

void cFrameCtrl::SetColor(float r, float g, float b, int) { m_uColor = MakeCtrlColor(r, g, b); }

const char* cFrameCtrl::GetClassName() const { return "cFrameCtrl"; }

void cFrameCtrl::SetDrawInner(bool draw) { m_bDrawInner = draw; }

} // namespace qim
