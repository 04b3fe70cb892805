#pragma once

// What the railway station and the evacuation rules ask of the level's
// crowd: its members in order and their count, whether a point lies inside
// its area, where newcomers walk to, a member added and a member taken off
// once aboard. The crowd class implements it beside its game object; a
// crowd without it has no members to board.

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
    virtual void AddCrowdMember(cMan* member);
    virtual int GetCrowdMemberCount();
    // Where newcomers walk to: the crowd's centre.
    virtual qim::vec2 GetCrowdCentrePoint();
};

// The object's crowd side; null for null or an object without one.
cCrowdSide* AsCrowdSide(cObject* object);
