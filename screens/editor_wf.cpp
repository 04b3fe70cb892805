/*
 * Holds the small steps the editor's windows have in common: finding the scene, reading a field,
 * closing, and dropping one character.
 */
#include "screens/editor_wf.h"

#include "app/middle.h"
#include "engine/ctrl_edit.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "scene/scene_widget.h"

cBaseWidget* FocusedEditorScene() {
    qim::cWidget* focused =
        g_pMiddle ? g_pMiddle->GetFocusedWidget() : (qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr);
    // A null focus, or a focused widget of another type, both come out of the cast as null.
    return dynamic_cast<cBaseWidget*>(focused);
}

std::string FieldText(const qim::cCtrl* ctrl) {
    const auto* edit = dynamic_cast<const qim::cEditCtrl*>(ctrl);
    return edit ? edit->GetEditText() : std::string();
}

int CloseEditorWindow(qim::cWindow* window) {
    window->m_pOwner->CloseWindow(window->m_sName);
    return 1;
}

bool cEditorFieldsWF::SwallowCharacter(int kind) {
    // Other messages leave the flag set, so it waits for the character.
    if (kind != qim::WMSG_CHAR || !m_bSwallow)
        return false;
    m_bSwallow = false;
    return true;
}
