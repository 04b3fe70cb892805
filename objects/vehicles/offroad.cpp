/*
 * Two vehicles that ride out to a job's object, work on it and bring the result home. UpdateState
 * puts work into the object tick by tick; when the object reports that it is done, LoadAndGoHome
 * takes the person or the yield aboard and lets the job go. OnStateChanged then delivers the load
 * on reaching home and plays the sounds. The crane reuses the loading and the drawing, but has its
 * own pictures, speeds, arrival rule and dust.
 */
#include "objects/vehicles/offroad.h"

#include "engine/sound_manager.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/level_rules.h"
#include "scene/scene_widget.h"

namespace {

const float kTick = cObject::kTickSeconds;
const float kWorkSeconds = 10.0f;
const int kDirections = 16;
const float kFastSpeed = 2.2f;
const float kFastWork = 2.0f;
// The level's pseudo task of what the off-road car brought home.
const intptr_t kTaskOffroadEvacuated = 1006;

// Asked anew at each use, so the bonus takes hold and ends in the middle of a ride.
bool FastOffroads() { return GetLevelRules()->IsBonusActive(LEVEL_BONUS_FAST_OFFROAD); }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

const char* CraneBuildLook(int index, bool craneRuin) {
    // Headings 11 to 13 look "vert", 3 to 10 "left", and the rest, 0 to 2 and 14 to 15, "right".
    // Heading 12 at a crane ruin gives "vert2".
    if (index >= 11 && index <= 13)
        return craneRuin ? "vert2" : "vert";
    if (index >= 3 && index <= 10)
        return craneRuin ? "left2" : "left";
    return craneRuin ? "right2" : "right";
}

// --- the off-road car -------------------------------------------------------

cOffroad::cOffroad(cBaseWidget* owner) : tTyped(owner) {
    SetWorkTime(kWorkSeconds);
    m_iBaseType = OBJECT_TYPE_GARAGE;
    m_iDirectionCount = kDirections;
}

void cOffroad::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    // Both sets take the same "offroad" pictures, so a loaded car looks like an empty one.
    AddNumberedAnimations("run", "offroad", kDirections);
    AddNumberedAnimations("bag", "offroad", kDirections);
    AddStateAnimation(UNIT_WAITING, "offroad0", 1.0f);
    AddStateAnimation(UNIT_HOMELESS, "offroad0", 1.0f);
    SetAnimation("offroad0");
    CreateDust("offroad_smoke", "");
}

void cOffroad::DrawDusty() {
    if (m_iState == UNIT_HAPPY || !IsShownAtHome())
        return;
    // The dust comes second and so lies over the car.
    DrawVehicle();
    RenderDust();
}

void cOffroad::Draw() { DrawDusty(); }

// With the bonus the base speed is 100 * 2.2 = 220, before the shop's coefficient.
float cOffroad::GetSpeed() { return kSpeed * (FastOffroads() ? kFastSpeed : 1.0f) * GetBonusCoeff(SHOP_VEHICLE_SPEED); }

float cOffroad::GetWorkRate() { return FastOffroads() ? kFastWork : 1.0f; }

void cOffroad::LoadAndGoHome(const std::shared_ptr<LevelJob>& job, cGameObject* object) {
    // RemoveJob may drop the level's hold on the job, but the caller's shared pointer keeps it
    // alive through this call. The caller must therefore pass a locked pointer of its own.
    if (m_pLevelWidget)
        m_pLevelWidget->RemoveJob(*job);
    // With the job let go, the next UpdateState finds no object and leaves the ride home to cMan.
    m_Job.reset();
    if (object->IsKindOf(OBJECT_TYPE_MAN))
        m_pCarried = AsMan(object);
    else
        m_Cargo = object->GetProfit();
    GoHome();
}

void cOffroad::UpdateState() {
    StepDust(GetPosition());
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    // A working car whose job has expired also falls through to cMan here, so the object is not
    // touched after its job is gone.
    if (m_iState != UNIT_WORKING || !object) {
        cMan::UpdateState();
        return;
    }
    // The progress of one tick is the tick's length times the work rate; at rate 2 the object gets
    // twice as much per tick.
    switch (object->Work(GetWorkRate() * kTick)) {
    case WORK_IDLE:
        LoadAndGoHome(job, object);
        ResumeDust();
        break;
    case WORK_STARTED:
        // The car stands while it works, so its dust rests until the load is aboard.
        PauseDust();
        break;
    default:
        break;
    }
}

