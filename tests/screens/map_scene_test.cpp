// The level map scene: the refresh that turns the last level's record into
// progress (states, stars, selection, stored keys, destroyed places,
// numbers), the bounded walks along a broken chain, the double click that
// starts a level through the map window, the camera of 4:3 and wide
// windows, and the wheel.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/screens/map_fixture.h"

namespace {

using map_test::cMapFixture;
using map_test::sPoint;

// One refresh: the player's data before, what the map shows and stores after.
struct sRefreshCase {
    const char* m_pName;
    const char* m_pMax; // "" for a missing key
    const char* m_pCur;
    const char* m_pFinished; // null: no record
    bool m_bLost;
    // One character per point in the order of m_Names, as States() writes them: 4434L is 602 in
    // state 3, 603 in state 4 and 604 locked.
    const char* m_pStates; // the five points' states, "L" locked
    const char* m_pWantMax;
    const char* m_pWantCur;
};

class MapRefresh : public cMapFixture, public ::testing::WithParamInterface<sRefreshCase> {};

// Turns the points' states into one string to compare with m_pStates. FindPoint's result is used
// unchecked, so each name has to be a point of the map.
std::string States(cMapWidget& map, const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        const int state = map.FindPoint(name)->GetState();
        out += state == cMapPoint::MAP_POINT_LOCKED ? std::string("L") : std::to_string(state);
    }
    return out;
}

// The profile is written before OnFocus, because the refresh runs there; then both sides are
// compared, what the points show and what the player's data holds. In FirstWinOfTheFurthest 602 is
// the maximum, the current and the won level; afterwards both keys say 603 and 602 is in state 3.
TEST_P(MapRefresh, TheLastLevelsRecordBecomesProgress) {
    const sRefreshCase& c = GetParam();
    WriteChain();
    if (*c.m_pMax)
        Data()["max_level"] = c.m_pMax;
    if (*c.m_pCur)
        Data()["cur_level"] = c.m_pCur;
    if (c.m_pFinished) {
        Data()["finish"]["level"] = c.m_pFinished;
        Data()["finish"]["game_over"] = c.m_bLost;
    }
    // Both star counts are written in every case, even when 601 stays locked as in NewProfile, so
    // the checks further down also meet a stored count on a locked point.
    Data()["levels"]["600"]["stars"] = 3;
    Data()["levels"]["601"]["stars"] = 2;
    Data()["total_stars"] = 5;
    Data()["gold"] = 120;

    m_pMap->OnFocus();

    EXPECT_EQ(States(*m_pMap, m_Names), c.m_pStates);
    EXPECT_EQ(Data()["max_level"].asString(), c.m_pWantMax);
    EXPECT_EQ(Data()["cur_level"].asString(), c.m_pWantCur);
    // The refresh uses the record up, so the next focus finds no win to count again.
    EXPECT_TRUE(Data()["finish"].isNull());
    // Only the selected level is selected, when it is open, and the camera
    // stands on it (within the map's clamp).
    cMapPoint* selected = Point(c.m_pWantCur);
    // False in NoPointNamedTheMaximum: no point is named 699, all five stay locked, and the
    // current level 600 must not be selected.
    const bool open = selected->GetState() != cMapPoint::MAP_POINT_LOCKED;
    for (const std::string& name : m_Names)
        EXPECT_EQ(Point(name)->IsSelected(), open && name == c.m_pWantCur) << name;
    if (open) {
        EXPECT_FLOAT_EQ(m_pMap->GetCameraPosition().x, std::min(std::max(selected->GetPosition().x, 683.0f), 2125.0f));
    }
    // Stars on the open levels only; numbers from the first level on.
    EXPECT_EQ(Point("600")->GetStars(), Point("600")->GetState() == 0 ? 0 : 3);
    EXPECT_EQ(Point("601")->GetStars(), Point("601")->GetState() == 0 ? 0 : 2);
    for (size_t i = 0; i < m_Names.size(); ++i)
        EXPECT_EQ(Point(m_Names[i])->GetLevelNumber(), static_cast<int>(i) + 1);
    EXPECT_EQ(Text("text_total_stars"), "5");
    EXPECT_EQ(Text("text_total_gold"), "120");
    // The main map's keys only.
    EXPECT_FALSE(Data().isMember("extra_max_level"));
}

