/*
 * Runs a boat that works on its job's object and brings home either the person or the object's
 * profit. The base class does the moving; the working state is handled here, and finished work
 * fills m_pCarried or m_Cargo before GoHome. Reaching UNIT_AT_HOME delivers the person and
 * advances the item tags.
 */
#include "objects/vehicles/boat.h"

#include "engine/sound_manager.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/level_rules.h"
#include "scene/scene_widget.h"

namespace {

const float kTick = cObject::kTickSeconds;
const float kWorkSeconds = 10.0f;
const int kDirections = 24;
const float kFastSpeed = 2.2f;
const float kFastWork = 2.0f;
// The level's pseudo task of the people the boat brought ashore.
const intptr_t kTaskBoatEvacuated = 1005;

bool FastBoats() { return GetLevelRules()->IsBonusActive(LEVEL_BONUS_FAST_BOAT); }

// The first item of the kind and tag gets the new tag.
void RetagFirstItem(cBaseWidget* level, const char* kind, const char* from, const char* to) {
    // Stops at the first match, so one delivery advances one item even when several share the tag.
    for (cObject* item : level->FindObjectsByType(OBJECT_TYPE_ITEM, -1))
        if (item->GetKind() == kind && item->GetTag() == from) {
            item->SetTag(to);
            return;
        }
}

} // namespace

cBoat::cBoat(cBaseWidget* owner) : tTyped(owner) {
    SetWorkTime(kWorkSeconds);
    m_iBaseType = OBJECT_TYPE_SEAPORT;
    m_iDirectionCount = kDirections;
    m_bBobbing = true;
}

void cBoat::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    AddNumberedAnimations("run", "boat", kDirections);
    AddNumberedAnimations("bag", "boat", kDirections);
    AddStateAnimation(UNIT_WAITING, "boat0", 1.0f);
    AddStateAnimation(UNIT_HOMELESS, "boat0", 1.0f);
    SetAnimation("boat0");
}

void cBoat::Draw() {
    if (IsShownAtHome())
        DrawVehicle();
}

// Under the bonus 80 becomes 176, before the shop's coefficient is multiplied in.
float cBoat::GetSpeed() { return kSpeed * (FastBoats() ? kFastSpeed : 1.0f) * GetBonusCoeff(SHOP_VEHICLE_SPEED); }

float cBoat::GetWorkRate() { return FastBoats() ? kFastWork : 1.0f; }

void cBoat::UpdateState() {
    if (m_iState != UNIT_WORKING) {
        cMan::UpdateState();
        return;
    }
    const std::shared_ptr<LevelJob> job = m_Job.lock();
    cGameObject* object = job ? job->m_pObject : nullptr;
    if (!object || object->Work(GetWorkRate() * kTick) != WORK_IDLE)
        return;
    // The local shared_ptr keeps the job alive through this call even if the level lets go of its
    // own reference.
    if (m_pLevelWidget)
        m_pLevelWidget->RemoveJob(*job);
    m_Job.reset();
    if (object->IsKindOf(OBJECT_TYPE_MAN)) {
        m_pCarried = AsMan(object);
    } else {
        m_Cargo = object->GetProfit();
        if (object->GetKind() == "boat_food")
            object->SetTag("fish_taken");
        else if (object->GetKind() == "boat_wood")
            object->SetTag("wood_taken");
    }
    GoHome();
}

int cBoat::OnStateChanged(int oldState, int newState) {
    // A change straight from going out to returning matches here first, so it plays the start
    // sound and no stop sound.
    if (newState == UNIT_GOING_OUT || newState == UNIT_RETURNING)
        qim::PlaySoundOnce("boat_start");
    else if (oldState == UNIT_GOING_OUT || oldState == UNIT_RETURNING)
        qim::PlaySoundOnce("boat_stop");
    if (newState == UNIT_AT_HOME) {
        if (DeliverCarried("boat_evacuated") && m_pOwner)
            m_pOwner->PostEvent(SCENE_EVENT_RECOUNT_TASKS, kTaskBoatEvacuated);
        if (!m_Cargo.IsEmpty() && m_pOwner) {
            // Both kinds are tried whatever the cargo was; an item matches only if its pickup
            // already marked it as taken.
            RetagFirstItem(m_pOwner, "boat_food", "fish_taken", "fish_received");
            RetagFirstItem(m_pOwner, "boat_wood", "wood_taken", "wood_received");
        }
    }
    return cMan::OnStateChanged(oldState, newState);
}
