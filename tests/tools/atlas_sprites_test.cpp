// Atlases drawn by the atlas maker's own code, loaded the way the game loads
// them: the texture registered with its sprite script, the sprites found by
// name and animated.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sprite_lookup.h"
#include "app/texture_info.h"
#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/render_batch.h"
#include "engine/texture.h"
#include "scene/sprite.h"
#include "tests/support/sprite_fixture.h"
#include "tools/atlasmake/atlas_draw.h"
#include "tools/atlasmake/atlas_layout.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/atlasmake/atlas_recipe.h"

namespace {

using qim::cTexturePtr;

// Frames are placed from x 2 with a gap of 2: the blocks at 2, 24 and 46, the ball at 68. The next
// free x is 82, and 82 + 100 exceeds the width of 128, so "wide" starts a new shelf. That shelf
// lies at y 16, above the 12-pixel ball, and ends at 24, so an image 32 high holds it.
const char* const kRecipe = R"(# a test atlas
atlas width 128
sprite block 20 10 ff0000 frames 3 fps 6
bound 0 0 20 0 10 10
point 00ff00 5 5
point 0000ff 15 5
sprite ball 12 12 00ff00 shape ellipse pivot 6 0
sprite wide 100 8 0000ff
)";

// The base fixture empties the texture and sprite registries after each test, so the tests can
// reuse names such as "test" and "block".
class AtlasSprites : public qim_test::cSpriteFixture {
protected:
    // The recipe into {StaticPath}/texture/atlas/<name>.png and .lua.
    std::string Make(const std::string& recipe, const std::string& name = "test") {
        const std::string folder = m_Folders.Static() + "/texture/atlas";
        // Writing this file creates texture/atlas as its parent folder. MakeAtlas does not create
        // a missing folder but fails, and the file shows up again in the folder listing tested
        // below.
        m_Folders.WriteFile("static/texture/atlas/.keep", "");
        std::string error;
        // An EXPECT does not leave the function, so the path is returned even after a failure. It
        // has no extension; callers add ".png" or ".lua".
        EXPECT_TRUE(atlasmake::MakeAtlas(recipe, name, name + ".txt", folder, error)) << error;
        return folder + "/" + name;
    }
};

