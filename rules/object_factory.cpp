/*
 * Turns the type id of a level object into a function that creates it. The template is
 * instantiated once for each id that can be made, which wraps the two-argument CreateLevelObject
 * in a plain function that takes just the owner. A caller first finds the row with
 * FindLevelObjectClass and then calls the row's maker with the owning widget. Some rows hold a
 * null maker: their id is known here, but there is nothing to call.
 */
#include "rules/object_factory.h"

#include "objects/level_objects.h"
#include "scene/object.h"

namespace {

// The id is a template argument because a plain function pointer carries no data of its own; each
// instantiation has its id built in and so fits ObjectMaker.
template <int32_t Type>
cObject* Make(cBaseWidget* owner) {
    return CreateLevelObject(Type, owner);
}

// The 49 classes of a level, in type id order.
const sLevelObjectClass kLevelObjectClasses[] = {
    {OBJECT_TYPE_BUILD, &Make<OBJECT_TYPE_BUILD>},
    {OBJECT_TYPE_BARRIER, &Make<OBJECT_TYPE_BARRIER>},
    {OBJECT_TYPE_WORKER, &Make<OBJECT_TYPE_WORKER>},
    {OBJECT_TYPE_ANIMAL, &Make<OBJECT_TYPE_ANIMAL>},
    {OBJECT_TYPE_ITEM, &Make<OBJECT_TYPE_ITEM>},
    {OBJECT_TYPE_PERSON, nullptr},
    {OBJECT_TYPE_WORKER_BASE, &Make<OBJECT_TYPE_WORKER_BASE>},
    {OBJECT_TYPE_HELICOPTER, &Make<OBJECT_TYPE_HELICOPTER>},
    {OBJECT_TYPE_HELIPORT, &Make<OBJECT_TYPE_HELIPORT>},
    {OBJECT_TYPE_BOAT, &Make<OBJECT_TYPE_BOAT>},
    {OBJECT_TYPE_SEAPORT, &Make<OBJECT_TYPE_SEAPORT>},
    {OBJECT_TYPE_MEDIC, nullptr},
    {OBJECT_TYPE_HOSPITAL, &Make<OBJECT_TYPE_HOSPITAL>},
    {OBJECT_TYPE_TERMINAL, nullptr},
    {OBJECT_TYPE_TRAIN, nullptr},
    {OBJECT_TYPE_MARAUDER, nullptr},
    {OBJECT_TYPE_DEN, &Make<OBJECT_TYPE_DEN>},
    {OBJECT_TYPE_COP, nullptr},
    {OBJECT_TYPE_POLICE_STATION, &Make<OBJECT_TYPE_POLICE_STATION>},
    {OBJECT_TYPE_FIREFIGHTER, nullptr},
    {OBJECT_TYPE_FIRE_STATION, &Make<OBJECT_TYPE_FIRE_STATION>},
    {OBJECT_TYPE_TAP, nullptr},
    {OBJECT_TYPE_CROWD, nullptr},
    {OBJECT_TYPE_MEDIC_PLACE_PLANE, &Make<OBJECT_TYPE_MEDIC_PLACE_PLANE>},
    {OBJECT_TYPE_BONFIRE, &Make<OBJECT_TYPE_BONFIRE>},
    {OBJECT_TYPE_PLANE, &Make<OBJECT_TYPE_PLANE>},
    {OBJECT_TYPE_DELIVER_PLACE_PLANE, &Make<OBJECT_TYPE_DELIVER_PLACE_PLANE>},
    {OBJECT_TYPE_GENERATOR, nullptr},
    {OBJECT_TYPE_BUILD_PLACE, &Make<OBJECT_TYPE_BUILD_PLACE>},
    {OBJECT_TYPE_BONUS, &Make<OBJECT_TYPE_BONUS>},
    {OBJECT_TYPE_FINISH_BASE, &Make<OBJECT_TYPE_FINISH_BASE>},
    {OBJECT_TYPE_BEACON, &Make<OBJECT_TYPE_BEACON>},
    {OBJECT_TYPE_DIRTY_WATER, nullptr},
    {OBJECT_TYPE_TRIGGER, nullptr},
    {OBJECT_TYPE_OFFROAD, &Make<OBJECT_TYPE_OFFROAD>},
    {OBJECT_TYPE_GARAGE, &Make<OBJECT_TYPE_GARAGE>},
    {OBJECT_TYPE_KENNEL, &Make<OBJECT_TYPE_KENNEL>},
    {OBJECT_TYPE_RESCUE_DOG, &Make<OBJECT_TYPE_RESCUE_DOG>},
    {OBJECT_TYPE_GOAF, nullptr},
    {OBJECT_TYPE_CRANE, &Make<OBJECT_TYPE_CRANE>},
    {OBJECT_TYPE_CRANE_BASE, &Make<OBJECT_TYPE_CRANE_BASE>},
    {OBJECT_TYPE_SNAKE, nullptr},
    {OBJECT_TYPE_LIFT, nullptr},
    {OBJECT_TYPE_LIFTBASE, &Make<OBJECT_TYPE_LIFTBASE>},
    {OBJECT_TYPE_COLLECTIBLE, &Make<OBJECT_TYPE_COLLECTIBLE>},
    {OBJECT_TYPE_TRANSFORMATOR, nullptr},
    {OBJECT_TYPE_LIGHTHOUSE, nullptr},
    {OBJECT_TYPE_BATSFLOCK, nullptr},
    {OBJECT_TYPE_AIRPORT, &Make<OBJECT_TYPE_AIRPORT>},
};

} // namespace

// Two results need a check before the maker is called: an id outside the table gives a null row,
// while OBJECT_TYPE_PERSON, for one, gives a row whose m_fnMake is null. The row belongs to the
// static table, so the caller must not free it.
const sLevelObjectClass* FindLevelObjectClass(int32_t type) {
    for (const sLevelObjectClass& row : kLevelObjectClasses)
        if (row.m_iType == type)
            return &row;
    return nullptr;
}
