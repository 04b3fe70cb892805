#pragma once

// A level's background picture. For now its minimal form: the type id, the
// default layer 2 and the plain object record; loading and drawing the
// background tiles come with the backgrounds themselves.

#include "scene/object.h"

class cBack : public cObject {
public:
    explicit cBack(cBaseWidget* owner);

    int GetType() const override;
    bool IsKindOf(int type) const override;
};
