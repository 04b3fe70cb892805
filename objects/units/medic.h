#pragma once

// The hospital's unit: it cures ill people and ill rescue dogs.

#include "objects/units/emergency_unit.h"
#include "scene/typed_object.h"

class cMedic : public tTyped<OBJECT_TYPE_MEDIC, cEmergencyUnit> {
public:
    // Home: a hospital.
    explicit cMedic(cBaseWidget* owner);

    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    // A rescue dog is treated as soon as the medic is close enough, before
    // the end of its path.
    void UpdateState() override;
};
