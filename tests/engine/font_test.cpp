#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/core_global.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/image_data.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"

namespace {

using qim::cFont;
using qim::sTextRect;

// A small font made here: lower-case letters 4 wide and 5 high, one unit
// right of the pen, advancing 6; "g" reaches 2 below the baseline; the
// blank advances 3; "あ" is 8 wide and advances 9. Line height 8.
void FillFixtureFont(cFont& font) {
    font.Init("fx", "fixture", 8);
    for (char c = 'a'; c <= 'z'; ++c) {
        int h = c == 'g' ? 7 : 5;
        font.AddGlyph(std::string(1, c), (c - 'a') * 6, 0, 4, h, 1, 5, 6, 0);
    }
    font.AddGlyph(" ", 0, 0, 0, 0, 0, 0, 3, 0);
    font.AddGlyph("\xEF\xBF\xBD", 0, 8, 4, 5, 1, 5, 6, 0);  // U+FFFD
    font.AddGlyph("\xE3\x81\x82", 0, 16, 8, 8, 0, 7, 9, 0); // U+3042
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override { FillFixtureFont(m_Font); }
    void TearDown() override {
        qim::ClearFontRegistry();
        qim::ClearTextureRegistry();
    }

    std::string LastLine() const {
        const std::vector<std::string>& lines = m_Log.GetConsole()->GetLines();
        return lines.empty() ? std::string() : lines.back();
    }
    size_t LineCount() const { return m_Log.GetConsole()->GetLines().size(); }

    qim_test::cTempFolders m_Folders;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log{1366.0f, 768.0f};
    cFont m_Font;
};

void ExpectRect(const sTextRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_EQ(r.x, x) << what;
    EXPECT_EQ(r.y, y) << what;
    EXPECT_EQ(r.width, w) << what;
    EXPECT_EQ(r.height, h) << what;
}

TEST_F(FontTest, GlyphRectanglesAreNormalisedOnceTheTextureSizeIsKnown) {
    cFont font;
    font.SetTexture("none", 256, 256);
    font.AddGlyph("A", 0, 0, 16, 16, 0, 0, 0, 0);
    const qim::cGlyph& a = font.GetGlyph('A');
    EXPECT_EQ(a.u, 0.0f);
    EXPECT_EQ(a.du, 0.0625f);
    EXPECT_EQ(a.dv, 0.0625f);
    EXPECT_EQ(a.v, 0.9375f); // rows from the top, v from the bottom

    cFont wide;
    wide.SetTexture("none", 256, 128);
    wide.AddGlyph("B", 32, 64, 8, 16, -1, 12, 9, 0);
    const qim::cGlyph& b = wide.GetGlyph('B');
    EXPECT_EQ(b.u, 0.125f);
    EXPECT_EQ(b.du, 0.03125f);
    EXPECT_EQ(b.dv, 0.125f);
    EXPECT_EQ(b.v, 0.375f);
    EXPECT_EQ(b.width, 8.0f);
    EXPECT_EQ(b.height, 16.0f);
    EXPECT_EQ(b.bearingX, -1.0f);
    EXPECT_EQ(b.bearingY, 12.0f);
    EXPECT_EQ(b.advanceX, 9.0f);

    // Without a texture size the rectangle stays in pixels.
    const qim::cGlyph& g = m_Font.GetGlyph('g');
    EXPECT_EQ(g.u, 36.0f);
    EXPECT_EQ(g.v, 0.0f);
    EXPECT_EQ(g.du, 4.0f);
    EXPECT_EQ(g.dv, 7.0f);
}

TEST_F(FontTest, BadGlyphRowsAreLoggedAndSkipped) {
    const struct {
        const char* ch;
        const char* line;
    } cases[] = {
        {"", "^7cFont^6: ^5fx - empty symbol founded"},
        {"\xF0\x9F\x98\x80", "^7cFont^6: ^5fx - unsupported symbol: \xF0\x9F\x98\x80"},
        {"\xEF\xBF\xBF", "^7cFont^6: ^5fx - unsupported symbol: \xEF\xBF\xBF"}, // U+FFFF
        {"a", "^7cFont^6: ^5fx - symbol a already exist"},
    };
    const size_t glyphs = m_Font.GetGlyphCount();
    for (const auto& c : cases) {
        size_t before = LineCount();
        m_Font.AddGlyph(c.ch, 100, 100, 9, 9, 3, 3, 20, 0);
        EXPECT_EQ(LineCount(), before + 1) << c.ch;
        EXPECT_EQ(LastLine(), c.line);
    }
    EXPECT_EQ(m_Font.GetGlyphCount(), glyphs);
    // The first "a" stays.
    EXPECT_EQ(m_Font.GetGlyph('a').advanceX, 6.0f);
    EXPECT_FALSE(m_Font.HasGlyph(0x1F600));
}

TEST_F(FontTest, OnlyTheFirstCharacterOfARowCounts) {
    cFont font;
    font.AddGlyph("xy", 0, 0, 1, 1, 0, 1, 2, 0);
    EXPECT_TRUE(font.HasGlyph('x'));
    EXPECT_FALSE(font.HasGlyph('y'));
    // Broken UTF-8 becomes U+FFFD rather than a crash.
    font.AddGlyph("\xC3", 0, 0, 1, 1, 0, 1, 2, 0);
    EXPECT_TRUE(font.HasGlyph(0xFFFD));
}

TEST_F(FontTest, ExtentsOnlyWidenAndSurviveAReset) {
    cFont font;
    EXPECT_EQ(font.GetMinBearingX(), 0.0f);
    EXPECT_EQ(font.GetMaxHeight(), 0.0f);
    font.AddGlyph("a", 0, 0, 5, 7, -2, 5, 6, 0);
    font.AddGlyph("b", 0, 0, 9, 3, 1, 8, 6, 0);
    EXPECT_EQ(font.GetMinBearingX(), -2.0f);
    EXPECT_EQ(font.GetMinBottom(), -2.0f);
    EXPECT_EQ(font.GetMaxWidth(), 9.0f);
    EXPECT_EQ(font.GetMaxHeight(), 7.0f);
    font.Reset();
    EXPECT_EQ(font.GetMinBearingX(), -2.0f);
    EXPECT_EQ(font.GetMinBottom(), -2.0f);
    EXPECT_EQ(font.GetMaxWidth(), 9.0f);
    EXPECT_EQ(font.GetMaxHeight(), 7.0f);
}

TEST_F(FontTest, ARegisteredFontIsResetWhenItsScriptRunsAgain) {
    std::shared_ptr<cFont> first = qim::GetOrCreateFont("system16");
    FillFixtureFont(*first);
    first->SetTexture("system16", 128, 64);
    first->SetLetterSpacing(2.0f);
    const float maxHeight = first->GetMaxHeight();

    std::shared_ptr<cFont> again = qim::GetOrCreateFont("system16");
    EXPECT_EQ(again.get(), first.get()); // script handles stay valid
    EXPECT_FALSE(again->HasGlyph('a'));
    EXPECT_EQ(again->GetGlyphCount(), 0u);
    EXPECT_EQ(again->GetLineHeight(), 0);
    EXPECT_EQ(again->GetLetterSpacing(), 0.0f);
    EXPECT_EQ(again->GetName(), "");
    EXPECT_EQ(again->GetDescription(), "");
    EXPECT_EQ(again->GetTextureName(), "");
    EXPECT_EQ(again->GetTextureWidth(), 0);
    EXPECT_EQ(again->GetTexture(), nullptr);
    EXPECT_EQ(again->GetMaxHeight(), maxHeight);

    // A fresh name, and a name that only an empty entry held, give new fonts.
    qim::GetFontRegistry()["empty"];
    std::shared_ptr<cFont> other = qim::GetOrCreateFont("empty");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other.get(), first.get());
    EXPECT_EQ(qim::FindFont("empty"), other);
}

