/*
 * Registers a unit's waiting, ill, sinking and running pictures under names built from one prefix,
 * so that cMan can start them by state or by set name.
 */
#include "objects/units/figure_looks.h"

#include <vector>

#include "objects/units/man.h"

void AddFigureLooks(cMan& unit, const std::string& prefix, bool waitsOnRoof) {
    std::vector<int32_t> waits{UNIT_HOMELESS};
    if (waitsOnRoof)
        waits.push_back(UNIT_ON_ROOF);
    for (int32_t state :
         {UNIT_WAITING, UNIT_AWAIT_HELICOPTER, UNIT_AWAIT_OFFROAD, UNIT_AWAIT_LIFT, UNIT_AWAIT_RESCUE_DOG})
        waits.push_back(state);
    for (int32_t state : waits) {
        // The order counts: cMan tries the entries as added and falls back to the first when no
        // draw succeeds.
        unit.AddStateAnimation(state, prefix + "_idle0", 0.5f);
        unit.AddStateAnimation(state, prefix + "_idle1", 0.25f);
        unit.AddStateAnimation(state, prefix + "_idle2", 0.25f);
    }
    unit.AddStateAnimation(UNIT_ILL, prefix + "_ill", 0.8f);
    unit.AddStateAnimation(UNIT_ILL, prefix + "_ill_alert", 0.2f);
    unit.AddStateAnimation(UNIT_SINKING, prefix + "_sink", 1.0f);
    unit.AddStateAnimation(UNIT_SINKING_AWAIT_RESCUE_DOG, prefix + "_sink", 1.0f);
    unit.AddNumberedAnimations("run", prefix + "_run", 8);
    unit.SetAnimation(prefix + "_idle0");
}
