/*
 * Reads single frames out of a sprite's tables and draws them as quads. A missing table or frame
 * gives a zero size or pivot and draws nothing, so callers may pass any frame number.
 */
#include "screens/ctrl_art.h"

#include <cmath>

bool HasSpriteFrame(const SpriteInfoEx& info, int frame) {
    return info.m_pTexture && info.m_pFrames && frame >= 0 && frame < info.m_iFrameCount;
}

qim::vec2 GetSpriteFrameSize(const SpriteInfoEx& info, int frame) {
    if (!info.m_pSizes || frame < 0 || frame >= info.m_iFrameCount)
        return qim::vec2{0.0f, 0.0f};
    return info.m_pSizes[frame];
}

qim::vec2 GetSpriteFramePivot(const SpriteInfoEx& info, int frame) {
    if (!info.m_pPivots || frame < 0 || frame >= info.m_iFrameCount)
        return qim::vec2{0.0f, 0.0f};
    return info.m_pPivots[frame];
}

void DrawSpriteFrame(qim::cRenderBatch* batch, const SpriteInfoEx& info, int frame, const qim::sRectF& rect,
                     uint32_t color, bool snap) {
    if (!batch || !HasSpriteFrame(info, frame))
        return;
    // Rounding is by floor, not truncation: a corner at -0.5 goes to -1, and a width of 20.9
    // becomes 20.
    qim::sRectF r = rect;
    if (snap)
        r = qim::sRectF{std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)};
    batch->AddQuad(info.m_pTexture, info.m_pFrames[frame], r, color);
}

void LoadTextureNow(const qim::cTexturePtr& texture) {
    if (!texture || texture->IsFromMemory())
        return;
    if (!texture->IsLoadWanted())
        texture->SetLoadWanted(true);
    texture->Apply();
}

uint32_t WhiteWithAlpha(float alpha) {
    // Clamping first keeps the product within 0 to 255, so it fits the top byte; 0.5 gives 127.5,
    // cut to 127, hence 0x7FFFFFFF.
    const float clamped = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    return (static_cast<uint32_t>(clamped * 255.0f) << 24) | 0x00FFFFFFu;
}