TEST_F(FontTest, LookupsDoNotAddEntriesAndHandlesAreCheckedAgainstTheRegistry) {
    EXPECT_EQ(qim::FindFont("nothing"), nullptr);
    EXPECT_EQ(qim::GetFontRegistry().count("nothing"), 0u);

    std::shared_ptr<cFont> font = qim::GetOrCreateFont("system9");
    EXPECT_TRUE(qim::IsRegisteredFont(font.get()));
    EXPECT_FALSE(qim::IsRegisteredFont(&m_Font));
    EXPECT_FALSE(qim::IsRegisteredFont(nullptr));
    qim::ClearFontRegistry();
    EXPECT_FALSE(qim::IsRegisteredFont(font.get()));
}

TEST_F(FontTest, AnUnknownTextureIsFoundOnceItIsRegistered) {
    cFont font;
    font.SetTexture("late", 64, 64);
    EXPECT_EQ(font.GetTexture(), nullptr);
    // The lookup leaves an empty entry, as the registry's subscript does.
    ASSERT_EQ(qim::GetTextureRegistry().count("late"), 1u);
    EXPECT_EQ(qim::GetTextureRegistry()["late"], nullptr);

    qim::cImageData image(qim::IMAGE_FORMAT_L8A8, 64, 64, 1);
    qim::cTexturePtr texture = qim::CreateTextureFromImage("late", &image);
    EXPECT_EQ(font.GetTexture(), texture);
}

