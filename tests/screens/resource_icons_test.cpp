// The resource icons of the game's texts: every font the program loads has
// a glyph at each code point that the resource texts write, and it is the
// heads-up display's picture of that resource in its colours, so that a
// price reads as the display does.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/str_utils.h"
#include "scene/resource_amounts.h"
#include "tests/support/golden.h"
#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tools/picmake/picture_recipe.h"

namespace {

const char* const kPictures[] = {"icon_food", "icon_wood", "icon_money", "icon_gas", "icon_bone"};

struct sColour {
    double r = 0.0, g = 0.0, b = 0.0;
};

// The colour of what is drawn whole: the mean of the opaque pixels, where
// neither the soft edge nor the darker rim of an icon lies.
template <class Pixel>
sColour MeanColour(int width, int height, Pixel pixel) {
    sColour sum;
    double weight = 0.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t argb = pixel(x, y);
            const double a = (argb >> 24) >= 250 ? 1.0 : 0.0;
            sum.r += ((argb >> 16) & 0xFF) * a;
            sum.g += ((argb >> 8) & 0xFF) * a;
            sum.b += (argb & 0xFF) * a;
            weight += a;
        }
    if (weight > 0.0) {
        sum.r /= weight;
        sum.g /= weight;
        sum.b /= weight;
    }
    return sum;
}

class ResourceIcons : public qim_test::cStartupFixture {};

TEST_F(ResourceIcons, EveryFontDrawsEachResourceAsTheDisplaysPicture) {
    StartToMenu();
    std::vector<picmake::sPictureRecipe> pictures;
    std::string error;
    ASSERT_TRUE(picmake::ParsePictures(
        qim_test::cTempFolders::ReadFile(qim_test::FixturesDir() + "/../../data/pictures/texture__hud.txt"), pictures,
        error))
        << error;
    std::vector<sColour> wanted;
    for (const char* name : kPictures) {
        for (const picmake::sPictureRecipe& picture : pictures)
            if (picture.sName == name) {
                atlasmake::cCanvas canvas(1, 1);
                ASSERT_TRUE(picmake::DrawPicture(picture, qim_test::FixturesDir() + "/../../data/art/texture__hud",
                                                 canvas, error))
                    << error;
                wanted.push_back(
                    MeanColour(canvas.GetWidth(), canvas.GetHeight(), [&](int x, int y) { return canvas.Get(x, y); }));
            }
    }
    ASSERT_EQ(wanted.size(), 5u);

    ASSERT_FALSE(qim::GetFontRegistry().empty());
    for (const auto& entry : qim::GetFontRegistry()) {
        const qim::cFont& font = *entry.second;
        qim_test::cImage atlas;
        ASSERT_TRUE(qim_test::ReadPng(qim_test::BuiltDataFolder() + "/font/en/" + entry.first + ".png", atlas))
            << entry.first;
        for (int kind = RESOURCE_FOOD; kind <= RESOURCE_BONE; ++kind) {
            const uint32_t code = qim::Utf8ToUtf16(GetResourceGlyph(kind))[0];
            ASSERT_TRUE(font.HasGlyph(code)) << entry.first << " kind " << kind;
            const qim::cGlyph& glyph = font.GetGlyph(code);
            EXPECT_EQ(glyph.width, glyph.height) << entry.first << " kind " << kind << ": an icon is square";
            // The glyph's pixels in the atlas (v counts from the bottom).
            const int x0 = static_cast<int>(std::lround(glyph.u * atlas.m_iWidth));
            const int y0 = atlas.m_iHeight - static_cast<int>(std::lround((glyph.v + glyph.dv) * atlas.m_iHeight));
            const sColour got = MeanColour(static_cast<int>(glyph.width), static_cast<int>(glyph.height),
                                           [&](int x, int y) { return atlas.At(x0 + x, y0 + y); });
            EXPECT_NEAR(got.r, wanted[kind].r, 40.0) << entry.first << " " << kPictures[kind];
            EXPECT_NEAR(got.g, wanted[kind].g, 40.0) << entry.first << " " << kPictures[kind];
            EXPECT_NEAR(got.b, wanted[kind].b, 40.0) << entry.first << " " << kPictures[kind];
        }
    }
}

// The text of amounts writes each resource's icon after its number, in
// white so that the icon keeps its colours.
TEST_F(ResourceIcons, AmountsAreWrittenWithTheIconsTheFontsDraw) {
    StartToMenu();
    ResourceAmounts price;
    price.Set(RESOURCE_FOOD, 10);
    price.Set(RESOURCE_GAS, 5);
    EXPECT_EQ(price.ToText(false),
              std::string("10") + GetResourceGlyph(RESOURCE_FOOD) + "5" + GetResourceGlyph(RESOURCE_GAS));
    EXPECT_EQ(price.ToText(true), std::string("10^^^FFFFFFFF") + GetResourceGlyph(RESOURCE_FOOD) + "^^5^^^FFFFFFFF" +
                                      GetResourceGlyph(RESOURCE_GAS) + "^^");
    const std::shared_ptr<qim::cFont> hint = qim::FindFont("hint14");
    ASSERT_TRUE(hint);
    for (uint16_t unit : qim::Utf8ToUtf16(price.ToText(false))) {
        if (unit != 0) {
            EXPECT_TRUE(hint->HasGlyph(unit)) << unit;
        }
    }
}

} // namespace
