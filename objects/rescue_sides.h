#pragma once

// What the rescue dog asks of the level's crowd (the water it swims in)
// and of a ruin it searched, apart from the dog itself so that the crowd
// and the ruin need not know the dog.

#include "engine/math2d.h"

class cObject;

// What the dog asks of the level's crowd polygon that marks the water; the
// crowd class derives from it beside its game object. A crowd without it
// holds no water.
class cWaterRegion {
public:
    virtual ~cWaterRegion();
    virtual bool Contains(const qim::vec2& point);
};

// What the dog asks of a ruin it searched; the ruin class derives from it.
// A ruin without it is taken to hold people.
class cSearchedRuin {
public:
    virtual ~cSearchedRuin();
    // Nobody was found inside.
    virtual bool IsMarkedEmpty();
};

cWaterRegion* AsWaterRegion(cObject* object);
cSearchedRuin* AsSearchedRuin(cObject* object);
