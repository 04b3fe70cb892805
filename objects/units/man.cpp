// The unit's walk, its state machine, its home and its cargo, its orders and
// hints, and how it is drawn.

#include "objects/units/man.h"

#include <cmath>

#include "app/format_string.h"
#include "app/middle.h"
#include "app/middle_services.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/unit_home.h"
#include "objects/level_rules.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kTwoPi = 6.2831855f;
const float kBobAngle = 0.07853982f;
// Vectors no longer than this count as having no direction, which keeps PathHeading from dividing
// by zero.
const float kNoHeading = 1.1920929e-7f;
const float kBaseSpeed = 50.0f;
const float kFastSpeed = 80.0f;
// The same ratio as kFastSpeed to kBaseSpeed (80 / 50), so units that multiply their own speed by
// GetBonusFactor gain as much as the plain walker does.
const float kFastFactor = 1.6f;
const int32_t kDirections = 8;
const float kClickWidth = 48.0f;
const float kClickHeight = 32.0f;

// FindRescueNeed picks rows by state number: the first five follow UNIT_ILL to UNIT_ON_ROOF, the
// last four UNIT_AWAIT_OFFROAD to UNIT_SINKING_AWAIT_RESCUE_DOG. A row moved, added or dropped
// without the matching change there gives other states the wrong unit and price.
const sRescueNeed kRescueNeeds[] = {
    {OBJECT_TYPE_MEDIC, RESOURCE_MONEY, 80, "ManForCure"},          // 7 Ill
    {OBJECT_TYPE_WORKER, RESOURCE_FOOD, 100, "ManForUnravel"},      // 8 Knotted
    {OBJECT_TYPE_HELICOPTER, RESOURCE_GAS, 80, "ManForHelicopter"}, // 9 AwaitHelicopter
    {OBJECT_TYPE_BOAT, RESOURCE_GAS, 80, "ManForBoat"},             // 10 Sinking
    {OBJECT_TYPE_BOAT, RESOURCE_GAS, 80, "ManForBoat"},             // 11 OnRoof
    {OBJECT_TYPE_OFFROAD, RESOURCE_GAS, 80, "ManForOffroad"},       // 15 AwaitOffroad
    {OBJECT_TYPE_LIFT, RESOURCE_GAS, 80, "ManForLift"},             // 16 AwaitLift
    {OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE, 40, "ManForRescueDog"}, // 17 AwaitRescueDog
    {OBJECT_TYPE_RESCUE_DOG, RESOURCE_BONE, 40, "ManForRescueDog"}, // 18 SinkingAwaitRescueDog
};

float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

// Waiting for a unit to come: the person can be clicked.
bool IsRescueState(int state) { return FindRescueNeed(state) != nullptr; }

// Waiting to be served, in a vehicle, or without a home: not free, not saved.
bool IsOffDutyState(int state) {
    // This range runs on to UNIT_CARRIED, while ShowsExclamation's ends at UNIT_ON_ROOF: a
    // passenger is off duty but no longer calls for help. Both depend on the order of the state
    // numbers.
    return (state >= UNIT_HOMELESS && state <= UNIT_CARRIED) ||
           (state >= UNIT_AWAIT_OFFROAD && state <= UNIT_SINKING_AWAIT_RESCUE_DOG);
}

// Waiting for a rescue, or without a home: the icon calls for help.
bool ShowsExclamation(int state) {
    return (state >= UNIT_HOMELESS && state <= UNIT_ON_ROOF) ||
           (state >= UNIT_AWAIT_OFFROAD && state <= UNIT_SINKING_AWAIT_RESCUE_DOG);
}

bool IsWalkingState(int state) { return state == UNIT_GOING_OUT || state == UNIT_RETURNING || state == UNIT_RUNNING; }

