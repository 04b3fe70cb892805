// The level's road queries: objects turned into road points, the road's
// searches, and paths whose ends touch the objects.

#include <map>

#include "scene/level_widget.h"

using qim::vec2;

namespace {

// An entry point this close to the path's end adds nothing.
const float kEndDistanceSquared = 4.0f;

// Compares squares, so no root is needed: points must lie more than 2 units apart. A gap of (2, 0)
// gives 4 and is still near; (1.5, 1.5) gives 4.5 and is far.
bool IsFar(const vec2& a, const vec2& b) { return vec2::Subtract(a, b).LengthSquared() > kEndDistanceSquared; }

IndexList RoadNodesOf(cGameObject* object) { return object ? object->GetRoadNodes() : IndexList(); }

} // namespace

int32_t cLevelWidget::PassFlags(bool startOccupied, bool goalOccupied) {
    return (startOccupied ? ROAD_PASS_START_OCCUPIED : 0) | (goalOccupied ? ROAD_PASS_GOAL_OCCUPIED : 0);
}

// Gathers the road nodes of the matching objects into two parallel lists: owners[i] is the object
// that stands at points[i]. The map leaves each point in the result once, in ascending order.
void cLevelWidget::CollectCandidatePoints(int32_t type, const ObjectFilter& filter, int layer, IndexList& points,
                                          std::vector<cGameObject*>& owners) {
    std::map<int32_t, cGameObject*> map;
    for (cObject* object : FindObjectsKindOf(type, layer)) {
        if (!object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
            continue;
        cGameObject* candidate = dynamic_cast<cGameObject*>(object);
        if (!candidate || (filter && !filter(candidate)))
            continue;
        // A node shared by two candidates keeps the one visited last.
        for (int32_t index : candidate->GetRoadNodes())
            map[index] = candidate;
    }
    points.clear();
    owners.clear();
    for (const auto& entry : map) {
        points.push_back(entry.first);
        owners.push_back(entry.second);
    }
}

// Answers 2 when no candidate has a road node, 1 when one of their nodes is connected with the
// start, and 0 when none is or there is no road. Callers must therefore not read the result as a
// plain bool.
int cLevelWidget::CanReachAnyOfType(cGameObject* from, int32_t type, bool startOccupied, bool goalOccupied,
                                    const ObjectFilter& filter, int layer) {
    IndexList points;
    std::vector<cGameObject*> owners;
    CollectCandidatePoints(type, filter, layer, points, owners);
    // Tested before the road, so a level without a road still answers 2 when nothing matches.
    if (points.empty())
        return 2;
    if (!m_pRoad)
        return 0;
    return m_pRoad->IsConnected(RoadNodesOf(from), points, PassFlags(startOccupied, goalOccupied)) ? 1 : 0;
}

bool cLevelWidget::CanReach(cGameObject* from, cGameObject* to, bool startOccupied, bool goalOccupied) {
    return m_pRoad && m_pRoad->IsConnected(RoadNodesOf(from), RoadNodesOf(to), PassFlags(startOccupied, goalOccupied));
}

// The ends are added only after a successful search, so a failed one never yields a path made of
// entry points alone.
PointList cLevelWidget::FindPath(cGameObject* from, cGameObject* to, bool startOccupied, bool goalOccupied) {
    PointList path;
    if (m_pRoad && m_pRoad->FindPath(path, RoadNodesOf(from), RoadNodesOf(to), PassFlags(startOccupied, goalOccupied),
                                     nullptr) != cRoad::kNoPoint)
        AddPathEnds(path, from, to);
    return path;
}

PointList cLevelWidget::FindPathToNearest(cGameObject* from, cGameObject** found, int32_t type, bool startOccupied,
                                          bool goalOccupied, const ObjectFilter& filter, int layer,
                                          bool ignoreObstacles) {
    PointList path;
    // Cleared first, so that each early return below leaves the caller with null instead of an old
    // object.
    if (found)
        *found = nullptr;
    IndexList points;
    std::vector<cGameObject*> owners;
    CollectCandidatePoints(type, filter, layer, points, owners);
    if (!m_pRoad)
        return path;
    const int32_t flags = PassFlags(startOccupied, goalOccupied) | (ignoreObstacles ? ROAD_PASS_IGNORE_OBSTACLES : 0);
    const int goal = m_pRoad->FindPath(path, RoadNodesOf(from), points, flags, nullptr);
    if (goal == cRoad::kNoPoint)
        return path;
    cGameObject* reached = nullptr;
    // The search names only the road point it reached; the parallel lists turn that back into its
    // object. Points are unique here, so at most one entry matches.
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i] == goal)
            reached = owners[i];
    AddPathEnds(path, from, reached);
    if (found)
        *found = reached;
    return path;
}