// A win moves the current level to the next point, and the maximum as well if that was the level
// won. Winning 601 again with the maximum at 603 gives current 602 and leaves 603 alone. A loss
// moves neither key. After 604 there is no further point, so both keys stay and 604 shows state 4,
// not 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapRefresh,
    ::testing::Values(sRefreshCase{"NewProfile", "", "", nullptr, false, "4LLLL", "600", "600"},
                      sRefreshCase{"FirstWinOfTheFurthest", "602", "602", "602", false, "4434L", "603", "603"},
                      sRefreshCase{"ReplayOfAnOlderLevel", "603", "601", "601", false, "4344L", "603", "602"},
                      sRefreshCase{"LossOfTheFurthest", "602", "602", "602", true, "444LL", "602", "602"},
                      sRefreshCase{"LossOfAnOlderLevel", "603", "601", "601", true, "4344L", "603", "601"},
                      sRefreshCase{"WinOfTheLastLevel", "604", "604", "604", false, "44444", "604", "604"},
                      sRefreshCase{"NoPointNamedTheMaximum", "699", "600", nullptr, false, "LLLLL", "699", "600"}),
    [](const ::testing::TestParamInfo<sRefreshCase>& param) { return std::string(param.param.m_pName); });

// Both maps keep their progress in the same player data. The main keys start at 605 so that a
// refresh writing to the wrong pair would show, and extra_cur_level is not set beforehand, so the
// refresh has to store it.
TEST_F(cMapFixture, TheExtraMapUsesItsOwnKeysAndShowsTheAirbase) {
    WriteChain("650", true);
    Data()["max_level"] = "605";
    Data()["cur_level"] = "605";
    Data()["extra_max_level"] = "651";
    Data()["finish"]["level"] = "651";
    m_pMap->OnFocus();
    EXPECT_EQ(Data()["extra_max_level"].asString(), "652");
    EXPECT_EQ(Data()["extra_cur_level"].asString(), "652");
    EXPECT_EQ(Data()["max_level"].asString(), "605");
    EXPECT_EQ(Data()["cur_level"].asString(), "605");
    EXPECT_EQ(Point("651")->GetState(), cMapPoint::MAP_POINT_FINISHING);
    EXPECT_TRUE(Visible("airport"));

    // Leaving the screen writes its scene back, so the main chain is written only after
    // OnLostFocus; written earlier, it could be replaced by the extra map's points.
    m_pMiddle->m_bExtraLevels = false;
    m_pMap->OnLostFocus();
    WriteChain();
    m_pMap->OnFocus();
    EXPECT_FALSE(Visible("airport"));
}

// With the maximum at 601, the place tied to 601 gets state 2 and the one tied to 602, still
// locked, gets 0. A place without a point name and one naming 699, which no point has, get 2 as
// well.
TEST_F(cMapFixture, DestroyedPlacesAreRestoredOnceTheirPointIsOpen) {
    WriteMap({{"600", "", 200, 300}, {"601", "600", 600, 300}, {"602", "601", 1000, 300}}, {"601", "602", "", "699"});
    Data()["max_level"] = "601";
    m_pMap->OnFocus();
    std::vector<int> states;
    for (cObject* place : m_pMap->FindObjectsByType(OBJECT_TYPE_MAP_DESTR, -1))
        states.push_back(place->GetState());
    EXPECT_EQ(states, (std::vector<int>{2, 0, 2, 2}));
    // The path runs through the three points.
    const ObjectList paths = m_pMap->FindObjectsByType(OBJECT_TYPE_MAP_PATH, -1);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(static_cast<cMapPath*>(paths.front())->GetDots().size(), 10u);
}

