/*
 * Steps the dog through running, swimming, working and bringing a swimmer ashore. UpdateState
 * first settles whether the dog is in the water, which sets its speed and animation, then either
 * works on the job's object itself or leaves the tick to cMan. StartWork and FinishWork bracket a
 * job: the one hides the dog or raises dust, the other undoes this and chooses what follows. For a
 * swimmer that is SwimAshore, whose walk ends in LandCarried, either at the water's edge or when
 * OnStateChanged sees the walk finish.
 */
#include "objects/units/rescue_dog.h"

#include "engine/sound_manager.h"
#include "objects/buildings/goaf.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/level_rules.h"
#include "objects/units/crowd.h"
#include "scene/scene_widget.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kWorkSeconds = 10.0f;
const float kKnottedSeconds = 1.0f;
// The timer starts at 3 s and the icon is drawn down to 0.1 s, so it is seen for about 2.9 s.
const float kIconShows = 0.1f;
const char kWaterTag[] = "rescuedogwater";

bool IsSnakeOrCollectible(const cObject* object) {
    return object && (object->IsKindOf(OBJECT_TYPE_SNAKE) || object->IsKindOf(OBJECT_TYPE_COLLECTIBLE));
}

} // namespace

cRescueDog::cRescueDog(cBaseWidget* owner)
    : tTyped(owner),
      m_pWater(nullptr),
      m_bSwimming(false),
      m_bLanding(false),
      m_pRemembered(nullptr),
      m_bVisible(true),
      m_fIconTimer(0.0f) {
    SetWorkTime(kWorkSeconds);
    m_iBaseType = OBJECT_TYPE_KENNEL;
}

void cRescueDog::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    m_Exclamation.Init("no_people_ico", ANIMATION_LOOP, false);
    AddNumberedAnimations("run", "rescuedog_run", m_iDirectionCount);
    AddNumberedAnimations("swim", "rescuedog_swim", m_iDirectionCount);
    const struct {
        int32_t state;
        const char* sprite;
        float weight;
    } looks[] = {
        {UNIT_ILL, "rescuedog_ill", 0.8f},        {UNIT_ILL, "rescuedog_ill_alert", 0.2f},
        {UNIT_KNOTTED, "rescuedog_wait1", 0.33f}, {UNIT_WAITING, "rescuedog_wait0", 0.25f},
        {UNIT_WAITING, "rescuedog_wait1", 0.25f}, {UNIT_WAITING, "rescuedog_wait2", 0.25f},
        {UNIT_WAITING, "rescuedog_sit", 0.25f},   {UNIT_HOMELESS, "rescuedog_wait0", 1.0f},
        {UNIT_AT_HOME, "rescuedog_wait0", 1.0f},
    };
    for (const auto& look : looks)
        AddStateAnimation(look.state, look.sprite, look.weight);
    SetAnimation("rescuedog_wait0");
    for (int32_t type : {OBJECT_TYPE_SNAKE, OBJECT_TYPE_COLLECTIBLE})
        AddWorkAction(WorkAction{type, "", "rescuedog_lay", ANIMATION_LOOP, "dog_happily_barking", 0.0f, 0.0f});
    CreateDust("offroad_smoke", "");
    // The tag is read here once, so it must be set before SetKind is called; otherwise the 10 s
    // from the constructor stay.
    if (m_sTag == "knotted")
        SetWorkTime(kKnottedSeconds);
}

// The speed follows the swimming flag, so it drops from 180 to 50 as soon as StepWater finds the
// dog in the water.
float cRescueDog::GetSpeed() { return m_bSwimming ? kSwimSpeed : kRunSpeed; }

float cRescueDog::GetWorkRate() { return GetBonusCoeff(SHOP_RESCUE_DOG_RATE); }

void cRescueDog::SetAfterimages(bool) {}

// --- stepping ---------------------------------------------------------------

void cRescueDog::FindWater() {
    // Once found, the water is kept; until then the search is repeated on each tick through
    // StepWater.
    if (m_pWater || m_bSwimming || !m_pOwner)
        return;
    // Only the level's first crowd can be the water.
    const ObjectList crowds = m_pOwner->FindObjectsByType(OBJECT_TYPE_CROWD, -1);
    if (!crowds.empty() && crowds.front()->GetData() == kWaterData)
        m_pWater = crowds.front();
}

