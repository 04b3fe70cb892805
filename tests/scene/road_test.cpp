// The road: its graph of points within 48 units, the breadth-first path
// search with its tie-breaks, occupied points and what passes them, the
// range search behind random walks, the point lookups and edits, and the
// editor's discs. Small roads are drawn as text (see Draw).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "engine/byte_stream.h"
#include "engine/render_batch.h"
#include "scene/game_object.h"
#include "scene/level_file.h"
#include "scene/road.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::sRectF;
using qim::vec2;

// A road drawn as text, one string a row, the last row at y 0: each digit or
// lower-case letter is a point whose index is its place in kLabels; cells
// are 20 units square, so points two cells apart in a row or a column are
// 40 units apart and linked, and diagonal neighbours (56.6) are not. Other
// characters only help the eye.
const std::string kLabels = "0123456789abcdefghijklmnopqrstuvwxyz";

std::vector<vec2> Draw(const std::vector<std::string>& rows) {
    std::vector<vec2> points;
    std::vector<bool> set;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const size_t index = kLabels.find(rows[r][c]);
            if (index == std::string::npos)
                continue;
            if (points.size() <= index) {
                points.resize(index + 1, vec2{0.0f, 0.0f});
                set.resize(index + 1, false);
            }
            points[index] = vec2{20.0f * static_cast<float>(c), 20.0f * static_cast<float>(rows.size() - 1 - r)};
            set[index] = true;
        }
    for (size_t i = 0; i < set.size(); ++i)
        EXPECT_TRUE(set[i]) << "point " << kLabels[i] << " is missing from the drawing";
    return points;
}

// A stand-in that occupies the points within 24 units of its position (it
// has no sprite, so its rectangle is empty).
class cMarker : public cObject {
public:
    explicit cMarker(const vec2& at) : cObject(nullptr) { m_Position = at; }
};

