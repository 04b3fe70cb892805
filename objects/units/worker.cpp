/*
 * Gives the worker its animations and work table, and adds a second errand to the usual job flow
 * of cMan. When UpdateState finds the worker working on an item that has a target barrier,
 * finishing the item does not send it home: TakeDynamite drops the job, stores the barrier and
 * switches to a state of the worker's own. CarryDynamite then runs that state alone, first along
 * the path and then working on the barrier, until the charge is placed and the worker goes home.
 * The stored target and the path together also decide which way the worker faces.
 */
#include "objects/units/worker.h"

#include <cmath>

#include "engine/sound_manager.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/item_side.h"
#include "objects/level_rules.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kWorkerSpeed = 220.0f;
const float kUntieSeconds = 5.0f;
const float kNoHeading = 1.1920929e-7f;
const int kDirections = 8;

// These states share the three idle animations added in SetKind, so a state listed here needs no
// rows of its own.
const int32_t kWaitStates[] = {UNIT_WAITING,       UNIT_HOMELESS,   UNIT_AWAIT_HELICOPTER,
                               UNIT_AWAIT_OFFROAD, UNIT_AWAIT_LIFT, UNIT_AWAIT_RESCUE_DOG};

// The first row that matches an object wins.
const WorkAction kWorkActions[] = {
    {OBJECT_TYPE_BARRIER, "tree", "worker_wood", ANIMATION_LOOP, "bar_tree", 0.2f, 0.9f},
    {OBJECT_TYPE_BARRIER, "stone", "worker_pick", ANIMATION_LOOP, "bar_stone", 0.2f, 0.9f},
    {OBJECT_TYPE_ITEM, "", "worker_gather", ANIMATION_ONCE, "take", 0.0f, 0.0f},
    {OBJECT_TYPE_BUILD, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_BARRIER, "bridge", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_BARRIER, "broken_road", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_BARRIER, "airplane_parts", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_BARRIER, "barrier_goaf", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_TAP, "", "worker_tap", ANIMATION_LOOP, "tap", 0.0f, 0.0f},
    {OBJECT_TYPE_HELIPORT, "", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_FIRE_STATION, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_AIRPORT, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_HOSPITAL, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_SEAPORT, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_POLICE_STATION, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_TERMINAL, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_ANIMAL, "", "worker_gather", ANIMATION_ONCE, "take", 0.0f, 0.0f},
    {OBJECT_TYPE_GENERATOR, "", "worker_gather", ANIMATION_ONCE, "take", 0.0f, 0.0f},
    {OBJECT_TYPE_TRANSFORMATOR, "", "worker_gather", ANIMATION_ONCE, "take", 0.0f, 0.0f},
    {OBJECT_TYPE_BONUS, "", "worker_gather", ANIMATION_ONCE, "take", 0.0f, 0.0f},
    {OBJECT_TYPE_DELIVER_PLACE_PLANE, "", "worker_call", ANIMATION_LOOP, "take", 0.0f, 0.0f},
    {OBJECT_TYPE_BONFIRE, "", "worker_gather", ANIMATION_LOOP, "", 0.0f, 0.0f},
    {OBJECT_TYPE_GARAGE, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_LIFTBASE, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_GOAF, "", "rescuedog_lay", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_BARRIER, "bigbridge", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_BARRIER, "barrier_goaf_crane", "worker_srepair", ANIMATION_LOOP, "bar_road", 0.2f, 1.0f},
    {OBJECT_TYPE_KENNEL, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_CRANE_BASE, "", "worker_repair", ANIMATION_LOOP, "build", 0.13f, 0.74f},
    {OBJECT_TYPE_RESCUE_DOG, "", "worker_gather", ANIMATION_ONCE, "take", 0.0f, 0.0f},
};

// The levels on which the workers leave the picture at a cut-scene's run.
bool HidesRunnersInCutscene(const cObject* object) {
    return IsOnLevel(object, "616") || IsOnLevel(object, "634") || IsOnLevel(object, "667");
}

} // namespace

cWorker::cWorker(cBaseWidget* owner) : tTyped(owner), m_pDynamiteTarget(nullptr), m_pLastHome(nullptr) {
    SetWorkTime(kUntieSeconds);
    m_iBaseType = OBJECT_TYPE_WORKER_BASE;
}

