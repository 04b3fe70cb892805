// The main menu's scene: lightning in series of flashes at random times,
// the follow point that chases the cursor and the parallax it drives, the
// volcano warmed up on entry, and the particles and objects across a leave
// and a return.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/particle_info.h"
#include "engine/file_prefetch.h"
#include "engine/path.h"
#include "scene/back.h"
#include "scene/decor.h"
#include "scene/object.h"
#include "scene/particle_effect.h"
#include "scene/particle_system.h"
#include "screens/menu_widget.h"
#include "tests/screens/map_fixture.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/png_io.h"

namespace {

using map_test::cMapMiddle;

int LiveParticles(const cObject* object) {
    const cParticlesDecor* decor = dynamic_cast<const cParticlesDecor*>(object);
    cParticleSystem* system = decor && decor->GetEffect() ? decor->GetEffect()->GetPlainSystem() : nullptr;
    int live = 0;
    if (system)
        for (const Particle& p : system->GetParticles())
            live += p.m_fLife > 0.0f ? 1 : 0;
    return live;
}

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        m_pCore.reset(new qim_test::cGuiCore(false));
        m_pMiddle.reset(new cMapMiddle());
        m_pMiddle->Init();
        m_pMiddle->SetSeed(12345);
        ParticleInfo smoke;
        smoke.m_fEmitRate = 10.0f;
        smoke.m_fLifeMin = smoke.m_fLifeMax = 20.0f;
        smoke.m_iCapacity = 100;
        m_pMiddle->GetParticleInfos().Set("test_smoke", smoke);
        m_pCore->Host().SetCursorClientPos(683, 384);
        m_pMenu = new cMenuWidget(); // the engine core owns it

        // The menu's level: the bolt, a volcano and a smoke that is none.
        cObject* bolt = m_pMenu->CreateObject(OBJECT_TYPE_OBJECT, 0);
        bolt->SetName("lighting");
        m_pMenu->SetObjectLayer(bolt, 1);
        for (const char* name : {"vulcano", "chimney"}) {
            cObject* smokeDecor = m_pMenu->CreateObject(OBJECT_TYPE_PARTICLES_DECOR, 0);
            smokeDecor->SetName(name);
            smokeDecor->SetKind("test_smoke");
            m_pMenu->SetObjectLayer(smokeDecor, 2);
        }
        m_pMenu->SaveLevel(*m_pMiddle->GetMenuBuffer(), 301);
        m_pMenu->ClearLevel();
    }
    void TearDown() override {
        m_pMiddle.reset();
        m_pCore.reset();
    }

    bool BoltShown() const {
        cObject* bolt = m_pMenu->GetLightning();
        return bolt && (bolt->GetColor() >> 24) == 0xFF;
    }

    std::unique_ptr<qim_test::cGuiCore> m_pCore;
    std::unique_ptr<cMapMiddle> m_pMiddle;
    cMenuWidget* m_pMenu = nullptr;
};

TEST_F(MenuScene, LightningFlashesInSeriesAtRandomTimes) {
    m_pMenu->OnFocus();
    ASSERT_NE(m_pMenu->GetLightning(), nullptr);
    // The ticks at which a flash begins and how long each shows.
    std::vector<int> starts;
    std::vector<int> lengths;
    bool before = BoltShown();
    EXPECT_FALSE(before);
    const int kTicks = 30 * 60;
    for (int t = 1; t <= kTicks; ++t) {
        m_pMenu->TickPlay();
        const bool shown = BoltShown();
        if (shown && !before) {
            starts.push_back(t);
            lengths.push_back(0);
        }
        if (shown)
            ++lengths.back();
        before = shown;
    }
    ASSERT_FALSE(starts.empty());
    // 5 s after the scene was made (one tick ran on entry).
    EXPECT_NEAR(starts.front(), 149, 2);
    // Flashes of 0.12 to 0.17 s; within a series 0.2 to 0.25 s between
    // them, 3 to 5 to a series; series 10 to 15 s apart.
    for (int length : lengths) {
        EXPECT_GE(length, 3);
        EXPECT_LE(length, 6);
    }
    std::vector<int> seriesStarts{starts.front()};
    std::vector<int> seriesSizes{1};
    for (size_t i = 1; i < starts.size(); ++i) {
        const int gap = starts[i] - starts[i - 1];
        if (gap < 30) {
            EXPECT_GE(gap, 6) << i;
            EXPECT_LE(gap, 9) << i;
            ++seriesSizes.back();
        } else {
            EXPECT_GE(starts[i] - seriesStarts.back(), 300 - 1);
            EXPECT_LE(starts[i] - seriesStarts.back(), 450 + 1);
            seriesStarts.push_back(starts[i]);
            seriesSizes.push_back(1);
        }
    }
    EXPECT_GE(seriesStarts.size(), 4u);
    for (size_t i = 0; i + 1 < seriesSizes.size(); ++i) {
        EXPECT_GE(seriesSizes[i], 3);
        EXPECT_LE(seriesSizes[i], 5);
    }
}

