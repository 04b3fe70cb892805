#pragma once

// What the firefighter, the medic and the cop share: their pace (the shop's
// service-speed upgrade and the fast-units bonus), their waits, illness and
// sinking looks under their own prefix, and the two state reactions that let
// them take a new order on their way home.

#include <string>

#include "objects/man.h"

class cEmergencyUnit : public cMan {
public:
    // Work time 5 s (to serve this unit when it needs help itself).
    cEmergencyUnit(cBaseWidget* owner, int32_t baseType);

    // 170 x the service-speed upgrade, x 1.6 while the fast-units bonus runs.
    float GetSpeed() override;

protected:
    // "<prefix>_idle0..2" for each waiting state (On the roof too when asked),
    // "<prefix>_ill" and "_ill_alert", "<prefix>_sink", the "run" set from
    // "<prefix>_run" and the first picture "<prefix>_idle0".
    void AddServiceLooks(const std::string& prefix, bool waitsOnRoof);
    // At home the level's routes are checked again; heading home the unit
    // drops its cargo type, so it can be ordered again on the way.
    void ReactToHomeward(int newState);
};
