#pragma once

// The game's object classes that a level file may hold, by type id: the
// level screen's factory makes each of them with the level as owner. Ids
// outside the table (103 and the other bases, unused and map ids) make
// nothing, and a level file that holds one stops loading there.

#include <cstdint>

class cBaseWidget;
class cObject;

typedef cObject* (*ObjectMaker)(cBaseWidget* owner);

struct sLevelObjectClass {
    int32_t m_iType;
    ObjectMaker m_fnMake;
};

// The row of the type id; null for an id the level screen never makes.
const sLevelObjectClass* FindLevelObjectClass(int32_t type);
