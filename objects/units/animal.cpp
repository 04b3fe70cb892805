/*
 * Moves a lost animal through a cycle of sitting, walking and looking around until it is rescued.
 * The sitting and looking animations play once, and their end message calls Wander, which picks a
 * road path or sits again; the walk loops and ends when Update runs past the path. Job messages
 * steer the same states from outside, and OnStateChanged starts the matching animation or the
 * rescue effects. All animals share the one voice timer g_Voice, which has to be armed again
 * before each step.
 */
#include "objects/units/animal.h"

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "objects/level_rules.h"
#include "objects/units/man.h"
#include "scene/level_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const int32_t kFoodPrice = 20;
const int32_t kHelicopterGasPrice = 80;
const float kVoicePeriod = 20.0f;

struct VoiceTimer {
    qim::FloatTween m_Tween;
    bool m_bArmed = false;
};

// Shared by all animals. The first one updated after arming steps the tween and clears the flag,
// so the others find it disarmed and leave the tween alone.
VoiceTimer g_Voice;

int32_t Draw15() { return GetMiddleServices()->Random(0, 32767); }

cLevelWidget* LevelOf(const cObject* object) {
    return object ? dynamic_cast<cLevelWidget*>(object->GetOwner()) : nullptr;
}

// One of the level's animals speaks: a dog or a cat, half and half when
// both are there.
void Speak(const cBaseWidget* level) {
    bool cat = false;
    bool dog = false;
    if (level)
        for (cObject* animal : level->FindObjectsByType(OBJECT_TYPE_ANIMAL, -1)) {
            cat = cat || animal->GetKind() == "cat";
            dog = dog || animal->GetKind() == "dog";
        }
    if (!cat && !dog)
        return;
    const char* species = "dog";
    const int n = Draw15() % 3;
    // A lone cat needs no second draw. With both species present, remainders 0 to 500 choose the
    // dog and 501 to 1000 the cat.
    if (cat)
        species = dog && Draw15() % 1001 <= 500 ? "dog" : "cat";
    qim::PlaySoundOnce(FormatString("%s%i", species, n));
}

void StepVoice(const cBaseWidget* level) {
    if (!g_Voice.m_bArmed)
        return;
    if (g_Voice.m_Tween.Update(kTick) == qim::TWEEN_IDLE) {
        Speak(level);
        g_Voice.m_Tween.Restart();
    }
    g_Voice.m_bArmed = false;
}

} // namespace

// Runs from 0 to 20 at speed 1, thus 20 seconds of ticks, and leaves the timer armed so that the
// next update can step it.
void ResetAnimalVoiceTimer() {
    g_Voice.m_Tween.m_From = 0.0f;
    g_Voice.m_Tween.m_To = kVoicePeriod;
    g_Voice.m_Tween.m_fSpeed = 1.0f;
    g_Voice.m_Tween.Restart();
    g_Voice.m_bArmed = true;
}

void ArmAnimalVoiceTimer() { g_Voice.m_bArmed = true; }

const qim::FloatTween& GetAnimalVoiceTimer() { return g_Voice.m_Tween; }

bool IsAnimalVoiceTimerArmed() { return g_Voice.m_bArmed; }

cAnimal* AsAnimal(cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_ANIMAL) ? dynamic_cast<cAnimal*>(object) : nullptr;
}

cAnimal::cAnimal(cBaseWidget* owner)
    : tTyped(owner),
      m_fPathPosition(0.0f),
      m_LastHeading{1.0f, 0.0f},
      m_iDirectionIndex(0),
      m_iDirectionCount(kDirections),
      m_bNeedsHelicopter(false) {
    m_iLayer = OBJECT_LAYER_UNITS;
}

cAnimal::~cAnimal() = default;

