#pragma once

// The window "credits": the localised credit lines ("credits0" on, up to
// the entry "<.>"), centred, scrolling up at 25 units a second and
// starting again from the top at the end. Over a level it holds the level
// still; after the game's last level it leads back to the menu screen.

#include <cstdint>

#include "screens/base_wf.h"

class cSmoothListCtrl;

class cCreditsWF : public cBaseWF {
public:
    static constexpr float kScrollSpeed = 25.0f;
    static constexpr float kStartPosition = 150.0f;
    static constexpr int kMaxLines = 3000;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    float GetScroll() const { return m_fScroll; }

private:
    void Fill();
    void Back(qim::cWindow* window);

    cSmoothListCtrl* m_pList = nullptr;
    float m_fScroll = 0.0f;
};
