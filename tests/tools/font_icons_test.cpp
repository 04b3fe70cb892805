// The pictures the font baker draws into its fonts as glyphs: the recipe's
// icon lines, an icon's size, place and colours at a pixel size, the face's
// glyph it replaces, and the atlas that keeps the colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folders.h"
#include "tools/fontbake/font_recipe.h"
#include "tools/fontbake/glyph_atlas.h"
#include "tools/fontbake/icon_glyphs.h"
#include "tools/picmake/picture_recipe.h"

namespace {

// A red square in the left half of a wide picture, with a white dot.
const char* const kPictures = R"(picture square 64 32
rect 0 0 32 32 c00000
rect 12 12 8 8 ffffff
picture dot 8 8
ellipse 4 4 2 2 00ff00
)";

std::vector<picmake::sPictureRecipe> Pictures() {
    std::vector<picmake::sPictureRecipe> pictures;
    std::string error;
    EXPECT_TRUE(picmake::ParsePictures(kPictures, pictures, error)) << error;
    return pictures;
}

uint32_t Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

TEST(FontIcons, TheRecipeNamesItsIconsAndTheirPictures) {
    fontbake::sRecipe recipe;
    std::string error;
    ASSERT_TRUE(fontbake::ParseRecipe("small DejaVuSans.ttf 12 0\nicons pictures/icons.txt\n"
                                      "icon 00BD food\nicon 2260 bone\n",
                                      recipe, error))
        << error;
    ASSERT_EQ(recipe.vFonts.size(), 1u);
    EXPECT_EQ(recipe.sIconPictures, "pictures/icons.txt");
    ASSERT_EQ(recipe.vIcons.size(), 2u);
    EXPECT_EQ(recipe.vIcons[0].iChar, 0xBDu);
    EXPECT_EQ(recipe.vIcons[1].sPicture, "bone");

    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"icon 00BD food\n", "line 1: icons without an \"icons\" file"},
        {"icons a.txt\nicon 00BD food\nicon 00bd wood\n", "line 3: code point 00bd has two icons"},
        {"icons a.txt\nicon zz food\n", "line 2: expected \"icon\", a code point and a picture"},
        {"icons a.txt\nicons b.txt\n", "line 2: expected one \"icons\" line with the file of the icon pictures"},
    };
    for (const auto& c : bad) {
        fontbake::sRecipe out;
        EXPECT_FALSE(fontbake::ParseRecipe(c.text, out, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(FontIcons, AnIconIsThePictureItDrawsFittedToASquareOfThePixelSize) {
    const std::vector<picmake::sPictureRecipe> pictures = Pictures();
    fontbake::sBakedGlyph g;
    std::string error;
    ASSERT_TRUE(fontbake::IconGlyph(pictures[0], "", 0xBD, 18, g, error)) << error;
    const fontbake::sIconBox box = fontbake::IconBox(18);
    EXPECT_EQ(g.iChar, 0xBDu);
    EXPECT_EQ(g.iW, 18);
    EXPECT_EQ(g.iH, 18);
    EXPECT_EQ(g.iBearingY, box.iBearingY);
    EXPECT_EQ(g.iAdvanceX, box.iAdvance);
    // Below the baseline by a little, above it by most of the square.
    EXPECT_GT(g.iBearingY, 12);
    EXPECT_LT(g.iBearingY, 18);
    ASSERT_EQ(g.vColour.size(), g.vCoverage.size());

    // The transparent right half of the picture is cut off: the red square
    // fills the glyph but for the outline's pixel at each edge.
    auto at = [&](int x, int row) { return static_cast<size_t>(row) * g.iW + x; };
    EXPECT_EQ(g.vCoverage[at(9, 9)], 255);
    EXPECT_GT(Channel(g.vColour[at(2, 9)], 16), 150u);
    EXPECT_LT(Channel(g.vColour[at(2, 9)], 8), 40u);
    // The dot stays white in its place (rows count from the top).
    EXPECT_EQ(g.vColour[at(8, 9)], 0xFFFFFFu);
    // The rim is the edge's red, darker.
    const uint32_t rim = g.vColour[at(0, 9)];
    EXPECT_GT(g.vCoverage[at(0, 9)], 128);
    EXPECT_LT(Channel(rim, 16), Channel(g.vColour[at(2, 9)], 16));
    EXPECT_GT(Channel(rim, 16), Channel(rim, 8));
}

TEST(FontIcons, IconsTakeTheirCodePointsAndTheAtlasKeepsTheirColours) {
    const std::vector<picmake::sPictureRecipe> pictures = Pictures();
    fontbake::sBakedFont font;
    fontbake::sBakedGlyph letter;
    letter.iChar = 0xBD;
    letter.iW = letter.iH = 3;
    letter.vCoverage.assign(9, 255);
    fontbake::sBakedGlyph after = letter;
    after.iChar = 0x3000;
    font.vGlyphs = {letter, after};
    font.vMissing = {0x2260};
    std::string error;
    ASSERT_TRUE(fontbake::AddIconGlyphs({{0xBD, "square", 1}, {0x2260, "dot", 2}}, pictures, "", 12, font, error))
        << error;
    ASSERT_EQ(font.vGlyphs.size(), 3u);
    EXPECT_EQ(font.vGlyphs[0].iChar, 0xBDu);
    EXPECT_EQ(font.vGlyphs[0].iW, 12) << "the face's glyph is replaced";
    EXPECT_EQ(font.vGlyphs[1].iChar, 0x2260u) << "a glyph the face lacked, in code point order";
    EXPECT_EQ(font.vGlyphs[2].iChar, 0x3000u);
    EXPECT_TRUE(font.vMissing.empty());

    ASSERT_TRUE(fontbake::PackGlyphs(font, error)) << error;
    ASSERT_EQ(font.vColour.size(), font.vAlpha.size());
    const fontbake::sBakedGlyph& square = font.vGlyphs[0];
    const uint32_t inside = font.vColour[static_cast<size_t>(square.iY + 6) * font.iWidth + square.iX + 2];
    EXPECT_GT(Channel(inside, 16), 150u);
    // Letters stay white.
    const fontbake::sBakedGlyph& plain = font.vGlyphs[2];
    EXPECT_EQ(font.vColour[static_cast<size_t>(plain.iY) * font.iWidth + plain.iX], 0xFFFFFFu);

    EXPECT_FALSE(fontbake::AddIconGlyphs({{0xBE, "none", 7}}, pictures, "", 12, font, error));
    EXPECT_EQ(error, "line 7: no icon picture 'none'");
}

// A picture with a drawing is drawn from it, as the picture maker draws it.
TEST(FontIcons, APictureWithADrawingIsDrawnFromIt) {
    qim_test::cTempFolders folders;
    folders.WriteFile("art/dot.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                     "<rect x=\"0\" y=\"0\" width=\"8\" height=\"8\" fill=\"#0000c0\"/></svg>");
    const std::vector<picmake::sPictureRecipe> pictures = Pictures();
    fontbake::sBakedGlyph g;
    std::string error;
    ASSERT_TRUE(fontbake::IconGlyph(pictures[1], folders.Root() + "/art", 0x2260, 16, g, error)) << error;
    // The drawing's blue, and the recipe's green dot over its middle.
    int blue = 0, green = 0;
    for (size_t i = 0; i < g.vColour.size(); ++i) {
        if (g.vCoverage[i] != 255)
            continue;
        blue += Channel(g.vColour[i], 0) > 150 && Channel(g.vColour[i], 8) < 60 ? 1 : 0;
        green += Channel(g.vColour[i], 8) > 150 ? 1 : 0;
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(green, 0);
    folders.WriteFile("art/dot.svg", "<svg");
    EXPECT_FALSE(fontbake::IconGlyph(pictures[1], folders.Root() + "/art", 0x2260, 16, g, error));
}

} // namespace
