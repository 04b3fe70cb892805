/*
 * Flies the plane as a state machine: UpdateFrame runs the step of the current state, and
 * OnStateChanged prepares the speed, acceleration or start point which that step relies on. The
 * steps move a point on the ground along one diagonal and keep a separate height; the position
 * shown is the two added together. A delivery goes from flying straight to idle, while a landing
 * passes through approach, roll-out, standing, warm-up, take-off roll and climb before it flies
 * on. SetTarget must place the ground point before the flight starts.
 */
#include "objects/vehicles/plane.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/sound_manager.h"
#include "objects/buildings/beacon.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/effects/fire_effects.h"
#include "objects/level_rules.h"
#include "platform/audio/audio.h"
#include "scene/scene_widget.h"

using qim::vec2;

const vec2 cPlane::kDirection = {0.919146f, -0.393918f};

namespace {

const float kStartHeight = 250.0f;
// From 220 down to 80 this takes (220 - 80) / 73.33, about 1.9 seconds.
const float kApproachBraking = 73.333336f;
const float kApproachSpeed = 80.0f;
const float kTakeOffSpeed = 120.0f;
const float kTakeOffTilt = 84.0f;
const float kClimbAcceleration = 73.333336f;
// Keep this above kNearLanding. m_pLanding stays set after a take-off, so a climb that ended
// within 500 of the landing point would begin another approach in StepFlight.
const float kClimbLength = 600.0f;
const float kClimbExitX = 1666.0f;
const float kNoHalfRunway = 300.0f;
const float kNearLanding = 500.0f;
const float kDegrees = 0.017453292f;
const float kTwoPi = 6.2831855f;
const float kTiny = 1.1920929e-7f;
const uint32_t kEngineSlideMs = 2000;
// The level's pseudo task that counts the planes gone.
const intptr_t kTaskPlaneGone = 1002;

float Distance(const vec2& a, const vec2& b) { return std::sqrt(vec2::Subtract(a, b).LengthSquared()); }

qim::cRenderBatch* BatchOf(const cObject* object) {
    cBaseWidget* widget = object->GetOwner();
    return widget ? widget->GetSpriteBatch() : nullptr;
}

cObject* FirstNamed(cBaseWidget* widget, const char* name) {
    if (!widget)
        return nullptr;
    const ObjectList found = widget->FindObjectsByName(name, -1);
    return found.empty() ? nullptr : found.front();
}

// v squared / (2 s) for a stop (or a start) over s; a zero length counts as
// the default one, so that no step divides by it.
float AccelerationOver(float speed, float length) {
    // The negated test also catches a NaN length, which a plain "less or equal" would let through.
    if (!(length > kTiny))
        length = kNoHalfRunway;
    // Stopping from 80 over 300 gives 6400 / 600, about 10.7, which takes 7.5 seconds.
    return speed * speed / (2.0f * length);
}

} // namespace

cPlane::cPlane(cBaseWidget* owner)
    : tTyped(owner),
      m_Ground{0.0f, 0.0f},
      m_fSpeed(kCruiseSpeed),
      m_fAcceleration(0.0f),
      m_fHeight(kStartHeight),
      m_pTarget(nullptr),
      m_pLanding(nullptr),
      m_pTakeOff(nullptr),
      m_pEngine(new qim::cSound("plane_fly")),
      m_fStartX(0.0f),
      m_WarmUp(1.0f) {
    m_pEngine->SetLoop();
}

// Defined here because the header only forward-declares qim::cSound, and the unique_ptr needs the
// full type to delete it.
cPlane::~cPlane() {
    m_pEngine.reset();
    m_pSmoke.reset();
}

void cPlane::SetKind(const std::string& kind) {
    m_sKind = kind;
    AddAnimation("life", "plane");
    SetAnimation("life");
    SetState(PLANE_IDLE);
    m_Shadow.Init("plane_shadow", ANIMATION_STOPPED, false);
}

int cPlane::HitTest(const vec2&) const { return 0; }

// --- orders -----------------------------------------------------------------

