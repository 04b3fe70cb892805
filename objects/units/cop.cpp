#include "objects/units/cop.h"

#include <cmath>

#include "engine/sound_manager.h"
#include "objects/units/figure_looks.h"

namespace {

const float kTick = cObject::kTickSeconds;

} // namespace

cCop::cCop(cBaseWidget* owner) : tTyped(owner, OBJECT_TYPE_POLICE_STATION) {}

void cCop::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    AddFigureLooks(*this, "cop", false);
    AddWorkAction(WorkAction{OBJECT_TYPE_MARAUDER, "", "cop_hit", ANIMATION_LOOP, "cop_fight", 0.0f, 0.0f});
    AddWorkAction(WorkAction{OBJECT_TYPE_BUILD, "", "cop_hit", ANIMATION_LOOP, "cop_fight", 0.0f, 0.0f});
}

int cCop::OnStateChanged(int oldState, int newState) {
    ReactToHomeward(newState);
    if (newState == UNIT_GOING_OUT)
        qim::PlaySoundOnce("cop_out0");
    return cMan::OnStateChanged(oldState, newState);
}

cGameObject* cCop::JobObject() const {
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    return job ? job->m_pObject : nullptr;
}

bool cCop::IsTouchingTarget() {
    cGameObject* target = JobObject();
    if (!target)
        return false;
    const qim::vec2 d = qim::vec2::Subtract(target->GetPosition(), GetPosition());
    return std::sqrt(d.LengthSquared()) < target->GetRadius();
}

bool cCop::IsTargetGone() {
    cGameObject* target = JobObject();
    if (!target)
        return false;
    const int state = target->GetState();
    return state != UNIT_STANDING && state != UNIT_APPROACHING;
}

void cCop::UpdateState() {
    cGameObject* target = JobObject();
    if (m_iState == UNIT_GOING_OUT && target && target->IsKindOf(OBJECT_TYPE_MARAUDER)) {
        if (IsTouchingTarget())
            SetState(UNIT_WORKING);
        else if (IsTargetGone())
            GiveUp();
        else
            Chase();
        return;
    }
    if (m_iState == UNIT_WORKING)
        UpdateAnimationDirection();
    cMan::UpdateState();
}

void cCop::GiveUp() {
    // The record goes with the order, unpaid back: left in the list with the
    // cop on it, a later cancel would call the cop home from its next order
    // and count the marauder's units below zero.
    if (const std::shared_ptr<LevelJob> job = m_Job.lock())
        if (m_pLevelWidget)
            m_pLevelWidget->RemoveJob(*job);
    m_Job.reset();
    SetState(UNIT_WAITING);
}

void cCop::Chase() {
    m_fPathPosition += GetSpeed() * kTick;
    if (m_Path.IsPastEnd(m_fPathPosition)) {
        // The marauder has moved on: a new way to where it is now.
        cGameObject* target = JobObject();
        SetPath(m_pLevelWidget && target ? m_pLevelWidget->FindPath(this, target, false, false) : PointList());
        return;
    }
    UpdateAnimationDirection();
    SetPosition(m_Path.Evaluate(m_fPathPosition));
}
