/*
 * Runs a raider's round: out of the den, along a path to a building, into it, and back home once
 * the player's unit has dealt with it. GoRob starts the raid, and UpdateState passes each tick to
 * Approach, Panic or the base unit's step. Work and OnMessage bring in the player's side, the
 * first starting the panic and the second the flight home. OnStateChanged prepares what the next
 * state needs, such as the animation, the panic anchor and the chased flag, so a state has to be
 * changed through SetState. While panicking the unit moves by LinearMover instead of its path.
 */
#include "objects/units/marauder.h"

#include <cmath>

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "objects/buildings/build.h"
#include "objects/level_rules.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
// Holds only from construction until SetKind replaces it with kWorkTime.
const float kFirstWorkTime = 8.0f;
const float kWorkTime = 5.0f;
const float kCreepSpeed = 12.0f;
const float kRunSpeed = 170.0f;
const float kRadius = 24.0f;
const float kHitHalf = 24.0f;
const float kPanicReach = 24.0f;
const int32_t kPrice = 100;
const float kNoHeading = 1.1920929e-7f;
const int kDirections = 8;

// The kind and the sprite prefix are spelled differently, and each is used as it stands: the
// running set, for example, is looked up as "maroder_run".
const sHostileLooks kMarauderLooks = {"marauder", "maroder", "marauder_fear", OBJECT_TYPE_COP, RESOURCE_MONEY, true};

// Dividing by 32768 keeps the result below 1: the highest draw gives 32767 / 32768, about 0.99997.
float Chance() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

} // namespace

// --- the straight-line mover ------------------------------------------------

void LinearMover::Reset(const vec2& point) {
    m_Start = m_Target = m_Current = point;
    // Equal times are the sign of an idle mover that Step tests for.
    m_fElapsed = m_fDuration = 0.0f;
}

void LinearMover::MoveTo(const vec2& goal) {
    m_Start = m_Current;
    m_Target = goal;
    m_fElapsed = 0.0f;
    m_fDuration = std::sqrt(vec2::Subtract(goal, m_Start).LengthSquared()) / m_fSpeed;
    // Keeps Step from dividing by a tiny duration. Both times are then 0, so the next Step returns
    // 0 and such a move never reports an arrival.
    if (m_fDuration < 1e-4f) {
        m_fDuration = 0.0f;
        m_Current = goal;
    }
}

int LinearMover::Step(float dt) {
    // The exact comparison works because arriving copies the duration into the elapsed time
    // instead of leaving the overshoot.
    if (m_fElapsed == m_fDuration)
        return 0;
    m_fElapsed += dt;
    if (m_fDuration <= m_fElapsed) {
        m_fElapsed = m_fDuration;
        m_Current = m_Target;
        return 2;
    }
    // Interpolates from the start, so errors do not add up over the ticks. A leg of 50 units at
    // speed 100 lasts 0.5 s; after 0.1 s f is 0.2 and the point is 10 units along.
    const float f = m_fElapsed / m_fDuration;
    m_Current = vec2{m_Start.x + (m_Target.x - m_Start.x) * f, m_Start.y + (m_Target.y - m_Start.y) * f};
    return 1;
}

// --- the shared hostile unit --------------------------------------------------

cHostileUnit::cHostileUnit(cBaseWidget* owner)
    : cMan(owner),
      m_pTargetBuilding(nullptr),
      m_fPanicTimer(0.0f),
      m_PanicAnchor{0.0f, 0.0f} {
    SetWorkTime(kFirstWorkTime);
    // The building type GoHome looks for.
    m_iBaseType = OBJECT_TYPE_DEN;
}

bool cHostileUnit::IsKindOf(int type) const { return cMan::IsKindOf(type); }

