/*
 * Turns the condition names of tutorial steps into tests that can be run on a step. One table
 * pairs each name with its function, and both the lookup and the list of names walk that table.
 * The tests read the step's target or search the level through the current magic widget, mostly by
 * way of a few small helpers that accept a null object. Some tests also write to the step, moving
 * its arrow to another object or control, so they depend on being called again with the same step.
 * IsBuildDone changes the target object itself.
 */
#include "rules/training_conditions.h"

#include <vector>

#include "app/gui_lookup.h"
#include "app/middle_services.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/deliver_place.h"
#include "objects/buildings/generator.h"
#include "objects/item_side.h"
#include "objects/units/man.h"
#include "objects/vehicles/plane.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"

namespace {

// The step's target as a game object, or null when there is none or it is of another type. The
// type check is what makes the static cast valid, so callers only need to test for null.
cGameObject* TargetGame(const TrainingStep& step) {
    cObject* target = step.m_pTargetObject;
    return target && target->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(target) : nullptr;
}

bool IsOfType(const cObject* object, int type) { return object && object->IsKindOf(type); }

// Marked means that the object's on-the-way count is above zero. Null and objects that are not
// game objects count as unmarked.
bool IsMarked(const cObject* object) {
    return object && object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) &&
           static_cast<const cGameObject*>(object)->GetOnTheWay() > 0;
}

// An object that is not an item side never counts as appeared, whatever its state.
bool IsAppeared(cObject* object) {
    cItemSide* item = AsItemSide(object);
    return item && item->IsPresent();
}

// With an empty kind, one marked object of the type is enough; otherwise its kind must match
// exactly as well.
bool AnyMarked(int type, const std::string& kind = std::string()) {
    cMagicWidget* level = GetMagicWidget();
    if (!level)
        return false;
    for (cObject* object : level->FindObjectsKindOf(type, -1))
        if ((kind.empty() || object->GetKind() == kind) && IsMarked(object))
            return true;
    return false;
}

bool IsWindowShown(const char* name) {
    return qim::g_pGame && qim::g_pGame->m_pGUI && qim::g_pGame->m_pGUI->IsWindowShown(name);
}

bool IsNight() {
    cMagicWidget* level = GetMagicWidget();
    return level && level->IsNightActive();
}

// Gives -1 for null and for anything that is not a building, so a test for 0 or more rejects those
// together with buildings whose own level number is negative.
int32_t BuildingLevel(cObject* object) {
    cBuild* building = AsBuild(object);
    return building ? building->GetLevelNumber() : -1;
}

bool IsObjectAvailable(TrainingStep& step) {
    cGameObject* target = TargetGame(step);
    if (!target || target->GetActionStatus() != ACTION_POSSIBLE)
        return false;
    // An item must have appeared as well as allow its action; for other objects the possible
    // action is enough.
    return !target->IsKindOf(OBJECT_TYPE_ITEM) || IsAppeared(target);
}

bool IsTargetMarked(TrainingStep& step) { return IsMarked(step.m_pTargetObject); }

bool IsBonfireWorking(const cObject* object) {
    return IsOfType(object, OBJECT_TYPE_BONFIRE) && static_cast<const cGameObject*>(object)->IsWorking();
}

// True as soon as the target is marked, before the fire works. The marked half does not look at
// the type, so it also holds for a target that is not a bonfire.
bool IsBonfireStarted(TrainingStep& step) {
    return IsMarked(step.m_pTargetObject) || IsBonfireWorking(step.m_pTargetObject);
}

// Not the plain opposite of IsBonfireStarted: a target that is no bonfire fails here, and a
// bonfire that is marked but not yet working passes both tests.
bool IsBonfireStoped(TrainingStep& step) {
    return IsOfType(step.m_pTargetObject, OBJECT_TYPE_BONFIRE) && !IsBonfireWorking(step.m_pTargetObject);
}

bool IsPlaneOnLand(TrainingStep&) {
    cMagicWidget* level = GetMagicWidget();
    cObject* plane = level ? level->FindPlane() : nullptr;
    return plane && plane->GetState() == PLANE_ON_GROUND;
}

bool IsGeneratorStarted(TrainingStep& step) {
    cObject* target = step.m_pTargetObject;
    // The type alone is not enough: a target of the generator type with another kind does not
    // pass, even while running.
    return IsOfType(target, OBJECT_TYPE_GENERATOR) && target->GetKind() == "generator" &&
           target->GetState() == GENERATOR_RUNNING;
}

// The arrow goes from the plot to the sawmill's button of the build menu,
// and the step is done once the house it leads to is ordered.
bool IsHouseFinished602(TrainingStep& step) {
    // First stage: once the build window opens over the plot, the arrow moves to the button.
    // Clearing the target object is also the memory of this stage, since the test below only runs
    // when it is null.
    if (IsOfType(step.m_pTargetObject, OBJECT_TYPE_BUILD_PLACE) && IsWindowShown("build")) {
        step.m_pTargetObject = nullptr;
        step.m_pTargetControl = FindControl("build", "bt_sawmill", true);
        return false;
    }
    if (!step.m_pTargetObject)
        return IsMarked(FindLevelObject("builds", std::string(), OBJECT_TYPE_BUILD));
    return false;
}

