/*
 * Draws one water overlay as a textured quad whose corners are shaded separately, and keeps the
 * level's tally of overlays in step with it. The constructor adds one to the tally.
 * SetFadeDirection only sets a speed; Update moves the alpha by it until an end is reached and
 * takes one off the tally at zero. Draw combines that alpha with the object's data number.
 */
#include "objects/effects/dirty_water.h"

#include "objects/level_rules.h"

using qim::vec2;

namespace {

const int32_t kWaterLayer = 1;

} // namespace

cDirtyWater::cDirtyWater(cBaseWidget* owner) : tTyped(owner), m_fAlpha(1.0f), m_fFadeSpeed(0.0f) {
    m_iLayer = kWaterLayer;
    GetLevelRules()->AddDirtyWater(1);
}

void cDirtyWater::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("base", "water3");
    StartAnimation("base", ANIMATION_LOOP);
}

void cDirtyWater::SetFadeDirection(bool in) { m_fFadeSpeed = in ? 1.0f : -1.0f; }

void cDirtyWater::Update() {
    cObject::Update();
    if (m_fFadeSpeed == 0.0f)
        return;
    m_fAlpha += m_fFadeSpeed * kTickSeconds;
    if (m_fAlpha <= 0.0f) {
        // Zeroing the speed makes the next Update return early, so one fade-out takes one off the
        // tally.
        m_fAlpha = 0.0f;
        m_fFadeSpeed = 0.0f;
        GetLevelRules()->AddDirtyWater(-1);
    } else if (m_fAlpha >= 1.0f) {
        m_fAlpha = 1.0f;
        m_fFadeSpeed = 0.0f;
    }
}

void cDirtyWater::Draw() {
    if (m_fAlpha <= 0.0f || !m_pCurrentSet || !m_pCurrentSet->m_pTexture)
        return;
    const int k = ValidFrame(-1);
    qim::cRenderBatch* batch = GetBatch();
    if (k < 0 || !batch)
        return;
    qim::cVertex* o = batch->Reserve(m_pCurrentSet->m_pTexture, 6);
    if (!o)
        return;
    vec2 quad[4];
    GetQuad(quad, k);
    const qim::sRectF& uv = m_pCurrentSet->m_pFrames[k];
    const vec2 tex[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    // The quad runs bottom-left, bottom-right, top-right, top-left; the
    // digits from the units up name bottom-left, bottom-right, top-right,
    // top-left.
    const uint32_t colour = GetColor();
    const uint32_t opaque = FadeColor(colour, m_fAlpha);
    const uint32_t clear = FadeColor(colour, 0.0f);
    // The sign is dropped. With 1100 the units and tens are 0, so corners 0 and 1 are clear while
    // 2 and 3 are opaque.
    const int digits = m_iData < 0 ? -m_iData : m_iData;
    const int divisors[4] = {1, 10, 100, 1000};
    uint32_t corner[4];
    for (int c = 0; c < 4; ++c)
        corner[c] = (digits / divisors[c]) % 10 != 0 ? opaque : clear;
    // Two triangles that share the diagonal from corner 1 to corner 3.
    const int order[6] = {0, 1, 3, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        o[i] = qim::cVertex{quad[c].x, quad[c].y, 0.0f, corner[c], tex[c].x, tex[c].y};
    }
}
