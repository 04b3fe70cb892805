// The count of every task kind: the level screen's answer to the recount of
// the level widget. Nothing is stored here.

#include <string>

#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/generator.h"
#include "objects/effects/batsflock.h"
#include "objects/effects/dirty_water.h"
#include "objects/item_side.h"
#include "objects/units/animal.h"
#include "objects/units/man.h"
#include "objects/units/marauder.h"
#include "objects/vehicles/plane.h"
#include "objects/vehicles/train.h"
#include "rules/magic_widget.h"
#include "scene/node.h"

namespace {

// The layer argument of the searches in this file: a task counts objects wherever they are.
const int32_t kAllLayers = -1;
// Beyond this x a plane has left the screen.
const float kScreenRight = 1366.0f;

// A text shorter than the prefix is simply no match, and an empty prefix matches everything.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

template <class Test>
int32_t CountIf(const ObjectList& list, Test test) {
    int32_t n = 0;
    for (cObject* object : list)
        n += test(object) ? 1 : 0;
    return n;
}

} // namespace

// The tests run from broad to narrow: kind, tag and level, and last whether the unit is on duty.
bool cMagicWidget::CountsAsPerson(cObject* object) const {
    // The people of the level, not the player's own units: a rescue task's
    // number is the people it asks to save.
    if (!object->IsKindOf(OBJECT_TYPE_PERSON))
        return false;
    const std::string& level = GetLevelName();
    const std::string tag = object->GetTag();
    // A person tagged "healthy" is counted by the OBJECT_TYPE_MEDIC task instead. On levels 628
    // and 659 nobody counts here.
    if (tag == "sick" || tag == "healthy" || level == "628" || level == "659")
        return false;
    if (level == "621" && tag != "heli")
        return false;
    cMan* unit = AsMan(object);
    return unit && unit->IsOnDuty();
}

// The subtype chooses the source: the five resource names read the player's stock, the rest look
// at items on the level. An unknown subtype gives 0.
int32_t cMagicWidget::CountResourceTask(const std::string& sub) const {
    static const char* const kNames[] = {"food", "wood", "money", "gas", "bone"};
    // The index is cast to ResourceKind, so the names must stay in the order of that enum; "money"
    // stands for the value 2.
    for (int i = 0; i < 5; ++i)
        if (sub == kNames[i])
            return m_Resources.Get(static_cast<ResourceKind>(i));
    const ObjectList items = FindObjectsKindOf(OBJECT_TYPE_ITEM, kAllLayers);
    // The whole subtype has to equal the item's kind; the prefix only selects this rule.
    if (StartsWith(sub, "find"))
        return CountIf(items, [&](cObject* o) { return o->GetKind() == sub && IsItemPresent(o); });
    if (sub == "boat_food")
        return CountIf(items, [](cObject* o) { return o->GetKind() == "boat_food" && o->GetTag() == "fish_received"; });
    // All or nothing, unlike "boat_food", which counts each received item. With two of three
    // pieces received the answer is 0, with all three it is 1, and with no such item it is 0.
    if (sub == "boat_wood") {
        bool any = false;
        for (cObject* o : items) {
            if (o->GetKind() != "boat_wood")
                continue;
            if (o->GetTag() != "wood_received")
                return 0;
            any = true;
        }
        return any ? 1 : 0;
    }
    return 0;
}

// Buildings, building plots and barriers are searched in turn, and the first fire found ends the
// search.
bool cMagicWidget::AnythingBurns() const {
    for (cObject* o : FindObjectsKindOf(OBJECT_TYPE_BUILD, kAllLayers))
        if (cBuild* build = AsBuild(o))
            if (build->IsBurning())
                return true;
    for (cObject* o : FindObjectsKindOf(OBJECT_TYPE_BUILD_PLACE, kAllLayers))
        if (cBuildPlace* place = dynamic_cast<cBuildPlace*>(o))
            if (place->IsBurning())
                return true;
    for (cObject* o : FindObjectsKindOf(OBJECT_TYPE_BARRIER, kAllLayers))
        if (cBarrier* barrier = dynamic_cast<cBarrier*>(o))
            if (barrier->IsBurning())
                return true;
    return false;
}

// Looks at the first train only; a level without one is not through. The comparison suits a track
// that ends on the right.
bool cMagicWidget::IsTrainThrough() const {
    const ObjectList trains = FindObjectsByType(OBJECT_TYPE_TRAIN, kAllLayers);
    const cTrain* train = trains.empty() ? nullptr : dynamic_cast<const cTrain*>(trains.front());
    return train && train->GetPosition().x >= train->GetTrackEnd().x;
}

// Uses the ground point, not the drawn position, and an x of exactly 1366 is not gone yet. Without
// a plane the result is false.
bool cMagicWidget::IsPlaneGone() const {
    const cPlane* plane = dynamic_cast<const cPlane*>(FindPlane());
    return plane && plane->GetGroundPoint().x > kScreenRight;
}

