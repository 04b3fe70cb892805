/*
 * Fills an edit field with the focused scene's level name and hands the edited text back to that
 * scene. Loading stores the control pointer that showing and Enter use later. Characters are
 * filtered one at a time, and the whole text is tested once more on Enter before InitLevel gets
 * it; Escape leaves the scene alone.
 */
#include "screens/name_wf.h"

#include "app/gui_lookup.h"
#include "engine/ctrl.h"
#include "engine/log.h"
#include "platform/host/messages.h"
#include "scene/scene_widget.h"

bool IsLevelNameText(const std::string& text) {
    if (text.size() != 3)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int cNameWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_LOADED:
        m_pName = FindWindowControl(window, "name");
        break;
    case qim::WMSG_SHOWN:
        if (cBaseWidget* scene = FocusedEditorScene()) {
            if (m_pName)
                m_pName->SetText(scene->GetLevelName());
            window->SetFocusedControl(m_pName);
            ArmSwallow();
        }
        break;
    case qim::WMSG_CHAR:
        if (SwallowCharacter(kind))
            return 0;
        // Only digits are typed; control characters go on to the field.
        if (a >= 32 && (a < '0' || a > '9'))
            return 1;
        break;
    case qim::WMSG_KEY_DOWN:
        if (a == plat::VK_RETURN) {
            if (cBaseWidget* scene = FocusedEditorScene()) {
                const std::string text = FieldText(m_pName);
                // The character filter does not count digits, so the length is tested here: "12"
                // is logged, and returning before CloseEditorWindow keeps the window open for
                // another try.
                if (!IsLevelNameText(text)) {
                    qim::Log("cNameWF", QIM_LOG_WARNING, "'%s' is not a level name of three digits", text);
                    return 1;
                }
                scene->InitLevel(text);
            }
            return CloseEditorWindow(window);
        }
        if (a == plat::VK_ESCAPE)
            return CloseEditorWindow(window);
        break;
    default:
        break;
    }
    return qim::cWindowFunction::OnWindowMessage(window, kind, a, b);
}