// The tag is read here, so "heli" has to be set before this call to take effect.
void cAnimal::SetKind(const std::string& kind) {
    cGameObject::SetKind(kind);
    m_Price = ResourceAmounts();
    m_Price.Set(RESOURCE_FOOD, kFoodPrice);
    SetWorkTime(m_pOwner ? m_pOwner->GetAnimationDuration("worker_gather0") : 0.0f);
    SetProgressBarOffset(vec2{0.0f, -10.0f});
    m_bNeedsHelicopter = m_sTag == "heli";
    if (kind == "cat" || kind == "dog") {
        // The look is drawn once and hidden behind common names: a draw of 4 leaves remainder 1,
        // so a cat's "wait0" becomes "cat1_idle0" and the rest of the class need not know the
        // look.
        const std::string prefix = FormatString("%s%i_", kind, Draw15() % 3);
        AddAnimation("wait0", prefix + "idle0");
        AddAnimation("wait1", prefix + "idle1");
        AddAnimation("wait2", prefix + "idle2");
        AddNumberedAnimations("walk", prefix + "walk", kDirections);
        AddNumberedAnimations("run", prefix + "run", kDirections);
        AddNumberedAnimations("find", prefix + "look", kDirections);
        m_sJoySound = kind + "_joy";
    }
    m_Shadow.Init("worker_shadow", ANIMATION_STOPPED, false);
    // Comes last because the idle state plays one of the wait animations, which must be registered
    // by then.
    SetState(ANIMAL_IDLE);
}

void cAnimal::Update() {
    if (IsGone())
        return;
    if (m_iState == ANIMAL_WALKING || m_iState == ANIMAL_RUNNING_OFF) {
        // The animation's speed scales the step, so pace and picture change together; at factor 1
        // the animal covers 40 units a second.
        m_fPathPosition += GetSpeed() * kTick * GetAnimationSpeed();
        // An empty path counts as finished, so it is not evaluated. A walk ends in looking around,
        // a run in rescue.
        if (m_Path.KeyCount() == 0 || m_Path.IsPastEnd(m_fPathPosition)) {
            SetState(m_iState == ANIMAL_WALKING ? ANIMAL_SEARCHING : ANIMAL_RESCUED);
        } else {
            UpdateAnimationDirection();
            SetPosition(m_Path.Evaluate(m_fPathPosition));
        }
    }
    StepVoice(m_pOwner);
    cGameObject::Update();
}

void cAnimal::Draw() {
    if (IsGone())
        return;
    if (qim::cRenderBatch* batch = GetBatch())
        m_Shadow.Draw(batch, GetPosition(), GetColor());
    cObject::Draw();
}

void cAnimal::DrawEditor() { cObject::Draw(); }

int cAnimal::OnMessage(int code, intptr_t param) {
    switch (code) {
    // Both states play their animation once, so its end is the moment to choose what comes next.
    case OBJECT_MSG_ANIMATION_ENDED:
        if (m_iState == ANIMAL_SEARCHING || m_iState == ANIMAL_IDLE)
            Wander();
        break;
    case OBJECT_MSG_WORK_DONE:
        SetState(m_bNeedsHelicopter ? ANIMAL_LIFTED : ANIMAL_RESCUED);
        break;
    case OBJECT_MSG_JOB_QUEUED:
        // Leaving the walking state drops the path, so the animal stops and waits for the unit.
        SetState(ANIMAL_IDLE);
        break;
    case OBJECT_MSG_JOB_CANCELLED:
        SetState(ANIMAL_SEARCHING);
        break;
    default:
        break;
    }
    return cGameObject::OnMessage(code, param);
}

int cAnimal::OnStateChanged(int oldState, int newState) {
    const auto walks = [](int state) { return state == ANIMAL_WALKING || state == ANIMAL_RUNNING_OFF; };
    // Going from walking to running off keeps the path; any other way out of these two states
    // clears it, so the next walk starts from nothing.
    if (walks(oldState) && !walks(newState)) {
        m_Path.Clear();
        m_fPathPosition = 0.0f;
    }
    switch (newState) {
    case ANIMAL_RESCUED:
        // Lifting does not come through here: the recount and the joy sound of a lifted animal
        // wait until Release makes it rescued.
        if (m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, OBJECT_TYPE_ANIMAL);
        if (!m_sJoySound.empty())
            qim::PlaySoundOnce(FormatString("%s%i", m_sJoySound, GetMiddleServices()->Random(0, 2)));
        if (IsOnLevel(this, "632"))
            UnlockLevelAchievement("achieve_632a");
        break;
    case ANIMAL_IDLE:
        PlayIdle();
        break;
    case ANIMAL_WALKING:
        PlayAnimation("walk", ANIMATION_LOOP);
        break;
    case ANIMAL_RUNNING_OFF:
        PlayAnimation("run", ANIMATION_LOOP);
        break;
    case ANIMAL_SEARCHING:
        PlayAnimation("find", ANIMATION_ONCE);
        break;
    default:
        break;
    }
    return 0;
}

