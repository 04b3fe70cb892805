/*
 * Finds an object's fire interface by run-time type; null gives null.
 */
#include "objects/effects/ignitable.h"

#include "scene/object.h"

cIgnitable::~cIgnitable() = default;

cIgnitable* AsIgnitable(cObject* object) { return dynamic_cast<cIgnitable*>(object); }
