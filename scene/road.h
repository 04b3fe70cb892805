#pragma once

// The road of a level: the loose points its units walk on. Two points at
// most 48 units apart are linked; the level's preparation builds the graph
// once (BuildGraph) and the searches then find paths in links around the
// points that objects occupy. Editing changes only the points: the graph
// keeps the points of its last build, and searches need a graph built after
// the last change.
//
// Index lists are point indices; position lists are points. An out list is
// emptied before it is filled. The road is invisible in play; the editor
// shows each point as a disc coloured by its number of neighbours.
//
// Its level-file record replaces the object record: int32 point count n,
// n x (float32 x, float32 y), int32 layer.

#include <cstdint>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/math2d.h"
#include "engine/render_batch.h"
#include "scene/object.h"
#include "scene/road_graph.h"

typedef std::vector<int32_t> IndexList;
typedef std::vector<qim::vec2> PointList;

// Bits of the pass flags a search takes.
enum RoadPassFlag : int32_t {
    ROAD_PASS_IGNORE_OBSTACLES = 1,
    ROAD_PASS_GOAL_OCCUPIED = 2,  // a goal point may be occupied; the path leaves it out
    ROAD_PASS_START_OCCUPIED = 4, // a start point may be occupied; the path leaves it out
};

struct RoadPoint {
    qim::vec2 m_Position = {0.0f, 0.0f};
    // The point's node in the last graph built; none before.
    int32_t m_iNode = cRoadGraph::kNoNode;
    // Not owned; in arrival order, the same object possibly more than once.
    std::vector<cObject*> m_vOccupants;
};

// The road's points, its graph and the pass flags of the search under way.
class cRoadGameData final : public cGraphDelegate {
public:
    cRoadGameData();

    // Never blocked with flag 1; a goal with flag 2 and a start with flag 4
    // are not blocked either; otherwise a point with an occupant is.
    bool IsBlocked(int point) override;

    std::vector<RoadPoint> m_vPoints;
    cRoadGraph m_Graph;
    // Set only for the length of one search.
    int32_t m_iPassFlags;
};

class cRoad : public cObject {
public:
    static constexpr float kLinkDistance = 48.0f;
    static constexpr float kLinkDistanceSquared = 2304.0f;
    static constexpr float kPointRadius = 24.0f;
    static constexpr float kPointRadiusSquared = 576.0f;
    // Copies and pastes are moved this far.
    static constexpr float kCopyOffset = 10.0f;
    static constexpr int kNoPoint = -1;

    explicit cRoad(cBaseWidget* owner);

    // The road is invisible in play.
    void Update() override;
    void Draw() override;
    // The points as discs: alpha by selection, colour by the number of
    // neighbours (white none, blue one, yellow two, red more).
    void DrawEditor() override;
    int GetType() const override;
    bool IsKindOf(int type) const override;
    // False, with the road left empty, when the point count is negative or
    // more than the stream's remaining bytes hold. The graph is not built.
    bool Load(qim::cByteStream& stream, int version) override;
    bool Save(qim::cByteStream& stream) override;
    // Moves every point; the object's own position stays.
    void MoveBy(const qim::vec2& delta) override;
    using cObject::MoveBy;

    // A unit (kind of 10 answering IsUnit): the first point within 24 units
    // of its position. Any other object: the points strictly inside its
    // rectangle, else those whose 24-unit disc touches it. Ascending.
    virtual int GetObjectPoints(IndexList& out, cObject* object) const;
    // The nearest point, the lowest index of equals; 0 without points.
    virtual int FindNearestPoint(const qim::vec2& position) const;
    virtual bool IsConnected(const IndexList& from, const IndexList& to, int32_t flags);
    // The positions from start to goal (the start left out with flag 4, the
    // goal with flag 2) and the goal's index; -1 when none is reached, and
    // then, when blocking is given, the occupied point nearest the start on
    // the route that ignores every obstacle (or -1).
    virtual int FindPath(PointList& out, const IndexList& from, const IndexList& to, int32_t flags, int* blocking);
    // A path to a point drawn at random among those between minLayers and
    // maxLayers links from the start; -1 when there is none.
    virtual int FindRandomPath(PointList& out, const IndexList& from, int minLayers, int maxLayers);
    virtual int AddPoint(const qim::vec2& position);
    virtual void RemovePoint(int index);
    // Each listed index once; the others keep their order and occupants.
    virtual void RemovePoints(const IndexList& indices);
    virtual void Clear();
    virtual void BuildGraph();
    virtual void SetPoint(int index, const qim::vec2& position);
    virtual void MovePoint(int index, const qim::vec2& delta);
    // (0, 0) for an index out of range.
    virtual qim::vec2 GetPoint(int index) const;
    // (x - 24, y - 24, 48, 48); all zero out of range.
    virtual qim::sRectF GetPointRect(int index) const;
    // Adds the object to every point it covers; false without points.
    virtual bool Occupy(cObject* object);
    // Removes every occurrence of the object from every point.
    virtual void Vacate(cObject* object);
    virtual bool IsAnyOccupied(const IndexList& indices) const;
    virtual bool IsOccupied(int index) const;
    // The highest index within 24 units of the position, or nothing.
    virtual int PickPoint(IndexList& out, const qim::vec2& position) const;
    virtual int GetPointsInRect(IndexList& out, const qim::sRectF& rect) const;
    virtual bool IsNearPoints(const IndexList& indices, const qim::vec2& position) const;
    // The listed points moved by (10, 10).
    virtual void CopyPoints(PointList& out, const IndexList& indices) const;
    // Adds the points and lists their indices; the clipboard then moves by
    // (10, 10), so the next paste lands further on.
    virtual void PastePoints(PointList& clipboard, IndexList& out);

    int GetPointCount() const { return static_cast<int>(m_Data.m_vPoints.size()); }
    const std::vector<RoadPoint>& GetRoadPoints() const { return m_Data.m_vPoints; }
    const cRoadGraph& GetGraph() const { return m_Data.m_Graph; }
    bool AreMarksShown() const { return m_bMarksShown; }
    void ShowMarks(bool shown) { m_bMarksShown = shown; }
    // The level's road-point selection that the editor draws half bright;
    // not owned, may be null.
    void SetPointSelection(const IndexList* selection) { m_pSelection = selection; }

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < GetPointCount(); }
    // The graph's nodes of the listed points that are in the graph.
    void ToNodes(const IndexList& indices, IndexList& nodes) const;
    // Search with the flags set for its length; the goal node or none.
    int SearchWithFlags(const IndexList& from, const IndexList& to, int32_t flags);
    // The points whose disc touches the rectangle, ascending.
    void CollectTouching(IndexList& out, const qim::sRectF& rect) const;

    cRoadGameData m_Data;
    bool m_bMarksShown;
    const IndexList* m_pSelection;
    // Scratch for the searches, kept to spare allocations.
    IndexList m_vFromNodes;
    IndexList m_vToNodes;
    IndexList m_vRoute;
};