void cPlane::SetTarget(const vec2& point) {
    m_Ground = point;
    const float width = GetRect(-1).width;
    const float step = 50.0f * kDirection.x;
    const float over = m_Ground.x + width;
    // A point already far enough to the left stays as it is, and a value that is not finite skips
    // the stepping.
    if (over > 0.0f && std::isfinite(over)) {
        // As many steps back along the diagonal as take the plane past x = 0.
        const float steps = std::ceil(over / step);
        // One step is about 45.96 in x. For x = 500 and a width of 200, 700 / 45.96 rounds up to
        // 16 steps, so x becomes about -235 and the right side ends near -35. The y moves by the
        // same steps, which keeps the plane on the diagonal through the point.
        m_Ground = vec2{m_Ground.x - steps * step, m_Ground.y - steps * 50.0f * kDirection.y};
        // One more step in case rounding left the side just over the edge.
        if (m_Ground.x + width > 0.0f)
            m_Ground = vec2{m_Ground.x - step, m_Ground.y - 50.0f * kDirection.y};
    }
}

void cPlane::FlyTo(cObject* object) {
    m_pTarget = object;
    // A null object leaves the ground point where it was; the plane then flies from there without
    // a delivery.
    if (object)
        SetTarget(object->GetPosition());
    SetState(PLANE_FLYING);
}

void cPlane::FlyWithLanding() {
    m_pLanding = FirstNamed(m_pOwner, "landing");
    // May stay null: the roll-out and the take-off roll then use the default length.
    m_pTakeOff = FirstNamed(m_pOwner, "takeoffing");
    if (!m_pLanding) {
        qim::Log("cPlane::FlyWithLanding", QIM_LOG_WARNING, "landing point is not defined");
        return;
    }
    SetTarget(m_pLanding->GetPosition());
    SetState(PLANE_FLYING);
}

// Does not look at the current state, so call it only for a plane standing on the ground.
void cPlane::TakeOff() { SetState(PLANE_WARM_UP); }

// --- flight -----------------------------------------------------------------

void cPlane::Move(float dt) {
    // Moves only the ground point; UpdateFrame carries it over to the position. One second at 220
    // adds about 202 to x and takes about 87 from y.
    m_Ground = vec2{m_Ground.x + m_fSpeed * kDirection.x * dt, m_Ground.y + m_fSpeed * kDirection.y * dt};
}

bool cPlane::MayLand() const {
    // Only these three levels set conditions; elsewhere a landing is allowed at once.
    if (!IsOnLevel(this, "621") && !IsOnLevel(this, "669") && !IsOnLevel(this, "404"))
        return true;
    if (!const_cast<cPlane*>(this)->GetLevel()->IsNightActive())
        return false;
    cObject* beacon = FindFirstBeacon(m_pOwner);
    return beacon && beacon->GetState() == BEACON_LIT;
}

void cPlane::StepFlight(float dt) {
    Move(dt);
    if (m_Ground.x > kRightExitX) {
        SetState(PLANE_IDLE);
        return;
    }
    if (m_pTarget) {
        if (m_Ground.x >= m_pTarget->GetPosition().x) {
            cObject* target = m_pTarget;
            // Cleared before the message goes out, so the object is told once, and a new target
            // set while it handles the message is not wiped afterwards.
            m_pTarget = nullptr;
            target->OnMessage(OBJECT_MSG_PLANE_OVER, reinterpret_cast<intptr_t>(this));
            if (IsOnLevel(this, "615"))
                UnlockLevelAchievement("achieve_615");
        }
    } else if (m_pLanding && std::fabs(m_Ground.x - m_pLanding->GetPosition().x) < kNearLanding) {
        // Decided once, on the first frame within range. A refusal drops the landing point, so the
        // plane flies on to the right edge even if the beacon is lit a moment later.
        if (MayLand())
            SetState(PLANE_APPROACH);
        else
            m_pLanding = nullptr;
    }
}