void cRescueDog::StepWater() {
    FindWater();
    cCrowd* water = dynamic_cast<cCrowd*>(m_pWater);
    if (!water)
        return;
    // Acts on the crossing, not on the place: the flag is compared with the current position, so
    // the looped animation starts once at the edge and is not restarted on every tick.
    const bool inside = water->IsInsideCrowdArea(GetPosition());
    if (!m_bSwimming && inside) {
        m_bSwimming = true;
        PlayAnimation("swim", ANIMATION_LOOP);
        m_bBobbing = true;
    } else if (m_bSwimming && !inside) {
        m_bSwimming = false;
        PlayAnimation("run", ANIMATION_LOOP);
        m_bBobbing = false;
        // Clears the tilt and the offset along with the bobbing, so that nothing left over from
        // swimming shows in the run.
        m_fAngle = 0.0f;
        m_DrawOffset = vec2{0.0f, 0.0f};
        // Out of the water the swimmer is ashore: it walks on its own feet
        // rather than being carried on as a swimmer; the dog runs on to the
        // shore point.
        if (m_pCarried)
            LandCarried();
    }
}

// Needs a swimmer aboard; the callers test for one. The pointer is cleared first, so a landing at
// the water's edge is not repeated at the shore point. Clearing the tag also stops Draw from
// treating the person as a swimmer to be drawn with the dog.
void cRescueDog::LandCarried() {
    cMan* person = m_pCarried;
    m_pCarried = nullptr;
    person->SetTag("");
    person->GoHome();
    qim::PlaySoundOnce("dog_happily_barking");
    if (m_pOwner)
        m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_MAN);
}

void cRescueDog::UpdateState() {
    StepWater();
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    // While digging, the dust rises at the target instead of at the dog.
    const bool digging = m_iState == UNIT_WORKING && IsSnakeOrCollectible(object);
    StepDust(digging ? object->GetPosition() : GetPosition());
    m_Exclamation.m_Animation.Advance(kTick);
    m_fIconTimer = m_fIconTimer > kTick ? m_fIconTimer - kTick : 0.0f;
    // The swimmer has no path of its own here; it is put on the dog's position each tick.
    if (m_pCarried)
        m_pCarried->SetPosition(GetPosition());

    // Work is done here in full and the method returns, so cMan does not work on the same object a
    // second time in this tick.
    if (m_iState == UNIT_WORKING && object) {
        UpdateAnimationDirection();
        const float rate = GetWorkRate() * kTick;
        // A swimmer is taken aboard at once.
        if (object->GetTag() == kWaterTag && object->GetWorkTime() > 1.0f)
            object->SetWorkTime(0.0f);
        switch (object->Work(rate)) {
        case WORK_IDLE:
            SetDustEmission(false);
            if (m_pLevelWidget)
                m_pLevelWidget->RemoveJob(*job);
            // The job is dropped before FinishWork, because that may send the dog off again or
            // change its state. The local shared pointer keeps the job alive through RemoveJob and
            // this reset.
            m_Job.reset();
            FinishWork(object);
            break;
        case WORK_STARTED:
            StartWork(object);
            break;
        default:
            break;
        }
        return;
    }
    // A collectible is worked on as soon as the dog reaches it; other targets are left to the
    // base.
    if (m_iState == UNIT_GOING_OUT && IsNearTarget(0.0f) && object && object->IsKindOf(OBJECT_TYPE_COLLECTIBLE))
        SetState(UNIT_WORKING);
    else
        cMan::UpdateState();
}

void cRescueDog::FinishWork(cGameObject* object) {
    if (object->IsKindOf(OBJECT_TYPE_MAN)) {
        if (object->GetTag() == kWaterTag) {
            // Taken aboard before SwimAshore, so that the walk it starts already has a swimmer to
            // set down.
            m_pCarried = AsMan(object);
            if (m_pCarried)
                m_pCarried->SetState(UNIT_SINKING_AWAIT_RESCUE_DOG);
            SwimAshore();
        }
    } else if (object->IsKindOf(OBJECT_TYPE_GOAF)) {
        cGoaf* ruin = dynamic_cast<cGoaf*>(object);
        // An empty ruin brings up the icon in place of the bark; in both cases the dog stays there
        // and waits.
        if (ruin && ruin->IsFoundEmpty())
            m_fIconTimer = kIconSeconds;
        else
            qim::PlaySoundOnce("dog_happily_barking");
        SetState(UNIT_WAITING);
    } else if (object->IsKindOf(OBJECT_TYPE_COLLECTIBLE)) {
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RESCUE_DOG, 0);
    }
    if (object->IsKindOf(OBJECT_TYPE_SNAKE))
        UnlockLevelAchievement("achieve_010");
    // Matches the PauseDust in StartWork and brings back a dog hidden there.
    ResumeDust();
    m_bVisible = true;
}