void cHostileUnit::SetKind(const std::string&) {
    // The looks come from a pure virtual method, which the constructor cannot call for the derived
    // class, so everything that depends on them is set up here.
    const sHostileLooks& looks = GetLooks();
    const std::string sprites = looks.m_sSprites;
    cMan::SetKind(looks.m_sKind);
    SetWorkTime(kWorkTime);
    AddNumberedAnimations("run", sprites + "_run", kDirections);
    AddNumberedAnimations("walk", sprites + "_walk", kDirections);
    AddStateAnimation(UNIT_STANDING, sprites + "_idle0", 0.5f);
    AddStateAnimation(UNIT_STANDING, sprites + "_idle1", 0.25f);
    AddStateAnimation(UNIT_STANDING, sprites + "_idle2", 0.25f);
    SetAnimation(sprites + "_idle0");
}

void cHostileUnit::Draw() {
    if (m_iState != UNIT_ROBBING)
        cMan::Draw();
}

int cHostileUnit::OnMessage(int code, intptr_t param) {
    if (code == OBJECT_MSG_WORK_DONE) {
        m_bChased = true;
        // If no den can be reached this leaves the unit Homeless; the next UpdateState then makes
        // it stand, which clears the chased flag again.
        cMan::GoHome();
        qim::PlaySoundOnce(GetLooks().m_sFearSound);
    }
    return cMan::OnMessage(code, param);
}

int cHostileUnit::HitTest(const vec2& point) const {
    if (m_iState != UNIT_STANDING && m_iState != UNIT_APPROACHING)
        return 0;
    const vec2 p = GetPosition();
    return std::fabs(point.x - p.x) < kHitHalf && std::fabs(point.y - p.y) < kHitHalf ? 1 : 0;
}

ResourceAmounts cHostileUnit::GetPrice() {
    ResourceAmounts price;
    price.Set(GetLooks().m_iPriceResource, kPrice);
    return price;
}

int cHostileUnit::GetNeededUnitType() { return GetLooks().m_iNeededUnit; }

int cHostileUnit::Work(float amount) {
    const int result = cGameObject::Work(amount);
    // Only the start of the work changes the state, so the panic anchor is taken once and not
    // again with every further step of work.
    if (result == WORK_STARTED)
        SetState(UNIT_PANICKING);
    return result;
}

float cHostileUnit::GetRadius() { return kRadius; }

float cHostileUnit::GetSpeed() { return m_iState == UNIT_APPROACHING ? kCreepSpeed : kRunSpeed; }

vec2 cHostileUnit::GetDirection() {
    if (m_iState != UNIT_PANICKING)
        return cMan::GetDirection();
    // The panic run does not follow m_Path, so the heading has to come from the mover's current
    // leg.
    const vec2 v = vec2::Subtract(m_Mover.m_Target, m_Mover.m_Start);
    const float length = std::sqrt(v.LengthSquared());
    if (length <= kNoHeading)
        return vec2{0.0f, 0.0f};
    return vec2{v.x / length, v.y / length};
}

bool cHostileUnit::GoRob(cBuild* building) {
    if (m_iState != UNIT_AT_HOME || !building || !building->IsReadyForOrderA())
        return false;
    m_pTargetBuilding = building;
    // Without a level the path stays empty and the raid is refused just as when no road leads
    // there.
    const PointList path = m_pLevelWidget ? m_pLevelWidget->FindPath(this, building, false, false) : PointList();
    if (path.empty())
        return false;
    // The path goes in before the state, because entering Approaching plays the walk animation for
    // the current heading.
    SetPath(path);
    SetState(UNIT_APPROACHING);
    qim::PlaySoundOnce(FormatString("marauder_out%i", GetMiddleServices()->Random(0, 32767) % 2));
    return true;
}

// --- states -------------------------------------------------------------------

void cHostileUnit::UpdateState() {
    switch (m_iState) {
    // A tick changes nothing here, so these states last until some other call ends them.
    case UNIT_WAITING:
    case UNIT_ROBBING:
        break;
    case UNIT_HOMELESS:
        // Homeless lasts no longer than one tick: the unit turns into a standing one, and the base
        // step already runs in that state.
        SetState(UNIT_STANDING);
        cMan::UpdateState();
        break;
    case UNIT_APPROACHING:
        Approach();
        break;
    case UNIT_PANICKING:
        Panic();
        cMan::UpdateState();
        break;
    default:
        cMan::UpdateState();
        break;
    }
}

