/*
 * Copies an object's values into three fields when the window is shown, and writes the fields back
 * to the whole selection on Enter. The control pointers found on loading serve both directions.
 * The selection is asked for anew each time, so Enter works on what is selected at that moment,
 * while Escape closes without writing.
 */
#include "screens/object_wf.h"

#include <string>

#include "app/gui_lookup.h"
#include "engine/ctrl.h"
#include "engine/str_utils.h"
#include "platform/host/messages.h"
#include "scene/object.h"
#include "scene/scene_widget.h"

namespace {

void SetField(qim::cCtrl* ctrl, const std::string& text) {
    if (ctrl)
        ctrl->SetText(text);
}

} // namespace

// Reads the three fields once and gives the same values to each selected object. There is no test
// for untouched fields: if two objects are selected and only the tag is typed, both also get the
// name and data of their empty fields.
void cObjectWF::Apply() {
    cBaseWidget* scene = FocusedEditorScene();
    if (!scene)
        return;
    const std::string name = FieldText(m_pName);
    const std::string tag = FieldText(m_pTag);
    const int32_t data = qim::StrToInt(FieldText(m_pData));
    for (cObject* object : scene->GetSelection()) {
        object->SetName(name);
        object->SetTag(tag);
        object->SetData(data);
    }
}

int cObjectWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_LOADED:
        m_pName = FindWindowControl(window, "name");
        m_pTag = FindWindowControl(window, "tag");
        m_pData = FindWindowControl(window, "data");
        break;
    case qim::WMSG_SHOWN:
        if (cBaseWidget* scene = FocusedEditorScene()) {
            const ObjectList& selection = scene->GetSelection();
            // Only a selection of exactly one has values to show; none or several leave this null,
            // which clears the fields below.
            const cObject* one = selection.size() == 1 ? selection.front() : nullptr;
            SetField(m_pName, one ? one->GetName() : std::string());
            SetField(m_pTag, one ? one->GetTag() : std::string());
            SetField(m_pData, one ? std::to_string(one->GetData()) : std::string());
            window->SetFocusedControl(m_pName);
            ArmSwallow();
        }
        break;
    case qim::WMSG_CHAR:
        if (SwallowCharacter(kind))
            return 0;
        break;
    case qim::WMSG_KEY_DOWN:
        // Tab goes round in a ring, name to tag to data and back to name. It is consumed even when
        // none of the three has the focus.
        if (a == plat::VK_TAB) {
            qim::cCtrl* focused = window->m_pFocused;
            if (focused && focused == m_pName)
                window->SetFocusedControl(m_pTag);
            else if (focused && focused == m_pTag)
                window->SetFocusedControl(m_pData);
            else if (focused && focused == m_pData)
                window->SetFocusedControl(m_pName);
            return 1;
        }
        if (a == plat::VK_RETURN) {
            Apply();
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
