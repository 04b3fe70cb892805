#pragma once

// The game's own controls for the script functions that create them
// (app/game_ctrl_factory.h): toolbar, face, animation, bonus dial and the
// smooth list. Installed by RegisterScreensLayer.

#include "app/game_ctrl_factory.h"

class cScreensCtrlFactory : public cGameCtrlFactory {
public:
    qim::cCtrl* CreateCtrl(eGameCtrl kind, qim::cWindow* window, const std::string& name) override;
    // Only for a control that really is a toolbar or a smooth list.
    bool SetMultiselect(eGameCtrl kind, qim::cCtrl* ctrl, bool multiselect) override;
};
