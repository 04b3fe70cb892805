#include "font_recipe.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace fontbake {

const char* const kDefaultChars = "20-7E,A0-FF,2013-2014,2018-2019,201C-201D,2022,2026,20AC,2122,FFFD";

namespace {

bool ParseHex(const std::string& text, uint32_t& value) {
    if (text.empty() || text.size() > 6)
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0' || v > 0xFFFF)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < -1000 || v > 1000)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

bool ParseChars(const std::string& list, std::vector<uint32_t>& chars, std::string& error) {
    std::set<uint32_t> set;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        size_t dash = item.find('-');
        uint32_t first = 0, last = 0;
        bool ok = dash == std::string::npos
                      ? ParseHex(item, first) && ParseHex(item, last)
                      : ParseHex(item.substr(0, dash), first) && ParseHex(item.substr(dash + 1), last);
        // The engine's glyph table ends below U+FFFF.
        if (!ok || first > last || last >= 0xFFFF) {
            error = "bad character range '" + item + "'";
            return false;
        }
        for (uint32_t c = first; c <= last; ++c)
            set.insert(c);
    }
    if (set.empty()) {
        error = "no characters";
        return false;
    }
    chars.assign(set.begin(), set.end());
    return true;
}

bool ParseRecipe(const std::string& text, std::vector<sFontRecipe>& fonts, std::string& error) {
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::stringstream fields(line);
        std::vector<std::string> f;
        std::string field;
        while (fields >> field)
            f.push_back(field);
        if (f.empty() || f[0][0] == '#')
            continue;
        sFontRecipe font;
        font.iLine = number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (f.size() < 4 || f.size() > 5) {
            error = where + "expected name, face, pixel size, spacing and optional characters";
            return false;
        }
        font.sName = f[0];
        font.sFace = f[1];
        // The name becomes two file names.
        if (font.sName.find_first_of("/\\.") != std::string::npos) {
            error = where + "a font name must not hold '/', '\\' or '.'";
            return false;
        }
        if (!ParseInt(f[2], font.iPixelSize) || font.iPixelSize < 4 || font.iPixelSize > 256) {
            error = where + "bad pixel size '" + f[2] + "'";
            return false;
        }
        if (!ParseInt(f[3], font.iSpacing)) {
            error = where + "bad letter spacing '" + f[3] + "'";
            return false;
        }
        std::string charError;
        if (!ParseChars(f.size() == 5 ? f[4] : kDefaultChars, font.vChars, charError)) {
            error = where + charError;
            return false;
        }
        for (const sFontRecipe& other : fonts)
            if (other.sName == font.sName) {
                error = where + "font '" + font.sName + "' named twice";
                return false;
            }
        fonts.push_back(font);
    }
    return true;
}

} // namespace fontbake
