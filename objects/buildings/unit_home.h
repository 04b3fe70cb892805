#pragma once

// What a unit asks of the building it lives in. The buildings implement it
// beside their game object (a service building that houses units keeps their
// count); a home that does not is taken as built, unharmed and without a
// count, so only its own work time left can keep a unit out.

#include <cstdint>

class cGameObject;

class cUnitHome {
public:
    virtual ~cUnitHome();

    virtual bool IsBurning();
    virtual bool IsRobbed();
    virtual bool IsBuilt();
    // The units inside now.
    virtual int32_t GetUnitCount();
    virtual void SetUnitCount(int32_t count);
};

// The building's home side; null for null or a building without one.
cUnitHome* AsUnitHome(cGameObject* building);
