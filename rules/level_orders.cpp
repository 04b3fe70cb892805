// The player's orders: a click on an object becomes a paid job, opens the
// build or upgrade menu, or explains in the object's hint why nothing can be
// done; every tick each waiting job goes to the nearest unit of its kind that
// can take it; a right click calls back what has not really started.

#include <algorithm>
#include <cmath>

#include "app/middle_services.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/text_dictionary.h"
#include "objects/buildings/barrier.h"
#include "objects/buildings/bonfire.h"
#include "objects/buildings/build.h"
#include "objects/buildings/generator.h"
#include "objects/units/man.h"
#include "objects/vehicles/helicopter.h"
#include "objects/vehicles/lift.h"
#include "objects/vehicles/plane.h"
#include "platform/host/host.h"
#include "platform/host/messages.h"
#include "rules/magic_widget.h"
#include "scene/hud_messages.h"

using qim::vec2;

namespace {

// Points of a previewed route this near the unit it starts from are left out.
const int kPreviewTrim = 35;
// A route point this much further than an obstacle's radius passes it by.
const float kObstacleReach = 40.0f;
// The developer's completion click works an object this many times at most.
const int kCompletionSteps = 101;

// The unit kinds whose blocked routes are previewed.
bool PreviewsRoute(int32_t type) {
    switch (type) {
    case OBJECT_TYPE_WORKER:
    case OBJECT_TYPE_MEDIC:
    case OBJECT_TYPE_COP:
    case OBJECT_TYPE_FIREFIGHTER:
    case OBJECT_TYPE_OFFROAD:
    case OBJECT_TYPE_RESCUE_DOG:
    case OBJECT_TYPE_CRANE:
        return true;
    default:
        return false;
    }
}

std::string Text(const char* key) { return qim::GetLocalizedText(key); }

// The build and upgrade menus open over the heads-up display, which stays:
// through the window manager itself, not the application's ShowWindow,
// which closes every other window first.
void ShowMenu(const char* name) {
    if (qim::g_pGame && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->ShowWindow(name);
}

} // namespace

// Runs a click through gates first, then by the object's action status. Every path returns 0, so a
// caller learns nothing from the result. What the player sees comes from a menu, a queued job, a
// route preview or the hint gathered along the way and shown at the end.
int cMagicWidget::OnObjectClick(cObject* clicked) {
    // The wait counts only until its elapsed time reaches its duration, so a finished wait no
    // longer blocks clicks even if the flag is still set.
    const bool meteorsAwaited =
        m_Meteors.m_bMeteorWait && m_Meteors.m_MeteorWait.m_fElapsed < m_Meteors.m_MeteorWait.m_fDuration;
    // The null and kind checks must stay ahead of the static_cast below, which does no checking of
    // its own.
    if (IsTrembling() || IsMeteorShowerActive() || meteorsAwaited || !clicked ||
        !clicked->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
        return 0;
    if (!TutorialLetsClickThrough(clicked))
        return 0;
    cGameObject* object = static_cast<cGameObject*>(clicked);
    const int32_t hit = object->HitTest(GetCursorWorldPosition());

    // GetAsyncKeyState sets the top bit while a key is down, which makes the returned value
    // negative.
    if (GetMiddleServices()->GetDeveloperFlag() != 0 && plat::GetAsyncKeyState(plat::VK_LSHIFT) < 0) {
        // Work is called directly, without a job or a unit, until the object reports idle. The cap
        // keeps an object that never does so from hanging the game.
        for (int i = 0; i < kCompletionSteps && object->Work(1.0f) != WORK_IDLE; ++i) {}
        return 0;
    }
    // A click on a burning bonfire lets its feeder go.
    if (cBonfire* bonfire = object->GetType() == OBJECT_TYPE_BONFIRE ? dynamic_cast<cBonfire*>(object) : nullptr) {
        // An unlit bonfire falls through and is ordered like any other object.
        if (bonfire->IsLit()) {
            bonfire->ReleaseFeeder();
            return 0;
        }
    }

    const int32_t need = object->GetNeededUnitType();
    std::string hint;
    // In single mode the lack of a free unit is reported before the action status is looked at, so
    // it hides a blocked path or a missing price.
    if (IsSingleMode() && !HasFreeUnitFor(object)) {
        hint = GetNeedMoreHint(object);
    } else {
        // GetBuildingLevel gives -1 for anything that is not a house, so level 0 is already
        // upgradable while other buildings go straight to QueueJob.
        const bool upgradable =
            need == OBJECT_TYPE_WORKER && object->IsKindOf(OBJECT_TYPE_BUILD) && GetBuildingLevel(object) >= 0;
        switch (object->GetActionStatus()) {
        case ACTION_POSSIBLE:
            // A build place and an upgradable house queue nothing here. The click only records the
            // target and opens the menu.
            if (need == OBJECT_TYPE_WORKER && object->IsKindOf(OBJECT_TYPE_BUILD_PLACE)) {
                m_Orders.m_pBuildMenuTarget = object;
                ShowMenu("build");
            } else if (upgradable) {
                m_Orders.m_pBuildMenuTarget = object;
                ShowMenu("build_update");
            } else {
                QueueJob(object, hit, need);
            }
            break;
        case ACTION_NO_ROUTE:
            if (PreviewsRoute(need))
                PreviewBlockedPath(object, need);
            hint = Text("PathIsBlocked");
            // The refusal stands while the obstacle does; the player learns
            // that the way opens by itself.
            if (IsWayBeingCleared(object, need))
                hint += "\n" + Text("PathOpensWhenCleared");
            else if (HelpedPersonInTheWay(object, need))
                hint = Text("PathOpensWhenHelped");
            break;
        // An upgrade the player cannot afford still opens its menu, while any other object answers
        // with the list of what is lacking.
        case ACTION_TOO_EXPENSIVE:
            if (upgradable) {
                m_Orders.m_pBuildMenuTarget = object;
                ShowMenu("build_update");
            } else {
                hint = ShortfallHint(object);
            }
            break;
        case ACTION_NO_UNIT_FREE:
            hint = GetNeedMoreHint(object);
            break;
        case ACTION_REFUSED_IN_DARK:
            hint = Text("ObjectNotUnderLight");
            break;
        case 5:
            hint = Text("PathToDynamiteIsBlocked");
            break;
        case ACTION_ONLY_AT_NIGHT:
            hint = Text("GeneratorOnlyAtNight");
            break;
        case ACTION_ALL_PLACES_TAKEN:
            hint = Text("HelpIsOnTheWay");
            break;
        default:
            // Nothing to order (-1) or a silent refusal (6): the object's
            // own hint says why, where it has one.
            hint = object->GetHintText();
            break;
        }
    }
    // An empty hint means the click was carried out, or that the object had nothing to say, and no
    // hint is shown.
    if (!hint.empty())
        ShowObjectHint(object, hint, kClickHintSeconds);
    return 0;
}

// Returns -1 for null, for another type and for an object of the house type that is not a cBuild.
// Callers test for a level of at least 0.
int32_t cMagicWidget::GetBuildingLevel(cGameObject* building) {
    if (!building || building->GetType() != OBJECT_TYPE_BUILD)
        return -1;
    // The type alone does not make a house: only a cBuild keeps a level.
    const cBuild* build = dynamic_cast<const cBuild*>(building);
    return build ? build->GetLevelNumber() : -1;
}

std::string cMagicWidget::ShortfallHint(cGameObject* object) {
    // A generator is refused for what a cycle of it costs.
    const cGenerator* generator = dynamic_cast<const cGenerator*>(object);
    // The shortfall serves twice: the level window gets it through the message, and the hint
    // spells it out as text.
    const ResourceAmounts shortfall =
        m_Resources.GetShortfall(generator ? generator->GetCyclePrice() : object->GetPrice());
    // The message carries the address of a local, so a receiver must read the amounts during the
    // call and not keep the pointer.
    if (qim::g_pGame && qim::g_pGame->m_pGUI)
        qim::g_pGame->m_pGUI->SendMessage("level", HUD_MSG_RESOURCES, 0, reinterpret_cast<intptr_t>(&shortfall));
    return Text("NeedMore") + ": " + shortfall.ToText(true);
}

// Gathers the obstacles somebody is working on, has reached or is heading for, then checks whether
// the route to the object passes one of them. Work on an obstacle elsewhere on the map therefore
// does not change the hint.
bool cMagicWidget::IsWayBeingCleared(cGameObject* object, int32_t unitType) {
    std::vector<cGameObject*> cleared;
    for (cObject* candidate : FindObjectsByType(OBJECT_TYPE_BARRIER, -1)) {
        cGameObject* obstacle = candidate->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? static_cast<cGameObject*>(candidate)
                                                                              : nullptr;
        // An opened barrier is no longer in the way, even if units are still counted at it.
        const bool opened =
            obstacle && dynamic_cast<const cBarrier*>(candidate) && obstacle->GetState() == BARRIER_OPENED;
        if (obstacle && !opened &&
            (obstacle->IsWorking() || obstacle->GetArrived() > 0 || obstacle->GetOnTheWay() > 0))
            cleared.push_back(obstacle);
    }
    // Leaving here spares the path search when no obstacle is being dealt with.
    if (cleared.empty())
        return false;
    cGameObject* found = nullptr;
    const PointList path = FindPathToNearest(object, &found, unitType, true, false, CanTakeOrderFilter, -1, true);
    for (cGameObject* obstacle : cleared) {
        const vec2 at = obstacle->GetPosition();
        // With a radius of 30 the reach is 70: a route point 70 away counts as passing the
        // obstacle, one 71 away does not.
        const float reach = obstacle->GetRadius() + kObstacleReach;
        for (const vec2& point : path)
            if (std::hypot(point.x - at.x, point.y - at.y) <= reach)
                return true;
    }
    return false;
}

// The counterpart of IsWayBeingCleared for people: finds one who needs a unit, has one present or
// coming, and stands by the route. The click handler asks only after no obstacle matched, and uses
// the result as a yes or no.
cGameObject* cMagicWidget::HelpedPersonInTheWay(cGameObject* object, int32_t unitType) {
    std::vector<cGameObject*> helped;
    for (cObject* candidate : FindObjectsKindOf(OBJECT_TYPE_MAN, -1)) {
        // The clicked object is left out, since the route ends at it and would match it as its own
        // obstacle.
        cGameObject* person = candidate != object && candidate->IsKindOf(OBJECT_TYPE_GAME_OBJECT)
                                  ? static_cast<cGameObject*>(candidate)
                                  : nullptr;
        if (person && person->GetNeededUnitType() != 0 && (person->GetArrived() > 0 || person->GetOnTheWay() > 0))
            helped.push_back(person);
    }
    if (helped.empty())
        return nullptr;
    cGameObject* found = nullptr;
    const PointList path = FindPathToNearest(object, &found, unitType, true, false, CanTakeOrderFilter, -1, true);
    for (cGameObject* person : helped) {
        const vec2 at = person->GetPosition();
        const float reach = person->GetRadius() + kObstacleReach;
        for (const vec2& point : path)
            if (std::hypot(point.x - at.x, point.y - at.y) <= reach)
                return person;
    }
    return nullptr;
}

// Finds a route to the object, turns it to start at the unit, trims the points under the unit and
// stores the rest with the index where it is first blocked. Each early return after the record is
// cleared leaves no preview.
void cMagicWidget::PreviewBlockedPath(cGameObject* object, int32_t unitType) {
    cGameObject* found = nullptr;
    PointList path = FindPathToNearest(object, &found, unitType, true, false, CanTakeOrderFilter, -1, true);
    // When no unit gives a route in normal mode, the search is repeated from the base type of the
    // first unit that has one, with an empty filter in place of CanTakeOrderFilter. Only that
    // first unit is tried.
    if (path.empty() && IsNormalMode()) {
        for (cObject* candidate : FindObjectsByType(unitType, -1)) {
            cMan* unit = AsMan(candidate);
            if (unit && unit->GetBaseType() != 0) {
                found = nullptr;
                path = FindPathToNearest(object, &found, unit->GetBaseType(), true, false, ObjectFilter(), -1, true);
                break;
            }
        }
    }
    sPathPreview& preview = GetMiddleServices()->GetPathPreviewRecord();
    // Cleared before the checks, so a click that finds no route also removes the previous preview.
    preview.m_vPoints.clear();
    if (path.size() < 2 || !found)
        return;
    std::reverse(path.begin(), path.end());
    // The first points stand at the unit (or its home) itself.
    const vec2 origin = found->GetPosition();
    auto nearOrigin = [&](const vec2& p) {
        // The distance is cut to a whole number before the comparison: 34.9 becomes 34 and is
        // trimmed, 35.0 is kept unless the unit's radius is larger.
        const float distance = std::sqrt(vec2::Subtract(p, origin).LengthSquared());
        return static_cast<int>(distance) < kPreviewTrim || found->GetRadius() > distance;
    };
    if (nearOrigin(path[0]))
        path.erase(path.begin());
    if (path.size() > 1 && nearOrigin(path[1]))
        path.erase(path.begin() + 1);
    if (path.size() < 2)
        return;
    // Starts at the last index for a route with no occupied point. Of five points with the third
    // occupied the result is 2, the number of points before the block; with none occupied it is 4.
    int32_t firstBlocked = static_cast<int32_t>(path.size()) - 1;
    if (m_pRoad)
        for (size_t i = 0; i < path.size(); ++i)
            if (m_pRoad->IsOccupied(m_pRoad->FindNearestPoint(path[i]))) {
                firstBlocked = static_cast<int32_t>(i);
                break;
            }
    preview.m_vPoints = path;
    preview.m_iFreeCount = firstBlocked;
    // Restarting from zero gives each new preview its full time, even when an earlier one is still
    // running.
    m_Orders.m_PathPreviewTimer.Reset(0.0f);
    m_Orders.m_PathPreviewTimer.SetTarget(kPathPreviewSeconds);
}

// Answers 2 for a null object and when no helicopter or lift qualifies, 1 when one does, and 1 for
// planes without looking at them. Other kinds return whatever CanReachAnyOfType finds among units
// on duty.
int cMagicWidget::GetUnitAvailability(cGameObject* object) {
    if (!object)
        return 2;
    const int32_t need = object->GetNeededUnitType();
    switch (need) {
    case OBJECT_TYPE_HELICOPTER:
        for (cObject* helicopter : FindObjectsByType(OBJECT_TYPE_HELICOPTER, -1))
            if (helicopter->GetState() != HELI_WAITING)
                return 1;
        return 2;
    case OBJECT_TYPE_PLANE:
        return 1;
    case OBJECT_TYPE_LIFT:
        for (cObject* lift : FindObjectsKindOf(OBJECT_TYPE_LIFT, -1)) {
            cMan* unit = AsMan(lift);
            if (unit && (unit->GetHome() || unit->GetState() == UNIT_GOING_OUT))
                return 1;
        }
        return 2;
    default:
        return CanReachAnyOfType(object, need, IsBlockingObject(object), true, IsOnDutyFilter, -1);
    }
}

// Not a pure test: a unit still on its way out is sent home by the call. A job without a unit can
// be dropped freely; one whose unit is past going out stays, except for a lift that is already
// returning.
bool cMagicWidget::IsJobCancelled(const LevelJob& job) {
    if (!job.m_pUnit)
        return true;
    if (job.m_pUnit->IsKindOf(OBJECT_TYPE_MAN) && job.m_pUnit->GetState() == UNIT_GOING_OUT) {
        if (cMan* unit = AsMan(job.m_pUnit))
            unit->GoHome();
        return true;
    }
    return job.m_pUnit->IsKindOf(OBJECT_TYPE_LIFT) && job.m_pUnit->GetState() == UNIT_RETURNING;
}

// Offers each job without a unit to the dispatcher of its kind. A dispatcher that finds nobody
// leaves m_pUnit null, so the job is tried again on the next call.
void cMagicWidget::ProcessJobs() {
    // A snapshot: a unit sent off may give up a job of its own at once.
    const std::vector<std::shared_ptr<LevelJob>> jobs(m_Jobs.begin(), m_Jobs.end());
    // If this number changes during a dispatch, the loop stops at once and touches no further job
    // of the snapshot.
    const uint32_t generation = GetClearGeneration();
    for (const std::shared_ptr<LevelJob>& job : jobs) {
        // The shared pointers keep a removed job's record alive, but the lookup in m_Jobs is what
        // stops a job given up during this pass from being dispatched.
        if (job->m_pUnit || !job->m_pObject || std::find(m_Jobs.begin(), m_Jobs.end(), job) == m_Jobs.end())
            continue;
        switch (job->m_iUnitType) {
        case OBJECT_TYPE_HELICOPTER:
            DispatchHelicopterJob(job);
            break;
        case OBJECT_TYPE_PLANE:
            DispatchPlaneJob(job);
            break;
        case OBJECT_TYPE_LIFT:
            DispatchLiftJob(job);
            break;
        default:
            DispatchWalkingJob(job);
            break;
        }
        if (generation != GetClearGeneration())
            return;
    }
}

// Takes the first parked helicopter without an order, in list order and regardless of distance.
// The unit is written into the job before the message goes out, so the receiver finds the record
// complete.
void cMagicWidget::DispatchHelicopterJob(const std::shared_ptr<LevelJob>& job) {
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_HELICOPTER, -1)) {
        cHelicopter* helicopter = dynamic_cast<cHelicopter*>(object);
        if (!helicopter || helicopter->GetState() != HELI_PARKED || helicopter->GetOrder())
            continue;
        job->m_pUnit = helicopter;
        helicopter->OnMessage(OBJECT_MSG_JOB_ASSIGNED, reinterpret_cast<intptr_t>(job.get()));
        helicopter->SetOrder(job);
        return;
    }
}

