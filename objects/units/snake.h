#pragma once

// The den's snake: it creeps into a building and hides there; a rescue dog
// drives it off. It leaves no after-images.

#include "objects/units/marauder.h"

class cSnake : public cHostileUnit {
public:
    using cHostileUnit::cHostileUnit;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetAfterimages(bool on) override;
    const sHostileLooks& GetLooks() const override;
};
