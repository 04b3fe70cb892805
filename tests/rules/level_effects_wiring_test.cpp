// The level screen's effects: installed while the screen exists, stepped by
// its tick (markers, dust, meteors), drawn between its layers, their
// flights stepped by its frame and drawn over the windows, and emptied with
// the level.

#include <gtest/gtest.h>

#include <vector>

#include "engine/game.h"
#include "objects/effects/level_effects.h"
#include "tests/rules/rules_fixture.h"

namespace {

using qim::vec2;
using rules_test::cRulesFixture;

class LevelScreenEffects : public cRulesFixture {
protected:
    LevelScreenEffects() : cRulesFixture(true) {
        MakeStrip("star", 1, 16.0f, 16.0f);
        Level().EnterPlay();
    }
    cLevelEffects& Effects() { return Level().GetEffects(); }
    // The pixels of the area that the level's drawing after the layer
    // changed on the software device (the whole frame without an area).
    int Drawn(int layer, const qim::sRectF* area = nullptr) {
        std::vector<uint8_t> rgb;
        const uint32_t background = 0xFF203040u;
        if (!Frame([&] { Level().RenderLayerHook(&Batch(), layer); }, rgb, background))
            return -1;
        const qim::sRectF all{0.0f, 0.0f, 1366.0f, 768.0f};
        const qim::sRectF& r = area ? *area : all;
        int changed = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= 1366 || y >= 768)
                    continue;
                const uint8_t* p = &rgb[(static_cast<size_t>(767 - y) * 1366 + static_cast<size_t>(x)) * 3];
                changed += p[0] != 0x20 || p[1] != 0x30 || p[2] != 0x40 ? 1 : 0;
            }
        return changed;
    }
};

TEST_F(LevelScreenEffects, AreTheInstalledOnesWhileTheScreenExists) {
    EXPECT_EQ(GetLevelEffects(), &Effects());
    const cLevelEffects* mine = &Effects();
    m_pLevel.reset();
    EXPECT_NE(GetLevelEffects(), mine);
    EXPECT_NE(GetLevelEffects(), nullptr);
}

TEST_F(LevelScreenEffects, TheTickStepsMarkersAndMeteorsAndTheirLayersDrawThem) {
    ASSERT_TRUE(LoadDataAtlas("scene"));
    ASSERT_TRUE(LoadDataAtlas("level"));
    ASSERT_TRUE(LoadDataAtlas("units"));
    // A marker as a bonfire adds one, and a meteor falling on the road.
    const int32_t marker = GetLevelEffects()->m_Highlights.Add("highlight", 1, 300.0f, 500.0f);
    Effects().m_Meteors.Add(300.0f, 100.0f);
    const Meteor& meteor = *Effects().m_Meteors.GetMeteors().front();
    const float height = meteor.m_fHeight;
    ASSERT_GT(height, 700.0f);
    const qim::sRectF around{200.0f, 400.0f, 200.0f, 200.0f};
    EXPECT_EQ(Drawn(2, &around), 0) << "no ring before the first step";

    for (int i = 0; i < 30; ++i)
        Tick();
    ASSERT_NE(Effects().m_Highlights.Find(marker), nullptr);
    EXPECT_FALSE(Effects().m_Highlights.Find(marker)->m_vRings.empty()) << "the marker has stepped";
    EXPECT_NEAR(meteor.m_fHeight, height - 200.0f, 0.5f) << "a second's fall";
    for (int i = 0; i < 300 && meteor.m_fHeight > 400.0f; ++i)
        Tick();
    ASSERT_LE(meteor.m_fHeight, 400.0f);
    ASSERT_GT(meteor.m_fHeight, 0.0f);

    // The ring on layer 2, the rock on 8, nothing on the others.
    EXPECT_GT(Drawn(2, &around), 50);
    const vec2 rock = meteor.GetFallPosition(meteor.m_fHeight);
    const qim::sRectF atRock{rock.x - 20.0f, rock.y - 20.0f, 40.0f, 40.0f};
    EXPECT_GT(Drawn(8, &atRock), 50);
    for (int layer : {0, 1, 3, 4, 5, 6, 7, 9})
        EXPECT_EQ(Drawn(layer), 0) << "layer " << layer;

    // A level's end empties them, and marker ids start again.
    Level().ClearLevel();
    EXPECT_TRUE(Effects().m_Meteors.GetMeteors().empty());
    EXPECT_TRUE(Effects().m_Highlights.GetMarkers().empty());
    EXPECT_EQ(Effects().m_Highlights.Add("highlight", 1, 0.0f, 0.0f), 1);
}

TEST_F(LevelScreenEffects, TheFlightsMoveWithTheFramesAndFlyOverTheWindowsUnlessTheyAreHidden) {
    FlyingSprite& star = Effects().m_aFlights[cLevelEffects::FLIGHT_STAR];
    star.Setup("star", vec2{0.0f, 0.0f}, vec2{400.0f, 400.0f}, 1.0f, 2.0f, 0.0f);
    Level().Update(0.25f);
    EXPECT_FLOAT_EQ(star.m_fElapsed, 0.25f);
    EXPECT_NEAR(star.GetPosition().x, 100.0f, 1e-3f);

    Batch().Clear();
    Level().RenderOverlay(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 6);

    qim::g_pGame->m_bHideGui = true;
    Batch().Clear();
    Level().RenderOverlay(&Batch());
    EXPECT_EQ(Batch().GetVertexCount(), 0);
    qim::g_pGame->m_bHideGui = false;

    Level().ClearLevel();
    EXPECT_TRUE(star.IsIdle());
}

} // namespace
