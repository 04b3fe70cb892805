#pragma once

// The level editor's window "freeze": a box per object layer to freeze it
// (its objects cannot be picked) and one to hide it. The boxes show the
// scene's flags when the window opens and are applied when it goes away,
// whatever closed it.

#include <cstdint>

#include "screens/editor_wf.h"

namespace qim {
class cCheckBoxSysCtrl;
}

class cFreezeWF : public qim::cWindowFunction {
public:
    static constexpr int kLayers = 10;

    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void SetColumn(qim::cCheckBoxSysCtrl* const* boxes, bool checked);

    qim::cCheckBoxSysCtrl* m_apFreeze[kLayers] = {};
    qim::cCheckBoxSysCtrl* m_apHide[kLayers] = {};
};
