/*
 * Builds a scrolling list from the achievement records and turns clicks and keys into going back
 * or opening the host's dialog. The loaded message has to come first: it finds the list and the
 * slider, and without both the window is marked broken and the rest of the handler is skipped.
 * Each showing rebuilds the list from the profile values.
 */
#include "screens/achieve_wf.h"

#include <string>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl_slider.h"
#include "engine/platform_layer.h"
#include "engine/text_dictionary.h"
#include "platform/host/messages.h"
#include "screens/smooth_list_ctrl.h"

namespace {

const char kAchieveText[] = "^29454BFF%s^^\n^185560FF%s^^";
const char kListFont[] = "ArialRegular18";

} // namespace

void ShowHostAchievements() { qim::SendHostCommand("dialog=achievements"); }

void PostBackOnKeys(qim::cWindow* window, int kind, intptr_t a) {
    if (kind == qim::WMSG_KEY_DOWN && (a == plat::VK_RETURN || a == plat::VK_ESCAPE || a == plat::VK_SPACE))
        PostClick(window, "back");
}

void cAchieveWF::Fill() {
    cSmoothListCtrl* list = m_Scroll.m_pList;
    list->BeginUpdate();
    list->Clear();
    const int count = g_pMiddle ? g_pMiddle->GetAchievementCount() : 0;
    for (int i = 0; i < count; ++i) {
        const Achievement* record = g_pMiddle->GetAchievement(i);
        if (!record)
            continue;
        const bool earned = GetProfileValue("achieves", record->m_sId).AsInt() >= 1;
        const std::string text = FormatString(kAchieveText, qim::GetLocalizedText(record->m_sId),
                                              qim::GetLocalizedText(record->m_sDescription));
        // Asks the list rather than the index, so a skipped first record leaves no delimiter at
        // the top. Three records give five rows.
        if (list->GetItemCount() > 0)
            list->AddImageItem(cSmoothListCtrl::kAppendIndex, "achieve_delim", 0);
        list->AddAchieveItem(cSmoothListCtrl::kAppendIndex, earned ? record->m_sIcon : "achieve_lock", kListFont, text,
                             false);
    }
    m_Scroll.Reset();
}

int cAchieveWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (kind == qim::WMSG_LOADED) {
        m_Scroll.m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        m_Scroll.m_pSlider = dynamic_cast<qim::cSliderSysCtrl*>(FindWindowControl(window, "slider"));
        // ReportError returns 0, so the base does not get the loaded message in this case.
        if (!m_Scroll.m_pList || !m_Scroll.m_pSlider)
            return ReportError(window, "Some controls not found");
    }
    if (IsReady()) {
        // The base closes on Escape only while a window is not ready, so here Escape goes by way
        // of "back" alone.
        PostBackOnKeys(window, kind, a);
        m_Scroll.Follow(kind, a, b, window);
        switch (kind) {
        case qim::WMSG_SHOWN:
            Fill();
            break;
        case qim::WMSG_CLICKED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "back" && g_pMiddle)
                g_pMiddle->ShowWindow("menu", WINDOW_MODE_MENU);
            else if (control == "game_center")
                ShowHostAchievements();
            // Any click on a ready window ends here, whether or not a button matched; the base
            // does not see it.
            return 1;
        }
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
