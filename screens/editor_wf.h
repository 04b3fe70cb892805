#pragma once

// What the level editor's small windows ("freeze", "object", "name") share:
// the scene they edit is the focused screen, and the key that opened a
// window with a text field must not be typed into it. The window "editor"
// itself keeps the engine's plain window function.

#include <cstdint>
#include <string>

#include "engine/window.h"

class cBaseWidget;

namespace qim {
class cCtrl;
}

// The focused screen when it is a scene, else null.
cBaseWidget* FocusedEditorScene();
// The text of an edit field; empty for any other control or none.
std::string FieldText(const qim::cCtrl* ctrl);
// Closes the window; 1, the answer to the key that closed it.
int CloseEditorWindow(qim::cWindow* window);

class cEditorFieldsWF : public qim::cWindowFunction {
protected:
    // Set when the window is shown: the next character is the opening key's.
    void ArmSwallow() { m_bSwallow = true; }
    // True for the one character to swallow (the flag is then cleared).
    bool SwallowCharacter(int kind);

    bool m_bSwallow = false;
};
