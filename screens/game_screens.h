#pragma once

// The screens the application object asks for: the splash and the loading
// screen, the main menu's scene and the level map; the level screen once it
// exists (until then none is made, and the map's play keeps the focus).

#include "app/screen_factory.h"

class cGameScreenFactory : public cScreenFactory {
public:
    qim::cWidget* CreateScreen(ScreenKind kind) override;
    void SetHintPopupStyle(qim::cWidget* screen, const std::string& window, const std::string& label,
                           const std::string& frame) override;
    // The menu's background.
    void PrefetchScreen(ScreenKind kind) override;
};

// The one the screens layer installs.
cGameScreenFactory& GetGameScreenFactory();
