#pragma once

// The window "achieve": every achievement of the game in table order, its
// icon (a lock until it is earned), name and description, in a smooth list
// with a slider. Filled anew on every showing, so it shows the current
// player.

#include <cstdint>

#include "screens/base_wf.h"

#include "screens/guide_wf.h"

class cAchieveWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void Fill();

    sGuideScroll m_Scroll;
};

// The button "game_center" of the list windows: the host's achievements
// dialog, which the desktop host ignores.
void ShowHostAchievements();
// The list windows' keys: Enter, Escape and Space click "back".
void PostBackOnKeys(qim::cWindow* window, int kind, intptr_t a);
