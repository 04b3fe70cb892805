// The fire spread of fire levels: burning barriers, buildings and plots
// light what they touch once a period, and people or animals next to a new
// fire lose the level.

#include <algorithm>
#include <cmath>

#include "objects/buildings/barrier.h"
#include "objects/buildings/build.h"
#include "objects/buildings/build_place.h"
#include "objects/buildings/goaf.h"
#include "objects/buildings/shop_coefficients.h"
#include "objects/units/man.h"
#include "rules/magic_widget.h"

using qim::vec2;

namespace {

// The timer and the markers advance by this fixed step per call, so ProcessFireDiffusion must run
// once per tick to keep real time.
const float kTick = cObject::kTickSeconds;
// Two objects touch for the fire within this factor of their radii.
const float kTouchFactor = 1.2f;
const float kMarkerSeconds = 5.0f;
// An animal taken away by a helicopter.
const int32_t kAnimalLifted = 7;
const int32_t kBurnableTypes[] = {OBJECT_TYPE_BARRIER, OBJECT_TYPE_BUILD, OBJECT_TYPE_BUILD_PLACE, 0};
// Plots are not lit by name. LightNamedFires casts whatever is not a barrier to cBuild, so a
// further type here needs a branch of its own there.
const int32_t kNamedFireTypes[] = {OBJECT_TYPE_BARRIER, OBJECT_TYPE_BUILD, 0};

// A prefix test: "fire" and "fire2" match, while an empty or shorter name simply does not.
bool NamedFire(const cObject* object) { return object->GetName().compare(0, 4, "fire") == 0; }

// Half the larger side of the current frame.
float FireRadius(const cObject* object) {
    const qim::sRectF r = object->GetRect(-1);
    return std::max(r.width, r.height) / 2.0f;
}

bool Touch(const cObject* a, const cObject* b) {
    // With radii of 40 and 30 the objects touch up to a distance of 1.2 * 70 = 84, so a small gap
    // between them still counts.
    const float d = std::sqrt(vec2::Subtract(a->GetPosition(), b->GetPosition()).LengthSquared());
    return d <= kTouchFactor * (FireRadius(a) + FireRadius(b));
}

// The three roles of each burnable kind.
bool IsBurning(cObject* object) {
    switch (object->GetType()) {
    case OBJECT_TYPE_BARRIER:
        return static_cast<cBarrier*>(object)->IsBurning();
    case OBJECT_TYPE_BUILD:
        return static_cast<cBuild*>(object)->IsBurning();
    case OBJECT_TYPE_BUILD_PLACE:
        return static_cast<cBuildPlace*>(object)->IsBurning();
    default:
        return false;
    }
}

// The type decides both the cast and the question asked; an object of another type never catches
// fire. A new burnable kind needs a case here, in IsBurning and in SetOnFire, besides its entry in
// kBurnableTypes.
bool CanCatchFire(cObject* object) {
    switch (object->GetType()) {
    case OBJECT_TYPE_BARRIER:
        return static_cast<cBarrier*>(object)->CanCatchFire();
    case OBJECT_TYPE_BUILD:
        return static_cast<cBuild*>(object)->IsReadyForOrderB();
    case OBJECT_TYPE_BUILD_PLACE:
        return static_cast<cBuildPlace*>(object)->IsFreeForBuilding();
    default:
        return false;
    }
}

void SetOnFire(cObject* object) {
    switch (object->GetType()) {
    case OBJECT_TYPE_BARRIER:
        static_cast<cBarrier*>(object)->SetOnFire();
        break;
    case OBJECT_TYPE_BUILD:
        static_cast<cBuild*>(object)->SetOnFire();
        break;
    case OBJECT_TYPE_BUILD_PLACE:
        static_cast<cBuildPlace*>(object)->SetOnFire();
        break;
    default:
        break;
    }
}

// Nobody works on a burning object: a unit putting it out keeps it from
// spreading.
bool IsWorkedOn(cObject* object) {
    cGameObject* game = object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(object) : nullptr;
    return game && game->IsWorking();
}

// The first object of the kind on the units' layer, not in the state, that
// touches the fire.
cObject* FirstTouching(const cBaseWidget& level, int32_t kind, int32_t skippedState, cObject* fire) {
    // Skipping a state leaves out units that are out of the fire's reach although still on the
    // layer, such as carried people.
    for (cObject* object : level.FindObjectsKindOf(kind, OBJECT_LAYER_UNITS))
        if (object->GetState() != skippedState && Touch(object, fire))
            return object;
    return nullptr;
}

} // namespace

