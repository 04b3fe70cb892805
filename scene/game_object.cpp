/*
 * Tracks the units ordered to an object, the work they do there and the hint shown for it. Job
 * messages move units between the on-the-way and arrived counts, GetActionStatus weighs those
 * counts against the capacity before it asks the level about light, routes and resources, and Work
 * runs the timer that finally empties the arrived places. Update and OnMessage share the hint
 * popup's handle, which has to return to kNoHintPopup whenever the popup is hidden. Most of the
 * small virtual methods are neutral answers for derived classes to override.
 */
#include "scene/game_object.h"

#include "app/format_string.h"
#include "engine/point_in_polygon.h"
#include "scene/node.h"
#include "scene/scene_widget.h"
#include "scene/sprite.h"

using qim::sRectF;
using qim::vec2;

namespace {

const uint32_t kChildLineColor = 0xFF0000FFu;
const float kChildLineWidth = 2.0f;
const sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};
// Each unit icon overlaps the one before; this much of an icon's width apart.
const float kUnitIconStep = 0.3f;

vec2 Add(const vec2& a, const vec2& b) { return vec2{a.x + b.x, a.y + b.y}; }

} // namespace

cGameObject::cGameObject(cBaseWidget* owner)
    : cObject(owner),
      m_pLevel(owner ? owner->GetLevelServices() : GetDefaultLevelServices()),
      m_iReachability(0),
      m_bReachabilityStale(true),
      m_bWorking(false),
      m_iCapacity(1),
      m_iArrived(0),
      m_iOnTheWay(0),
      m_bAvailable(true),
      m_fWorkTimeLeft(0.0f),
      m_fWorkTime(0.0f),
      m_hHintPopup(kNoHintPopup),
      m_iHintTimer(0),
      m_ProgressBarOffset{0.0f, 0.0f},
      m_UnitIconOffset{0.0f, 0.0f} {
    m_iLayer = 5;
    m_vRoadPoints.reserve(16);
}

cGameObject::~cGameObject() {
    // The popup is held by the level and known here only by its handle, so it would stay on screen
    // after the object is gone.
    if (m_hHintPopup != kNoHintPopup)
        m_pLevel->HideHintPopup(m_hHintPopup);
}

void cGameObject::Update() {
    // The flag is only cleared here and does not come back by itself when the count returns to 0.
    if (m_iOnTheWay > 0)
        m_bAvailable = false;
    cObject::Update();
    if (m_hHintPopup == kNoHintPopup)
        return;
    // With ticks of 1/30 s the text is renewed every half second.
    if (++m_iHintTimer < kHintRefreshTicks)
        return;
    m_iHintTimer = 0;
    const std::string text = GetHintText();
    // Once its time has run out, a hint stays only while the pointer rests
    // on the object: a timed one shown on an object the pointer is not on
    // would otherwise turn into its hover text and stay for good.
    const bool pointedAt = !m_pOwner || m_pOwner->GetHoveredObject() == this;
    if (!text.empty() && pointedAt) {
        m_pLevel->SetHintPopupText(m_hHintPopup, text);
    } else {
        // The field is emptied before the call, so code that runs while the popup is being hidden
        // already finds none on this object.
        const HintPopupHandle popup = m_hHintPopup;
        m_hHintPopup = kNoHintPopup;
        m_pLevel->HideHintPopup(popup);
    }
}

void cGameObject::DrawOverlay() {
    if (m_fWorkTimeLeft > 0.0f && m_fWorkTime > 0.0f) {
        // The offset is in scene units, so it is added before the conversion to screen
        // coordinates.
        const vec2 centre = Add(GetPosition(), m_ProgressBarOffset);
        m_pLevel->DrawProgressBar(m_pOwner ? m_pOwner->WorldToVirtual(centre) : centre, GetWorkProgress());
    }
    if (m_iOnTheWay <= 0)
        return;
    const cSprite* icon = m_pLevel->GetUnitIconSprite();
    qim::cRenderBatch* batch = GetBatch();
    if (!icon || !icon->m_Info.m_pTexture || !batch)
        return;
    const sRectF r = GetRect(0);
    const vec2 corner{r.x + r.width + m_UnitIconOffset.x, r.y + m_UnitIconOffset.y};
    const vec2 p = m_pOwner ? m_pOwner->WorldToVirtual(corner) : corner;
    const float w = icon->GetFrameRect(0, vec2{0.0f, 0.0f}).width;
    // Shows one icon per place as soon as a unit is on its way: a capacity of 3 and icons 40 wide
    // put them at 0, 12 and 24 from the corner.
    for (int i = 0; i < m_iCapacity; ++i)
        icon->Draw(batch, vec2{p.x + kUnitIconStep * static_cast<float>(i) * w, p.y}, 0xFFFFFFFFu);
}

