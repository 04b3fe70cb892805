/*
 * Keeps the points of a road, links those close to each other into a graph and answers path and
 * occupancy questions over it. Editing methods change only the point list; BuildGraph must follow,
 * since it gives each node the index of its point and the path methods use the two
 * interchangeably. SearchWithFlags sets the pass flags and hands the road data to the graph, whose
 * parent links FindPath then turns into positions. Objects block points through Occupy, which
 * enters them in occupant lists, and release them through Vacate.
 */
#include "scene/road.h"

#include <algorithm>
#include <cmath>

#include "app/middle_services.h"
#include "scene/game_object.h"
#include "scene/level_file.h"
#include "scene/scene_widget.h"

using qim::sRectF;
using qim::vec2;

namespace {

const int kPointReserve = 256;
const size_t kRouteReserve = 128;
const int kDiscSegments = 18;
const float kTwoPi = 6.2831855f;
const sRectF kWholeTexture = {0.0f, 0.0f, 1.0f, 1.0f};

float DistanceSquared(const vec2& a, const vec2& b) { return vec2::Subtract(a, b).LengthSquared(); }

// Whether the disc of the point radius around p touches the rectangle: the
// nearest point of the rectangle lies within the radius (so beyond a corner
// only the corner's own neighbourhood counts).
bool DiscTouchesRect(const vec2& p, const sRectF& r) {
    const float nx = std::min(std::max(p.x, r.x), r.x + r.width);
    const float ny = std::min(std::max(p.y, r.y), r.y + r.height);
    return DistanceSquared(p, vec2{nx, ny}) <= cRoad::kPointRadiusSquared;
}

// Points exactly on the border are outside, unlike in DiscTouchesRect, where touching is enough.
bool StrictlyInside(const vec2& p, const sRectF& r) {
    return p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
}

bool Contains(const IndexList& list, int32_t index) { return std::find(list.begin(), list.end(), index) != list.end(); }

} // namespace

cRoadGameData::cRoadGameData() : m_iPassFlags(0) { m_vPoints.reserve(kPointReserve); }

// Obstacle test for the graph searches, steered by m_iPassFlags. An index without a point counts
// as free.
bool cRoadGameData::IsBlocked(int point) {
    if (m_iPassFlags & ROAD_PASS_IGNORE_OBSTACLES)
        return false;
    if (point < 0 || point >= static_cast<int>(m_vPoints.size()))
        return false;
    // An occupied start or goal can be let through, so an object standing on its own start point
    // does not block itself. The marks tell the two ends apart from the points between them.
    if (m_iPassFlags & (ROAD_PASS_GOAL_OCCUPIED | ROAD_PASS_START_OCCUPIED)) {
        const int mark = m_Graph.GetMark(point);
        if ((m_iPassFlags & ROAD_PASS_GOAL_OCCUPIED) && mark == ROAD_MARK_GOAL)
            return false;
        if ((m_iPassFlags & ROAD_PASS_START_OCCUPIED) && mark == ROAD_MARK_START)
            return false;
    }
    return !m_vPoints[static_cast<size_t>(point)].m_vOccupants.empty();
}

cRoad::cRoad(cBaseWidget* owner) : cObject(owner), m_bMarksShown(true), m_pSelection(nullptr) {
    m_iLayer = 4;
    m_vRoute.reserve(kRouteReserve);
}

void cRoad::Update() {}

void cRoad::Draw() {}

