/*
 * Takes a typed player name and a game mode, checks the name, and then either creates and logs on
 * a new player or renames the current one. Characters are tested before they reach the entry, and
 * the reason for a refusal appears in the same place as the mode hints. The presence of the
 * "cancel" control tells the two windows apart throughout. The free functions carry the last game
 * mode across a change of player and are shared with the profile selection.
 */
#include "screens/profile_add_wf.h"

#include <json/json.h>

#include <cstring>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_edit.h"
#include "engine/game.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"

namespace {

// These tables and m_apModes share one index, which is the game mode number, so their order must
// stay the same. The box "normal" stands for the mode stored as "single".
const char* const kModeBoxes[3] = {"normal", "multi", "relax"};
const char* const kModeHints[3] = {"single_mode_hint", "multi_mode_hint", "relax_mode_hint"};
// The player data's names of the game modes 0, 1, 2.
const char* const kModeNames[3] = {"single", "multi", "relax"};

} // namespace

bool IsNameCharacterAllowed(uint32_t c, bool charWrap) {
    if (charWrap)
        return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    static const char kRefused[] = "_!$%'()[],.?+-*/:@#|\\&={};<>\"";
    // strchr compares only a char, so without the limit of 128 the letter 0x15F would be cut to
    // 0x5F and refused as "_". Zero is kept out because strchr would find the string's terminator.
    if (c < 128 && c != 0 && std::strchr(kRefused, static_cast<int>(c)))
        return false;
    // The pound sign, the numero sign and the bullet.
    return c != 0x00A3 && c != 0x2116 && c != 0x2022;
}

std::string TrimPlayerName(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

namespace {

const char kLastModeKey[] = "last_mode";

// Gives -1 for a name outside the table, which RestorePlayerMode takes as nothing kept.
int ModeByName(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kModeNames[i])
            return i;
    return -1;
}

} // namespace

// Saves the data now loaded before switching to mode 0, the place where the last mode is kept, and
// then saves again with the mode written in. The player is left on mode 0, so whoever goes on
// using that player must load the wanted mode again.
void RememberPlayerMode() {
    cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr;
    if (!player || !qim::g_pGame)
        return;
    const int mode = qim::g_pGame->m_iLastGameMode;
    // Numbers outside 0 to 2 have no entry in kModeNames; nothing is saved for them.
    if (mode < 0 || mode > 2)
        return;
    player->Save();
    if (player->GetGameMode() != 0)
        player->Load(0);
    ProfileMember(player->GetData(), kLastModeKey) = kModeNames[mode];
    player->Save();
}

// Reads the kept mode from the data of mode 0, so that data is loaded first. The final Load runs
// even when no mode was kept, because the player may have been moved to mode 0 just above.
void RestorePlayerMode() {
    cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr;
    if (!player || !qim::g_pGame)
        return;
    if (player->GetGameMode() != 0)
        player->Load(0);
    const Json::Value& kept = player->GetData()[kLastModeKey];
    // A missing key, a value that is not a string and an unknown name all leave the menu's mode
    // unchanged.
    const int mode = kept.isString() ? ModeByName(kept.asString()) : -1;
    if (mode >= 0)
        qim::g_pGame->m_iLastGameMode = mode;
    player->Load(qim::g_pGame->m_iLastGameMode);
}

void SwitchPlayer(const std::string& id) {
    cPlayer* leaving = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr;
    // Choosing the player who is already logged on changes nothing and reloads nothing.
    if (!g_pMiddle || (leaving && leaving->GetId() == id))
        return;
    // The mode is written to whichever player g_pMiddle holds, so this must come before the logon,
    // and the restore after it.
    RememberPlayerMode();
    g_pMiddle->LogonPlayer(id);
    RestorePlayerMode();
}