TEST_F(AtlasSprites, SpritesLoadThroughTheirScriptAndAreFoundByName) {
    Make(kRecipe);
    ASSERT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/atlas/test"), true), 0);
    // The texture is registered under the file's bare name, without folder or extension.
    cTexturePtr texture = qim::FindTexture("test");
    ASSERT_NE(texture, nullptr);

    // 128 by 32: the blocks and the ball on the bottom shelf, "wide" above.
    SpriteInfoEx block = GetSpriteInfoEx("block", true);
    EXPECT_EQ(block.m_pTexture, texture);
    EXPECT_EQ(block.m_fFps, 6.0f);
    ASSERT_EQ(block.m_iFrameCount, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(block.m_pSizes[k].x, 20.0f);
        EXPECT_EQ(block.m_pSizes[k].y, 10.0f);
        EXPECT_EQ(block.m_pPivots[k].x, 10.0f); // the centre
        EXPECT_EQ(block.m_pPivots[k].y, 5.0f);
        // Rectangles are fractions of the 128 x 32 image, with y measured from the bottom. Frame 2
        // starts at pixel 2 + 22 * 2 = 46, so its x is 46 / 128 = 0.359375.
        EXPECT_FLOAT_EQ(block.m_pFrames[k].x, (2.0f + 22.0f * k) / 128.0f);
        EXPECT_FLOAT_EQ(block.m_pFrames[k].y, 2.0f / 32.0f);
        EXPECT_FLOAT_EQ(block.m_pFrames[k].width, 20.0f / 128.0f);
        EXPECT_FLOAT_EQ(block.m_pFrames[k].height, 10.0f / 32.0f);
    }
    // The polygon and points relative to the pivot, the polygon closed.
    ASSERT_EQ(block.m_iBoundCount, 4);
    // The pivot (10, 5) is subtracted from each corner: (0, 0), (20, 0) and (10, 10) become (-10,
    // -5), (10, -5) and (0, 5). The first corner is repeated at the end, which makes four entries
    // out of three.
    EXPECT_EQ(block.m_pBounds[0].x, -10.0f);
    EXPECT_EQ(block.m_pBounds[0].y, -5.0f);
    EXPECT_EQ(block.m_pBounds[2].x, 0.0f);
    EXPECT_EQ(block.m_pBounds[2].y, 5.0f);
    EXPECT_EQ(block.m_pBounds[3].x, -10.0f);
    ASSERT_EQ(block.m_iPointCount, 2);
    // A point's id is its recipe colour with full alpha: 00ff00 becomes 0xFF00FF00. The second
    // point, (15, 5), lies at (5, 0) from the pivot.
    EXPECT_EQ(block.m_pPointIds[0], 0xFF00FF00u);
    EXPECT_EQ(block.m_pPointIds[1], 0xFF0000FFu);
    EXPECT_EQ(block.m_pPoints[1].x, 5.0f);
    EXPECT_EQ(block.m_pPoints[1].y, 0.0f);

    // The ball's recipe line gives no fps and no bound, so this shows the defaults: 10 frames a
    // second, and a null polygon with a count of 0.
    SpriteInfoEx ball = GetSpriteInfoEx("ball", true);
    ASSERT_EQ(ball.m_iFrameCount, 1);
    EXPECT_EQ(ball.m_pPivots[0].y, 0.0f);
    EXPECT_EQ(ball.m_fFps, 10.0f);
    EXPECT_EQ(ball.m_iBoundCount, 0);
    EXPECT_EQ(ball.m_pBounds, nullptr);

    // "wide" does not fit beside the others: a shelf of its own above.
    SpriteInfoEx wide = GetSpriteInfoEx("wide", true);
    ASSERT_EQ(wide.m_iFrameCount, 1);
    EXPECT_FLOAT_EQ(wide.m_pFrames[0].x, 2.0f / 128.0f);
    // The lower margin, the tallest sprite of the first shelf and the gap add up to 16, half the
    // image's height.
    EXPECT_FLOAT_EQ(wide.m_pFrames[0].y, (2.0f + 12.0f + 2.0f) / 32.0f);
    EXPECT_FALSE(Logged("not found"));

    // The deferred texture loads when a sprite asks for it at once.
    cSprite sprite;
    sprite.Init("block", ANIMATION_LOOP, true);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 32);
}

TEST_F(AtlasSprites, TheImageIsUprightWithFrameZeroAtTheBottom) {
    const std::string base = Make(kRecipe);
    qim::cImageData image;
    ASSERT_EQ(qim::LoadImageFile(&image, qim::cPath(base + ".png")), 0);
    ASSERT_EQ(image.GetWidth(), 128);
    ASSERT_EQ(image.GetHeight(), 32);
    ASSERT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_R8G8B8A8);
    // The reader's rows run from the top, blue, green, red, alpha.
    auto pixel = [&](int x, int yFromBottom) {
        // The literals 31, 128 and 4 rely on the size and format asserted above. Pixel (2, 2) is
        // in row 29 from the top, at byte (29 * 128 + 2) * 4 = 14856. The bytes are joined as
        // alpha, red, green, blue, the order of the colours compared below.
        const uint8_t* p = image.GetLevelData(0) + ((31 - yFromBottom) * 128 + x) * 4;
        return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    EXPECT_EQ(pixel(0, 0), 0u);          // padding is transparent
    EXPECT_EQ(pixel(2, 2) >> 24, 0xFFu); // block frame 0, its lower-left corner
    // Named points are the game's: the picture shows the block's own
    // colour there, not a dot.
    EXPECT_EQ(pixel(2 + 5, 2 + 5), 0xFFFF0000u);
    EXPECT_EQ(pixel(2 + 15, 2 + 5), 0xFFFF0000u);
    // The ball's frame starts at (68, 2) and is 12 high, so this is its top left corner at (68,
    // 13). The next check takes (74, 8), near the middle.
    EXPECT_EQ(pixel(2 + 22 * 3, 2 + 11), 0u); // the ball's corner lies outside the ellipse
    EXPECT_EQ(pixel(2 + 22 * 3 + 6, 2 + 6) >> 24, 0xFFu);
    // "wide" covers rows 16 to 23, so row 30 is above it and row 16 is its lowest.
    EXPECT_EQ(pixel(2, 30) >> 24, 0u); // above "wide"
    EXPECT_EQ(pixel(2, 16) >> 24, 0xFFu);
}

