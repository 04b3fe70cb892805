/*
 * Shows the current volumes, screen mode and hint setting in its controls, and applies each change
 * as its message arrives, so there is no confirming step. Loading finds the controls, and showing
 * fills them, raises the pause counter and notes which window to go back to. Closing lowers the
 * counter again. Button clicks lead to other windows through g_pMiddle.
 */
#include "screens/options_wf.h"

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "engine/ctrl_checkbox.h"
#include "engine/ctrl_slider.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/platform_layer.h"
#include "engine/sound_manager.h"
#include "platform/audio/audio.h"
#include "platform/host/messages.h"

namespace {

// Windows that open over the others rather than being opened from them, and
// the language window, which only the options open and which leads back.
bool IsOverlay(const std::string& name) {
    // A name listed here is never stored as the return window. Without "locale" in the list,
    // coming back from the language window could make "btBack" lead to it again.
    return name == "options" || name == "messagebox" || name == "level_achieve" || name == "locale";
}

} // namespace

cOptionsWF::cOptionsWF() = default;

cOptionsWF::~cOptionsWF() = default;

void cOptionsWF::OnShown(qim::cWindow* window) {
    // The counter goes up only from 0, so a game that is already paused keeps its count.
    if (qim::g_pGame && qim::g_pGame->m_iPauseCounter == 0)
        qim::g_pGame->m_iPauseCounter = 1;
    if (m_pSound)
        m_pSound->SetValue(qim::GetSoundVolume());
    if (m_pMusic)
        m_pMusic->SetValue(qim::GetMusicVolume());
    // Despite the control's name, a checked box means full screen; the change message below is
    // read the same way.
    if (m_pWindowed)
        m_pWindowed->SetChecked(qim::IsFullscreen());
    if (m_pHints)
        m_pHints->SetChecked(qim::g_pGame && qim::g_pGame->m_bShowTips);
    // Opening closed the window it was opened from, which fades out still
    // shown: the topmost of them is where "btBack" goes.
    m_sReturnWindow.clear();
    // The mode is kept together with the window name, because "btBack" passes both to ShowWindow.
    m_iReturnMode = g_pMiddle ? g_pMiddle->GetWindowMode() : 0;
    // The loop runs on after a match, so a later window replaces an earlier one: with "level",
    // "escape" and "options" shown in that order, "escape" is kept.
    if (window && window->m_pOwner)
        for (const auto& shown : window->m_pOwner->GetShownWindows())
            if (shown.get() != window && !IsOverlay(shown->m_sName))
                m_sReturnWindow = shown->m_sName;
}

bool cOptionsWF::OnClick(qim::cWindow* window, intptr_t id) {
    const std::string control = ControlNameAt(window, id);
    const int32_t mode = g_pMiddle->GetWindowMode();
    if (control == "btBack") {
        // The window noted on showing comes first. When none was found, the current mode decides
        // between the main menu and the pause menu, and in other modes the click is consumed
        // without opening anything.
        if (!m_sReturnWindow.empty())
            g_pMiddle->ShowWindow(m_sReturnWindow, m_iReturnMode);
        else if (mode == WINDOW_MODE_MENU)
            g_pMiddle->ShowWindow("menu", WINDOW_MODE_MENU);
        else if (mode == WINDOW_MODE_LEVEL)
            g_pMiddle->ShowWindow("escape", WINDOW_MODE_LEVEL);
        return true;
    }
    if (control == "btLang") {
        g_pMiddle->ShowWindow("locale", mode);
        return true;
    }
    if (control == "btCredits") {
        if (mode == 1 || mode == 2)
            g_pMiddle->ShowWindow("credits", mode);
        return true;
    }
    return false;
}

int cOptionsWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    // Stands outside the readiness test, so the sound is released even when g_pMiddle is already
    // null.
    if (kind == qim::WMSG_GUI_ENDS)
        m_pTestSound.reset();
    if (IsReady() && g_pMiddle) {
        switch (kind) {
        case qim::WMSG_KEY_DOWN:
            if (a == plat::VK_ESCAPE)
                PostClick(window, "btBack");
            break;
        case qim::WMSG_SHOWN:
            OnShown(window);
            break;
        case qim::WMSG_CLOSE:
            LowerPauseCounter();
            break;
        case qim::WMSG_LOADED:
            // A control that is missing or of another type gives null here, and the code that uses
            // these pointers tests for it.
            m_pSound = dynamic_cast<qim::cSliderCtrl*>(FindWindowControl(window, "slSound"));
            m_pMusic = dynamic_cast<qim::cSliderCtrl*>(FindWindowControl(window, "slMusic"));
            m_pWindowed = dynamic_cast<qim::cCheckBoxSysCtrl*>(FindWindowControl(window, "cbWindowed"));
            m_pHints = dynamic_cast<qim::cCheckBoxSysCtrl*>(FindWindowControl(window, "cbHints"));
            // The sound is created once and kept if the window is loaded again.
            if (!m_pTestSound)
                m_pTestSound.reset(new qim::cSound("typing"));
            break;
        case qim::WMSG_CLICKED:
            // Clicks on the window's own buttons end here; others go on to the base class.
            if (OnClick(window, b))
                return 1;
            break;
        case qim::WMSG_CHECK_CHANGED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "cbWindowed")
                qim::SetFullscreen(a != 0);
            else if (control == "cbHints" && qim::g_pGame)
                qim::g_pGame->m_bShowTips = a == 1;
            break;
        }
        case qim::WMSG_SLIDER_MOVED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "slSound" && m_pSound) {
                // Dragging sends many moves. The sample starts only when its channel is missing or
                // no longer playing, so it is not restarted at each step.
                const plat::AudioHandle channel = m_pTestSound ? m_pTestSound->GetChannel() : 0;
                if (m_pTestSound && (!channel || plat::AudioChannelIsActive(channel) != plat::AUDIO_PLAYING))
                    m_pTestSound->Play(true);
                if (qim::g_pSoundManager)
                    qim::g_pSoundManager->SetVolume(m_pSound->GetValue(), qim::VOLUME_KIND_SOUND);
            } else if (control == "slMusic" && m_pMusic && qim::g_pSoundManager) {
                qim::g_pSoundManager->SetVolume(m_pMusic->GetValue(), qim::VOLUME_KIND_MUSIC);
            }
            break;
        }
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
