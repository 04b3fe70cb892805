#pragma once

// What the buildings and the workers ask of an item lying on the level: is
// it there to be picked up, and which barrier a dynamite item belongs to.
// The item class implements it beside its game object; an object that does
// not is taken as present and without a barrier.

class cGameObject;
class cObject;

class cItemSide {
public:
    virtual ~cItemSide();

    // Shown on the level (false once collected, until it respawns).
    virtual bool IsPresent();
    virtual void SetPresent(bool present);
    // The barrier that a dynamite item is carried to; null for others.
    virtual cGameObject* GetTargetBarrier();
};

// The object's item side; null for null or an object without one.
cItemSide* AsItemSide(cObject* object);
// Present unless its item side says otherwise.
bool IsItemPresent(cObject* object);
