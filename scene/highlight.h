#pragma once

// The hover highlight of a level. For now its minimal form: the type id, the
// default layer 3 and the plain object record; following the hovered object
// and drawing over it come with the highlight itself.

#include "scene/object.h"

class cHighlight : public cObject {
public:
    explicit cHighlight(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
};