void cWorker::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    AddNumberedAnimations("run", "worker_run", kDirections);
    AddNumberedAnimations("bag", "worker_bag", kDirections);
    AddNumberedAnimations("pet", "worker_pet", kDirections);
    // The weights for each state add up to 1: 0.5 + 0.25 + 0.25 here, and 0.7 + 0.3 for the ill
    // worker below.
    for (int32_t state : kWaitStates) {
        AddStateAnimation(state, "worker_wait0", 0.5f);
        AddStateAnimation(state, "worker_wait1", 0.25f);
        AddStateAnimation(state, "worker_wait2", 0.25f);
    }
    AddStateAnimation(UNIT_ILL, "worker_ill", 0.7f);
    AddStateAnimation(UNIT_ILL, "worker_ill_alert", 0.3f);
    AddStateAnimation(UNIT_SINKING, "worker_sink", 1.0f);
    // Added in table order, since the order decides which row wins.
    for (const WorkAction& action : kWorkActions)
        AddWorkAction(action);
    // Placing the charge reuses the gathering frames under a name of its own, which CarryDynamite
    // plays.
    AddNumberedAnimations("dynamite", "worker_gather", kDirections);
    AddAnimation("happy", "worker_wait1");
    SetAnimation("worker_wait0");
}

// --- states -----------------------------------------------------------------

int cWorker::OnStateChanged(int oldState, int newState) {
    if (oldState == UNIT_AT_HOME) {
        // Stored before CheckTwoBases is called, which compares it with the homes other workers
        // left from.
        m_pLastHome = m_pHome;
        if (newState == UNIT_GOING_OUT) {
            qim::PlaySoundOnce("worker_out");
            if (IsOnLevel(this, "610"))
                CheckTwoBases();
        }
    }
    if (newState == UNIT_AT_HOME && oldState == UNIT_RETURNING)
        qim::PlaySoundOnce("worker_in");
    // Returns without calling cMan, so the run with the animal started here is what stays on show.
    if (newState == UNIT_RETURNING && m_iCargoType == OBJECT_TYPE_ANIMAL) {
        PlayAnimation("pet", ANIMATION_LOOP);
        return 0;
    }
    const int result = cMan::OnStateChanged(oldState, newState);
    // Comes after the base call, so that the empty look replaces whatever animation the state
    // change has set.
    if (oldState == UNIT_RUNNING && HidesRunnersInCutscene(this) && m_pOwner &&
        (m_pOwner->GetPlayFlags() & PLAY_FLAG_CLICKS_BLOCKED) != 0)
        SetAnimation("none");
    return result;
}

// Looks for a second worker that is out or working and left from another base. If this one leaves
// base A while a worker from base B is still on a job, the achievement is unlocked; two workers
// from base A do not count, nor does one with no home stored yet.
void cWorker::CheckTwoBases() {
    for (cObject* object : m_pOwner->FindObjectsByType(OBJECT_TYPE_WORKER, OBJECT_LAYER_UNITS)) {
        // The cast relies on the search above, which asks for workers by type.
        cWorker* other = static_cast<cWorker*>(object);
        if (other == this || other->GetId() == GetId())
            continue;
        const int state = other->GetState();
        if ((state == UNIT_GOING_OUT || state == UNIT_WORKING) && other->m_pLastHome &&
            other->m_pLastHome != m_pLastHome)
            UnlockLevelAchievement("achieve_610");
    }
}

void cWorker::UpdateState() {
    // The carrying state is handled entirely here, and cMan is not called while it lasts.
    if (m_iState == WORKER_CARRYING_DYNAMITE) {
        CarryDynamite();
        return;
    }
    if (m_iState == UNIT_WORKING) {
        const std::shared_ptr<LevelJob> job = m_Job.lock();
        cGameObject* object = job ? job->m_pObject : nullptr;
        // An item without a target barrier leaves target null and is gathered in the usual way by
        // cMan.
        cItemSide* item = object && object->IsKindOf(OBJECT_TYPE_ITEM) ? AsItemSide(object) : nullptr;
        cGameObject* target = item ? item->GetTargetBarrier() : nullptr;
        if (target) {
            // While the item is still being worked on the method returns too, so the base does not
            // add work of its own in the same tick.
            if (object->Work(GetWorkRate() * kTick) == WORK_IDLE)
                TakeDynamite(job, target);
            return;
        }
    }
    cMan::UpdateState();
}