// Works in two stages over repeated calls. While the target is a plot, it waits until that is
// built and then moves the arrow to the building named "upgrade". From then on it waits until that
// building is at level 0 and the level has the resources for its price.
bool IsUpgradeStarted607(TrainingStep& step) {
    cGameObject* target = TargetGame(step);
    if (!target || target->GetActionStatus() != ACTION_POSSIBLE)
        return false;
    if (target->IsKindOf(OBJECT_TYPE_BUILD_PLACE) && static_cast<cBuildPlace*>(target)->IsBuilt()) {
        step.m_pTargetObject = FindLevelObject("upgrade", std::string(), OBJECT_TYPE_BUILD);
        return false;
    }
    // Only level 0 passes; a building at level 1 or one that is still at -1 keeps the step
    // waiting.
    if (BuildingLevel(target) == 0) {
        cMagicWidget* level = GetMagicWidget();
        return level && level->HasResources(target->GetPrice());
    }
    return false;
}

// Follows the player in and out of the upgrade window. While it is open the arrow points at its
// button; when it is closed without an order the arrow returns to the building. The step ends once
// the building is marked, or when no sawmill of that name is found.
bool IsUpgradeFinished607(TrainingStep& step) {
    if (IsWindowShown("build_update")) {
        // The button is looked up only while the step has no control, not again on each call with
        // the window open. Closing the window clears the control below, so a reopened window is
        // looked up afresh.
        if (!step.m_pTargetControl) {
            step.m_pTargetObject = nullptr;
            step.m_pTargetControl = FindControl("build_update", "update", true);
        }
        return false;
    }
    cObject* building = FindLevelObject("upgrade", "sawmill", OBJECT_TYPE_BUILD);
    if (!building || IsMarked(building))
        return true;
    step.m_pTargetControl = nullptr;
    step.m_pTargetObject = building;
    return false;
}

// The cure at the medic place is getting short: under 30 s left.
bool IsTemperatureHigh(TrainingStep& step) {
    // The cast gives null for a missing target as well as for one of another class, so both answer
    // false.
    const cMedicPlacePlane* place = dynamic_cast<const cMedicPlacePlane*>(step.m_pTargetObject);
    return place && place->GetTimeLeft() < 30.0f;
}

// The bonfire is warm enough that its people need no more wood for now.
bool IsBonfireNotNeed(TrainingStep& step) {
    const cBonfire* bonfire = dynamic_cast<const cBonfire*>(step.m_pTargetObject);
    return bonfire && bonfire->GetTemperature() >= 0.9f;
}

struct sNamedCondition {
    const char* m_pName;
    TrainingCondition m_fnTest;
};

