// The first level of the data set on the level screen, a worker on its way
// to the fallen tree, drawn through the software device and then through
// the OpenGL device under a display: the two pictures agree within the
// devices' conformance tolerance.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sprite_lookup.h"
#include "app/texture_info.h"
#include "engine/path.h"
#include "engine/render.h"
#include "engine/texture.h"
#include "platform/gfx/gl/gl_device.h"
#include "scene/particle_system.h"
#include "tests/rules/rules_fixture.h"
#include "tests/scene/data_scenes.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/common/tool_common.h"

namespace {

const int kWidth = 1366;
const int kHeight = 768;
const int kTolerance = 3;
// One tick of level time. The 45 ticks run before the picture come to 45 x 1/30 = 1.5 seconds of
// the worker's walk.
const float kTick = 1.0f / 30.0f;

// {StaticPath} as a native folder.
std::string StaticFolder() {
    std::string path = qim::GetPathMacro(qim::PathMacro::StaticPath);
    // Forward slashes let the callers append "/texture/atlas" and "/level" and hand the result to
    // std::filesystem; outside Windows a backslash would be part of a folder's name.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Level 600 loaded and started by the level screen, the tree ordered and 45
// ticks on; the picture of its next frame on the device.
bool DrawFirstLevel(plat::IDevice* device, std::vector<uint8_t>& rgb, std::string& error) {
    // Both live for this call only, so each device's picture starts from new services. They are
    // declared before the level and so outlive it on every return.
    rules_test::cRulesServices services;
    rules_test::cRulesMiddle middle;
    if (!data_scenes::LoadDataSet(error))
        return false;
    std::string recipe;
    const std::string atlas = StaticFolder() + "/texture/atlas";
    // Each atlas is made from its recipe before it is loaded, because the load reads what
    // MakeAtlas wrote. The conditions stop at the first step that fails, and the error then
    // carries the atlas name.
    for (const std::string name : {"units", "buildings", "barriers"}) {
        if (!tools::ReadWholeFile(data_scenes::DataDir() + "/atlases/" + name + ".txt", recipe) ||
            !atlasmake::MakeAtlas(recipe, name, name + ".txt", atlas, error) ||
            LoadTexture(qim::cPath("{StaticPath}/texture/atlas/" + name), false) != 0) {
            error = name + ": " + error;
            return false;
        }
    }
    std::vector<uint8_t> bytes;
    if (!data_scenes::CompileDataLevel("level000", bytes, error))
        return false;
    middle.GetLevelBuffer(0)->GetData() = bytes;
    std::filesystem::create_directories(StaticFolder() + "/level");
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before StartLevel runs.
    std::ofstream(StaticFolder() + "/level/level600.lua")
        << qim_test::cTempFolders::ReadFile(data_scenes::DataDir() + "/level/level600.lua");
    // The particles' random numbers start over in each call; otherwise the second picture would
    // continue the first one's sequence and differ for that reason alone.
    ResetParticleRandom();
    std::unique_ptr<rules_test::cTestLevelScreen> level(new rules_test::cTestLevelScreen());
    if (!level->StartLevel()) {
        error = "level 600 did not start";
        return false;
    }
    level->SetMode(WIDGET_MODE_PLAY);
    const ObjectList trees = level->FindObjectsByName("tree1", -1);
    if (trees.size() != 1) {
        error = "no tree";
        return false;
    }
    level->QueueJob(static_cast<cGameObject*>(trees[0]), 0, OBJECT_TYPE_WORKER);
    for (int i = 0; i < 45; ++i) {
        level->Tick();
        level->Update(kTick);
    }
    const bool drawn = data_scenes::SceneFrame(*level, device, rgb);
    // The level goes before the registries its pictures came from, and both are emptied so that
    // the next call loads the atlases anew for its own device. The result was kept beforehand, so
    // this also happens when no frame was drawn.
    level.reset();
    ClearTextureInfoRegistry();
    qim::ClearTextureRegistry();
    if (!drawn)
        error = "no frame";
    return drawn;
}

class LevelDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_F(LevelDisplay, TheFirstLevelOnOpenGlMatchesTheSoftwarePicture) {
    std::vector<uint8_t> soft, gl;
    std::string error;
    {
        qim_test::cGuiCore core(true, kWidth, kHeight);
        ASSERT_TRUE(DrawFirstLevel(core.Device(), soft, error)) << error;
    }
    SDL_Window* window = SDL_CreateWindow("level", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    plat::PresentParams pp{};
    pp.BackBufferFormat = plat::FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = plat::SWAPEFFECT_COPY;
    pp.hDeviceWindow = window;
    pp.Windowed = 1;
    plat::IDevice* device = nullptr;
    ASSERT_EQ(plat::gl::CreateGlDevice(window, pp, plat::GfxConfig(), false, &device), plat::kOk);
    {
        qim_test::cGuiCore core(false, kWidth, kHeight);
        qim::cDeviceRecord& record = qim::g_pRender->GetDeviceRecord();
        // The device goes into the record before SetHardwareDefaults and the drawing, which work
        // through the renderer.
        record.m_pDevice = device;
        record.m_PresentParams = pp;
        qim::g_pRender->SetHardwareDefaults();
        core.Game().Resize(kWidth, kHeight);
        const bool drawn = DrawFirstLevel(device, gl, error);
        // The textures go while their device still stands in the record. The pointer is then
        // cleared before the core ends, since the test itself releases the device below.
        qim::ReleaseAllTextures();
        record.m_pDevice = nullptr;
        // EXPECT and not ASSERT: a fatal failure would leave the test here and skip the release of
        // the device and the window.
        EXPECT_TRUE(drawn) << error;
    }
    device->Release();
    SDL_DestroyWindow(window);
    ASSERT_EQ(gl.size(), soft.size());
    const qim_test::sConformance c = qim_test::CompareConformance(gl, soft, kWidth, kHeight, kTolerance, false);
    EXPECT_EQ(c.m_iWrong, 0) << c.m_iWrong << " pixels differ, the first at " << c.m_sFirst;
    // At most half a percent of the picture may be shifted edges: 1366 x 768 / 200 = 5245 pixels.
    EXPECT_LE(c.m_iShifted, kWidth * kHeight / 200) << c.m_iShifted << " edge pixels moved";
    // The scene is not empty: the worker's blue stands out of the grass.
    int blue = 0;
    // Three bytes a pixel, red first: (60, 120, 200) counts as blue, while a light grey (200, 200,
    // 200) does not, its red being too high.
    for (size_t i = 0; i + 2 < soft.size(); i += 3)
        blue += soft[i + 2] > 180 && soft[i] < 90 ? 1 : 0;
    EXPECT_GT(blue, 20);
}

} // namespace