// The states whose end the rescued person cheers.
bool IsJoyfulEnd(int state) {
    switch (state) {
    case UNIT_HOMELESS:
    case UNIT_ILL:
    case UNIT_KNOTTED:
    case UNIT_AWAIT_HELICOPTER:
    case UNIT_SINKING:
    case UNIT_AWAIT_OFFROAD:
    case UNIT_SINKING_AWAIT_RESCUE_DOG:
        return true;
    default:
        return false;
    }
}

void UnlockAchievement(const char* id) {
    if (g_pMiddle)
        g_pMiddle->UnlockAchievement(id);
}

} // namespace

const sRescueNeed* FindRescueNeed(int32_t state) {
    if (state >= UNIT_ILL && state <= UNIT_ON_ROOF)
        return &kRescueNeeds[state - UNIT_ILL];
    // Five rows come before this group. UNIT_AWAIT_LIFT (16) gives 5 + 16 - 15 = 6, the lift's
    // row.
    if (state >= UNIT_AWAIT_OFFROAD && state <= UNIT_SINKING_AWAIT_RESCUE_DOG)
        return &kRescueNeeds[5 + state - UNIT_AWAIT_OFFROAD];
    return nullptr;
}

cMan* AsMan(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_MAN) ? dynamic_cast<cMan*>(object) : nullptr;
}

// An owner that is not a level widget leaves m_pLevelWidget null, which is why its uses test it
// first. Such a unit has direction index 0, and GoHome finds it no home.
cMan::cMan(cBaseWidget* owner)
    : tTyped(owner),
      m_pLevelWidget(dynamic_cast<cLevelWidget*>(owner)),
      m_pHome(nullptr),
      m_fPathPosition(0.0f),
      m_iRoadPoint(-1),
      m_iDirectionIndex(0),
      m_iDirectionCount(kDirections),
      m_fWaitTimer(0.0f),
      m_iCargoType(0),
      m_fSoundCountdown(0.0f),
      m_fSoundPeriod(0.0f),
      m_fSoundFade(0.0f),
      m_iBaseType(0),
      m_pIsBaseMatch(&cMan::IsFreeHome),
      m_bRoadBlocker(false),
      m_bAfterimages(false),
      m_iAfterimageTicks(0),
      m_bBobbing(false),
      m_fBobPhase(0.0f),
      m_bFemaleVoice(false),
      m_fIdleTimer(0.0f) {
    m_iLayer = OBJECT_LAYER_UNITS;
    // The order of the two draws is part of the level's random sequence.
    m_fBobPhase = DrawChance() * kTwoPi;
    // Starting anywhere from 0 to just under 15 seconds keeps the units' exclamation marks from
    // appearing in step.
    m_fIdleTimer = DrawChance() * 15.0f;
}

cMan::~cMan() = default;

// The result is at least 0 and at most 32767 / 32768, so it never reaches 1 and a weight of 1 wins
// against it. Each call uses up one random number, so an added or dropped call shifts the later
// draws.
float cMan::DrawChance() { return static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f; }

float cMan::GetBonusFactor() { return GetLevelRules()->IsBonusActive(LEVEL_BONUS_FAST_UNITS) ? kFastFactor : 1.0f; }

bool cMan::IsPlayingLevel(const char* name) const {
    return m_pOwner && m_pOwner->IsPlayMode() && m_pOwner->GetLevelName() == name;
}

// --- stepping ---------------------------------------------------------------

void cMan::Update() {
    cGameObject::Update();
    // In the editor neither the walk, the work nor the idle timer runs.
    if (IsOwnerInEditor())
        return;
    StepAfterimages();
    if (m_bBobbing)
        StepBobbing();
    m_Exclamation.m_Animation.Advance(kTick);
    m_fIdleTimer -= kTick;
    // A new round lasts 10 to just under 15 seconds; Draw shows the exclamation in its last two.
    if (m_fIdleTimer <= 0.0f)
        m_fIdleTimer = 10.0f + 5.0f * DrawChance();
    UpdateState();
}

