/*
 * Handles the pause menu in layers. FollowPauseKeys turns Escape and the middle button into a
 * posted click on "btResume" and opens the options, cEscapeWF adds the guide, and cEscapeGDWF adds
 * the pause count, resuming, and the questions before a restart or leaving. Since the keys only
 * post a click, the work of resuming is written once, in the click case.
 */
#include "screens/escape_wf.h"

#include <cmath>

#include "app/gui_lookup.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "screens/message_box_wf.h"

namespace {

const float kBarsOut = 1.1920929e-7f;

bool Clicked(qim::cWindow* window, intptr_t id, const char* name) {
    return window && id == window->GetControlIndex(name);
}

// The window object must outlive its closing here: the click case goes on to pass the pointer to
// the restart action and to the base class, which looks up controls in it.
void CloseMenu(qim::cWindow* window) {
    if (window && window->m_pOwner)
        window->m_pOwner->CloseWindow(window->m_sName);
}

} // namespace

void FollowPauseKeys(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (!g_pMiddle)
        return;
    if ((kind == qim::WMSG_KEY_DOWN && a == plat::VK_ESCAPE) || kind == qim::WMSG_MIDDLE_DOWN)
        PostClick(window, "btResume");
    else if (kind == qim::WMSG_CLICKED && Clicked(window, b, "btOptions"))
        g_pMiddle->ShowWindow("options", WINDOW_MODE_LEVEL);
}

int cEscapeWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        FollowPauseKeys(window, kind, a, b);
        if (kind == qim::WMSG_CLICKED && Clicked(window, b, "btGuide")) {
            // Marks the guide as opened from the pause menu; the extra content window clears the
            // mark when it fills a section.
            g_pMiddle->m_bGuideFromPause = true;
            g_pMiddle->ShowWindow("levelGuide", WINDOW_MODE_LEVEL);
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}

int cEscapeGDWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        switch (kind) {
        case qim::WMSG_SHOWN:
            // Only a counter at 0 is raised, so a pause that already holds is not counted twice.
            if (qim::g_pGame && qim::g_pGame->m_iPauseCounter == 0)
                qim::g_pGame->m_iPauseCounter = 1;
            break;
        case qim::WMSG_CLOSE:
            LowerPauseCounter();
            break;
        case qim::WMSG_CLICKED:
            if (Clicked(window, b, "btResume")) {
                LowerPauseCounter();
                CloseMenu(window);
                const cMagicWidget* level = GetMagicWidget();
                // The level window returns at once only if the level's bars have no height left,
                // or if there is no level widget at all.
                if (!level || std::fabs(level->GetBarHeight()) < kBarsOut)
                    g_pMiddle->ShowWindow("level", WINDOW_MODE_LEVEL);
            } else if (Clicked(window, b, "btRestart")) {
                CloseMenu(window);
                g_pMiddle->ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO,
                                          qim::GetLocalizedText("LevelRestartConfirmation"),
                                          "level_restart_confirmation", new RestartLevelAction(window));
            } else if (Clicked(window, b, "btEnd")) {
                CloseMenu(window);
                g_pMiddle->ShowMessageBox(MB_ICON_QUESTION | MB_BUTTONS_YES_NO,
                                          qim::GetLocalizedText("LevelLeavingConfirmation"),
                                          "level_leaving_confirmation", new EscapeLevelAction());
            }
            break;
        default:
            break;
        }
    }
    // Messages handled above are passed on too, which is how the keys, the options and the guide
    // are still served.
    return cEscapeWF::OnWindowMessage(window, kind, a, b);
}
