// cObject's drawing: the axis-aligned pixel-snapped path, the scaled and
// turned path, both with the cross-fade from the previous frame and the
// additive highlight pass, and the editor's debug marks.

#include <algorithm>

#include "engine/draw2d.h"
#include "scene/object.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const uint32_t kDebugOutlineColor = 0xFF000080u;
// Handed to SetBlendMode along with the additive mode; EndHighlight puts the value back to 0.
const float kHighlightAlphaTest = 0.1f;
const sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

// The opaque grey of the highlight pass.
uint32_t HighlightColor(float highlight) {
    // Meant for a highlight from 0 to 1: 0.5 gives 127.5, cut to 127, and so 0xFF7F7F7F. Above 1
    // the byte mask would wrap, 1.5 giving 382 and then 126, which is why both callers clamp
    // first.
    const uint32_t g = static_cast<uint32_t>(qim::TruncToInt(highlight * 255.0f)) & 0xFFu;
    return 0xFF000000u | (g << 16) | (g << 8) | g;
}

// The colours of a cross-fade under way: the previous frame fades out while
// the current one fades in, neither above the object's own alpha. False,
// with the colour unchanged, when no fade runs (a fade time of 0 switches
// cross-fading off, also for a fade under way).
bool CrossFadeColors(float timer, float time, uint32_t color, uint32_t& previous, uint32_t& current) {
    current = color;
    if (!(timer > 0.0f && time > 0.0f))
        return false;
    const float alpha = static_cast<float>(color >> 24) / 255.0f;
    // With the timer at 0.75 of a time of 1, t is 1.5: the previous frame keeps the full alpha and
    // the current one gets at most 0.5. At 0.25 the two change places. Halfway, at t = 1, both
    // stand at the full alpha, so the object does not thin out in the middle of the fade.
    const float t = 2.0f * timer / time;
    previous = FadeColor(color, std::min(alpha, t));
    current = FadeColor(color, std::min(alpha, 2.0f - t));
    return true;
}

} // namespace

