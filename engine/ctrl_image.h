#pragma once

#include <cstdint>
#include <string>

#include "engine/ctrl.h"
#include "engine/texture.h"

namespace qim {

// A textured rectangle. The game's toolbar items derive from it.
class cImageCtrl : public cCtrl {
public:
    cImageCtrl(cWindow* owner, const std::string& name);

    // One quad: the rect moved by the draw offset and grown by (scale - 1)
    // times its size on every side.
    void Render() override;
    void Move(float dx, float dy, int unused = 0) override;
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    bool HitTest(float x, float y) const override;
    sRectF GetRect() const override;
    // The registry's texture of the name; none for an unknown name.
    void SetTexture(const std::string& textureName, int part = 0) override;
    void SetColor(float r, float g, float b, int variant = 0) override;
    const char* GetClassName() const override;

    const sRectF& GetUVRect() const { return m_UVRect; }
    const cTexturePtr& GetTexture() const { return m_pTexture; }
    uint32_t GetColor() const { return m_uColor; }
    void SetColorValue(uint32_t argb) { m_uColor = argb; }
    // 1 draws the picture at its size; derived controls pulse it about its
    // centre.
    float GetScale() const { return m_fScale; }
    void SetScale(float scale) { m_fScale = scale; }

protected:
    sRectF m_Rect;
    sRectF m_UVRect;
    cTexturePtr m_pTexture;
    // Named but not found: what it draws is a plain quad.
    bool m_bTextureMissing = false;
    uint32_t m_uColor;
    float m_fScale;
};

} // namespace qim
