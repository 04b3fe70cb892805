#include "objects/level_objects.h"

#include "objects/barrier.h"
#include "objects/build.h"
#include "objects/build_place.h"
#include "objects/cop.h"
#include "objects/crowd.h"
#include "objects/firefighter.h"
#include "objects/marauder.h"
#include "objects/medic.h"
#include "objects/person.h"
#include "objects/service_buildings.h"
#include "objects/snake.h"
#include "objects/worker.h"

cObject* CreateLevelObject(int32_t type, cBaseWidget* owner) {
    switch (type) {
    case OBJECT_TYPE_BUILD:
        return new cBuild(owner);
    case OBJECT_TYPE_BARRIER:
        return new cBarrier(owner);
    case OBJECT_TYPE_WORKER:
        return new cWorker(owner);
    case OBJECT_TYPE_PERSON:
        return new cPerson(owner);
    case OBJECT_TYPE_WORKER_BASE:
        return new cWorkerBase(owner);
    case OBJECT_TYPE_SEAPORT:
        return new cSeaport(owner);
    case OBJECT_TYPE_MEDIC:
        return new cMedic(owner);
    case OBJECT_TYPE_HOSPITAL:
        return new cHospital(owner);
    case OBJECT_TYPE_MARAUDER:
        return new cMarauder(owner);
    case OBJECT_TYPE_DEN:
        return new cDen(owner);
    case OBJECT_TYPE_COP:
        return new cCop(owner);
    case OBJECT_TYPE_POLICE_STATION:
        return new cPoliceStation(owner);
    case OBJECT_TYPE_FIREFIGHTER:
        return new cFirefighter(owner);
    case OBJECT_TYPE_FIRE_STATION:
        return new cFireStation(owner);
    case OBJECT_TYPE_CROWD:
        return new cCrowd(owner);
    case OBJECT_TYPE_BUILD_PLACE:
        return new cBuildPlace(owner);
    case OBJECT_TYPE_FINISH_BASE:
        return new cFinishBase(owner);
    case OBJECT_TYPE_GARAGE:
        return new cGarage(owner);
    case OBJECT_TYPE_KENNEL:
        return new cKennel(owner);
    case OBJECT_TYPE_CRANE_BASE:
        return new cCraneBase(owner);
    case OBJECT_TYPE_SNAKE:
        return new cSnake(owner);
    case OBJECT_TYPE_LIFTBASE:
        return new cLiftbase(owner);
    case OBJECT_TYPE_AIRPORT:
        return new cAirport(owner);
    default:
        return nullptr;
    }
}