void cMagicWidget::DispatchPlaneJob(const std::shared_ptr<LevelJob>& job) {
    for (cObject* object : FindObjectsByType(OBJECT_TYPE_PLANE, -1)) {
        cPlane* plane = dynamic_cast<cPlane*>(object);
        if (!plane || plane->GetState() != PLANE_IDLE)
            continue;
        job->m_pUnit = plane;
        plane->OnMessage(OBJECT_MSG_JOB_ASSIGNED, reinterpret_cast<intptr_t>(job.get()));
        // The plane is given only the object to fly to, whereas the helicopter and the lift also
        // hold on to the job.
        plane->FlyTo(job->m_pObject);
        return;
    }
}

void cMagicWidget::DispatchLiftJob(const std::shared_ptr<LevelJob>& job) {
    for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_LIFT, -1)) {
        cLift* lift = dynamic_cast<cLift*>(object);
        if (!lift || !lift->CanTakeOrder())
            continue;
        job->m_pUnit = lift;
        lift->OnMessage(OBJECT_MSG_JOB_ASSIGNED, reinterpret_cast<intptr_t>(job.get()));
        lift->TakeOrder(job);
        return;
    }
}

// Unlike the vehicle dispatchers, this one lets the path search choose the unit, and the same
// search supplies the route it walks.
void cMagicWidget::DispatchWalkingJob(const std::shared_ptr<LevelJob>& job) {
    cGameObject* found = nullptr;
    PointList path = FindPathToNearest(job->m_pObject, &found, job->m_iUnitType, IsBlockingObject(job->m_pObject),
                                       false, CanTakeOrderFilter, -1, false);
    cMan* unit = AsMan(found);
    // Without a unit the job is left untouched and keeps waiting.
    if (!unit)
        return;
    // The search runs from the object outwards, so the route is turned round to lead from the unit
    // to the object.
    std::reverse(path.begin(), path.end());
    job->m_pUnit = unit;
    unit->OnMessage(OBJECT_MSG_JOB_ASSIGNED, reinterpret_cast<intptr_t>(job.get()));
    unit->SendTo(path, job);
}

