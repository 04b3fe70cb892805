#pragma once

// What the level's fire spread asks of an object it lights that has no fire
// rules of its own to share (the plane's wreck): to start burning. The
// object's class derives from it beside cGameObject.

class cObject;

class cIgnitable {
public:
    virtual ~cIgnitable();
    virtual void SetOnFire() = 0;
};

// The object's side of it, or null.
cIgnitable* AsIgnitable(cObject* object);
