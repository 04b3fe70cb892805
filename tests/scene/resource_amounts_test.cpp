// Resource amounts: sizing by the application's resource count, the
// shortfall, and the text forms with their icon glyphs, as bytes and as
// drawn with a font that has the icons.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/middle_services.h"
#include "engine/font.h"
#include "engine/image_readers.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "scene/resource_amounts.h"
#include "tests/support/object_fixture.h"

namespace {

ResourceAmounts Amounts(std::vector<int32_t> values) {
    ResourceAmounts a;
    a.Assign(values.data(), static_cast<int>(values.size()));
    return a;
}

#define FOOD "\xC2\xBD"
#define WOOD "\xC2\xBC"
#define MONEY "\xC2\xBE"
#define GAS "\xE2\x80\xB0"
#define BONE "\xE2\x89\xA0"

TEST(ResourceAmounts, TextFormsAreNumbersFollowedByTheirIcons) {
    struct sCase {
        std::vector<int32_t> amounts;
        bool coloured;
        const char* want;
    };
    const sCase cases[] = {
        // A loss in red, every icon in white, no sign.
        {{10, 0, -5, 0, 0}, true, "10^^^FFFFFFFF" FOOD "^^^FF0000FF5^^^FFFFFFFF" MONEY "^^"},
        {{10, 0, -5, 0, 0}, false, "10" FOOD "5" MONEY},
        {{1, 2, 3, 4, 5}, false, "1" FOOD "2" WOOD "3" MONEY "4" GAS "5" BONE},
        {{0, 0, 0, 0, 0}, true, ""},
        {{0, 0, 0, 0, INT32_MIN}, false, "2147483647" BONE},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Amounts(c.amounts).ToText(c.coloured), c.want) << c.want;
}

TEST(ResourceAmounts, PriceTextIsRedWhereTheStockFallsShort) {
    struct sCase {
        std::vector<int32_t> price, stock;
        const char* want;
    };
    const sCase cases[] = {
        {{0, 40, 0, 0, 0}, {0, 30, 0, 0, 0}, "^FF0000FF40^^^FFFFFFFF" WOOD "^^"},
        {{0, 40, 0, 0, 0}, {0, 40, 0, 0, 0}, "40^^^FFFFFFFF" WOOD "^^"},
        {{50, 0, 50, 0, 0}, {60, 0, 10, 0, 0}, "50^^^FFFFFFFF" FOOD "^^^FF0000FF50^^^FFFFFFFF" MONEY "^^"},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, ""},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(Amounts(c.price).ToPriceText(Amounts(c.stock)), c.want) << c.want;
}

TEST(ResourceAmounts, ShortfallEmptinessAndAssignment) {
    EXPECT_EQ(Amounts({5, 0, 0, 0, 0}).GetShortfall(Amounts({8, 0, 2, 0, 0})), Amounts({-3, 0, -2, 0, 0}));
    EXPECT_TRUE(Amounts({5, 0, 0, 0, 0}).GetShortfall(Amounts({1, 0, 0, 0, 0})).IsEmpty());
    EXPECT_EQ(Amounts({INT32_MIN, 0, 0, 0, 0}).GetShortfall(Amounts({1, 0, 0, 0, 0})).Get(0), INT32_MIN);

    ResourceAmounts a;
    EXPECT_EQ(a.GetCount(), 5);
    EXPECT_TRUE(a.IsEmpty());
    a.Set(RESOURCE_BONE, -1);
    EXPECT_FALSE(a.IsEmpty());
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetCount(), 5);

    // A short array fills the front; the length is always the resource count.
    const int32_t two[] = {7, 8};
    a.Assign(two, 2);
    EXPECT_EQ(a, Amounts({7, 8, 0, 0, 0}));
    a.Assign(nullptr, 5);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Get(-1), 0);
    EXPECT_EQ(a.Get(5), 0);
    a.Set(5, 9); // ignored
    EXPECT_EQ(a.GetCount(), 5);
    EXPECT_STREQ(GetResourceGlyph(5), "");
}

TEST(ResourceAmounts, TheApplicationsResourceCountSizesEveryVector) {
    class cThree : public cMiddleServices {
    public:
        int32_t GetResourceCount() override { return 3; }
    };
    cThree three;
    SetMiddleServices(&three);
    ResourceAmounts a;
    const int32_t five[] = {1, 2, 3, 4, 5};
    a.Assign(five, 5);
    SetMiddleServices(nullptr);
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.ToText(false), "1" FOOD "2" WOOD "3" MONEY);
    // Against a longer vector only this one's entries count.
    EXPECT_EQ(a.GetShortfall(Amounts({5, 0, 0, 9, 9})), Amounts({-4, 0, 0, 0, 0}));
}

// The text forms drawn with the fixture font, whose glyphs at the five code
// points are the icons. To write the picture again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/scene/scene_tests --gtest_filter='ResourceAmountsGolden*'
class ResourceAmountsGolden : public qim_test::cObjectFixture {
protected:
    ResourceAmountsGolden() : cObjectFixture(true, 192, 72) {}
};

TEST_F(ResourceAmountsGolden, AmountsShownWithTheirIcons) {
    const std::string fixtures = qim_test::FixturesDir();
    ASSERT_FALSE(fixtures.empty());
    const std::string dir = fixtures + "/scene/";
    ASSERT_TRUE(qim::RegisterFontScriptFunctions(qim::GetScriptState()));
    qim::cImageData glyphs;
    ASSERT_EQ(qim::LoadImageFile(&glyphs, qim::cPath(dir + "amounts14.png")), 0);
    qim::CreateTextureFromImage("amounts14", &glyphs);
    ASSERT_EQ(qim::luafile(qim::cPath(dir + "amounts14.lua")), 0);
    std::shared_ptr<qim::cFont> font = qim::FindFont("amounts14");
    ASSERT_NE(font, nullptr);
    for (uint32_t icon : {0xBDu, 0xBCu, 0xBEu, 0x2030u, 0x2260u})
        EXPECT_TRUE(font->HasGlyph(icon)) << std::hex << icon;

    const std::string lines[3] = {
        Amounts({10, 25, -5, 3, 0}).ToText(true),
        Amounts({0, 0, 120, 0, 7}).ToText(false),
        Amounts({60, 40, 0, 0, 12}).ToPriceText(Amounts({70, 30, 0, 0, 5})),
    };
    std::vector<uint8_t> got;
    ASSERT_TRUE(Frame(
        [&] {
            for (int i = 0; i < 3; ++i) {
                uint32_t color = 0xFFFFD060u; // numbers in gold, so the white icons stand out
                Batch().AddColoredText(font.get(), lines[i], qim::vec2{6.0f, 52.0f - 20.0f * i}, &color);
            }
        },
        got));
    ExpectGolden("resource_amounts", got);
}

} // namespace
