/*
 * Ties a sprite's record to a frame counter and turns the current frame into a quad. Init must
 * come before drawing, since it fills the record that both draw methods read.
 */
#include "scene/sprite.h"

#include <cmath>

#include "app/sprite_frame_draw.h"

using qim::sRectF;
using qim::vec2;

void cSprite::Init(const std::string& name, int mode, bool loadNow) {
    m_Info = LoadSpriteInfo(name, loadNow);
    // The counter takes its frame count and rate from the record, so the lookup comes first.
    m_Animation.Start(m_Info.m_iFrameCount, m_Info.m_fFps, mode);
}

sRectF cSprite::GetFrameRect(int frame, const vec2& point) const {
    if (!HasFrame(frame) || !m_Info.m_pSizes || !m_Info.m_pPivots)
        return sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    const vec2& pivot = m_Info.m_pPivots[frame];
    const vec2& size = m_Info.m_pSizes[frame];
    return sRectF{point.x - pivot.x, point.y - pivot.y, size.x, size.y};
}

void cSprite::Draw(qim::cRenderBatch* batch, const vec2& point, uint32_t color) const {
    const int frame = m_Animation.m_iFrame;
    if (!batch || !m_Info.m_pTexture || !HasFrame(frame))
        return;
    const sRectF r = GetFrameRect(frame, point);
    // Floor rounds down below zero too: -0.5 becomes -1, where a cast would give 0.
    const sRectF snapped{std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)};
    batch->AddQuad(m_Info.m_pTexture, m_Info.m_pFrames[frame], snapped, color);
}

void cSprite::DrawTransformed(float angle, qim::cRenderBatch* batch, const vec2& point, const vec2& scale,
                              uint32_t color) const {
    AddTransformedFrame(batch, m_Info, m_Animation.m_iFrame, angle, point, scale, color);
}
