// The level's road queries: objects turned into road points, reachability
// of a kind of object, paths with the objects' entry points at their ends,
// and paths on the data set's levels, pinned point by point.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "scene/game_object.h"
#include "scene/level_widget.h"
#include "scene/node.h"
#include "scene/road.h"
#include "tests/support/golden.h"
#include "tests/support/scene_fixture.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"
#include "tools/level/level_types.h"

namespace {

using qim::sRectF;
using qim::vec2;

const int32_t kBuildType = OBJECT_TYPE_BUILD;
const int32_t kWorkerType = OBJECT_TYPE_WORKER;

// A game object of any type with a rectangle of its own; the unit types
// say they are units. Without a rectangle it covers only its position.
class cStandIn : public cGameObject {
public:
    cStandIn(cBaseWidget* owner, int type) : cGameObject(owner), m_iType(type) {}
    int GetType() const override { return m_iType; }
    bool IsKindOf(int type) const override { return type == m_iType || cGameObject::IsKindOf(type); }
    bool IsUnit() override {
        switch (m_iType) {
        case OBJECT_TYPE_WORKER:
        case OBJECT_TYPE_PERSON:
        case OBJECT_TYPE_ANIMAL:
            return true;
        default:
            return false;
        }
    }
    sRectF GetRect(int frame) const override { return m_bHasRect ? m_Rect : cGameObject::GetRect(frame); }
    void SetRect(const sRectF& rect) {
        m_Rect = rect;
        m_bHasRect = true;
        m_Position = vec2{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }

private:
    int m_iType;
    sRectF m_Rect = {0.0f, 0.0f, 0.0f, 0.0f};
    bool m_bHasRect = false;
};

// A level that makes a stand-in for every type a level file may hold.
class cStandInLevel : public qim_test::cPlainLevel {
public:
    cObject* CreateObject(int32_t type, int32_t id) override {
        if (cObject* object = cLevelWidget::CreateObject(type, id))
            return object;
        if (!levelc::SceneCreates(levelc::eScene::Level, type))
            return nullptr;
        cObject* object = new cStandIn(this, type);
        AddObject(object, id);
        return object;
    }
    cStandIn* Add(int type, const vec2& at) {
        cStandIn* object = static_cast<cStandIn*>(CreateObject(type, 0));
        object->SetPosition(at);
        return object;
    }
};

std::string Text(const PointList& path) {
    std::string text;
    for (const vec2& p : path)
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(p.x)) + "," +
                std::to_string(static_cast<int>(p.y));
    return text;
}

// "x,y" for each point from..to stepping by step along one axis.
std::string Stretch(int x0, int y0, int x1, int y1, int step) {
    std::string text;
    const int n = (std::abs(x1 - x0) + std::abs(y1 - y0)) / step;
    const int dx = x1 > x0 ? step : x1 < x0 ? -step : 0;
    const int dy = y1 > y0 ? step : y1 < y0 ? -step : 0;
    for (int i = 0; i <= n; ++i)
        text += (text.empty() ? "" : " ") + std::to_string(x0 + i * dx) + "," + std::to_string(y0 + i * dy);
    return text;
}

class LevelRoad : public ::testing::Test {
protected:
    void SetUp() override { m_pLevel.reset(new cStandInLevel()); }
    void TearDown() override { m_pLevel.reset(); }

    cStandInLevel& Level() { return *m_pLevel; }
    // A road of the points, the graph built.
    cRoad& MakeRoad(const std::vector<vec2>& points) {
        cRoad* road = static_cast<cRoad*>(Level().CreateObject(OBJECT_TYPE_ROAD, 0));
        for (const vec2& p : points)
            road->AddPoint(p);
        road->BuildGraph();
        return *road;
    }
    // Points along y 0 every 40 units from x 0.
    static std::vector<vec2> Chain(int n) {
        std::vector<vec2> points;
        for (int i = 0; i < n; ++i)
            points.push_back(vec2{40.0f * static_cast<float>(i), 0.0f});
        return points;
    }

