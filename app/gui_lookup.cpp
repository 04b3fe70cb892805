/*
 * Reaches the GUI's windows and controls by name for code that holds no pointers to them. Each
 * call fetches the GUI afresh from the game object, so calls made while there is no game or no GUI
 * fail quietly or with a warning instead of crashing. Clicks are posted to a queue, while
 * SendMessage returns the window's answer directly.
 */
#include "app/gui_lookup.h"

#include "engine/ctrl.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/window.h"

namespace {

qim::cGUI* Gui() { return qim::g_pGame ? qim::g_pGame->m_pGUI : nullptr; }

} // namespace

qim::cCtrl* FindControl(const std::string& window, const std::string& control, bool log) {
    qim::cGUI* gui = Gui();
    qim::cWindow* found = gui ? gui->FindWindow(window) : nullptr;
    // A missing GUI ends up here too and is reported as a missing window.
    if (!found) {
        if (log)
            qim::Log("FindControl", QIM_LOG_WARNING, "window '%s' not found", window);
        return nullptr;
    }
    qim::cCtrl* ctrl = found->FindControl(control);
    if (!ctrl && log)
        qim::Log("FindControl", QIM_LOG_WARNING, "control '%s' not found in window '%s'", control, window);
    return ctrl;
}

qim::cCtrl* FindWindowControl(const qim::cWindow* window, const std::string& control) {
    return window ? window->FindControl(control) : nullptr;
}

bool PostClick(qim::cWindow* window, const std::string& control) {
    qim::cGUI* gui = Gui();
    if (!window || !gui)
        return false;
    // The name is turned into an index now, at posting; the message carries no name.
    gui->PostMessage(window, qim::WMSG_CLICKED, 0, window->GetControlIndex(control));
    return true;
}

bool PostWindowClick(const std::string& window, const std::string& control) {
    qim::cGUI* gui = Gui();
    // An unknown window arrives in PostClick as null and is refused there.
    return gui && PostClick(gui->FindWindow(window), control);
}

int SendMessage(const std::string& window, int kind, intptr_t a, intptr_t b) {
    qim::cGUI* gui = Gui();
    if (!gui) {
        qim::Log("SendMessage", QIM_LOG_WARNING, "window '%s' not found\n", window);
        return 0;
    }
    return gui->SendMessage(window, kind, a, b);
}
