#pragma once

// The den's snake: it creeps into a building and hides there; a rescue dog
// drives it off. It leaves no after-images.

#include "objects/units/marauder.h"
#include "scene/typed_object.h"

class cSnake : public tTyped<OBJECT_TYPE_SNAKE, cHostileUnit> {
public:
    using tTyped::tTyped;
    void SetAfterimages(bool on) override;
    const sHostileLooks& GetLooks() const override;
};
