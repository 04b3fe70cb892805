/*
 * Flies a helicopter through a chain of states and sets up the heliport it serves. Update runs the
 * step of the current state, while OnMessage reacts to a change of state: it zeroes the timer,
 * prepares a flight, plays sounds or unloads. The order is held weakly, and whether it is still
 * alive decides between hovering and landing on arrival. m_Position is the point on the ground,
 * and GetPosition adds the height. m_fTimer counts seconds in the engine states but distance
 * covered in flight.
 */
#include "objects/vehicles/helicopter.h"

#include <algorithm>
#include <cmath>

#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/level_rules.h"
#include "objects/units/animal.h"
#include "objects/units/man.h"
#include "scene/game_object.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kFastStep = 1.6f / 30.0f;
const int kHelicopterLayer = 8;
const float kFlightStartHeight = 50.0f;
const float kVerticalSpeed = 70.0f;
const float kHoverSpeed = 30.0f;
// This is 75 units a second: the 60 between the two heights take 0.8 s. The literals repeat
// kCruiseHeight and kLowHeight and have to change with them.
const float kHeightChange = (100.0f - 40.0f) / 0.8f;
const float kAcceleration = 230.0f;
const float kMinBrakingSpeed = 19.0f;
// Close to 190 * 190 / (2 * 230), about 78.5, the way needed to shed the basic cruise speed at
// kAcceleration.
const float kBrakingDistance = 78.4f;
const float kEngineSeconds = 0.6f;
const float kNoAcceleration = 1.1920929e-7f;
const float kTwoPi = 6.2831855f;
const int32_t kTurnFramesPerSecond = 15;

float Length(const vec2& v) { return std::sqrt(v.LengthSquared()); }

float HalfDiagonal(float w, float h) { return std::sqrt(w * w + h * h) / 2.0f; }

bool IsLiftable(const cObject* object) {
    return object->IsKindOf(OBJECT_TYPE_MAN) || object->IsKindOf(OBJECT_TYPE_ANIMAL) ||
           object->IsKindOf(OBJECT_TYPE_ITEM);
}

} // namespace

// --- the heliport -----------------------------------------------------------

void cHeliport::SetKind(const std::string& kind) {
    AddAnimation("0_br", "heliport_br");
    AddAnimation("0", "heliport");
    cBuild::SetKind(kind);
    // Built once: there is no level above the built one.
    m_iMaxLevel = 0;
}

void cHeliport::ApplyLevel() {
    // Everything is cleared first, so a built heliport keeps no price; only level -1 gets one,
    // along with its build time.
    m_Price.Clear();
    m_Production.Clear();
    m_fProductionPeriod = 0.0f;
    if (m_iLevel == -1) {
        SetWorkTime(kBuildSeconds);
        m_Price.Set(RESOURCE_WOOD, 50);
    }
}

// --- the helicopter ---------------------------------------------------------

cHelicopter::cHelicopter(cBaseWidget* owner)
    : tTyped(owner),
      m_pHeliport(nullptr),
      m_pCarried(nullptr),
      m_fTimer(0.0f),
      m_fHeight(0.0f),
      m_Start{0.0f, 0.0f},
      m_Target{0.0f, 0.0f},
      m_fDistance(0.0f),
      m_fSpeed(0.0f),
      m_fAcceleration(0.0f),
      m_bLeaving(false),
      m_bPickedUp(false),
      m_Direction(static_cast<float>(kTurnFramesPerSecond)) {
    m_iLayer = kHelicopterLayer;
    m_iState = HELI_WAITING;
}

cHelicopter::~cHelicopter() {}

void cHelicopter::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("base", "helicopter_base");
    StartAnimation("base", ANIMATION_STOPPED);
    m_Rotor0.Init("helicopter_screw0", ANIMATION_LOOP, false);
    m_Rotor1.Init("helicopter_screw1", ANIMATION_LOOP, false);
    m_Shadow.Init("helicopter_shadow", ANIMATION_STOPPED, false);
}

