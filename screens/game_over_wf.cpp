/*
 * Turns the keys into clicks on the window's own buttons, so that keyboard and mouse share one
 * path, and acts on the click: over to the map, or the window closed and the level begun again.
 */
#include "screens/game_over_wf.h"

#include <string>

#include "app/gui_lookup.h"
#include "app/middle.h"
#include "engine/gui.h"
#include "engine/window.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"

int cGameOverWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    switch (kind) {
    case qim::WMSG_KEY_DOWN:
        if (a == plat::VK_RETURN || a == plat::VK_SPACE)
            PostClick(window, "restart");
        else if (a == plat::VK_ESCAPE)
            PostClick(window, "map");
        break;
    case qim::WMSG_CLICKED: {
        const std::string control = ControlNameAt(window, b);
        if (control == "map") {
            if (g_pMiddle)
                g_pMiddle->SwitchWidget("map", "level");
        } else if (control == "restart") {
            if (window && window->m_pOwner)
                window->m_pOwner->CloseWindow(window->m_sName);
            // The whole start, as gaining the focus does: without the task
            // recount a task no event re-counts would stay stale.
            if (cMagicWidget* level = GetMagicWidget())
                level->BeginLevel();
        }
        // A click ends here, whichever control it hit, and does not reach cBaseWF; a key press
        // goes on to it after posting its click.
        return 1;
    }
    default:
        break;
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
