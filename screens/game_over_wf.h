#pragma once

#include <cstdint>

#include "screens/base_wf.h"

// The window "game_over" after a lost level; the level writes why into
// "text". "restart" plays the level again from its start (Enter, Space),
// "map" goes back to the level map (Escape), even while it opens.
class cGameOverWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;
};
