#pragma once

// What the firefighter, the medic and the cop share: their pace (the shop's
// service-speed upgrade and the fast-units bonus), their home, and the two
// state reactions that let them take a new order on their way home. Their
// looks are the figure looks (figure_looks.h) under their own prefix.

#include <string>

#include "objects/units/man.h"

class cEmergencyUnit : public cMan {
public:
    // Work time 5 s (to serve this unit when it needs help itself).
    cEmergencyUnit(cBaseWidget* owner, int32_t baseType);

    // 170 x the service-speed upgrade, x 1.6 while the fast-units bonus runs.
    float GetSpeed() override;

protected:
    // At home the level's routes are checked again; heading home the unit
    // drops its cargo type, so it can be ordered again on the way.
    void ReactToHomeward(int newState);
};