void cPlane::StepApproach(float dt) {
    m_fSpeed = std::max(kApproachSpeed, m_fSpeed - kApproachBraking * dt);
    Move(dt);
    // Without a landing point the plane's own x serves, so the roll-out begins on this frame.
    const float nodeX = m_pLanding ? m_pLanding->GetPosition().x : m_Ground.x;
    const float span = nodeX - m_fStartX;
    // The share of the way done in x, from 0 at the start to 1 at the landing point. A zero span
    // counts as arrived and avoids the division.
    const float t = std::fabs(span) > kTiny ? (m_Ground.x - m_fStartX) / span : 1.0f;
    // A straight descent with one sine wave laid over it: 217.5 at a quarter of the way, 125 at
    // half, 32.5 at three quarters and 0 at the end. The limits keep it between the ground and the
    // cruising height.
    m_fHeight = std::min(kStartHeight, std::max(0.0f, 30.0f * std::sin(kTwoPi * t) + kStartHeight * (1.0f - t)));
    if (t > 0.5f)
        m_fAngle = std::min(10.0f * kDegrees, m_fAngle + 12.0f * kDegrees * dt);
    if (m_Ground.x >= nodeX)
        SetState(PLANE_ROLL_OUT);
}

void cPlane::StepClimb(float dt) {
    m_fSpeed = std::min(kCruiseSpeed, m_fSpeed + kClimbAcceleration * dt);
    Move(dt);
    const float t = (m_Ground.x - m_fStartX) / kClimbLength;
    // The approach's curve run backwards: 32.5 at a quarter of the climb, 125 at half and 250 at
    // the end.
    m_fHeight = std::min(kStartHeight, std::max(0.0f, kStartHeight * t - 30.0f * std::sin(kTwoPi * t)));
    if (t > 0.4f)
        m_fAngle = std::max(0.0f, m_fAngle - 10.0f * kDegrees * dt);
    // The second test ends a climb that is already far past the right edge; StepFlight then
    // retires the plane on its next step.
    if (m_fHeight >= kStartHeight || GetPosition().x > kClimbExitX) {
        m_fHeight = kStartHeight;
        SetState(PLANE_FLYING);
    }
}

void cPlane::UpdateFrame(float dt) {
    cObject::UpdateFrame(dt);
    if (m_pSmoke) {
        m_pSmoke->Update(dt);
        // The puff is freed once its last particle has died.
        if (!m_pSmoke->HasLiveParticles())
            m_pSmoke.reset();
    }
    switch (m_iState) {
    case PLANE_FLYING:
        StepFlight(dt);
        break;
    case PLANE_APPROACH:
        StepApproach(dt);
        break;
    case PLANE_ROLL_OUT:
        m_fSpeed -= m_fAcceleration * dt;
        // Braking comes before moving, so a speed that falls below zero stops the plane without a
        // step backwards.
        if (m_fSpeed >= 0.0f) {
            Move(dt);
            m_fAngle = std::max(0.0f, m_fAngle - 12.0f * kDegrees * dt);
        } else {
            m_fSpeed = 0.0f;
            SetState(PLANE_ON_GROUND);
        }
        break;
    case PLANE_WARM_UP:
        if (m_WarmUp.Update(dt) != qim::TWEEN_RUNNING)
            SetState(PLANE_TAKE_OFF_ROLL);
        break;
    case PLANE_TAKE_OFF_ROLL:
        m_fSpeed += m_fAcceleration * dt;
        Move(dt);
        // The speed is cut back to exactly the take-off speed, and StepClimb raises it from there.
        if (m_fSpeed > kTakeOffSpeed) {
            m_fSpeed = kTakeOffSpeed;
            SetState(PLANE_CLIMB);
        } else if (m_fSpeed > kTakeOffTilt) {
            m_fAngle = std::min(12.0f * kDegrees, m_fAngle + 15.0f * kDegrees * dt);
        }
        break;
    case PLANE_CLIMB:
        StepClimb(dt);
        break;
    default:
        break;
    }
    // The position is rebuilt on every frame, even in idle, so to move the plane change m_Ground;
    // a position set from outside lasts one frame. In the editor the plane stays where it was put.
    if (!IsOwnerInEditor())
        SetPosition(vec2{m_Ground.x, m_Ground.y + m_fHeight});
}