void cProfileAddWF::FindControls(qim::cWindow* window) {
    // Also serves as the mark of "profile_add": when it is null, the code acts as "profile_new".
    m_pCancel = FindWindowControl(window, "cancel");
    m_pName = FindWindowControl(window, "name");
    for (int i = 0; i < 3; ++i)
        m_apModes[i] = dynamic_cast<qim::cCheckBoxSysCtrl*>(FindWindowControl(window, kModeBoxes[i]));
    m_pHintFrame = FindWindowControl(window, "hint_frame");
    m_pHintText = FindWindowControl(window, "hint_text");
}

void cProfileAddWF::ShowNext() { g_pMiddle->ShowWindow(m_pCancel ? "profile_select" : "menu", WINDOW_MODE_MENU); }

void cProfileAddWF::OnOk(qim::cWindow*) {
    std::string typed;
    if (auto* edit = dynamic_cast<qim::cEditCtrl*>(m_pName))
        typed = edit->GetEditText();
    // The trimmed name is what gets checked and stored: " Ann " is compared as "Ann", and a name
    // of spaces alone counts as empty.
    const std::string name = TrimPlayerName(typed);
    std::string error;
    if (name.empty())
        error = qim::GetLocalizedText("ErrorEmptyPlayerName");
    else if (!g_pMiddle->FindPlayerIdByName(name).empty())
        error = qim::GetLocalizedText("ErrorPlayerExist");
    if (!error.empty()) {
        g_pMiddle->ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, error, m_pCancel ? "profile_add" : "profile_new",
                                  nullptr);
        return;
    }
    // Adding keeps the leaving player's mode before the new one logs on. Without a cancel button
    // the current player keeps their id and only the name in the list changes.
    if (m_pCancel) {
        RememberPlayerMode();
        g_pMiddle->LogonPlayer(g_pMiddle->NewPlayer(name, std::string()));
    } else if (cPlayer* player = g_pMiddle->GetPlayer()) {
        g_pMiddle->m_PlayerList[player->GetId()] = name;
    }
    // Mode 1 is the fallback and needs no test of its own: it results when neither "normal" nor
    // "relax" is checked, even if the boxes are missing.
    int mode = 1;
    if (m_apModes[0] && m_apModes[0]->IsChecked())
        mode = 0;
    else if (m_apModes[2] && m_apModes[2]->IsChecked())
        mode = 2;
    // The chosen mode is the menu's from now on, with that mode's data.
    if (qim::g_pGame)
        qim::g_pGame->m_iLastGameMode = mode;
    // The player is fetched again because the logon above may have changed who is current.
    if (cPlayer* player = g_pMiddle->GetPlayer()) {
        player->Load(mode);
        GetProfileValue("game_mode").SetString(kModeNames[mode]);
    }
    g_pMiddle->SaveProfileIndex();
    ShowNext();
}

// Shows the hint of the mode box under the pointer. Over a control that is not a mode box, key
// stays null and both text and frame are hidden.
void cProfileAddWF::ShowModeHint(qim::cWindow* window, intptr_t id) {
    for (int i = 0; i < 3; ++i)
        if (!m_apModes[i])
            return;
    if (!m_pHintFrame || !m_pHintText)
        return;
    const std::string control = ControlNameAt(window, id);
    const char* key = nullptr;
    for (int i = 0; i < 3; ++i)
        if (control == kModeBoxes[i])
            key = kModeHints[i];
    if (key)
        m_pHintText->SetText(qim::GetLocalizedText(key));
    m_pHintText->Show(key != nullptr);
    m_pHintFrame->Show(key != nullptr);
}

void cProfileAddWF::ShowNameNote(const std::string& text) {
    // An empty note does nothing unless a note is up. Mode hints do not set m_bNoteShown, so
    // typing an accepted letter leaves a mode hint in place.
    if (!m_pHintFrame || !m_pHintText || (text.empty() && !m_bNoteShown))
        return;
    m_bNoteShown = !text.empty();
    m_pHintText->SetText(text);
    m_pHintText->Show(!text.empty());
    m_pHintFrame->Show(!text.empty());
}

