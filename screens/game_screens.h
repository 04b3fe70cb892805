#pragma once

// The screens the application object asks for: the splash and the loading
// screen, the main menu's scene; the level map and the level screen once
// they exist (until then none is made, and the game runs without them).

#include "app/screen_factory.h"

class cGameScreenFactory : public cScreenFactory {
public:
    qim::cWidget* CreateScreen(ScreenKind kind) override;
    void SetHintPopupStyle(qim::cWidget* screen, const std::string& window, const std::string& label,
                           const std::string& frame) override;
};

// The one the screens layer installs.
cGameScreenFactory& GetGameScreenFactory();
