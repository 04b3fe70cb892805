/*
 * Draws one textured quad from a stored rectangle, applying the draw offset and the scale only
 * inside Render. Texture rectangle, colour and scale are picked up by the next draw, without a
 * Refresh.
 */
#include "engine/ctrl_image.h"

#include "engine/draw_texture.h"

namespace qim {

cImageCtrl::cImageCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name),
      m_Rect{0.0f, 0.0f, 0.0f, 0.0f},
      m_UVRect{0.0f, 0.0f, 1.0f, 1.0f},
      m_uColor(0xFFFFFFFFu),
      m_fScale(1.0f) {}

void cImageCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return;
    // The growth on each side as a share of the size. With x 10, width 100 and scale 1.2 the quad
    // starts at -10 and is 140 wide, so its centre stays at 60.
    const float s = m_fScale - 1.0f;
    const sRectF rect{m_Offset.x + m_Rect.x - s * m_Rect.width, m_Offset.y + m_Rect.y - s * m_Rect.height,
                      m_Rect.width + 2.0f * s * m_Rect.width, m_Rect.height + 2.0f * s * m_Rect.height};
    if (m_bTextureMissing)
        NoteMissingTextureDraw();
    batch->AddQuad(m_pTexture, m_UVRect, rect, m_uColor);
}

void cImageCtrl::Move(float dx, float dy, int) {
    m_Rect.x += dx;
    m_Rect.y += dy;
    Refresh();
}

void cImageCtrl::SetRect(float x, float y, float w, float h, int) {
    m_Rect = sRectF{x, y, w, h};
    Refresh();
}

void cImageCtrl::SetUVRect(float u, float v, float w, float h, int) { m_UVRect = sRectF{u, v, w, h}; }

// Tests the stored rectangle: neither scale nor draw offset moves the area the pointer hits.
bool cImageCtrl::HitTest(float x, float y) const { return IsInsideRect(m_Rect, x, y); }

sRectF cImageCtrl::GetRect() const { return m_Rect; }

void cImageCtrl::SetTexture(const std::string& textureName, int) {
    m_pTexture = FindDrawTexture(textureName, "cImageCtrl::SetTexture");
    m_bTextureMissing = !m_pTexture && !textureName.empty();
}

void cImageCtrl::SetColor(float r, float g, float b, int) { m_uColor = MakeCtrlColor(r, g, b); }

const char* cImageCtrl::GetClassName() const { return "cImageCtrl"; }

} // namespace qim
