/*
 * Lays out one line of text in a box and draws it from the stored result. Changes of box, font or
 * alignment run Refresh, which measures the text and sets both the text rectangle, used for hit
 * tests, and the drawing position, used by Render.
 */
#include "engine/ctrl_label.h"

namespace qim {

cLabelCtrl::cLabelCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name),
      m_Box{0.0f, 0.0f, 0.0f, 0.0f},
      m_TextPosition{0.0f, 0.0f},
      m_uColor(0xFFFFFFFFu),
      m_iAlign(ALIGN_LEFT | ALIGN_BOTTOM),
      m_TextRect{0.0f, 0.0f, 0.0f, 0.0f} {}

cLabelCtrl::~cLabelCtrl() = default;

void cLabelCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return;
    // The batch gets a pointer to this copy, so nothing it writes there can change the label's own
    // colour for the next draw.
    uint32_t color = m_uColor;
    const vec2 pos{m_TextPosition.x + m_Offset.x, m_TextPosition.y + m_Offset.y};
    batch->AddColoredText(m_pFont.get(), m_sShownText, pos, &color);
}

void cLabelCtrl::Refresh() {
    if (!m_pFont)
        return;
    const float top = m_pFont->GetMaxHeight();
    const float bottom = m_pFont->GetMinBottom();
    const sTextRect measured = MeasureText(m_pFont.get(), m_sShownText, true);
    float dx = 0.0f;
    // With a box 200 wide and a text 80 wide, Right shifts by 120 and Center by 60. A text wider
    // than the box gives a negative shift and sticks out on the left.
    if (m_iAlign & ALIGN_RIGHT)
        dx = m_Box.width - measured.width;
    else if (m_iAlign & ALIGN_CENTER)
        dx = (m_Box.width - measured.width) * 0.5f;
    float dy = 0.0f;
    if (m_iAlign & ALIGN_TOP)
        dy = m_Box.height - top;
    else if (m_iAlign & ALIGN_MIDDLE)
        dy = (m_Box.height - top) * 0.5f;
    m_TextRect = sRectF{m_Box.x + dx, m_Box.y + dy, measured.width, top};
    // Height and bottom come from the font, not from the text, so the line keeps its height in the
    // box whatever letters it holds. With a bottom of -4 the drawing position lies 4 above the
    // text rectangle's y.
    m_TextPosition = vec2{m_Box.x + dx - measured.x, m_Box.y + dy - bottom};
}

void cLabelCtrl::Move(float dx, float dy, int) {
    m_Box.x += dx;
    m_Box.y += dy;
    Refresh();
}

void cLabelCtrl::SetRect(float x, float y, float w, float h, int) {
    m_Box = sRectF{x, y, w, h};
    Refresh();
}

bool cLabelCtrl::HitTest(float x, float y) const { return IsInsideRect(m_TextRect, x, y); }

sRectF cLabelCtrl::GetRect() const { return m_Box; }

void cLabelCtrl::SetColor(float r, float g, float b, int) { m_uColor = MakeCtrlColor(r, g, b); }

// The shown text is stored before the base call, so anything that call sets off already finds the
// new text.
void cLabelCtrl::SetText(const std::string& text, int unused) {
    m_sShownText = text;
    cCtrl::SetText(text, unused);
}

void cLabelCtrl::SetFont(const std::string& fontName, int) {
    m_pFont = FindFont(fontName, true);
    Refresh();
}

void cLabelCtrl::SetAlign(int align, int) {
    m_iAlign = align;
    Refresh();
}

const char* cLabelCtrl::GetClassName() const { return "cLabelCtrl"; }

std::string cLabelCtrl::GetShownText() const { return m_sShownText; }

sRectF cLabelCtrl::GetTextRect() const { return m_TextRect; }

vec2 cLabelCtrl::GetTextPosition() const { return m_TextPosition; }

std::shared_ptr<cFont> cLabelCtrl::GetFont() const { return m_pFont; }

uint32_t cLabelCtrl::GetColor() const { return m_uColor; }

} // namespace qim
