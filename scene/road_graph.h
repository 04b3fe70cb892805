#pragma once

// The graph under a level's road: one node per road point, undirected links
// between points within reach of each other, and the breadth-first searches
// that the units' paths come from. Paths are counted in links, not in length.
//
// Each node lists its neighbours in descending index; together with the
// frontier order this fixes which of several equally short routes a search
// takes. Marks and parents live in the graph and are reset by every search,
// so a search allocates nothing but its frontiers, which are kept between
// searches.
//
// The searches accept any graph (links to themselves, to nodes that do not
// exist, the same link twice): every node is entered at most once, so a
// search always ends.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math2d.h"

// Decides for a search which points it must not enter.
class cGraphDelegate {
public:
    virtual ~cGraphDelegate();
    virtual bool IsBlocked(int point) = 0;
};

enum RoadNodeMark : int8_t {
    ROAD_MARK_NONE = 0,
    ROAD_MARK_START = 1,
    ROAD_MARK_GOAL = 2,
};

class cRoadGraph {
public:
    static constexpr int32_t kNoNode = -1;

    cRoadGraph();

    void Clear();
    // A node for each point, linked to every other point at most that far
    // away (squared distance), both ways.
    void Build(const std::vector<qim::vec2>& points, float maxDistanceSquared);
    // The nodes and their links exactly as given, in that order; for
    // graphs that no set of points makes.
    void Assign(const std::vector<std::vector<int32_t>>& links);

    int GetNodeCount() const { return static_cast<int>(m_vMarks.size()); }
    // The node's neighbours in link order; count 0 for a node out of range.
    const int32_t* GetLinks(int node, int& count) const;
    // As the last search left them; none and 0 for a node out of range.
    int32_t GetParent(int node) const;
    int GetMark(int node) const;
    bool IsValidNode(int node) const { return node >= 0 && node < GetNodeCount(); }

    // Every start node is marked start and every goal node goal (a node in
    // both lists ends up a goal, and the first such start is the answer);
    // then breadth-first from the unblocked starts, in their order, to the
    // first goal entered: fewest links first, then frontier order, then
    // link order. The goal, or kNoNode. Indices that are no node are
    // ignored.
    int Search(const std::vector<int32_t>& starts, const std::vector<int32_t>& goals, cGraphDelegate& delegate);
    // The same walk without goals: the nodes whose distance in links from
    // the nearest start lies between minLayers and maxLayers, in discovery
    // order.
    void SearchRange(const std::vector<int32_t>& starts, int minLayers, int maxLayers, cGraphDelegate& delegate,
                     std::vector<int32_t>& found);

private:
    // All marks none, all parents none; then the starts marked and, when
    // not blocked, put into the frontier.
    void BeginSearch(const std::vector<int32_t>& starts, const std::vector<int32_t>& goals, cGraphDelegate& delegate);
    // Whether the search may enter the neighbour: not a start, not reached
    // yet, not blocked.
    bool MayEnter(int32_t node, cGraphDelegate& delegate) const {
        return m_vMarks[static_cast<size_t>(node)] != ROAD_MARK_START &&
               m_vParents[static_cast<size_t>(node)] == kNoNode && !delegate.IsBlocked(node);
    }

    // Node i's links are m_vLinks[m_vLinkStart[i] .. m_vLinkStart[i + 1]).
    std::vector<int32_t> m_vLinkStart;
    std::vector<int32_t> m_vLinks;
    std::vector<int8_t> m_vMarks;
    std::vector<int32_t> m_vParents;
    std::vector<int32_t> m_vFrontier;
    std::vector<int32_t> m_vNext;
};
