/*
 * Drives a lift between the nodes 'lift_base' and 'lift_target' to fetch waiting people. TakeOrder
 * sends it to the target, where the working state calls the person over and takes them aboard; at
 * the base the same state sets them down. Whether m_pCarried is set tells the two ends apart.
 * Changes of state also drive a decor wheel and the sounds. Both nodes have to be on the level,
 * and a missing one is logged as an error.
 */
#include "objects/vehicles/lift.h"

#include <cmath>

#include "engine/log.h"
#include "engine/sound_manager.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/buildings/unit_home.h"
#include "objects/level_rules.h"
#include "scene/decor.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kLiftSpeed = 100.0f;
const float kRideSeconds = 10.0f;
const int kLiftDirections = 16;
const float kBoardingDistance = 10.0f;
const char* const kSender = "Lift";
// The level's task of the people the lift evacuated.
const int32_t kTaskLiftEvacuated = 1004;
const char* const kNoBase = "There is no point with name 'lift_base'. Please, set point near base.";
const char* const kNoTarget = "There is no point with name 'lift_target'. Please, set point where people are waiting.";

bool IsRiding(int state) { return state == UNIT_GOING_OUT || state == UNIT_RETURNING; }

float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

} // namespace

cLift::cLift(cBaseWidget* owner) : tTyped(owner), m_pWheel(nullptr), m_pCarried(nullptr) {
    SetWorkTime(kRideSeconds);
    m_iBaseType = OBJECT_TYPE_LIFTBASE;
    m_iDirectionCount = kLiftDirections;
    SetState(UNIT_AT_HOME);
}

cLift::~cLift() = default;

void cLift::SetKind(const std::string& kind) {
    // Only a check of the level's setup: with nobody tagged 'lift' an error is logged and the lift
    // is still set up.
    bool waiting = false;
    if (m_pOwner)
        for (cObject* man : m_pOwner->FindObjectsKindOf(OBJECT_TYPE_MAN, -1))
            waiting = waiting || man->GetTag() == "lift";
    if (!waiting)
        qim::LogError(kSender, "There is no people with tag 'lift'");
    cMan::SetKind(kind);
    AddNumberedAnimations("run", "lift_0", kLiftDirections);
    AddNumberedAnimations("bag", "lift_0", kLiftDirections);
    AddStateAnimation(UNIT_WAITING, "lift_00", 1.0f);
    AddStateAnimation(UNIT_HOMELESS, "lift_00", 1.0f);
    SetAnimation("lift_00");
    m_Dust.Create(this, "offroad_smoke", "");
}

vec2 cLift::GetSortPoint() const {
    const qim::sRectF rect = GetRect(-1);
    return vec2{rect.x + rect.width / 2.0f, rect.y};
}

void cLift::Draw() {
    if (m_iState == UNIT_HAPPY)
        return;
    DrawTransformed();
    m_Dust.Render(this);
}

void cLift::DrawEditor() { DrawTransformed(); }

int cLift::OnStateChanged(int oldState, int newState) {
    if (IsRiding(newState)) {
        qim::PlaySoundOnce("boat_start");
        if (m_pWheel) {
            m_pWheel->SetDecorKind(DECOR_ANIM);
            // The old state matters because a ride to the base also begins as a ride out. Only one
            // that starts at home runs the wheel backward.
            const bool outward = oldState == UNIT_AT_HOME && newState == UNIT_GOING_OUT;
            m_pWheel->SetPlayMode(outward ? ANIMATION_LOOP_BACKWARD : ANIMATION_LOOP, false);
        }
    } else if (m_pWheel) {
        m_pWheel->SetDecorKind(DECOR_SIMPLE);
    }
    if (IsRiding(oldState))
        qim::PlaySoundOnce("boat_stop");
    if (newState == UNIT_AT_HOME) {
        // A lift without a home adopts one here; of several built bases the last one found wins.
        if (!m_pHome && m_pOwner) {
            cGameObject* last = nullptr;
            for (cObject* object : m_pOwner->FindObjectsByType(m_iBaseType, -1)) {
                cGameObject* building = dynamic_cast<cGameObject*>(object);
                cUnitHome* home = AsUnitHome(building);
                if (home && home->IsBuilt())
                    last = building;
            }
            if (last)
                SetHome(last);
        }
        // Serves a lift that gets home with someone still aboard. After Unload the pointer is
        // already null and this is skipped.
        if (m_pCarried && m_pHome) {
            m_pCarried->SetPosition(m_pHome->GetPosition());
            m_pCarried->GoHome();
            m_pCarried->ClearAfterimages();
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
            m_pCarried = nullptr;
        }
    }
    return cMan::OnStateChanged(oldState, newState);
}

bool cLift::IsHomeReady() {
    if (!m_pHome)
        return false;
    cUnitHome* home = AsUnitHome(m_pHome);
    // A home that is not a cUnitHome has no built state to ask for, so only its action status
    // counts.
    return (!home || home->IsBuilt()) && m_pHome->GetActionStatus() == ACTION_POSSIBLE;
}

int cLift::GetActionStatus() { return m_pHome ? cMan::GetActionStatus() : ACTION_NO_UNIT_FREE; }

// The passenger is tested besides the job, because Fetch removes the job while the person is still
// aboard.
bool cLift::CanTakeOrder() { return IsHomeReady() && !GetJob() && !m_pCarried && m_iState == UNIT_AT_HOME; }

