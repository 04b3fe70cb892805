// levelc: compiles a level description into a level file.
//
//   levelc --in FILE.txt --out FILE.lvl [--name NAME]
//
// With --name the description must name its level NAME: the game finds a
// level's file by the level's index, so file and name must agree.
//
// The description's format is in level_text.h. The scene is built with the
// game's own object classes and saved by the scene widget, so the file is
// what the game itself would write. Faults go to standard error with their
// line, and nothing is written; warnings (fields an object's reader changed)
// do not stop the output.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/tool_common.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: levelc --in FILE.txt --out FILE.lvl [--name NAME]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string in, out, name;
    if (!tools::ParseOptions(argc, argv, {{"--in", &in}, {"--out", &out}, {"--name", &name}}) || in.empty() ||
        out.empty())
        return Usage();

    std::string text;
    if (!levelc::ReadWholeFile(in, text)) {
        std::fprintf(stderr, "levelc: cannot read %s\n", in.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    std::vector<std::string> warnings;
    if (!levelc::CompileLevelText(text, bytes, error, &warnings, name.empty() ? nullptr : &name)) {
        std::fprintf(stderr, "levelc: %s: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "levelc: %s: warning: %s\n", in.c_str(), warning.c_str());
    if (!levelc::WriteWholeFile(out, std::string(bytes.begin(), bytes.end()))) {
        std::fprintf(stderr, "levelc: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