// Built on the first call and kept from then on. The names are matched letter for letter, so
// spellings such as "IsBonfireStoped" must stay as the scripts have them. A new condition needs
// its own name, because the lookup takes the first entry that fits.
const std::vector<sNamedCondition>& Conditions() {
    static const std::vector<sNamedCondition> s_Conditions = {
        {"IsObjectAvailable", IsObjectAvailable},
        {"IsTargetMarked", IsTargetMarked},
        {"IsOffroadGoing",
         [](TrainingStep&) {
             // With no name and no kind, the search goes by type alone and only the first offroad
             // found is tested.
             cObject* offroad = FindLevelObject(std::string(), std::string(), OBJECT_TYPE_OFFROAD);
             return offroad && offroad->GetState() == UNIT_GOING_OUT;
         }},
        {"IsSomeAnimalMarked", [](TrainingStep&) { return AnyMarked(OBJECT_TYPE_ANIMAL); }},
        {"IsBuildDone",
         [](TrainingStep& step) {
             cObject* target = step.m_pTargetObject;
             // A plot is judged by the building that stands on it, and one without a building is
             // not done. Any other target falls through to the test of its own level.
             if (IsOfType(target, OBJECT_TYPE_BUILD_PLACE)) {
                 cBuild* building = static_cast<cBuildPlace*>(target)->GetBuilding();
                 return building && building->GetLevelNumber() >= 0;
             }
             // Built or upgraded, it may be the target of a later step.
             if (cGameObject* game = TargetGame(step))
                 game->SetAvailable(true);
             return BuildingLevel(target) >= 0;
         }},
        {"IsTargetMarkedOrWorking",
         [](TrainingStep& step) {
             // Also counts those that have arrived, so the condition does not drop back to false
             // when the on-the-way count returns to zero on arrival.
             cGameObject* target = TargetGame(step);
             return target && (target->GetOnTheWay() > 0 || target->GetArrived() > 0);
         }},
        {"IsSomeFishMarked", [](TrainingStep&) { return AnyMarked(OBJECT_TYPE_ITEM, "boat_food"); }},
        {"IsFishVisible",
         [](TrainingStep& step) {
             cObject* target = step.m_pTargetObject;
             return target && target->GetKind() == "boat_food" && IsAppeared(target);
         }},
        {"IsBarrierDynamiteAvailable",
         [](TrainingStep&) {
             cObject* barrier = FindLevelObject("barrier_before", std::string(), OBJECT_TYPE_BARRIER);
             return barrier && barrier->GetState() == BARRIER_OPENED;
         }},
        {"IsSomePersonMarked", [](TrainingStep&) { return AnyMarked(OBJECT_TYPE_PERSON); }},
        {"IsBarrierInFire",
         [](TrainingStep& step) {
             cObject* target = step.m_pTargetObject;
             return IsOfType(target, OBJECT_TYPE_BARRIER) && static_cast<cBarrier*>(target)->IsBurning();
         }},
        {"IsNotNightAndBonfireStarted", [](TrainingStep& step) { return !IsNight() && IsBonfireStarted(step); }},
        {"IsNightAndBonfireStoped",
         [](TrainingStep& step) { return IsObjectAvailable(step) && IsNight() && IsBonfireStoped(step); }},
        {"IsBonfireStoped", IsBonfireStoped},
        {"IsBonfireStarted", IsBonfireStarted},
        {"HaveFreePerson",
         [](TrainingStep&) {
             cMagicWidget* level = GetMagicWidget();
             if (!level)
                 return false;
             for (cObject* object : level->FindObjectsKindOf(OBJECT_TYPE_PERSON, -1))
                 if (cMan* person = AsMan(object))
                     if (person->IsOnDuty())
                         return true;
             return false;
         }},
        {"IsHouseFinished602", IsHouseFinished602},
        {"IsGameModeTimed",
         [](TrainingStep&) { return GetMiddleServices()->ReadProfileValue({"game_mode"}).m_sText != "relax"; }},
        {"IsBuildDoneAndAvailable",
         [](TrainingStep& step) {
             // Unlike IsBuildDone, this wants the building itself as the target: a plot fails, and
             // the target's availability is left as it is.
             return IsOfType(step.m_pTargetObject, OBJECT_TYPE_BUILD) && BuildingLevel(step.m_pTargetObject) >= 0;
         }},
        {"IsIconBoneTutorialTime",
         [](TrainingStep& step) {
             // The search for "dog1" runs on a copy, so the arrow of the real step stays where it
             // is.
             TrainingStep copy = step;
             copy.m_pTargetObject = nullptr;
             copy.FindTargetObject("dog1");
             return IsMarked(copy.m_pTargetObject);
         }},
        {"IsUpgradeStarted607", IsUpgradeStarted607},
        {"IsUpgradeFinished607", IsUpgradeFinished607},
        {"IsTemperatureHigh", IsTemperatureHigh},
        {"IsBonfireNotNeed", IsBonfireNotNeed},
        {"IsNight", [](TrainingStep&) { return IsNight(); }},
        {"IsPlaneOnLand", IsPlaneOnLand},
        {"IsGeneratorStarted", IsGeneratorStarted},
        {"IsPlaneOnLandAndGeneratorStarted",
         [](TrainingStep& step) { return IsPlaneOnLand(step) && IsGeneratorStarted(step); }},
    };
    return s_Conditions;
}

} // namespace

TrainingCondition FindTrainingCondition(const std::string& name) {
    for (const sNamedCondition& condition : Conditions())
        if (name == condition.m_pName)
            return condition.m_fnTest;
    // An empty condition tells the caller that the name is unknown, so it has to be checked before
    // it is called.
    return TrainingCondition();
}

std::vector<std::string> TrainingConditionNames() {
    std::vector<std::string> names;
    for (const sNamedCondition& condition : Conditions())
        names.push_back(condition.m_pName);
    return names;
}

// Just one search is made, by the most specific thing given, and there is no fallback to the next
// one. A name that is not found gives null even if objects of the kind or type exist.
cObject* FindLevelObject(const std::string& name, const std::string& kind, int type) {
    cMagicWidget* level = GetMagicWidget();
    if (!level)
        return nullptr;
    const ObjectList candidates = !name.empty()   ? level->FindObjectsByName(name, -1)
                                  : !kind.empty() ? level->FindObjectsByKind(kind, -1)
                                                  : level->FindObjectsKindOf(type, -1);
    // The search used one criterion, so the others are checked here: for "upgrade" with "sawmill",
    // objects come by name, and those of another kind or type are passed over.
    for (cObject* object : candidates)
        if ((kind.empty() || object->GetKind() == kind) && object->IsKindOf(type))
            return object;
    return nullptr;
}
