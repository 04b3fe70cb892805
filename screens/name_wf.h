#pragma once

// The level editor's window "name": the level's name, applied with Enter
// through the scene's InitLevel. A level name is three decimal digits, and
// nothing else is taken: the name picks the level's script file.

#include <cstdint>
#include <string>

#include "screens/editor_wf.h"

namespace qim {
class cCtrl;
}

// Exactly three decimal digits.
bool IsLevelNameText(const std::string& text);

class cNameWF : public cEditorFieldsWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    qim::cCtrl* m_pName = nullptr;
};
