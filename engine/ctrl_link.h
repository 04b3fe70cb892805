#pragma once

#include <string>

#include "engine/ctrl_label.h"
#include "engine/math2d.h"

namespace qim {

// A text that takes its hover colour under the pointer and posts 48 (b =
// its id) on every release it gets: over its text, and anywhere in the
// window while it holds the window's focus.
class cLinkSysCtrl : public cLabelCtrl {
public:
    cLinkSysCtrl(cWindow* owner, const std::string& name);

    int OnCtrlMessage(int msg, intptr_t a, intptr_t b) override;
    void SetUVRect(float u, float v, float w, float h, int unused = 0) override;
    void SetTexture(const std::string& textureName, int part = 0) override;
    // Variant 0 the normal colour, any other the hover colour; the one in
    // use shows at once.
    void SetColor(float r, float g, float b, int variant = 0) override;
    const char* GetClassName() const override;

    bool IsHovered() const { return m_bHovered; }
    const vec4& GetNormalColor() const { return m_NormalColor; }
    const vec4& GetHoverColor() const { return m_HoverColor; }

protected:
    void ApplyColor(const vec4& color);

    vec4 m_NormalColor;
    vec4 m_HoverColor;
    bool m_bHovered;
};

} // namespace qim