// Runs the markers first, so that they expire even while the spread itself is held up. The first
// tick lights the named fires and arms the timer; later ticks count it down, and each time it
// finishes the fire leaps once.
void cMagicWidget::ProcessFireDiffusion(float period, bool includeBuildings, bool checkVictims) {
    const float effective = period * GetBonusCoeff(SHOP_FIRE_SPREAD);
    StepFireMarkers();
    if (m_Script.m_bFirstTick) {
        m_Script.m_bFirstTick = false;
        // A separate flag from the first tick's, so that setting m_bFirstTick again rearms the
        // timer without lighting the named fires a second time.
        if (!m_Script.m_bNamedFiresLit) {
            m_Script.m_bNamedFiresLit = true;
            LightNamedFires(includeBuildings);
        }
        m_Fire.m_FireTimer.m_fSpeed = 1.0f;
        m_Fire.m_FireTimer.Reset(0.0f);
        // The only place where the period reaches the timer: a different period or bonus in later
        // calls has no effect until the first-tick branch runs again.
        m_Fire.m_FireTimer.SetTarget(effective);
        return;
    }
    // Nor does it creep on while the player reads a tutorial text.
    if (m_bWaitingForFirstOrder || IsTutorialTextShown())
        return;
    if (m_Fire.m_FireTimer.Update(kTick) != qim::TWEEN_FINISHED)
        return;
    m_Fire.m_FireTimer.Restart();
    SpreadFire(includeBuildings, checkVictims);
}

void cMagicWidget::LightNamedFires(bool includeBuildings) {
    for (cObject* object : FindObjectsByTypes(kNamedFireTypes, -1)) {
        if (!NamedFire(object))
            continue;
        if (object->GetType() == OBJECT_TYPE_BARRIER)
            static_cast<cBarrier*>(object)->SetOnFire();
        else if (includeBuildings)
            static_cast<cBuild*>(object)->SetOnFire();
    }
    // Named ruins are lit whatever includeBuildings says. They are not among the burnable types,
    // so SpreadFire does not take them as a source.
    for (cObject* wreck : FindObjectsByType(OBJECT_TYPE_GOAF, -1))
        if (NamedFire(wreck))
            if (cGoaf* ruin = dynamic_cast<cGoaf*>(wreck))
                ruin->SetOnFire();
}

// Makes one leap of the fire. Targets are collected before any is lit, so a leap goes one object
// far: in a row A, B, C with A burning and only neighbours touching, B catches now and C a period
// later. A target touched by two fires is listed twice, so the steps below must bear meeting it
// again.
void cMagicWidget::SpreadFire(bool includeBuildings, bool checkVictims) {
    const ObjectList candidates =
        includeBuildings ? FindObjectsByTypes(kBurnableTypes, -1) : FindObjectsByType(OBJECT_TYPE_BARRIER, -1);
    ObjectList fires;
    for (cObject* source : candidates) {
        if (!IsBurning(source) || IsWorkedOn(source))
            continue;
        for (cObject* other : candidates)
            if (other != source && CanCatchFire(other) && Touch(source, other))
                fires.push_back(other);
    }
    const bool warn = checkVictims && GetLevelName() == "623";
    for (cObject* fire : fires) {
        SetOnFire(fire);
        if (warn)
            MarkPeopleInFiresWay(fire, candidates);
    }
    // Only objects lit in this leap are checked, not older fires. Each hit overwrites the fail
    // text, so with a person and an animal beside the same fire the animal's reason stays.
    if (checkVictims)
        for (cObject* fire : fires) {
            if (FirstTouching(*this, OBJECT_TYPE_MAN, UNIT_CARRIED, fire))
                SetFailText("GameOver_PeopleInFire");
            if (FirstTouching(*this, OBJECT_TYPE_ANIMAL, kAnimalLifted, fire))
                SetFailText("GameOver_AnimalInFire");
        }
    // Counts older fires as well as new ones: three burning buildings and two just lit make the
    // five needed. Without includeBuildings the candidates are all barriers and the count stays 0.
    int burningBuildings = 0;
    for (cObject* object : candidates)
        if (object->GetType() != OBJECT_TYPE_BARRIER && IsBurning(object))
            ++burningBuildings;
    if (burningBuildings >= kBurningForAchievement)
        UnlockLevelAchievement("achieve_012");
}

// Looks one leap ahead: from the object just lit to those it could light next, and from these to
// the people waiting for a helicopter beside them. A person near two such objects gets two
// markers.
void cMagicWidget::MarkPeopleInFiresWay(cObject* lit, const ObjectList& candidates) {
    const ObjectList people = FindObjectsByType(OBJECT_TYPE_PERSON, -1);
    for (cObject* next : candidates) {
        if (next == lit || !CanCatchFire(next) || !Touch(lit, next))
            continue;
        for (cObject* person : people)
            if (person->GetState() == UNIT_AWAIT_HELICOPTER && Touch(person, next)) {
                const vec2 p = person->GetPosition();
                const int32_t id = m_Effects.m_Highlights.Add("highlight", 0, p.x, p.y);
                m_Fire.m_vFireMarkers.push_back(std::make_pair(id, kMarkerSeconds));
            }
    }
}

void cMagicWidget::StepFireMarkers() {
    // The highlight is stopped before its entry is erased, because the entry holds the id needed
    // to stop it. Both passes use the same test, so no marker is dropped while still showing.
    for (auto& marker : m_Fire.m_vFireMarkers)
        if ((marker.second -= kTick) <= 0.0f)
            m_Effects.m_Highlights.Stop(marker.first);
    m_Fire.m_vFireMarkers.erase(std::remove_if(m_Fire.m_vFireMarkers.begin(), m_Fire.m_vFireMarkers.end(),
                                               [](const std::pair<int32_t, float>& m) { return m.second <= 0.0f; }),
                                m_Fire.m_vFireMarkers.end());
}
