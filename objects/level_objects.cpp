#include "objects/level_objects.h"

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
    case OBJECT_TYPE_ANIMAL:
        return new cAnimal(owner);
    case OBJECT_TYPE_ITEM:
        return new cItem(owner);
    case OBJECT_TYPE_WORKER_BASE:
        return new cWorkerBase(owner);
    case OBJECT_TYPE_HELICOPTER:
        return new cHelicopter(owner);
    case OBJECT_TYPE_HELIPORT:
        return new cHeliport(owner);
    case OBJECT_TYPE_BOAT:
        return new cBoat(owner);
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
    case OBJECT_TYPE_MEDIC_PLACE_PLANE:
        return new cMedicPlacePlane(owner);
    case OBJECT_TYPE_PLANE:
        return new cPlane(owner);
    case OBJECT_TYPE_DELIVER_PLACE_PLANE:
        return new cDeliverPlacePlane(owner);
    case OBJECT_TYPE_TERMINAL:
        return new cTerminal(owner);
    case OBJECT_TYPE_TRAIN:
        return new cTrain(owner);
    case OBJECT_TYPE_TAP:
        return new cTap(owner);
    case OBJECT_TYPE_GENERATOR:
        return new cGenerator(owner);
    case OBJECT_TYPE_CROWD:
        return new cCrowd(owner);
    case OBJECT_TYPE_BUILD_PLACE:
        return new cBuildPlace(owner);
    case OBJECT_TYPE_BONFIRE:
        return new cBonfire(owner);
    case OBJECT_TYPE_BONUS:
        return new cBonus(owner);
    case OBJECT_TYPE_FINISH_BASE:
        return new cFinishBase(owner);
    case OBJECT_TYPE_BEACON:
        return new cBeacon(owner);
    case OBJECT_TYPE_OFFROAD:
        return new cOffroad(owner);
    case OBJECT_TYPE_DIRTY_WATER:
        return new cDirtyWater(owner);
    case OBJECT_TYPE_TRIGGER:
        return new cTrigger(owner);
    case OBJECT_TYPE_GARAGE:
        return new cGarage(owner);
    case OBJECT_TYPE_KENNEL:
        return new cKennel(owner);
    case OBJECT_TYPE_RESCUE_DOG:
        return new cRescueDog(owner);
    case OBJECT_TYPE_CRANE:
        return new cCrane(owner);
    case OBJECT_TYPE_GOAF:
        return new cGoaf(owner);
    case OBJECT_TYPE_CRANE_BASE:
        return new cCraneBase(owner);
    case OBJECT_TYPE_LIFT:
        return new cLift(owner);
    case OBJECT_TYPE_SNAKE:
        return new cSnake(owner);
    case OBJECT_TYPE_LIFTBASE:
        return new cLiftbase(owner);
    case OBJECT_TYPE_TRANSFORMATOR:
        return new cTransformator(owner);
    case OBJECT_TYPE_LIGHTHOUSE:
        return new cLighthouse(owner);
    case OBJECT_TYPE_BATSFLOCK:
        return new cBatsflock(owner);
    case OBJECT_TYPE_COLLECTIBLE:
        return new cCollectible(owner);
    case OBJECT_TYPE_AIRPORT:
        return new cAirport(owner);
    default:
        return nullptr;
    }
}