int cOffroad::OnStateChanged(int oldState, int newState) {
    // The start sound comes first: a change straight from going out to returning plays only the
    // start, not the stop.
    if (newState == UNIT_GOING_OUT || newState == UNIT_RETURNING)
        qim::PlaySoundOnce("boat_start");
    else if (oldState == UNIT_GOING_OUT || oldState == UNIT_RETURNING)
        qim::PlaySoundOnce("boat_stop");
    if (newState == UNIT_AT_HOME && m_pOwner) {
        // A person and a cargo are checked apart, and both before cMan handles the new state.
        if (DeliverCarried("offroad_evacuated"))
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, kTaskOffroadEvacuated);
        if (!m_Cargo.IsEmpty())
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, kTaskOffroadEvacuated);
    }
    return cMan::OnStateChanged(oldState, newState);
}

// --- the crane --------------------------------------------------------------

cCrane::cCrane(cBaseWidget* owner) : cOffroad(owner) { m_iBaseType = OBJECT_TYPE_CRANE_BASE; }

// Needed because the inherited answer would be the off-road car's type.
int cCrane::GetType() const { return OBJECT_TYPE_CRANE; }

// Goes straight to cMan and passes over the off-road car's answer, so code looking for off-road
// cars by kind does not pick up cranes through it.
bool cCrane::IsKindOf(int type) const { return type == OBJECT_TYPE_CRANE || cMan::IsKindOf(type); }

void cCrane::SetKind(const std::string& kind) {
    // Calls cMan and not cOffroad, whose version would add the car's pictures and smoke.
    cMan::SetKind(kind);
    AddNumberedAnimations("run", "crane", kDirections);
    AddNumberedAnimations("bag", "crane", kDirections);
    // These names must match what CraneBuildLook returns, as OnStateChanged hands its result to
    // SetAnimation.
    for (const char* look : {"left", "right", "vert", "left2", "right2", "vert2"})
        AddAnimation(look, std::string("crane_build_") + look);
    AddStateAnimation(UNIT_WAITING, "crane0", 1.0f);
    AddStateAnimation(UNIT_HOMELESS, "crane0", 1.0f);
    SetAnimation("crane0");
    CreateDust("build_smoke", "radius=48");
}

float cCrane::GetSpeed() { return kSpeed * GetBonusCoeff(SHOP_VEHICLE_SPEED); }

float cCrane::GetWorkRate() { return GetBonusCoeff(SHOP_CRANE_RATE); }

// Ignores the request, whichever value comes in.
void cCrane::SetAfterimages(bool) {}

void cCrane::UpdateState() {
    StepDust(GetPosition());
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    if (m_iState != UNIT_WORKING || !object) {
        // Arrival is checked before cMan gets the tick, so work begins as soon as the target
        // counts as near.
        if (m_iState == UNIT_GOING_OUT && IsNearTarget(0.0f))
            SetState(UNIT_WORKING);
        else
            cMan::UpdateState();
        return;
    }
    switch (object->Work(GetWorkRate() * kTick)) {
    case WORK_IDLE:
        UnlockLevelAchievement("achieve_008");
        LoadAndGoHome(job, object);
        // The crane raises dust while it works, the reverse of the car. The switch is touched only
        // when it changes something.
        if (IsDustEmitting())
            SetDustEmission(false);
        break;
    case WORK_STARTED:
        if (!IsDustEmitting())
            SetDustEmission(true);
        break;
    default:
        break;
    }
}

int cCrane::OnStateChanged(int oldState, int newState) {
    // An old state of -1 keeps the crane silent when it is first put at home.
    if (newState == UNIT_GOING_OUT || newState == UNIT_RETURNING || (newState == UNIT_AT_HOME && oldState != -1))
        qim::PlaySoundOnce("construction_crane_work");
    if (newState == UNIT_AT_HOME)
        DeliverCarried(nullptr);
    if (newState == UNIT_WORKING) {
        // The object may be null, which counts as an ordinary job.
        cGameObject* object = GetJobObject();
        const bool craneRuin = object && StartsWith(object->GetKind(), "barrier_goaf_crane");
        qim::PlaySoundOnce(craneRuin ? "machine" : "construction_crane_apart");
        // The look follows the heading at arrival: index 4 gives "left", or "left2" at a crane
        // ruin.
        SetAnimation(CraneBuildLook(GetDirectionIndex(GetDirection()), craneRuin));
    }
    return cMan::OnStateChanged(oldState, newState);
}
