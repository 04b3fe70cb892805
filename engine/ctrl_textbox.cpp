/*
 * Wraps a label's text into lines, places them in the label's box and draws them, struck lines
 * with a bar across. Refresh builds the lines and their rectangles, Render draws from that stored
 * layout, and Move shifts it in place. Lines, rectangles and styles share one index, and y grows
 * upwards, so the first line has the largest y.
 */
#include "engine/ctrl_textbox.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"

namespace qim {

namespace {

const float kNoWrapWidth = 4096.0f;
const int kStyleStruck = 1;

} // namespace

cTextBoxSysCtrl::cTextBoxSysCtrl(cWindow* owner, const std::string& name) : cLabelCtrl(owner, name) {}

void cTextBoxSysCtrl::Render() {
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return;
    for (size_t i = 0; i < m_vLines.size() && i < m_vLineRects.size(); ++i) {
        const sRectF& r = m_vLineRects[i];
        // A fresh copy for each line: if AddColoredText writes through the pointer, the change
        // reaches neither the next line nor the bar, which takes m_uColor itself.
        uint32_t color = m_uColor;
        batch->AddColoredText(m_pFont.get(), m_vLines[i], vec2{r.x, r.y}, &color);
        if (i < m_vLineStyles.size() && m_vLineStyles[i] == kStyleStruck)
            batch->AddQuad(nullptr, sRectF{0.0f, 0.0f, 1.0f, 1.0f},
                           sRectF{std::floor(r.x), std::floor(r.y + r.height * 0.5f - 1.0f), std::floor(r.width), 2.0f},
                           m_uColor);
    }
}

// Without a font the previous lines and rectangles stay as they were.
void cTextBoxSysCtrl::Refresh() {
    if (!m_pFont)
        return;
    const float width = m_Box.width < 0.0f ? kNoWrapWidth : m_Box.width;
    const float c = static_cast<float>(m_pFont->GetLineHeight());
    std::vector<sTextRect> measured;
    if (g_pGame && g_pGame->m_bCharWrap)
        WrapTextByChars(m_pFont.get(), m_sShownText, width, m_vLines, measured);
    else
        WrapTextByWords(m_pFont.get(), m_sShownText, width, m_vLines, measured);

    const size_t n = m_vLines.size();
    // The offset e lifts the block from the bottom of the box. Three lines of 20 in a box 100 high
    // make a block of 60: top alignment gives e = 40 and puts the first line at 80 and the last at
    // 40, middle gives e = 20, and neither flag leaves e at 0.
    const float block = static_cast<float>(n) * c;
    float e = 0.0f;
    if (m_iAlign & ALIGN_TOP)
        e = m_Box.height - block;
    else if (m_iAlign & ALIGN_MIDDLE)
        e = (m_Box.height - block) * 0.5f;

    m_vLineRects.assign(n, sRectF{0.0f, 0.0f, 0.0f, 0.0f});
    float left = m_Box.x;
    float right = m_Box.x;
    for (size_t i = 0; i < n; ++i) {
        const float f = i < measured.size() ? measured[i].width : 0.0f;
        float d = 0.0f;
        if (m_iAlign & ALIGN_RIGHT)
            d = m_Box.width - f;
        else if (m_iAlign & ALIGN_CENTER)
            d = (m_Box.width - f) * 0.5f;
        const float x = m_Box.x + d;
        m_vLineRects[i] = sRectF{x, m_Box.y + e + static_cast<float>(n - 1 - i) * c, f, c};
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x + f : std::max(right, x + f);
    }
    m_TextRect = sRectF{left, m_Box.y + e, right - left, block};
    // Styles belong to line numbers, not to the text: a line number that still exists after
    // wrapping keeps its style, and added lines start at 0.
    m_vLineStyles.resize(n, 0);
}

void cTextBoxSysCtrl::Move(float dx, float dy, int) {
    m_Box.x += dx;
    m_Box.y += dy;
    m_TextRect.x += dx;
    m_TextRect.y += dy;
    for (sRectF& r : m_vLineRects) {
        r.x += dx;
        r.y += dy;
    }
}

void cTextBoxSysCtrl::SetUVRect(float, float, float, float, int) {}

bool cTextBoxSysCtrl::HitTest(float x, float y) const { return IsInsideRect(m_Box, x, y); }

const char* cTextBoxSysCtrl::GetClassName() const { return "cTextBoxSysCtrl"; }

sRectF cTextBoxSysCtrl::GetLineRect(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_vLines.size() || static_cast<size_t>(index) >= m_vLineRects.size())
        return sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    const sTextRect m = MeasureText(m_pFont.get(), m_vLines[static_cast<size_t>(index)], true);
    const sRectF& r = m_vLineRects[static_cast<size_t>(index)];
    return sRectF{m.x + r.x, m.y + r.y, m.width, m.height};
}

void cTextBoxSysCtrl::SetLineStyle(int index, int style) {
    if (index >= 0 && static_cast<size_t>(index) < m_vLineStyles.size())
        m_vLineStyles[static_cast<size_t>(index)] = style;
}

} // namespace qim
