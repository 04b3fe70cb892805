/*
 * Runs the main menu and the game mode window, and starts play in the chosen mode. cMainGDWF hands
 * a message to cMainWF first, for the profile line and common buttons, then adds mode selection,
 * hints and animations. The mode in play lives in the game object's m_iLastGameMode, and the
 * player's data is loaded per mode, so a change of mode needs a reload before the profile is read.
 * The play buttons end in StartGame, which sets the mode, chooses the map and loads the data
 * before it opens the story or the map.
 */
#include "screens/main_wf.h"

#include <cmath>
#include <string>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/ctrl_button.h"
#include "engine/ctrl_label.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/platform_layer.h"
#include "engine/script.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"
#include "screens/comics_widget.h"
#include "screens/fit_text.h"

namespace {

const char* const kModeLabels[3] = {"mode_normal", "mode_multiclick", "mode_relax"};
const float kTick = 1.0f / 30.0f;
// Units between a button's caption and its frame's border, each side.
const float kCaptionPadding = 8.0f;
// The profile line: units kept free inside the panel at each end, and
// between the name and its button.
const float kPanelMargin = 30.0f;
const float kLineGap = 8.0f;

int GameMode() { return qim::g_pGame ? qim::g_pGame->m_iLastGameMode : 0; }

void SetGameMode(int mode) {
    if (qim::g_pGame)
        qim::g_pGame->m_iLastGameMode = mode;
}

// The active player's data of the mode now on the menu.
void ReloadPlayer() {
    if (cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr)
        player->Load(GameMode());
}

int ProfileInt(const char* key) {
    return g_pMiddle ? static_cast<int>(g_pMiddle->ReadProfileValue({key}).m_dNumber) : 0;
}

// The width of a label's text, or of a button's caption.
float TextWidth(const qim::cCtrl* ctrl) {
    // A button is not measured itself: its caption label takes its place. A control that is
    // neither a label nor a button, or has no font, counts as 0 wide.
    const qim::cLabelCtrl* label = dynamic_cast<const qim::cLabelCtrl*>(ctrl);
    if (const qim::cButtonSysCtrl* button = dynamic_cast<const qim::cButtonSysCtrl*>(ctrl))
        label = &button->GetCaption();
    if (!label || !label->GetFont())
        return 0.0f;
    return qim::MeasureText(label->GetFont().get(), label->GetShownText(), true).width;
}

} // namespace

namespace {

// Set in a mode's player data once its opening story was shown.
const char kStorySeen[] = "story_seen";

// The order matters: the mode is set first, the map buffer follows the extra-levels flag the
// caller has set, and the mode's data is loaded before the story flag is read from it.
void StartGame(int mode, bool story) {
    if (!g_pMiddle)
        return;
    // The mode started is the mode in play: the menu's selector shows it and
    // the menu's data is that mode's when the player comes back.
    SetGameMode(mode);
    g_pMiddle->ChooseCurrentMapBuffer();
    cPlayer* player = g_pMiddle->GetPlayer();
    // Results 0 and 2 let play go on; any other brings up the error box instead of a widget
    // switch. Without a player the result stays 0.
    const int result = player ? player->Load(mode) : 0;
    if (result != 0 && result != 2)
        g_pMiddle->ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, qim::GetLocalizedText("ProfileWasCorrupted"),
                                  "profile_corrupted", nullptr);
    else if (story && !g_pMiddle->m_bExtraLevels && GetProfileValue(kStorySeen).AsInt() == 0) {
        // The flag lives in the data of the mode loaded above, so having seen the story in one
        // mode does not suppress it in another. The extra map skips it without setting the flag.
        GetProfileValue(kStorySeen).SetInt(1);
        ShowComics("start", "map", "menu");
    } else
        g_pMiddle->SwitchWidget("map", "menu");
}

} // namespace

void StartGameInMode(int mode) { StartGame(mode, false); }

void StartGameWithStory(int mode) { StartGame(mode, true); }

int cMainWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        switch (kind) {
        case qim::WMSG_KEY_DOWN:
            if (a == plat::VK_ESCAPE)
                PostClick(window, "btExit");
            break;
        case qim::WMSG_LOADED:
            m_pProfileLabel = FindWindowControl(window, "lbProfile");
            break;
        case qim::WMSG_UNCOVERED: {
            // An empty name means there is no player yet: the window for a new one opens, and the
            // label and the start notice wait until the menu is uncovered with a name.
            cPlayer* player = g_pMiddle->GetPlayer();
            const std::string name = player ? player->GetName() : std::string();
            if (name.empty()) {
                g_pMiddle->ShowWindow("profile_new", WINDOW_MODE_MENU);
            } else if (m_pProfileLabel) {
                // The name is only ever an argument of the locale's format.
                m_pProfileLabel->SetText(FormatString(LocalizedSourceText(m_pProfileLabel), name));
            }
            // What the start-up had to mend is told once the menu is there.
            if (!name.empty() && !g_pMiddle->m_sStartNotice.empty()) {
                // The text is fetched before the key is cleared, and the key is cleared before the
                // box opens, so a later uncovering does not tell it again.
                const std::string notice = qim::GetLocalizedText(g_pMiddle->m_sStartNotice);
                g_pMiddle->m_sStartNotice.clear();
                g_pMiddle->ShowMessageBox(MB_ICON_WARNING | MB_BUTTONS_OK, notice, "start_notice", nullptr);
            }
            break;
        }
        case qim::WMSG_CLICKED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "btProfile")
                g_pMiddle->ShowWindow("profile_select", WINDOW_MODE_MENU);
            else if (control == "btOptions")
                g_pMiddle->ShowWindow("options", WINDOW_MODE_MENU);
            else if (control == "btExit")
                g_pMiddle->AskToExit();
            break;
        }
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

void cMainGDWF::FindControls(qim::cWindow* window) {
    m_pLogo = FindWindowControl(window, "logo");
    m_pPanel = FindWindowControl(window, "back");
    m_pProfileButton = FindWindowControl(window, "btProfile");
    m_pStartExtra = FindWindowControl(window, "btStartPlayExtra");
    m_pLock = FindWindowControl(window, "lock");
    m_pDogEyes = FindWindowControl(window, "dog_eyes");
    for (int i = 0; i < 3; ++i)
        m_apModeLabels[i] = FindWindowControl(window, kModeLabels[i]);
    if (m_pLock) {
        // Taken while the padlock still has its laid-out size. SetLockScale works from this copy,
        // so repeated scaling does not add up errors or drift.
        const qim::sRectF rect = m_pLock->GetRect();
        m_afLockRect[0] = rect.x;
        m_afLockRect[1] = rect.y;
        m_afLockRect[2] = rect.width;
        m_afLockRect[3] = rect.height;
    }
}

void cMainGDWF::SetLockScale(float scale) {
    m_fLockScale = scale;
    if (!m_pLock)
        return;
    // About the padlock's centre.
    const float w = m_afLockRect[2] * scale;
    const float h = m_afLockRect[3] * scale;
    // Half of the size change is taken off each position: a padlock 100 wide at scale 1.4 becomes
    // 140 wide and moves 20 to the left.
    m_pLock->SetRect(m_afLockRect[0] + (m_afLockRect[2] - w) / 2.0f, m_afLockRect[1] + (m_afLockRect[3] - h) / 2.0f, w,
                     h);
}

void cMainGDWF::ShowExtraState() {
    const bool unlocked = ProfileInt("extra_unlocked") == 1;
    if (m_pStartExtra)
        m_pStartExtra->Enable(unlocked);
    SetLockScale(1.0f);
    // Three cases: still locked shows the padlock; unlocked with hide_lock at 1 shows it too, so
    // that Update can let it grow and go; unlocked with another value hides it.
    if (m_pLock)
        m_pLock->Show(!(unlocked && ProfileInt("hide_lock") != 1));
}

void cMainGDWF::ShowModeLabel() {
    for (int i = 0; i < 3; ++i)
        if (m_apModeLabels[i])
            m_apModeLabels[i]->Show(i == GameMode());
}

void cMainGDWF::HideHint() {
    if (m_pHintText) {
        m_pHintText->SetText(std::string());
        m_pHintText->Show(false);
    }
    if (m_pHintFrame)
        m_pHintFrame->Show(false);
}

