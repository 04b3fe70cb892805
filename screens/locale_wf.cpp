/*
 * Turns a click on a language link into a change of locale, then goes back to the options window.
 * The control's own name carries the locale, so a new language needs only a new link. Escape and
 * the back button return without a change.
 */
#include "screens/locale_wf.h"

#include "app/middle.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "platform/host/messages.h"

namespace {

const char kLinkPrefix[] = "lnk_";

} // namespace

std::string cLocaleWF::LocaleOfLink(const std::string& control) {
    const std::string prefix = kLinkPrefix;
    // "lnk_de" gives "de"; a bare "lnk_" gives an empty string, which the caller takes as no link.
    if (control.size() <= prefix.size() || control.compare(0, prefix.size(), prefix) != 0)
        return std::string();
    return control.substr(prefix.size());
}

void cLocaleWF::Back() {
    if (g_pMiddle)
        g_pMiddle->ShowWindow("options", m_iMode);
}

int cLocaleWF::OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) {
    if (IsReady() && g_pMiddle) {
        switch (kind) {
        case qim::WMSG_SHOWN:
            // Kept from the showing so that Back can reopen the options in the same mode.
            m_iMode = g_pMiddle->GetWindowMode();
            break;
        case qim::WMSG_KEY_DOWN:
            if (a == plat::VK_ESCAPE) {
                Back();
                return 1;
            }
            break;
        case qim::WMSG_CLICKED: {
            const std::string control = ControlNameAt(window, b);
            const std::string locale = LocaleOfLink(control);
            // Without a game the link changes nothing but still goes back.
            if (!locale.empty() && qim::g_pGame) {
                // The engine checks the name and falls back to "en".
                qim::g_pGame->SetLocale(locale);
                g_pMiddle->SaveProgress();
            }
            if (!locale.empty() || control == "btBack") {
                Back();
                return 1;
            }
            break;
        }
        default:
            break;
        }
    }
    return cBaseWF::OnWindowMessage(window, kind, a, b);
}
