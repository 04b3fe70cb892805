/*
 * Builds the orders of a scripted play as plain values: each click starts from one common form,
 * which the other builders extend with a priority, a condition or a menu control. The conditions
 * are closures that keep their own arguments and are handed the level at each call, so they hold
 * no object between calls. Those that go by name share one lookup, which gives null for a missing
 * object.
 */
#include "tests/rules/newcomer_scripts.h"

#include <cstdlib>

#include "objects/buildings/deliver_place.h"
#include "objects/units/crowd.h"
#include "rules/magic_widget.h"

namespace qim_test {

namespace {

// Long enough for a worker to come back from the far end of a level, for a
// road to open and for a fire to be put out.
const float kTriesFor = 120.0f;

cGameObject* Named(cMagicWidget& level, const std::string& name) {
    cObject* object = FindScriptedObject(level, name);
    // The kind check makes the static_cast valid; an object of another kind counts as missing.
    return object && object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(object) : nullptr;
}

std::function<bool(cMagicWidget&)> Needs(const char* object, int unitType) {
    // Copied into a string so that the closure does not depend on the caller's pointer.
    const std::string name = object;
    return [name, unitType](cMagicWidget& level) {
        cGameObject* found = Named(level, name);
        return found && found->GetNeededUnitType() == unitType;
    };
}

} // namespace

sScriptedClick Order(const char* object) { return sScriptedClick{0.0f, object, 0, kTriesFor}; }

sScriptedClick First(const char* object) {
    sScriptedClick click = Order(object);
    click.m_bFirst = true;
    return click;
}

sScriptedClick OrderWhen(const char* object, std::function<bool(cMagicWidget&)> when) {
    sScriptedClick click = Order(object);
    click.m_fnWhen = std::move(when);
    return click;
}

sScriptedClick MenuOrder(const char* object, const char* control) {
    sScriptedClick click = Order(object);
    click.m_sControl = control;
    return click;
}

bool IsNight(cMagicWidget& level) { return level.IsNightActive(); }

bool IsDay(cMagicWidget& level) { return !level.IsNightActive(); }

std::function<bool(cMagicWidget&)> Exists(const char* object) {
    const std::string name = object;
    return [name](cMagicWidget& level) { return Named(level, name) != nullptr; };
}

std::function<bool(cMagicWidget&)> Robbed(const char* object) { return Needs(object, OBJECT_TYPE_COP); }

std::function<bool(cMagicWidget&)> Burning(const char* object) { return Needs(object, OBJECT_TYPE_FIREFIGHTER); }

} // namespace qim_test

namespace qim_test {

tClickScript AndFightFires(tClickScript orders, int count) {
    // The added orders are identical, each with its own tries; a count of zero or less adds none.
    for (int i = 0; i < count; ++i)
        orders.push_back(OrderWhen(kFire, Exists(kFire)));
    return orders;
}

std::function<bool(cMagicWidget&)> CrowdOf(int members) {
    return [members](cMagicWidget& level) {
        // Crowds are not added up: two of three people do not meet CrowdOf(5).
        for (cObject* object : level.FindObjectsByType(OBJECT_TYPE_CROWD, -1))
            if (cCrowd* crowd = dynamic_cast<cCrowd*>(object))
                if (crowd->GetCrowdMemberCount() >= members)
                    return true;
        return false;
    };
}

std::function<bool(cMagicWidget&)> CureBelow(float seconds) {
    return [seconds](cMagicWidget& level) {
        for (cObject* object : level.FindObjectsByType(OBJECT_TYPE_MEDIC_PLACE_PLANE, -1))
            if (const cMedicPlacePlane* place = dynamic_cast<const cMedicPlacePlane*>(object))
                if (place->GetTimeLeft() <= seconds)
                    return true;
        // Without a medic place the condition is false, whatever the limit; exactly the limit left
        // counts as true.
        return false;
    };
}

} // namespace qim_test