vec2 cHelicopter::GetPosition() const { return vec2{m_Position.x, m_Position.y + m_fHeight}; }

cLevelWidget* cHelicopter::Level() const { return dynamic_cast<cLevelWidget*>(m_pOwner); }

// Movement, engine timing and work use this step, while the rotors advance by the plain tick, so
// the bonus does not spin them faster.
float cHelicopter::StepSeconds() const {
    return GetLevelRules()->IsBonusActive(LEVEL_BONUS_FAST_HELICOPTER) ? kFastStep : kTick;
}

// The radius adds the picture's half diagonal to the level's, so the whole picture is outside at
// whatever angle comes up. An 800 by 600 level and a 60 by 80 frame give 500 + 50 = 550 from the
// centre.
vec2 cHelicopter::PickEdgePoint() const {
    const float angle = static_cast<float>(GetMiddleServices()->Random(0, 32767)) / 32768.0f * kTwoPi;
    const float w = m_pOwner ? m_pOwner->GetLevelWidth() : 0.0f;
    const float h = m_pOwner ? m_pOwner->GetLevelHeight() : 0.0f;
    const qim::sRectF frame = GetRect(-1);
    const float radius = HalfDiagonal(w, h) + HalfDiagonal(frame.width, frame.height);
    return vec2{std::cos(angle) * radius + w / 2.0f, std::sin(angle) * radius + h / 2.0f};
}

// --- orders -----------------------------------------------------------------

void cHelicopter::SetOrder(const std::shared_ptr<LevelJob>& job) {
    // A null job leaves the weak handle expired, which the flight code reads as having no order.
    // The pickup flag must not carry over, or the next object would be lifted without being
    // worked.
    m_bPickedUp = false;
    m_Order = job;
    m_fTimer = 0.0f;
}

void cHelicopter::FlyAway() {
    // Keeps BeginFlight from replacing the edge point with the position of the order's object or
    // of the heliport.
    m_bLeaving = true;
    m_Target = PickEdgePoint();
    qim::PlaySoundOnce("heli_start");
    SetState(HELI_ENGINE_START);
}

float cHelicopter::GetTargetDistance() const { return Length(vec2::Subtract(m_Target, GetPosition())); }

// --- flight -----------------------------------------------------------------

void cHelicopter::Update() {
    cObject::Update();
    const float dt = StepSeconds();
    switch (m_iState) {
    case HELI_WAITING:
        if (m_pHeliport && m_pHeliport->IsBuilt() && !IsOwnerInEditor()) {
            m_fHeight = kCruiseHeight;
            SetState(HELI_FLIGHT);
        }
        break;
    case HELI_PARKED:
        if (!m_Order.expired())
            SetState(HELI_ENGINE_START);
        break;
    case HELI_ENGINE_START:
        m_Rotor0.m_Animation.Advance(kTick);
        m_fTimer += dt;
        if (m_fTimer >= kEngineSeconds)
            SetState(HELI_CLIMB);
        break;
    case HELI_CLIMB:
        m_Rotor1.m_Animation.Advance(kTick);
        m_fHeight += kVerticalSpeed * dt;
        m_Direction.Update(dt);
        if (m_fHeight >= kLowHeight) {
            m_fHeight = kLowHeight;
            SetState(HELI_FLIGHT);
        }
        break;
    case HELI_FLIGHT:
        StepFlight(dt);
        break;
    case HELI_OVER_TARGET:
        StepOverTarget(dt);
        break;
    case HELI_LANDING:
        m_Rotor1.m_Animation.Advance(kTick);
        m_fHeight -= kVerticalSpeed * dt;
        if (m_fHeight <= 0.0f) {
            m_fHeight = 0.0f;
            SetState(HELI_ENGINE_STOP);
        }
        m_Direction.Update(dt);
        break;
    case HELI_ENGINE_STOP:
        m_Rotor0.m_Animation.Advance(kTick);
        m_fTimer += dt;
        if (m_fTimer >= kEngineSeconds)
            SetState(HELI_PARKED);
        break;
    default:
        break;
    }
    // The body's frames are headings, so the turning sector number serves directly as the frame.
    SetFrame(m_Direction.m_Value);
}

