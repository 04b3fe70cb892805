#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ctrl.h"
#include "engine/font.h"

namespace qim {

// One line of text laid out in a box. The text may carry "^" colour codes.
// Without a font the label keeps its last layout and draws nothing.
class cLabelCtrl : public cCtrl {
public:
    cLabelCtrl(cWindow* owner, const std::string& name);
    ~cLabelCtrl() override;

    void Render() override;
    // Lays the text out: Right beats Center, Top beats Middle; Left and
    // Bottom are the zero offsets. The text's left edge meets the text
    // rect's, and its lowest glyph bottom the text rect's bottom.
    void Refresh() override;
    void Move(float dx, float dy, int unused = 0) override;
    void SetRect(float x, float y, float w, float h, int unused = 0) override;
    // Only over the measured text, not the rest of the box.
    bool HitTest(float x, float y) const override;
    // The box.
    sRectF GetRect() const override;
    void SetColor(float r, float g, float b, int variant = 0) override;
    // The shown text; the first non-empty one stays the source text.
    void SetText(const std::string& text, int unused = 0) override;
    // The registry's font of the name; none for an unknown name.
    void SetFont(const std::string& fontName, int unused = 0) override;
    void SetAlign(int align, int unused = 0) override;
    const char* GetClassName() const override;

    virtual std::string GetShownText() const;
    virtual sRectF GetTextRect() const;
    virtual vec2 GetTextPosition() const;
    virtual std::shared_ptr<cFont> GetFont() const;
    virtual uint32_t GetColor() const;

    int GetAlign() const { return m_iAlign; }
    void SetColorValue(uint32_t argb) { m_uColor = argb; }

protected:
    sRectF m_Box;
    vec2 m_TextPosition;
    std::string m_sShownText;
    std::shared_ptr<cFont> m_pFont;
    uint32_t m_uColor;
    int32_t m_iAlign;
    sRectF m_TextRect;
};

} // namespace qim
