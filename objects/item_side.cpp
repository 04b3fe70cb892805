/*
 * Casts an object across to its item side; null, or an object without one, gives null and counts
 * as present.
 */
#include "objects/item_side.h"

#include "scene/object.h"

cItemSide::~cItemSide() = default;

bool cItemSide::IsPresent() { return true; }

void cItemSide::SetPresent(bool) {}

cGameObject* cItemSide::GetTargetBarrier() { return nullptr; }

cItemSide* AsItemSide(cObject* object) { return dynamic_cast<cItemSide*>(object); }

bool IsItemPresent(cObject* object) {
    cItemSide* side = AsItemSide(object);
    return !side || side->IsPresent();
}
