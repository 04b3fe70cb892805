#include "objects/scripted_sides.h"

#include "scene/object.h"

cLightSourceSide::~cLightSourceSide() = default;
bool cLightSourceSide::IsLit() { return false; }
float cLightSourceSide::GetLightRadius() { return 0.0f; }
void cLightSourceSide::SetHeatValue(float) {}

cCrowdSide::~cCrowdSide() = default;
int32_t cCrowdSide::GetMemberCount() { return 0; }
std::vector<cGameObject*> cCrowdSide::GetMembers() { return {}; }
void cCrowdSide::AddMember(cGameObject*) {}
void cCrowdSide::RemoveMember(cGameObject*) {}
qim::vec2 cCrowdSide::GetCentrePoint() { return {0.0f, 0.0f}; }

cVehicleSide::~cVehicleSide() = default;
float cVehicleSide::GetHeight() { return 0.0f; }
bool cVehicleSide::CanTakeOrder() { return false; }
void cVehicleSide::FlyWithLanding() {}
void cVehicleSide::TakeOff() {}
void cVehicleSide::Restart(bool) {}

cCountdownSide::~cCountdownSide() = default;
void cCountdownSide::StartCountdown(float) {}

cLightSourceSide* AsLightSourceSide(cObject* object) { return dynamic_cast<cLightSourceSide*>(object); }
cCrowdSide* AsCrowdSide(cObject* object) { return dynamic_cast<cCrowdSide*>(object); }
cVehicleSide* AsVehicleSide(cObject* object) { return dynamic_cast<cVehicleSide*>(object); }
cCountdownSide* AsCountdownSide(cObject* object) { return dynamic_cast<cCountdownSide*>(object); }
