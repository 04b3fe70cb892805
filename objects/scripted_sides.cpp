/*
 * Gives each side neutral default answers and empty orders, so a deriving class overrides just
 * what it supports.
 */
#include "objects/scripted_sides.h"

#include "scene/object.h"

cLightSourceSide::~cLightSourceSide() = default;
bool cLightSourceSide::IsLit() { return false; }
float cLightSourceSide::GetLightRadius() { return 0.0f; }
void cLightSourceSide::SetHeatValue(float) {}

cVehicleSide::~cVehicleSide() = default;
float cVehicleSide::GetHeight() { return 0.0f; }
bool cVehicleSide::CanTakeOrder() { return false; }
void cVehicleSide::FlyWithLanding() {}
void cVehicleSide::TakeOff() {}
void cVehicleSide::Restart(bool) {}

cCountdownSide::~cCountdownSide() = default;
void cCountdownSide::StartCountdown(float) {}

// The cast goes sideways from cObject to a base that is unrelated to it, so it needs the run-time
// type of the object and the full definition of cObject.
cLightSourceSide* AsLightSourceSide(cObject* object) { return dynamic_cast<cLightSourceSide*>(object); }
cVehicleSide* AsVehicleSide(cObject* object) { return dynamic_cast<cVehicleSide*>(object); }
cCountdownSide* AsCountdownSide(cObject* object) { return dynamic_cast<cCountdownSide*>(object); }