// Asks the entry for its own reason before the character gets there. The name rule outranks the
// reasons of missing glyph and full entry, and a character with no objection gives an empty note,
// which clears an earlier one.
void cProfileAddWF::ExplainRefusal(qim::cWindow* window, uint32_t code, bool allowed) {
    auto* edit = dynamic_cast<qim::cEditCtrl*>(m_pName);
    if (!edit || window->m_pFocused != m_pName)
        return;
    // Control characters (Backspace, Enter, Escape) are keys, not letters.
    if (code < 32)
        return;
    std::string note;
    const qim::cEditCtrl::eRefusal why = edit->WhyRefused(static_cast<int>(code));
    if (!allowed || why == qim::cEditCtrl::EDIT_NEVER_TAKEN)
        note = qim::GetLocalizedText("NameSignRefused");
    else if (why == qim::cEditCtrl::EDIT_NO_GLYPH)
        note = qim::GetLocalizedText("NameLetterRefused");
    else if (why == qim::cEditCtrl::EDIT_FULL)
        note = FormatString(qim::GetLocalizedText("NameIsFull"), edit->GetMaxLength());
    ShowNameNote(note);
}

void cProfileAddWF::HideHint() {
    // Reset even when the controls are missing, so ShowNameNote does not take a hidden note for a
    // visible one.
    m_bNoteShown = false;
    if (m_pHintText) {
        m_pHintText->SetText(std::string());
        m_pHintText->Show(false);
    }
    if (m_pHintFrame)
        m_pHintFrame->Show(false);
}

int cProfileAddWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        switch (kind) {
        case qim::WMSG_KEY_DOWN:
            if (a == plat::VK_ESCAPE)
                PostClick(window, "cancel");
            else if (a == plat::VK_RETURN)
                PostClick(window, "ok");
            break;
        case qim::WMSG_CHAR:
        {
            // A refused character never reaches the entry; the player is told why.
            const bool allowed =
                IsNameCharacterAllowed(static_cast<uint32_t>(a), qim::g_pGame && qim::g_pGame->m_bCharWrap);
            ExplainRefusal(window, static_cast<uint32_t>(a), allowed);
            // Returning 1 skips the base class, so the refused character goes no further.
            if (!allowed)
                return 1;
            break;
        }
        case qim::WMSG_SHOWN:
            FindControls(window);
            if (m_pName) {
                m_pName->SetText(qim::GetLocalizedText("Player"));
                window->SetFocusedControl(m_pName);
            }
            for (qim::cCheckBoxSysCtrl* box : m_apModes)
                if (box)
                    box->SetRadio(true);
            break;
        case qim::WMSG_UNCOVERED:
            // Checks "multi", the same mode OnOk falls back to, so an earlier choice does not
            // survive this message.
            for (int i = 0; i < 3; ++i)
                if (m_apModes[i])
                    m_apModes[i]->SetChecked(i == 1);
            if (m_pName)
                window->SetFocusedControl(m_pName);
            HideHint();
            break;
        case qim::WMSG_POINTER_ENTERED:
            ShowModeHint(window, b);
            break;
        case qim::WMSG_POINTER_LEFT:
            HideHint();
            break;
        case qim::WMSG_CLICKED:
            // Any click that is not on "ok" leaves the window without creating or renaming a
            // player.
            if (ControlNameAt(window, b) == "ok")
                OnOk(window);
            else
                ShowNext();
            break;
        case qim::WMSG_CHECK_CHANGED:
            // Checks the box whose index came with the message and clears the others: a change of
            // "relax" leaves "normal" and "multi" unchecked.
            for (int i = 0; i < 3; ++i)
                if (m_apModes[i])
                    m_apModes[i]->SetChecked(window->GetControlIndex(kModeBoxes[i]) == b);
            // The keys still type the name after a mode is chosen.
            if (m_pName)
                window->SetFocusedControl(m_pName);
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