// The caller's shared pointer keeps the job valid after m_Job is reset. If there is no level or no
// way to the barrier the path is empty, and CarryDynamite goes straight to the work on the
// barrier.
void cWorker::TakeDynamite(const std::shared_ptr<LevelJob>& job, cGameObject* target) {
    m_pDynamiteTarget = target;
    if (m_pLevelWidget)
        m_pLevelWidget->RemoveJob(*job);
    m_Job.reset();
    SetPath(m_pLevelWidget ? m_pLevelWidget->FindPath(this, target, false, true) : PointList());
    PlayAnimation("bag", ANIMATION_LOOP);
    SetState(WORKER_CARRYING_DYNAMITE);
}

void cWorker::CarryDynamite() {
    // Advances by distance, not by path point: at the base speed of 220, with both factors at 1,
    // one second covers 220 units.
    m_fPathPosition += GetSpeed() * kTick;
    // On the tick that passes the end of the path the worker does not move, but falls through and
    // begins on the barrier at once.
    if (m_Path.KeyCount() > 0 && !m_Path.IsPastEnd(m_fPathPosition)) {
        UpdateAnimationDirection();
        SetPosition(m_Path.Evaluate(m_fPathPosition));
        return;
    }
    if (!m_pDynamiteTarget)
        return;
    // The charge is placed at the fixed rate, whatever was bought.
    switch (m_pDynamiteTarget->Work(kTick)) {
    case WORK_STARTED:
        // With the path cleared, GetDirection turns the worker towards the barrier instead of
        // along the way it came.
        m_Path.Clear();
        PlayAnimation("dynamite", ANIMATION_ONCE);
        break;
    case WORK_IDLE:
        // Forgotten before GoHome, so the worker faces along its way home again and no longer
        // refers to the barrier.
        m_pDynamiteTarget = nullptr;
        GoHome();
        break;
    default:
        break;
    }
}

// --- pace and looks ---------------------------------------------------------

float cWorker::GetSpeed() { return kWorkerSpeed * GetBonusCoeff(SHOP_WORKER_SPEED) * GetBonusFactor(); }

// Barriers and other objects each have their own bought coefficient; items, and a worker without a
// job, stay at 1. The running bonus multiplies all of these, so a barrier coefficient of 1.5 under
// a bonus of 1.6 gives 2.4.
float cWorker::GetWorkRate() {
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    float rate = 1.0f;
    if (object && object->IsKindOf(OBJECT_TYPE_BARRIER))
        rate = GetBonusCoeff(SHOP_WORKER_BARRIER_RATE);
    else if (object && !object->IsKindOf(OBJECT_TYPE_ITEM))
        rate = GetBonusCoeff(SHOP_WORKER_WORK_RATE);
    return rate * GetBonusFactor();
}

// Animals and bonuses are compared by exact type and count as something to carry; a null object is
// passed on to the base.
bool cWorker::HasNothingToCarry(cGameObject* object) {
    if (object && (object->GetType() == OBJECT_TYPE_ANIMAL || object->GetType() == OBJECT_TYPE_BONUS))
        return false;
    return cMan::HasNothingToCarry(object);
}

vec2 cWorker::GetDirection() {
    // Facing the barrier applies just when the walk is over and a target is still stored.
    if (m_Path.KeyCount() > 0 || !m_pDynamiteTarget)
        return cMan::GetDirection();
    const vec2 v = vec2::Subtract(m_pDynamiteTarget->GetPosition(), GetPosition());
    const float length = std::sqrt(v.LengthSquared());
    // A worker standing on the target has no heading; returning zero avoids a division by a length
    // of zero.
    if (length <= kNoHeading)
        return vec2{0.0f, 0.0f};
    // Scaled to length 1: an offset of (3, 4) has length 5 and becomes (0.6, 0.8).
    return vec2{v.x / length, v.y / length};
}