void cAnimal::Wander() {
    if (!m_pOwner || m_pOwner->IsEditorMode())
        return;
    cLevelWidget* level = LevelOf(this);
    const PointList path = level ? level->FindPathToRoadPoint(this, 10, 2) : PointList();
    if (!path.empty() && m_iOnTheWay <= 0) {
        // The path goes in before the state, because entering the walking state takes the
        // animation's direction from it.
        SetPath(path);
        SetState(ANIMAL_WALKING);
    } else if (m_iState == ANIMAL_IDLE) {
        // An animal that already sits starts another sitting animation without a change of state;
        // one that was looking around becomes idle first.
        PlayIdle();
    } else {
        SetState(ANIMAL_IDLE);
    }
}

vec2 cAnimal::GetDirection() { return PathHeading(m_Path, m_fPathPosition, m_LastHeading); }

int cAnimal::GetDirectionIndex(const vec2& direction) {
    cLevelWidget* level = LevelOf(this);
    return level ? static_cast<int>(level->GetDirectionSector(direction, m_iDirectionCount)) : 0;
}

void cAnimal::PlayAnimation(const std::string& name, int mode) {
    m_sAnimationBase = name;
    m_LastHeading = GetDirection();
    m_iDirectionIndex = GetDirectionIndex(m_LastHeading);
    StartAnimation(FormatString("%s%i", name, m_iDirectionIndex), mode);
}

// The base name stays and the sector number changes: "walk3" becomes "walk4" when the heading
// crosses into sector 4. Within one sector the running animation is left alone.
void cAnimal::UpdateAnimationDirection() {
    m_LastHeading = GetDirection();
    const int index = GetDirectionIndex(m_LastHeading);
    if (index == m_iDirectionIndex)
        return;
    m_iDirectionIndex = index;
    SetAnimation(FormatString("%s%i", m_sAnimationBase, index));
}

void cAnimal::PlayIdle() { StartAnimation(FormatString("wait%i", Draw15() % 3), ANIMATION_ONCE); }

float cAnimal::SetPath(const PointList& points) {
    m_fPathPosition = 0.0f;
    return SetPathPoints(m_Path, points);
}

int cAnimal::HitTest(const vec2& point) const {
    // An animal with a unit on its way, one running off and one already gone cannot be hit.
    if (m_iOnTheWay >= 1 || IsGone() || m_iState == ANIMAL_RUNNING_OFF)
        return 0;
    const sRectF r = const_cast<cAnimal*>(this)->GetClickRect();
    return point.x > r.x && point.x < r.x + r.width && point.y > r.y && point.y < r.y + r.height ? 1 : 0;
}

// Centred on the position: radius 32 gives 64 by 51.2, so at (100, 100) it spans x 68 to 132 and y
// 74.4 to 125.6. HitTest excludes the border itself.
sRectF cAnimal::GetClickRect() {
    const vec2 p = GetPosition();
    const float w = 2.0f * GetRadius();
    const float h = 1.6f * GetRadius();
    return sRectF{p.x - w / 2.0f, p.y - h / 2.0f, w, h};
}

// A worker's rescue costs 20 food; the helicopter's costs 80 gas instead of the food, not on top
// of it.
ResourceAmounts cAnimal::GetPrice() {
    if (!m_bNeedsHelicopter)
        return m_Price;
    ResourceAmounts price;
    price.Set(RESOURCE_GAS, kHelicopterGasPrice);
    return price;
}

std::string cAnimal::GetHintText() {
    const cLevelWidget* level = LevelOf(this);
    return qim::GetLocalizedText(m_bNeedsHelicopter ? std::string("AnimalForHelicopter") : m_sKind) + "\n" +
           qim::GetLocalizedText("Price") + ": " +
           GetPrice().ToPriceText(level ? level->GetResources() : ResourceAmounts());
}

int cAnimal::GetNeededUnitType() { return m_bNeedsHelicopter ? OBJECT_TYPE_HELICOPTER : OBJECT_TYPE_WORKER; }

// The list is empty when the owner is no level or no road point is found.
std::vector<int32_t> cAnimal::GetRoadNodes() {
    cLevelWidget* level = LevelOf(this);
    const int nearest = level ? level->GetNearestRoadPoint(GetPosition()) : -1;
    return nearest >= 0 ? std::vector<int32_t>{nearest} : std::vector<int32_t>();
}

void cAnimal::Release() {
    // In any other state this does nothing, so a second call has no effect.
    if (GetState() == ANIMAL_LIFTED)
        SetState(ANIMAL_RESCUED);
}
