/*
 * Carries the layer flags between the focused editor scene and two columns of checkboxes. The
 * boxes are looked up once on load, filled from the scene on show and written back on hide; in
 * between, clicks on the column buttons change the boxes alone.
 */
#include "screens/freeze_wf.h"

#include <string>

#include "app/gui_lookup.h"
#include "engine/ctrl_checkbox.h"
#include "platform/host/messages.h"
#include "scene/scene_widget.h"
#include "screens/base_wf.h"

void cFreezeWF::SetColumn(qim::cCheckBoxSysCtrl* const* boxes, bool checked) {
    for (int i = 0; i < kLayers; ++i)
        if (boxes[i])
            boxes[i]->SetChecked(checked);
}

int cFreezeWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_LOADED:
        // A control that is missing or of another type leaves a null in its slot, so each later
        // use tests the pointer.
        for (int i = 0; i < kLayers; ++i) {
            m_apFreeze[i] =
                dynamic_cast<qim::cCheckBoxSysCtrl*>(FindWindowControl(window, "freeze" + std::to_string(i)));
            m_apHide[i] = dynamic_cast<qim::cCheckBoxSysCtrl*>(FindWindowControl(window, "hide" + std::to_string(i)));
        }
        break;
    case qim::WMSG_SHOWN:
        if (cBaseWidget* scene = FocusedEditorScene())
            for (int i = 0; i < kLayers; ++i) {
                if (m_apFreeze[i])
                    m_apFreeze[i]->SetChecked(scene->IsLayerFrozen(i));
                if (m_apHide[i])
                    m_apHide[i]->SetChecked(scene->IsLayerHidden(i));
            }
        break;
    case qim::WMSG_HIDDEN:
        // The scene is asked for again rather than kept from the showing; without one the state of
        // the boxes is dropped.
        if (cBaseWidget* scene = FocusedEditorScene())
            for (int i = 0; i < kLayers; ++i) {
                if (m_apFreeze[i])
                    scene->SetLayerFrozen(i, m_apFreeze[i]->IsChecked());
                if (m_apHide[i])
                    scene->SetLayerHidden(i, m_apHide[i]->IsChecked());
            }
        break;
    case qim::WMSG_KEY_DOWN:
        // The keys post a click on "close", so that they take the same way out as the button. The
        // 1 keeps the key from the base function.
        if (a == plat::VK_RETURN || a == plat::VK_ESCAPE || a == 'F') {
            PostClick(window, "close");
            return 1;
        }
        break;
    case qim::WMSG_CLICKED: {
        // The comparison with the "+" name is itself the new state: "hide+" ticks the whole
        // column, "hide-" clears it.
        const std::string control = ControlNameAt(window, b);
        if (control == "close")
            CloseEditorWindow(window);
        else if (control == "freeze-" || control == "freeze+")
            SetColumn(m_apFreeze, control == "freeze+");
        else if (control == "hide-" || control == "hide+")
            SetColumn(m_apHide, control == "hide+");
        break;
    }
    default:
        break;
    }
    return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}
