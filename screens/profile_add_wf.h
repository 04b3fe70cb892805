#pragma once

// The name entry of a player: "profile_add" adds a new player from the
// profile selection (and has a cancel button), "profile_new" names the
// first player when the program has no named one. Both ask for the game
// mode with three radio boxes and explain each mode in a hint.

#include <cstdint>
#include <string>

#include "screens/base_wf.h"

namespace qim {
class cCheckBoxSysCtrl;
class cCtrl;
} // namespace qim

// Whether a typed character may be part of a player's name: in the
// character-wrapping locales only "_", digits and ASCII letters; elsewhere
// anything but the punctuation names could not carry.
bool IsNameCharacterAllowed(uint32_t codePoint, bool charWrap);

// The name without the blanks (spaces) around it.
std::string TrimPlayerName(const std::string& name);

// Each player keeps the game mode they last chose: the mode is written into
// the player's first data file when another player takes over, and read
// back (the menu's mode and the data of that mode) when they log on again.
void RememberPlayerMode();
// After a logon: nothing for a player who never left a mode behind.
void RestorePlayerMode();
// Another player logged on, the leaving one's mode kept.
void SwitchPlayer(const std::string& id);

class cProfileAddWF : public cBaseWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void FindControls(qim::cWindow* window);
    void OnOk(qim::cWindow* window);
    // The window after this one: the selection from "profile_add", the
    // menu from "profile_new".
    void ShowNext();
    void ShowModeHint(qim::cWindow* window, intptr_t id);
    void HideHint();
    // The hint's place tells why a typed character was not taken: the name
    // is full, the letter cannot be drawn, or names never carry it.
    void ShowNameNote(const std::string& text);
    // Before the character goes on to the entry.
    void ExplainRefusal(qim::cWindow* window, uint32_t code, bool allowed);

    qim::cCtrl* m_pCancel = nullptr;
    qim::cCtrl* m_pName = nullptr;
    qim::cCheckBoxSysCtrl* m_apModes[3] = {nullptr, nullptr, nullptr};
    qim::cCtrl* m_pHintFrame = nullptr;
    qim::cCtrl* m_pHintText = nullptr;
    bool m_bNoteShown = false;
};
