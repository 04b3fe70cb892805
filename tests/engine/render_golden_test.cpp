// The engine's 2D drawing on the software device against the golden PNGs in
// tests/fixtures/render. FAIRHAVEN_REGEN_GOLDENS=1 writes them anew (review
// the pictures, then commit them); normal runs only compare.

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/engine/render_fixture.h"
#include "tests/engine/render_scenes.h"

namespace {

using qim_test::cRenderScene;

class RenderGolden : public ::testing::TestWithParam<cRenderScene> {};

TEST_P(RenderGolden, SoftwareDeviceMatchesThePicture) {
    const cRenderScene& scene = GetParam();
    std::string dir = qim_test::RenderGoldenDir();
    ASSERT_FALSE(dir.empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
    std::string path = dir + "/" + scene.m_sName + ".png";

    qim_test::cRenderFixture f(qim_test::eTestDevice::Software, scene.m_iWidth, scene.m_iHeight);
    qim_test::RegisterSceneTextures();
    std::vector<uint8_t> got;
    ASSERT_TRUE(f.Frame(scene.m_pfnDraw, nullptr, got));
    if (qim_test::RegenerateGoldens()) {
        ASSERT_TRUE(qim_test::SaveRgbPng(path, scene.m_iWidth, scene.m_iHeight, got)) << path;
        return;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> want;
    ASSERT_TRUE(qim_test::LoadRgbPng(path, w, h, want)) << path;
    ASSERT_EQ(w, scene.m_iWidth);
    ASSERT_EQ(h, scene.m_iHeight);
    int bad = 0;
    for (size_t i = 0; i < got.size(); i += 3)
        if ((got[i] != want[i] || got[i + 1] != want[i + 1] || got[i + 2] != want[i + 2]) && bad++ < 5)
            ADD_FAILURE() << scene.m_sName << " at " << (i / 3) % w << "," << (i / 3) / w << ": got "
                          << (int)got[i] << " " << (int)got[i + 1] << " " << (int)got[i + 2] << ", want "
                          << (int)want[i] << " " << (int)want[i + 1] << " " << (int)want[i + 2];
    EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderGolden, ::testing::ValuesIn(qim_test::RenderScenes()),
                         [](const ::testing::TestParamInfo<cRenderScene>& info) { return info.param.m_sName; });

} // namespace
