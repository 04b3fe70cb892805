/*
 * Fits the medic into the walking and working that cMan provides: the overrides add a little and
 * pass the call on, and UpdateState steps in just for the moment a dog comes within reach.
 */
#include "objects/units/medic.h"

#include "app/format_string.h"
#include "app/middle_services.h"
#include "engine/sound_manager.h"
#include "objects/units/figure_looks.h"

namespace {

// Nearer than the two radii less this: close enough to treat a dog.
const float kDogMargin = -22.0f;

} // namespace

cMedic::cMedic(cBaseWidget* owner) : tTyped(owner, OBJECT_TYPE_HOSPITAL) {}

void cMedic::SetKind(const std::string& kind) {
    cMan::SetKind(kind);
    AddFigureLooks(*this, "medic", false);
    AddWorkAction(WorkAction{0, "", "medic_work", ANIMATION_LOOP, "", 0.0f, 0.0f});
}

int cMedic::OnStateChanged(int oldState, int newState) {
    ReactToHomeward(newState);
    // The remainder by 2 picks one of two sounds, medic_out0 or medic_out1.
    if (newState == UNIT_GOING_OUT)
        qim::PlaySoundOnce(FormatString("medic_out%i", GetMiddleServices()->Random(0, 32767) % 2));
    return cMan::OnStateChanged(oldState, newState);
}

void cMedic::UpdateState() {
    if (m_iState == UNIT_GOING_OUT) {
        const std::shared_ptr<LevelJob> job = m_Job.lock();
        if (job && job->m_pObject && job->m_pObject->IsKindOf(OBJECT_TYPE_RESCUE_DOG) && IsNearTarget(kDogMargin)) {
            // Returns afterwards so the base does not also step the medic in the tick that begins
            // the treatment.
            SetState(UNIT_WORKING);
            return;
        }
    }
    cMan::UpdateState();
}
