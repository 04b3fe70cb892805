#include "engine/script_font_functions.h"

#include <climits>
#include <cmath>
#include <exception>

#include <lauxlib.h>
#include <lua.h>

#include "engine/font.h"
#include "engine/log.h"
#include "engine/math2d.h"
#include "engine/script_api_args.h"
#include "engine/script_readers.h"

namespace qim {

namespace {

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

// Only our own exceptions are caught: Lua's errors are exceptions too in
// this build and must reach the protected call around the script.
int ScriptCreateFont(lua_State* L) {
    try {
        std::string name = Text(L, 1);
        std::shared_ptr<cFont> font = GetOrCreateFont(name);
        lua_pushlightuserdata(L, font.get());
        return 1;
    } catch (const std::exception&) {
        Log("cFont", QIM_LOG_WARNING, "createFont: failed");
    }
    return 0;
}

int ScriptInitFont(lua_State* L) {
    try {
        if (cFont* font = ArgFont(L, 1, "initFont"))
            font->Init(Text(L, 2), Text(L, 3), Int(L, 4));
    } catch (const std::exception&) {
        Log("cFont", QIM_LOG_WARNING, "initFont: failed");
    }
    return 0;
}

int ScriptSetFontTexture(lua_State* L) {
    try {
        if (cFont* font = ArgFont(L, 1, "setFontTexture"))
            font->SetTexture(Text(L, 2), Int(L, 3), Int(L, 4));
    } catch (const std::exception&) {
        Log("cFont", QIM_LOG_WARNING, "setFontTexture: failed");
    }
    return 0;
}

int ScriptSetFontTransform(lua_State* L) {
    try {
        if (cFont* font = ArgFont(L, 1, "setFontTransform")) {
            font->SetLetterSpacing(static_cast<float>(Int(L, 2)));
            // The third argument is read by the scripts' convention but unused.
            (void)Int(L, 3);
        }
    } catch (const std::exception&) {
        Log("cFont", QIM_LOG_WARNING, "setFontTransform: failed");
    }
    return 0;
}

int ScriptFillFont(lua_State* L) {
    int result = 1;
    try {
        cFont* font = ArgFont(L, 1, "fillFont");
        std::vector<sGlyphRecord> records;
        if (font)
            ReadGlyphArray(L, records);
        result = AddGlyphs(font, records);
    } catch (const std::exception&) {
        Log("cFont", QIM_LOG_WARNING, "fillFont: failed");
    }
    lua_pushinteger(L, result);
    return 1;
}

const sScriptFunction kFontFunctions[] = {
    {"createFont", ScriptCreateFont},
    {"initFont", ScriptInitFont},
    {"setFontTexture", ScriptSetFontTexture},
    {"setFontTransform", ScriptSetFontTransform},
    {"fillFont", ScriptFillFont},
};

} // namespace

bool RegisterFontScriptFunctions(lua_State* L) {
    return RegisterScriptFunctions(L, kFontFunctions, sizeof kFontFunctions / sizeof kFontFunctions[0]);
}

bool ReadGlyphArray(lua_State* L, std::vector<sGlyphRecord>& records) {
    if (!L || lua_type(L, 2) != LUA_TTABLE)
        return false;
    if (!lua_checkstack(L, 2))
        return false;
    // The raw length: a __len metamethod could raise.
    size_t count = lua_rawlen(L, 2);
    if (count > static_cast<size_t>(INT_MAX))
        count = INT_MAX;
    for (size_t i = 1; i <= count; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i));
        sGlyphRecord record;
        ReadGlyphTable(L, record);
        lua_pop(L, 1);
        records.push_back(record);
    }
    return true;
}

bool ReadGlyphTable(lua_State* L, sGlyphRecord& record) {
    if (!L || lua_gettop(L) < 1 || lua_type(L, -1) != LUA_TTABLE)
        return false;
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

} // namespace qim
