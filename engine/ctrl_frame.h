#pragma once

#include <cstdint>
#include <string>

#include "engine/ctrl.h"
#include "engine/texture.h"

namespace qim {

// A nine-part frame from a texture: the corners keep their border sizes, the
// edges stretch along one axis, the centre (when drawn) along both.
class cFrameCtrl : public cCtrl {
public:
    cFrameCtrl(cWindow* owner, const std::string& name);

    void Render() override;
    void Move(float dx, float dy, int unused = 0) override;
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    // The rect with its border sizes in GUI units.
    void SetFrame(float x, float y, float w, float h, float borderX, float borderY, int unused = 0) override;
    // The UV rect with its border sizes in texture coordinates.
    void SetUVFrame(float u, float v, float w, float h, float borderU, float borderV, int unused = 0) override;
    bool HitTest(float x, float y) const override;
    sRectF GetRect() const override;
    void SetTexture(const std::string& textureName, int part = 0) override;
    void SetColor(float r, float g, float b, int variant = 0) override;
    const char* GetClassName() const override;

    // Whether the centre part is drawn (the script's drawFrameCtrlInnerRect).
    virtual void SetDrawInner(bool draw);

    bool GetDrawInner() const { return m_bDrawInner; }
    const sRectF& GetUVRect() const { return m_UVRect; }
    const vec2& GetBorder() const { return m_Border; }
    const vec2& GetUVBorder() const { return m_UVBorder; }
    const cTexturePtr& GetTexture() const { return m_pTexture; }
    uint32_t GetColor() const { return m_uColor; }
    void SetColorValue(uint32_t argb) { m_uColor = argb; }

protected:
    cTexturePtr m_pTexture;
    // Named but not found: what it draws is a plain quad.
    bool m_bTextureMissing = false;
    bool m_bDrawInner;
    sRectF m_Rect;
    sRectF m_UVRect;
    vec2 m_Border;
    vec2 m_UVBorder;
    uint32_t m_uColor;
};

} // namespace qim
