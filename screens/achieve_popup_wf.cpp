#include "screens/achieve_popup_wf.h"

#include "app/middle.h"
#include "engine/gui.h"

int cAchievePopupWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    // A window opened, or whatever opened since: the popup is drawn only
    // where it covers none of it; one fading out has been seen.
    const bool check = kind == qim::WMSG_RENDER || kind == cMiddle::kPopupKeepClearMessage;
    if (check && g_pMiddle && !g_pMiddle->KeepPopupClear(IsReady() && m_fSecondsLeft > kSeenSeconds))
        return 0;
    if (kind == cMiddle::kPopupKeepClearMessage)
        return 0;
    if (kind == cMiddle::kPopupMayShowMessage) {
        if (g_pMiddle)
            g_pMiddle->ShowNextPopup();
        return 0;
    }
    if (IsReady()) {
        switch (kind) {
        case qim::WMSG_SHOWN:
            m_fSecondsLeft = kShowSeconds;
            break;
        case qim::WMSG_TICK:
            if (m_fSecondsLeft > 0.0f) {
                m_fSecondsLeft -= static_cast<float>(a) / 1000.0f;
                if (!(m_fSecondsLeft > 0.0f) && window && window->m_pOwner)
                    window->m_pOwner->CloseWindow(window->m_sName);
            }
            break;
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