// A game object with a rectangle of its own that may say it is a unit.
class cBox : public cGameObject {
public:
    cBox(const sRectF& rect, bool unit) : cGameObject(nullptr), m_Rect(rect), m_bUnit(unit) {
        m_Position = vec2{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    sRectF GetRect(int) const override { return m_Rect; }
    bool IsUnit() override { return m_bUnit; }

    sRectF m_Rect;
    bool m_bUnit;
};

// Draws from a list: the generator's answers a test sets, and the ranges
// it was asked for.
class cScriptedRandom : public cMiddleServices {
public:
    cScriptedRandom() { SetMiddleServices(this); }
    ~cScriptedRandom() override { SetMiddleServices(nullptr); }
    int32_t Random(int32_t lo, int32_t hi) override {
        m_vAsked.push_back(std::to_string(lo) + ".." + std::to_string(hi));
        const int32_t value = m_vAnswers.empty() ? lo : m_vAnswers.front();
        if (!m_vAnswers.empty())
            m_vAnswers.erase(m_vAnswers.begin());
        return value;
    }
    std::vector<int32_t> m_vAnswers;
    std::vector<std::string> m_vAsked;
};

class Road : public ::testing::Test {
protected:
    // The drawn points, the graph built, the listed points occupied.
    void Make(const std::vector<std::string>& rows, const IndexList& occupied = IndexList()) {
        for (const vec2& p : Draw(rows))
            m_Road.AddPoint(p);
        m_Road.BuildGraph();
        for (int32_t index : occupied) {
            m_vMarkers.emplace_back(new cMarker(m_Road.GetPoint(index)));
            m_Road.Occupy(m_vMarkers.back().get());
        }
    }
    // The indices of the path's positions.
    IndexList Indices(const PointList& path) const {
        IndexList indices;
        for (const vec2& p : path) {
            IndexList picked;
            m_Road.PickPoint(picked, p);
            indices.push_back(picked.empty() ? -1 : picked[0]);
        }
        return indices;
    }
    IndexList Neighbours(int node) const {
        int count = 0;
        const int32_t* links = m_Road.GetGraph().GetLinks(node, count);
        return IndexList(links, links + count);
    }

    cRoad m_Road{nullptr};
    std::vector<std::unique_ptr<cMarker>> m_vMarkers;
};

const std::vector<std::string> kChain = {"0-1-2-3"};
const std::vector<std::string> kLongChain = {"0-1-2-3-4"};
const std::vector<std::string> kSquare = {
    "2-3",
    "| |",
    "0-1",
};
// Two routes of four links from 0 to 4.
const std::vector<std::string> kRing = {
    "2-3-4", "|   |", "1   5", "|   |", "0-7-6",
};
const std::vector<std::string> kTwoParts = {"0-1  2-3"};

TEST_F(Road, PointsAtMost48UnitsApartAreLinkedBothWaysInDescendingOrder) {
    m_Road.AddPoint(vec2{0.0f, 0.0f});
    m_Road.AddPoint(vec2{48.0f, 0.0f});
    m_Road.AddPoint(vec2{96.5f, 0.0f});
    m_Road.BuildGraph();
    EXPECT_EQ(Neighbours(0), IndexList({1}));
    EXPECT_EQ(Neighbours(1), IndexList({0}));
    EXPECT_EQ(Neighbours(2), IndexList());
    PointList path;
    EXPECT_EQ(m_Road.FindPath(path, {0}, {2}, 0, nullptr), -1);
    EXPECT_TRUE(path.empty());

    cRoad star(nullptr);
    for (const vec2& p : Draw({"  1  ", "  |  ", "2-0-3", "  |  ", "  4  "}))
        star.AddPoint(p);
    star.BuildGraph();
    int count = 0;
    const int32_t* links = star.GetGraph().GetLinks(0, count);
    EXPECT_EQ(IndexList(links, links + count), IndexList({4, 3, 2, 1}));
}

struct sPathCase {
    const char* name;
    const std::vector<std::string>* drawing;
    IndexList occupied;
    IndexList from;
    IndexList to;
    int32_t flags;
    int goal;
    IndexList path;
    int blocking;
};

TEST_F(Road, FindPathTable) {
    const sPathCase cases[] = {
        {"free chain", &kChain, {}, {0}, {3}, 0, 3, {0, 1, 2, 3}, -1},
        {"occupied middle blocks", &kChain, {2}, {0}, {3}, 0, -1, {}, 2},
        {"ignoring obstacles passes", &kChain, {2}, {0}, {3}, ROAD_PASS_IGNORE_OBSTACLES, 3, {0, 1, 2, 3}, -1},
        {"two occupied: the one nearest the start blocks", &kChain, {1, 2}, {0}, {3}, 0, -1, {}, 1},
        {"occupied goal blocks", &kChain, {3}, {0}, {3}, 0, -1, {}, 3},
        {"occupied goal passes, left out", &kChain, {3}, {0}, {3}, ROAD_PASS_GOAL_OCCUPIED, 3, {0, 1, 2}, -1},
        {"occupied start blocks", &kChain, {0}, {0}, {3}, 0, -1, {}, 0},
        {"occupied start passes, left out", &kChain, {0}, {0}, {3}, ROAD_PASS_START_OCCUPIED, 3, {1, 2, 3}, -1},
        {"both ends may be occupied",
         &kChain,
         {0, 3},
         {0},
         {3},
         ROAD_PASS_START_OCCUPIED | ROAD_PASS_GOAL_OCCUPIED,
         3,
         {1, 2},
         -1},
        {"square: the higher neighbour first", &kSquare, {}, {0}, {3}, 0, 3, {0, 2, 3}, -1},
        {"square around an occupied corner", &kSquare, {2}, {0}, {3}, 0, 3, {0, 1, 3}, -1},
        {"start is a goal", &kChain, {}, {0}, {0}, 0, 0, {}, -1},
        {"the first start that is a goal", &kChain, {}, {2, 1}, {1, 2}, 0, 2, {}, -1},
        {"equal starts: the first listed wins", &kLongChain, {}, {4, 0}, {2}, 0, 2, {4, 3, 2}, -1},
        {"equal starts, the other order", &kLongChain, {}, {0, 4}, {2}, 0, 2, {0, 1, 2}, -1},
        {"the nearest of two goals", &kLongChain, {}, {0}, {4, 1}, 0, 1, {0, 1}, -1},
        {"ring: the higher neighbour's side", &kRing, {}, {0}, {4}, 0, 4, {0, 7, 6, 5, 4}, -1},
        {"ring round an occupied point", &kRing, {6}, {0}, {4}, 0, 4, {0, 1, 2, 3, 4}, -1},
        {"ring blocked on both sides", &kRing, {6, 2}, {0}, {4}, 0, -1, {}, 6},
        {"no route at all", &kTwoParts, {}, {0}, {3}, 0, -1, {}, -1},
    };
    for (const sPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Road.Clear();
        m_vMarkers.clear();
        Make(*c.drawing, c.occupied);
        PointList path{vec2{9.0f, 9.0f}};
        int blocking = 99;
        EXPECT_EQ(m_Road.FindPath(path, c.from, c.to, c.flags, &blocking), c.goal);
        EXPECT_EQ(Indices(path), c.path);
        EXPECT_EQ(blocking, c.blocking);
        // Without the out-value nothing else changes.
        PointList again;
        EXPECT_EQ(m_Road.FindPath(again, c.from, c.to, c.flags, nullptr), c.goal);
        EXPECT_EQ(m_Road.IsConnected(c.from, c.to, c.flags), c.goal != -1);
    }
}

TEST_F(Road, AnEmptyRoadFindsNothing) {
    PointList path;
    int blocking = 5;
    EXPECT_EQ(m_Road.FindPath(path, {0}, {0}, 0, &blocking), -1);
    EXPECT_EQ(blocking, -1);
    EXPECT_FALSE(m_Road.IsConnected({0}, {0}, 0));
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 1, 2), -1);
    EXPECT_EQ(m_Road.FindNearestPoint(vec2{5.0f, 5.0f}), 0);
    EXPECT_FALSE(m_Road.Occupy(nullptr));
}