TEST_F(AtlasSprites, TheSameRecipeGivesTheSameBytes) {
    const std::string a = Make(kRecipe, "first");
    const std::string b = Make(kRecipe, "second");
    const std::string pngA = qim_test::cTempFolders::ReadFile(a + ".png");
    // ReadFile returns an empty string for a file it cannot read, so two missing images would
    // compare equal without this.
    ASSERT_FALSE(pngA.empty());
    EXPECT_EQ(pngA, qim_test::cTempFolders::ReadFile(b + ".png"));
    std::string luaA = qim_test::cTempFolders::ReadFile(a + ".lua");
    std::string luaB = qim_test::cTempFolders::ReadFile(b + ".lua");
    // Only the texture's name differs.
    for (std::string* text : {&luaA, &luaB}) {
        for (const char* name : {"first", "second"}) {
            size_t at;
            // The search starts over after each replacement. It ends because "NAME" contains
            // neither "first" nor "second"; a replacement that held one of them would loop for
            // ever.
            while ((at = text->find(name)) != std::string::npos)
                text->replace(at, std::string(name).size(), "NAME");
        }
    }
    EXPECT_EQ(luaA, luaB);
}

// The image goes through a temporary file that is read back and renamed:
// a run leaves the pair and nothing else, a failed one leaves nothing.
TEST_F(AtlasSprites, WritesBothFilesWholeOrNone) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Make(kRecipe)).parent_path();
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".keep", "test.lua", "test.png"}));

    std::string error;
    const std::string missing = (folder / "missing").string();
    // The folder does not exist, so the write fails. The checks after it want the error to name
    // the PNG, and the folder to be still absent.
    EXPECT_FALSE(atlasmake::MakeAtlas(kRecipe, "test", "test.txt", missing, error));
    EXPECT_EQ(error, "cannot write " + missing + "/test.png");
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(AtlasSprites, AFrameCounterRunsTheSpriteInEveryMode) {
    Make(kRecipe);
    ASSERT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/atlas/test.png"), false), 0);
    struct sCase {
        int mode;
        std::vector<int> frames; // drawn after each sixth of a second
    };
    // The block has three frames at 6 fps, so a step of a sixth of a second moves on by one. The
    // first number of each list is drawn before any step. The once modes stay on their last frame,
    // and ping-pong turns without showing an end frame twice: 0, 1, 2, 1, 0.
    const sCase cases[] = {
        {ANIMATION_ONCE, {0, 1, 2, 2, 2}},         {ANIMATION_ONCE_BACKWARD, {2, 1, 0, 0, 0}},
        {ANIMATION_LOOP, {0, 1, 2, 0, 1}},         {ANIMATION_LOOP_BACKWARD, {2, 1, 0, 2, 1}},
        {ANIMATION_PING_PONG, {0, 1, 2, 1, 0, 1}},
    };
    const SpriteInfoEx info = GetSpriteInfoEx("block", false);
    ASSERT_EQ(info.m_iFrameCount, 3);
    for (const sCase& c : cases) {
        cSprite sprite;
        sprite.Init("block", c.mode, false);
        std::vector<int> drawn;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The extra 1e-4 carries the time just past the frame's limit, so that rounding cannot
            // leave it on the frame before. Five steps add 5e-4 in all, far too little to skip a
            // frame of 0.1667 seconds.
            if (i > 0)
                sprite.m_Animation.Advance(1.0f / 6.0f + 1e-4f);
            // A new batch for each draw, so that vertex 0 belongs to the frame just drawn. One
            // sprite gives six vertices, the two triangles of a rectangle.
            qim::cRenderBatch batch;
            sprite.Draw(&batch, qim::vec2{50, 50}, 0xFFFFFFFFu);
            ASSERT_EQ(batch.GetVertexCount(), 6);
            // The frame is recognised by its left edge: the first vertex's u is compared with the
            // x of each frame, and those differ because the frames lie side by side. When none
            // matches, the -1 stays and the comparison of the lists fails.
            int frame = -1;
            for (int k = 0; k < info.m_iFrameCount; ++k)
                if (batch.GetVertices()[0].u == info.m_pFrames[k].x)
                    frame = k;
            drawn.push_back(frame);
        }
        EXPECT_EQ(drawn, c.frames) << "mode " << c.mode;
    }
}

