#pragma once

// How the engine's standard controls report: user-interface sounds, and
// results posted to the owner window's function for the next GUI update.

#include <cstdint>

namespace qim {

class cCtrl;

// The sound buffer of that name played once, without restart, by a
// short-lived sound: the channel plays on to its end.
void PlayCtrlSound(const char* name);

// Posts (kind, a, the control's id) to the control's owner window through
// its GUI manager. A part embedded in another control has no window to
// tell, and posts nothing.
void PostCtrlMessage(const cCtrl& ctrl, int kind, intptr_t a);

} // namespace qim
