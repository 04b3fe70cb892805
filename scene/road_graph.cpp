/*
 * Keeps the graph as one flat link array cut up by offsets and walks it breadth-first, one layer
 * of links at a time. Build turns point distances into neighbour lists and hands them to Assign,
 * which flattens them and sizes the marks and parents to the nodes. Both searches start in
 * BeginSearch, which wipes what the run before left, so marks and parents describe the latest
 * search alone. A route is read back from the reached node through GetParent.
 */
#include "scene/road_graph.h"

#include <algorithm>
#include <functional>

namespace {

// What a search keeps of its frontiers between runs.
const size_t kFrontierReserve = 128;

} // namespace

cGraphDelegate::~cGraphDelegate() = default;

// The offsets hold one entry more than there are nodes, so the end of a node's links can be read
// at node + 1 even for the last one. An empty graph therefore still holds the single 0.
cRoadGraph::cRoadGraph() : m_vLinkStart(1, 0) {
    m_vFrontier.reserve(kFrontierReserve);
    m_vNext.reserve(kFrontierReserve);
}

void cRoadGraph::Clear() {
    m_vLinkStart.assign(1, 0);
    m_vLinks.clear();
    m_vMarks.clear();
    m_vParents.clear();
}

// Compares each pair once, n * (n - 1) / 2 distances, so 100 points cost 4950. The limit is
// inclusive: with 2304, points exactly 48 apart are linked.
void cRoadGraph::Build(const std::vector<qim::vec2>& points, float maxDistanceSquared) {
    const size_t n = points.size();
    std::vector<std::vector<int32_t>> links(n);
    for (size_t s = 0; s < n; ++s)
        for (size_t i = s + 1; i < n; ++i)
            if (qim::vec2::Subtract(points[s], points[i]).LengthSquared() <= maxDistanceSquared) {
                links[s].push_back(static_cast<int32_t>(i));
                links[i].push_back(static_cast<int32_t>(s));
            }
    // Each new link goes to the front of its node's list as the pairs are
    // met in index order, which leaves every list in descending order.
    for (std::vector<int32_t>& list : links)
        std::sort(list.begin(), list.end(), std::greater<int32_t>());
    Assign(links);
}

void cRoadGraph::Assign(const std::vector<std::vector<int32_t>>& links) {
    Clear();
    const size_t n = links.size();
    size_t total = 0;
    for (const std::vector<int32_t>& list : links)
        total += list.size();
    // Lists {1}, {2, 0}, {1} become links 1, 2, 0, 1 with offsets 0, 1, 3, 4; node 1 then owns
    // links 1 and 2.
    m_vLinkStart.reserve(n + 1);
    m_vLinks.reserve(total);
    for (const std::vector<int32_t>& list : links) {
        m_vLinks.insert(m_vLinks.end(), list.begin(), list.end());
        m_vLinkStart.push_back(static_cast<int32_t>(m_vLinks.size()));
    }
    m_vMarks.assign(n, ROAD_MARK_NONE);
    m_vParents.assign(n, kNoNode);
}

// The pointer leads into the graph's own array and is good until the next Clear, Assign or Build.
const int32_t* cRoadGraph::GetLinks(int node, int& count) const {
    if (!IsValidNode(node)) {
        count = 0;
        return nullptr;
    }
    const int32_t first = m_vLinkStart[static_cast<size_t>(node)];
    count = m_vLinkStart[static_cast<size_t>(node) + 1] - first;
    return m_vLinks.data() + first;
}

int32_t cRoadGraph::GetParent(int node) const {
    return IsValidNode(node) ? m_vParents[static_cast<size_t>(node)] : kNoNode;
}

int cRoadGraph::GetMark(int node) const { return IsValidNode(node) ? m_vMarks[static_cast<size_t>(node)] : 0; }

void cRoadGraph::BeginSearch(const std::vector<int32_t>& starts, const std::vector<int32_t>& goals,
                             cGraphDelegate& delegate) {
    std::fill(m_vMarks.begin(), m_vMarks.end(), ROAD_MARK_NONE);
    std::fill(m_vParents.begin(), m_vParents.end(), kNoNode);
    for (int32_t node : starts)
        if (IsValidNode(node))
            m_vMarks[static_cast<size_t>(node)] = ROAD_MARK_START;
    for (int32_t node : goals)
        if (IsValidNode(node))
            m_vMarks[static_cast<size_t>(node)] = ROAD_MARK_GOAL;
    m_vFrontier.clear();
    m_vNext.clear();
    // A blocked start stays out of the frontier but keeps its mark, so the walk cannot enter it
    // from a neighbour either.
    for (int32_t node : starts)
        if (IsValidNode(node) && !delegate.IsBlocked(node))
            m_vFrontier.push_back(node);
}

int cRoadGraph::Search(const std::vector<int32_t>& starts, const std::vector<int32_t>& goals,
                       cGraphDelegate& delegate) {
    BeginSearch(starts, goals, delegate);
    // A start that is also a goal is there already (and entering it again
    // would give it a parent after its own children).
    for (int32_t node : starts)
        if (IsValidNode(node) && m_vMarks[static_cast<size_t>(node)] == ROAD_MARK_GOAL)
            return node;
    const int32_t nodeCount = static_cast<int32_t>(GetNodeCount());
    while (!m_vFrontier.empty()) {
        // The frontier is being iterated while the delegate is asked, so IsBlocked must not start
        // another search on this graph.
        for (int32_t n : m_vFrontier) {
            const int32_t* link = m_vLinks.data() + m_vLinkStart[static_cast<size_t>(n)];
            const int32_t* end = m_vLinks.data() + m_vLinkStart[static_cast<size_t>(n) + 1];
            for (; link != end; ++link) {
                const int32_t t = *link;
                if (t < 0 || t >= nodeCount || !MayEnter(t, delegate))
                    continue;
                // The parent doubles as the visited flag. It is set before the goal test so that
                // the route can be followed back from the goal as well; the starts keep kNoNode,
                // which ends that walk.
                m_vParents[static_cast<size_t>(t)] = n;
                if (m_vMarks[static_cast<size_t>(t)] == ROAD_MARK_GOAL)
                    return t;
                m_vNext.push_back(t);
            }
        }
        // Swapping makes the new layer current and keeps the capacity of both buffers.
        m_vFrontier.swap(m_vNext);
        m_vNext.clear();
    }
    return kNoNode;
}

void cRoadGraph::SearchRange(const std::vector<int32_t>& starts, int minLayers, int maxLayers, cGraphDelegate& delegate,
                             std::vector<int32_t>& found) {
    // Emptied before the starts are read, so the caller must not pass the same vector for both.
    found.clear();
    BeginSearch(starts, std::vector<int32_t>(), delegate);
    const int32_t nodeCount = static_cast<int32_t>(GetNodeCount());
    // Layers count from 1, so a start is not reported even with minLayers 0. On a chain 0-1-2-3
    // from node 0, the range 2 to 3 finds 2 and then 3; node 1 is walked through but not listed.
    for (int layer = 1; layer <= maxLayers && !m_vFrontier.empty(); ++layer) {
        for (int32_t n : m_vFrontier) {
            int count = 0;
            const int32_t* links = GetLinks(n, count);
            for (int k = 0; k < count; ++k) {
                const int32_t t = links[k];
                if (t < 0 || t >= nodeCount || !MayEnter(t, delegate))
                    continue;
                m_vParents[static_cast<size_t>(t)] = n;
                m_vNext.push_back(t);
                if (layer >= minLayers)
                    found.push_back(t);
            }
        }
        m_vFrontier.swap(m_vNext);
        m_vNext.clear();
    }
}