void cMan::StepBobbing() {
    m_fBobPhase += kTick;
    // Going back to 0 after a full turn makes no visible jump, because the tilt and shift use
    // whole multiples (3 and 4) of the phase.
    if (m_fBobPhase >= kTwoPi)
        m_fBobPhase = 0.0f;
    m_fAngle = kBobAngle * std::cos(4.0f * m_fBobPhase);
    m_DrawOffset = vec2{std::cos(3.0f * m_fBobPhase), 2.0f * std::sin(4.0f * m_fBobPhase)};
}

void cMan::WalkStep() {
    // The path's keys are distances from its start, so speed times time is the path position
    // itself. At speed 50 a path 100 long takes about two seconds.
    m_fPathPosition += GetSpeed() * kTick;
    if (m_Path.IsPastEnd(m_fPathPosition)) {
        const int state = m_iState;
        SetState(state == UNIT_GOING_OUT   ? UNIT_WORKING
                 : state == UNIT_RETURNING ? UNIT_AT_HOME
                 : state == UNIT_RUNNING   ? UNIT_HAPPY
                                           : UNIT_WAITING);
        // The path is not read after arrival, since the state change may have cleared it. The unit
        // stays where its last step before the end put it.
        return;
    }
    UpdateAnimationDirection();
    SetPosition(m_Path.Evaluate(m_fPathPosition));
}

void cMan::UpdateState() {
    switch (m_iState) {
    case UNIT_GOING_OUT:
    case UNIT_RETURNING:
    case UNIT_RUNNING:
        WalkStep();
        break;
    case UNIT_WORKING: {
        // A local share keeps the record alive while the work may remove it.
        const std::shared_ptr<LevelJob> job = m_Job.lock();
        cGameObject* object = job ? job->m_pObject : nullptr;
        // With the job or its object gone, the unit waits where it stands, and one with a base
        // type walks home when the wait runs out.
        if (!object) {
            m_Job.reset();
            SetState(UNIT_WAITING);
            break;
        }
        const float amount = GetWorkRate() * kTick;
        if (object->Work(amount) == WORK_IDLE) {
            if (m_pLevelWidget)
                m_pLevelWidget->RemoveJob(*job);
            m_Job.reset();
            // The load and its type must be set before GoHome: entering UNIT_RETURNING chooses the
            // bag or the plain run by the cargo, and CanTakeOrder reads both.
            m_Cargo = object->GetProfit();
            m_iCargoType = object->GetType();
            // With nothing to bring back, the unit waits on the spot, free for another order,
            // until the wait timer sends it home.
            if (HasNothingToCarry(object))
                SetState(UNIT_WAITING);
            else
                GoHome();
        }
        StepWorkSound(amount);
        break;
    }
    case UNIT_WAITING:
        // Without a base type there is no home to look for, so the unit goes on waiting; GoHome
        // would only log a warning.
        if (m_iBaseType == 0)
            break;
        m_fWaitTimer -= kTick;
        if (m_fWaitTimer < 0.0f) {
            m_fWaitTimer = 0.0f;
            GoHome();
        }
        break;
    default:
        break;
    }
}

// --- paths and homes --------------------------------------------------------

float SetPathPoints(curve<vec2>& path, const PointList& points) {
    path.Clear();
    float length = 0.0f;
    // Each key is the distance walked so far. The points (0, 0), (30, 40) and (30, 100) get the
    // keys 0, 50 and 110, and 110 is returned. An empty list leaves no keys and returns 0.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            length += Distance(points[i - 1], points[i]);
        path.AddKey(length, points[i]);
    }
    return length;
}

vec2 PathHeading(const curve<vec2>& path, float t, const vec2& otherwise) {
    // One key alone gives no direction of travel, so the caller's vector stands in.
    const vec2 v = path.KeyCount() >= 2 ? path.GetTangent(t) : otherwise;
    const float length = std::sqrt(v.LengthSquared());
    // Two equal points, or a target at the unit's own place, give a zero vector instead of a
    // division by zero.
    if (length <= kNoHeading)
        return vec2{0.0f, 0.0f};
    return vec2{v.x / length, v.y / length};
}