TEST_F(FontTest, AReplacedTextureStaysAliveWhileTheFontHoldsIt) {
    qim::cImageData image(qim::IMAGE_FORMAT_L8A8, 8, 8, 1);
    std::weak_ptr<qim::cTexture> first = qim::CreateTextureFromImage("font", &image);
    cFont font;
    font.SetTexture("font", 8, 8);
    ASSERT_EQ(font.GetTexture(), first.lock());

    qim::CreateTextureFromImage("font", &image);
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(font.GetTexture(), first.lock());
    // A script that runs again binds the new one and lets the old one go.
    font.Reset();
    font.SetTexture("font", 8, 8);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(font.GetTexture(), qim::FindTexture("font"));
}

TEST_F(FontTest, MeasureText) {
    const struct {
        const char* text;
        bool skipCodes;
        float x, y, w, h;
    } cases[] = {
        {"", true, 0, 0, 0, 0},
        {"a", true, 1, 0, 4, 5},
        {"ab", true, 1, 0, 10, 5},
        {"ag", true, 1, -2, 10, 7}, // the descender widens the bottom
        {"a b", true, 1, 0, 13, 5}, // the blank advances 3
        {"aZb", true, 1, 0, 10, 5}, // no glyph: zero size, no advance
        {"^FF0000FFab", true, 1, 0, 10, 5},
        {"^FF0000FFab", false, 0, 0, 11, 5}, // measured like other characters
        {"^", true, 0, 0, 0, 0},
        {"^xab", true, 1, 0, 16, 5}, // a "^" that starts no code is still not measured
        {"a^^b^3", true, 1, 0, 10, 5},
        {"a\xF0\x9F\x98\x80"
         "b",
         true, 1, 0, 10, 5},        // above 0xFFFF: skipped, pen stays
        {"\xFF", true, 1, 0, 4, 5}, // broken UTF-8 measures as U+FFFD
        {"\xE3\x81\x82"
         "a",
         true, 0, -1, 14, 8},
    };
    for (const auto& c : cases)
        ExpectRect(qim::MeasureText(&m_Font, c.text, c.skipCodes), c.x, c.y, c.w, c.h,
                   std::string(c.text) + (c.skipCodes ? " (skipping codes)" : ""));
    ExpectRect(qim::MeasureText(nullptr, "ab", true), 0, 0, 0, 0, "no font");
}

TEST_F(FontTest, LetterSpacingIsAddedToEveryAdvance) {
    m_Font.SetLetterSpacing(2.0f);
    ExpectRect(qim::MeasureText(&m_Font, "ab", true), 1, 0, 12, 5, "ab");
    // A character without a glyph still moves the pen by the spacing.
    ExpectRect(qim::MeasureText(&m_Font, "aZb", true), 1, 0, 14, 5, "aZb");
}

