/*
 * Fetches a sprite's view with its texture asked for, and writes one frame into a render batch as
 * two triangles. The quad is built with the pivot at the origin, scaled, turned and only then
 * moved, so the pivot lands on the given point whatever the angle and scale.
 */
#include "app/sprite_frame_draw.h"

#include <cmath>

#include "engine/texture.h"

using qim::sRectF;
using qim::vec2;

SpriteInfoEx LoadSpriteInfo(const std::string& name, bool loadNow) {
    SpriteInfoEx info = GetSpriteInfoEx(name, true);
    if (qim::cTexture* texture = info.m_pTexture.get()) {
        if (!texture->IsFromMemory()) {
            if (!texture->IsLoadWanted())
                texture->SetLoadWanted(true);
            if (loadNow)
                texture->Apply();
        }
    }
    return info;
}

void AddTransformedFrame(qim::cRenderBatch* batch, const SpriteInfoEx& info, int k, float angle, const vec2& point,
                         const vec2& scale, uint32_t color) {
    // A frame the sprite does not have has no texture rectangle to draw.
    if (!batch || !info.m_pTexture || k < 0 || k >= info.m_iFrameCount || !info.m_pFrames)
        return;

    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    if (info.m_pSizes && info.m_pPivots) {
        const vec2& pivot = info.m_pPivots[k];
        const vec2& size = info.m_pSizes[k];
        // With pivot (32, 16) and size (64, 32) the edges run from -32 to 32 and from -16 to 16;
        // scale (2, 1) then widens x to -64..64.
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
        // The new vector is complete before it is assigned, so its second term still reads the
        // unturned x.
        for (vec2& p : corners)
            p = vec2{p.x * c - p.y * s, p.x * s + p.y * c};
    }

    qim::cVertex* o = batch->Reserve(info.m_pTexture, 6);
    if (!o)
        return;
    const sRectF& t = info.m_pFrames[k];
    const vec2 uv[4] = {{t.x, t.y}, {t.x + t.width, t.y}, {t.x, t.y + t.height}, {t.x + t.width, t.y + t.height}};
    // Top-left, top-right, bottom-left, bottom-left, top-right, bottom-right.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        o[i] = qim::cVertex{point.x + corners[c].x, point.y + corners[c].y, 0.0f, color, uv[c].x, uv[c].y};
    }
}