TEST_F(Road, RandomPathEndsAmongThePointsInTheRange) {
    cScriptedRandom random;
    Make(kChain);
    PointList path;
    // One candidate: no draw.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 2, 2), 2);
        EXPECT_EQ(Indices(path), IndexList({0, 1, 2}));
    }
    EXPECT_TRUE(random.m_vAsked.empty());
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 0, 2), -1);
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 3, 2), -1);
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 4, 9), -1);
    EXPECT_TRUE(path.empty());

    // From the middle of a star the points one and two links away, in
    // discovery order: 4, 3, 2, 1 (descending), then 8, 7, 6, 5.
    m_Road.Clear();
    Make({
        "    5    ",
        "    |    ",
        "    1    ",
        "    |    ",
        "6-2-0-3-7",
        "    |    ",
        "    4    ",
        "    |    ",
        "    8    ",
    });
    random.m_vAnswers = {0, 5, 7};
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 1, 2), 4);
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 1, 2), 7);
    EXPECT_EQ(Indices(path), IndexList({0, 3, 7}));
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 1, 2), 5);
    EXPECT_EQ(random.m_vAsked, std::vector<std::string>({"0..7", "0..7", "0..7"}));

    // Occupied points are not entered.
    cMarker blocker(m_Road.GetPoint(3));
    m_Road.Occupy(&blocker);
    random.m_vAnswers = {2};
    EXPECT_EQ(m_Road.FindRandomPath(path, {0}, 2, 2), 5);
    EXPECT_EQ(random.m_vAsked.back(), "0..2");
}

TEST_F(Road, AUnitStandsOnOnePointOtherObjectsCoverTheirRectangle) {
    Make({"0-1-2-3-4-5"});
    IndexList out{42};
    // A unit: the first point within 24 units of its position.
    cBox unit(sRectF{30.0f, -10.0f, 40.0f, 20.0f}, true);
    EXPECT_EQ(m_Road.GetObjectPoints(out, &unit), 1);
    EXPECT_EQ(out, IndexList({1}));
    // The same box as a building: the points strictly inside it.
    cBox building(sRectF{30.0f, -10.0f, 60.0f, 20.0f}, false);
    EXPECT_EQ(m_Road.GetObjectPoints(out, &building), 2);
    EXPECT_EQ(out, IndexList({1, 2}));
    // None inside: the points whose disc touches it.
    cBox between(sRectF{45.0f, -5.0f, 30.0f, 10.0f}, false);
    EXPECT_EQ(m_Road.GetObjectPoints(out, &between), 2);
    EXPECT_EQ(out, IndexList({1, 2}));
    // Beyond a corner only the corner's neighbourhood counts: point 5 at
    // (200, 0) is 20 units from each side's line but 28.3 from the corner.
    cBox corner(sRectF{220.0f, 20.0f, 10.0f, 10.0f}, false);
    EXPECT_EQ(m_Road.GetObjectPoints(out, &corner), 0);
    corner.m_Rect = sRectF{215.0f, 15.0f, 10.0f, 10.0f};
    EXPECT_EQ(m_Road.GetObjectPoints(out, &corner), 1);
    EXPECT_EQ(out, IndexList({5}));
    EXPECT_EQ(m_Road.GetPointsInRect(out, sRectF{-30.0f, -1.0f, 100.0f, 2.0f}), 3);
    EXPECT_EQ(out, IndexList({0, 1, 2}));
}

