// leveldump: writes a level file as a level description, for review and
// diffs.
//
//   leveldump FILE.lvl [--out FILE.txt]
//
// The text goes to standard output unless --out names a file. It is checked
// before it is given: compiled again as levelc does, it must give the file's
// bytes. A file that cannot be read whole gives no text; one whose text does
// not give its bytes back (objects out of layer order, say) gives the text
// with the reason, and both fail.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: leveldump FILE.lvl [--out FILE.txt]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string in, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out") {
            if (i + 1 >= argc)
                return Usage();
            out = argv[++i];
        } else if (in.empty() && !arg.empty() && arg[0] != '-') {
            in = arg;
        } else {
            return Usage();
        }
    }
    if (in.empty())
        return Usage();

    std::string file;
    if (!levelc::ReadWholeFile(in, file)) {
        std::fprintf(stderr, "leveldump: cannot read %s\n", in.c_str());
        return 1;
    }
    std::string text, error;
    std::vector<std::string> warnings;
    const bool exact = levelc::DumpLevel(std::vector<uint8_t>(file.begin(), file.end()), text, error, &warnings);
    if (!text.empty()) {
        if (out.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
        } else if (!levelc::WriteWholeFile(out, text)) {
            std::fprintf(stderr, "leveldump: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "leveldump: %s: warning: %s\n", in.c_str(), warning.c_str());
    if (!exact) {
        std::fprintf(stderr, "leveldump: %s: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