TEST_F(AtlasSprites, TheDataSetsSceneAtlas) {
    const char* fixtures = std::getenv("FAIRHAVEN_TEST_FIXTURES");
    // Stops here when the variable is not set, as building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(fixtures, nullptr);
    const std::string recipe =
        qim_test::cTempFolders::ReadFile(std::string(fixtures) + "/../../data/atlases/scene.txt");
    ASSERT_FALSE(recipe.empty());
    Make(recipe, "scene");
    ASSERT_EQ(LoadTexture(qim::cPath("{StaticPath}/texture/atlas/scene"), true), 0);

    SpriteInfoEx highlight = GetSpriteInfoEx("highlight", true);
    EXPECT_EQ(highlight.m_pTexture, qim::FindTexture("scene"));
    EXPECT_EQ(highlight.m_iFrameCount, 2);
    // The polygon is stored closed, so five entries are four corners and the first one again.
    EXPECT_EQ(highlight.m_iBoundCount, 5);
    EXPECT_EQ(highlight.m_iPointCount, 1);
    for (const char* name : {"progress", "target", "path_free", "path_blocked", "path_end", "gui_arrow"})
        EXPECT_GT(GetSpriteInfoEx(name, true).m_iFrameCount, 0) << name;
    EXPECT_GE(GetSpriteInfoEx("progress", false).m_iFrameCount, 2);
    // Searches the whole log, so it covers the lookups of the names above as well as the loading.
    EXPECT_FALSE(Logged("not found"));
}

TEST(AtlasRecipe, FaultsNameTheirLine) {
    struct sCase {
        const char* recipe;
        const char* error;
    };
    const sCase cases[] = {
        {"", "the recipe has no sprites"},
        {"sprite a 4 4 ff0000\nbogus 1\n", "line 2: unknown directive 'bogus'"},
        {"sprite a 4 4 ff00\n", "line 1: bad colour 'ff00' (RRGGBB)"},
        {"sprite a-b 4 4 ff0000\n", "line 1: bad sprite name 'a-b' (letters, digits and _)"},
        {"sprite a 0 4 ff0000\n", "line 1: bad size (1 to 2048 pixels)"},
        {"sprite a 4 4 ff0000\nsprite a 4 4 ff0000\n", "line 2: sprite 'a' is already defined"},
        {"sprite a 4 4 ff0000 frames 0\n", "line 1: bad frame count (1 to 256)"},
        {"sprite a 4 4 ff0000 fps 0\n", "line 1: bad frame rate (above 0)"},
        {"sprite a 4 4 ff0000 shape hexagon\n", "line 1: unknown shape 'hexagon'"},
        {"sprite a 4 4 ff0000 frames 2 colors ff0000\n", "line 1: sprite 'a' has 1 colours for 2 frames"},
        {"bound 0 0 1 0 0 1\n", "line 1: 'bound' before any sprite"},
        {"sprite a 4 4 ff0000\nbound 0 0 1 0\n", "line 2: expected 'bound X Y X Y X Y ...' with at least 3 points"},
        {"sprite a 4 4 ff0000\npoint 00ff00 1\n", "line 2: expected 'point RRGGBB X Y'"},
        {"sprite a 4 4 ff0000\natlas width 128\n", "line 2: 'atlas' must come before the sprites"},
        {"atlas width 100\n", "line 1: expected 'atlas width N' with a power of two from 64 to 4096"},
    };
    for (const sCase& c : cases) {
        // A new recipe for each case, so that nothing parsed before a fault reaches the next one.
        atlasmake::sAtlasRecipe recipe;
        std::string error;
        EXPECT_FALSE(atlasmake::ParseRecipe(c.recipe, recipe, error)) << c.recipe;
        EXPECT_EQ(error, c.error) << c.recipe;
    }

    // Too big to lay out.
    atlasmake::sAtlasRecipe recipe;
    std::string error;
    // Parsing accepts the sprite, as 61 x 4 is within 1 to 2048; only the layout knows the atlas
    // width. With a margin of 2 on both sides it needs 65 pixels of the 64.
    ASSERT_TRUE(atlasmake::ParseRecipe("atlas width 64\nsprite a 61 4 ff0000\n", recipe, error)) << error;
    atlasmake::sAtlasLayout layout;
    EXPECT_FALSE(atlasmake::LayoutAtlas(recipe, layout, error));
    EXPECT_EQ(error, "line 2: sprite 'a' is wider than the atlas");
    // 60 pixels and two margins just fit the width of 64, so each frame takes a shelf of its own.
    // Three shelves need 3 * 2042 + 2 = 6128 rows, over the limit; two would need 4086 and still
    // fit.
    ASSERT_TRUE(atlasmake::ParseRecipe("atlas width 64\nsprite a 60 2040 ff0000 frames 3\n", recipe, error));
    EXPECT_FALSE(atlasmake::LayoutAtlas(recipe, layout, error));
    EXPECT_NE(error.find("more than 4096"), std::string::npos) << error;
}