TEST_F(Road, OccupantsComeAndGoEachTimeTheyArrived) {
    Make(kChain);
    cMarker a(m_Road.GetPoint(1));
    cMarker b(m_Road.GetPoint(1));
    EXPECT_TRUE(m_Road.Occupy(&a));
    EXPECT_TRUE(m_Road.Occupy(&a));
    EXPECT_TRUE(m_Road.Occupy(&b));
    EXPECT_EQ(m_Road.GetRoadPoints()[1].m_vOccupants, std::vector<cObject*>({&a, &a, &b}));
    EXPECT_TRUE(m_Road.IsOccupied(1));
    EXPECT_FALSE(m_Road.IsOccupied(0));
    EXPECT_FALSE(m_Road.IsOccupied(17));
    EXPECT_TRUE(m_Road.IsAnyOccupied({0, 1}));
    EXPECT_FALSE(m_Road.IsAnyOccupied({}));
    m_Road.Vacate(&a);
    EXPECT_EQ(m_Road.GetRoadPoints()[1].m_vOccupants, std::vector<cObject*>({&b}));
    m_Road.Vacate(&b);
    EXPECT_FALSE(m_Road.IsAnyOccupied({0, 1, 2, 3}));
}

TEST_F(Road, Lookups) {
    m_Road.AddPoint(vec2{0.0f, 0.0f});
    m_Road.AddPoint(vec2{10.0f, 0.0f});
    m_Road.AddPoint(vec2{100.0f, 0.0f});
    // Two points within reach: the higher index is picked.
    IndexList picked;
    EXPECT_EQ(m_Road.PickPoint(picked, vec2{5.0f, 0.0f}), 1);
    EXPECT_EQ(picked, IndexList({1}));
    EXPECT_EQ(m_Road.PickPoint(picked, vec2{50.0f, 0.0f}), 0);
    EXPECT_TRUE(picked.empty());
    // Equally near: the lower index.
    EXPECT_EQ(m_Road.FindNearestPoint(vec2{5.0f, 3.0f}), 0);
    EXPECT_EQ(m_Road.FindNearestPoint(vec2{70.0f, 0.0f}), 2);
    EXPECT_TRUE(m_Road.IsNearPoints({0, 2}, vec2{100.0f, 24.0f}));
    EXPECT_FALSE(m_Road.IsNearPoints({0, 1}, vec2{100.0f, 24.0f}));
    const sRectF r = m_Road.GetPointRect(2);
    EXPECT_EQ(r.x, 76.0f);
    EXPECT_EQ(r.y, -24.0f);
    EXPECT_EQ(r.width, 48.0f);
    EXPECT_EQ(m_Road.GetPointRect(3).width, 0.0f);
    EXPECT_EQ(m_Road.GetPoint(-1).x, 0.0f);
}

TEST_F(Road, EditingKeepsOrderAndOccupants) {
    Make({"0-1-2-3-4"});
    cMarker on3(m_Road.GetPoint(3));
    m_Road.Occupy(&on3);
    m_Road.RemovePoints({1, 4, 1, 99});
    ASSERT_EQ(m_Road.GetPointCount(), 3);
    EXPECT_EQ(m_Road.GetPoint(1).x, 40.0f * 2);
    EXPECT_EQ(m_Road.GetPoint(2).x, 40.0f * 3);
    EXPECT_TRUE(m_Road.IsOccupied(2));
    m_Road.RemovePoint(0);
    EXPECT_EQ(m_Road.GetPoint(0).x, 80.0f);
    m_Road.SetPoint(5, vec2{1.0f, 1.0f});
    m_Road.MovePoint(-1, vec2{1.0f, 1.0f});
    m_Road.MovePoint(0, vec2{1.0f, 2.0f});
    EXPECT_EQ(m_Road.GetPoint(0).y, 2.0f);

    // Copies and pastes land 10 units further each time.
    PointList clipboard;
    m_Road.CopyPoints(clipboard, {0, 7});
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0].x, 91.0f);
    IndexList pasted;
    m_Road.PastePoints(clipboard, pasted);
    EXPECT_EQ(pasted, IndexList({2}));
    m_Road.PastePoints(clipboard, pasted);
    EXPECT_EQ(pasted, IndexList({3}));
    EXPECT_EQ(m_Road.GetPoint(3).x - m_Road.GetPoint(2).x, 10.0f);
    EXPECT_EQ(m_Road.GetPoint(3).y - m_Road.GetPoint(2).y, 10.0f);

    m_Road.MoveBy(vec2{-1.0f, 0.0f});
    EXPECT_EQ(m_Road.GetPoint(0).x, 80.0f);
    EXPECT_EQ(m_Road.GetPosition().x, 0.0f);
}