float cMan::SetPath(const PointList& points) {
    m_fPathPosition = 0.0f;
    return SetPathPoints(m_Path, points);
}

void cMan::SendTo(const PointList& points, const LevelJobHandle& job) {
    // The path and the job go in before the state, because entering UNIT_GOING_OUT starts the run
    // animation facing along the new path.
    SetPath(points);
    m_Job = job;
    m_iCargoType = 0;
    SetState(UNIT_GOING_OUT);
}

bool cMan::GoHome() {
    // Here the state stays as it was; the failure further down, with no home found, makes the unit
    // homeless. Both return false.
    if (m_iBaseType == 0 || !m_pIsBaseMatch) {
        qim::Log("cMan", QIM_LOG_WARNING, "m_iBaseType or m_pIsBaseMatch are not specified");
        return false;
    }
    cGameObject* found = nullptr;
    PointList path;
    if (m_pLevelWidget)
        path = m_pLevelWidget->FindPathToNearest(this, &found, m_iBaseType, true, false, m_pIsBaseMatch, -1, false);
    if (!found) {
        SetState(UNIT_HOMELESS);
        return false;
    }
    // The home is only noted here. Its unit count rises on arrival, in EnterState.
    SetHome(found);
    SetPath(path);
    SetState(UNIT_RETURNING);
    return true;
}

bool cMan::RunTo(cGameObject* object, int links) {
    if (!object || !m_pLevelWidget)
        return false;
    const PointList path = m_pLevelWidget->FindPathToRoadPoint(object, links, links);
    if (path.empty())
        return false;
    // The run begins at the path's first point, wherever the unit stood before. At its end
    // WalkStep makes the unit happy.
    SetPosition(path.front());
    SetPath(path);
    SetState(UNIT_RUNNING);
    return true;
}

bool cMan::HasNothingToCarry(cGameObject* object) { return !object || object->GetProfit().IsEmpty(); }

cGameObject* cMan::GetHome() { return m_pHome; }

void cMan::SetHome(cGameObject* home) { m_pHome = home; }

bool cMan::IsFreeHome(cGameObject* building) {
    // CanTakeOrder and IsOnDuty pass m_pHome, which may be null.
    if (!building)
        return false;
    // Only unit homes have these conditions to meet. Another building is free as soon as it has no
    // work time left.
    if (cUnitHome* home = AsUnitHome(building))
        if (home->IsBurning() || home->IsRobbed() || !home->IsBuilt())
            return false;
    return !(building->GetWorkTimeLeft() > 0.0f);
}

bool cMan::IsNearTarget(float margin) {
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    if (!object)
        return false;
    // The margin is the gap between the two circles, not between their centres. With radii 20 and
    // 10 and a margin of 5, the unit is near below a centre distance of 35.
    return Distance(object->GetPosition(), GetPosition()) < object->GetRadius() + GetRadius() + margin;
}

bool cMan::CanTakeOrder() {
    switch (m_iState) {
    case UNIT_AT_HOME:
        return m_pIsBaseMatch && m_pIsBaseMatch(m_pHome);
    case UNIT_WAITING:
        return true;
    case UNIT_RETURNING:
        // An empty load is not enough. After a job without profit the cargo type still names that
        // job's object, and unless a subclass clears it, the unit takes no order until it is home.
        return m_Cargo.IsEmpty() && m_iCargoType == 0;
    default:
        return false;
    }
}

bool cMan::IsOnDuty() {
    // At home the unit counts only while its home is usable, so a burning or robbed one takes it
    // off duty. Elsewhere a busy unit counts as well, unlike in CanTakeOrder.
    if (m_iState == UNIT_AT_HOME)
        return m_pIsBaseMatch && m_pIsBaseMatch(m_pHome);
    return !IsOffDutyState(m_iState);
}