// A shape without a drawing: frames differ by their colours, and neither the
// sprite's name nor its named points are drawn on it (they are the game's).
TEST(AtlasDraw, FramesDifferAndNoNameOrPointIsDrawn) {
    atlasmake::sAtlasRecipe recipe;
    std::string error;
    // Three sprites, numbered 0 to 2 in the order of the recipe. The last one's point, at 1e30, is
    // far beyond the range of an int, so drawing must cope with such a point without touching the
    // frame.
    ASSERT_TRUE(atlasmake::ParseRecipe("sprite ab 40 20 808080 frames 2\npoint ff0000 20 10\nsprite tiny 4 4 808080\n"
                                       "sprite far 8 8 808080\npoint ff0000 1e30 -1e30\n",
                                       recipe, error));
    atlasmake::sAtlasLayout layout;
    ASSERT_TRUE(atlasmake::LayoutAtlas(recipe, layout, error));
    // Starts as a single pixel: DrawAtlas has to give it the layout's size, because the frames
    // read below lie well outside 1 x 1.
    atlasmake::cCanvas canvas(1, 1);
    ASSERT_TRUE(atlasmake::DrawAtlas(recipe, layout, "", canvas, error)) << error;
    // Copies one frame row by row from its place in the layout, so pixel (x, y) of a frame w wide
    // is at index y * w + x.
    auto frame = [&](int sprite, int k, int w, int h) {
        std::vector<uint32_t> pixels;
        const atlasmake::sFramePlace& p = layout.vPlaces[sprite][k];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(canvas.Get(p.iX + x, p.iY + y));
        return pixels;
    };
    EXPECT_NE(frame(0, 0, 40, 20), frame(0, 1, 40, 20));
    // Inside the edge, frame 0 is its colour alone: no letters, no dot.
    const std::vector<uint32_t> ab = frame(0, 0, 40, 20);
    // Leaves out the outermost pixel on each side, which is the edge. The named point (20, 10)
    // lies inside the tested area, so a dot there would fail.
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 39; ++x)
            ASSERT_EQ(ab[y * 40 + x], 0xFF808080u) << x << ", " << y;
    // The plain shape with its edge.
    const std::vector<uint32_t> tiny = frame(1, 0, 4, 4);
    // Index 0 is a corner and has the darker edge colour. Index 5 is (1, 1) in a frame 4 wide, the
    // first pixel inside the edge.
    EXPECT_EQ(tiny[0], 0xFF505050u);
    EXPECT_EQ(tiny[5], 0xFF808080u);
    // At a width of 7 the name "ab" has room in the 40-pixel frame, so its absence there is not
    // for want of space.
    EXPECT_EQ(atlasmake::TextWidth("ab"), 7);
    // A named point far outside its frame leaves it as it is too.
    for (uint32_t pixel : frame(2, 0, 8, 8))
        EXPECT_NE(pixel, 0xFFFF0000u);
}

} // namespace
