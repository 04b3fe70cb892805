/*
 * Turns the text of a font recipe into a list of fonts and icons, stopping at the first line it
 * cannot accept. ParseRecipe tells the kinds of line apart by their first word and hands a font's
 * character list to ParseChars. Entries are appended to the caller's sRecipe, so a failed parse
 * leaves it partly filled.
 */
#include "font_recipe.h"

#include <set>
#include <sstream>

#include "tools/common/recipe_reader.h"

namespace fontbake {

const char* const kDefaultChars = "20-7E,A0-FF,100-17F,400-45F,490-491,2013-2014,2018-2019,201C-201D,2022,2026,20AC,2122,FFFD";

namespace {

// A code point of up to six hexadecimal digits, below U+10000.
bool ParseCodePoint(const std::string& text, uint32_t& value) {
    // U+FFFF itself passes here; both callers refuse it.
    return tools::ParseHex(text, 6, value) && value <= 0xFFFF;
}

} // namespace

// The set sorts the code points and drops repeats: "41,30-32,31" gives 30, 31, 32, 41. On failure
// chars is left as it was.
bool ParseChars(const std::string& list, std::vector<uint32_t>& chars, std::string& error) {
    std::set<uint32_t> set;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        size_t dash = item.find('-');
        uint32_t first = 0, last = 0;
        // A single code point is parsed twice, as a range that starts and ends at itself.
        bool ok = dash == std::string::npos
                      ? ParseCodePoint(item, first) && ParseCodePoint(item, last)
                      : ParseCodePoint(item.substr(0, dash), first) && ParseCodePoint(item.substr(dash + 1), last);
        // The engine's glyph table ends below U+FFFF.
        if (!ok || first > last || last >= 0xFFFF) {
            error = "bad character range '" + item + "'";
            return false;
        }
        for (uint32_t c = first; c <= last; ++c)
            set.insert(c);
    }
    // Each accepted item adds at least one code point, so only an empty list ends here.
    if (set.empty()) {
        error = "no characters";
        return false;
    }
    chars.assign(set.begin(), set.end());
    return true;
}

bool ParseRecipe(const std::string& text, sRecipe& recipe, std::string& error) {
    std::vector<sFontRecipe>& fonts = recipe.vFonts;
    tools::cRecipeLines lines(text);
    std::vector<std::string> f;
    while (lines.NextWords(f)) {
        sFontRecipe font;
        font.iLine = lines.GetLineNumber();
        auto fail = [&](const std::string& message) {
            error = lines.Error(message);
            return false;
        };
        // "icons" and "icon" are taken before font names, so no font can bear either name.
        if (f[0] == "icons") {
            if (f.size() != 2 || !recipe.sIconPictures.empty())
                return fail("expected one \"icons\" line with the file of the icon pictures");
            recipe.sIconPictures = f[1];
            continue;
        }
        if (f[0] == "icon") {
            sIconRecipe icon;
            icon.iLine = font.iLine;
            if (f.size() != 3 || !ParseCodePoint(f[1], icon.iChar) || icon.iChar >= 0xFFFF)
                return fail("expected \"icon\", a code point and a picture");
            icon.sPicture = f[2];
            // Compared by value, not by how the digits are written.
            for (const sIconRecipe& other : recipe.vIcons)
                if (other.iChar == icon.iChar)
                    return fail("code point " + f[1] + " has two icons");
            recipe.vIcons.push_back(icon);
            continue;
        }
        if (f.size() < 4 || f.size() > 5)
            return fail("expected name, face, pixel size, spacing and optional characters");
        font.sName = f[0];
        font.sFace = f[1];
        // The name becomes two file names.
        if (font.sName.find_first_of("/\\.") != std::string::npos)
            return fail("a font name must not hold '/', '\\' or '.'");
        if (!tools::ParseInt(f[2], 4, 256, font.iPixelSize))
            return fail("bad pixel size '" + f[2] + "'");
        if (!tools::ParseInt(f[3], -1000, 1000, font.iSpacing))
            return fail("bad letter spacing '" + f[3] + "'");
        // ParseChars knows no line number, so its message goes through fail.
        std::string charError;
        if (!ParseChars(f.size() == 5 ? f[4] : kDefaultChars, font.vChars, charError))
            return fail(charError);
        // Fonts of one name would write over each other's files.
        for (const sFontRecipe& other : fonts)
            if (other.sName == font.sName)
                return fail("font '" + font.sName + "' named twice");
        fonts.push_back(font);
    }
    // Checked after the last line, so the "icons" line may follow the "icon" lines that need it.
    if (!recipe.vIcons.empty() && recipe.sIconPictures.empty()) {
        error = tools::LineError(recipe.vIcons.front().iLine, "icons without an \"icons\" file");
        return false;
    }
    return true;
}

} // namespace fontbake