void cHostileUnit::Approach() {
    m_fPathPosition += GetSpeed() * kTick;
    if (!m_Path.IsPastEnd(m_fPathPosition)) {
        UpdateAnimationDirection();
        SetPosition(m_Path.Evaluate(m_fPathPosition));
        return;
    }
    cBuild* building = m_pTargetBuilding;
    // Asked again on arrival, since the building may have burned down or otherwise become unfit
    // during the walk; the unit then turns back.
    if (building && building->IsReadyForOrderA()) {
        if (GetLooks().m_bMarksRobbed)
            building->SetRobber(this);
        m_pTargetBuilding = nullptr;
        SetState(UNIT_ROBBING);
    } else {
        cMan::GoHome();
    }
}

void cHostileUnit::Panic() {
    m_fPanicTimer -= kTick;
    // The tick that picks a goal only turns the unit; the movement starts with the next one.
    if (m_fPanicTimer <= 0.0f) {
        m_fPanicTimer = kPanicStep;
        // x is drawn first.
        const float rx = Chance();
        const float ry = Chance();
        // Each axis reaches from -24 to just under +24 about the anchor, so a draw of 0.75 gives
        // 48 * 0.75 - 24 = +12. Measuring from the anchor and not from the unit keeps the run from
        // drifting away.
        const vec2 goal{m_PanicAnchor.x + 2.0f * kPanicReach * rx - kPanicReach,
                        m_PanicAnchor.y + 2.0f * kPanicReach * ry - kPanicReach};
        // Restarting from the present position lets a new goal cut a leg short without a jump.
        // Opposite corners are about 68 units apart, 0.68 s at the default speed of 100, longer
        // than a panic step.
        m_Mover.Reset(GetPosition());
        m_Mover.MoveTo(goal);
        // Must follow MoveTo, as GetDirection reads the new leg from the mover.
        UpdateAnimationDirection();
        return;
    }
    m_Mover.Step(kTick);
    SetPosition(m_Mover.m_Current);
}

int cHostileUnit::OnStateChanged(int oldState, int newState) {
    const int result = cMan::OnStateChanged(oldState, newState);
    const int type = GetType();
    // A unit that stops standing no longer blocks the road, so it is taken off the road and the
    // scene is told before the new state is set up.
    if (oldState == UNIT_STANDING && newState != UNIT_STANDING) {
        m_bRoadBlocker = false;
        if (m_pLevelWidget)
            m_pLevelWidget->RemoveFromRoad(this);
        if (m_pOwner) {
            m_pOwner->PostEvent(SCENE_EVENT_LEFT_ROAD, reinterpret_cast<intptr_t>(this));
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, type);
        }
    }
    // Back at a raid or in the way it has to be chased off again; every
    // change may make it count as driven off or not.
    if (newState == UNIT_ROBBING || newState == UNIT_STANDING)
        m_bChased = false;
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, type);
    if (oldState == UNIT_ROBBING && newState != UNIT_ROBBING) {
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, type);
        if (IsOnLevel(this, "606"))
            UnlockLevelAchievement("achieve_606");
    }
    switch (newState) {
    case UNIT_STANDING:
        StartStateAnimation(UNIT_STANDING);
        break;
    case UNIT_APPROACHING:
        PlayAnimation("walk", ANIMATION_LOOP);
        break;
    case UNIT_ROBBING:
        m_iOnTheWay = 0;
        m_iArrived = 0;
        break;
    case UNIT_PANICKING:
        PlayAnimation("run", ANIMATION_LOOP);
        // Only the anchor is snapped to the road; the unit itself stays where it is and runs from
        // there.
        m_PanicAnchor = m_pLevelWidget ? m_pLevelWidget->SnapToRoad(GetPosition()) : GetPosition();
        // Zero makes the first Panic tick choose a goal at once instead of waiting out a step.
        m_fPanicTimer = 0.0f;
        break;
    default:
        break;
    }
    return result;
}

// --- the marauder -------------------------------------------------------------

const sHostileLooks& cMarauder::GetLooks() const { return kMarauderLooks; }
