#pragma once

// The window "map" over the level map: play and back, the star shop, the
// gold shop and the airbase, the scroll arrows that slide away at the ends
// of the map and bob while it can scroll, the star and coin counters that
// pulse after a level brought stars, and the hint bubbles that explain the
// shops to a new player once each. A press or a key hides the bubbles.

#include <cstdint>

#include "screens/base_wf.h"

namespace qim {
class cCtrl;
}

class cMapWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // One arrow's animation: its slide out of view, its bob and phase, and
    // its brightness (0.8 to 1).
    struct sArrow {
        float m_fSlide = 0.0f;
        float m_fBob = 0.0f;
        float m_fPhase = 0.0f;
        float m_fBrightness = 0.8f;
    };
    const sArrow& GetLeftArrow() const { return m_Left; }
    const sArrow& GetRightArrow() const { return m_Right; }

private:
    // Controls that form one hint bubble; the icon is optional.
    struct sHint {
        qim::cCtrl* m_pFrame = nullptr;
        qim::cCtrl* m_pText = nullptr;
        qim::cCtrl* m_pIcon = nullptr;
        bool Usable() const { return m_pFrame && m_pText; }
        void Show(bool frameAndText, bool icon);
    };

    void AnimateArrows(float dt);
    void Refresh(qim::cWindow* window);
    void ShowStarShopHints();
    void StartIncomePulses();
    void ShowExtraMapHints();
    void HideHints();
    void OnClick(qim::cWindow* window, intptr_t id);
    // The hint's text from the key, shown with or without its icon; the
    // flag stored and the sound played.
    void ShowHint(sHint& hint, const char* key, bool icon, const char* flag, const char* sound);

    qim::cCtrl* m_pLeft = nullptr;
    qim::cCtrl* m_pRight = nullptr;
    qim::cCtrl* m_pStarCounter = nullptr;
    qim::cCtrl* m_pCoinCounter = nullptr;
    sHint m_ShopHint;
    sHint m_GoldHint;
    sHint m_AirbaseHint;
    sArrow m_Left;
    sArrow m_Right;
};
