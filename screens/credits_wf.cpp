/*
 * Fills a list with the localised credit lines and moves it a little on each tick until it stops
 * moving, then starts over from the top. Window messages drive it all: loading finds the list,
 * showing takes the pause count and fills the list, ticks scroll it, closing gives the count back,
 * and a click on "back" chooses the screen to return to. The exact scroll position is kept here as
 * a float and handed to the list on each tick.
 */
#include "screens/credits_wf.h"

#include <cmath>
#include <string>

#include "app/format_string.h"
#include "app/garden.h"
#include "app/gui_lookup.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "rules/magic_widget.h"
#include "screens/achieve_wf.h"
#include "screens/smooth_list_ctrl.h"

namespace {

// A bar height smaller than this, in either direction, counts as zero.
const float kBarsOut = 1.1920929e-7f;
const char kEndEntry[] = "<.>";
const char kListFont[] = "ArialRegular18";

} // namespace

void cCreditsWF::Fill() {
    m_pList->BeginUpdate();
    m_pList->Clear();
    // The end entry normally stops the loop; the bound stops it when no text equals that entry.
    for (int i = 0; i < kMaxLines; ++i) {
        const std::string line = qim::GetLocalizedText(FormatString("credits%i", i));
        if (line == kEndEntry)
            break;
        m_pList->AddAchieveItem(cSmoothListCtrl::kAppendIndex, "", kListFont, line, true);
    }
    m_pList->EndUpdate();
    // Both copies of the position start equal, or the first tick would make the list jump.
    m_fScroll = kStartPosition;
    m_pList->SetScrollPos(kStartPosition);
}

void cCreditsWF::Back(qim::cWindow* window) {
    cGarden* garden = dynamic_cast<cGarden*>(g_pMiddle);
    if (garden && garden->m_bEndOfExtraGame) {
        // Cleared before leaving, so that the next use of "back" goes by the window mode again.
        garden->m_bEndOfExtraGame = false;
        garden->SwitchWidget("menu", "level");
        return;
    }
    if (!g_pMiddle)
        return;
    switch (g_pMiddle->GetWindowMode()) {
    case WINDOW_MODE_MENU:
        g_pMiddle->ShowWindow("menu", WINDOW_MODE_MENU);
        break;
    case WINDOW_MODE_LEVEL: {
        LowerPauseCounter();
        if (window && window->m_pOwner)
            window->m_pOwner->CloseWindow(window->m_sName);
        const cMagicWidget* level = GetMagicWidget();
        if (!level || std::fabs(level->GetBarHeight()) < kBarsOut)
            g_pMiddle->ShowWindow("level", WINDOW_MODE_LEVEL);
        break;
    }
    default:
        break;
    }
}

int cCreditsWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (kind == qim::WMSG_LOADED) {
        m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        if (!m_pList)
            return ReportError(window, "Some controls not found");
    }
    if (IsReady()) {
        PostBackOnKeys(window, kind, a);
        switch (kind) {
        case qim::WMSG_TICK: {
            // The tick's a is taken as milliseconds: a = 40 adds 40 / 1000 * 25 = 1 unit.
            m_fScroll += static_cast<float>(a) / 1000.0f * kScrollSpeed;
            const float before = m_pList->GetScrollPos();
            m_pList->SetScrollPos(m_fScroll);
            // A position that reads the same after the set as before it means the list has reached
            // its end. The restart is at 0, not at kStartPosition.
            if (m_pList->GetScrollPos() == before) {
                m_fScroll = 0.0f;
                m_pList->SetScrollPos(0.0f);
            }
            break;
        }
        case qim::WMSG_SHOWN:
            // Raised from 0 only, so a pause that already holds is not counted twice.
            if (qim::g_pGame && qim::g_pGame->m_iPauseCounter == 0)
                qim::g_pGame->m_iPauseCounter = 1;
            Fill();
            break;
        case qim::WMSG_CLOSE:
            LowerPauseCounter();
            break;
        case qim::WMSG_CLICKED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "back")
                Back(window);
            else if (control == "game_center")
                ShowHostAchievements();
            return 1;
        }
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