void cGameObject::DrawDebug() {
    cObject::DrawDebug();
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    const vec2 position = GetPosition();
    for (cNode* child : m_vChildren)
        batch->AddLine(kWholeTexture, position, child->GetPosition(), kChildLineWidth, kChildLineColor);
}

// Each queued job has to end in either a cancel or an arrival message; otherwise the on-the-way
// count stays up and its place remains taken.
int cGameObject::OnMessage(int code, intptr_t param) {
    switch (code) {
    case OBJECT_MSG_STATE_CHANGED: {
        // The parameter points to two integers, the old state and then the new one; null is
        // answered with 0.
        const int32_t* change = reinterpret_cast<const int32_t*>(param);
        return change ? OnStateChanged(change[0], change[1]) : 0;
    }
    case OBJECT_MSG_HOVER_END:
        if (m_hHintPopup != kNoHintPopup) {
            const HintPopupHandle popup = m_hHintPopup;
            m_hHintPopup = kNoHintPopup;
            m_pLevel->HideHintPopup(popup);
        }
        return 0;
    case OBJECT_MSG_HOVER_CHANGED:
        m_pLevel->ShowObjectHint(this, "", 0.0f);
        return 0;
    case OBJECT_MSG_JOB_QUEUED:
        ++m_iOnTheWay;
        return 0;
    case OBJECT_MSG_JOB_CANCELLED:
        --m_iOnTheWay;
        return 0;
    case OBJECT_MSG_UNIT_ARRIVED:
        // An arrival moves a unit from one count to the other, so the sum that GetActionStatus
        // checks does not change.
        ++m_iArrived;
        --m_iOnTheWay;
        return 0;
    default:
        return 0;
    }
}

int cGameObject::GetType() const { return OBJECT_TYPE_GAME_OBJECT; }

bool cGameObject::IsKindOf(int type) const { return type == OBJECT_TYPE_GAME_OBJECT || type == OBJECT_TYPE_OBJECT; }

int cGameObject::HitTest(const vec2& point) const {
    const SpriteInfoEx* set = GetAnimationSet();
    if (!set)
        return 0;
    if (set->m_iBoundCount > 0 && set->m_pBounds) {
        const vec2 position = GetPosition();
        // The bound polygon is stored relative to the object's position, so the point is brought
        // into that frame first.
        const vec2 local{point.x - position.x, point.y - position.y};
        return qim::PointInPolygon(set->m_pBounds, set->m_iBoundCount, local) ? 1 : 0;
    }
    const sRectF r = GetRect(-1);
    return qim::IsPointInRect(r.x, r.y, r.width, r.height, point) ? 1 : 0;
}

bool cGameObject::IsAvailable() const { return m_bAvailable; }

int cGameObject::OnStateChanged(int, int) { return 0; }

void cGameObject::OnShakeProgress(float) {}

// The first obstacle found is the answer, so the order of the tests decides which reason the
// player gets. Price comes last and is reported only when a unit could really be sent.
int cGameObject::GetActionStatus() {
    // Every place taken or promised; also when more were promised than fit.
    if (m_iArrived + m_iOnTheWay >= m_iCapacity)
        return ACTION_ALL_PLACES_TAKEN;
    if (m_pLevel->IsSpecialRulesLevel() && m_pLevel->IsNightActive() && !m_pLevel->IsObjectLit(this))
        return ACTION_REFUSED_IN_DARK;
    // The level's answer is cached, so whoever changes roads or units must call
    // InvalidateReachability or the old answer stays in use.
    if (m_bReachabilityStale) {
        m_iReachability = m_pLevel->GetUnitAvailability(this);
        m_bReachabilityStale = false;
    }
    if (m_iReachability == 0)
        return ACTION_NO_ROUTE;
    if (m_iReachability == 2)
        return ACTION_NO_UNIT_FREE;
    // Once work has begun the price no longer matters, so running low on resources does not turn
    // the answer into a refusal.
    if (m_bWorking)
        return ACTION_POSSIBLE;
    const ResourceAmounts price = GetPrice();
    if (price.IsEmpty())
        return ACTION_POSSIBLE;
    return m_pLevel->HasResources(price) ? ACTION_POSSIBLE : ACTION_TOO_EXPENSIVE;
}

