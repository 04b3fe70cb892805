// The bonfire: cooling while nobody tends it, the warning once it is cold
// and the lost level once its people freeze; a worker feeding it a wood a
// second and let go when the wood runs out; the light source that lights a
// spot instead of keeping anyone warm.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text_dictionary.h"
#include "objects/buildings/bonfire.h"
#include "objects/effects/level_effects.h"
#include "tests/objects/level_object_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

using qim::vec2;
using units_test::cTestMan;

class Bonfire : public units_test::cLevelObjectFixture {
protected:
    void SetUp() override {
        MakeObjectSprites();
        MakeStrip("bonfire", 4, 48.0f, 40.0f);
        for (const char* skin : {"thermo1_big", "thermo1_small"}) {
            MakeStrip(std::string(skin) + "_back", 1, 16.0f, 60.0f);
            MakeStrip(std::string(skin) + "_progress", 1, 8.0f, 52.0f);
        }
    }
    cBonfire* MakeBonfire(int data = 0) { return MakeObject<cBonfire>(vec2{200.0f, 100.0f}, "anything", "", "", data); }
    // A person who depends on the fire, out in the cold.
    cTestMan* MakeFreezing() {
        cTestMan* person = MakeObject<cTestMan>(vec2{300.0f, 100.0f}, "worker", "", "bonfire");
        person->SetState(UNIT_HOMELESS);
        return person;
    }
    int OverlayVertices(cBonfire* fire) {
        qim::cRenderBatch* batch = Level().GetSpriteBatch();
        batch->Clear();
        fire->DrawOverlay();
        return batch->GetVertexCount();
    }
    // The feeding worker is there.
    static void Arrive(cBonfire* fire) { fire->OnMessage(OBJECT_MSG_UNIT_ARRIVED, 0); }
};

TEST_F(Bonfire, UntendedItFreezesItsPeopleAfterThirtyThreeSecondsWithAWarningBelowFourTenths) {
    cBonfire* fire = MakeBonfire();
    MakeFreezing();
    EXPECT_EQ(fire->GetKind(), "bonfire");
    EXPECT_FLOAT_EQ(fire->GetTemperature(), 1.0f);
    MissingSounds();
    const int warned = TicksUntil([&] { return fire->GetWarningMarker() >= 0; }, 2000);
    EXPECT_NEAR(warned, 600, 2);
    EXPECT_LT(fire->GetTemperature(), cBonfire::kColdTemperature);
    const std::vector<std::string> sounds = MissingSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "temperature_start"), sounds.end());
    EXPECT_NE(GetLevelEffects()->m_Highlights.Find(fire->GetWarningMarker()), nullptr);
    EXPECT_GT(OverlayVertices(fire), 0) << "the thermometer shows";
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
    const int frozen = TicksUntil([&] { return !m_Rules.m_vFailTexts.empty(); }, 2000);
    EXPECT_NEAR(warned + frozen, 1000, 2) << "1.0 at 0.001 a tick";
    EXPECT_EQ(m_Rules.m_vFailTexts.front(), "GameOver_PeopleFreezed");
    EXPECT_FLOAT_EQ(fire->GetTemperature(), 0.0f);
}

// The thermometer blends to its big skin while the warning lasts and back
// once it is over, however short the warning was.
TEST_F(Bonfire, TheThermometerBlendsBackAfterAShortWarning) {
    cBonfire* fire = MakeBonfire();
    MakeFreezing();
    fire->SetTemperature(0.39f);
    ASSERT_GT(TicksUntil([&] { return fire->GetWarningMarker() >= 0; }, 2), 0);
    for (int i = 0; i < 10; ++i)
        Tick();
    const float blended = fire->GetThermometer().m_fBlend;
    EXPECT_NEAR(blended, 0.8f * 10.0f / 30.0f, 0.01f);
    fire->SetTemperature(0.9f);
    ASSERT_GT(TicksUntil([&] { return fire->GetWarningMarker() < 0; }, 2), 0);
    EXPECT_GT(TicksUntil([&] { return fire->GetThermometer().m_fBlend == 0.0f; }, 30), 0) << "not stuck at " << blended;
    EXPECT_EQ(fire->GetThermometer().m_fBlendSpeed, 0.0f);
    fire->SetTemperature(0.3f);
    EXPECT_NEAR(TicksUntil([&] { return fire->GetThermometer().m_fBlend == 1.0f; }, 100), 38, 1) << "at 0.8 a second";
}

