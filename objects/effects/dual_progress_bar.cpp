/*
 * Draws a fill bar as a cross-fade between two sprite pairs that share one interpolated rectangle.
 * Setup looks the sprites up and must come before PlaceAt, which needs their pivots to line the
 * skins up. StepBlend then moves the blend, and Draw and GetBackRect derive position, pivot and
 * size from it on each call, so no geometry is stored. Until all four sprites are known, Draw adds
 * nothing and GetBackRect is empty.
 */
#include "objects/effects/dual_progress_bar.h"

#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

bool Known(const SpriteInfoEx& info) {
    return info.m_pTexture && info.m_iFrameCount > 0 && info.m_pFrames && info.m_pPivots && info.m_pSizes;
}

// Note the argument order: t = 0 gives b and t = 1 gives a, matching a blend of 0 for skin B.
vec2 Mix(const vec2& b, const vec2& a, float t) { return vec2{b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t}; }

// The first frame's rectangle of the two sprites mixed by the blend, at p.
sRectF MixedRect(const SpriteInfoEx& b, const SpriteInfoEx& a, float blend, const vec2& p) {
    const vec2 pivot = Mix(b.m_pPivots[0], a.m_pPivots[0], blend);
    const vec2 size = Mix(b.m_pSizes[0], a.m_pSizes[0], blend);
    return sRectF{p.x - pivot.x, p.y - pivot.y, size.x, size.y};
}

// The lower part of the progress sprite's first frame, the fill's share.
sRectF FilledUv(const SpriteInfoEx& progress, float fraction) {
    // The start of the rectangle stays and only its height shrinks, by the same share as the drawn
    // fill, so the picture is cut off rather than squashed.
    sRectF uv = progress.m_pFrames[0];
    uv.height *= fraction;
    return uv;
}

} // namespace

void DualProgressBar::Setup(const std::string& a, float ax, float ay, const std::string& b, float bx, float by) {
    m_A.m_Back = GetSpriteInfoEx(a + "_back", true);
    m_A.m_Progress = GetSpriteInfoEx(a + "_progress", true);
    m_B.m_Back = GetSpriteInfoEx(b + "_back", true);
    m_B.m_Progress = GetSpriteInfoEx(b + "_progress", true);
    m_A.m_Position = vec2{ax, ay};
    m_B.m_Position = vec2{bx, by};
}

void DualProgressBar::StepBlend(float dt) {
    m_fBlend += m_fBlendSpeed * dt;
    if (m_fBlend <= 0.0f) {
        m_fBlend = 0.0f;
        m_fBlendSpeed = 0.0f;
    } else if (m_fBlend >= 1.0f) {
        m_fBlend = 1.0f;
        m_fBlendSpeed = 0.0f;
    }
}

void DualProgressBar::PlaceAt(const vec2& point) {
    m_B.m_Position = point;
    m_A.m_Position = point;
    if (Known(m_A.m_Back) && Known(m_B.m_Back)) {
        const vec2 big = m_A.m_Back.m_pPivots[0];
        const vec2 small = m_B.m_Back.m_pPivots[0];
        // A rectangle starts at position minus pivot, so swapping the small pivot for the big one
        // makes both corners meet. With x = 100, a small pivot of 10 and a big one of 30, A goes
        // to 120 and both start at 90. Without the back sprites both skins just keep the point.
        m_A.m_Position = vec2{point.x - small.x + big.x, point.y - small.y + big.y};
    }
}

bool DualProgressBar::IsReady() const {
    return Known(m_A.m_Back) && Known(m_A.m_Progress) && Known(m_B.m_Back) && Known(m_B.m_Progress);
}

vec2 DualProgressBar::DrawnPosition(const cBaseWidget* view) const {
    const vec2 p = Mix(m_B.m_Position, m_A.m_Position, m_fBlend);
    return view ? view->WorldToVirtual(p) : p;
}

sRectF DualProgressBar::GetBackRect(const cBaseWidget* view) const {
    if (!IsReady())
        return sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    return MixedRect(m_B.m_Back, m_A.m_Back, m_fBlend, DrawnPosition(view));
}

void DualProgressBar::Draw(qim::cRenderBatch* batch, const cBaseWidget* view) const {
    if (!batch || !IsReady())
        return;
    // Needs a range that is not empty. A value of 30 in 0..120 gives 0.25, so a fill 80 high is
    // drawn 20 high.
    const float f = (m_fValue - m_fMinimum) / (m_fMaximum - m_fMinimum);
    const float b = m_fBlend;
    const vec2 p = DrawnPosition(view);
    const sRectF back = MixedRect(m_B.m_Back, m_A.m_Back, b, p);
    sRectF fill = MixedRect(m_B.m_Progress, m_A.m_Progress, b, p);
    fill.height *= f;
    const struct {
        const DualProgressSkin* m_pSkin;
        // The alphas add up to 1: at a blend of 0.25 skin B has 0.75 and skin A 0.25. B is added
        // first, so A lies over it.
        float m_fAlpha;
    } shown[2] = {{&m_B, 1.0f - b}, {&m_A, b}};
    for (const auto& s : shown) {
        if (!(s.m_fAlpha > 0.0f))
            continue;
        const uint32_t color = qim::MakeColor(1.0f, 1.0f, 1.0f, s.m_fAlpha);
        batch->AddQuad(s.m_pSkin->m_Back.m_pTexture, s.m_pSkin->m_Back.m_pFrames[0], back, color);
        batch->AddQuad(s.m_pSkin->m_Progress.m_pTexture, FilledUv(s.m_pSkin->m_Progress, f), fill, color);
    }
}