void cHelicopter::StepFlight(float dt) {
    const float cruise = kCruiseSpeed * GetBonusCoeff(SHOP_VEHICLE_SPEED);
    // Braking starts only once the acceleration has dropped to zero at cruise speed. A flight too
    // short to reach that speed arrives while still speeding up.
    if (std::fabs(m_fAcceleration) < kNoAcceleration && std::fabs(m_fDistance - m_fTimer) < kBrakingDistance)
        m_fAcceleration = -kAcceleration;
    if (m_fAcceleration > 0.0f) {
        if (m_fSpeed < cruise) {
            m_fSpeed += m_fAcceleration * dt;
        } else {
            m_fSpeed = cruise;
            m_fAcceleration = 0.0f;
        }
        m_fHeight = m_fHeight < kCruiseHeight ? m_fHeight + kHeightChange * dt : kCruiseHeight;
    } else if (m_fAcceleration < 0.0f) {
        // The minimum speed keeps the helicopter moving, so the distance covered is sure to reach
        // m_fDistance instead of stalling short of it.
        m_fSpeed = m_fSpeed > kMinBrakingSpeed ? m_fSpeed + m_fAcceleration * dt : kMinBrakingSpeed;
        m_fHeight = m_fHeight > kLowHeight ? m_fHeight - kHeightChange * dt : kLowHeight;
    }
    m_fTimer += m_fSpeed * dt;
    // Arrival is handled before the division below, so a flight of zero length returns here and
    // never divides by zero.
    if (m_fTimer >= m_fDistance) {
        m_Position = m_Target;
        SetState(m_Order.expired() ? HELI_LANDING : HELI_OVER_TARGET);
        return;
    }
    const float t = m_fTimer / m_fDistance;
    m_Position = vec2{m_Start.x + (m_Target.x - m_Start.x) * t, m_Start.y + (m_Target.y - m_Start.y) * t};
    m_Rotor1.m_Animation.Advance(kTick);
    m_Direction.Update(dt);
}

void cHelicopter::StepOverTarget(float dt) {
    m_Rotor1.m_Animation.Advance(kTick);
    const std::shared_ptr<LevelJob> job = m_Order.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    if (!object) {
        // Also the usual way off: once SetOrder(nullptr) has dropped a finished order, the next
        // tick comes through here, and BeginFlight turns for the heliport unless the helicopter is
        // leaving.
        SetState(HELI_FLIGHT);
        return;
    }
    const bool liftable = IsLiftable(object);
    if (!m_bPickedUp) {
        // Work goes on tick by tick until it reports WORK_IDLE. Over a liftable object the
        // helicopter sinks meanwhile, at lowest to the ground.
        m_bPickedUp = object->Work(dt) == WORK_IDLE;
        if (liftable)
            m_fHeight = std::min(kLowHeight, std::max(0.0f, m_fHeight - kHoverSpeed * dt));
        return;
    }
    // The order is closed only at kLowHeight. After sinking from 40 to 10 in one second, it needs
    // another second of climbing before the object counts as carried.
    if (m_fHeight >= kLowHeight) {
        if (liftable)
            m_pCarried = object;
        if (cLevelWidget* level = Level())
            level->RemoveJob(*job);
        SetOrder(nullptr);
    } else if (liftable) {
        m_fHeight = std::min(kLowHeight, std::max(0.0f, m_fHeight + kHoverSpeed * dt));
    }
}

