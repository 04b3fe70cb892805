/*
 * Carries a control's sounds to the sound manager and its results to the GUI's messages, keeping
 * no state itself.
 */
#include "engine/ctrl_feedback.h"

#include "engine/ctrl.h"
#include "engine/gui.h"
#include "engine/sound_manager.h"

namespace qim {

void PlayCtrlSound(const char* name) { PlaySoundOnce(name); }

void PostCtrlMessage(const cCtrl& ctrl, int kind, intptr_t a) {
    if (ctrl.GetOwner() && ctrl.GetGUI())
        ctrl.GetGUI()->PostMessage(ctrl.GetOwner(), kind, a, ctrl.GetId());
}

} // namespace qim