// Warm or warning, the thermometer stands beside its fire where the camera
// shows the fire: the warning swells it in place, from the small skin's
// lower left corner, and sends it nowhere else on the screen.
TEST_F(Bonfire, InEitherSkinTheThermometerStandsBesideTheFireWhereTheCameraShowsIt) {
    MakeStrip("thermo1_big_back", 1, 40.0f, 168.0f);
    MakeStrip("thermo1_big_progress", 1, 24.0f, 152.0f);
    Level().SetLevelSize(3000.0f, 2000.0f);
    cBonfire* fire = MakeObject<cBonfire>(vec2{1500.0f, 1000.0f}, "anything", "", "", 0);
    MakeFreezing();
    Tick(); // it finds its people
    Level().SetCameraPosition(1200.0f, 800.0f);
    // The small skin's corner: 35 units right of the fire, less its pivot.
    const vec2 beside = Level().WorldToVirtual(vec2{1535.0f, 1000.0f});
    ASSERT_GT(beside.x, 0.0f);
    ASSERT_LT(beside.x, 1366.0f) << "the fire is on the screen";
    auto back = [&] {
        qim::cRenderBatch* batch = Level().GetSpriteBatch();
        batch->Clear();
        fire->DrawOverlay();
        return qim_test::VertexBounds(*batch, 0, 6);
    };
    const qim::sRectF small = back();
    EXPECT_FLOAT_EQ(small.x, beside.x - 8.0f);
    EXPECT_FLOAT_EQ(small.y, beside.y - 30.0f);
    EXPECT_FLOAT_EQ(small.width, 16.0f);

    fire->SetTemperature(0.3f);
    ASSERT_GT(TicksUntil([&] { return fire->GetThermometer().m_fBlend == 1.0f; }, 60), 0);
    const qim::sRectF big = back();
    EXPECT_FLOAT_EQ(big.x, small.x);
    EXPECT_FLOAT_EQ(big.y, small.y);
    EXPECT_FLOAT_EQ(big.width, 40.0f);
    EXPECT_FLOAT_EQ(big.height, 168.0f);
}

TEST_F(Bonfire, BeforeTheFirstOrderAndWithoutItsPeopleNothingFreezes) {
    Level().SetWaitingForFirstOrder(true);
    cBonfire* waiting = MakeBonfire();
    MakeFreezing();
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_FLOAT_EQ(waiting->GetTemperature(), 1.0f) << "the level has not begun";

    Level().ClearLevel();
    Level().SetWaitingForFirstOrder(false);
    cBonfire* alone = MakeBonfire();
    for (int i = 0; i < 1500; ++i)
        Tick();
    EXPECT_TRUE(alone->IsNobodyAtRisk());
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty()) << "nobody to freeze";
    EXPECT_LT(alone->GetWarningMarker(), 0);
    EXPECT_EQ(OverlayVertices(alone), 0) << "no thermometer";
}

// The player reads a tutorial text: the fire keeps its warmth until the
// text has gone.
TEST_F(Bonfire, WhileATutorialTextShowsItDoesNotCool) {
    cBonfire* fire = MakeBonfire();
    MakeFreezing();
    m_Rules.m_bTutorialTextShown = true;
    for (int i = 0; i < 1500; ++i)
        Tick();
    EXPECT_FLOAT_EQ(fire->GetTemperature(), 1.0f);
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
    m_Rules.m_bTutorialTextShown = false;
    EXPECT_NEAR(TicksUntil([&] { return !m_Rules.m_vFailTexts.empty(); }, 2000), 1000, 2)
        << "the whole half minute is left";
}