TEST_F(Road, RecordLoadsWholeOrNotAtAll) {
    qim::cByteStream stream;
    WriteRoadRecord(stream, {}, 4);
    Make(kChain);
    EXPECT_TRUE(m_Road.Load(stream, 301));
    EXPECT_EQ(m_Road.GetPointCount(), 0);
    EXPECT_EQ(m_Road.FindNearestPoint(vec2{3.0f, 3.0f}), 0);

    qim::cByteStream two;
    WriteRoadRecord(two, {vec2{1.0f, 2.0f}, vec2{3.5f, -4.0f}}, 6);
    ASSERT_TRUE(m_Road.Load(two, 301));
    EXPECT_EQ(m_Road.GetPoint(1).x, 3.5f);
    qim::cByteStream saved;
    EXPECT_TRUE(m_Road.Save(saved));
    // The layer is the owner's business: without one the road keeps 4.
    qim::cByteStream expected;
    WriteRoadRecord(expected, {vec2{1.0f, 2.0f}, vec2{3.5f, -4.0f}}, 4);
    EXPECT_EQ(saved.GetData(), expected.GetData());

    // A count beyond the bytes left reads nothing.
    qim::cByteStream damaged;
    damaged.WriteInt(1000000);
    damaged.WriteInt(0);
    EXPECT_FALSE(m_Road.Load(damaged, 301));
    EXPECT_EQ(m_Road.GetPointCount(), 0);
}

// Graphs no set of points makes: links to the node itself, to nodes that do
// not exist, the same link twice. Every search ends, and what it finds is a
// route along real links.
TEST_F(Road, SearchesEndOnDamagedGraphs) {
    class cNothingBlocks : public cGraphDelegate {
    public:
        bool IsBlocked(int) override { return false; }
    } open;
    cRoadGraph graph;
    graph.Assign({{0, 1, 1, -7, 1000}, {1, 0, 2, 2, 2}, {2, 2, 1, 3}, {3, 3, 2, 3}, {4, 4}});
    EXPECT_EQ(graph.Search({0}, {3}, open), 3);
    EXPECT_EQ(graph.GetParent(3), 2);
    EXPECT_EQ(graph.GetParent(2), 1);
    EXPECT_EQ(graph.GetParent(1), 0);
    EXPECT_EQ(graph.GetParent(0), cRoadGraph::kNoNode);
    EXPECT_EQ(graph.Search({0, -1, 12}, {4}, open), cRoadGraph::kNoNode);
    EXPECT_EQ(graph.Search({4}, {4}, open), 4);
    EXPECT_EQ(graph.GetParent(4), cRoadGraph::kNoNode);
    std::vector<int32_t> found;
    graph.SearchRange({0}, 1, 100, open, found);
    EXPECT_EQ(found, std::vector<int32_t>({1, 2, 3}));
}

TEST(RoadEditor, DiscsShowNeighboursAndSelections) {
    qim_test::cGuiCore core;
    qim_test::cPlainLevel level;
    cRoad* road = static_cast<cRoad*>(level.CreateObject(OBJECT_TYPE_ROAD, 0));
    ASSERT_NE(road, nullptr);
    // Point 0 has no neighbour, 1 one, 2 two, 3 three, 4 and 5 one each.
    const std::vector<vec2> points = {{0.0f, 100.0f}, {0.0f, 0.0f},   {40.0f, 0.0f},
                                      {80.0f, 0.0f},  {80.0f, 40.0f}, {120.0f, 0.0f}};
    for (const vec2& p : points)
        road->AddPoint(p);
    level.GetRoadPointSelection() = {1};
    // A node over point 4 is in the editor's selection.
    cObject* node = level.CreateObject(OBJECT_TYPE_NODE, 0);
    node->SetPosition(vec2{80.0f, 40.0f});
    level.GetSelection().push_back(node);

    qim::cRenderBatch& batch = *core.Game().m_pBatch;
    batch.Clear();
    road->DrawEditor();
    ASSERT_EQ(batch.GetVertexCount(), 6 * 18 * 3);
    const uint32_t expected[] = {0x40FFFFFFu, 0x800000FFu, 0x40FFFF00u, 0x40FF0000u, 0xFF0000FFu, 0x400000FFu};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(batch.GetVertices()[i * 54].color, expected[i]) << "point " << i;
    EXPECT_EQ(batch.GetVertices()[0].x, 0.0f);
    EXPECT_EQ(batch.GetVertices()[0].y, 100.0f);

    road->ShowMarks(false);
    batch.Clear();
    road->DrawEditor();
    EXPECT_EQ(batch.GetVertexCount(), 0);
    level.GetSelection().clear();
}

} // namespace
