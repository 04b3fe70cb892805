#include "screens/editor_wf.h"

#include "app/middle.h"
#include "engine/game.h"
#include "scene/scene_widget.h"

cBaseWidget* FocusedEditorScene() {
    qim::cWidget* focused = g_pMiddle ? g_pMiddle->GetFocusedWidget() : (qim::g_pGame ? qim::g_pGame->GetFocused() : nullptr);
    return dynamic_cast<cBaseWidget*>(focused);
}

bool cEditorFieldsWF::SwallowCharacter(int kind) {
    if (kind != qim::WMSG_CHAR || !m_bSwallow)
        return false;
    m_bSwallow = false;
    return true;
}
