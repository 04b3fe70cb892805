#pragma once

// The window "achieve": every achievement of the game in table order, its
// icon (a lock until it is earned), name and description, in a smooth list
// with a slider. Filled anew on every showing, so it shows the current
// player.

#include <cstdint>

#include "screens/base_wf.h"

class cSmoothListCtrl;

namespace qim {
class cSliderSysCtrl;
}

class cAchieveWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void Fill();
    void ScrollToSlider();

    cSmoothListCtrl* m_pList = nullptr;
    qim::cSliderSysCtrl* m_pSlider = nullptr;
};

// The button "game_center" of the list windows: the host's achievements
// dialog, which the desktop host ignores.
void ShowHostAchievements();
