#pragma once

// Where the game's script functions get the game's own controls (toolbar,
// face, animation, bonus dial, smooth list). The controls live in screens/,
// above the application core, so the screens layer installs its factory
// from the program's start-up wiring (RegisterScreensLayer). Until then the
// default makes none and says so in the log.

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
};

// Never null: the installed factory, or the default.
cGameCtrlFactory* GetGameCtrlFactory();
// Null goes back to the default. The caller keeps ownership.
void SetGameCtrlFactory(cGameCtrlFactory* factory);
