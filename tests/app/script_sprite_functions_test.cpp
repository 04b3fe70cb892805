/*
 * Runs short Lua scripts through the functions that build sprite records and checks the result
 * from C++, by looking the records up by name. The first three tests cover well-formed data,
 * handles that match no live record, and arguments of the wrong kind. The last one goes through a
 * whole folder of images with their scripts. Records and script globals live on between the Run
 * calls of a test, so a later script can use what an earlier one left behind.
 */
#include <gtest/gtest.h>

#include <lua.h>

#include <string>
#include <vector>

#include "app/script_sprite_functions.h"
#include "app/sprite_lookup.h"
#include "app/texture_info.h"
#include "engine/image_data.h"
#include "engine/script.h"
#include "engine/script_readers.h"
#include "engine/texture.h"
#include "tests/support/sprite_fixture.h"

namespace {

using qim::cTexturePtr;

class SpriteScripts : public qim_test::cSpriteFixture {
protected:
    // The default -99 is neither of the codes expected here, 0 and 1, so a script that never sets
    // "result" fails the check either way.
    int Result() { return qim::GetScriptInt("result", -99); }
};

TEST_F(SpriteScripts, AnAtlasScriptFillsRecordsThatTheLookupFinds) {
    // The texture is created before the script runs, under the name the script passes, so the
    // record can be compared with this very object.
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, 4, 4, 1);
    cTexturePtr texture = qim::CreateTextureFromImage("menu_atlas", &image);
    // Good and malformed entries are mixed on purpose: a frame that is a string, numbers given as
    // text, a point that is a plain number and colour parts outside 0..255. The calls must still
    // answer 0.
    Run(R"(
local r = createTextureInfoEx("btn_play")
results = {}
results[1] = addTextureInfoExNodes(r, "menu_atlas", {
  { dx = 32, dy = 16, u = 0.0, v = 0.75, cu = 0.25, cv = 0.125, w = 64, h = 32 },
  "not a table",
  { dx = "4", w = 8 },
}, "12.5")
results[2] = addBoundInfoExNodes(r, { {x=0,y=0}, {x=64,y=0}, {x=64,y=32}, 7 })
results[3] = addPointsInfoExNodes(r, { {r=300, g=-5, b=16, x=32, y=30}, {r=1, g=2, b=3} })
)");
    // Each round pushes the results table and then one entry, and the pop of 2 leaves the Lua
    // stack as it was.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(qim::PushScriptField(L(), 0, "results"));
        lua_rawgeti(L(), -1, i);
        EXPECT_EQ(lua_tointeger(L(), -1), 0) << i;
        lua_pop(L(), 2);
    }

    SpriteInfoEx info = GetSpriteInfoEx("btn_play", true);
    EXPECT_EQ(info.m_pTexture, texture);
    EXPECT_EQ(info.m_fFps, 12.5f);
    ASSERT_EQ(info.m_iFrameCount, 3);
    // The frame rectangle takes v and cv, the pivot dx and dy, the size w and h. Fractions such as
    // 0.75 and 0.125 are exact in binary, so plain equality works.
    EXPECT_EQ(info.m_pFrames[0].y, 0.75f);
    EXPECT_EQ(info.m_pFrames[0].height, 0.125f);
    EXPECT_EQ(info.m_pPivots[0].x, 32.0f);
    EXPECT_EQ(info.m_pSizes[0].y, 32.0f);
    EXPECT_EQ(info.m_pSizes[1].x, 0.0f);  // a non-table frame is all zero
    EXPECT_EQ(info.m_pPivots[2].x, 4.0f); // numeric text is a number
    EXPECT_EQ(info.m_pSizes[2].x, 8.0f);

    // The element 7 gives the point (0, 0), which closes the polygon.
    ASSERT_EQ(info.m_iBoundCount, 4);
    EXPECT_EQ(info.m_pBounds[2].y, 32.0f);
    EXPECT_EQ(info.m_pBounds[3].x, 0.0f);

    ASSERT_EQ(info.m_iPointCount, 2);
    EXPECT_EQ(info.m_pPointIds[0], 0xFFFF0010u); // red clamped to 255, green to 0
    // The layout is 0xAARRGGBB with alpha always FF here: r=1, g=2, b=3 gives FF 01 02 03. This
    // point has no x or y, and its position falls back to 0.
    EXPECT_EQ(info.m_pPointIds[1], 0xFF010203u);
    EXPECT_EQ(info.m_pPoints[0].x, 32.0f);
    EXPECT_EQ(info.m_pPoints[1].y, 0.0f);
}