    // A level of the data set, compiled from its description and loaded.
    bool LoadDataLevel(const std::string& file) {
        std::string text, error;
        const std::string path = qim_test::FixturesDir() + "/../../data/levels/" + file;
        if (!levelc::ReadWholeFile(path, text)) {
            ADD_FAILURE() << "cannot read " << path;
            return false;
        }
        std::vector<uint8_t> bytes;
        if (!levelc::CompileLevelText(text, bytes, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        qim::cByteStream stream;
        stream.GetData() = bytes;
        Level().LoadLevel(stream);
        Level().PrepareLevel();
        return true;
    }
    cStandIn* Object(int id) { return static_cast<cStandIn*>(Level().FindObjectById(id, -1)); }

    qim_test::cGuiCore m_Core;
    std::unique_ptr<cStandInLevel> m_pLevel;
};

TEST_F(LevelRoad, ReachingAKindOfObject) {
    cRoad& road = MakeRoad(Chain(6));
    cStandIn* worker = Level().Add(kWorkerType, vec2{0.0f, 5.0f});
    Level().AttachToRoad(worker);
    EXPECT_EQ(worker->GetRoadNodes(), IndexList({0}));
    // No building yet: no candidate.
    EXPECT_EQ(Level().CanReachAnyOfType(worker, kBuildType, false, false, nullptr, -1), 2);

    cStandIn* house = Level().Add(kBuildType, vec2{0.0f, 0.0f});
    house->SetRect(sRectF{150.0f, -10.0f, 60.0f, 20.0f});
    Level().AttachToRoad(house);
    EXPECT_EQ(house->GetRoadNodes(), IndexList({4, 5}));
    EXPECT_EQ(Level().CanReachAnyOfType(worker, kBuildType, false, false, nullptr, -1), 1);
    EXPECT_TRUE(Level().CanReach(worker, house, false, false));
    // The filter and the layer narrow the candidates.
    EXPECT_EQ(Level().CanReachAnyOfType(
                  worker, kBuildType, false, false, [](cGameObject*) { return false; }, -1),
              2);
    EXPECT_EQ(Level().CanReachAnyOfType(worker, kBuildType, false, false, nullptr, 2), 2);

    // A barrier on point 2 cuts the way; the goal's own points pass with
    // goal-may-be-occupied only.
    cStandIn* barrier = Level().Add(OBJECT_TYPE_BARRIER, road.GetPoint(2));
    Level().OnObjectMoved(barrier);
    EXPECT_EQ(barrier->GetRoadNodes(), IndexList({2}));
    EXPECT_EQ(Level().CanReachAnyOfType(worker, kBuildType, false, false, nullptr, -1), 0);
    EXPECT_FALSE(Level().CanReach(worker, house, false, false));
    Level().RemoveFromRoad(barrier);
    EXPECT_TRUE(Level().CanReach(worker, house, false, false));
    Level().OnObjectMoved(house);
    EXPECT_FALSE(Level().CanReach(worker, house, false, false));
    EXPECT_TRUE(Level().CanReach(worker, house, false, true));
    // The worker standing on its point needs start-may-be-occupied.
    Level().OnObjectMoved(worker);
    EXPECT_FALSE(Level().CanReach(worker, house, false, true));
    EXPECT_TRUE(Level().CanReach(worker, house, true, true));
}

TEST_F(LevelRoad, TheNearestCandidateAndTheLaterOneOnASharedPoint) {
    MakeRoad(Chain(6));
    cStandIn* worker = Level().Add(kWorkerType, vec2{0.0f, 0.0f});
    Level().AttachToRoad(worker);
    cStandIn* far = Level().Add(kBuildType, vec2{200.0f, 0.0f});
    cStandIn* first = Level().Add(kBuildType, vec2{80.0f, 0.0f});
    cStandIn* second = Level().Add(kBuildType, vec2{80.0f, 0.0f});
    for (cStandIn* building : {far, first, second})
        Level().AttachToRoad(building);
    cGameObject* found = nullptr;
    const PointList path = Level().FindPathToNearest(worker, &found, kBuildType, false, false, nullptr, -1, false);
    EXPECT_EQ(found, second);
    EXPECT_EQ(Text(path), "0,0 40,0 80,0");

    // Only the far one passes the filter.
    Level().FindPathToNearest(
        worker, &found, kBuildType, false, false, [far](cGameObject* object) { return object == far; }, -1, false);
    EXPECT_EQ(found, far);

    // Occupied in between: none is reached, unless obstacles are ignored.
    cStandIn* barrier = Level().Add(OBJECT_TYPE_BARRIER, vec2{40.0f, 0.0f});
    Level().OnObjectMoved(barrier);
    EXPECT_TRUE(Level().FindPathToNearest(worker, &found, kBuildType, false, false, nullptr, -1, false).empty());
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(Text(Level().FindPathToNearest(worker, &found, kBuildType, false, false, nullptr, -1, true)),
              "0,0 40,0 80,0");
    EXPECT_EQ(found, second);
}

TEST_F(LevelRoad, EntryPointsAtThePathEnds) {
    MakeRoad(Chain(4));
    cStandIn* from = Level().Add(kBuildType, vec2{0.0f, 0.0f});
    cStandIn* to = Level().Add(kBuildType, vec2{120.0f, 0.0f});
    cNode* door = static_cast<cNode*>(Level().CreateObject(OBJECT_TYPE_NODE, 0));
    from->AttachChild(door);

    const struct {
        float doorY;
        const char* path;
    } rows[] = {
        // 1.5 units from the first point: nothing added; 3 units: added.
        {1.5f, "0,0 40,0"},
        {3.0f, "0,3 0,0 40,0"},
    };
    for (const auto& row : rows) {
        door->SetPosition(vec2{0.0f, row.doorY});
        PointList path{vec2{0.0f, 0.0f}, vec2{40.0f, 0.0f}};
        Level().AddPathEnds(path, from, nullptr);
        EXPECT_EQ(Text(path), row.path) << row.doorY;
    }

    // An empty path: from's entry point towards to's position, then to's
    // entry point (its position) towards that first point.
    door->SetPosition(vec2{10.0f, 3.0f});
    PointList path;
    Level().AddPathEnds(path, from, to);
    EXPECT_EQ(Text(path), "10,3 120,0");
    // The second only when it lies more than 2 units from the first.
    to->SetPosition(vec2{11.0f, 4.0f});
    path.clear();
    Level().AddPathEnds(path, from, to);
    EXPECT_EQ(Text(path), "10,3");
    path.clear();
    Level().AddPathEnds(path, nullptr, to);
    EXPECT_EQ(Text(path), "11,4");
}

TEST_F(LevelRoad, PathsToPointsAndRoadPoints) {
    cRoad& road = MakeRoad(Chain(4));
    // Nothing covered: the point nearest the object's position.
    cStandIn* animal = Level().Add(OBJECT_TYPE_ANIMAL, vec2{50.0f, 30.0f});
    Level().AttachToRoad(animal);
    EXPECT_EQ(animal->GetRoadNodes(), IndexList({1}));
    EXPECT_EQ(Level().GetRoadPoints(animal), IndexList());
    EXPECT_EQ(Level().GetNearestRoadPoint(vec2{115.0f, 20.0f}), 3);
    EXPECT_EQ(Text(PointList{Level().SnapToRoad(vec2{115.0f, 20.0f})}), "120,0");

    // The requested point itself ends the path, off the road as it is.
    EXPECT_EQ(Text(Level().FindPathToPoint(animal, vec2{130.0f, 90.0f}, false, false)), "50,30 40,0 80,0 120,0 130,90");
    // Unreachable: nothing, not even the point.
    cStandIn* blocker = Level().Add(OBJECT_TYPE_BARRIER, road.GetPoint(2));
    Level().OnObjectMoved(blocker);
    EXPECT_TRUE(Level().FindPathToPoint(animal, vec2{130.0f, 90.0f}, false, false).empty());
    Level().RemoveFromRoad(blocker);

    // Exactly two links away: point 3.
    EXPECT_EQ(Text(Level().FindPathToRoadPoint(animal, 2, 2)), "50,30 40,0 80,0 120,0");
    EXPECT_TRUE(Level().FindPathToRoadPoint(animal, 9, 3).empty());
}

TEST_F(LevelRoad, ReachabilityGoesStaleForEveryGameObject) {
    MakeRoad(Chain(2));
    cStandIn* a = Level().Add(kBuildType, vec2{0.0f, 0.0f});
    cStandIn* b = Level().Add(kWorkerType, vec2{40.0f, 0.0f});
    a->GetActionStatus();
    b->GetActionStatus();
    ASSERT_FALSE(a->IsReachabilityStale());
    Level().InvalidateReachability();
    EXPECT_TRUE(a->IsReachabilityStale());
    EXPECT_TRUE(b->IsReachabilityStale());
}

// Level "601": the main road from the worker base to the exit, the branch
// up to the ruined house, and the loop below the crossing.
TEST_F(LevelRoad, DataLevel601Paths) {
    ASSERT_TRUE(LoadDataLevel("level001.txt"));
    cRoad* road = Level().GetRoad();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->GetPointCount(), 50);
    cStandIn* worker = Object(9);
    cStandIn* house = Object(7);
    cStandIn* sawmill = Object(8);
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(worker->GetRoadNodes(), IndexList({0}));
    // The house covers no point: it waits at the top of the branch, and its
    // door (the node at 600, 600) is where its path ends.
    EXPECT_EQ(house->GetRoadNodes(), IndexList({31}));
    EXPECT_EQ(sawmill->GetRoadNodes(), IndexList({20}));

    const std::string straight =
        "190,320 " + Stretch(200, 300, 600, 300, 40) + " " + Stretch(600, 340, 600, 580, 40) + " 600,600";
    EXPECT_EQ(Text(Level().FindPath(worker, house, false, false)), straight);
    cGameObject* found = nullptr;
    Level().FindPathToNearest(worker, &found, kBuildType, false, false, nullptr, -1, false);
    EXPECT_EQ(found, house);

    // The fallen tree laid on the main road before the crossing: round by
    // the loop, and the sawmill is now the nearer building.
    Object(6)->SetPosition(qim::vec2{560.0f, 300.0f});
    Level().OnObjectMoved(Object(6));
    const std::string detour = "190,320 " + Stretch(200, 300, 440, 300, 40) + " 440,260 440,220 " +
                               Stretch(440, 180, 760, 180, 40) + " 760,220 760,260 " + Stretch(760, 300, 600, 300, 40) +
                               " " + Stretch(600, 340, 600, 580, 40) + " 600,600";
    EXPECT_EQ(Text(Level().FindPath(worker, house, false, false)), detour);
    Level().FindPathToNearest(worker, &found, kBuildType, false, false, nullptr, -1, false);
    EXPECT_EQ(found, sawmill);
    EXPECT_EQ(Level().CanReachAnyOfType(worker, kBuildType, false, false, nullptr, -1), 1);
}

// Level "602": the workers' way to the house across the river is the
// bridge, the only link between the banks; while it is broken there is none.
TEST_F(LevelRoad, DataLevel602Paths) {
    ASSERT_TRUE(LoadDataLevel("level002.txt"));
    cRoad* road = Level().GetRoad();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->GetPointCount(), 54);
    cStandIn* worker = Object(8);
    cStandIn* house = Object(6);
    EXPECT_EQ(worker->GetRoadNodes(), IndexList({8}));
    EXPECT_EQ(house->GetRoadNodes(), IndexList({36}));

    EXPECT_EQ(Text(Level().FindPath(worker, house, false, false)), "550,190 " + Stretch(560, 240, 680, 240, 40) + " " +
                                                                       Stretch(680, 280, 680, 520, 40) +
                                                                       " 720,520 760,520 760,560");

    Level().OnObjectMoved(Object(5));
    EXPECT_EQ(Object(5)->GetRoadNodes(), IndexList({45}));
    EXPECT_EQ(Text(Level().FindPath(worker, house, false, false)), "");
}

} // namespace