bool cMagicWidget::IsSwarmDriven() const {
    // Keeps a level without a "tech" generator from counting as done. One generator with an
    // unfinished linked object fails the whole task, while one with nothing linked passes.
    bool any = false;
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_GENERATOR, kAllLayers)) {
        const cGenerator* generator = dynamic_cast<const cGenerator*>(object);
        if (!generator || object->GetKind() != "tech")
            continue;
        any = true;
        for (const cGameObject* linked : generator->GetLinked())
            if (linked->GetTag() != "swarm_done")
                return false;
    }
    return any;
}

bool cMagicWidget::IsExitReachable() {
    // The exit is looked up in the current level widget if there is one, but the base and the path
    // come from this object.
    cLevelWidget* current = GetMagicWidget() ? GetMagicWidget() : this;
    const ObjectList exits = current->FindObjectsByName("exit", kAllLayers);
    if (exits.empty() || !exits.front()->IsKindOf(OBJECT_TYPE_NODE))
        return false;
    cObject* base = FindWorkerBase();
    if (!base)
        return false;
    // An empty path means that no way leads from the base to the exit.
    return !FindPathToPoint(static_cast<cGameObject*>(base), exits.front()->GetPosition(), false, false).empty();
}

// Most task types reuse an object type id, though what is counted may be of another type; the
// TASK_ values cover the rest. Goals that are simply met or not answer 1 or 0, so they compare
// with a wanted number like the counts do. Everything is counted afresh on each call, so progress
// can also fall. An unknown type gives 0.
int32_t cMagicWidget::GetTaskProgress(const LevelTask& task) {
    const std::string& sub = task.m_sSubType;
    auto byType = [&](int32_t type) { return FindObjectsByType(type, kAllLayers); };
    auto kindOf = [&](int32_t type) { return FindObjectsKindOf(type, kAllLayers); };
    // The state is captured by value because the returned test outlives this call; a reference to
    // the parameter would dangle.
    auto inState = [](int state) { return [state](cObject* o) { return o->GetState() == state; }; };
    auto tagged = [](const char* tag) { return [tag](cObject* o) { return o->GetTag() == tag; }; };
    auto built = [](cObject* o) {
        cBuild* build = AsBuild(o);
        return build && build->IsBuilt();
    };
    // Driven off once chased and no longer on the run: one that stands in
    // the way, robs, runs about in panic or still flees is not.
    auto drivenOff = [](cObject* o) {
        const cHostileUnit* hostile = dynamic_cast<const cHostileUnit*>(o);
        return hostile && hostile->IsDrivenOff();
    };
    switch (task.m_iType) {
    // m_iFlag is the lowest level that counts: with 2, buildings of levels 1, 2 and 3 give 2. An
    // empty subtype accepts any kind.
    case OBJECT_TYPE_BUILD:
        return CountIf(byType(OBJECT_TYPE_BUILD), [&](cObject* o) {
            cBuild* build = AsBuild(o);
            return build && (sub.empty() || o->GetKind() == sub) && build->GetLevelNumber() >= task.m_iFlag;
        });
    case OBJECT_TYPE_MAN:
        return CountIf(kindOf(OBJECT_TYPE_MAN), [&](cObject* o) { return CountsAsPerson(o); });
    case OBJECT_TYPE_ANIMAL:
        return CountIf(byType(OBJECT_TYPE_ANIMAL), inState(ANIMAL_RESCUED));
    case OBJECT_TYPE_ITEM:
        return CountResourceTask(sub);
    case OBJECT_TYPE_PERSON:
        return CountIf(byType(OBJECT_TYPE_PERSON),
                       [](cObject* o) { return o->GetKind() == "evacuate" && o->GetState() == UNIT_CARRIED; });
    // Counts the people tagged "healthy", not the medics.
    case OBJECT_TYPE_MEDIC:
        return CountIf(kindOf(OBJECT_TYPE_MAN), tagged("healthy"));
    case OBJECT_TYPE_MARAUDER:
        return CountIf(byType(OBJECT_TYPE_MARAUDER), drivenOff);
    case OBJECT_TYPE_SNAKE:
        return CountIf(byType(OBJECT_TYPE_SNAKE), drivenOff);
    case OBJECT_TYPE_TAP:
        return CountIf(byType(OBJECT_TYPE_TAP), [&](cObject* o) {
            if (o->GetState() != TAP_CLOSED)
                return false;
            // For "oil", a closed tap that has a name counts only if some object of that name is
            // of kind "oil". A tap without a name cannot be checked this way and counts as it is.
            if (sub != "oil" || o->GetName().empty())
                return true;
            for (cObject* same : FindObjectsByName(o->GetName(), kAllLayers))
                if (same->GetKind() == "oil")
                    return true;
            return false;
        });
    // Only the first seven characters of the kind are compared, so variants that differ after them
    // count together. A subtype longer than seven characters cannot match.
    case OBJECT_TYPE_BONUS:
        return CountIf(byType(OBJECT_TYPE_BONUS),
                       [&](cObject* o) { return o->GetKind().substr(0, 7) == sub && IsItemPresent(o); });
    // The count of remaining overlays is turned around: none left gives 1, and one or more gives
    // 0. A level that has no such overlay is therefore done at once.
    case OBJECT_TYPE_DIRTY_WATER:
        // No overlay named for the water is still there or fading.
        return CountIf(byType(OBJECT_TYPE_DIRTY_WATER),
                       [](cObject* o) {
                           // The length test must come first: for a shorter name, size() - 5 would
                           // wrap to a huge position and compare would throw. An overlay with
                           // alpha 0 and fade speed 0 adds up to 0 and no longer counts.
                           const std::string name = o->GetName();
                           const cDirtyWater* water = dynamic_cast<const cDirtyWater*>(o);
                           return name.size() >= 5 && name.compare(name.size() - 5, 5, "water") == 0 && water &&
                                  water->GetAlpha() + water->GetFadeSpeed() != 0.0f;
                       }) == 0
                   ? 1
                   : 0;
    case OBJECT_TYPE_GARAGE:
        return CountIf(byType(OBJECT_TYPE_GARAGE), built);
    // The kinds "goaf_8" and "goaf_9" form one group, asked for as "goaf_8"; an empty subtype
    // counts the others. Both look for state 0, and any other subtype gives 0.
    case OBJECT_TYPE_GOAF: {
        const ObjectList wrecks = byType(OBJECT_TYPE_GOAF);
        auto wreck89 = [](cObject* o) { return o->GetKind() == "goaf_8" || o->GetKind() == "goaf_9"; };
        if (sub.empty())
            return CountIf(wrecks, [&](cObject* o) { return o->GetState() == 0 && !wreck89(o); });
        if (sub == "goaf_8")
            return CountIf(wrecks, [&](cObject* o) { return o->GetState() == 0 && wreck89(o); });
        return 0;
    }
    // The progress is read from the barriers tagged "crane_done", not from the cranes.
    case OBJECT_TYPE_CRANE:
        return CountIf(kindOf(OBJECT_TYPE_BARRIER), tagged("crane_done"));
    case OBJECT_TYPE_LIFTBASE:
        return CountIf(byType(OBJECT_TYPE_LIFTBASE), built);
    case OBJECT_TYPE_COLLECTIBLE:
        return CountIf(byType(OBJECT_TYPE_COLLECTIBLE), [](cObject* o) { return IsItemPresent(o); });
    case OBJECT_TYPE_TRANSFORMATOR:
        return CountIf(byType(OBJECT_TYPE_TRANSFORMATOR), inState(POWER_ON));
    case OBJECT_TYPE_BATSFLOCK:
        return CountIf(byType(OBJECT_TYPE_BATSFLOCK),
                       [](cObject* o) { return o->GetState() == BATS_FLYING || o->GetState() == BATS_GONE; });
    case OBJECT_TYPE_AIRPORT:
        return CountIf(kindOf(OBJECT_TYPE_AIRPORT), [&](cObject* o) { return o->GetKind() == sub && built(o); });
    case TASK_ALL_FIRES_OUT:
        return AnythingBurns() ? 0 : 1;
    case TASK_EXIT_REACHED:
        return IsExitReachable() ? 1 : 0;
    case TASK_LIFT_EVACUATED:
        return CountIf(kindOf(OBJECT_TYPE_MAN), tagged("lift_evacuated"));
    case TASK_BOAT_EVACUATED:
        return CountIf(kindOf(OBJECT_TYPE_MAN), tagged("boat_evacuated"));
    // People and cargo add up: two tagged people and one present item whose kind starts with
    // "offroad" and whose tag is "offroad" give 3.
    case TASK_OFFROAD_EVACUATED:
        return CountIf(kindOf(OBJECT_TYPE_MAN), tagged("offroad_evacuated")) +
               CountIf(kindOf(OBJECT_TYPE_ITEM), [](cObject* o) {
                   return StartsWith(o->GetKind(), "offroad") && o->GetTag() == "offroad" && IsItemPresent(o);
               });
    case TASK_TRAIN_THROUGH:
        return IsTrainThrough() ? 1 : 0;
    case TASK_PLANE_GONE:
        return IsPlaneGone() ? 1 : 0;
    case TASK_SWARM_DONE:
        return IsSwarmDriven() ? 1 : 0;
    default:
        return 0;
    }
}
