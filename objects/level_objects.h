#pragma once

// The level objects of this folder by type id, for the level screen's
// object factory: worker, barrier, production building, building site and
// the service buildings. The object is made with the owner but not added
// to it. Null for any other id.

#include <cstdint>

class cBaseWidget;
class cObject;

cObject* CreateLevelObject(int32_t type, cBaseWidget* owner);
