#pragma once

// The seaport's boat sails the water paths to a person in distress on the
// water or to floating cargo (fish, wood), works it and brings it home.

#include "objects/vehicles/vehicle.h"

class cBoat : public cVehicle {
public:
    static constexpr float kSpeed = 80.0f;

    // Work time 10 s, home a seaport, 24 headings, always rocking.
    explicit cBoat(cBaseWidget* owner);

    // At home only beside a usable seaport.
    void Draw() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    void SetKind(const std::string& kind) override;
    int OnStateChanged(int oldState, int newState) override;
    // Its own work: the person or the cargo comes aboard.
    void UpdateState() override;
    float GetSpeed() override;
    float GetWorkRate() override;
};
