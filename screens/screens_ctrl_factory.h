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

    // The editor's toolbar operations on a cToolbarCtrl; any other control
    // answers as the default does.
    bool AddToolbarItem(qim::cCtrl* toolbar, const std::string& picture, int32_t type, const std::string& name,
                        int frame) override;
    void ClearToolbar(qim::cCtrl* toolbar) override;
    int GetToolbarItemCount(qim::cCtrl* toolbar) override;
    void SelectToolbarItem(qim::cCtrl* toolbar, int index, bool selected, bool notify) override;
    bool IsToolbarItemSelected(qim::cCtrl* toolbar, int index) override;
    void SetToolbarItemEnabled(qim::cCtrl* toolbar, int index, bool enabled) override;
    bool GetToolbarItem(qim::cCtrl* toolbar, int index, int32_t& type, std::string& name) override;
    std::string GetBonusDialIcon(qim::cCtrl* dial) override;
    bool IsBonusDialIdle(qim::cCtrl* dial) override;
    void StartBonusDial(qim::cCtrl* dial, const std::string& icon, float seconds) override;
};
