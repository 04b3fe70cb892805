/*
 * Maps type ids to makers through one constant table whose rows also carry the names that go with
 * each id. One function hands out the bounds of the table, one searches it for an id, and
 * CreateLevelObject joins the search to the call of the maker it finds. Nothing here changes at
 * run time, so the calls can come in any order. A new class needs its header included and one row
 * added; the search and the loops over the list then take it in without further change.
 */
#include "objects/level_objects.h"

#include <iterator>

#include "objects/bonus.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/beacon.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/deliver_place.h"
#include "objects/buildings/generator.h"
#include "objects/buildings/goaf.h"
#include "objects/buildings/service_buildings.h"
#include "objects/collectible.h"
#include "objects/effects/batsflock.h"
#include "objects/effects/dirty_water.h"
#include "objects/item.h"
#include "objects/trigger.h"
#include "objects/units/animal.h"
#include "objects/units/cop.h"
#include "objects/units/crowd.h"
#include "objects/units/firefighter.h"
#include "objects/units/marauder.h"
#include "objects/units/medic.h"
#include "objects/units/person.h"
#include "objects/units/rescue_dog.h"
#include "objects/units/snake.h"
#include "objects/units/worker.h"
#include "objects/vehicles/boat.h"
#include "objects/vehicles/helicopter.h"
#include "objects/vehicles/lift.h"
#include "objects/vehicles/offroad.h"
#include "objects/vehicles/plane.h"
#include "objects/vehicles/train.h"

