// The software device's pictures of the shared scenes against the golden
// PNGs in tests/fixtures/gfx. FAIRHAVEN_REGEN_GOLDENS=1 writes them anew
// (then review and commit them); normal runs only compare.

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/soft/soft_device.h"
#include "tests/support/gfx_scenes.h"
#include "tests/support/golden.h"

namespace {

using namespace plat;
using qim_test::cImage;

IDevice* MakeSoft(int width, int height, int threads) {
    GfxConfig c;
    c.iHeadlessWidth = width;
    c.iHeadlessHeight = height;
    c.iSoftThreads = threads;
    IDevice* d = nullptr;
    EXPECT_EQ(soft::cSoftDevice::Create(nullptr, qim_test::WindowedCopyParams(), c, &d), kOk);
    return d;
}

std::string GoldenPath(const char* name) { return std::string(FAIRHAVEN_GFX_GOLDEN_DIR) + "/" + name + ".png"; }

class SoftGolden : public ::testing::TestWithParam<qim_test::cGfxScene> {};

TEST_P(SoftGolden, MatchesItsPicture) {
    const qim_test::cGfxScene& scene = GetParam();
    IDevice* d = MakeSoft(qim_test::kSceneWidth, qim_test::kSceneHeight, 0);
    ASSERT_NE(d, nullptr);
    cImage got;
    ASSERT_TRUE(qim_test::RenderScene(d, scene, got));
    d->Release();
    qim_test::ExpectImageGolden(GoldenPath(scene.m_sName), scene.m_sName, got);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoftGolden, ::testing::ValuesIn(qim_test::GfxScenes()),
                         [](const ::testing::TestParamInfo<qim_test::cGfxScene>& scene) {
                             return std::string(scene.param.m_sName);
                         });

} // namespace
