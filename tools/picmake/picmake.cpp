// picmake: draws the pictures of a picture recipe.
//
//   picmake --recipe FILE --out DIR [--art FOLDER] [--levels FOLDER]
//
// gives DIR/NAME.png for every picture NAME of the recipe, starting from the
// drawing FOLDER/NAME.svg where there is one; its roads lines read the level
// descriptions of the levels folder. The same recipe and drawings
// give the same bytes. The recipe format is described in picture_recipe.h.

#include <cstdio>
#include <string>

#include "tools/common/tool_common.h"
#include "tools/picmake/picture_recipe.h"

int main(int argc, char** argv) {
    std::string recipePath, out, art, levels;
    if (!tools::ParseOptions(argc, argv,
                             {{"--recipe", &recipePath}, {"--out", &out}, {"--art", &art}, {"--levels", &levels}}) ||
        recipePath.empty() || out.empty()) {
        std::fprintf(stderr, "usage: picmake --recipe FILE --out DIR [--art FOLDER] [--levels FOLDER]\n");
        return 2;
    }
    std::string text, error;
    if (!tools::ReadWholeFile(recipePath, text)) {
        std::fprintf(stderr, "picmake: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    if (!picmake::MakePictures(text, out, error, art, levels)) {
        std::fprintf(stderr, "picmake: %s: %s\n", recipePath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
