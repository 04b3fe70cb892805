/*
 * Passes a control's selection change straight to its window's function by a direct call.
 */
#include "screens/ctrl_selection.h"

#include "engine/window.h"

void NotifySelectionChanged(const qim::cCtrl& ctrl, int index) {
    qim::cWindow* window = ctrl.GetOwner();
    if (window && window->m_pFunction)
        window->m_pFunction->OnWindowMessage(window, qim::WMSG_SELECTION_CHANGED, index, ctrl.GetId());
}