float cMan::GetSpeed() { return GetLevelRules()->IsBonusActive(LEVEL_BONUS_FAST_UNITS) ? kFastSpeed : kBaseSpeed; }

float cMan::GetWorkRate() { return GetBonusFactor(); }

// --- heading ----------------------------------------------------------------

vec2 cMan::GetDirection() {
    vec2 v{1.0f, 0.0f};
    // A unit that has stopped to work has had its path cleared, so it faces its job's object.
    // Without a job it faces +x.
    if (m_Path.KeyCount() < 2)
        if (const std::shared_ptr<LevelJob> job = m_Job.lock())
            if (job->m_pObject)
                v = vec2::Subtract(job->m_pObject->GetPosition(), GetPosition());
    return PathHeading(m_Path, m_fPathPosition, v);
}

int cMan::GetDirectionIndex(const vec2& direction) {
    return m_pLevelWidget ? static_cast<int>(m_pLevelWidget->GetDirectionSector(direction, m_iDirectionCount)) : 0;
}

void cMan::PlayAnimation(const std::string& name, int mode) {
    m_sAnimationBase = name;
    m_iDirectionIndex = GetDirectionIndex(GetDirection());
    // The sector number completes the name: "run" in sector 2 plays "run2".
    StartAnimation(FormatString("%s%i", name, m_iDirectionIndex), mode);
}

void cMan::UpdateAnimationDirection() {
    const int index = GetDirectionIndex(GetDirection());
    // The animation is set again only when the heading enters another sector, not on each step.
    if (index == m_iDirectionIndex)
        return;
    m_iDirectionIndex = index;
    SetAnimation(FormatString("%s%i", m_sAnimationBase, index));
}

// --- states -----------------------------------------------------------------

int cMan::OnStateChanged(int oldState, int newState) {
    // The road point is read before the walk's path is let go.
    if (oldState == UNIT_WORKING)
        m_iRoadPoint = -1;
    // The last point but one is used: on a path A, B, C the unit is tied to the road point nearest
    // B. GetRoadNodes reports that point until the work ends.
    if (newState == UNIT_WORKING && m_Path.KeyCount() >= 2 && m_pLevelWidget)
        m_iRoadPoint = m_pLevelWidget->GetNearestRoadPoint(m_Path.GetKeyValue(m_Path.KeyCount() - 2));
    // Leaving must come before entering. Between the two sinking states, LeaveState stops the
    // bobbing and EnterState starts it again; the other way round the unit would lie still.
    LeaveState(oldState, newState);
    EnterState(oldState, newState);
    PlayJoy(oldState, newState);
    return 0;
}

void cMan::LeaveState(int oldState, int newState) {
    switch (oldState) {
    case UNIT_AT_HOME:
        if (cUnitHome* home = AsUnitHome(m_pHome))
            if (home->GetUnitCount() > 0)
                home->SetUnitCount(home->GetUnitCount() - 1);
        // A unit keeps no home while it is out. GoHome searches afresh, so it may return to a
        // different building.
        m_pHome = nullptr;
        break;
    case UNIT_GOING_OUT:
    case UNIT_RETURNING:
        // A new path is laid before the state changes. When SendTo redirects a returning unit,
        // clearing here would erase the path it was just given.
        if (!IsWalkingState(newState))
            m_Path.Clear();
        break;
    case UNIT_HOMELESS:
        if (m_pOwner && m_pOwner->IsPlayMode() && !IsKindOf(OBJECT_TYPE_OFFROAD))
            UnlockAchievement("achieve_001");
        break;
    case UNIT_ILL:
        // A road blocker gives the road free and reports that; other patients ask for the people
        // tasks to be counted again.
        if (m_bRoadBlocker) {
            m_bRoadBlocker = false;
            if (m_pLevelWidget)
                m_pLevelWidget->RemoveFromRoad(this);
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_LEFT_ROAD, reinterpret_cast<intptr_t>(this));
        } else if (m_pOwner) {
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
        }
        if (IsPlayingLevel("605"))
            UnlockAchievement("achieve_605");
        break;
    case UNIT_SINKING:
    case UNIT_SINKING_AWAIT_RESCUE_DOG:
        // Upright again: the last bob's tilt and shift do not stay.
        m_bBobbing = false;
        m_fAngle = 0.0f;
        m_DrawOffset = vec2{0.0f, 0.0f};
        break;
    case UNIT_ON_ROOF:
        // The nodes forget this parent too: one left pointing at it would
        // reach a deleted unit when the level is cleared.
        DetachAllChildren();
        break;
    case UNIT_CARRIED:
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_MAN_STATE, 0);
        break;
    default:
        break;
    }
}

