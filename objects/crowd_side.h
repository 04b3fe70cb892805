#pragma once

// What the railway station asks of the level's crowd on the evacuation
// levels: its members in order, whether a point lies inside its area, and
// taking a member off once aboard. The crowd class implements it beside its
// game object; a crowd without it has no members to board.

#include <vector>

#include "engine/math2d.h"

class cMan;
class cObject;

class cCrowdSide {
public:
    virtual ~cCrowdSide();
    virtual std::vector<cMan*> GetCrowdMembers();
    // Inside the area its bound nodes outline.
    virtual bool IsInsideCrowdArea(const qim::vec2& point);
    virtual void RemoveCrowdMember(cMan* member);
};

// The object's crowd side; null for null or an object without one.
cCrowdSide* AsCrowdSide(cObject* object);