bool cLift::IsOnDuty() {
    if (IsHomeReady())
        return true;
    // Once under way the lift stays on duty even if its home stops being ready. The test relies on
    // the numeric order of the unit states.
    return m_iState >= UNIT_GOING_OUT && m_iState <= UNIT_RETURNING;
}

float cLift::GetSpeed() { return kLiftSpeed * GetBonusCoeff(SHOP_VEHICLE_SPEED); }

float cLift::GetWorkRate() { return 1.0f; }

cObject* cLift::FindNamedNode(const std::string& name) const {
    if (!m_pOwner)
        return nullptr;
    // Other kinds of object may share the name, so the first one that is a node is taken.
    for (cObject* object : m_pOwner->FindObjectsByName(name, -1))
        if (object->IsKindOf(OBJECT_TYPE_NODE))
            return object;
    return nullptr;
}

bool cLift::GoToNamedPoint(const std::string& name) {
    cObject* node = FindNamedNode(name);
    if (!node)
        return false;
    // The path is a straight line of two points, and the job handle passed is empty.
    SendTo(PointList{GetPosition(), node->GetPosition()}, LevelJobHandle());
    return true;
}

bool cLift::GoHome() {
    // The ride to the base starts as every ride does, then turns into the
    // ride home: the wheel and the sounds follow both changes.
    if (!GoToNamedPoint("lift_base")) {
        qim::LogError(kSender, kNoBase);
        return false;
    }
    SetState(UNIT_RETURNING);
    return true;
}

void cLift::TakeOrder(const std::shared_ptr<LevelJob>& job) {
    if (GoToNamedPoint("lift_target")) {
        // Stored after the ride has begun, since GoToNamedPoint sends the lift off with an empty
        // handle.
        m_Job = job;
        return;
    }
    qim::LogError(kSender, kNoTarget);
    GoHome();
}

void cLift::UpdateState() {
    // Stepped ahead of the state check, so the dust moves on during boarding as well.
    m_Dust.Step(GetPosition(), kTick);
    if (m_iState != UNIT_WORKING) {
        cMan::UpdateState();
        return;
    }
    if (m_pCarried) {
        Unload();
        return;
    }
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    if (job && job->m_pObject)
        Fetch(AsMan(job->m_pObject), job);
}

void cLift::Fetch(cMan* person, const std::shared_ptr<LevelJob>& job) {
    cGameObject* object = job->m_pObject;
    // Runs on each working tick until the person is less than 10 units away; until then they are
    // sent towards the lift again from where they now stand.
    if (Distance(object->GetPosition(), GetPosition()) >= kBoardingDistance) {
        if (person)
            person->SendTo(PointList{person->GetPosition(), GetPosition()}, LevelJobHandle());
        return;
    }
    object->SetState(UNIT_CARRIED);
    if (m_pLevelWidget)
        m_pLevelWidget->RemoveJob(*job);
    // The object was read from the job at the top, so it can still be used after the job's
    // removal.
    object->SetOnTheWay(0);
    m_pCarried = person;
    if (!GoToNamedPoint("lift_base"))
        qim::LogError(kSender, kNoBase);
}

// Needs someone aboard: the pointer is not tested here, as UpdateState has done so before calling.
void cLift::Unload() {
    cMan* person = m_pCarried;
    person->SetPosition(GetPosition());
    // Tagged before the recounts are posted and before the count below, so this person is included
    // in both.
    person->SetTag("lift_evacuated");
    person->GoHome();
    if (m_pOwner) {
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, kTaskLiftEvacuated);
    }
    m_Job.reset();
    // Emptied before the change to UNIT_AT_HOME, where OnStateChanged would otherwise deliver the
    // same person again.
    m_pCarried = nullptr;
    SetState(UNIT_AT_HOME);
    if (m_pOwner && IsOnLevel(this, "624")) {
        int evacuated = 0;
        for (cObject* man : m_pOwner->FindObjectsKindOf(OBJECT_TYPE_MAN, -1))
            evacuated += man->GetTag() == "lift_evacuated" ? 1 : 0;
        // Each unloading adds one tagged person, so equality picks out the fourth and a fifth does
        // not ask for the achievement again.
        if (evacuated == 4)
            UnlockLevelAchievement("achieve_624");
    }
}

void cLift::SetDustColor(uint32_t color) { m_Dust.SetColor(color); }

void cLift::SetDustEmission(bool on) { m_Dust.SetEmission(on); }

bool cLift::IsDustEmitting() { return m_Dust.IsEmitting(); }

// Links lifts and decor that are already on the level; those added afterwards need another call.
void AttachLiftWheels(cBaseWidget* level) {
    if (!level)
        return;
    for (cObject* object : level->FindObjectsByType(OBJECT_TYPE_LIFT, -1)) {
        cLift* lift = dynamic_cast<cLift*>(object);
        if (!lift)
            continue;
        for (cObject* named : level->FindObjectsByName("lift_end", -1)) {
            // The first decor of that name is taken, and each lift searches from the start, so
            // several lifts share one wheel. A namesake of another kind is logged and passed over.
            if (named->IsKindOf(OBJECT_TYPE_DECOR)) {
                lift->SetWheel(dynamic_cast<cDecor*>(named));
                break;
            }
            qim::LogError(kSender, "There is no decor with name 'lift_end'.");
        }
    }
}