// The limits arrive largest first but go to the road smallest first; mind the order when changing
// either call.
PointList cLevelWidget::FindPathToRoadPoint(cGameObject* from, int largest, int smallest) {
    PointList path;
    if (m_pRoad && m_pRoad->FindRandomPath(path, RoadNodesOf(from), smallest, largest) != cRoad::kNoPoint)
        AddPathEnds(path, from, nullptr);
    return path;
}

PointList cLevelWidget::FindPathToPoint(cGameObject* from, const vec2& point, bool startOccupied, bool goalOccupied) {
    PointList path;
    if (!m_pRoad)
        return path;
    const IndexList goal(1, GetNearestRoadPoint(point));
    if (m_pRoad->FindPath(path, RoadNodesOf(from), goal, PassFlags(startOccupied, goalOccupied), nullptr) ==
        cRoad::kNoPoint)
        return path;
    // No target object is given, so only the start gets an entry point. The exact point then
    // follows the last road point however close the two are.
    AddPathEnds(path, from, nullptr);
    path.push_back(point);
    return path;
}

IndexList cLevelWidget::GetRoadPoints(cObject* object) {
    IndexList points;
    if (m_pRoad)
        m_pRoad->GetObjectPoints(points, object);
    return points;
}

int cLevelWidget::GetNearestRoadPoint(const vec2& point) { return m_pRoad ? m_pRoad->FindNearestPoint(point) : 0; }

// Without a road the result is the origin, not the point that was given.
vec2 cLevelWidget::SnapToRoad(const vec2& point) {
    return m_pRoad ? m_pRoad->GetPoint(m_pRoad->FindNearestPoint(point)) : vec2{0.0f, 0.0f};
}

void cLevelWidget::AttachToRoad(cGameObject* object) {
    if (!object || !m_pRoad)
        return;
    // A reference to the object's own list, so the changes below are made in the object itself.
    IndexList& points = object->GetRoadPointList();
    m_pRoad->GetObjectPoints(points, object);
    // An object that covers no road point is tied to the nearest one, so that searches from or to
    // it still have a node. A road without points leaves the list empty.
    if (points.empty() && m_pRoad->GetPointCount() > 0)
        points.push_back(m_pRoad->FindNearestPoint(object->GetPosition()));
}

// Extends the path in place with the entry points of either object; a null object leaves its end
// alone. The start goes first, and the order matters for an empty path: the start's entry becomes
// its only point, and the target's entry is then chosen from there and added only if it is more
// than 2 units away.
void cLevelWidget::AddPathEnds(PointList& path, cGameObject* from, cGameObject* to) {
    if (from) {
        if (path.empty()) {
            path.push_back(from->GetEntryPoint(to ? to->GetPosition() : from->GetPosition(), to));
        } else {
            const vec2 entry = from->GetEntryPoint(path.front(), to);
            if (IsFar(entry, path.front()))
                path.insert(path.begin(), entry);
        }
    }
    if (to) {
        if (path.empty()) {
            path.push_back(to->GetEntryPoint(from ? from->GetPosition() : to->GetPosition(), from));
        } else {
            const vec2 entry = to->GetEntryPoint(path.back(), from);
            if (IsFar(entry, path.back()))
                path.push_back(entry);
        }
    }
}

void cLevelWidget::InvalidateReachability() {
    for (cObject* object : FindObjectsKindOf(OBJECT_TYPE_GAME_OBJECT, -1))
        if (cGameObject* game = dynamic_cast<cGameObject*>(object))
            game->InvalidateReachability();
}

// The road's occupancy is renewed before the object's own points are looked up again. Objects that
// are not game objects only occupy; they hold no point list to refresh here.
void cLevelWidget::OnObjectMoved(cObject* object) {
    if (!m_pRoad || !object)
        return;
    m_pRoad->Occupy(object);
    if (object->IsKindOf(OBJECT_TYPE_GAME_OBJECT))
        if (cGameObject* game = dynamic_cast<cGameObject*>(object))
            AttachToRoad(game);
}

void cLevelWidget::RemoveFromRoad(cObject* object) {
    if (m_pRoad)
        m_pRoad->Vacate(object);
}
