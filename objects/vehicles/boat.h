#pragma once

// The seaport's boat sails the water paths to a person in distress on the
// water or to floating cargo (fish, wood), works it and brings it home.

#include "objects/vehicles/vehicle.h"
#include "scene/typed_object.h"

class cBoat : public tTyped<OBJECT_TYPE_BOAT, cVehicle> {
public:
    static constexpr float kSpeed = 80.0f;

    // Work time 10 s, home a seaport, 24 headings, always rocking.
    explicit cBoat(cBaseWidget* owner);

    // At home only beside a usable seaport.
    void Draw() override;
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    // Its own work: the person or the cargo comes aboard.
    void UpdateState() override;
    float GetSpeed() override;
    float GetWorkRate() override;
};
