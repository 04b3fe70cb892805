/*
 * Makes the screen object for each kind and passes on two requests that concern only some of the
 * screens.
 */
#include "screens/game_screens.h"

#include "app/middle.h"
#include "engine/log.h"
#include "rules/magic_widget.h"
#include "scene/loading_widget.h"
#include "scene/menu_base_widget.h"
#include "scene/splash_widget.h"
#include "screens/map_widget.h"
#include "screens/menu_widget.h"

qim::cWidget* cGameScreenFactory::CreateScreen(ScreenKind kind) {
    switch (kind) {
    case ScreenKind::Splash:
        return new cSplashWidget(g_pMiddle);
    case ScreenKind::Loading:
        return new cLoadingWidget(g_pMiddle);
    case ScreenKind::Menu:
        return new cMenuWidget();
    case ScreenKind::Map:
        return new cMapWidget();
    case ScreenKind::Level:
        return new cMagicWidget();
    }
    // Reached only by a value that none of the cases names. The caller has to be ready for the
    // null.
    qim::LogInfo("cScreenFactory", "The %s screen is not made yet", GetScreenKindName(kind));
    return nullptr;
}

void cGameScreenFactory::SetHintPopupStyle(qim::cWidget* screen, const std::string& window, const std::string& label,
                                           const std::string& frame) {
    // Only screens built on cBaseWidget take the style; for another kind, or a null screen, the
    // cast gives null and nothing happens.
    if (cBaseWidget* scene = dynamic_cast<cBaseWidget*>(screen))
        scene->SetHintPopupStyle(window, label, frame);
}

void cGameScreenFactory::PrefetchScreen(ScreenKind kind) {
    if (kind == ScreenKind::Menu)
        cMenuBaseWidget::PrefetchScene();
}

cGameScreenFactory& GetGameScreenFactory() {
    // Made on the first call; later calls return the same object.
    static cGameScreenFactory s_Factory;
    return s_Factory;
}
