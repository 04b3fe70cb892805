// soundmake: synthesises the short sounds of a recipe and writes each as
// <out>/<name>.ogg (Ogg Vorbis). One recipe line per sound:
//   name key=value ...
// keys: wave (sine, square, triangle, saw, noise), freq and to (Hz, a linear
// sweep), seconds, amp (peak 0 to 1), attack and release (seconds), rate,
// channels (1 or 2), pan (-1 left to 1 right), quality (-0.1 to 1), seed;
// notes (HZ:SECONDS,... a tune of such tones one after the other, 0 Hz a
// rest, its length their sum).
// The same recipe always gives the same bytes.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/recipe_reader.h"
#include "tools/common/tool_common.h"
#include "tools/soundmake/ogg_writer.h"
#include "tools/soundmake/tone.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: soundmake --recipe FILE --out FOLDER [--only NAME]\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string recipe, out, only;
    if (!tools::ParseOptions(argc, argv, {{"--recipe", &recipe}, {"--out", &out}, {"--only", &only}}) ||
        recipe.empty() || out.empty())
        return Usage();

    std::string text;
    if (!tools::ReadWholeFile(recipe, text)) {
        std::fprintf(stderr, "soundmake: cannot read %s\n", recipe.c_str());
        return 1;
    }
    tools::cRecipeLines lines(text);
    std::string line;
    int made = 0;
    while (lines.NextLine(line)) {
        if (tools::SplitWords(line).empty())
            continue;
        soundmake::sTone tone;
        std::string error;
        if (!soundmake::ParseToneLine(line, tone, error)) {
            std::fprintf(stderr, "soundmake: %s: %s\n", recipe.c_str(), lines.Error(error).c_str());
            return 1;
        }
        if (!only.empty() && tone.m_sName != only)
            continue;
        std::vector<uint8_t> bytes;
        if (!soundmake::EncodeOggVorbis(soundmake::Synthesize(tone), tone.m_iChannels, tone.m_iRate, tone.m_dQuality,
                                        soundmake::SerialOf(tone.m_sName), bytes, error)) {
            std::fprintf(stderr, "soundmake: %s: %s\n", tone.m_sName.c_str(), error.c_str());
            return 1;
        }
        const std::string path = out + "/" + tone.m_sName + ".ogg";
        if (!tools::WriteWholeFile(path, std::string(bytes.begin(), bytes.end()))) {
            std::fprintf(stderr, "soundmake: cannot write %s\n", path.c_str());
            return 2;
        }
        ++made;
    }
    if (!only.empty() && made == 0) {
        std::fprintf(stderr, "soundmake: no sound '%s' in %s\n", only.c_str(), recipe.c_str());
        return 1;
    }
    return 0;
}
