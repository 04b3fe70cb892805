#pragma once

// The state of the player's orders in a level; a new level starts from the
// defaults.

#include "engine/tween.h"

class cGameObject;

struct sOrderState {
    // The building whose menu the last click opened.
    cGameObject* m_pBuildMenuTarget = nullptr;
    // While it runs, the blocked route stays previewed.
    qim::FloatTween m_PathPreviewTimer{1.0f};
};
