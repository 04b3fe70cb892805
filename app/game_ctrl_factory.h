#pragma once

// Where the game's script functions get the game's own controls (toolbar,
// face, animation, bonus dial, smooth list). The controls live in screens/,
// above the application core, so the screens layer installs its factory
// from the program's start-up wiring (RegisterScreensLayer). Until then the
// default makes none and says so in the log.

#include <cstdint>
#include <string>

namespace qim {
class cCtrl;
class cWindow;
} // namespace qim

enum class eGameCtrl {
    Toolbar,   // cToolbarCtrl
    Face,      // cFaceCtrl
    Animation, // cAnimationCtrl
    Bonus,     // cBonusCtrl
    SmoothList // cSmoothListCtrl
};

class cGameCtrlFactory {
public:
    virtual ~cGameCtrlFactory();

    // A new control of the kind with the name. With a window the control
    // joins it and the window owns it; without one the caller owns it. Null
    // for a kind the factory does not make.
    virtual qim::cCtrl* CreateCtrl(eGameCtrl kind, qim::cWindow* window, const std::string& name);
    // The multi-select flag of a toolbar or a smooth list; false (nothing
    // changed) when the control is not of that kind.
    virtual bool SetMultiselect(eGameCtrl kind, qim::cCtrl* ctrl, bool multiselect);

    // The editor's toolbar as the scene editor drives it: cells of a picture
    // (a sprite's frame, else a texture of that name), an object type id and
    // a name. Every call is given any control of a window; one that is not a
    // toolbar answers as a toolbar without cells, and so does the default.
    // False when no cell was added (no such picture).
    virtual bool AddToolbarItem(qim::cCtrl* toolbar, const std::string& picture, int32_t type, const std::string& name,
                                int frame);
    // Every cell deleted, the selection dropped.
    virtual void ClearToolbar(qim::cCtrl* toolbar);
    virtual int GetToolbarItemCount(qim::cCtrl* toolbar);
    // Out-of-range and disabled cells are ignored; without multi-selection
    // the cell selected before is unselected.
    virtual void SelectToolbarItem(qim::cCtrl* toolbar, int index, bool selected, bool notify);
    virtual bool IsToolbarItemSelected(qim::cCtrl* toolbar, int index);
    virtual void SetToolbarItemEnabled(qim::cCtrl* toolbar, int index, bool enabled);
    // The cell's type id and name; false out of range.
    virtual bool GetToolbarItem(qim::cCtrl* toolbar, int index, int32_t& type, std::string& name);

    // A bonus dial of the level's display as the level drives it: the icon
    // it shows, idle, started with an icon for that many seconds. A control
    // that is no dial, and the default, show no icon and are never idle.
    virtual std::string GetBonusDialIcon(qim::cCtrl* dial);
    virtual bool IsBonusDialIdle(qim::cCtrl* dial);
    virtual void StartBonusDial(qim::cCtrl* dial, const std::string& icon, float seconds);
};

// Never null: the installed factory, or the default.
cGameCtrlFactory* GetGameCtrlFactory();
// Null goes back to the default. The caller keeps ownership.
void SetGameCtrlFactory(cGameCtrlFactory* factory);
