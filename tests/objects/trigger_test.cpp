// The trigger zone: its radius from the data, the units it watches, and the
// off-road cars' dust switched as they drive in and out, coloured by level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/trigger.h"
#include "objects/vehicles/vehicle.h"
#include "tests/objects/level_object_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestMan;

// An off-road car as far as the zone sees it: a unit with dust.
class cTestCar : public cDustVehicle {
public:
    explicit cTestCar(cBaseWidget* owner) : cDustVehicle(owner) { m_iBaseType = OBJECT_TYPE_WORKER_BASE; }
    int GetType() const override { return OBJECT_TYPE_OFFROAD; }
    bool IsKindOf(int type) const override { return type == OBJECT_TYPE_OFFROAD || cDustVehicle::IsKindOf(type); }
    void SetKind(const std::string& kind) override {
        cDustVehicle::SetKind(kind);
        AddNumberedAnimations("run", "worker_run", 8);
    }
    // Recorded instead of applied: each call adds an entry, so a repeated switch shows up as an
    // extra one.
    void SetDustColor(uint32_t color) override { m_vColors.push_back(color); }
    void SetDustEmission(bool on) override { m_vEmissions.push_back(on); }

    std::vector<uint32_t> m_vColors;
    std::vector<bool> m_vEmissions;
};

class Trigger : public units_test::cLevelObjectFixture {
protected:
    // The strips come first because the kind set on each car or walker names worker_run0 to
    // worker_run7.
    void SetUp() override { MakeUnitSprites(); }
    cTrigger* Zone(const vec2& at, int data = 72) {
        cTrigger* zone = Make<cTrigger>(at);
        zone->SetData(data);
        return zone;
    }
    template <class T>
    T* Unit(const vec2& at) {
        T* unit = Make<T>(at);
        unit->SetKind("unit");
        return unit;
    }
};

TEST_F(Trigger, TheRadiusIsTheDataKeptBetween24And1366) {
    cTrigger* fresh = Make<cTrigger>(vec2{0.0f, 0.0f});
    EXPECT_EQ(fresh->GetData(), 72);
    EXPECT_EQ(fresh->GetLayer(), 3);
    // Data out of range is clamped and not refused: -5, 0 and 10 give 24, and 5000 gives 1366. The
    // rectangle is the square around the circle, so a radius of 100 at (500, 300) gives x = 400
    // and a width of 200.
    const struct {
        int data;
        float radius;
    } rows[] = {{0, 24.0f}, {10, 24.0f}, {24, 24.0f}, {100, 100.0f}, {1366, 1366.0f}, {5000, 1366.0f}, {-5, 24.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.data);
        cTrigger* zone = Zone(vec2{500.0f, 300.0f}, row.data);
        EXPECT_FLOAT_EQ(zone->GetRadius(), row.radius);
        const qim::sRectF rect = zone->GetRect(-1);
        EXPECT_FLOAT_EQ(rect.x, 500.0f - row.radius);
        EXPECT_FLOAT_EQ(rect.width, 2.0f * row.radius);
        vec2 quad[4];
        zone->GetQuad(quad, -1);
        EXPECT_FLOAT_EQ(quad[2].y, 300.0f + row.radius);
    }
}

TEST_F(Trigger, EachCarRaisesDustOnEnteringAndStopsItOnLeaving) {
    cTrigger* zone = Zone(vec2{0.0f, 0.0f}, 50);
    cTestCar* first = Unit<cTestCar>(vec2{-100.0f, 0.0f});
    cTestCar* second = Unit<cTestCar>(vec2{0.0f, -100.0f});
    // Both cars start 100 units from the centre of a zone of radius 50, so the first tick takes
    // them on as watched but finds neither inside.
    Tick();
    EXPECT_EQ(zone->GetWatched().size(), 2u);
    EXPECT_TRUE(zone->GetInsiders().empty());

    first->SetPosition(vec2{-50.0f, 0.0f}); // on the rim counts as inside
    Tick();
    second->SetPosition(vec2{0.0f, 10.0f});
    Tick();
    // A further tick with both cars inside must add nothing, or the lists below would hold more
    // than one true.
    Tick();
    EXPECT_EQ(first->m_vEmissions, std::vector<bool>{true});
    EXPECT_EQ(second->m_vEmissions, std::vector<bool>{true});
    EXPECT_EQ(zone->GetInsiders().size(), 2u);

    first->SetPosition(vec2{60.0f, 0.0f});
    Tick();
    EXPECT_EQ(first->m_vEmissions, (std::vector<bool>{true, false}));
    EXPECT_EQ(second->m_vEmissions, std::vector<bool>{true});
    EXPECT_EQ(first->m_vColors.size(), 1u) << "only entering colours the dust";
}

TEST_F(Trigger, TheDustsColourFollowsTheLevelsName) {
    const struct {
        const char* level;
        uint32_t color;
    } rows[] = {{"401", 0xffffffffu}, {"112", 0xffc26a25u}, {"648", 0xffc26a25u}, {"625", 0u}, {"622", 0u}, {"", 0u}};
    // Zones of earlier rows stay on the level, but each watches only the units of its own first
    // play tick, so one zone alone colours the new car.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        Level().SetName(row.level);
        Zone(vec2{1000.0f, 0.0f});
        cTestCar* car = Unit<cTestCar>(vec2{1000.0f, 0.0f});
        Tick();
        ASSERT_EQ(car->m_vColors.size(), 1u);
        EXPECT_EQ(car->m_vColors.front(), row.color);
        // Puts the car out of reach of the next row's zone, which would otherwise find it inside
        // on its first tick.
        car->SetPosition(vec2{-5000.0f, 0.0f});
    }
}

TEST_F(Trigger, OnlyUnitsOfTheFirstPlayTickAreWatchedAndOnlyCarsGetDust) {
    cTrigger* zone = Zone(vec2{0.0f, 0.0f});
    Level().LeavePlay();
    // This tick does not use up the zone's first one: the walker made after it is still taken on
    // once play begins.
    Tick();
    EXPECT_TRUE(zone->GetWatched().empty()) << "nothing is watched outside play";
    Level().EnterPlay();
    cTestMan* walker = Unit<cTestMan>(vec2{0.0f, 0.0f});
    Tick();
    // A walker counts as an insider although it has no dust to switch.
    EXPECT_EQ(zone->GetInsiders(), std::vector<cObject*>{walker});
    cTestCar* late = Unit<cTestCar>(vec2{0.0f, 0.0f});
    Tick();
    EXPECT_TRUE(late->m_vEmissions.empty());
    EXPECT_EQ(zone->GetWatched().size(), 1u);
    walker->SetPosition(vec2{500.0f, 0.0f});
    Tick();
    EXPECT_TRUE(zone->GetInsiders().empty());
}

} // namespace