// Writes a quad with free corners straight into the space reserved in the batch. The corners must
// run round the outline, starting with the one that shows (uv.x, uv.y). Without space nothing is
// written and the result is false.
bool cObject::AddTurnedQuad(qim::cRenderBatch* batch, const std::shared_ptr<qim::cTexture>& texture, const vec2 quad[4],
                            const sRectF& uv, uint32_t color) {
    qim::cVertex* o = batch->Reserve(texture, 6);
    if (!o)
        return false;
    const vec2 tex[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    // The two triangles share the diagonal from corner 1 to corner 3.
    const int order[6] = {0, 1, 3, 3, 1, 2};
    for (int i = 0; i < 6; ++i) {
        const int c = order[i];
        o[i] = qim::cVertex{quad[c].x, quad[c].y, 0.0f, color, tex[c].x, tex[c].y};
    }
    return true;
}

void cObject::BeginHighlight(qim::cRenderBatch* batch) const {
    // Quads already queued have to go out under the old blend mode, or they would be added to the
    // picture too.
    batch->Flush();
    batch->Clear();
    qim::SetBlendMode(qim::BLEND_MODE_ADD, kHighlightAlphaTest);
}

void cObject::EndHighlight(qim::cRenderBatch* batch) const {
    // Likewise the highlight quad has to be drawn before the additive mode ends.
    batch->Flush();
    batch->Clear();
    // Without an owner the first layer is unblended and the others use alpha; an owner's choice
    // for the layer replaces either.
    int mode = m_iLayer == OBJECT_LAYER_FIRST ? qim::BLEND_MODE_NONE : qim::BLEND_MODE_ALPHA;
    if (m_pOwner)
        mode = m_pOwner->GetLayerBlendMode(m_iLayer);
    qim::SetBlendMode(mode, 0.0f);
}

void cObject::Draw() {
    if (!m_pCurrentSet || !m_pCurrentSet->m_pTexture)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    uint32_t previous = 0, current = GetColor();
    // The colour goes in by value, so current can be input and output at once.
    if (m_PrevDrawState.m_pTexture && CrossFadeColors(m_fFadeTimer, m_fFadeTime, current, previous, current)) {
        const DrawState& prev = m_PrevDrawState;
        const sRectF rect{prev.m_Position.x - prev.m_Pivot.x, prev.m_Position.y - prev.m_Pivot.y, prev.m_Size.x,
                          prev.m_Size.y};
        batch->AddQuadSnapped(prev.m_pTexture, prev.m_Source, rect, previous);
    }

    // A set with a texture but no such frame draws nothing of its own.
    const int k = ValidFrame(-1);
    if (k < 0)
        return;
    const sRectF& source = m_pCurrentSet->m_pFrames[k];
    const sRectF rect = GetRect(k);
    batch->AddQuadSnapped(m_pCurrentSet->m_pTexture, source, rect, current);

    if (m_fHighlight > 0.0f) {
        BeginHighlight(batch);
        batch->AddQuadSnapped(m_pCurrentSet->m_pTexture, source, rect, HighlightColor(std::min(m_fHighlight, 1.0f)));
        EndHighlight(batch);
    }
}

// Keeps Draw's order of previous frame, current frame and highlight, but takes free corners from
// GetQuad.
void cObject::DrawTransformed() {
    if (!m_pCurrentSet || !m_pCurrentSet->m_pTexture)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    uint32_t previous = 0, current = GetColor();
    if (m_PrevDrawState.m_pTexture && CrossFadeColors(m_fFadeTimer, m_fFadeTime, current, previous, current)) {
        vec2 quad[4];
        m_PrevDrawState.GetQuad(quad);
        AddTurnedQuad(batch, m_PrevDrawState.m_pTexture, quad, m_PrevDrawState.m_Source, previous);
    }

    const int k = ValidFrame(-1);
    if (k < 0)
        return;
    const sRectF& frame = m_pCurrentSet->m_pFrames[k];
    // The offset moves the frame's corner and the scale changes only its extent: x 0.25 and width
    // 0.5 with offset 0.1 and scale 0.5 give x 0.35 and width 0.25.
    const sRectF source{frame.x + m_SourceOffset.x, frame.y + m_SourceOffset.y, frame.width * m_SourceScale.x,
                        frame.height * m_SourceScale.y};
    vec2 quad[4];
    GetQuad(quad, k);
    AddTurnedQuad(batch, m_pCurrentSet->m_pTexture, quad, source, current);

    if (m_fHighlight > 0.0f) {
        BeginHighlight(batch);
        AddTurnedQuad(batch, m_pCurrentSet->m_pTexture, quad, source, HighlightColor(std::min(m_fHighlight, 1.0f)));
        EndHighlight(batch);
    }
}

void cObject::DrawEditor() { Draw(); }

void cObject::DrawOverlay() {}

void cObject::DrawDebug() {
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    // Comes before the test of the set, so an object without one still gets its outline.
    batch->AddFrame(nullptr, kWholeTexture, vec2{0.0f, 0.0f}, GetRect(-1), vec2{1.0f, 1.0f}, false, kDebugOutlineColor);
    if (!m_pCurrentSet || !m_pCurrentSet->m_pPointIds || !m_pCurrentSet->m_pPoints)
        return;
    const vec2 position = GetPosition();
    for (int i = 0; i < m_pCurrentSet->m_iPointCount; ++i) {
        const vec2& p = m_pCurrentSet->m_pPoints[i];
        // Centred on the point: position (100, 50) and point (10, -5) give a square from (106, 41)
        // to (114, 49). Its colour is the point's id, so points with different ids can be told
        // apart.
        const sRectF square{position.x + p.x - 4.0f, position.y + p.y - 4.0f, 8.0f, 8.0f};
        batch->AddQuad(nullptr, kWholeTexture, square, m_pCurrentSet->m_pPointIds[i]);
    }
}
