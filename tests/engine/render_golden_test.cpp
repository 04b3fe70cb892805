// The engine's 2D drawing on the software device against the golden PNGs in
// tests/fixtures/render. FAIRHAVEN_REGEN_GOLDENS=1 writes them anew (review
// the pictures, then commit them); normal runs only compare.

#include <gtest/gtest.h>

#include "tests/support/render_fixture.h"
#include "tests/support/render_scenes.h"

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
    qim_test::ExpectRgbGolden(path, scene.m_sName, scene.m_iWidth, scene.m_iHeight, got);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RenderGolden, ::testing::ValuesIn(qim_test::RenderScenes()),
                         [](const ::testing::TestParamInfo<cRenderScene>& scene) { return scene.param.m_sName; });

} // namespace
