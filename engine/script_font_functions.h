#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace qim {

class cFont;

// One row {ch, x, y, w, h, bX, bY, aX, aY} of a font script's glyph table;
// missing fields stay empty or 0.
struct sGlyphRecord {
    std::string sChar;
    int iX = 0, iY = 0, iW = 0, iH = 0;
    int iBearingX = 0, iBearingY = 0;
    int iAdvanceX = 0, iAdvanceY = 0;
};

// Sets the globals createFont, initFont, setFontTexture, setFontTransform
// and fillFont. False without a state or when the state cannot take them.
bool RegisterFontScriptFunctions(lua_State* L);

// Argument 2 as an array of glyph tables, elements 1 up to its length; an
// element that is no table gives an empty record. False when argument 2 is
// no table.
bool ReadGlyphArray(lua_State* L, std::vector<sGlyphRecord>& records);
// The glyph table on top of the stack; false when it is no table.
bool ReadGlyphTable(lua_State* L, sGlyphRecord& record);
// 1 for a null font, else 0 after adding every record in order.
int AddGlyphs(cFont* font, const std::vector<sGlyphRecord>& records);

} // namespace qim