// Runs after cMainWF has set the label's text. The order inside matters: the button's width is
// fixed first, the name is cut to the room that leaves, and only then is the label measured and
// the pair placed.
void cMainGDWF::CentreProfileLine() {
    if (!m_pProfileLabel || !m_pProfileButton)
        return;
    // The caption with the button's frame around it: a button only as wide
    // as its text would let the text run over its border.
    float bw = TextWidth(m_pProfileButton);
    if (const auto* button = dynamic_cast<const qim::cButtonSysCtrl*>(m_pProfileButton))
        bw += 2.0f * (button->GetFramePart().GetBorder().x + kCaptionPadding);
    // A name of any width: cut so that the line, button and all, stays
    // inside the menu's panel.
    cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr;
    const std::string name = player ? player->GetName() : std::string();
    auto* nameLabel = dynamic_cast<qim::cLabelCtrl*>(m_pProfileLabel);
    if (nameLabel && nameLabel->GetFont() && m_pPanel && !name.empty()) {
        // With a panel 600 wide and a button of 100 the text gets 600 - 60 - 8 - 100 = 432 units.
        const float room = m_pPanel->GetRect().width - 2.0f * kPanelMargin - kLineGap - bw;
        const std::string format = LocalizedSourceText(m_pProfileLabel);
        nameLabel->SetText(FitTextAround(nameLabel->GetFont().get(), name, room,
                                     [&format](const std::string& part) { return FormatString(format, part); }));
    }
    const float tw = TextWidth(m_pProfileLabel);
    // Centred on a screen 1366 units wide: a label of 200 and a button of 100 make 308 with the
    // gap, so the label starts at 529 and the button at 737.
    const float x = (1366.0f - (tw + kLineGap + bw)) / 2.0f;
    const qim::sRectF label = m_pProfileLabel->GetRect();
    const qim::sRectF button = m_pProfileButton->GetRect();
    m_pProfileLabel->SetRect(x, label.y, tw, label.height);
    m_pProfileButton->SetRect(x + tw + kLineGap, button.y, bw, button.height);
}

void cMainGDWF::Update() {
    // The dog blinks: its eyes shown for 11 updates after 101 without.
    if (m_pDogEyes) {
        ++m_iBlinkCounter;
        const bool shown = m_pDogEyes->TestFlags(qim::CTRL_VISIBLE);
        if (shown && m_iBlinkCounter > 10) {
            m_pDogEyes->Show(false);
            m_iBlinkCounter = 0;
        } else if (!shown && m_iBlinkCounter > 100) {
            m_pDogEyes->Show(true);
            m_iBlinkCounter = 0;
        }
    }
    // Right after the main game is won the padlock grows and goes, then
    // the extra map's button flashes.
    if (ProfileInt("hide_lock") == 1) {
        // Each update multiplies the scale by 1.009, so it passes 1.4 after 38 updates, a little
        // under 1.3 seconds at 30 a second.
        if (m_fLockScale <= 1.4f)
            SetLockScale(m_fLockScale * 1.009f);
        if (m_fLockScale > 1.4f) {
            if (m_pLock)
                m_pLock->Show(false);
            // Cleared and saved so that the animation plays once; from then on ShowExtraState
            // hides the padlock at once.
            GetProfileValue("hide_lock").SetInt(0);
            if (cPlayer* player = g_pMiddle ? g_pMiddle->GetPlayer() : nullptr)
                player->Save();
            m_bFlashing = true;
        }
    }
    if (m_bFlashing) {
        auto* button = dynamic_cast<qim::cButtonSysCtrl*>(m_pStartExtra);
        // m_fFlashLeft starts at 3.8 and is not refilled, so the flashing lasts about 114 updates.
        // The cosine has a period of about 1.26 seconds, which gives some three changes between
        // the hovered and the normal look.
        if (m_fFlashLeft > 0.0f) {
            const float v = std::cos(5.0f * m_fFlashLeft);
            if (button)
                button->SetState(v < 0.0f ? qim::cButtonSysCtrl::STATE_NORMAL : qim::cButtonSysCtrl::STATE_HOVERED);
            m_fFlashLeft -= kTick;
        } else {
            m_bFlashing = false;
            if (button)
                button->SetState(qim::cButtonSysCtrl::STATE_NORMAL);
        }
    }
}

