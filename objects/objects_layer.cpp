#include "objects/objects_layer.h"

void RegisterObjectsLayer() {
    // Nothing to install: the level objects are made by the level screen's
    // object factory (rules/), which names them.
}
