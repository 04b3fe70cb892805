/*
 * Resolves a control in two steps, first the window and then the control inside it, so that
 * callers have a single null to check.
 */
#include "scene/control_lookup.h"

#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/window.h"

qim::cCtrl* FindSceneControl(const std::string& window, const std::string& control) {
    // Without a game or its GUI the window counts as missing and the same warning is logged.
    qim::cWindow* found = qim::g_pGame && qim::g_pGame->m_pGUI ? qim::g_pGame->m_pGUI->FindWindow(window) : nullptr;
    if (!found) {
        qim::Log("FindControl", QIM_LOG_WARNING, "window '%s' not found", window);
        return nullptr;
    }
    qim::cCtrl* ctrl = found->FindControl(control);
    if (!ctrl)
        qim::Log("FindControl", QIM_LOG_WARNING, "control '%s' not found in window '%s'", control, window);
    return ctrl;
}
