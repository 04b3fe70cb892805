// The level's mood: the weather's tint and particles, the day-night cycle
// that starts with the first order, the tint and light fading with it, the
// objects that only a burning bonfire lets the player order at night on the
// special-rules levels, and the lightning's strikes and flashes.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "engine/text_dictionary.h"
#include "objects/buildings/bonfire.h"
#include "scene/particle_system.h"
#include "scene/weather_particles.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;
using rules_test::cStandInTarget;

const float kTick = cObject::kTickSeconds;

// A bonfire as the night rules see it: burning or not, its light's reach;
// it neither cools nor burns down by itself.
class cTestBonfire : public cBonfire {
public:
    using cBonfire::cBonfire;
    void Update() override {}
    bool IsLit() const override { return m_bLit; }
    float GetLightRadius() const override { return m_fRadius; }

    bool m_bLit = true;
    float m_fRadius = 100.0f;
};

class WeatherNight : public cRulesFixture {
protected:
    void Start(const std::string& name) {
        LoadEmptyLevel(name, 10);
        Level().EnterPlay();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    // Ticks until the night flag changes; the ticks taken, or -1.
    int TicksUntilNightIs(bool night, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            Tick();
            if (Level().IsNightActive() == night)
                return n;
        }
        return -1;
    }
};

TEST_F(WeatherNight, EachWeatherTintsTheSceneAndOnlySnowKeepsItsEmitter) {
    struct Case {
        const char* weather;
        uint32_t color;
        bool snow;
    };
    const Case cases[] = {
        {"snow", 0xFFFFFFFFu, true},   {"rain", 0xFFC8C8C8u, false},  {"shine", 0xFFFFFFDCu, false},
        {"night", 0xFF6060C0u, false}, {"snowy", 0xFFFFFFFFu, false}, {"", 0xFFFFFFFFu, false},
    };
    Start("612");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        Level().SetColor(0xFF000000u);
        Level().SetWeather(c.weather);
        EXPECT_EQ(Level().GetColor(), c.color);
        EXPECT_EQ(Level().GetSnowEmitter() != nullptr, c.snow);
        EXPECT_EQ(Level().GetWeather(), c.weather);
    }
}

TEST_F(WeatherNight, TheCycleStartsWithTheFirstOrderAndAlternatesDayAndNight) {
    Start("612");
    Level().SetNightParams(2.0f, 3.0f);
    Level().SetWaitingForFirstOrder(true);
    Ticks(200);
    EXPECT_FALSE(Level().IsNightActive()) << "no cycle before the first order";
    Level().SetWaitingForFirstOrder(false);
    // The first tick starts the day's timer, the tick that ends it brings the
    // night; the night's timer starts the tick after.
    const int toNight = TicksUntilNightIs(true);
    EXPECT_NEAR(toNight, 61, 1) << "one day length after the order";
    EXPECT_EQ(Level().GetNightPhase().m_fDuration, 2.0f);
    EXPECT_EQ(Level().GetNightsBegunCount(), 1);
    Tick();
    EXPECT_EQ(Level().GetNightPhase().m_fDuration, 3.0f) << "the night's timer starts on the next tick";
    const int toDay = TicksUntilNightIs(false);
    EXPECT_NEAR(toDay, 90, 1);
    EXPECT_NEAR(TicksUntilNightIs(true), 61, 1);
    EXPECT_EQ(Level().GetNightsBegunCount(), 2);
}

TEST_F(WeatherNight, ANightLengthOfZeroNeverGetsDark) {
    Start("612");
    Level().SetNightParams(1.0f, 0.0f);
    Ticks(300);
    EXPECT_FALSE(Level().IsNightActive());
    EXPECT_EQ(Level().GetNightsBegunCount(), 0);
}