TEST_F(cMapFixture, ChainQueriesFollowTheTags) {
    WriteChain();
    m_pMap->OnFocus();
    EXPECT_EQ(m_pMap->GetFirstPoint()->GetName(), "600");
    EXPECT_EQ(m_pMap->GetLastPoint()->GetName(), "604");
    EXPECT_EQ(m_pMap->GetPreviousPoint(Point("602"))->GetName(), "601");
    EXPECT_EQ(m_pMap->GetPreviousPoint(Point("600")), nullptr);
    EXPECT_EQ(m_pMap->GetNextPoint(Point("602"))->GetName(), "603");
    // The last point and an unknown name both give an empty string, so a caller can't tell the two
    // apart by it.
    EXPECT_EQ(m_pMap->GetNextLevelName("604"), "");
    EXPECT_EQ(m_pMap->GetNextLevelName("nothing"), "");
    EXPECT_TRUE(m_pMap->IsPointBefore("600", "603"));
    EXPECT_TRUE(m_pMap->IsPointBefore("602", "603"));
    EXPECT_FALSE(m_pMap->IsPointBefore("603", "603"));
    EXPECT_FALSE(m_pMap->IsPointBefore("603", "601"));
}

TEST_F(cMapFixture, ALoopInTheTagsEndsEveryWalkWithAWarning) {
    // 600 -> 601 -> 602 -> 600 again: no first and no last point.
    WriteMap({{"600", "602", 200, 300}, {"601", "600", 600, 300}, {"602", "601", 1000, 300}});
    Data()["max_level"] = "602";
    Data()["finish"]["level"] = "601";
    m_pCore->TakeLog();
    m_pMap->OnFocus();
    // No point is named 999, so the walk around the loop can't meet it and only its bound ends it.
    EXPECT_FALSE(m_pMap->IsPointBefore("999", "600"));
    int warnings = 0;
    for (const std::string& line : m_pCore->TakeLog())
        if (line.find("chain of map points loops") != std::string::npos)
            ++warnings;
    // The refresh's walk over the open points and the query above.
    EXPECT_EQ(warnings, 2);
    for (const char* name : {"600", "601", "602"})
        EXPECT_NE(Point(name)->GetState(), cMapPoint::MAP_POINT_LOCKED) << name;
}

TEST_F(cMapFixture, ADoubleClickWithinTheHostsTimeStartsTheLevelThroughTheWindow) {
    WriteChain();
    Data()["max_level"] = "602";
    m_pMap->OnFocus();
    m_pMiddle->ShowWindow("map", 1);

    struct sCase {
        const char* m_pFirst;
        const char* m_pSecond;
        int m_iTicksBetween;
        bool m_bStarts;
        const char* m_pSelected;
    } cases[] = {
        {"601", "601", 9, true, "601"},   // 300 ms
        {"601", "601", 10, false, "601"}, // the timer ran out
        {"600", "601", 2, false, "601"},  // two points
        {"603", "603", 2, true, "602"},   // a locked point selects nothing, yet starts
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::string(c.m_pFirst) + " " + c.m_pSecond);
        // Each round starts with 602 selected, which is why the case of the locked 603 still ends
        // with 602. The twelve ticks are more than the ten that end the double click's timer, so
        // this click can't pair with the first one of the case.
        m_pMap->OnObjectClick(Point("602"));
        for (int i = 0; i < 12; ++i)
            m_pMap->TickPlay();
        m_pMiddle->m_vSwitches.clear();
        m_pMap->OnObjectClick(Point(c.m_pFirst));
        for (int i = 0; i < c.m_iTicksBetween; ++i)
            m_pMap->TickPlay();
        m_pMap->OnObjectClick(Point(c.m_pSecond));
        // The start goes through the map window, so the GUI has to run before the switch can be
        // seen.
        UpdateGui();
        EXPECT_EQ(m_pMiddle->m_vSwitches,
                  c.m_bStarts ? std::vector<std::string>{"map>level"} : std::vector<std::string>{});
        EXPECT_EQ(Data()["cur_level"].asString(), c.m_pSelected);
        for (const std::string& name : m_Names)
            EXPECT_EQ(Point(name)->IsSelected(), name == c.m_pSelected) << name;
        for (int i = 0; i < 12; ++i)
            m_pMap->TickPlay();
    }
}