void cHelicopter::BeginFlight() {
    // The way is measured from the ground point, so height plays no part in the distance or the
    // heading.
    m_Start = m_Position;
    if (!m_bLeaving) {
        const std::shared_ptr<LevelJob> job = m_Order.lock();
        if (job && job->m_pObject)
            m_Target = job->m_pObject->GetPosition();
        else if (m_pHeliport)
            m_Target = m_pHeliport->GetPosition();
    }
    const vec2 way = vec2::Subtract(m_Target, m_Start);
    // At least one sector is asked for, even if the body has no frames.
    if (cLevelWidget* level = Level())
        m_Direction.SetTarget(static_cast<int32_t>(level->GetDirectionSector(way, std::max(1, GetFrameCount()))));
    m_fHeight = kFlightStartHeight;
    m_fSpeed = 0.0f;
    m_fAcceleration = kAcceleration;
    m_fDistance = Length(way);
}

void cHelicopter::Unload() {
    cObject* carried = m_pCarried;
    // Emptied at once, so each load is handed over a single time, and a landing with nothing
    // aboard ends just below.
    m_pCarried = nullptr;
    if (!carried)
        return;
    const vec2 port = m_pHeliport ? m_pHeliport->GetPosition() : m_Position;
    // A person or an animal is moved to the port before being sent home or released, while an item
    // is turned into its profit for the level.
    if (carried->IsKindOf(OBJECT_TYPE_MAN)) {
        if (cMan* man = AsMan(carried)) {
            man->SetPosition(port);
            man->GoHome();
            man->ClearAfterimages();
        }
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
    } else if (carried->IsKindOf(OBJECT_TYPE_ANIMAL)) {
        carried->SetPosition(port);
        if (cAnimal* animal = dynamic_cast<cAnimal*>(carried))
            animal->Release();
    } else if (carried->IsKindOf(OBJECT_TYPE_ITEM)) {
        if (cGameObject* item = dynamic_cast<cGameObject*>(carried))
            if (cLevelWidget* level = Level())
                level->AddResources(item->GetProfit());
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ITEM);
    }
}

int cHelicopter::OnMessage(int code, intptr_t param) {
    if (code != OBJECT_MSG_STATE_CHANGED || !param)
        return 0;
    // The parameter carries the address of two 32-bit values, the old state followed by the new
    // one.
    const int32_t* change = reinterpret_cast<const int32_t*>(param);
    const int32_t oldState = change[0];
    const int32_t newState = change[1];
    // Seconds and distance share this field, so a leftover from one state would cut the next one
    // short.
    m_fTimer = 0.0f;
    // Has to precede the switch: BeginFlight takes m_Position as its start, and the first flight
    // must begin outside the level.
    if (oldState == HELI_WAITING) {
        m_Position = PickEdgePoint();
        qim::PlaySoundOnce("heli_start");
    }
    switch (newState) {
    case HELI_PARKED:
        Unload();
        break;
    case HELI_ENGINE_START:
        qim::PlaySoundOnce("heli_start");
        break;
    case HELI_FLIGHT:
        BeginFlight();
        break;
    case HELI_OVER_TARGET: {
        const std::shared_ptr<LevelJob> job = m_Order.lock();
        if (job && job->m_pObject)
            job->m_pObject->OnMessage(OBJECT_MSG_UNIT_ARRIVED, reinterpret_cast<intptr_t>(job.get()));
        break;
    }
    case HELI_ENGINE_STOP:
        qim::PlaySoundOnce("heli_stop");
        break;
    default:
        break;
    }
    return 0;
}

// --- drawing ----------------------------------------------------------------

void cHelicopter::Draw() {
    if (m_iState == HELI_WAITING)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    // The order of drawing stacks the parts, shadow lowest and rotor on top. The shadow stays at
    // the ground point, so the gap to the body shows the height.
    m_Shadow.Draw(batch, m_Position, GetColor());
    cObject::Draw();
    const cSprite& rotor =
        m_iState == HELI_PARKED || m_iState == HELI_ENGINE_START || m_iState == HELI_ENGINE_STOP ? m_Rotor0 : m_Rotor1;
    rotor.Draw(batch, GetPosition(), GetColor());
}

void cHelicopter::DrawEditor() { cObject::Draw(); }
