/*
 * Runs the font functions from Lua chunks and compares what the engine holds afterwards, found
 * through FindFont, with what the chunk passed in. Chunks answer through the global "result", and
 * refusals or skipped rows are recognised by their log lines. Fonts and textures live in
 * registries outside the Lua state, so the fixture empties them after each test. The last test
 * leaves the script functions aside and calls the readers on the Lua stack directly.
 */
#include <gtest/gtest.h>

#include <lua.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/image_data.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "engine/texture.h"
#include "tests/support/script_fixture.h"

namespace {

class ScriptFontFunctions : public qim_test::cScriptFixture {
protected:
    void SetUp() override {
        cScriptFixture::SetUp();
        // Needs the Lua state, so the base SetUp comes first. A failed assertion here keeps the
        // test body from running.
        ASSERT_TRUE(qim::RegisterFontScriptFunctions(L()));
    }
    void TearDown() override {
        cScriptFixture::TearDown();
        // Destroying the script state does not stand in for this: a "tiny" font left behind would
        // be found by the next test that uses the name.
        qim::ClearFontRegistry();
        qim::ClearTextureRegistry();
    }

    // The integer global "result" left by a chunk.
    int Result() { return qim::GetScriptInt("result", -99); }
};

// The form of the font scripts that lie beside their textures.
const char* const kFontScript = R"(
local font = createFont("tiny")
initFont(font, "tiny", "a test font", 12)
setFontTexture(font, "tiny", 64, 32)
setFontTransform(font, 1, 0)
result = fillFont(font, {
  { ch = "A", x = 0, y = 0, w = 8, h = 16, bX = 1, bY = 14, aX = 9, aY = 0 },
  { ch = "\195\169", x = 8, y = 16, w = 4, h = 8, bX = 0, bY = 8, aX = "5", aY = 0 },
  { ch = " ", x = 0, y = 0, w = 0, h = 0, bX = 0, bY = 0, aX = 4.9, aY = 0 },
})
)";

TEST_F(ScriptFontFunctions, AFontScriptFillsARegisteredFont) {
    qim::cImageData image(qim::IMAGE_FORMAT_L8A8, 64, 32, 1);
    qim::cTexturePtr texture = qim::CreateTextureFromImage("tiny", &image);
    Run(kFontScript);
    EXPECT_EQ(Result(), 0);

    std::shared_ptr<qim::cFont> font = qim::FindFont("tiny");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetName(), "tiny");
    EXPECT_EQ(font->GetDescription(), "a test font");
    EXPECT_EQ(font->GetLineHeight(), 12);
    EXPECT_EQ(font->GetTextureName(), "tiny");
    EXPECT_EQ(font->GetTextureWidth(), 64);
    EXPECT_EQ(font->GetTexture(), texture);
    EXPECT_EQ(font->GetLetterSpacing(), 1.0f);
    EXPECT_EQ(font->GetGlyphCount(), 3u);

    // Texture coordinates are fractions of the 64 by 32 texture, with v counted from the bottom
    // edge. For A, du = 8/64 = 0.125, dv = 16/32 = 0.5 and v = 1 - (0 + 16)/32 = 0.5.
    const qim::cGlyph& a = font->GetGlyph('A');
    EXPECT_EQ(a.u, 0.0f);
    EXPECT_EQ(a.du, 0.125f);
    EXPECT_EQ(a.dv, 0.5f);
    EXPECT_EQ(a.v, 0.5f);
    EXPECT_EQ(a.bearingY, 14.0f);
    // The script's bytes 195 and 169 are one UTF-8 character, and glyphs are keyed by its code
    // point: 3 * 64 + 41 = 233 = 0xE9. Its v is 1 - (16 + 8)/32 = 0.25.
    const qim::cGlyph& e = font->GetGlyph(0xE9);
    EXPECT_EQ(e.u, 0.125f);
    EXPECT_EQ(e.v, 0.25f);
    EXPECT_EQ(e.advanceX, 5.0f);                   // numeric text is a number
    EXPECT_EQ(font->GetGlyph(' ').advanceX, 4.0f); // truncated toward zero
}

TEST_F(ScriptFontFunctions, RunningTheScriptAgainRefillsTheSameFont) {
    Run(kFontScript);
    const qim::cFont* first = qim::FindFont("tiny").get();
    Run(kFontScript);
    EXPECT_EQ(qim::FindFont("tiny").get(), first);
    // A second run whose rows were all refused as duplicates would also leave 3 glyphs, so the log
    // check below is what proves the reset.
    EXPECT_EQ(first->GetGlyphCount(), 3u);
    // No "already exist" warnings: the font was reset first.
    for (const std::string& line : Lines())
        EXPECT_EQ(line.find("already exist"), std::string::npos) << line;
}

