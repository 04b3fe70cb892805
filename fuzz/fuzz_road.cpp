// A road record read from the input, its graph built and searched with
// index lists, pass flags and occupants taken from the bytes that follow
// (also after the points were edited, on the graph left stale); then a
// graph of arbitrary links (to the node itself, to nodes that do not
// exist, twice) searched with arbitrary blocked nodes. Every search ends,
// and what it finds is a route along real links from a start to a goal.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/byte_stream.h"
#include "scene/object.h"
#include "scene/road.h"
#include "scene/road_graph.h"

namespace {

#define Check(ok) CheckAt((ok), __LINE__)
void CheckAt(bool ok, int line) {
    if (!ok) {
        fprintf(stderr, "check failed at line %d\n", line);
        abort();
    }
}

// The bytes after the record, one at a time; 0 once used up.
class cBytes {
public:
    cBytes(const uint8_t* data, size_t size) : m_pData(data), m_uSize(size) {}
    uint8_t Next() { return m_uAt < m_uSize ? m_pData[m_uAt++] : 0; }
    bool Empty() const { return m_uAt >= m_uSize; }
    // Up to 7 indices, each from -8 to points + 7.
    IndexList Indices(int points) {
        IndexList list;
        const int n = Next() % 8;
        for (int i = 0; i < n; ++i)
            list.push_back(static_cast<int32_t>(Next() % (points + 16)) - 8);
        return list;
    }

private:
    const uint8_t* m_pData;
    size_t m_uSize;
    size_t m_uAt = 0;
};

class cMarker : public cObject {
public:
    explicit cMarker(const qim::vec2& at) : cObject(nullptr) { m_Position = at; }
};

bool Linked(const cRoadGraph& graph, int a, int b) {
    int count = 0;
    const int32_t* links = graph.GetLinks(a, count);
    for (int i = 0; i < count; ++i)
        if (links[i] == b)
            return true;
    return false;
}

bool Contains(const IndexList& list, int32_t value) {
    for (int32_t v : list)
        if (v == value)
            return true;
    return false;
}

// On a graph built from the road's current points, a path runs along links
// between road points, from a start to the goal (ends left out as the
// flags say).
void CheckPath(const cRoad& road, const PointList& path, int goal, const IndexList& to) {
    if (goal < 0) {
        Check(path.empty());
        return;
    }
    Check(Contains(to, goal));
    Check(path.size() <= static_cast<size_t>(road.GetPointCount()));
    for (size_t i = 1; i < path.size(); ++i) {
        const qim::vec2 d = qim::vec2::Subtract(path[i], path[i - 1]);
        Check(d.LengthSquared() <= cRoad::kLinkDistanceSquared);
    }
}

void SearchRoad(cRoad& road, cBytes& bytes, bool fresh) {
    std::vector<std::unique_ptr<cMarker>> markers;
    const int points = road.GetPointCount();
    for (int round = 0; round < 8 && !bytes.Empty(); ++round) {
        const IndexList from = bytes.Indices(points);
        const IndexList to = bytes.Indices(points);
        const int32_t flags = bytes.Next() & 7;
        PointList path;
        int blocking = 0;
        const int goal = road.FindPath(path, from, to, flags, &blocking);
        if (fresh)
            CheckPath(road, path, goal, to);
        Check(blocking >= -1 && blocking < points);
        Check(road.IsConnected(from, to, flags) == (goal >= 0));
        const int minLayers = bytes.Next() % 6;
        const int maxLayers = bytes.Next() % 8;
        const int random = road.FindRandomPath(path, from, minLayers, maxLayers);
        // A stale graph still names the nodes of its build.
        Check(random >= -1 && (!fresh || random < points));
        // Something comes to stand on a point.
        if (points > 0) {
            markers.emplace_back(new cMarker(road.GetPoint(bytes.Next() % points)));
            road.Occupy(markers.back().get());
        }
    }
    for (const std::unique_ptr<cMarker>& marker : markers)
        road.Vacate(marker.get());
    Check(!road.IsAnyOccupied(IndexList{0, points - 1}));
}

class cBlockedNodes : public cGraphDelegate {
public:
    bool IsBlocked(int node) override {
        return node >= 0 && static_cast<size_t>(node) < m_vBlocked.size() && m_vBlocked[static_cast<size_t>(node)];
    }
    std::vector<bool> m_vBlocked;
};

void SearchArbitraryGraph(cBytes& bytes) {
    const int n = bytes.Next() % 48;
    std::vector<std::vector<int32_t>> links(static_cast<size_t>(n));
    cBlockedNodes delegate;
    for (int i = 0; i < n; ++i) {
        const int k = bytes.Next() % 6;
        for (int j = 0; j < k; ++j)
            links[static_cast<size_t>(i)].push_back(static_cast<int32_t>(bytes.Next()) - 64);
        delegate.m_vBlocked.push_back((bytes.Next() & 3) == 0);
    }
    cRoadGraph graph;
    graph.Assign(links);
    for (int round = 0; round < 4; ++round) {
        const IndexList starts = bytes.Indices(n);
        const IndexList goals = bytes.Indices(n);
        const int goal = graph.Search(starts, goals, delegate);
        if (goal == cRoadGraph::kNoNode)
            continue;
        Check(Contains(goals, goal));
        // Back along the parents to a start, each step a link.
        int node = goal;
        int steps = 0;
        while (graph.GetParent(node) != cRoadGraph::kNoNode) {
            const int parent = graph.GetParent(node);
            Check(Linked(graph, parent, node));
            node = parent;
            Check(++steps <= n);
        }
        Check(Contains(starts, node));
        std::vector<int32_t> found;
        graph.SearchRange(starts, bytes.Next() % 4, bytes.Next() % 8, delegate, found);
        Check(found.size() <= static_cast<size_t>(n));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qim::cByteStream stream;
    stream.WriteBytes(data, size);
    stream.SetReadPos(0);
    cRoad road(nullptr);
    const bool loaded = road.Load(stream, 301);
    if (!loaded)
        Check(road.GetPointCount() == 0);
    const size_t used = loaded ? static_cast<size_t>(stream.GetReadPos()) : 0;
    cBytes bytes(data + used, size - used);

    road.BuildGraph();
    SearchRoad(road, bytes, true);
    // Edited after the build: the searches run on the old graph.
    if (road.GetPointCount() > 0) {
        road.RemovePoints(bytes.Indices(road.GetPointCount()));
        road.AddPoint(qim::vec2{static_cast<float>(bytes.Next()), 0.0f});
    }
    SearchRoad(road, bytes, false);

    SearchArbitraryGraph(bytes);
    return 0;
}