void cMan::EnterState(int, int newState) {
    switch (newState) {
    case UNIT_AT_HOME: {
        // This pairs with the decrement in LeaveState, so a unit is counted only while it is
        // inside.
        if (cUnitHome* home = AsUnitHome(m_pHome))
            home->SetUnitCount(home->GetUnitCount() + 1);
        if (!m_Cargo.IsEmpty()) {
            if (m_pLevelWidget)
                m_pLevelWidget->AddResources(m_Cargo);
            if (m_pHome && m_pOwner)
                m_pOwner->AddFloatingText(m_Cargo.ToText(false), m_pOwner->GetObjectTopCentre(m_pHome));
        }
        // The load is dropped once it is handed over. If it stayed, a later trip that ended
        // without work would pay it in again.
        m_Cargo.Clear();
        m_iCargoType = 0;
        break;
    }
    case UNIT_GOING_OUT:
    case UNIT_RUNNING:
        PlayAnimation("run", ANIMATION_LOOP);
        break;
    case UNIT_WORKING: {
        const std::shared_ptr<LevelJob> job = m_Job.lock();
        // The message carries only the record's address, so the local share must outlive the call.
        if (job && job->m_pObject)
            job->m_pObject->OnMessage(OBJECT_MSG_UNIT_ARRIVED, reinterpret_cast<intptr_t>(job.get()));
        StartWorkAction();
        break;
    }
    case UNIT_WAITING:
        m_fWaitTimer = kWaitSeconds;
        StartStateAnimation(UNIT_WAITING);
        break;
    case UNIT_RETURNING:
        PlayAnimation(m_Cargo.IsEmpty() ? "run" : "bag", ANIMATION_LOOP);
        break;
    case UNIT_SINKING:
    case UNIT_SINKING_AWAIT_RESCUE_DOG:
        // The flag makes Update step the bob and DrawFigure leave out the shadow.
        m_bBobbing = true;
        StartStateAnimation(newState);
        break;
    case UNIT_HAPPY:
        StartAnimation("happy", ANIMATION_LOOP);
        break;
    case UNIT_HOMELESS:
    case UNIT_ILL:
    case UNIT_KNOTTED:
    case UNIT_AWAIT_HELICOPTER:
    case UNIT_ON_ROOF:
    case UNIT_AWAIT_OFFROAD:
    case UNIT_AWAIT_LIFT:
        StartStateAnimation(newState);
        if (IsPlayingLevel("635"))
            UnlockAchievement("achieve_635");
        break;
    default:
        break;
    }
}

void cMan::PlayJoy(int oldState, int newState) {
    // Being taken aboard is not yet the end of the rescue, so it brings no cheer.
    if (IsKindOf(OBJECT_TYPE_OFFROAD) || newState == UNIT_CARRIED || !IsJoyfulEnd(oldState))
        return;
    const int variant = GetMiddleServices()->Random(0, 1);
    qim::PlaySoundOnce(FormatString(m_bFemaleVoice ? "woman_joy%i" : "man_joy%i", variant));
}

// --- messages ---------------------------------------------------------------

