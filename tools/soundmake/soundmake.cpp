// soundmake: synthesises the sounds of a recipe and writes each as
// <out>/<name>.ogg (Ogg Vorbis).
//   --recipe FILE: one sound a line (sound_recipe.h; voice keys in voice.h);
//   --music FILE: pieces of notes (music.h);
//   --only NAME: that one alone;
//   --mp3 FILE: with --only, the same samples also as an MP3 file;
//   --check FOLDER: prints the signal figures of every .ogg there instead.
// The same recipe always gives the same bytes.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/recipe_reader.h"
#include "tools/common/tool_common.h"
#include "tools/soundmake/analysis.h"
#include "tools/soundmake/mp3_writer.h"
#include "tools/soundmake/music.h"
#include "tools/soundmake/ogg_writer.h"
#include "tools/soundmake/sound_recipe.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: soundmake (--recipe FILE | --music FILE) --out FOLDER [--only NAME [--mp3 FILE]]\n"
                         "       soundmake --check FOLDER\n");
    return 1;
}

// The bit rate of the MP3 files, kilobits a second.
const int kMp3Kbps = 160;

// Returns 0 on success, so callers can test the code itself as the failure. A failed write gives
// 2, while the other failures of the tool end with 1.
int WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (tools::WriteWholeFile(path, std::string(bytes.begin(), bytes.end())))
        return 0;
    std::fprintf(stderr, "soundmake: cannot write %s\n", path.c_str());
    return 2;
}

// 0 when written, else the exit code after a message.
int Write(const soundmake::sSound& sound, const std::string& out, const std::string& mp3) {
    std::vector<float> samples;
    std::vector<uint8_t> bytes, mp3Bytes;
    std::string error;
    // The chain stops at the first step that fails, so error holds that step's message. Both
    // encodings finish in memory before anything is written: a failing MP3 encode leaves no .ogg
    // behind. The serial is taken from the name, not from a clock or a random source, so the
    // stream repeats from run to run.
    if (!soundmake::Synthesize(sound, samples, error) ||
        !soundmake::EncodeOggVorbis(samples, sound.m_iChannels, sound.m_iRate, sound.m_dQuality,
                                    soundmake::SerialOf(sound.m_sName), bytes, error) ||
        (!mp3.empty() && !soundmake::EncodeMp3(samples, sound.m_iChannels, sound.m_iRate, kMp3Kbps, mp3Bytes, error))) {
        std::fprintf(stderr, "soundmake: %s: %s\n", sound.m_sName.c_str(), error.c_str());
        return 1;
    }
    // The branch is taken for a nonzero code only, so the MP3 is not tried once the .ogg has
    // failed. mp3 is a path of its own and is not placed under out.
    if (const int code = WriteFile(out + "/" + sound.m_sName + ".ogg", bytes))
        return code;
    return mp3.empty() ? 0 : WriteFile(mp3, mp3Bytes);
}

int Check(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
        if (entry.path().extension() == ".ogg")
            files.push_back(entry.path().string());
    // The iterator was built with an error code, so a folder that cannot be opened gives an empty
    // loop and is caught here instead of throwing.
    if (code) {
        std::fprintf(stderr, "soundmake: cannot list %s\n", folder.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::string text, error;
        std::vector<float> samples;
        int channels = 0, rate = 0;
        if (!tools::ReadWholeFile(file, text) ||
            !soundmake::DecodeOggVorbis(std::vector<uint8_t>(text.begin(), text.end()), samples, channels, rate,
                                        error)) {
            // error is still empty when the read itself failed, because the decoder was then never
            // called. The first bad file ends the check, after the reports of the files before it.
            std::fprintf(stderr, "soundmake: %s: %s\n", file.c_str(), error.empty() ? "unreadable" : error.c_str());
            return 1;
        }
        const std::string name = std::filesystem::path(file).stem().string();
        std::printf("%s\n", soundmake::FormatReport(name, soundmake::AnalyseSignal(samples, channels, rate)).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string recipe, music, out, only, check, mp3;
    if (!tools::ParseOptions(argc, argv,
                             {{"--recipe", &recipe},
                              {"--music", &music},
                              {"--out", &out},
                              {"--only", &only},
                              {"--check", &check},
                              {"--mp3", &mp3}}))
        return Usage();
    // Handled before the other options are tested, so --check needs no --out and ignores the rest.
    if (!check.empty())
        return Check(check);
    // The two empty() results are equal when both or neither of --recipe and --music are given.
    // --mp3 names a single file, so without --only each sound would overwrite the one before.
    if (recipe.empty() == music.empty() || out.empty() || (!mp3.empty() && only.empty()))
        return Usage();

    const std::string& file = recipe.empty() ? music : recipe;
    std::string text;
    if (!tools::ReadWholeFile(file, text)) {
        std::fprintf(stderr, "soundmake: cannot read %s\n", file.c_str());
        return 1;
    }
    // Every line is read, so that a fault anywhere stops the build.
    std::vector<soundmake::sSound> sounds;
    std::string error;
    if (!music.empty()) {
        std::vector<soundmake::sMusic> pieces;
        if (!soundmake::ParseMusic(text, pieces, error)) {
            std::fprintf(stderr, "soundmake: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        // Both inputs end in the same list, so the duplicate test and the writing below serve
        // pieces and recipe lines alike.
        for (const soundmake::sMusic& piece : pieces)
            sounds.push_back(piece.m_Sound);
    } else {
        tools::cRecipeLines lines(text);
        std::string line;
        while (lines.NextLine(line)) {
            if (tools::SplitWords(line).empty())
                continue;
            // Declared inside the loop so that a key left out of this line falls back to its
            // default, not to the value of the line before.
            soundmake::sSound sound;
            if (!soundmake::ParseSoundLine(line, sound, error)) {
                std::fprintf(stderr, "soundmake: %s: %s\n", file.c_str(), lines.Error(error).c_str());
                return 1;
            }
            sounds.push_back(sound);
        }
    }
    // Two sounds of one name would write the same .ogg. The test covers the whole list, even when
    // --only picks one sound.
    for (size_t i = 0; i < sounds.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (sounds[i].m_sName == sounds[j].m_sName) {
                std::fprintf(stderr, "soundmake: %s: '%s' is made twice\n", file.c_str(), sounds[i].m_sName.c_str());
                return 1;
            }
    int made = 0;
    for (const soundmake::sSound& sound : sounds) {
        if (!only.empty() && sound.m_sName != only)
            continue;
        // The first failure ends the run; files already written stay in the folder.
        if (const int code = Write(sound, out, mp3))
            return code;
        ++made;
    }
    // Tells a name that matches nothing from success. Without --only, an input with no sounds ends
    // with 0.
    if (!only.empty() && made == 0) {
        std::fprintf(stderr, "soundmake: no sound '%s' in %s\n", only.c_str(), file.c_str());
        return 1;
    }
    return 0;
}
