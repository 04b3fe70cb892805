#pragma once

// Where the application object gets its screens. They all live above the
// application core: the splash and loading screens in scene/, the level
// screen in rules/, the main menu and the level map in screens/. The top
// layer installs one factory for all of them from the program's start-up
// wiring (RegisterScreensLayer). Until then the default makes none and says
// so in the log.

#include <string>

namespace qim {
class cWidget;
}

enum class ScreenKind {
    Splash,
    Loading,
    Menu,
    Map,
    Level,
};

// "splash", "loading", "menu", "map", "level".
const char* GetScreenKindName(ScreenKind kind);

class cScreenFactory {
public:
    virtual ~cScreenFactory();

    // A new screen of that kind; it registers itself with the engine core's
    // screen list in its constructor, which then owns it. Null when the
    // factory cannot make that kind.
    virtual qim::cWidget* CreateScreen(ScreenKind kind);
    // The look of a scene's hint popups: the label and frame controls of a
    // window whose style they copy. The default does nothing.
    virtual void SetHintPopupStyle(qim::cWidget* screen, const std::string& window, const std::string& label,
                                   const std::string& frame);
    // Decodes ahead the pictures that a screen of that kind loads first as
    // it takes the focus. The default does nothing.
    virtual void PrefetchScreen(ScreenKind kind);
};

// Never null: the installed factory, or the default.
cScreenFactory* GetScreenFactory();
// Null goes back to the default. The caller keeps ownership.
void SetScreenFactory(cScreenFactory* factory);