void cRoad::DrawEditor() {
    qim::cRenderBatch* batch = GetBatch();
    if (!m_bMarksShown || m_Data.m_vPoints.empty() || !batch)
        return;
    const size_t n = m_Data.m_vPoints.size();
    // Highlight level per point: 0 plain, 1 selected, 2 covered by a selected object. Level 2 is
    // written later and so wins over 1.
    std::vector<int> marks(n, 0);
    if (m_pSelection)
        for (int32_t index : *m_pSelection)
            if (IsValidIndex(index))
                marks[static_cast<size_t>(index)] = 1;
    if (m_pOwner) {
        IndexList covered;
        for (cObject* object : m_pOwner->GetSelection()) {
            if (!object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) && !object->IsKindOf(OBJECT_TYPE_NODE))
                continue;
            // An object that covers no point marks the nearest one instead. FindNearestPoint has a
            // real answer here because an empty road returned earlier.
            if (GetObjectPoints(covered, object) == 0)
                covered.assign(1, FindNearestPoint(object->GetPosition()));
            for (int32_t index : covered)
                if (IsValidIndex(index))
                    marks[static_cast<size_t>(index)] = 2;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const vec2 p = m_Data.m_vPoints[i].m_Position;
        // Neighbours are counted from the positions rather than the graph, so the colours are
        // right while points are being edited, before BuildGraph. The cost grows with the square
        // of the point count.
        int neighbours = 0;
        for (size_t k = 0; k < n; ++k)
            if (k != i && DistanceSquared(p, m_Data.m_vPoints[k].m_Position) < kLinkDistanceSquared)
                ++neighbours;
        // The highlight sets the opacity and the neighbour count the colour: white for an isolated
        // point, blue for an end, yellow for a point along the way, red for a junction.
        const uint32_t alpha = marks[i] == 2 ? 255u : marks[i] == 1 ? 128u : 64u;
        uint32_t rgb = 0xFFFFFFu;
        if (neighbours == 1)
            rgb = 0x0000FFu;
        else if (neighbours == 2)
            rgb = 0xFFFF00u;
        else if (neighbours >= 3)
            rgb = 0xFF0000u;
        batch->AddSector(nullptr, kWholeTexture, p, kPointRadius, kDiscSegments, 0.0f, kTwoPi, alpha << 24 | rgb);
    }
}

int cRoad::GetType() const { return OBJECT_TYPE_ROAD; }

bool cRoad::IsKindOf(int type) const { return type == OBJECT_TYPE_ROAD || cObject::IsKindOf(type); }

bool cRoad::Load(qim::cByteStream& stream, int) {
    // The old points go before reading, so a failed load leaves the road empty. A successful one
    // still needs BuildGraph before any search.
    Clear();
    std::vector<vec2> points;
    int32_t layer = 0;
    if (!ReadRoadRecord(stream, points, layer))
        return false;
    for (const vec2& point : points)
        AddPoint(point);
    if (m_pOwner)
        m_pOwner->SetObjectLayer(this, layer);
    return true;
}

bool cRoad::Save(qim::cByteStream& stream) {
    std::vector<vec2> points;
    points.reserve(m_Data.m_vPoints.size());
    for (const RoadPoint& point : m_Data.m_vPoints)
        points.push_back(point.m_Position);
    WriteRoadRecord(stream, points, m_iLayer);
    return true;
}

// All points shift alike, so their mutual distances, and with them the links, stay as they were.
void cRoad::MoveBy(const vec2& delta) {
    for (RoadPoint& point : m_Data.m_vPoints) {
        point.m_Position.x += delta.x;
        point.m_Position.y += delta.y;
    }
}

// Fills out with the points an object stands on and returns their number; a null object has none.
int cRoad::GetObjectPoints(IndexList& out, cObject* object) const {
    out.clear();
    if (!object)
        return 0;
    const size_t n = m_Data.m_vPoints.size();
    cGameObject* game = object->IsKindOf(OBJECT_TYPE_GAME_OBJECT) ? dynamic_cast<cGameObject*>(object) : nullptr;
    // A unit takes at most one point, the first by index whose disc holds its position, even if a
    // later one is nearer.
    if (game && game->IsUnit()) {
        const vec2 position = object->GetPosition();
        for (size_t i = 0; i < n; ++i)
            if (DistanceSquared(m_Data.m_vPoints[i].m_Position, position) <= kPointRadiusSquared) {
                out.push_back(static_cast<int32_t>(i));
                break;
            }
        return static_cast<int>(out.size());
    }
    const sRectF r = object->GetRect(-1);
    for (size_t i = 0; i < n; ++i)
        if (StrictlyInside(m_Data.m_vPoints[i].m_Position, r))
            out.push_back(static_cast<int32_t>(i));
    // A rectangle too small or too far aside to hold a point's centre falls back to the discs it
    // touches.
    if (out.empty())
        CollectTouching(out, r);
    return static_cast<int>(out.size());
}