// --- states -----------------------------------------------------------------

int cPlane::OnStateChanged(int oldState, int newState) {
    switch (newState) {
    case PLANE_IDLE:
        // Only a plane that was flying fades its engine and counts as gone; the idle state set by
        // SetKind does neither.
        if (oldState == PLANE_FLYING) {
            if (m_pEngine->GetChannel())
                plat::AudioChannelSlideAttribute(m_pEngine->GetChannel(), plat::AUDIO_ATTRIB_VOLUME, 0.0f,
                                                 kEngineSlideMs);
            if (m_pOwner)
                m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, kTaskPlaneGone);
        }
        m_pTarget = nullptr;
        break;
    case PLANE_FLYING:
        m_fSpeed = kCruiseSpeed * GetBonusCoeff(SHOP_VEHICLE_SPEED);
        // After a climb the engine is already running since the warm-up, so it is started only
        // from idle.
        if (oldState == PLANE_IDLE) {
            m_pEngine->Fade(3.0f, true);
            m_pEngine->Play(false);
        }
        break;
    case PLANE_APPROACH:
    case PLANE_CLIMB:
        // The approach and the climb measure their progress from this x, so it has to be taken on
        // entering the state.
        m_fStartX = GetPosition().x;
        break;
    case PLANE_ROLL_OUT: {
        // Half the distance between the two points, so the plane stops about midway and keeps the
        // other half for its take-off roll. With 400 between them, 80 becomes 0 over 200 at a
        // braking of 16, in 5 seconds.
        const float half = m_pLanding && m_pTakeOff
                               ? Distance(m_pLanding->GetPosition(), m_pTakeOff->GetPosition()) / 2.0f
                               : kNoHalfRunway;
        m_fAcceleration = AccelerationOver(m_fSpeed, half);
        qim::PlaySoundOnce("plane_landed");
        qim::PlaySoundOnce("plane_stop");
        if (m_pEngine->GetChannel())
            plat::AudioChannelPause(m_pEngine->GetChannel());
        m_pSmoke.reset(new cParticleEffect());
        m_pSmoke->Create(BatchOf(this), "plane_smoke", "");
        // The smoke stays where the plane touched down and does not follow it.
        m_pSmoke->SetPosition(GetPosition());
        break;
    }
    case PLANE_ON_GROUND:
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_PLANE_STATE, reinterpret_cast<intptr_t>(this));
        GetLevelRules()->OnPlaneLanded();
        break;
    case PLANE_WARM_UP:
        m_WarmUp.Reset(0.0f);
        m_WarmUp.SetTarget(2.0f);
        qim::PlaySoundOnce("plane_start");
        m_pEngine->Fade(4.0f, true);
        m_pEngine->Play(true);
        break;
    case PLANE_TAKE_OFF_ROLL: {
        // Measured from where the plane really stands, so it reaches take-off speed at the
        // take-off point. With 240 to go the acceleration is 14400 / 480 = 30.
        const float run = m_pTakeOff ? Distance(m_pTakeOff->GetPosition(), m_Ground) : kNoHalfRunway;
        m_fAcceleration = AccelerationOver(kTakeOffSpeed, run);
        break;
    }
    default:
        break;
    }
    return 0;
}

// --- drawing ----------------------------------------------------------------

void cPlane::Draw() {
    if (m_iState == PLANE_IDLE)
        return;
    // The shadow lies at the ground point, without the height, and is drawn first so that the
    // plane covers it.
    if (qim::cRenderBatch* batch = GetBatch())
        m_Shadow.Draw(batch, m_Ground, GetColor());
    RenderEffect(this, m_pSmoke.get());
    if (m_iState == PLANE_FLYING)
        cObject::Draw();
    else
        DrawTransformed();
}

void cPlane::DrawEditor() { cObject::Draw(); }