void cRescueDog::StartWork(cGameObject* object) {
    PauseDust();
    if (object->IsKindOf(OBJECT_TYPE_SNAKE)) {
        SetDustEmission(true);
    } else if (object->IsKindOf(OBJECT_TYPE_COLLECTIBLE)) {
        m_bVisible = true;
        SetDustEmission(true);
    } else {
        // Inside the ruin while it works.
        m_bVisible = false;
    }
}

void cRescueDog::SwimAshore() {
    if (!m_pOwner || !m_pLevelWidget)
        return;
    for (cObject* node : m_pOwner->FindObjectsByName(kWaterTag, -1)) {
        // The name may also belong to something that is not a node, so the type is tested before
        // its position is used as a shore point.
        if (!node->IsKindOf(OBJECT_TYPE_NODE))
            continue;
        const PointList path = m_pLevelWidget->FindPathToPoint(this, node->GetPosition(), false, false);
        if (path.empty())
            continue;
        SendTo(path, LevelJobHandle());
        PlayAnimation("swim", ANIMATION_LOOP);
        // Set when a path was found: it tells OnStateChanged that the end of this walk is a
        // landing.
        m_bLanding = true;
    }
}

int cRescueDog::OnStateChanged(int oldState, int newState) {
    // Read before the base handles the change, so what Draw uses does not depend on what that call
    // does with the job.
    m_pRemembered = GetJobObject();
    const int result = cMan::OnStateChanged(oldState, newState);
    switch (newState) {
    case UNIT_AT_HOME:
        if (m_pLevelWidget)
            m_pLevelWidget->InvalidateReachability();
        break;
    case UNIT_GOING_OUT:
        qim::PlaySoundOnce("dog_digs");
        break;
    case UNIT_RETURNING:
        PlayAnimation(m_bSwimming ? "swim" : "run", ANIMATION_LOOP);
        qim::PlaySoundOnce("dog_digs");
        break;
    default:
        break;
    }
    if (oldState == UNIT_GOING_OUT && m_bLanding) {
        // At the shore point, the swimmer set down on the way or now.
        m_bLanding = false;
        if (m_pCarried)
            LandCarried();
        // The dog waits instead of the state it was entering.
        SetState(UNIT_WAITING);
        return 1;
    }
    return result;
}

// --- drawing ----------------------------------------------------------------

void cRescueDog::DrawPersonOver(cMan* person) {
    if (!person)
        return;
    person->DrawFigure();
    person->DrawSteadyExclamation();
}

void cRescueDog::Draw() {
    if (m_iState == UNIT_AT_HOME || m_iState == UNIT_CARRIED || !m_bVisible)
        return;
    qim::cRenderBatch* batch = GetBatch();
    if (!batch)
        return;
    // A bobbing dog is in the water and casts no shadow.
    if (!m_bBobbing)
        m_Shadow.Draw(batch, GetPosition(), GetColor());
    if (m_iState == UNIT_HAPPY)
        return;
    DrawVehicle();
    RenderDust();
    // Before boarding the swimmer is the remembered target, afterwards the carried one. Choosing
    // one or the other keeps the same person from being drawn twice.
    if (m_pRemembered && m_pRemembered->GetTag() == kWaterTag)
        DrawPersonOver(AsMan(m_pRemembered));
    else
        DrawPersonOver(m_pCarried);
    if (m_fIconTimer >= kIconShows) {
        const SpriteInfoEx* set = GetAnimationSet();
        // The icon is shifted by the height of the first frame; without size data the shift is 0
        // and it sits at the dog's own position.
        const float height = set && set->m_pSizes && set->m_iFrameCount > 0 ? set->m_pSizes[0].y : 0.0f;
        const vec2 at = GetPosition();
        m_Exclamation.Draw(batch, vec2{at.x, at.y + height}, 0xFFFFFFFFu);
    }
}