// g_pMiddle is not tested here because OnWindowMessage returns early without it. The extra-levels
// flag is cleared on any click and set again only by the extra map's button, as the map is chosen
// by it when play starts.
void cMainGDWF::OnClick(qim::cWindow* window, intptr_t id) {
    ReloadPlayer();
    g_pMiddle->m_bExtraLevels = false;
    const std::string control = ControlNameAt(window, id);
    if (control == "btStartNormal") {
        StartGameWithStory(0);
    } else if (control == "btStartMulti") {
        StartGameWithStory(1);
    } else if (control == "btStartRelax") {
        StartGameWithStory(2);
    } else if (control == "btStartPlay") {
        StartGameWithStory(GameMode());
    } else if (control == "btStartPlayExtra") {
        g_pMiddle->m_bExtraLevels = true;
        StartGameInMode(GameMode());
    } else if (control == "btLeftMode" || control == "btRightMode") {
        // Adding 2 modulo 3 steps back without going negative: from 0 the left button gives 2,
        // from 2 the right button gives 0.
        SetGameMode((GameMode() + (control == "btLeftMode" ? 2 : 1)) % 3);
        // The new mode has its own player data, so it is loaded before the padlock and the extra
        // button are set from it.
        ReloadPlayer();
        ShowExtraState();
    } else if (control == "btExtraConent") {
        g_pMiddle->ShowWindow("extraContent", WINDOW_MODE_MENU);
    } else if (control == "btAchieves") {
        g_pMiddle->ShowWindow("achieve", WINDOW_MODE_MENU);
    } else if (control == "btMode") {
        g_pMiddle->ShowWindow("game_mode", WINDOW_MODE_MENU);
    } else if (control == "more_games") {
        // The browser opens beside the game, often unseen: the player is
        // told where it went, or that nothing could open it.
        const bool opened = qim::SendHostCommand("more_games") != 0;
        g_pMiddle->ShowMessageBox(MB_ICON_INFO | MB_BUTTONS_OK,
                                  FormatString(qim::GetLocalizedText(opened ? "MoreGamesOpened" : "MoreGamesNoBrowser"),
                                               qim::GetMoreGamesAddress()),
                                  "more_games", nullptr);
    }
    ShowModeLabel();
}

void cMainGDWF::ShowModeHint(qim::cWindow* window, intptr_t id) {
    // A button and the label of the same mode give the same hint. A control not listed here leaves
    // the key null, which hides the hint instead of keeping the last one.
    const std::string control = ControlNameAt(window, id);
    const char* key = nullptr;
    if (control == "btStartNormal" || control == "mode_normal")
        key = "single_mode_hint";
    else if (control == "btStartMulti" || control == "mode_multiclick")
        key = "multi_mode_hint";
    else if (control == "btStartRelax" || control == "mode_relax")
        key = "relax_mode_hint";
    else if (control == "lock" || (control == "btStartPlayExtra" && ProfileInt("extra_unlocked") != 1))
        key = "extra_lock_hint"; // the locked button answers too, not only its padlock
    if (m_pHintText) {
        if (key)
            m_pHintText->SetText(qim::GetLocalizedText(key));
        m_pHintText->Show(key != nullptr);
    }
    if (m_pHintFrame)
        m_pHintFrame->Show(key != nullptr);
}

int cMainGDWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    // The base goes first: on uncovering it writes the profile name that CentreProfileLine then
    // cuts and measures. Its result is the one returned.
    const int result = cMainWF::OnWindowMessage(window, kind, a, b);
    if (!IsReady() || !g_pMiddle)
        return result;
    switch (kind) {
    case qim::WMSG_TICK:
        Update();
        break;
    case qim::WMSG_SHOWN:
        ReloadPlayer();
        ShowExtraState();
        // The mode may have changed since: a new player chooses one.
        ShowModeLabel();
        m_pHintFrame = FindWindowControl(window, "hint_frame");
        m_pHintText = FindWindowControl(window, "hint_text");
        if (m_pDogEyes)
            m_pDogEyes->Show(false);
        if (m_pLogo)
            m_pLogo->SetTexture("gui_logo");
        break;
    case qim::WMSG_LOADED:
        SetGameMode(qim::GetScriptInt("lastMode", 1));
        FindControls(window);
        ShowModeLabel();
        break;
    case qim::WMSG_UNCOVERED:
        HideHint();
        CentreProfileLine();
        break;
    case qim::WMSG_POINTER_ENTERED:
        ShowModeHint(window, b);
        break;
    case qim::WMSG_POINTER_LEFT:
        HideHint();
        break;
    case qim::WMSG_CLICKED:
        OnClick(window, b);
        break;
    default:
        break;
    }
    return result;
}

// Escape and Enter post a click on "btBack", and that click, arriving as its own message, opens
// the menu.
int cGameModeWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        if (kind == qim::WMSG_KEY_DOWN && (a == plat::VK_ESCAPE || a == plat::VK_RETURN))
            PostClick(window, "btBack");
        else if (kind == qim::WMSG_CLICKED && ControlNameAt(window, b) == "btBack")
            g_pMiddle->ShowWindow("menu", WINDOW_MODE_MENU);
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