TEST_F(ScriptFontFunctions, HandlesThatAreNoLiveFontAreRefused) {
    // A global, not a local, so that a later chunk can still use the handle once the registry is
    // empty.
    Run("font = createFont('kept')");
    const struct {
        const char* chunk;
        const char* line;
    } cases[] = {
        {"result = fillFont(nil, {{ch='A', w=1, h=1}})", "fillFont"},
        {"result = fillFont(42, {})", "fillFont"},
        {"result = fillFont({}, {})", "fillFont"},
        {"initFont(nil, 'x', 'y', 3) result = 1", "initFont"},
        {"setFontTexture('kept', 'x', 1, 1) result = 1", "setFontTexture"},
        {"setFontTransform(nil, 2, 0) result = 1", "setFontTransform"},
    };
    for (const auto& c : cases) {
        Run(c.chunk);
        EXPECT_EQ(Result(), 1) << c.chunk;
        EXPECT_EQ(LastLine(), std::string("^7cFont^6: ^5") + c.line + ": argument 1 is not a font") << c.chunk;
    }

    // A handle that outlived its font (the registry was emptied) is refused
    // without being touched.
    qim::ClearFontRegistry();
    Run("result = fillFont(font, {{ch='A', w=1, h=1}})");
    EXPECT_EQ(Result(), 1);
    EXPECT_EQ(LastLine(), "^7cFont^6: ^5fillFont: argument 1 is not a font");
}

// The number 16 becomes the name "16", a nil description becomes empty text, and "7.9" is cut to
// 7. The spacing -2.5 becomes -2, toward zero, where rounding down would give -3. A second
// argument that is no table adds no glyphs but still returns 0, unlike a bad font handle.
TEST_F(ScriptFontFunctions, LooseArgumentsAreReadByTheConventions) {
    Run(R"(
font = createFont(16)
initFont(font, 16, nil, "7.9")
setFontTransform(font, -2.5)
result = fillFont(font, "not a table")
)");
    EXPECT_EQ(Result(), 0);
    std::shared_ptr<qim::cFont> font = qim::FindFont("16");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetName(), "16");
    EXPECT_EQ(font->GetDescription(), "");
    EXPECT_EQ(font->GetLineHeight(), 7);
    EXPECT_EQ(font->GetLetterSpacing(), -2.0f);
    EXPECT_EQ(font->GetGlyphCount(), 0u);
}

TEST_F(ScriptFontFunctions, BadRowsAreSkippedAndTheOthersKept) {
    Run(R"(
local font = createFont("rows")
result = fillFont(font, {
  { ch = "A", w = 3, h = 4 },      -- missing numbers count as 0
  "not a row",                     -- an empty record: no character
  { ch = "A", w = 9, h = 9 },      -- a second A
  setmetatable({}, { __index = function() error("boom") end }),
  { ch = "B", x = 1, y = 2, w = 3, h = 4, bX = 5, bY = 6, aX = 7, aY = 8 },
})
)");
    // Skipped rows do not change the return value; only the log tells of them.
    EXPECT_EQ(Result(), 0);
    std::shared_ptr<qim::cFont> font = qim::FindFont("rows");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyphCount(), 2u);
    // The first A wins: 3 is its width, 9 would be the second one's.
    EXPECT_EQ(font->GetGlyph('A').width, 3.0f);
    EXPECT_EQ(font->GetGlyph('B').advanceY, 8.0f);
    int empty = 0, twice = 0;
    for (const std::string& line : Lines()) {
        empty += line.find(" - empty symbol founded") != std::string::npos;
        twice += line.find(" - symbol A already exist") != std::string::npos;
    }
    EXPECT_EQ(empty, 2); // the string row and the row whose fields raise
    EXPECT_EQ(twice, 1);
}

TEST_F(ScriptFontFunctions, ReadersWorkOnTheStackAsDescribed) {
    lua_State* state = L();
    std::vector<qim::sGlyphRecord> records;
    lua_settop(state, 0);
    lua_pushnil(state);
    lua_pushnumber(state, 3);
    // The value on top, the number 3, is the one read as the array.
    EXPECT_FALSE(qim::ReadGlyphArray(state, records));
    lua_settop(state, 0);

    Run("row = { ch = 'x', x = 1, y = 2, w = 3, h = 4, bX = -5, bY = 6, aX = 7, aY = 8 }");
    lua_getglobal(state, "row");
    qim::sGlyphRecord record;
    ASSERT_TRUE(qim::ReadGlyphTable(state, record));
    // Only the row itself is left: the reader pops each field it fetched.
    EXPECT_EQ(lua_gettop(state), 1);
    lua_settop(state, 0);
    EXPECT_EQ(record.sChar, "x");
    EXPECT_EQ(record.iBearingX, -5);
    EXPECT_EQ(record.iAdvanceY, 8);

    // The same codes that fillFont hands to scripts: 1 without a font, 0 when done.
    EXPECT_EQ(qim::AddGlyphs(nullptr, {record}), 1);
    qim::cFont font;
    EXPECT_EQ(qim::AddGlyphs(&font, {record}), 0);
    EXPECT_TRUE(font.HasGlyph('x'));
}

} // namespace