TEST_F(SpriteScripts, HandlesThatAreNoLiveRecordAnswerOneAndTouchNothing) {
    // "old" is a global so that the later Run calls can still pass the stale handle.
    Run(R"(
old = createTextureInfoEx("a")
createTextureInfoEx("a")  -- replaces the record "old" points at
)");
    struct sCase {
        const char* call;
    };
    // The first three cases pass data that would be accepted with a live record, so only the
    // handle can be the reason for the refusal.
    const sCase cases[] = {
        {"result = addTextureInfoExNodes(old, 'x', { { w = 1 } }, 1)"},
        {"result = addBoundInfoExNodes(old, { {x=0,y=0}, {x=1,y=0}, {x=0,y=1} })"},
        {"result = addPointsInfoExNodes(old, { {r=1,g=1,b=1} })"},
        {"result = addTextureInfoExNodes(nil, 'x', {}, 1)"},
        {"result = addBoundInfoExNodes({}, {})"},
        {"result = addPointsInfoExNodes('a', {})"},
        {"result = addTextureInfoExNodes(io.stdout, 'x', {}, 1)"}, // full userdata
    };
    for (const sCase& c : cases) {
        // The line count is taken before the call because LastLine alone could still show the
        // message of the previous case.
        const size_t lines = Lines().size();
        Run(c.call);
        EXPECT_EQ(Result(), 1) << c.call;
        EXPECT_GT(Lines().size(), lines) << c.call;
        EXPECT_NE(LastLine().find("argument 1 is not a sprite record"), std::string::npos) << c.call;
    }
    // Looking up "a" finds the replacement record, which must not have received the frames or
    // bounds sent through the old handle.
    EXPECT_EQ(FindTextureInfoEx("a")->GetFrames().size(), 0u);
    EXPECT_EQ(FindTextureInfoEx("a")->GetBounds().size(), 0u);
}

TEST_F(SpriteScripts, ArgumentsOfTheWrongKindGiveEmptyValues) {
    // The handle is good here, so the call answers 0 even though its other arguments are unusable.
    // The number 42 becomes the record name "42", and a nil rate becomes 0.
    Run(R"(
local r = createTextureInfoEx(42)
result = addTextureInfoExNodes(r, {}, "frames", nil)
addBoundInfoExNodes(r, nil)
addPointsInfoExNodes(r, 5)
)");
    EXPECT_EQ(Result(), 0);
    cTextureInfoExPtr record = FindTextureInfoEx("42");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTexture(), nullptr);
    EXPECT_EQ(record->GetFps(), 0.0f);
    EXPECT_TRUE(record->GetFrames().empty());
    EXPECT_TRUE(record->GetBounds().empty());
    EXPECT_TRUE(record->GetHotPoints().empty());
}

TEST_F(SpriteScripts, UpdateTexturesReadsTheImagesOfOneFolderWithTheirScripts) {
    // The files of b are written before those of a, so the order of creation would give "ba". Each
    // script appends to the global "order", which shows both the sequence and that each ran once.
    WriteImage("texture/locale/en/b_atlas.png", 8, 4);
    WriteStatic("texture/locale/en/b_atlas.lua", R"(
local r = createTextureInfoEx("b_sprite")
addTextureInfoExNodes(r, "b_atlas", { { w = 8, h = 4, cu = 1, cv = 1 } }, 1)
order = (order or "") .. "b"
)");
    WriteImage("texture/locale/en/a_atlas.png", 4, 4);
    WriteStatic("texture/locale/en/a_atlas.lua", "order = (order or '') .. 'a'\n");
    WriteImage("texture/locale/en/CAPS.PNG", 4, 4);     // extensions compare as written
    WriteImage("texture/locale/en/sub/deep.png", 4, 4); // not directly in the folder
    WriteStatic("texture/locale/en/notes.txt", "x");

    Run("result = updateTextures('{StaticPath}/texture/locale/en/')");
    EXPECT_EQ(Result(), 0);
    EXPECT_EQ(qim::GetScriptString("order", ""), "ab"); // sorted by name
    EXPECT_NE(qim::FindTexture("a_atlas"), nullptr);
    cTexturePtr b = qim::FindTexture("b_atlas");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetWidth(), 8);
    EXPECT_EQ(qim::FindTexture("CAPS"), nullptr);
    EXPECT_EQ(qim::FindTexture("deep"), nullptr);
    EXPECT_EQ(qim::FindTexture("notes"), nullptr);
    EXPECT_EQ(GetSpriteInfoEx("b_sprite", true).m_pTexture, b);

    // Again, as every locale change does: the textures keep their identity,
    // the records are new, and a view taken before still reads its frames.
    const SpriteInfoEx before = GetSpriteInfoEx("b_sprite", false);
    // This raw pointer is only compared, never read through, since the next update replaces the
    // record.
    const cTextureInfoEx* first = FindTextureInfoEx("b_sprite").get();
    Run("result = updateTextures('{StaticPath}/texture/locale/en')"); // without the slash
    EXPECT_EQ(Result(), 0);
    EXPECT_EQ(qim::FindTexture("b_atlas"), b);
    EXPECT_NE(FindTextureInfoEx("b_sprite").get(), first);
    ASSERT_EQ(before.m_iFrameCount, 1);
    EXPECT_EQ(before.m_pSizes[0].x, 8.0f);

    // The folder xx was never written. A missing folder and a missing argument both answer 1.
    Run("result = updateTextures('{StaticPath}/texture/locale/xx/')");
    EXPECT_EQ(Result(), 1);
    Run("result = updateTextures()");
    EXPECT_EQ(Result(), 1);
}

} // namespace
