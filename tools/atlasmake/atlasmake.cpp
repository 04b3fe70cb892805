// atlasmake: draws the sprites of an atlas recipe into one atlas.
//
//   atlasmake --recipe FILE --out DIR [--name NAME] [--art FOLDER]
//
// gives DIR/NAME.png, the atlas, and DIR/NAME.lua, the sprite script the game
// runs when it registers the texture NAME. NAME is the recipe's file name
// without its extension unless given. A sprite with a drawing FOLDER/SPRITE.svg
// is rasterised from it (atlas_svg.h), any other drawn as its recipe's shape.
// The same recipe and drawings give the same bytes. The recipe format is
// described in atlas_recipe.h.

#include <cstdio>
#include <string>

#include "tools/atlasmake/atlas_output.h"
#include "tools/common/tool_common.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: atlasmake --recipe FILE --out DIR [--name NAME] [--art FOLDER]\n");
    return 2;
}

// "dir/scene.txt" -> "scene.txt"
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

} // namespace

int main(int argc, char** argv) {
    std::string recipePath, out, name, art;
    if (!tools::ParseOptions(argc, argv,
                             {{"--recipe", &recipePath}, {"--out", &out}, {"--name", &name}, {"--art", &art}}) ||
        recipePath.empty() || out.empty())
        return Usage();
    const std::string source = FileName(recipePath);
    if (name.empty())
        name = Stem(source);

    std::string text, error;
    if (!tools::ReadWholeFile(recipePath, text)) {
        std::fprintf(stderr, "atlasmake: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    if (!atlasmake::MakeAtlas(text, name, source, out, error, art)) {
        std::fprintf(stderr, "atlasmake: %s: %s\n", recipePath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
