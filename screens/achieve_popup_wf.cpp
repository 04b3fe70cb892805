#include "screens/achieve_popup_wf.h"

#include "engine/gui.h"

int cAchievePopupWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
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
