// fontbake: bakes the bitmap fonts of a recipe.
//
//   fontbake --recipe FILE --faces DIR --out DIR [--only NAME]
//
// Every recipe line "name face size spacing [characters]" gives DIR/name.png
// (white glyphs with alpha, and the icons' colours) and DIR/name.lua, the
// font script that fills the engine's font "name" from it. The recipe's
// "icon" lines draw pictures of its "icons" picture recipe into every font.
// The same inputs give the same bytes.

#include <cstdio>
#include <string>
#include <vector>

#include "font_output.h"
#include "font_recipe.h"
#include "glyph_atlas.h"
#include "icon_glyphs.h"
#include "tools/common/tool_common.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: fontbake --recipe FILE --faces DIR --out DIR [--only NAME]\n");
    return 2;
}

struct sIcons {
    const std::vector<fontbake::sIconRecipe>* pIcons = nullptr;
    std::vector<picmake::sPictureRecipe> vPictures;
    std::string sArt; // the pictures' drawings, as picmake finds them
};

bool Bake(const fontbake::sFontRecipe& recipe, const sIcons& icons, const std::string& faces, const std::string& out,
          std::string& error) {
    fontbake::sBakedFont font;
    if (!fontbake::RenderGlyphs(faces + "/" + recipe.sFace, recipe.iPixelSize, recipe.vChars, font, error))
        return false;
    if (!fontbake::AddIconGlyphs(*icons.pIcons, icons.vPictures, icons.sArt, recipe.iPixelSize, font, error))
        return false;
    if (!fontbake::PackGlyphs(font, error))
        return false;
    if (!font.vMissing.empty())
        std::printf("fontbake: %s: %zu characters are not in %s\n", recipe.sName.c_str(), font.vMissing.size(),
                    recipe.sFace.c_str());
    const std::string base = out + "/" + recipe.sName;
    return fontbake::WriteAtlasPng(font, base + ".png", error) &&
           fontbake::WriteWholeFile(base + ".lua", fontbake::FontScript(recipe, font), error);
}

} // namespace

int main(int argc, char** argv) {
    std::string recipePath, faces, out, only;
    if (!tools::ParseOptions(argc, argv,
                             {{"--recipe", &recipePath}, {"--faces", &faces}, {"--out", &out}, {"--only", &only}}) ||
        recipePath.empty() || faces.empty() || out.empty())
        return Usage();

    std::string text, error;
    if (!tools::ReadWholeFile(recipePath, text)) {
        std::fprintf(stderr, "fontbake: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    fontbake::sRecipe parsed;
    if (!fontbake::ParseRecipe(text, parsed, error)) {
        std::fprintf(stderr, "fontbake: %s: %s\n", recipePath.c_str(), error.c_str());
        return 1;
    }
    sIcons icons;
    icons.pIcons = &parsed.vIcons;
    if (!parsed.sIconPictures.empty()) {
        // Named relative to the recipe's folder; their drawings lie in its
        // art/<the pictures' recipe name>/, as the picture maker reads them.
        const size_t slash = recipePath.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : recipePath.substr(0, slash + 1);
        const std::string picturesPath = folder + parsed.sIconPictures;
        std::string stem = parsed.sIconPictures.substr(parsed.sIconPictures.find_last_of('/') + 1);
        stem = stem.substr(0, stem.find_last_of('.'));
        icons.sArt = folder + "art/" + stem;
        std::string pictures;
        if (!tools::ReadWholeFile(picturesPath, pictures)) {
            std::fprintf(stderr, "fontbake: cannot read %s\n", picturesPath.c_str());
            return 1;
        }
        if (!picmake::ParsePictures(pictures, icons.vPictures, error)) {
            std::fprintf(stderr, "fontbake: %s: %s\n", picturesPath.c_str(), error.c_str());
            return 1;
        }
    }
    bool found = only.empty();
    for (const fontbake::sFontRecipe& recipe : parsed.vFonts) {
        if (!only.empty() && recipe.sName != only)
            continue;
        found = true;
        if (!Bake(recipe, icons, faces, out, error)) {
            std::fprintf(stderr, "fontbake: %s (line %d): %s\n", recipe.sName.c_str(), recipe.iLine, error.c_str());
            return 1;
        }
    }
    if (!found) {
        std::fprintf(stderr, "fontbake: %s has no font '%s'\n", recipePath.c_str(), only.c_str());
        return 1;
    }
    return 0;
}
