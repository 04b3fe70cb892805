#pragma once

// The level editor's window "object": the name, tag and data of the
// selected objects. With one object selected the fields show its values;
// with several they start empty. Enter gives every selected object the
// three fields as they stand.

#include <cstdint>

#include "screens/editor_wf.h"

namespace qim {
class cCtrl;
}

class cObjectWF : public cEditorFieldsWF {
public:
    int OnWindowMessage(qim::cWindow* window, int kind, intptr_t a, intptr_t b) override;

private:
    void Apply();

    qim::cCtrl* m_pName = nullptr;
    qim::cCtrl* m_pTag = nullptr;
    qim::cCtrl* m_pData = nullptr;
};