// On equal distances the lower index wins. An empty road also gives 0, so callers must check for
// points first.
int cRoad::FindNearestPoint(const vec2& position) const {
    int best = 0;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < m_Data.m_vPoints.size(); ++i) {
        const float d = DistanceSquared(m_Data.m_vPoints[i].m_Position, position);
        if (i == 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Indices without a point, and points whose node the graph does not know, are dropped.
void cRoad::ToNodes(const IndexList& indices, IndexList& nodes) const {
    nodes.clear();
    for (int32_t index : indices)
        if (IsValidIndex(index)) {
            const int32_t node = m_Data.m_vPoints[static_cast<size_t>(index)].m_iNode;
            if (m_Data.m_Graph.IsValidNode(node))
                nodes.push_back(node);
        }
}

int cRoad::SearchWithFlags(const IndexList& from, const IndexList& to, int32_t flags) {
    ToNodes(from, m_vFromNodes);
    ToNodes(to, m_vToNodes);
    // The flags must be set before the search, which consults them through IsBlocked, and cleared
    // after it, because SearchRange in FindRandomPath runs on the same data and expects none.
    m_Data.m_iPassFlags = flags;
    const int goal = m_Data.m_Graph.Search(m_vFromNodes, m_vToNodes, m_Data);
    m_Data.m_iPassFlags = 0;
    return goal;
}

bool cRoad::IsConnected(const IndexList& from, const IndexList& to, int32_t flags) {
    if (m_Data.m_vPoints.empty())
        return false;
    // A point in both lists connects them without a search, even when it is occupied.
    for (int32_t index : from)
        if (IsValidIndex(index) && Contains(to, index))
            return true;
    return SearchWithFlags(from, to, flags) != cRoadGraph::kNoNode;
}

// Writes the positions from start to goal into out and returns the goal's index, or kNoPoint. If
// from and to share a point, that point is returned with an empty path. After a failed search,
// blocking receives an occupied point that stands in the way, if there is one.
int cRoad::FindPath(PointList& out, const IndexList& from, const IndexList& to, int32_t flags, int* blocking) {
    out.clear();
    if (blocking)
        *blocking = kNoPoint;
    if (m_Data.m_vPoints.empty())
        return kNoPoint;
    // Only a real point is an answer: -1 is none.
    for (int32_t index : from)
        if (IsValidIndex(index) && Contains(to, index))
            return index;

    const cRoadGraph& graph = m_Data.m_Graph;
    // A parent chain visits each node once; the bound only guards it.
    const size_t maxSteps = static_cast<size_t>(graph.GetNodeCount());
    const int goal = SearchWithFlags(from, to, flags);
    if (goal != cRoadGraph::kNoNode) {
        m_vRoute.clear();
        for (int32_t node = goal; node != cRoadGraph::kNoNode && m_vRoute.size() <= maxSteps;
             node = graph.GetParent(node))
            m_vRoute.push_back(node);
        // m_vRoute runs from the goal back to the start.
        const size_t first = (flags & ROAD_PASS_GOAL_OCCUPIED) ? 1 : 0;
        size_t last = m_vRoute.size();
        if ((flags & ROAD_PASS_START_OCCUPIED) && last > first)
            --last;
        out.reserve(kRouteReserve);
        for (size_t k = last; k > first; --k)
            out.push_back(GetPoint(m_vRoute[k - 1]));
        return goal;
    }

    if (blocking) {
        // Searches again as if nothing were occupied, which replaces the parent links of the
        // failed search.
        const int route = SearchWithFlags(from, to, ROAD_PASS_IGNORE_OBSTACLES);
        size_t steps = 0;
        for (int32_t node = route; node != cRoadGraph::kNoNode && steps <= maxSteps;
             node = graph.GetParent(node), ++steps)
            if (IsOccupied(node))
                *blocking = node;
    }
    return kNoPoint;
}

// Picks one of the nodes SearchRange finds between the two layer limits, then lets FindPath build
// the way to it. No flags are set, so occupied points block both searches.
int cRoad::FindRandomPath(PointList& out, const IndexList& from, int minLayers, int maxLayers) {
    out.clear();
    if (m_Data.m_vPoints.empty() || minLayers == 0 || maxLayers < minLayers)
        return kNoPoint;
    ToNodes(from, m_vFromNodes);
    IndexList found;
    m_Data.m_Graph.SearchRange(m_vFromNodes, minLayers, maxLayers, m_Data, found);
    if (found.empty())
        return kNoPoint;
    size_t pick = 0;
    if (found.size() > 1)
        pick = static_cast<size_t>(GetMiddleServices()->Random(0, static_cast<int32_t>(found.size()) - 1));
    return FindPath(out, from, IndexList(1, found[pick]), 0, nullptr);
}

int cRoad::AddPoint(const vec2& position) {
    RoadPoint point;
    point.m_Position = position;
    m_Data.m_vPoints.push_back(point);
    return GetPointCount() - 1;
}

// Later points move down by one, so indices held elsewhere and the graph's node numbers no longer
// match until they are renewed.
void cRoad::RemovePoint(int index) {
    if (IsValidIndex(index))
        m_Data.m_vPoints.erase(m_Data.m_vPoints.begin() + index);
}

void cRoad::RemovePoints(const IndexList& indices) {
    // Marking first lets the list be unsorted and hold duplicates, with every index meaning the
    // position before the removal. Removing 1 and 3 from five points leaves the old 0, 2 and 4 as
    // 0, 1 and 2.
    std::vector<bool> doomed(m_Data.m_vPoints.size(), false);
    for (int32_t index : indices)
        if (IsValidIndex(index))
            doomed[static_cast<size_t>(index)] = true;
    size_t kept = 0;
    for (size_t i = 0; i < m_Data.m_vPoints.size(); ++i)
        if (!doomed[i]) {
            // A point already in place is skipped, since moving a vector onto itself may lose its
            // contents.
            if (kept != i)
                m_Data.m_vPoints[kept] = std::move(m_Data.m_vPoints[i]);
            ++kept;
        }
    m_Data.m_vPoints.resize(kept);
}

void cRoad::Clear() { m_Data.m_vPoints.clear(); }

void cRoad::BuildGraph() {
    std::vector<vec2> positions;
    positions.reserve(m_Data.m_vPoints.size());
    for (size_t i = 0; i < m_Data.m_vPoints.size(); ++i) {
        positions.push_back(m_Data.m_vPoints[i].m_Position);
        // Positions are passed in point order, so node i is point i. GetPoint and IsOccupied rely
        // on this when given nodes.
        m_Data.m_vPoints[i].m_iNode = static_cast<int32_t>(i);
    }
    m_Data.m_Graph.Build(positions, kLinkDistanceSquared);
}

// The links are not updated; after a move that changes distances, BuildGraph has to run again.
void cRoad::SetPoint(int index, const vec2& position) {
    if (IsValidIndex(index))
        m_Data.m_vPoints[static_cast<size_t>(index)].m_Position = position;
}

void cRoad::MovePoint(int index, const vec2& delta) {
    if (!IsValidIndex(index))
        return;
    vec2& p = m_Data.m_vPoints[static_cast<size_t>(index)].m_Position;
    p.x += delta.x;
    p.y += delta.y;
}

vec2 cRoad::GetPoint(int index) const {
    if (!IsValidIndex(index))
        return vec2{0.0f, 0.0f};
    return m_Data.m_vPoints[static_cast<size_t>(index)].m_Position;
}

sRectF cRoad::GetPointRect(int index) const {
    if (!IsValidIndex(index))
        return sRectF{0.0f, 0.0f, 0.0f, 0.0f};
    const vec2 p = GetPoint(index);
    return sRectF{p.x - kPointRadius, p.y - kPointRadius, 2.0f * kPointRadius, 2.0f * kPointRadius};
}

// False only for an empty road; an object that covers no point still gives true. The road stores
// plain pointers and does not own the objects. Calling it twice enters the object twice.
bool cRoad::Occupy(cObject* object) {
    if (m_Data.m_vPoints.empty())
        return false;
    IndexList covered;
    GetObjectPoints(covered, object);
    for (int32_t index : covered)
        m_Data.m_vPoints[static_cast<size_t>(index)].m_vOccupants.push_back(object);
    return true;
}

// Goes through all points instead of the ones covered now, so it also works after the object has
// moved, and removes repeated entries.
void cRoad::Vacate(cObject* object) {
    for (RoadPoint& point : m_Data.m_vPoints) {
        std::vector<cObject*>& list = point.m_vOccupants;
        list.erase(std::remove(list.begin(), list.end(), object), list.end());
    }
}

bool cRoad::IsAnyOccupied(const IndexList& indices) const {
    for (int32_t index : indices)
        if (IsOccupied(index))
            return true;
    return false;
}

bool cRoad::IsOccupied(int index) const {
    return IsValidIndex(index) && !m_Data.m_vPoints[static_cast<size_t>(index)].m_vOccupants.empty();
}

// Searches from the end because DrawEditor draws in index order: where discs overlap, the topmost
// point is picked.
int cRoad::PickPoint(IndexList& out, const vec2& position) const {
    out.clear();
    for (int i = GetPointCount() - 1; i >= 0; --i)
        if (DistanceSquared(GetPoint(i), position) <= kPointRadiusSquared) {
            out.push_back(i);
            break;
        }
    return static_cast<int>(out.size());
}

// Appends without clearing, so callers must pass an empty list.
void cRoad::CollectTouching(IndexList& out, const sRectF& rect) const {
    for (size_t i = 0; i < m_Data.m_vPoints.size(); ++i)
        if (DiscTouchesRect(m_Data.m_vPoints[i].m_Position, rect))
            out.push_back(static_cast<int32_t>(i));
}

int cRoad::GetPointsInRect(IndexList& out, const sRectF& rect) const {
    out.clear();
    CollectTouching(out, rect);
    return static_cast<int>(out.size());
}

bool cRoad::IsNearPoints(const IndexList& indices, const vec2& position) const {
    for (int32_t index : indices)
        if (IsValidIndex(index) && DistanceSquared(GetPoint(index), position) <= kPointRadiusSquared)
            return true;
    return false;
}

// Only positions are copied, already shifted so that the first paste does not land on the
// originals.
void cRoad::CopyPoints(PointList& out, const IndexList& indices) const {
    out.clear();
    for (int32_t index : indices)
        if (IsValidIndex(index)) {
            const vec2 p = GetPoint(index);
            out.push_back(vec2{p.x + kCopyOffset, p.y + kCopyOffset});
        }
}

// The new points' indices go into out. The clipboard itself moves on by the offset, so a point
// copied from x lands at x + kCopyOffset, then at x + 2 * kCopyOffset on the next paste.
void cRoad::PastePoints(PointList& clipboard, IndexList& out) {
    out.clear();
    for (vec2& p : clipboard) {
        out.push_back(AddPoint(p));
        p.x += kCopyOffset;
        p.y += kCopyOffset;
    }
}
