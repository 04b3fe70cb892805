// The levels' thumbnails: their recipe, a picture read back from its cut
// tiles, the shrinking that keeps the picture's middle, and the atlas made
// from a small data set of two levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/png_io.h"
#include "tests/support/temp_folders.h"
#include "tools/picmake/picture_recipe.h"
#include "tools/picmake/thumbnails.h"

namespace {

const char* const kRecipe =
    "atlas thumbs width 256\n"
    "thumbnail icon 20 12 window 2 2 16 8 frame edge\n"
    "thumbnail page 12 12 window 0 0 12 12\n"
    "levels 700 701 texture__back\n";

TEST(Thumbnails, TheRecipeReadsAndItsFaultsAreNamed) {
    picmake::sThumbRecipe recipe;
    std::string error;
    ASSERT_TRUE(picmake::ParseThumbnails(kRecipe, recipe, error)) << error;
    EXPECT_EQ(recipe.sAtlas, "thumbs");
    EXPECT_EQ(recipe.iAtlasWidth, 256);
    ASSERT_EQ(recipe.vKinds.size(), 2u);
    EXPECT_EQ(recipe.vKinds[0].iWindowWidth, 16);
    EXPECT_EQ(recipe.vKinds[0].sFrame, "edge");
    EXPECT_EQ(recipe.vKinds[1].sFrame, "");
    EXPECT_EQ(picmake::ThumbnailNames(recipe),
              (std::vector<std::string>{"icon700", "icon701", "page700", "page701"}));
    EXPECT_EQ(picmake::PictureFolder("extra__texture__back"), "extra/texture/back");

    const struct {
        const char* m_pText;
        const char* m_pError;
    } faults[] = {
        {"thumbnail a 8 8 window 0 0 8 8\n", "line 1: the atlas line comes first"},
        {"atlas t width 100\n", "line 1: the atlas width is a power of two from 64 to 4096"},
        {"atlas t\natlas u\n", "line 2: a second atlas line"},
        {"atlas t\nthumbnail a 8 8 window 4 0 5 8\nlevels 1 2 b\n", "line 2: the window lies inside the thumbnail"},
        {"atlas t\nthumbnail a 8 8 window 0 0 8 8 frame\n", "line 2: thumbnail PREFIX W H window X Y W H [frame DRAWING]"},
        {"atlas t\nthumbnail a 8 8 window 0 0 8 8\nthumbnail a 4 4 window 0 0 4 4\n", "line 3: a second thumbnail 'a'"},
        {"atlas t\nthumbnail a 8 8 window 0 0 8 8\nlevels 5 3 b\n",
         "line 3: levels FIRST LAST RECIPE (0 to 9999, FIRST up to LAST)"},
        {"atlas t\nthumbnail a 8 8 window 0 0 8 8\nlevels 1 5 b\nlevels 5 6 c\n",
         "line 4: levels 5 to 6 overlap an earlier range"},
        {"atlas t\nthumbnail a 8 8 window 0 0 8 8\n", "no thumbnail or no levels"},
        {"atlas t\nshrink a\n", "line 2: unknown directive 'shrink'"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.m_pText);
        EXPECT_FALSE(picmake::ParseThumbnails(fault.m_pText, recipe, error));
        EXPECT_EQ(error, fault.m_pError);
    }
}

TEST(Thumbnails, ShrinkingKeepsThePicturesMiddleAndAveragesIt) {
    // Four columns a colour each, 2 pixels wide: shrunk to a square the
    // middle two columns are left, each a pixel.
    atlasmake::cCanvas picture(8, 2);
    const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 2; ++y)
            picture.Set(x, y, colours[x / 2]);
    const atlasmake::cCanvas square = picmake::Shrink(picture, 2, 2);
    EXPECT_EQ(square.Get(0, 0), 0xFF00FF00u);
    EXPECT_EQ(square.Get(1, 1), 0xFF0000FFu);
    // Red and blue pixels in turn average to purple; a third of a pixel
    // counts a third.
    atlasmake::cCanvas checks(4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            checks.Set(x, y, (x + y) % 2 ? 0xFF0000 : 0x0000FF);
    EXPECT_EQ(picmake::Shrink(checks, 1, 1).Get(0, 0), 0xFF800080u);
    atlasmake::cCanvas three(3, 3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            three.Set(x, y, x == 0 ? 0xFFFFFF : 0x000000);
    const atlasmake::cCanvas two = picmake::Shrink(three, 2, 2);
    EXPECT_EQ(two.Get(0, 0), 0xFFAAAAAAu); // 1.5 columns: one white, half a black
    EXPECT_EQ(two.Get(1, 1), 0xFF000000u);
    // A clear half leaves the pixel half covered in the colour, not darker.
    atlasmake::cCanvas half(2, 1);
    half.Set(0, 0, 0x204080);
    EXPECT_EQ(picmake::Shrink(half, 1, 1).Get(0, 0), 0x80204080u);
}

// Two levels' pictures cut into tiles by the picture maker, an edge drawn
// round the icon: the atlas holds each level's own colours under the edge.
TEST(Thumbnails, TheAtlasIsMadeFromEachLevelsTiles) {
    qim_test::cTempFolders folders;
    const std::string pictures = folders.Root() + "/pictures";
    const std::string data = folders.Root() + "/data";
    const std::string tiles =
        "picture 700 40 20\nfill 3080c0\nrect 0 10 40 10 80c040\ncut 700_0 0 0 24 20\ncut 700_1 24 0 16 20\n"
        "picture 701 40 20\nfill c04030\n";
    folders.WriteFile("pictures/texture__back.txt", tiles);
    std::filesystem::create_directories(data + "/texture/back");
    std::string error;
    ASSERT_TRUE(picmake::MakePictures(tiles, data + "/texture/back", error)) << error;
    folders.WriteFile("art/edge.svg",
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"12\" viewBox=\"0 0 20 12\">"
                      "<rect x=\"0\" y=\"0\" width=\"20\" height=\"2\" fill=\"#000000\"/></svg>");
    const std::string out = folders.Root() + "/out";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(picmake::MakeThumbnails(kRecipe, "thumbs.txt", pictures, data, folders.Root() + "/art", out, error))
        << error;

    const std::string script = qim_test::cTempFolders::ReadFile(out + "/thumbs.lua");
    EXPECT_NE(script.find("made by thumbmake from thumbs.txt"), std::string::npos);
    for (const char* name : {"icon700", "icon701", "page700", "page701"})
        EXPECT_NE(script.find(std::string("createTextureInfoEx(\"") + name + "\")"), std::string::npos) << name;
    qim_test::cImage image;
    ASSERT_TRUE(qim_test::ReadPng(out + "/thumbs.png", image));
    ASSERT_EQ(image.m_iWidth, 256);
    // The first shelf from the bottom: icon700 at x 2, icon701 at x 24,
    // page700 at 46, page701 at 60, their lower edges on row 2 from the
    // bottom. The icon: the edge over its top rows, then the picture's sky
    // (green above, blue below) through the window; its margin clear.
    const int bottom = image.m_iHeight - 1 - 2;
    auto at = [&](int x, int yFromBottom) { return image.At(x, bottom - yFromBottom); };
    EXPECT_EQ(at(2 + 10, 11), 0xFF000000u);            // the edge
    EXPECT_EQ(at(2 + 10, 8), 0xFF80C040u);             // the green half
    EXPECT_EQ(at(2 + 10, 3), 0xFF3080C0u);             // the blue half
    EXPECT_EQ(at(2 + 0, 5) >> 24, 0u);                 // outside the window
    EXPECT_EQ(at(24 + 10, 5), 0xFFC04030u);            // the other level
    EXPECT_EQ(at(46 + 6, 9), 0xFF80C040u);             // the page, no edge
    EXPECT_EQ(at(60 + 6, 9), 0xFFC04030u);

    // A tile gone: the file is named.
    std::filesystem::remove(data + "/texture/back/700_1.png");
    EXPECT_FALSE(picmake::MakeThumbnails(kRecipe, "thumbs.txt", pictures, data, folders.Root() + "/art", out, error));
    EXPECT_NE(error.find("700_1.png"), std::string::npos) << error;
    // A level the picture recipe has no picture for.
    const std::string one = "picture 700 40 20\nfill 3080c0\n";
    folders.WriteFile("pictures/texture__back.txt", one);
    ASSERT_TRUE(picmake::MakePictures(one, data + "/texture/back", error)) << error;
    EXPECT_FALSE(picmake::MakeThumbnails(kRecipe, "thumbs.txt", pictures, data, folders.Root() + "/art", out, error));
    EXPECT_NE(error.find("has no picture 701"), std::string::npos) << error;
}

} // namespace
