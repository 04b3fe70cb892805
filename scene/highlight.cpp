/*
 * Draws a pulsing frame around the game object under the pointer. Update fetches the hovered
 * object and its action status on each tick and picks the frame from them; Draw then uses that
 * stored target and status. The highlight has no place of its own, so its position and rectangle
 * are fixed values and the drawn area comes from the target's click rectangle.
 */
#include "scene/highlight.h"

#include <cmath>

#include "scene/game_object.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const float kPhaseStep = 0.10000001f;
const float kTwoPi = 6.2831855f;
const float kBreath = 2.0f;

} // namespace

cHighlight::cHighlight(cBaseWidget* owner)
    : cObject(owner),
      m_fPhase(0.0f),
      m_pTarget(nullptr),
      m_iTargetStatus(ACTION_POSSIBLE) {
    m_iLayer = 3;
}

int cHighlight::GetType() const { return OBJECT_TYPE_HIGHLIGHT; }

bool cHighlight::IsKindOf(int type) const { return type == OBJECT_TYPE_HIGHLIGHT || cObject::IsKindOf(type); }

void cHighlight::SetKind(const std::string& kind) {
    // Kept for the level file only.
    m_sKind = kind;
    AddAnimation("base", "highlight");
    // Stopped because Update sets the frame by hand: 1 for a possible action, 0 for a refused one.
    StartAnimation("base", ANIMATION_STOPPED);
}

void cHighlight::Update() {
    cObject::Update();
    m_fPhase += kPhaseStep;
    // One pulse takes 63 ticks.
    if (m_fPhase >= kTwoPi)
        m_fPhase = 0.0f;
    cObject* hovered = m_pOwner ? m_pOwner->GetHoveredObject() : nullptr;
    if (!hovered || !hovered->IsKindOf(OBJECT_TYPE_GAME_OBJECT)) {
        m_pTarget = nullptr;
        return;
    }
    m_pTarget = static_cast<cGameObject*>(hovered);
    m_iTargetStatus = m_pTarget->GetActionStatus();
    SetFrame(m_iTargetStatus == ACTION_POSSIBLE ? 1 : 0);
}

void cHighlight::Draw() {
    // A negative status means all places are taken, and then nothing is drawn.
    if (!m_pCurrentSet || !m_pTarget || m_iTargetStatus < 0)
        return;
    qim::cRenderBatch* batch = GetBatch();
    const int frame = ValidFrame(-1);
    if (!batch || frame < 0)
        return;
    const qim::sRectF r = m_pTarget->GetClickRect();
    // At phase 0 the frame is 2 units wider on each side and its height unchanged; a quarter turn
    // later it is the height that has grown. The centre stays put.
    const float c = kBreath * std::cos(m_fPhase);
    const float s = kBreath * std::sin(m_fPhase);
    batch->AddQuad(m_pCurrentSet->m_pTexture, m_pCurrentSet->m_pFrames[frame],
                   qim::sRectF{r.x - c, r.y - s, r.width + 2.0f * c, r.height + 2.0f * s}, 0xFFFFFFFFu);
}

void cHighlight::DrawEditor() {}

vec2 cHighlight::GetPosition() const { return vec2{0.0f, 0.0f}; }

qim::sRectF cHighlight::GetRect(int) const { return qim::sRectF{0.0f, 0.0f, 0.0f, 0.0f}; }

float cHighlight::GetAngle() const { return 0.0f; }

vec2 cHighlight::GetScale() const { return vec2{1.0f, 1.0f}; }
