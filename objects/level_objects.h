#pragma once

// The game's object classes that a level file may hold, one row each: the
// type id, the name level descriptions give it, the class name and the
// maker. The level screen's factory and the level tools read this table.
// A maker makes the object with the owner but does not add it. Ids outside
// the table (103 and the other bases, unused, scene and map ids) make
// nothing, and a level file that holds one stops loading there.

#include <cstdint>

class cBaseWidget;
class cObject;

typedef cObject* (*ObjectMaker)(cBaseWidget* owner);

struct sLevelObjectClass {
    int32_t m_iType;
    const char* m_sName;  // in level descriptions
    const char* m_sClass; // "cWorkerBase"
    ObjectMaker m_fnMake;
};

struct sLevelObjectClassList {
    const sLevelObjectClass* m_pBegin;
    const sLevelObjectClass* m_pEnd;
    const sLevelObjectClass* begin() const { return m_pBegin; }
    const sLevelObjectClass* end() const { return m_pEnd; }
};

// Every row, in type id order.
sLevelObjectClassList GetLevelObjectClasses();
// The row of the type id; null for an id the level screen never makes.
const sLevelObjectClass* FindLevelObjectClass(int32_t type);
// Made by its row's maker; null for an id outside the table.
cObject* CreateLevelObject(int32_t type, cBaseWidget* owner);
