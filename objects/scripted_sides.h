#pragma once

// What the level's own rules (the night, the evacuations, the scripted
// orders) ask of level objects whose classes live beside this folder's
// others: a light source (the bonfire), a vehicle (plane, train,
// helicopter, lift) and a place with a countdown (the medic place). Each
// class derives from its side beside cGameObject; an object without the
// side answers as one that gives no light, holds nobody and goes nowhere.

#include <cstdint>
#include <vector>

#include "engine/math2d.h"

class cGameObject;
class cObject;

class cLightSourceSide {
public:
    virtual ~cLightSourceSide();
    // Burning now.
    virtual bool IsLit();
    // How far its light reaches at night.
    virtual float GetLightRadius();
    // Its heat, as its thermometer shows it.
    virtual void SetHeatValue(float value);
};

class cVehicleSide {
public:
    virtual ~cVehicleSide();
    // Above the ground (a helicopter in flight).
    virtual float GetHeight();
    // The vehicle would take an order now (the lift's test).
    virtual bool CanTakeOrder();
    // A plane comes in to land; one on the ground takes off again.
    virtual void FlyWithLanding();
    virtual void TakeOff();
    // A train sets off again.
    virtual void Restart(bool now);
};

class cCountdownSide {
public:
    virtual ~cCountdownSide();
    // The countdown runs again from the seconds toward 0.
    virtual void StartCountdown(float seconds);
};

// The object's side; null for null or an object without it.
cLightSourceSide* AsLightSourceSide(cObject* object);
cVehicleSide* AsVehicleSide(cObject* object);
cCountdownSide* AsCountdownSide(cObject* object);
