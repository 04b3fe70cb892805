/*
 * Takes a firefighter through cMan's walking and working states and ties a foam effect to them.
 * SetKind registers the looks and makes the foam, stopped; entering the working state places, aims
 * and starts it, and leaving that state stops it. Update steps the foam after the unit, and the
 * heading decides the drawing order.
 */
#include "objects/units/firefighter.h"

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "objects/effects/fire_effects.h"
#include "objects/level_rules.h"
#include "objects/units/figure_looks.h"

using qim::vec2;

namespace {

const float kTick = cObject::kTickSeconds;
const float kFoamSpeed = 15.0f;
const int kSectors = 8;

// Where the hose's mouth sits for each heading, counter-clockwise from +x.
const vec2 kFoamOffsets[kSectors] = {{11.0f, 20.0f},  {8.0f, 17.0f},  {0.0f, 15.0f}, {-8.0f, 17.0f},
                                     {-10.0f, 15.0f}, {-5.0f, 12.0f}, {5.0f, 15.0f}, {10.0f, 18.0f}};

} // namespace

cFirefighter::cFirefighter(cBaseWidget* owner) : tTyped(owner, OBJECT_TYPE_FIRE_STATION) {}

cFirefighter::~cFirefighter() = default;

vec2 cFirefighter::GetFoamOffset(int sector) {
    return sector >= 0 && sector < kSectors ? kFoamOffsets[sector] : vec2{0.0f, 0.0f};
}

void cFirefighter::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    AddFigureLooks(*this, "firefighter", true);
    // The bag set reuses the run pictures, so a walk home with cargo looks like any other.
    AddNumberedAnimations("bag", "firefighter_run", 8);
    AddWorkAction(WorkAction{0, "", "firefighter_work", ANIMATION_LOOP, "firefighter_stew", 0.0f, 0.0f});
    m_pFoam = MakeStoppedEffect(this, "foam", "");
}

void cFirefighter::Update() {
    cMan::Update();
    StepEffect(m_pFoam.get(), kTick);
}

void cFirefighter::Draw() {
    const bool facingAway = m_iDirectionIndex >= 1 && m_iDirectionIndex <= 3;
    if (facingAway)
        RenderEffect(this, m_pFoam.get());
    cMan::Draw();
    if (!facingAway)
        RenderEffect(this, m_pFoam.get());
}

int cFirefighter::OnStateChanged(int oldState, int newState) {
    const int result = cMan::OnStateChanged(oldState, newState);
    if (oldState == UNIT_WORKING && newState != UNIT_WORKING) {
        if (m_pFoam)
            m_pFoam->StopEmission();
        // The base has already chosen the homeward animation by this cargo. Emptying it, together
        // with the type that ReactToHomeward zeroes, lets the returning unit take a new order.
        m_Cargo.Clear();
        UnlockLevelAchievement("achieve_019");
    }
    ReactToHomeward(newState);
    if (newState == UNIT_GOING_OUT) {
        const std::shared_ptr<LevelJob> job = m_Job.lock();
        // Sent to repair its own kind of home: no call-out.
        if (!(job && job->m_pObject && job->m_pObject->IsKindOf(OBJECT_TYPE_FIRE_STATION)))
            qim::PlaySoundOnce(FormatString("firefighter_out%i", GetMiddleServices()->Random(0, 1)));
    }
    if (newState == UNIT_WORKING)
        StartFoam();
    return result;
}

void cFirefighter::StartFoam() {
    if (!m_pFoam)
        return;
    // The base has cleared the walk's path by now, so this points from the unit to the job's
    // object.
    const vec2 heading = GetDirection();
    const vec2 offset = GetFoamOffset(GetDirectionIndex(heading));
    const vec2 p = GetPosition();
    m_pFoam->SetPosition(vec2{p.x + offset.x, p.y + offset.y});
    m_pFoam->SetDirection(heading, kFoamSpeed);
    m_pFoam->StartEmission();
}