TEST_F(WeatherNight, TheTintReachesNightBlueAndTheLightFullStrengthAndBothReturnAtDaybreak) {
    Start("612");
    Level().SetColor(0xFFFFFFFFu);
    Level().SetNight(true);
    // RGB distance 0.916 at 0.2 a second: about 4.6 s.
    Ticks(136);
    EXPECT_NE(Level().GetColor(), 0xFF5F5FC0u) << "still on its way after 4.53 s";
    Ticks(3);
    EXPECT_EQ(Level().GetColor(), 0xFF5F5FC0u) << "0.376 and 0.753 of 255, truncated";
    EXPECT_LT(Level().GetLightStrength().m_Value, 1.0f);
    Ticks(12);
    EXPECT_FLOAT_EQ(Level().GetLightStrength().m_Value, 1.0f) << "after 5 s";

    Level().SetNight(false);
    EXPECT_FALSE(Level().IsNightActive());
    Ticks(151);
    EXPECT_EQ(Level().GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(Level().GetLightStrength().m_Value, 0.0f);
}

TEST_F(WeatherNight, TheSnowOfItsLevelRestsThroughTheNightAndResumesAtDaybreak) {
    for (const char* name : {"649", "612"}) {
        SCOPED_TRACE(name);
        Start(name);
        Level().SetWeather("snow");
        ParticleEmitter* snow = Level().GetSnowEmitter();
        ASSERT_NE(snow, nullptr);
        snow->m_fInterval = 0.05f;
        const float interval = snow->m_fInterval;
        Level().SetNight(true);
        EXPECT_EQ(snow->m_fInterval, std::string(name) == "649" ? 0.0f : interval);
        Level().SetNight(false);
        EXPECT_NEAR(snow->m_fInterval, interval, interval * 1e-5f);
        GetWeatherParticles()->Clear();
    }
}

TEST_F(WeatherNight, AtNightOnASpecialLevelOnlyWhatABurningBonfireReachesCanBeOrdered) {
    for (const char* key : {"ObjectNotUnderLight"})
        qim::SetLocaleString(key, std::string("<") + key + ">");
    Start("655");
    cTestBonfire* bonfire = Make<cTestBonfire>(vec2{100.0f, 100.0f});
    cStandInTarget* nearHouse = Make<cStandInTarget>(vec2{150.0f, 150.0f}, OBJECT_TYPE_BUILD);
    cStandInTarget* farHouse = Make<cStandInTarget>(vec2{400.0f, 100.0f}, OBJECT_TYPE_BUILD);
    // The level logic's first pass gathers the bonfires.
    Tick();
    ASSERT_EQ(Level().GetLightSources().size(), 1u);
    EXPECT_TRUE(Level().IsObjectLit(nearHouse));
    EXPECT_FALSE(Level().IsObjectLit(farHouse));

    EXPECT_NE(farHouse->GetActionStatus(), ACTION_REFUSED_IN_DARK) << "by day";
    Level().SetNight(true);
    EXPECT_EQ(farHouse->GetActionStatus(), ACTION_REFUSED_IN_DARK);
    EXPECT_NE(nearHouse->GetActionStatus(), ACTION_REFUSED_IN_DARK);
    EXPECT_NE(bonfire->GetActionStatus(), ACTION_REFUSED_IN_DARK) << "a bonfire is always lit";
    Level().OnObjectClick(farHouse);
    ASSERT_FALSE(Level().m_vHints.empty());
    EXPECT_EQ(Level().m_vHints.back().second, "<ObjectNotUnderLight>");

    bonfire->m_bLit = false;
    EXPECT_EQ(nearHouse->GetActionStatus(), ACTION_REFUSED_IN_DARK) << "a cold bonfire lights nothing";
    EXPECT_TRUE(Level().IsObjectLit(bonfire));

    Level().ClearLevel();
    EXPECT_TRUE(Level().GetLightSources().empty());
}

TEST_F(WeatherNight, AtNightOnAnOrdinaryLevelEverythingCanBeOrdered) {
    Start("612");
    cStandInTarget* house = Make<cStandInTarget>(vec2{400.0f, 100.0f}, OBJECT_TYPE_BUILD);
    Tick();
    Level().SetNight(true);
    EXPECT_TRUE(Level().GetLightSources().empty());
    EXPECT_NE(house->GetActionStatus(), ACTION_REFUSED_IN_DARK);
}

TEST_F(WeatherNight, AStrikeFlashesThreeToFiveTimesAndComesBackTenToFifteenSecondsLater) {
    Start("612");
    Ticks(30);
    EXPECT_FALSE(Level().IsFlashing()) << "a level never arms the lightning by itself";
    Level().ArmLightning(0.0f);
    std::vector<int> onsets;
    bool was = false;
    for (int n = 1; n <= 600; ++n) {
        Tick();
        const bool now = Level().IsFlashing();
        if (now && !was)
            onsets.push_back(n);
        was = now;
    }
    int first = 0;
    while (first < static_cast<int>(onsets.size()) && onsets[first] <= 60)
        ++first;
    EXPECT_GE(first, 3) << "the first strike's flashes, within two seconds";
    EXPECT_LE(first, 5);
    EXPECT_EQ(onsets.front(), 1) << "the strike flashes at once";
    ASSERT_LT(first, static_cast<int>(onsets.size())) << "a second strike";
    EXPECT_GE(onsets[first], 300) << "not before 10 s";
    EXPECT_LE(onsets[first], 452) << "by 15 s";

    Level().ClearLevel();
    Level().EnterPlay();
    Ticks(600);
    EXPECT_FALSE(Level().IsFlashing()) << "a new level's lightning is disarmed";
}

class LightningVeil : public cRulesFixture {
protected:
    LightningVeil() : cRulesFixture(true) {
        EXPECT_TRUE(LoadDataAtlas("level"));
        LoadEmptyLevel("612", 10);
        Level().EnterPlay();
    }
    // The red channel at the pixel after the level's drawing after layer 9
    // (the scene's next layer empties the batch, so the frame's own last
    // flush draws nothing twice).
    int RedAt(int x, int y) {
        std::vector<uint8_t> rgb;
        const auto draw = [&] {
            Level().RenderLayerHook(&Batch(), 9);
            Batch().Clear();
        };
        if (!Frame(draw, rgb, 0xFF203040u))
            return -1;
        return rgb[(static_cast<size_t>(767 - y) * 1366 + static_cast<size_t>(x)) * 3];
    }
};

TEST_F(LightningVeil, AFlashVeilsTheWholeScreenInQuarterWhiteAndItsBoltComesDownFromTheTop) {
    EXPECT_EQ(RedAt(683, 384), 0x20) << "no flash, nothing drawn";
    Level().ArmLightning(0.0f);
    Tick();
    ASSERT_TRUE(Level().IsFlashing());
    // 0x20 blended a quarter toward white, away from the bolt (which hangs
    // over the middle of the screen down to above its lower half).
    for (const vec2& p : {vec2{1.0f, 1.0f}, vec2{683.0f, 200.0f}, vec2{1364.0f, 766.0f}})
        EXPECT_NEAR(RedAt(static_cast<int>(p.x), static_cast<int>(p.y)), 0x20 + (0xFF - 0x20) * 0x40 / 255, 2);
    const float x = Level().GetBoltX();
    EXPECT_GE(x, 200.0f);
    EXPECT_LE(x, 1166.0f);
    // The bolt's white core at the top of the screen, over the strike's x.
    int brightest = 0;
    for (int dx = -12; dx <= 12; ++dx)
        brightest = std::max(brightest, RedAt(static_cast<int>(x) + dx, 760));
    EXPECT_GT(brightest, 0xE0) << "the bolt at x " << x;
}

} // namespace