struct sCameraCase {
    int m_iWidth;
    int m_iHeight;
    float m_fMin;
    float m_fMax;
};

class MapCamera : public cMapFixture, public ::testing::WithParamInterface<sCameraCase> {
protected:
    void SetUp() override {
        m_iWidth = GetParam().m_iWidth;
        m_iHeight = GetParam().m_iHeight;
        cMapFixture::SetUp();
    }
};

TEST_P(MapCamera, TheCameraKeepsTheWindowOnTheMap) {
    m_pMap->SetCameraPosition(-500.0f, 10.0f);
    EXPECT_FLOAT_EQ(m_pMap->GetCameraPosition().x, GetParam().m_fMin);
    EXPECT_FLOAT_EQ(m_pMap->GetCameraPosition().y, 384.0f);
    EXPECT_FALSE(m_pMap->CanScrollLeft());
    EXPECT_TRUE(m_pMap->CanScrollRight());
    m_pMap->SetCameraPosition(9000.0f, 700.0f);
    EXPECT_FLOAT_EQ(m_pMap->GetCameraPosition().x, GetParam().m_fMax);
    EXPECT_FALSE(m_pMap->CanScrollRight());
    EXPECT_TRUE(m_pMap->CanScrollLeft());
    // Halves away from zero; the view moves the camera to the screen's centre.
    m_pMap->SetCameraPosition(1000.5f, 0.0f);
    EXPECT_FLOAT_EQ(m_pMap->GetCameraPosition().x, 1001.0f);
    EXPECT_FLOAT_EQ(m_pMap->WorldToVirtual(qim::vec2{1001.0f, 384.0f}).x, 683.0f);
    EXPECT_FLOAT_EQ(m_pMap->WorldToVirtual(qim::vec2{1001.0f, 384.0f}).y, 384.0f);
}

// The limits lie half the visible width from either end of a map that is 2808 units wide by these
// numbers: 512 and 2808 - 512 = 2296, 683 and 2808 - 683 = 2125. The 1920 wide window has the same
// limits as the 1366 wide one.
INSTANTIATE_TEST_SUITE_P(Windows, MapCamera,
                         ::testing::Values(sCameraCase{1024, 768, 512.0f, 2296.0f},
                                           sCameraCase{1366, 768, 683.0f, 2125.0f},
                                           sCameraCase{1920, 768, 683.0f, 2125.0f}));

TEST_F(cMapFixture, TheWheelSetsTheScrollVelocityThatTheArrowsFollow) {
    float notch = -120.0f;
    uint32_t bits = 0;
    // The event carries the float's bit pattern in an integer, so the bits are copied; a plain
    // cast would pass the number -120 instead. The -120 becomes a velocity of -1200, and the
    // negative sign means left.
    std::memcpy(&bits, &notch, sizeof bits);
    m_pMap->OnPlayEvent(qim::WIDGET_EVENT_MOUSE_WHEEL, static_cast<intptr_t>(bits));
    EXPECT_FLOAT_EQ(m_pMap->GetScrollVelocity().x, -1200.0f);
    EXPECT_TRUE(m_pMap->IsScrollingLeft());
    EXPECT_FALSE(m_pMap->IsScrollingRight());
}

// The object count of 0 shows that the scene is gone, so the 777 read after the second focus comes
// from what OnLostFocus wrote back and not from a point left in memory.
TEST_F(cMapFixture, LeavingWritesTheSceneBackAndForgetsTheFlights) {
    WriteChain();
    m_pMap->OnFocus();
    m_pMap->GetStarFlight().Setup("map_star", qim::vec2{10, 10}, qim::vec2{10, 10}, 1.0f, 1.6f, 6.2831855f);
    Point("603")->SetPosition(777.0f, 333.0f);
    m_pMap->OnLostFocus();
    EXPECT_EQ(m_pMap->GetObjectCount(), 0u);
    EXPECT_TRUE(m_pMap->GetStarFlight().IsIdle());
    m_pMap->OnFocus();
    EXPECT_FLOAT_EQ(Point("603")->GetPosition().x, 777.0f);
}

} // namespace