namespace {

// Each class in the table gets its own instance of this template, and all of them have the same
// signature, so their addresses fit the maker column. T has to derive from cObject and be
// constructible from the owner alone, or its row does not compile. The object comes from a plain
// new and is returned as a raw pointer, so the caller must hand it on or delete it.
template <class T>
cObject* Make(cBaseWidget* owner) {
    return new T(owner);
}

// In type id order.
const sLevelObjectClass kLevelObjectClasses[] = {
    {OBJECT_TYPE_BUILD, "build", "cBuild", &Make<cBuild>},
    {OBJECT_TYPE_BARRIER, "barrier", "cBarrier", &Make<cBarrier>},
    {OBJECT_TYPE_WORKER, "worker", "cWorker", &Make<cWorker>},
    {OBJECT_TYPE_ANIMAL, "animal", "cAnimal", &Make<cAnimal>},
    {OBJECT_TYPE_ITEM, "item", "cItem", &Make<cItem>},
    {OBJECT_TYPE_PERSON, "person", "cPerson", &Make<cPerson>},
    {OBJECT_TYPE_WORKER_BASE, "worker_base", "cWorkerBase", &Make<cWorkerBase>},
    {OBJECT_TYPE_HELICOPTER, "helicopter", "cHelicopter", &Make<cHelicopter>},
    {OBJECT_TYPE_HELIPORT, "heliport", "cHeliport", &Make<cHeliport>},
    {OBJECT_TYPE_BOAT, "boat", "cBoat", &Make<cBoat>},
    {OBJECT_TYPE_SEAPORT, "seaport", "cSeaport", &Make<cSeaport>},
    {OBJECT_TYPE_MEDIC, "medic", "cMedic", &Make<cMedic>},
    {OBJECT_TYPE_HOSPITAL, "hospital", "cHospital", &Make<cHospital>},
    {OBJECT_TYPE_TERMINAL, "terminal", "cTerminal", &Make<cTerminal>},
    {OBJECT_TYPE_TRAIN, "train", "cTrain", &Make<cTrain>},
    {OBJECT_TYPE_MARAUDER, "marauder", "cMarauder", &Make<cMarauder>},
    {OBJECT_TYPE_DEN, "den", "cDen", &Make<cDen>},
    {OBJECT_TYPE_COP, "cop", "cCop", &Make<cCop>},
    {OBJECT_TYPE_POLICE_STATION, "police_station", "cPoliceStation", &Make<cPoliceStation>},
    {OBJECT_TYPE_FIREFIGHTER, "firefighter", "cFirefighter", &Make<cFirefighter>},
    {OBJECT_TYPE_FIRE_STATION, "fire_station", "cFireStation", &Make<cFireStation>},
    {OBJECT_TYPE_TAP, "tap", "cTap", &Make<cTap>},
    {OBJECT_TYPE_CROWD, "crowd", "cCrowd", &Make<cCrowd>},
    {OBJECT_TYPE_MEDIC_PLACE_PLANE, "medic_place_plane", "cMedicPlacePlane", &Make<cMedicPlacePlane>},
    {OBJECT_TYPE_BONFIRE, "bonfire", "cBonfire", &Make<cBonfire>},
    {OBJECT_TYPE_PLANE, "plane", "cPlane", &Make<cPlane>},
    {OBJECT_TYPE_DELIVER_PLACE_PLANE, "deliver_place_plane", "cDeliverPlacePlane", &Make<cDeliverPlacePlane>},
    {OBJECT_TYPE_GENERATOR, "generator", "cGenerator", &Make<cGenerator>},
    {OBJECT_TYPE_BUILD_PLACE, "build_place", "cBuildPlace", &Make<cBuildPlace>},
    {OBJECT_TYPE_BONUS, "bonus", "cBonus", &Make<cBonus>},
    {OBJECT_TYPE_FINISH_BASE, "finish_base", "cFinishBase", &Make<cFinishBase>},
    {OBJECT_TYPE_BEACON, "beacon", "cBeacon", &Make<cBeacon>},
    {OBJECT_TYPE_DIRTY_WATER, "dirty_water", "cDirtyWater", &Make<cDirtyWater>},
    {OBJECT_TYPE_TRIGGER, "trigger", "cTrigger", &Make<cTrigger>},
    {OBJECT_TYPE_OFFROAD, "offroad", "cOffroad", &Make<cOffroad>},
    {OBJECT_TYPE_GARAGE, "garage", "cGarage", &Make<cGarage>},
    {OBJECT_TYPE_KENNEL, "kennel", "cKennel", &Make<cKennel>},
    {OBJECT_TYPE_RESCUE_DOG, "rescue_dog", "cRescueDog", &Make<cRescueDog>},
    {OBJECT_TYPE_GOAF, "goaf", "cGoaf", &Make<cGoaf>},
    {OBJECT_TYPE_CRANE, "crane", "cCrane", &Make<cCrane>},
    {OBJECT_TYPE_CRANE_BASE, "crane_base", "cCraneBase", &Make<cCraneBase>},
    {OBJECT_TYPE_SNAKE, "snake", "cSnake", &Make<cSnake>},
    {OBJECT_TYPE_LIFT, "lift", "cLift", &Make<cLift>},
    {OBJECT_TYPE_LIFTBASE, "liftbase", "cLiftbase", &Make<cLiftbase>},
    {OBJECT_TYPE_COLLECTIBLE, "collectible", "cCollectible", &Make<cCollectible>},
    {OBJECT_TYPE_TRANSFORMATOR, "transformator", "cTransformator", &Make<cTransformator>},
    {OBJECT_TYPE_LIGHTHOUSE, "lighthouse", "cLighthouse", &Make<cLighthouse>},
    {OBJECT_TYPE_BATSFLOCK, "batsflock", "cBatsflock", &Make<cBatsflock>},
    {OBJECT_TYPE_AIRPORT, "airport", "cAirport", &Make<cAirport>},
};

} // namespace

// The result is just two pointers, the second one past the last row, and its begin() and end() let
// a range-for run over it. The table has static storage, so the pointers stay valid however long
// the list is kept, and copying the list copies no rows. Both bounds follow the size of the array,
// so there is no count to keep in step when a row is added.
sLevelObjectClassList GetLevelObjectClasses() {
    return sLevelObjectClassList{std::begin(kLevelObjectClasses), std::end(kLevelObjectClasses)};
}

// Searches from the front, so a row out of id order would still be found, and of two rows with the
// same id the first would win. The pointer leads into the table itself: callers may keep it but
// must not free it.
const sLevelObjectClass* FindLevelObjectClass(int32_t type) {
    for (const sLevelObjectClass& row : kLevelObjectClasses)
        if (row.m_iType == type)
            return &row;
    return nullptr;
}

cObject* CreateLevelObject(int32_t type, cBaseWidget* owner) {
    const sLevelObjectClass* row = FindLevelObjectClass(type);
    // For OBJECT_TYPE_ITEM the row found is "item", and its maker runs new cItem(owner). An id
    // without a row makes nothing and gives null, so the result has to be checked before use. The
    // owner is passed on as it came, without a check here.
    return row ? row->m_fnMake(owner) : nullptr;
}
