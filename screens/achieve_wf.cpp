#include "screens/achieve_wf.h"

#include <cstring>
#include <string>

#include "app/format_string.h"
#include "app/gui_lookup.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl_slider.h"
#include "engine/platform_layer.h"
#include "engine/text_dictionary.h"
#include "screens/smooth_list_ctrl.h"

namespace {

const intptr_t kEnter = 13;
const intptr_t kEscape = 27;
const intptr_t kSpace = 32;
const int kAppend = 1024;
const int32_t kMenuWindowMode = 1;
const char kAchieveText[] = "^29454BFF%s^^\n^185560FF%s^^";
const char kListFont[] = "ArialRegular18";

float WheelAmount(intptr_t a) {
    const uint32_t bits = static_cast<uint32_t>(a);
    float amount = 0.0f;
    std::memcpy(&amount, &bits, sizeof amount);
    return amount;
}

} // namespace

void ShowHostAchievements() { qim::SendHostCommand("dialog=achievements"); }

void cAchieveWF::ScrollToSlider() {
    if (m_pList && m_pSlider)
        m_pList->SetScrollPos(m_pSlider->GetMax() - m_pSlider->GetValue());
}

void cAchieveWF::Fill() {
    m_pList->BeginUpdate();
    m_pList->Clear();
    const int count = g_pMiddle ? g_pMiddle->GetAchievementCount() : 0;
    for (int i = 0; i < count; ++i) {
        const Achievement* record = g_pMiddle->GetAchievement(i);
        if (!record)
            continue;
        const bool earned = GetProfileValue("achieves", record->m_sId).AsInt() >= 1;
        const std::string text = FormatString(kAchieveText, qim::GetLocalizedText(record->m_sId),
                                              qim::GetLocalizedText(record->m_sDescription));
        if (m_pList->GetItemCount() > 0)
            m_pList->AddImageItem(kAppend, "achieve_delim", 0);
        m_pList->AddAchieveItem(kAppend, earned ? record->m_sIcon : "achieve_lock", kListFont, text, false);
    }
    m_pList->EndUpdate();
    m_pList->SetScrollPos(0.0f);
    if (m_pSlider) {
        m_pSlider->SetRange(0.0f, m_pList->GetScrollMax());
        m_pSlider->SetValue(m_pSlider->GetMax());
    }
}

int cAchieveWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (kind == qim::WMSG_LOADED) {
        m_pList = dynamic_cast<cSmoothListCtrl*>(FindWindowControl(window, "list0"));
        m_pSlider = dynamic_cast<qim::cSliderSysCtrl*>(FindWindowControl(window, "slider"));
        if (!m_pList || !m_pSlider)
            return ReportError(window, "Some controls not found");
    }
    if (IsReady()) {
        switch (kind) {
        case qim::WMSG_KEY_DOWN:
            if (a == kEnter || a == kEscape || a == kSpace)
                PostClick(window, "back");
            break;
        case qim::WMSG_LEFT_UP:
            if (b == 0 && m_pSlider) {
                m_pSlider->SetValue(m_pSlider->GetValue() - WheelAmount(a));
                ScrollToSlider();
            }
            break;
        case qim::WMSG_SLIDER_MOVED:
            if (m_pList && m_pSlider)
                m_pList->SetScrollPos(m_pSlider->GetMax() - static_cast<float>(a));
            break;
        case qim::WMSG_SHOWN:
            Fill();
            break;
        case qim::WMSG_CLICKED: {
            const std::string control = ControlNameAt(window, b);
            if (control == "back" && g_pMiddle)
                g_pMiddle->ShowWindow("menu", kMenuWindowMode);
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