ResourceAmounts cGameObject::GetPrice() { return ResourceAmounts(); }

ResourceAmounts cGameObject::GetProfit() { return ResourceAmounts(); }

std::string cGameObject::GetHintText() { return std::string(); }

int cGameObject::GetNeededUnitType() { return 0; }

std::string cGameObject::GetExtraText() { return std::string(); }

// Needs a call per step. With a work time of 1 s and steps of 0.5 the calls return WORK_STARTED,
// WORK_RUNNING and then WORK_IDLE with the done message. The starting call uses up no time, and as
// the work time is kept, a further call starts the work again.
int cGameObject::Work(float dt) {
    if (m_fWorkTimeLeft > 0.0f) {
        m_fWorkTimeLeft -= dt;
        if (m_fWorkTimeLeft > 0.0f)
            return WORK_RUNNING;
        m_fWorkTimeLeft = 0.0f;
        // Places and the working flag are reset before the message, so its handler sees an idle
        // object and may set up the next work.
        m_iArrived = 0;
        m_bWorking = false;
        OnMessage(OBJECT_MSG_WORK_DONE, 0);
        return WORK_IDLE;
    }
    if (m_fWorkTime > 0.0f) {
        m_bWorking = true;
        m_fWorkTimeLeft = m_fWorkTime;
        return WORK_STARTED;
    }
    return WORK_IDLE;
}

// Of 4 s with 1 s left this gives 0.75. An idle object with a work time set gives 1, which is why
// DrawOverlay checks the time left first.
float cGameObject::GetWorkProgress() { return m_fWorkTime > 0.0f ? 1.0f - m_fWorkTimeLeft / m_fWorkTime : 0.0f; }

void cGameObject::SetWorkTime(float seconds) { m_fWorkTime = seconds; }

sRectF cGameObject::GetBounds(int) { return GetRect(-1); }

float cGameObject::GetRadius() { return m_vChildren.empty() ? GetRect(-1).width / 2.0f : 0.0f; }

sRectF cGameObject::GetClickRect() {
    const float w = GetRect(-1).width;
    const float h = w / 2.5f;
    const vec2 p = GetPosition();
    const float grow = 0.3f * w;
    // A frame 100 wide gives a base of 100 by 40 and a margin of 30, so 160 by 100 centred on the
    // position.
    return sRectF{p.x - w / 2.0f - grow, p.y - h / 2.0f - grow, 1.6f * w, h + 0.6f * w};
}

std::vector<int32_t> cGameObject::GetRoadNodes() { return m_vRoadPoints; }

int cGameObject::GetChildCount() { return static_cast<int>(m_vChildren.size()); }

cNode* cGameObject::GetChild(int i) {
    return i >= 0 && i < static_cast<int>(m_vChildren.size()) ? m_vChildren[static_cast<size_t>(i)] : nullptr;
}

vec2 cGameObject::GetEntryPoint(const vec2& from, const cObject*) {
    if (m_vChildren.empty())
        return GetPosition();
    vec2 best = m_vChildren[0]->GetPosition();
    // Squared distances rank the children just as real ones do and need no root.
    float bestDistance = vec2::Subtract(best, from).LengthSquared();
    for (size_t i = 1; i < m_vChildren.size(); ++i) {
        const vec2 p = m_vChildren[i]->GetPosition();
        const float d = vec2::Subtract(p, from).LengthSquared();
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

bool cGameObject::IsUnit() { return false; }

void cGameObject::AddNumberedAnimations(const std::string& namePrefix, const std::string& spritePrefix, int n) {
    for (int i = 0; i < n; ++i)
        AddAnimation(FormatString("%s%i", namePrefix, i), FormatString("%s%i", spritePrefix, i));
}
