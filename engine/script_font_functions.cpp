/*
 * Gives Lua scripts the functions that create a font, set it up and fill it with glyphs. A script
 * first gets a handle from createFont and passes it as argument 1 to the other functions, where
 * ArgFont checks it against the font registry before use. Glyph data travels from the Lua table
 * through ReadGlyphArray and ReadGlyphTable into plain records, which AddGlyphs then hands to the
 * font.
 */
#include "engine/script_font_functions.h"

#include <climits>
#include <memory>
#include <vector>

#include <lauxlib.h>
#include <lua.h>

#include "engine/font.h"
#include "engine/log.h"
#include "engine/math2d.h"
#include "engine/script_api_args.h"
#include "engine/script_readers.h"

namespace qim {

namespace {

using script_args::Guarded;
using script_args::Int;
using script_args::Text;

// Handles are raw pointers from scripts: only a font the registry holds is
// ever dereferenced.
cFont* ArgFont(lua_State* L, int index, const char* function) {
    void* handle = script_args::Handle(L, index);
    if (IsRegisteredFont(handle))
        return static_cast<cFont*>(handle);
    Log("cFont", QIM_LOG_WARNING, "%s: argument 1 is not a font", function);
    return nullptr;
}

int ScriptCreateFont(lua_State* L) {
    // The light userdata holds no reference, and this shared pointer ends with the function. The
    // handle therefore stays usable only while something else owns the font, which is why ArgFont
    // asks the registry each time.
    std::shared_ptr<cFont> font = GetOrCreateFont(Text(L, 1));
    lua_pushlightuserdata(L, font.get());
    return 1;
}

int ScriptInitFont(lua_State* L) {
    if (cFont* font = ArgFont(L, 1, "initFont"))
        font->Init(Text(L, 2), Text(L, 3), Int(L, 4));
    return 0;
}

int ScriptSetFontTexture(lua_State* L) {
    if (cFont* font = ArgFont(L, 1, "setFontTexture"))
        font->SetTexture(Text(L, 2), Int(L, 3), Int(L, 4));
    return 0;
}

int ScriptSetFontTransform(lua_State* L) {
    if (cFont* font = ArgFont(L, 1, "setFontTransform")) {
        font->SetLetterSpacing(static_cast<float>(Int(L, 2)));
        // The third argument is read by the scripts' convention but unused.
        (void)Int(L, 3);
    }
    return 0;
}

int ScriptFillFont(lua_State* L) {
    cFont* font = ArgFont(L, 1, "fillFont");
    // Without a font the table is not read and the script gets 1. A valid font with a second
    // argument that is no table gives 0, with no glyph added.
    std::vector<sGlyphRecord> records;
    if (font)
        ReadGlyphArray(L, records);
    lua_pushinteger(L, AddGlyphs(font, records));
    return 1;
}

} // namespace

// Rows are appended, so records already in the vector stay in front of the new ones.
bool ReadGlyphArray(lua_State* L, std::vector<sGlyphRecord>& records) {
    if (!L || lua_type(L, 2) != LUA_TTABLE)
        return false;
    if (!lua_checkstack(L, 2))
        return false;
    // The raw length: a __len metamethod could raise.
    size_t count = lua_rawlen(L, 2);
    // Keeps the index within the range of the cast to int in the loop.
    if (count > static_cast<size_t>(INT_MAX))
        count = INT_MAX;
    for (size_t i = 1; i <= count; ++i) {
        // Puts the element on top, where ReadGlyphTable looks for it; the pop after it keeps the
        // stack level through a long array.
        lua_rawgeti(L, 2, static_cast<int>(i));
        sGlyphRecord record;
        // The result is ignored on purpose: an element that is no table still adds a default
        // record, so three elements always give three records.
        ReadGlyphTable(L, record);
        lua_pop(L, 1);
        records.push_back(record);
    }
    return true;
}

bool ReadGlyphTable(lua_State* L, sGlyphRecord& record) {
    if (!L || lua_gettop(L) < 1 || lua_type(L, -1) != LUA_TTABLE)
        return false;
    // The readers leave the stack as they found it, so -1 keeps naming the glyph table from one
    // field to the next.
    ReadScriptString(L, -1, "ch", record.sChar);
    ReadScriptInt(L, -1, "x", record.iX);
    ReadScriptInt(L, -1, "y", record.iY);
    ReadScriptInt(L, -1, "w", record.iW);
    ReadScriptInt(L, -1, "h", record.iH);
    ReadScriptInt(L, -1, "bX", record.iBearingX);
    ReadScriptInt(L, -1, "bY", record.iBearingY);
    ReadScriptInt(L, -1, "aX", record.iAdvanceX);
    ReadScriptInt(L, -1, "aY", record.iAdvanceY);
    return true;
}

int AddGlyphs(cFont* font, const std::vector<sGlyphRecord>& records) {
    if (!font)
        return 1;
    for (const sGlyphRecord& r : records)
        font->AddGlyph(r.sChar, r.iX, r.iY, r.iW, r.iH, r.iBearingX, r.iBearingY, r.iAdvanceX, r.iAdvanceY);
    return 0;
}

namespace {

const sScriptFunction kFontFunctions[] = {
    {"createFont", Guarded<ScriptCreateFont>},
    {"initFont", Guarded<ScriptInitFont>},
    {"setFontTexture", Guarded<ScriptSetFontTexture>},
    {"setFontTransform", Guarded<ScriptSetFontTransform>},
    {"fillFont", Guarded<ScriptFillFont>},
};

} // namespace

bool RegisterFontScriptFunctions(lua_State* L) { return RegisterScriptFunctions(L, kFontFunctions); }

} // namespace qim