int cMan::OnMessage(int code, intptr_t param) {
    switch (code) {
    case OBJECT_MSG_ANIMATION_ENDED: {
        auto it = m_StateAnimations.find(m_iState);
        if (it == m_StateAnimations.end() || it->second.empty())
            break;
        const std::vector<StateAnimationEntry>& entries = it->second;
        const StateAnimationEntry* chosen = &entries.front();
        // Entries are tried in the order they were added, each against a new draw, with the first
        // as fallback. For weights 0.5, 0.25 and 0.25 the second comes up in about 0.5 x 0.25 =
        // 12.5% of picks, the third in about 0.5 x 0.75 x 0.25 = 9.4%, and the first in the rest.
        for (const StateAnimationEntry& entry : entries)
            if (entry.m_fWeight >= DrawChance()) {
                chosen = &entry;
                break;
            }
        StartAnimation(chosen->m_sName, ANIMATION_ONCE);
        break;
    }
    case OBJECT_MSG_WORK_DONE: {
        // The copy keeps the tests below on the tag the work ended with, even if a state change
        // alters m_sTag.
        const std::string tag = m_sTag;
        // People with these tags are carried off; those in the next branch go home on foot.
        if (tag == "heli" || tag == "boat" || tag == "roof" || tag == "offroad" || tag == "lift")
            SetState(UNIT_CARRIED);
        else if (tag == "sick" || tag == "knotted" || tag == "rescuedogwater" || tag == "rescuedog") {
            GoHome();
            // Freed, the unit is on duty: the people tasks count it now (a
            // cure recounts them as the unit leaves its illness).
            if (tag != "sick" && m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
        }
        if (tag == "sick") {
            // With the new tag, a second message of this kind sends nobody home and asks for no
            // recount.
            m_sTag = "healthy";
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MEDIC);
        }
        break;
    }
    case OBJECT_MSG_JOB_CANCELLED:
        if (m_sTag == "lift")
            m_iArrived = 0;
        break;
    default:
        break;
    }
    // The cases break instead of returning, so the base gets each message too.
    return cGameObject::OnMessage(code, param);
}

void cMan::SetKind(const std::string& kind) {
    cGameObject::SetKind(kind);
    m_Shadow.Init("worker_shadow", ANIMATION_STOPPED, false);
    m_Exclamation.Init("icon_exclamation", ANIMATION_LOOP, false);
}

// --- orders and hints -------------------------------------------------------

int cMan::GetActionStatus() {
    const int status = cGameObject::GetActionStatus();
    // Only a person tagged for the lift is judged further, and only if the base found the action
    // possible or lacked a free unit. Other answers stand.
    if ((status != ACTION_POSSIBLE && status != ACTION_NO_UNIT_FREE) || m_sTag != "lift")
        return status;
    if (!m_pOwner)
        return ACTION_NO_UNIT_FREE;
    const ObjectList lifts = m_pOwner->FindObjectsKindOf(OBJECT_TYPE_LIFT, -1);
    cMan* lift = lifts.empty() ? nullptr : AsMan(lifts.front());
    if (!lift)
        return ACTION_NO_UNIT_FREE;
    // In normal mode a lift that is on duty will do even if it is busy. Otherwise it must be able
    // to take an order now.
    const bool free = m_pLevelWidget && m_pLevelWidget->IsNormalMode() ? lift->IsOnDuty() : lift->CanTakeOrder();
    return free ? ACTION_POSSIBLE : ACTION_NO_UNIT_FREE;
}

ResourceAmounts cMan::GetPrice() {
    ResourceAmounts price;
    // States that need no rescuer leave the price empty. An ill person costs 80 money.
    if (const sRescueNeed* need = FindRescueNeed(m_iState))
        price.Set(need->m_iResource, need->m_iAmount);
    return price;
}

int cMan::GetNeededUnitType() {
    const sRescueNeed* need = FindRescueNeed(m_iState);
    return need ? need->m_iUnitType : 0;
}

