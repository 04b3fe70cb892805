#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontbake {

// One line of a font recipe: name, face file, pixel size, letter spacing
// and, optionally, the characters as hexadecimal code points and ranges
// ("20-7E,A0-FF,2026").
struct sFontRecipe {
    std::string sName;
    std::string sFace;
    int iPixelSize = 0;
    int iSpacing = 0;
    std::vector<uint32_t> vChars; // ascending, no repeats
    int iLine = 0;                // in the recipe file, for messages
};

// A picture drawn into every font of the recipe as the glyph of a code
// point: "icon HEX PICTURE", the picture one of the recipe's icon pictures
// ("icons FILE", a picture recipe named relative to the font recipe).
struct sIconRecipe {
    uint32_t iChar = 0;
    std::string sPicture;
    int iLine = 0;
};

struct sRecipe {
    std::vector<sFontRecipe> vFonts;
    std::string sIconPictures; // "" without icons
    std::vector<sIconRecipe> vIcons;
};

// What the game's texts need when a recipe names no characters: printable
// ASCII, the Latin-1 and Latin Extended-A letters and signs, the Cyrillic
// letters (with Ukrainian's ghe with upturn), typographic quotes and dashes, the
// bullet, the ellipsis, the euro and trade mark signs, and U+FFFD, which
// broken text turns into.
extern const char* const kDefaultChars;

// False with a message for a malformed character list.
bool ParseChars(const std::string& list, std::vector<uint32_t>& chars, std::string& error);
// Blank lines and "#" comments are skipped.
bool ParseRecipe(const std::string& text, sRecipe& recipe, std::string& error);

} // namespace fontbake
