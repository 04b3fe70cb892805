#pragma once

// The main menu "menu" over the menu scene: the profile line greeting the
// player by name (or asking for a first player), the three game modes with
// their hints and the window "game_mode" that tells them apart, starting
// play on the main or the extra map, the profile selection, the options,
// the extra content, the achievements, more games and leaving the program
// after a question. Starting loads the player's
// data of the mode; a damaged file is reported and the player goes on with
// empty data.

#include <cstdint>

#include "screens/base_wf.h"

namespace qim {
class cButtonSysCtrl;
class cCtrl;
} // namespace qim

// Play in the mode (0 normal, 1 multi-click, 2 relax) on the map the
// extra-levels flag chooses: the player's data of the mode, then the level
// map, or the box "ProfileWasCorrupted" for a damaged file.
void StartGameInMode(int mode);
// The same from the menu's play buttons: a player who has not seen the
// story's opening in this mode sees it on the way to the map.
void StartGameWithStory(int mode);

// The profile line and the buttons every main menu has.
class cMainWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

protected:
    qim::cCtrl* m_pProfileLabel = nullptr;
};

class cMainGDWF : public cMainWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

    // The seconds the extra map's button has still to flash (once a run).
    float GetFlashLeft() const { return m_fFlashLeft; }
    bool IsFlashing() const { return m_bFlashing; }
    float GetLockScale() const { return m_fLockScale; }

private:
    void FindControls(qim::cWindow* window);
    // The extra map's button and the padlock from the player's data.
    void ShowExtraState();
    void ShowModeLabel();
    void SetLockScale(float scale);
    void Update();
    void OnClick(qim::cWindow* window, intptr_t id);
    void ShowModeHint(qim::cWindow* window, intptr_t id);
    void HideHint();
    void CentreProfileLine();

    qim::cCtrl* m_pLogo = nullptr;
    // The panel the profile line stays inside.
    qim::cCtrl* m_pPanel = nullptr;
    qim::cCtrl* m_pProfileButton = nullptr;
    qim::cCtrl* m_pStartExtra = nullptr;
    qim::cCtrl* m_pLock = nullptr;
    qim::cCtrl* m_pDogEyes = nullptr;
    qim::cCtrl* m_apModeLabels[3] = {nullptr, nullptr, nullptr};
    qim::cCtrl* m_pHintFrame = nullptr;
    qim::cCtrl* m_pHintText = nullptr;
    // The padlock's rectangle at scale 1.
    float m_afLockRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_fLockScale = 1.0f;
    int m_iBlinkCounter = 0;
    float m_fFlashLeft = 3.8f;
    bool m_bFlashing = false;
};

// "game_mode": what sets the three modes apart; "btBack", Escape or Enter
// return to the menu.
class cGameModeWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;
};
