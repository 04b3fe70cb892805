#include "scene/sprite.h"

#include <cmath>

#include "engine/render.h"
#include "engine/texture.h"

using qim::sRectF;
using qim::vec2;

void cSprite::Init(const std::string& name, int mode, bool loadNow) {
    m_Info = GetSpriteInfoEx(name, true);
    if (qim::cTexture* texture = m_Info.m_pTexture.get()) {
        if (!texture->IsFromMemory()) {
            if (!texture->IsLoadWanted())
                texture->SetLoadWanted(true);
            if (loadNow)
                texture->Apply();
        }
    }

    m_Animation.m_iMode = mode;
    m_Animation.m_iFrame = 0;
    m_Animation.m_iFrameCount = m_Info.m_iFrameCount;
    m_Animation.m_fAccumulator = 0.0f;
    m_Animation.m_fRate = m_Info.m_fFps;
    m_Animation.m_fFrameTime = 1.0f / m_Info.m_fFps;
    m_Animation.m_iDirection = 1;
    if (mode >= ANIMATION_STOPPED && mode <= ANIMATION_PING_PONG)
        m_Animation.Reset(true, mode);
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
    const sRectF snapped{std::floor(r.x), std::floor(r.y), std::floor(r.width), std::floor(r.height)};
    batch->AddQuad(m_Info.m_pTexture, m_Info.m_pFrames[frame], snapped, color);
}

void cSprite::DrawTransformed(float angle, qim::cRenderBatch* batch, const vec2& point, const vec2& scale,
                              uint32_t color) const {
    const int k = m_Animation.m_iFrame;
    // A frame the sprite does not have has no texture rectangle to draw.
    if (!batch || !m_Info.m_pTexture || !HasFrame(k))
        return;

    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    if (m_Info.m_pSizes && m_Info.m_pPivots) {
        const vec2& pivot = m_Info.m_pPivots[k];
        const vec2& size = m_Info.m_pSizes[k];
        left = -pivot.x;
        top = -pivot.y;
        right = size.x - pivot.x;
        bottom = size.y - pivot.y;
    }
    if (scale.x != 1.0f || scale.y != 1.0f) {
        left *= scale.x;
        right *= scale.x;
        top *= scale.y;
        bottom *= scale.y;
    }
    vec2 corners[4] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    if (angle != 0.0f) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (vec2& p : corners)
            p = vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    }

    qim::cVertex* o = batch->Reserve(m_Info.m_pTexture, 6);
    if (!o)
        return;
    const sRectF& t = m_Info.m_pFrames[k];
    const vec2 uv[4] = {{t.x, t.y}, {t.x + t.width, t.y}, {t.x, t.y + t.height}, {t.x + t.width, t.y + t.height}};
    // Top-left, top-right, bottom-left, bottom-left, top-right, bottom-right.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        o[i] = qim::cVertex{point.x + corners[c].x, point.y + corners[c].y, 0.0f, color, uv[c].x, uv[c].y};
    }
}