TEST_F(MenuScene, TheFollowPointChasesTheCursorAndMovesTheLayers) {
    m_pMenu->OnFocus();
    // Resting on the cursor at the screen's centre, the layers stand still.
    for (int i = 0; i < 5; ++i)
        m_pMenu->TickPlay();
    EXPECT_NEAR(m_pMenu->GetLayerOffset(6).x, 0.0f, 1e-4f);

    // A far jump: the speed grows by one a tick, up to 18 units a tick.
    m_pCore->Host().SetCursorClientPos(0, 767);
    std::vector<float> speeds;
    for (int i = 0; i < 25; ++i) {
        m_pMenu->TickPlay();
        speeds.push_back(m_pMenu->GetFollowSpeed());
    }
    for (int i = 0; i < 17; ++i)
        EXPECT_FLOAT_EQ(speeds[static_cast<size_t>(i)], static_cast<float>(i + 1)) << i;
    EXPECT_FLOAT_EQ(speeds.back(), 18.0f);
    for (int i = 0; i < 100; ++i)
        m_pMenu->TickPlay();
    const qim::vec2 cursor = m_pMenu->GetCursorWorldPosition();
    EXPECT_NEAR(m_pMenu->GetFollowPoint().x, cursor.x, 1e-3f);
    EXPECT_NEAR(m_pMenu->GetFollowPoint().y, cursor.y, 1e-3f);

    // Near the bottom-left corner: each layer moved by its factors.
    const float h = std::min(683.0f, m_pMenu->GetLevelWidth() / 2.0f - cursor.x);
    const float v = std::min(384.0f, m_pMenu->GetLevelHeight() / 2.0f - cursor.y);
    for (int layer : {0, 1, 6, 7}) {
        EXPECT_NEAR(m_pMenu->GetLayerOffset(layer).x, m_pMenu->GetParallaxFactor(layer).x * h, 1e-4f) << layer;
        EXPECT_NEAR(m_pMenu->GetLayerOffset(layer).y, m_pMenu->GetParallaxFactor(layer).y * v, 1e-4f) << layer;
    }
    EXPECT_FLOAT_EQ(m_pMenu->GetParallaxFactor(6).x, 6.0f / 2800.0f);
    EXPECT_FLOAT_EQ(m_pMenu->GetParallaxFactor(6).y, 12.0f / 2800.0f);
    EXPECT_FLOAT_EQ(m_pMenu->GetParallaxFactor(7).x, 0.0f);
}

TEST_F(MenuScene, TheVolcanoIsWarmedUpAndEveryVisitStartsTheParticlesAgain) {
    m_pMenu->OnFocus();
    const ObjectList volcano = m_pMenu->FindObjectsByName("vulcano", -1);
    const ObjectList chimney = m_pMenu->FindObjectsByName("chimney", -1);
    ASSERT_EQ(volcano.size(), 1u);
    ASSERT_EQ(chimney.size(), 1u);
    // Six seconds of smoke at ten a second; the other decor has had a tick.
    EXPECT_GE(LiveParticles(volcano.front()), 55);
    EXPECT_LE(LiveParticles(chimney.front()), 2);
    EXPECT_EQ(m_pMenu->GetSunSystem().GetEmitters().size(), 1u);

    m_pMenu->OnLostFocus();
    EXPECT_EQ(m_pMenu->GetLightning(), nullptr);
    EXPECT_EQ(m_pMenu->GetObjectCount(), 0u);
    EXPECT_TRUE(m_pMenu->GetSunSystem().GetEmitters().empty());
    m_pMenu->OnFocus();
    EXPECT_EQ(m_pMenu->GetObjectCount(), 3u);
    EXPECT_NE(m_pMenu->GetLightning(), nullptr);
    EXPECT_EQ(m_pMenu->GetSunSystem().GetEmitters().size(), 1u);
    EXPECT_EQ(m_pMenu->GetLayerBlendMode(0), 1);
}

TEST_F(MenuScene, TheBackgroundDecodedAheadIsTheOneItsFocusLoads) {
    m_pMenu->InitLevel("menu");
    m_pMenu->CreateObject(OBJECT_TYPE_BACK, 0);
    m_pMiddle->GetMenuBuffer()->Clear();
    m_pMenu->SaveLevel(*m_pMiddle->GetMenuBuffer(), 301);
    m_pMenu->ClearLevel();
    qim_test::cImage tile;
    tile.m_iWidth = tile.m_iHeight = 4;
    tile.m_vPixels.assign(16, 0xFF336699u);
    std::string folder = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/texture/back";
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::filesystem::create_directories(folder);
    for (const char* name : {"/menu_0.png", "/menu_3.png"})
        ASSERT_TRUE(qim_test::WritePng(folder + name, tile));
    qim::DropPrefetchedFiles();

    const int32_t readPos = m_pMiddle->GetMenuBuffer()->GetReadPos();
    cMenuBaseWidget::PrefetchScene();
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 2u);
    EXPECT_EQ(m_pMiddle->GetMenuBuffer()->GetReadPos(), readPos);
    m_pMenu->OnFocus();
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);
    EXPECT_NE(cBack::GetTile(0), nullptr);
    EXPECT_NE(cBack::GetTile(3), nullptr);
}

} // namespace
