/*
 * Supplies the default answers and the casts to each side, so a class that overrides nothing
 * contains no point and is not marked empty.
 */
#include "objects/rescue_sides.h"

#include "scene/object.h"

cWaterRegion::~cWaterRegion() {}

bool cWaterRegion::Contains(const qim::vec2&) { return false; }

cSearchedRuin::~cSearchedRuin() {}

bool cSearchedRuin::IsMarkedEmpty() { return false; }

cWaterRegion* AsWaterRegion(cObject* object) { return dynamic_cast<cWaterRegion*>(object); }

cSearchedRuin* AsSearchedRuin(cObject* object) { return dynamic_cast<cSearchedRuin*>(object); }
