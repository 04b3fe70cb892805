/*
 * Checks how a texture path or a sprite name becomes something drawable, and how centred text and
 * side bars turn into vertices. The lookup tests write images and scripts into the fixture's
 * folders, call the function, and then read the texture registry, the script variable ran and the
 * log. The record tests fill a texture info record, take a view of it and compare the view's
 * pointers and counts with what went in. The drawing tests collect vertices in a batch and measure
 * their extremes. The registries are shared state, so a texture or font has to be registered
 * before the call that looks it up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/sprite_lookup.h"
#include "app/texture_info.h"
#include "engine/font.h"
#include "engine/image_data.h"
#include "engine/render.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "tests/support/sprite_fixture.h"

namespace {

using qim::cTexturePtr;
using qim::vec2;

// Names the suite; the folders, the log helpers Lines, LastLine and Logged, and the writers
// WriteStatic and WriteImage come from the base fixture.
class SpriteLookup : public qim_test::cSpriteFixture {};

// A companion script that says it ran, and with which texture name registered.
std::string MarkerScript(const std::string& mark) { return "ran = (ran or '') .. '" + mark + "'\n"; }

// The file both.jpg holds plain text and only both.png is a real image, so a wrong preference
// would show up as a failed load. For only there is no png, which leaves jpg to win over pvr.
TEST_F(SpriteLookup, APathWithoutExtensionPrefersPngThenJpgThenPvr) {
    WriteStatic("texture/both.jpg", "not read");
    WriteImage("texture/both.png", 4, 2);
    WriteStatic("texture/only.pvr", "x");
    WriteStatic("texture/only.jpg", "x");
    EXPECT_EQ(FindImageFile(qim::cPath("{StaticPath}/texture/both")).GetExtension(), "png");
    EXPECT_EQ(FindImageFile(qim::cPath("{StaticPath}/texture/only")).GetExtension(), "jpg");
    EXPECT_TRUE(FindImageFile(qim::cPath("{StaticPath}/texture/none")).IsEmpty());

    // With false as second argument the image is read during the call, so the texture is already
    // in memory and knows its width of 4. The texture's name is the file name without folder or
    // extension.
    EXPECT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/both"), false), 0);
    cTexturePtr texture = qim::FindTexture("both");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsFromMemory());
    EXPECT_EQ(texture->GetWidth(), 4);
}

// With true as second argument the call registers a texture that only knows its file: nothing is
// decoded, yet the companion script beside the image has already run when the call returns.
TEST_F(SpriteLookup, DeferredLoadingRegistersAFileTextureAndRunsItsScript) {
    WriteImage("texture/menu.png", 8, 8);
    WriteStatic("texture/menu.lua", MarkerScript("menu"));
    EXPECT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/menu.png"), true), 0);
    cTexturePtr texture = qim::FindTexture("menu");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->IsFromMemory());
    EXPECT_FALSE(texture->IsLoadWanted());
    EXPECT_EQ(texture->GetImage(), nullptr); // read only when wanted
    // The marker script appends to ran, so the exact value "menu" also proves a single run; a
    // second run would leave "menumenu".
    EXPECT_EQ(qim::GetScriptString("ran", ""), "menu");

    // Missing files: 2, nothing registered, no script.
    EXPECT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/gone.png"), true), 2);
    // Without an extension there is no file for the lookup to choose, and that gives the same code
    // as a full path to a missing file, deferred or not.
    EXPECT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/gone"), true), 2);
    EXPECT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/gone"), false), 2);
    EXPECT_EQ(qim::FindTexture("gone"), nullptr);

    // A file the image reader refuses: its code, nothing registered.
    WriteStatic("texture/broken.png", "not a png");
    // This load is immediate, so the reader meets the bad bytes inside the call and its code 3
    // comes back. Code 2 is what a missing file gives, so callers can tell the two apart.
    EXPECT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/broken.png"), false), 3);
    EXPECT_EQ(qim::FindTexture("broken"), nullptr);
}

TEST_F(SpriteLookup, ReloadKeepsAnExistingTextureAndRegistersANewName) {
    WriteImage("texture/a.png", 4, 4);
    WriteStatic("texture/a.lua", MarkerScript("a"));
    // The registered name and the file name differ on purpose: the texture goes in as "fresh",
    // while the script is found beside the file, as a.lua.
    EXPECT_EQ(ReloadTexture("fresh", qim::cPath("{StaticPath}/texture/a")), 0);
    cTexturePtr fresh = qim::FindTexture("fresh");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetWidth(), 4);
    EXPECT_EQ(qim::GetScriptString("ran", ""), "a");

    WriteImage("texture/b.png", 16, 2);
    EXPECT_EQ(ReloadTexture("fresh", qim::cPath("{StaticPath}/texture/b.png")), 0);
    // Whoever already holds the pointer gets the new image without a second lookup. Replacing the
    // registry entry with a new object would leave holders with the old picture.
    EXPECT_EQ(qim::FindTexture("fresh"), fresh); // same object, new image
    EXPECT_EQ(fresh->GetWidth(), 16);

    // A reload that finds no file must leave the texture as it was, so the width stays at 16 from
    // the b.png reload.
    EXPECT_EQ(ReloadTexture("fresh", qim::cPath("{StaticPath}/texture/none")), 2);
    EXPECT_EQ(fresh->GetWidth(), 16);
}

TEST_F(SpriteLookup, TheViewOfARecord) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    cTexturePtr texture = qim::CreateTextureFromImage("atlas", &image);
    cTextureInfoExPtr record = CreateTextureInfoEx("walk");
    record->SetTexture(texture);
    // Each node lists the pivot x and y, then the four numbers of the frame rectangle, then the
    // size x and y. In the second node the pivot is (1, 2), the rectangle starts at x 0.25 and the
    // size is (3, 4), which the checks below pick out one by one.
    const sFrameNode nodes[] = {{16, 32, 0.0f, 0.5f, 0.25f, 0.5f, 32, 48}, {1, 2, 0.25f, 0.5f, 0.25f, 0.5f, 3, 4}};
    record->SetFrames(8.0f, nodes, 2);

    SpriteInfoEx info = GetSpriteInfoEx("walk", true);
    EXPECT_EQ(info.m_pTexture, texture);
    ASSERT_EQ(info.m_iFrameCount, 2);
    EXPECT_EQ(info.m_fFps, 8.0f);
    EXPECT_EQ(info.m_pFrames[1].x, 0.25f);
    EXPECT_EQ(info.m_pPivots[0].y, 32.0f);
    EXPECT_EQ(info.m_pSizes[1].x, 3.0f);
    // Frames without a polygon or points: counts 0, null pointers.
    EXPECT_EQ(info.m_iBoundCount, 0);
    EXPECT_EQ(info.m_pBounds, nullptr);
    EXPECT_EQ(info.m_iPointCount, 0);
    EXPECT_EQ(info.m_pPointIds, nullptr);
    EXPECT_EQ(info.m_pPoints, nullptr);
    EXPECT_FALSE(Logged("not found"));

    // An open triangle: the record closes it by repeating the first point, so three points come
    // back as four and the last one is (0, 0).
    const vec2 triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    record->SetBounds(triangle, 3);
    const uint32_t ids[] = {0xFF0000FFu};
    const vec2 points[] = {{5, 6}};
    record->SetPoints(ids, points, 1);
    // The view has to be taken again, because one keeps the frames, polygon and points the record
    // had when it was made.
    info = GetSpriteInfoEx("walk", false);
    ASSERT_EQ(info.m_iBoundCount, 4);
    EXPECT_EQ(info.m_pBounds[3].x, 0.0f);
    ASSERT_EQ(info.m_iPointCount, 1);
    EXPECT_EQ(info.m_pPointIds[0], 0xFF0000FFu);
    EXPECT_EQ(info.m_pPoints[0].y, 6.0f);
}

TEST_F(SpriteLookup, UnknownAndTexturelessSpritesGiveAnEmptyViewAndTheWarningWhenAsked) {
    SpriteInfoEx info = GetSpriteInfoEx("nobody", true);
    EXPECT_EQ(info.m_pTexture, nullptr);
    EXPECT_EQ(info.m_iFrameCount, 0);
    EXPECT_EQ(info.m_pFrames, nullptr);
    EXPECT_EQ(LastLine(), "^7cGarden::GetSpriteInfoEx^6: ^5SpriteEx with area nobody not found");

    // The line count is taken after the warning above, so the next two calls are measured alone:
    // one has the warning switched off, the other has no name to report.
    const size_t lines = Lines().size();
    GetSpriteInfoEx("nobody", false);
    GetSpriteInfoEx("", true); // an empty name is no lookup at all
    EXPECT_EQ(Lines().size(), lines);
    // No entry is added by a lookup.
    EXPECT_TRUE(GetTextureInfoRegistry().empty());

    // A record whose frames named an unregistered texture warns too.
    CreateTextureInfoEx("bare");
    // The record exists but has no texture, and the caller gets the same message as for a name
    // that was never created.
    GetSpriteInfoEx("bare", true);
    EXPECT_EQ(LastLine(), "^7cGarden::GetSpriteInfoEx^6: ^5SpriteEx with area bare not found");
}

TEST_F(SpriteLookup, AViewOutlivesTheRecordBeingReplacedOrRefilled) {
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    cTexturePtr texture = qim::CreateTextureFromImage("atlas", &image);
    cTextureInfoExPtr record = CreateTextureInfoEx("arrow");
    record->SetTexture(texture);
    const sFrameNode nodes[] = {{1, 1, 0.0f, 0.0f, 0.5f, 0.5f, 10, 10}, {2, 2, 0.5f, 0.0f, 0.5f, 0.5f, 20, 20}};
    record->SetFrames(4.0f, nodes, 2);
    const vec2 triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    record->SetBounds(triangle, 3);
    // From here on the test changes everything the view was built from. The view therefore has to
    // share ownership of the frame data; plain pointers into the record would dangle.
    const SpriteInfoEx held = GetSpriteInfoEx("arrow", false);

    // The same record filled again (a script keeping its handle), then a new
    // record under the name (the script run again): the held view still
    // reads its own frames.
    const sFrameNode one[] = {{9, 9, 0.0f, 0.0f, 1.0f, 1.0f, 90, 90}};
    record->SetFrames(1.0f, one, 1);
    record->SetBounds(nullptr, 0);
    // Drops the test's own handle first, so that creating the name again below takes away the
    // registry's reference too and the old record is left without either owner.
    record.reset();
    CreateTextureInfoEx("arrow");

    ASSERT_EQ(held.m_iFrameCount, 2);
    EXPECT_EQ(held.m_pSizes[1].x, 20.0f);
    EXPECT_EQ(held.m_pFrames[1].x, 0.5f);
    // The record's polygon was cleared after the view was taken, yet the view still has the
    // triangle with its closing point.
    ASSERT_EQ(held.m_iBoundCount, 4);
    EXPECT_EQ(held.m_pBounds[1].x, 4.0f);
    EXPECT_EQ(held.m_pTexture, texture);
    // A new lookup reaches the replacement record, which has neither frames nor a texture.
    EXPECT_EQ(GetSpriteInfoEx("arrow", false).m_iFrameCount, 0);
}

TEST_F(SpriteLookup, DrawTextCenteredPutsTheTextsMiddleOnThePoint) {
    qim::cImageData image(qim::IMAGE_FORMAT_L8A8, 64, 32, 1);
    // The texture must be registered under "sys" before the font names it in SetTexture.
    qim::CreateTextureFromImage("sys", &image);
    std::shared_ptr<qim::cFont> font = qim::GetOrCreateFont("system9");
    font->Init("system9", "test", 12);
    font->SetTexture("sys", 64, 32);
    font->AddGlyph("A", 0, 0, 8, 10, 1, 10, 10, 0);
    font->AddGlyph("B", 8, 0, 7, 10, 2, 10, 10, 0); // the pair is 18 wide: no snapping

    qim::cRenderBatch batch;
    // With a width of 18 the text has to start at 683 - 9 = 674 and end at 692. An odd width would
    // put the start on a half pixel, where rounding could blur what is being checked.
    DrawTextCentered(&batch, "A^FF0000FFB^^", 683.0f, 384.0f);
    // Two glyphs at six vertices each make 12. Vertices 0 to 5 belong to "A" and 6 to 11 to "B".
    ASSERT_EQ(batch.GetVertexCount(), 12); // the colour codes draw nothing
    // The expected width is measured on the bare letters, so colour codes counted as text would
    // shift the result and fail the comparison.
    const qim::sTextRect r = qim::MeasureText(font.get(), "AB", true);
    // The start values lie far outside any vertex here, so the first vertex replaces both.
    float left = 1e9f, right = -1e9f;
    for (int i = 0; i < batch.GetVertexCount(); ++i) {
        left = std::min(left, batch.GetVertices()[i].x);
        right = std::max(right, batch.GetVertices()[i].x);
    }
    EXPECT_FLOAT_EQ(left, 683.0f - r.width / 2.0f);
    EXPECT_FLOAT_EQ((left + right) / 2.0f, 683.0f);
    // The code in the text has alpha last, FF0000FF, while the vertex colour has it in the top
    // byte, which gives 0xFFFF0000.
    EXPECT_EQ(batch.GetVertices()[6].color, 0xFFFF0000u); // "B" in red

    // The local pointer still keeps the font object alive, so drawing nothing shows that the font
    // is looked up in the registry at the time of the call.
    qim::ClearFontRegistry();
    qim::cRenderBatch empty;
    DrawTextCentered(&empty, "A", 0.0f, 0.0f); // no font: nothing
    EXPECT_EQ(empty.GetVertexCount(), 0);
}

// Gives each test a fresh renderer in the global g_pRender. Screen writes to that object, so it
// may only be called between SetUp and TearDown.
class SideBars : public ::testing::Test {
protected:
    void SetUp() override { qim::CreateRender(); }
    void TearDown() override { qim::DestroyRender(); }
    void Screen(int w, int h) { qim::g_pRender->SetScreenRect(qim::sIntRect{0, 0, w, h}); }
};

// The margin is counted in units of a 768 high layout that is 1366 wide. For 1024 by 768 it is
// (1366 - 1024) / 2 = 171. For 2560 by 1080 the scale is 1080 / 768 = 1.40625, so the screen is
// about 1820 units wide and (1366 - 1820) / 2 gives -227. Positive means the layout is wider than
// the screen, negative means space is left at the sides. At 1920 by 1080 the difference is under
// one unit and becomes 0.
TEST_F(SideBars, MarginsAndBars) {
    EXPECT_EQ(SideBarMargin(1366.0f, 768.0f), 0);
    EXPECT_EQ(SideBarMargin(1920.0f, 1080.0f), 0);
    EXPECT_EQ(SideBarMargin(1024.0f, 768.0f), 171);
    EXPECT_EQ(SideBarMargin(800.0f, 768.0f), 171); // narrower than 4:3 keeps the 4:3 part
    EXPECT_EQ(SideBarMargin(2560.0f, 1080.0f), -227);

    qim::cRenderBatch batch;
    Screen(1920, 1080);
    // A 16:9 screen leaves no space at the sides, so no vertices are added, here with a null
    // texture as well.
    DrawSideBars(&batch, nullptr, 1920);
    EXPECT_EQ(batch.GetVertexCount(), 0);

    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    cTexturePtr bars = qim::CreateTextureFromImage("widescreen", &image);
    Screen(2560, 1080);
    DrawSideBars(&batch, bars, 2560);
    ASSERT_EQ(batch.GetVertexCount(), 12);
    // Both bars use the same texture and must end up in one run.
    ASSERT_EQ(batch.GetRunCount(), 1);
    EXPECT_EQ(batch.GetRun(0).m_pTexture, bars);
    // Collects the extremes per bar, six vertices to a quad, so the checks do not depend on the
    // order of the corners.
    float minX[2] = {1e9f, 1e9f}, maxX[2] = {-1e9f, -1e9f}, minU[2] = {1e9f, 1e9f}, maxY = 0.0f;
    for (int q = 0; q < 2; ++q)
        for (int i = 0; i < 6; ++i) {
            const qim::cVertex& v = batch.GetVertices()[q * 6 + i];
            minX[q] = std::min(minX[q], v.x);
            maxX[q] = std::max(maxX[q], v.x);
            minU[q] = std::min(minU[q], v.u);
            maxY = std::max(maxY, v.y);
        }
    // A 1080 high 16:9 picture is 1920 wide, which leaves (2560 - 1920) / 2 = 320 pixels on either
    // side. Each quad is 321 wide: the left one runs from -1 to 320, the right one from 2239 to
    // 2560.
    EXPECT_EQ(minX[0], -1.0f);
    EXPECT_EQ(maxX[0] - minX[0], 321.0f);
    EXPECT_EQ(minX[1], 2239.0f);
    EXPECT_EQ(maxX[1] - minX[1], 321.0f);
    EXPECT_EQ(maxY, 1080.0f);
    // The right bar is the left one mirrored.
    EXPECT_EQ(batch.GetVertices()[0].u, 0.0f);
    EXPECT_EQ(batch.GetVertices()[6].u, 1.0f);
    // The right bar's u starts at 1 and goes down to 0, so it covers the whole texture width
    // backwards.
    EXPECT_EQ(minU[1], 0.0f);
    // The call also has to leave the renderer on the 2D vertex format.
    EXPECT_EQ(qim::g_pRender->GetVertexFormat(), qim::kVertexFormat2D);
}

} // namespace