std::string cMan::GetHintText() {
    const sRescueNeed* need = FindRescueNeed(m_iState);
    const std::string key = need ? std::string(need->m_sHintKey) : m_sKind;
    const ResourceAmounts stock = m_pLevelWidget ? m_pLevelWidget->GetResources() : ResourceAmounts();
    return qim::GetLocalizedText(key) + "\n" + qim::GetLocalizedText("Price") + ": " + GetPrice().ToPriceText(stock);
}

// Only people waiting for a rescuer react to the pointer; for others the answer is 0 wherever the
// point lies.
int cMan::HitTest(const vec2& point) const { return IsRescueState(m_iState) ? cGameObject::HitTest(point) : 0; }

sRectF cMan::GetClickRect() {
    const vec2 p = GetPosition();
    // The size is fixed, whatever the picture. A unit at (100, 100) gets the corner (76, 84) with
    // width 48 and height 32.
    return sRectF{p.x - kClickWidth / 2.0f, p.y - kClickHeight / 2.0f, kClickWidth, kClickHeight};
}

std::vector<int32_t> cMan::GetRoadNodes() {
    // The point stored when the work began takes precedence, and -1 means there is none. A unit
    // that is not working gets the point nearest to where it is now.
    if (m_iRoadPoint >= 0)
        return std::vector<int32_t>(1, m_iRoadPoint);
    if (!m_pLevelWidget)
        return std::vector<int32_t>();
    return std::vector<int32_t>(1, m_pLevelWidget->GetNearestRoadPoint(GetPosition()));
}

bool cMan::IsUnit() { return true; }

// --- drawing ----------------------------------------------------------------

void cMan::Draw() {
    if (m_iState == UNIT_AT_HOME || m_iState == UNIT_CARRIED)
        return;
    DrawFigure();
    if (m_bWorking)
        return;
    if (ShowsExclamation(m_iState) && m_fIdleTimer > 0.0f && m_fIdleTimer < 2.0f) {
        // As the timer falls from 2 to 0, d runs from 1 to -1 and the alpha is 1 - d^8: a quick
        // fade in, a long full stretch and a quick fade out. At 1.9 seconds d is 0.9 and the alpha
        // about 0.57; at 1.5 it is already above 0.99.
        const float d = m_fIdleTimer - 1.0f;
        const float d2 = d * d;
        const float d4 = d2 * d2;
        DrawExclamation(1.0f - d4 * d4);
    }
}

void cMan::DrawFigure() {
    // Draw makes the same test, but this one also covers a direct call.
    if (m_iState == UNIT_AT_HOME || m_iState == UNIT_CARRIED)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (batch && GetAnimationSet() && !m_bBobbing)
        m_Shadow.Draw(batch, GetPosition(), GetColor());
    // These go before the figure, so that it lies on top of them.
    DrawAfterimages();
    if (m_bBobbing)
        DrawTransformed();
    else
        cObject::Draw();
}

void cMan::DrawSteadyExclamation() {
    // The mark is hidden only in the last tenth of a second of each idle round, so it blinks once
    // every 10 to 15 seconds.
    if (m_fIdleTimer >= 0.1f)
        DrawExclamation(1.0f);
}

void cMan::DrawExclamation(float alpha) {
    qim::cRenderBatch* batch = GetBatch();
    const SpriteInfoEx* set = GetAnimationSet();
    if (!batch)
        return;
    // The first frame's height puts the mark above the figure. Without frame sizes it sits at the
    // unit's own position.
    const float height = set && set->m_pSizes && set->m_iFrameCount > 0 ? set->m_pSizes[0].y : 0.0f;
    const vec2 p = GetPosition();
    m_Exclamation.Draw(batch, vec2{p.x, p.y + height}, FadeColor(0xFFFFFFFFu, alpha));
}

void cMan::DrawEditor() {
    // The state is not tested here, so the editor also shows units that are at home or carried,
    // without shadow or afterimages.
    if (m_bBobbing)
        DrawTransformed();
    else
        cObject::Draw();
}
