/*
 * Flies a flock of bats from its place to the node "bats_exit". SetKind leaves it waiting, a
 * change to BATS_FLYING makes OnStateChanged fix start, exit and length, and Update then moves it
 * by the distance flown until it arrives and is gone.
 */
#include "objects/effects/batsflock.h"

#include <cmath>

#include "engine/log.h"
#include "engine/sound_manager.h"
#include "objects/level_rules.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const int32_t kBatsLayer = 5;

// The level's first object named "bats_exit" when it is a node.
cObject* FindExit(const cObject* flock) {
    if (!flock->GetOwner())
        return nullptr;
    const ObjectList found = flock->GetOwner()->FindObjectsByName("bats_exit", -1);
    return !found.empty() && found.front()->IsKindOf(OBJECT_TYPE_NODE) ? found.front() : nullptr;
}

} // namespace

cBatsflock::cBatsflock(cBaseWidget* owner)
    : tTyped(owner),
      m_fFlown(0.0f),
      m_Start{0.0f, 0.0f},
      m_Exit{0.0f, 0.0f},
      m_fLength(0.0f),
      m_fSpeed(0.0f) {
    m_iLayer = kBatsLayer;
}

void cBatsflock::SetKind(const std::string&) {
    m_sKind = "batsflocke";
    AddAnimation("life", "batsflocke_0");
    StartAnimation("life", ANIMATION_LOOP);
    SetState(BATS_WAITING);
    // A missing exit is only logged; the flock is still set up and waits.
    if (!FindExit(this))
        qim::LogError("Batsflock", "There is no nodes with tag 'bats_exit'");
}

// Together with the status of -1 below, this keeps the flock from being offered as a target for
// orders.
bool cBatsflock::IsAvailable() const { return false; }

int cBatsflock::GetActionStatus() { return -1; }

int cBatsflock::OnStateChanged(int, int newState) {
    // Every state change resets the distance, so each flight starts from zero.
    m_fFlown = 0.0f;
    if (newState != BATS_FLYING)
        return 0;
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_BATSFLOCK);
    m_Start = m_Position;
    if (cObject* exit = FindExit(this))
        m_Exit = exit->GetPosition();
    m_fLength = std::sqrt(vec2::Subtract(m_Exit, m_Start).LengthSquared());
    m_fSpeed = kSpeed;
    qim::PlaySoundOnce("bats_2");
    return 0;
}

void cBatsflock::Update() {
    cObject::Update();
    if (m_iState != BATS_FLYING)
        return;
    m_fFlown += m_fSpeed * kTickSeconds;
    // With 50 of 200 units flown, t is 0.25 and the flock is a quarter of the way along. A path of
    // length 0 fails this test, so the division never sees zero.
    if (m_fFlown < m_fLength) {
        const float t = m_fFlown / m_fLength;
        SetPosition(vec2{m_Start.x + (m_Exit.x - m_Start.x) * t, m_Start.y + (m_Exit.y - m_Start.y) * t});
        return;
    }
    SetPosition(m_Exit);
    // The state changes before the loop below, so this flock already counts as gone and the last
    // one to arrive earns the achievement.
    SetState(BATS_GONE);
    StartAnimation("none", ANIMATION_STOPPED);
    if (IsOnLevel(this, "604") && m_pOwner) {
        for (cObject* flock : m_pOwner->FindObjectsByType(OBJECT_TYPE_BATSFLOCK, -1))
            if (flock->GetState() != BATS_GONE)
                return;
        UnlockLevelAchievement("achieve_604");
    }
}
