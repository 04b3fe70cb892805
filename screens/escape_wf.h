#pragma once

// The window "escape": the pause menu of a played level. It holds the level
// while it is open (one count of the pause counter), and offers resume,
// the options, the level guide, a restart and leaving the level; the last
// two ask first in the message box. Escape and the middle button resume.

#include <cstdint>

#include "screens/base_wf.h"

// The common part that the shops' pause-like windows share: Escape and the
// middle button click "btResume", "btOptions" and "btGuide" open their
// windows over the level.
// What the shops' and the pause menu's common parts do alike: Escape and
// the middle button post a click on "btResume"; "btOptions" shows the
// options over the window.
void FollowPauseKeys(qim::cWindow* window, int kind, intptr_t a, intptr_t b);

class cEscapeWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;
};

class cEscapeGDWF : public cEscapeWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;
};