TEST_F(Bonfire, AFedFireBurnsAWoodASecondAndWarmsUp) {
    cBonfire* fire = MakeBonfire();
    MakeFreezing();
    Stock(0, 2, 0);
    fire->SetTemperature(0.2f);
    Arrive(fire);
    EXPECT_EQ(fire->Work(cObject::kTickSeconds), WORK_STARTED);
    EXPECT_TRUE(fire->IsLit());
    EXPECT_EQ(fire->GetActionStatus(), ACTION_POSSIBLE);
    int calls = 0;
    while (StockOf(RESOURCE_WOOD) == 2 && calls < 100) {
        ASSERT_EQ(fire->Work(cObject::kTickSeconds), WORK_RUNNING);
        ++calls;
    }
    EXPECT_NEAR(calls, 30, 1) << "a wood a second";
    ResourceAmounts one;
    one.Set(RESOURCE_WOOD, 1);
    ASSERT_EQ(Level().m_vTexts.size(), 1u);
    EXPECT_EQ(Level().m_vTexts[0].first, "-" + one.ToText(false));
    // It rises from the top of the fire's own picture, not from a fixed
    // height that put it over whatever stands behind a small fire.
    EXPECT_FLOAT_EQ(Level().m_vTexts[0].second.x, fire->GetPosition().x);
    EXPECT_FLOAT_EQ(Level().m_vTexts[0].second.y, fire->GetPosition().y + fire->GetRect(-1).height / 2.0f);
    Tick();
    EXPECT_NEAR(fire->GetTemperature(), 0.2f + 0.0026666666f, 1e-6f) << "warming while fed";
    EXPECT_TRUE(m_Rules.m_bBonfireKeptBurning);
}

// A feeder quicker by a shop bonus works at more than the level's pace; the
// fire still burns by the level's clock, a wood a second and no more, until
// the feeder is let go.
TEST_F(Bonfire, AQuickerFeederBurnsNoMoreThanAWoodASecondAndNoneOnceLetGo) {
    cBonfire* fire = MakeBonfire();
    Stock(0, 10, 0);
    Arrive(fire);
    ASSERT_EQ(fire->Work(1.5f * cObject::kTickSeconds), WORK_STARTED);
    for (int i = 0; i < 90; ++i)
        ASSERT_EQ(fire->Work(1.5f * cObject::kTickSeconds), WORK_RUNNING);
    EXPECT_EQ(StockOf(RESOURCE_WOOD), 7) << "three seconds fed";
    fire->ReleaseFeeder();
    EXPECT_EQ(fire->Work(1.5f * cObject::kTickSeconds), WORK_IDLE);
    for (int i = 0; i < 90; ++i)
        Tick();
    EXPECT_EQ(StockOf(RESOURCE_WOOD), 7) << "let go, it takes no more";
    EXPECT_FALSE(fire->IsLit());
}

TEST_F(Bonfire, WithoutWoodTheWorkerIsLetGoAtTheFirstSecondAndTheFireGoesOut) {
    cBonfire* fire = MakeBonfire();
    Stock(0, 0, 0);
    Arrive(fire);
    ASSERT_EQ(fire->Work(cObject::kTickSeconds), WORK_STARTED);
    int calls = 1;
    while (fire->Work(cObject::kTickSeconds) == WORK_RUNNING && calls < 100)
        ++calls;
    EXPECT_NEAR(calls, 30, 1);
    EXPECT_EQ(fire->GetArrived(), 0) << "the worker is let go";
    EXPECT_TRUE(fire->IsLit()) << "until the next update";
    Tick();
    EXPECT_FALSE(fire->IsLit());
    EXPECT_FALSE(fire->IsWorking());
    EXPECT_FALSE(m_Rules.m_bBonfireKeptBurning);
}

TEST_F(Bonfire, ALightSourceLightsItsSpotAndHasNoTemperature) {
    qim::SetLocaleString("stop_bonfire", "Stop");
    cBonfire* lamp = MakeBonfire(200);
    MakeFreezing();
    EXPECT_TRUE(lamp->IsLightSource());
    EXPECT_FLOAT_EQ(lamp->GetLightRadius(), 160.0f);
    ASSERT_EQ(m_Rules.m_vLightSpots.size(), 1u);
    EXPECT_FLOAT_EQ(m_Rules.m_vLightSpots[0].first, 200.0f);
    EXPECT_FALSE(m_Rules.m_vLightSpots[0].second) << "off until lit";
    Stock(0, 5, 0);
    Arrive(lamp);
    lamp->Work(cObject::kTickSeconds);
    EXPECT_TRUE(m_Rules.m_vLightSpots[0].second);
    EXPECT_EQ(lamp->GetHintText(), "Stop");
    lamp->ReleaseFeeder();
    Tick();
    EXPECT_FALSE(m_Rules.m_vLightSpots[0].second);
    for (int i = 0; i < 1200; ++i)
        Tick();
    EXPECT_FLOAT_EQ(lamp->GetTemperature(), 1.0f);
    EXPECT_TRUE(m_Rules.m_vFailTexts.empty());
    EXPECT_EQ(OverlayVertices(lamp), 0);
}

} // namespace
