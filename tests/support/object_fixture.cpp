/*
 * Builds an atlas or loads a font for a scene test, draws one frame and compares its pixels with a
 * stored picture. Both loaders register script functions in the shared script state before they
 * load anything. Frame passes the frame size members, which start at 0, to the read-back, and
 * ExpectGolden shapes its picture by them, so Frame has to come first.
 */
#include "tests/support/object_fixture.h"

#include "engine/font.h"
#include "engine/image_readers.h"
#include "engine/script_font_functions.h"

namespace qim_test {

bool cObjectFixture::LoadDataAtlas(const std::string& name) {
    const std::string fixtures = qim_test::FixturesDir();
    if (fixtures.empty() || !RegisterSpriteScriptFunctions(qim::GetScriptState()))
        return false;
    const std::string recipe = qim_test::cTempFolders::ReadFile(fixtures + "/../../data/atlases/" + name + ".txt");
    std::string folder = qim::GetPathMacro(qim::PathMacro::StaticPath) + "/texture/atlas";
    // On POSIX std::filesystem takes a backslash as part of a name, not as a separator.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string error;
    // An unreadable recipe shows up as empty text; MakeAtlas is then not called and the failure
    // message has nothing after the colon.
    if (recipe.empty() || !atlasmake::MakeAtlas(recipe, name, name + ".txt", folder, error)) {
        ADD_FAILURE() << name << ": " << error;
        return false;
    }
    return LoadTexture(qim::cPath("{StaticPath}/texture/atlas/" + name), false) == 0;
}

std::vector<std::string> cObjectFixture::MissingSounds() { return m_Core.TakeMissingSounds(); }

bool cObjectFixture::LoadFixtureFont() {
    const std::string base = FixturesDir() + "/fonts/fixture12";
    qim::cImageData image;
    if (!qim::RegisterFontScriptFunctions(qim::GetScriptState()) ||
        qim::LoadImageFile(&image, qim::cPath(base + ".png")) != 0)
        return false;
    qim::CreateTextureFromImage("fixture12", &image);
    // A script that ran is not enough: the font must also be found under its name.
    return qim::luafile(qim::cPath(base + ".lua")) == 0 && qim::FindFont("fixture12");
}

bool cObjectFixture::Frame(const std::function<void()>& draw, std::vector<uint8_t>& rgbTopDown, uint32_t background) {
    plat::IDevice* device = m_Core.Device();
    if (!device || plat::Failed(device->BeginScene()))
        return false;
    device->Clear(0, nullptr, plat::CLEAR_TARGET, background, 1.0f, 0);
    qim::g_pRender->SetVertexFormat(qim::kVertexFormat2D);
    qim::g_pRender->SetTextureStage(qim::kDefaultCombiner);
    const qim::sIntRect& screen = qim::g_pRender->GetScreenRect();
    qim::SetOrthoProjection(false, static_cast<float>(screen.width), static_cast<float>(screen.height));
    qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
    // Drops sprites queued earlier, so the frame holds only what draw adds; the flush must come
    // before EndScene to land in this scene.
    Batch().Clear();
    draw();
    Batch().Flush();
    Batch().Clear();
    device->EndScene();
    if (plat::Failed(device->Present(nullptr, nullptr, nullptr, nullptr)))
        return false;
    return qim_test::ReadFrameTopDown(rgbTopDown, m_iFrameWidth, m_iFrameHeight);
}

void cObjectFixture::ExpectGolden(const std::string& name, const std::vector<uint8_t>& got) {
    const std::string fixtures = qim_test::FixturesDir();
    // A fatal assertion leaves only this function; the calling test goes on.
    ASSERT_FALSE(fixtures.empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
    qim_test::ExpectImageGolden(fixtures + "/scene/" + name + ".png", name,
                                qim_test::ImageFromRgb(m_iFrameWidth, m_iFrameHeight, got));
}

} // namespace qim_test