TEST_F(FontTest, MeasuresOfAppendedTexts) {
    auto same = [](const sTextRect& a, const sTextRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    EXPECT_TRUE(same(qim::MeasureTextPlusChar(&m_Font, "^1a", 'g'), qim::MeasureText(&m_Font, "ag", true)));
    EXPECT_TRUE(same(qim::MeasureTextPlusChar(&m_Font, "a", 0x3042), qim::MeasureText(&m_Font, "a\xE3\x81\x82", true)));
    EXPECT_TRUE(same(qim::MeasureLineWithWord(&m_Font, "", "ab"), qim::MeasureText(&m_Font, "ab", true)));
    EXPECT_TRUE(same(qim::MeasureLineWithWord(&m_Font, "a", "^2b"), qim::MeasureText(&m_Font, "a b", true)));
}

struct WrapCase {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
};

void ExpectWrap(const cFont& font, bool byChars, const WrapCase& c) {
    std::vector<std::string> lines{"stale"};
    std::vector<sTextRect> rects{sTextRect()};
    if (byChars)
        qim::WrapTextByChars(&font, c.text, c.maxWidth, lines, rects);
    else
        qim::WrapTextByWords(&font, c.text, c.maxWidth, lines, rects);
    EXPECT_EQ(lines, c.lines) << "\"" << c.text << "\" in " << c.maxWidth;
    EXPECT_EQ(rects.size(), lines.size());
}

TEST_F(FontTest, WrapAtBlanks) {
    // Widths: "aa" 10, "aa bb" 25, "aa bb cc" 40.
    const WrapCase cases[] = {
        {"", 100, {}},
        {"aa bb cc", 26, {"aa bb", "cc"}},
        {"aa bb cc", 25, {"aa bb", "cc"}}, // exactly the maximum still fits
        {"aa bb", 12, {"aa", "bb"}},       // the blank at the break is dropped
        {"aa  bb", 100, {"aa  bb"}},       // blanks between words kept one for one
        {"  aa", 100, {"aa"}},             // leading blanks dropped
        {"aa bb ", 100, {"aa bb "}},
        {"aa\n\nbb", 100, {"aa", "", "bb"}},
        {"aa bb\ncc", 12, {"aa", "bb", "cc"}},
        {"aaaaaa", 10, {"", "aaaaaa"}}, // a word wider than the maximum is never split
        {"bb aaaaaa", 10, {"bb", "aaaaaa"}},
        {"aa\naaaaaa", 10, {"aa", "", "aaaaaa"}},
        {"aa \xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", 20, {"aa", "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"}},
    };
    for (const WrapCase& c : cases)
        ExpectWrap(m_Font, false, c);
}

TEST_F(FontTest, AWrappedLineStartsInTheColourInEffect) {
    const WrapCase cases[] = {
        {"^FF0000FFaa bb", 12, {"^FF0000FFaa", "^FF0000FFbb"}},
        {"^FF0000FFaa bb cc", 12, {"^FF0000FFaa", "^FF0000FFbb", "^FF0000FFcc"}},
        {"aa ^FF0000FFbb", 12, {"aa", "^FF0000FFbb"}},
        // The same when the break comes just before a newline.
        {"^FF0000FFaa bb\ncc", 12, {"^FF0000FFaa", "^FF0000FFbb", "cc"}},
        // "^^" returns to the colour before: the next line needs no code.
        {"^FF0000FFaa^^ bb", 12, {"^FF0000FFaa^^", "bb"}},
        {"aa ^FF0000FFbb^^ cc", 12, {"aa", "^FF0000FFbb^^", "cc"}},
        // Two colours deep: the new line restores both, so that a "^^" on
        // it goes back to the right one.
        {"^1aa ^2bb cc^^ dd", 12, {"^1aa", "^1^2bb", "^1^2cc^^", "^2^1dd"}},
        // A "^" that starts no code is kept and remembers nothing.
        {"^xaa bb", 20, {"^xaa", "bb"}},
    };
    for (const WrapCase& c : cases)
        ExpectWrap(m_Font, false, c);
}

TEST_F(FontTest, WrapAtAnyCharacter) {
    // Widths: "aaa" 16, "aaaa" 22; "あ" 8, "ああ" 17.
    const WrapCase cases[] = {
        {"", 16, {}},
        {"aaaaa", 16, {"aaa", "aa"}},
        {"\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", 16, {"\xE3\x81\x82", "\xE3\x81\x82", "\xE3\x81\x82"}},
        {"a\nb", 16, {"a", "b"}},
        {"a\n\nb", 16, {"a", "", "b"}},
        {"a", 3, {"", "a"}}, // one character wider than the maximum
        {"^FF0000FFaaaa", 16, {"^FF0000FFaaa", "a"}},
        {"aa bb", 100, {"aa bb"}},
    };
    for (const WrapCase& c : cases)
        ExpectWrap(m_Font, true, c);
}

TEST_F(FontTest, TheBlockRectangleGrowsByTheLineHeight) {
    std::vector<std::string> lines;
    std::vector<sTextRect> rects;
    sTextRect block = qim::WrapTextByWords(&m_Font, "ag\n\nbbb", 100, lines, rects);
    ASSERT_EQ(lines.size(), 3u);
    ExpectRect(rects[0], 1, -2, 10, 7, "first line");
    ExpectRect(rects[1], 0, 0, 0, 0, "empty line");
    ExpectRect(rects[2], 1, 0, 16, 5, "third line");
    // The first line's measure, widened to the widest line, one line height
    // more for every further line.
    ExpectRect(block, 1, -2, 16, 7 + 8 + 8, "block");

    block = qim::WrapTextByChars(&m_Font, "", 100, lines, rects);
    EXPECT_TRUE(lines.empty());
    ExpectRect(block, 0, 0, 0, 0, "empty text");
}

// WrapText asks the engine core for its wrap flag; the stand-in core that
// lets the log write is no real one, so it is hidden meanwhile.
class cNoEngineCore {
public:
    cNoEngineCore() : m_pSaved(qim::g_pGame) { qim::g_pGame = nullptr; }
    ~cNoEngineCore() { qim::g_pGame = m_pSaved; }

private:
    qim::cGame* m_pSaved;
};

TEST_F(FontTest, ANegativeWidthWrapsAt4096) {
    cNoEngineCore noCore;
    // 105 words of six letters measure 4090; one more word is 4129 wide.
    std::string text;
    for (int i = 0; i < 106; ++i)
        text += i ? " aaaaaa" : "aaaaaa";
    for (float width : {-1.0f, -50.0f}) {
        std::vector<std::string> lines;
        std::vector<sTextRect> rects;
        qim::WrapText(&m_Font, text, width, lines, rects);
        ASSERT_EQ(lines.size(), 2u) << width;
        EXPECT_EQ(lines[1], "aaaaaa");
        EXPECT_EQ(rects[0].width, 4090.0f);
    }
}

TEST_F(FontTest, WrappingWithoutAFontBreaksOnlyAtNewlines) {
    std::vector<std::string> lines;
    std::vector<sTextRect> rects;
    sTextRect block = qim::WrapTextByWords(nullptr, "aa bb\ncc", 1, lines, rects);
    EXPECT_EQ(lines, (std::vector<std::string>{"aa bb", "cc"}));
    ExpectRect(block, 0, 0, 0, 0, "no font");
}

// The engine core's locale decides how WrapText breaks.
TEST(FontLocale, JapaneseWrapsBetweenCharactersEnglishOnlyAtBlanks) {
    qim_test::cTempFolders folders;
    folders.WriteFile("static/conf/locale_en.lua", "-- English\n");
    folders.WriteFile("static/conf/locale_ja.lua", "-- Japanese\n");
    qim::cGame game;
    cFont font;
    FillFixtureFont(font);
    const std::string text = "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82"; // 35 wide
    std::vector<std::string> lines;
    std::vector<sTextRect> rects;

    game.SetLocale("ja");
    ASSERT_TRUE(game.m_bCharWrap);
    qim::WrapText(&font, text, 20, lines, rects);
    const std::string two = "\xE3\x81\x82\xE3\x81\x82"; // 17 wide
    EXPECT_EQ(lines, (std::vector<std::string>{two, two}));

    game.SetLocale("en");
    ASSERT_FALSE(game.m_bCharWrap);
    qim::WrapText(&font, text, 20, lines, rects);
    EXPECT_EQ(lines, (std::vector<std::string>{"", text}));
}

} // namespace
