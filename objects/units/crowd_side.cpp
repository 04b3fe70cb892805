/*
 * Neutral answers for a crowd side that overrides nothing: no members, no point inside, the origin
 * as centre, and adding or removing changes nothing.
 */
#include "objects/units/crowd_side.h"

#include "scene/object.h"

cCrowdSide::~cCrowdSide() = default;

std::vector<cMan*> cCrowdSide::GetCrowdMembers() { return std::vector<cMan*>(); }

bool cCrowdSide::IsInsideCrowdArea(const qim::vec2&) { return false; }

void cCrowdSide::RemoveCrowdMember(cMan*) {}

void cCrowdSide::AddCrowdMember(cMan*) {}

int cCrowdSide::GetCrowdMemberCount() { return 0; }

qim::vec2 cCrowdSide::GetCrowdCentrePoint() { return {0.0f, 0.0f}; }

cCrowdSide* AsCrowdSide(cObject* object) { return dynamic_cast<cCrowdSide*>(object); }