// Looks only at the units' own state and ignores whether a path exists. A null object gives type 0
// and goes through the default branch.
bool cMagicWidget::HasFreeUnitFor(cGameObject* object) {
    const int32_t need = object ? object->GetNeededUnitType() : 0;
    switch (need) {
    case OBJECT_TYPE_HELICOPTER:
    case OBJECT_TYPE_PLANE:
        // The two kinds name their free state differently, and the int conversions give both
        // constants one type for the comparison.
        for (cObject* vehicle : FindObjectsKindOf(need, -1))
            if (vehicle->GetState() == (need == OBJECT_TYPE_PLANE ? int{PLANE_IDLE} : int{HELI_PARKED}))
                return true;
        return false;
    default:
        for (cObject* candidate : FindObjectsKindOf(need, -1)) {
            cMan* unit = candidate->IsKindOf(OBJECT_TYPE_MAN) ? AsMan(candidate) : nullptr;
            if (unit && unit->CanTakeOrder())
                return true;
        }
        return false;
    }
}

// Stricter than HasFreeUnitFor for walking units: one must be at home or waiting and also able to
// reach the object. Helicopters, planes and lifts get the plain check.
bool cMagicWidget::HasIdleUnitFor(cGameObject* object) {
    const int32_t need = object ? object->GetNeededUnitType() : 0;
    if (need == OBJECT_TYPE_HELICOPTER || need == OBJECT_TYPE_PLANE || need == OBJECT_TYPE_LIFT)
        return HasFreeUnitFor(object);
    for (cObject* candidate : FindObjectsKindOf(need, -1)) {
        cMan* unit = candidate->IsKindOf(OBJECT_TYPE_MAN) ? AsMan(candidate) : nullptr;
        if (unit && (unit->GetState() == UNIT_AT_HOME || unit->GetState() == UNIT_WAITING) &&
            CanReach(unit, object, false, IsBlockingObject(object)))
            return true;
    }
    return false;
}

