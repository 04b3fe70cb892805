// The software device's pictures of the shared scenes against the golden
// PNGs in tests/fixtures/gfx. FAIRHAVEN_REGEN_GOLDENS=1 writes them anew
// (then review and commit them); normal runs only compare.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/soft/soft_device.h"
#include "tests/platform/gfx_scenes.h"
#include "tests/support/png_io.h"

namespace {

using namespace plat;
using qim_test::cImage;

IDevice* MakeSoft(int width, int height, int threads) {
    GfxConfig c;
    c.iHeadlessWidth = width;
    c.iHeadlessHeight = height;
    c.iSoftThreads = threads;
    PresentParams pp{};
    pp.BackBufferFormat = FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = SWAPEFFECT_COPY;
    pp.Windowed = 1;
    IDevice* d = nullptr;
    EXPECT_EQ(soft::cSoftDevice::Create(nullptr, pp, c, &d), kOk);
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
    const char* regen = std::getenv("FAIRHAVEN_REGEN_GOLDENS");
    if (regen && std::string(regen) == "1") {
        ASSERT_TRUE(qim_test::WritePng(GoldenPath(scene.m_sName), got));
        return;
    }
    cImage want;
    ASSERT_TRUE(qim_test::ReadPng(GoldenPath(scene.m_sName), want)) << GoldenPath(scene.m_sName);
    ASSERT_EQ(want.m_iWidth, got.m_iWidth);
    ASSERT_EQ(want.m_iHeight, got.m_iHeight);
    int bad = 0;
    for (int y = 0; y < got.m_iHeight; ++y)
        for (int x = 0; x < got.m_iWidth; ++x)
            if ((got.At(x, y) & 0xFFFFFF) != (want.At(x, y) & 0xFFFFFF) && bad++ < 5)
                ADD_FAILURE() << scene.m_sName << " at " << x << "," << y << std::hex << ": got " << got.At(x, y)
                              << " want " << want.At(x, y);
    EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoftGolden, ::testing::ValuesIn(qim_test::GfxScenes()),
                         [](const ::testing::TestParamInfo<qim_test::cGfxScene>& info) {
                             return std::string(info.param.m_sName);
                         });

} // namespace
