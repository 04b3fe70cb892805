/*
 * Shows an amount from 0 to 1 as a bar or a pie. m_Rect and m_UVRect describe the full bar, and
 * Refresh derives the filled part from them and writes it to m_Bar, so the full sizes survive
 * every change of progress. The pie skips that derived part: Render takes the full rectangles and
 * borrows only the texture and colour of m_Bar.
 */
#include "engine/ctrl_progress.h"

#include <algorithm>
#include <cmath>

namespace qim {

namespace {

const int kPieSegments = 32;
const float kTop = 1.5707964f; // straight up
const float kFullTurn = 6.2831855f;

} // namespace

cProgressBarSysCtrl::cProgressBarSysCtrl(cWindow* owner, const std::string& name)
    : cCtrl(owner, name),
      m_Bar(nullptr, ""),
      m_fProgress(0.0f),
      m_Rect{0.0f, 0.0f, 0.0f, 0.0f},
      m_UVRect{0.0f, 0.0f, 0.0f, 0.0f},
      m_bCircular(false),
      m_bVertical(false) {}

void cProgressBarSysCtrl::Render() {
    if (!m_bCircular) {
        m_Bar.Render();
        return;
    }
    cRenderBatch* batch = GetCtrlBatch();
    if (!batch)
        return;
    const vec2 center{m_Rect.x + m_Rect.width * 0.5f, m_Rect.y + m_Rect.height * 0.5f};
    // Half the shorter side, so the pie stays round and inside a rectangle that is not square.
    const float radius = std::min(m_Rect.width, m_Rect.height) * 0.5f;
    // The angle falls as progress grows, which makes the sweep clockwise: at 0.25 it ends at angle
    // 0, pointing right.
    batch->AddSector(m_Bar.GetTexture(), m_UVRect, center, radius, kPieSegments, kTop, kTop - m_fProgress * kFullTurn,
                     m_Bar.GetColor());
}

void cProgressBarSysCtrl::Refresh() {
    // Screen and texture sizes shrink by the same factor, so the picture is cut off, not squeezed.
    // At 0.25 a bar 200 wide with texture width 0.4 becomes 50 wide with texture width 0.1.
    const float p = m_fProgress;
    if (m_bVertical) {
        m_Bar.SetRect(m_Rect.x, m_Rect.y, m_Rect.width, m_Rect.height * p, 0);
        m_Bar.SetUVRect(m_UVRect.x, m_UVRect.y, m_UVRect.width, m_UVRect.height * p, 0);
    } else {
        m_Bar.SetRect(m_Rect.x, m_Rect.y, m_Rect.width * p, m_Rect.height, 0);
        m_Bar.SetUVRect(m_UVRect.x, m_UVRect.y, m_UVRect.width * p, m_UVRect.height, 0);
    }
}

void cProgressBarSysCtrl::Move(float dx, float dy, int) {
    m_Rect.x += dx;
    m_Rect.y += dy;
    Refresh();
}

void cProgressBarSysCtrl::SetRect(float x, float y, float w, float h, int) {
    m_Rect = sRectF{x, y, w, h};
    Refresh();
}

void cProgressBarSysCtrl::SetUVRect(float u, float v, float w, float h, int) { m_UVRect = sRectF{u, v, w, h}; }

// The whole bar counts, including the part not yet filled.
bool cProgressBarSysCtrl::HitTest(float x, float y) const { return IsInsideRect(m_Rect, x, y); }

sRectF cProgressBarSysCtrl::GetRect() const { return m_Rect; }

void cProgressBarSysCtrl::SetTexture(const std::string& textureName, int part) { m_Bar.SetTexture(textureName, part); }

const char* cProgressBarSysCtrl::GetClassName() const { return "cProgressBarSysCtrl"; }

// The first test is negated because a comparison with NaN is false: written this way, it catches
// NaN as well as zero and negative values.
void cProgressBarSysCtrl::SetProgress(float progress) {
    // NaN is no amount of progress at all.
    if (!(progress > 0.0f))
        progress = 0.0f;
    if (progress > 1.0f)
        progress = 1.0f;
    m_fProgress = progress;
    Refresh();
}

float cProgressBarSysCtrl::GetProgress() const { return m_fProgress; }

void cProgressBarSysCtrl::SetCircular(bool circular) { m_bCircular = circular; }

// Only stores the direction; the filled part is cut anew at the next Refresh.
void cProgressBarSysCtrl::SetVertical(bool vertical) { m_bVertical = vertical; }

} // namespace qim