// Returns false without changing the person when there is no finish base to be found.
bool cMagicWidget::SendToFinishBase(cMan* person) {
    if (!person)
        return false;
    cGameObject* found = nullptr;
    const PointList path =
        FindPathToNearest(person, &found, OBJECT_TYPE_FINISH_BASE, false, false, ObjectFilter(), -1, false);
    if (!found)
        return false;
    // The search started from the person, so this path already runs the right way and is not
    // reversed. The base becomes the home the person returns to.
    person->SetPath(path);
    person->SetState(UNIT_RETURNING);
    person->SetHome(found);
    return true;
}

// A null object, or a kind with no case here such as a plane, gets the text about workers.
std::string cMagicWidget::GetNeedMoreHint(cGameObject* object) {
    switch (object ? object->GetNeededUnitType() : 0) {
    case OBJECT_TYPE_HELICOPTER:
        return Text("NeedMoreHelicopters");
    case OBJECT_TYPE_BOAT:
        return Text("NeedMoreBoats");
    case OBJECT_TYPE_MEDIC:
        return Text("NeedMoreMedics");
    case OBJECT_TYPE_COP:
        return Text("NeedMoreCops");
    case OBJECT_TYPE_FIREFIGHTER:
        return Text("NeedMoreFirefighters");
    case OBJECT_TYPE_OFFROAD:
        return Text("NeedMoreOffroads");
    case OBJECT_TYPE_RESCUE_DOG:
        return Text("NeedMoreRescueDogs");
    case OBJECT_TYPE_CRANE:
        return Text("NeedMoreCranes");
    case OBJECT_TYPE_LIFT:
        return Text("NeedMoreLifts");
    default:
        return Text("NeedMoreWorkers");
    }
}
