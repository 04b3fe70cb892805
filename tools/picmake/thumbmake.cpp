// thumbmake: the levels' thumbnails, shrunk from their pictures as the
// picture maker made them.
//
//   thumbmake --recipe FILE --pictures DIR --data DIR --out DIR [--art FOLDER]
//
// reads the picture recipes from DIR (--pictures) and the pictures they
// made from the data folder (--data), and writes the atlas the recipe
// names to --out, its frames drawn from FOLDER/NAME.svg. The format is
// described in thumbnails.h.

#include <cstdio>
#include <string>

#include "tools/common/tool_common.h"
#include "tools/picmake/thumbnails.h"

int main(int argc, char** argv) {
    std::string recipePath, pictures, data, out, art;
    if (!tools::ParseOptions(argc, argv,
                             {{"--recipe", &recipePath},
                              {"--pictures", &pictures},
                              {"--data", &data},
                              {"--out", &out},
                              {"--art", &art}}) ||
        recipePath.empty() || pictures.empty() || data.empty() || out.empty()) {
        std::fprintf(stderr, "usage: thumbmake --recipe FILE --pictures DIR --data DIR --out DIR [--art FOLDER]\n");
        return 2;
    }
    std::string text, error;
    if (!tools::ReadWholeFile(recipePath, text)) {
        std::fprintf(stderr, "thumbmake: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    const size_t slash = recipePath.find_last_of('/');
    const std::string source = slash == std::string::npos ? recipePath : recipePath.substr(slash + 1);
    if (!picmake::MakeThumbnails(text, source, pictures, data, art, out, error)) {
        std::fprintf(stderr, "thumbmake: %s: %s\n", recipePath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
