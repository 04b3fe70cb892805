/*
 * Gives a home its default answers: built, unharmed and holding no units, with any count set on it
 * ignored.
 */
#include "objects/buildings/unit_home.h"

#include "scene/game_object.h"

cUnitHome::~cUnitHome() = default;

bool cUnitHome::IsBurning() { return false; }

bool cUnitHome::IsRobbed() { return false; }

bool cUnitHome::IsBuilt() { return true; }

int32_t cUnitHome::GetUnitCount() { return 0; }

void cUnitHome::SetUnitCount(int32_t) {}

cUnitHome* AsUnitHome(cGameObject* building) { return dynamic_cast<cUnitHome*>(building); }
