// How a building is drawn: swinging, wobbling or plain, its smoke and
// flames, and over it the robber, its stars, the repair icon and the fire's
// progress.

#include <cmath>

#include "objects/buildings/build.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kStarStep = 15.0f;
// Sum of both swing limits, taken as absolute values, above which a building is drawn swinging.
const float kSwingVisible = 0.05f;
const uint32_t kDebugLine = 0xff0000ffu;

// Rotates p about centre by angle in radians: {1, 0} turned a quarter about {0, 0} becomes {0, 1}.
vec2 Turn(const vec2& p, const vec2& centre, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const vec2 d = vec2::Subtract(p, centre);
    return vec2{centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

} // namespace

uint32_t cBuild::GetColor() const { return ScaleColour(cGameObject::GetColor(), m_fColourFactor); }

vec2 cBuild::ScreenPoint(const vec2& point) const { return m_pOwner ? m_pOwner->WorldToVirtual(point) : point; }

void cBuild::Draw() {
    if (m_bDisabled)
        return;
    // A swing wins over a wobble, and a wobble waits while someone works. The absolute values
    // matter: limits of -0.1 and 0.1 would otherwise cancel to 0 and the swing would not show.
    if (std::fabs(m_fSwingMin) + std::fabs(m_fSwingMax) > kSwingVisible)
        DrawSwing();
    else if (m_bWobble && NobodyWorks())
        DrawTransformed();
    else
        cGameObject::Draw();
    // Smoke and flames come after the picture so that they lie over it.
    RenderEffect(this, m_pBuildSmoke.get());
    m_Flames.Render(this);
}

void cBuild::DrawSwing() {
    const int k = ValidFrame(-1);
    qim::cRenderBatch* batch = GetBatch();
    if (k < 0 || !batch || !m_pCurrentSet->m_pTexture)
        return;
    // The source offset and scale cut a part out of the frame; an offset of 0 and a scale of 1
    // take the whole of it.
    const sRectF& frame = m_pCurrentSet->m_pFrames[k];
    const sRectF source{frame.x + m_SourceOffset.x, frame.y + m_SourceOffset.y, frame.width * m_SourceScale.x,
                        frame.height * m_SourceScale.y};
    vec2 quad[4];
    cObject::GetQuad(quad, k);
    // The roof stays; the foot swings about the middle.
    const sRectF r = GetRect(k);
    const vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    const float angle = GetSwingAngle();
    // Two of the four corners turn, so the picture leans instead of rotating as a whole.
    quad[0] = Turn(quad[0], centre, angle);
    quad[1] = Turn(quad[1], centre, angle);
    AddTurnedQuad(batch, m_pCurrentSet->m_pTexture, quad, source, GetColor());
}

void cBuild::DrawOverlay() {
    if (m_bDisabled || !NobodyWorks()) {
        cGameObject::DrawOverlay();
        return;
    }
    qim::cRenderBatch* batch = GetBatch();
    const vec2 p = GetPosition();
    if (batch && IsRobbed()) {
        const sRectF r = GetRect(-1);
        // Sets the icon against the far y edge of the building's rectangle: y 100, height 80 and
        // an icon 30 high give 100 + 80 - 30 = 150.
        const float h = m_RobberIcon.GetFrameRect(0, vec2{0.0f, 0.0f}).height;
        m_RobberIcon.Draw(batch, ScreenPoint(vec2{p.x, r.y + r.height - h}), 0xFFFFFFFFu);
    }
    if (batch && !m_bBurning) {
        const vec2 s = ScreenPoint(p);
        // One star per level: level 2 draws two, 15 apart, while level 0 and a ruin at -1 draw
        // none.
        for (int i = 0; i < m_iLevel; ++i)
            m_StarIcon.Draw(batch, vec2{s.x + m_StarOffset.x + kStarStep * static_cast<float>(i), s.y + m_StarOffset.y},
                            0xFFFFFFFFu);
        if (!IsBuilt()) {
            const int status = GetActionStatus();
            if (status == ACTION_POSSIBLE || status == ACTION_TOO_EXPENSIVE) {
                // A copy, so that choosing the frame leaves the member icon as it was. Frame 1
                // means the work can be ordered, frame 0 that the stock is too small.
                cSprite icon = m_RepairIcon;
                icon.m_Animation.m_iFrame = status == ACTION_POSSIBLE ? 1 : 0;
                // x runs through one cycle of the phase while y runs through two, which moves the
                // icon along a figure eight.
                icon.Draw(batch, vec2{s.x + 8.0f * std::cos(m_fBobPhase), s.y + 4.0f * std::sin(2.0f * m_fBobPhase)},
                          0xFFFFFFFFu);
            }
        }
    }
    // The check on the maximum keeps the division below from dividing by zero.
    if (m_bBurning && m_fFireLeft > 0.0f && m_fFireMaximum > 0.0f) {
        const vec2 at{p.x + GetProgressBarOffset().x, p.y + GetProgressBarOffset().y};
        m_pLevel->DrawProgressBar(ScreenPoint(at), m_fFireLeft / m_fFireMaximum);
    }
    cGameObject::DrawOverlay();
}

void cBuild::DrawDebug() {
    cGameObject::DrawDebug();
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    for (cGameObject* item : m_vProducedItems)
        batch->AddLine(sRectF{0.0f, 0.0f, 0.0f, 0.0f}, item->GetPosition(), GetPosition(), 1.0f, kDebugLine);
}
