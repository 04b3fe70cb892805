// The data set's sounds and music measured as signals, since nobody here
// listens to them: each decodes, stays clear of clipping and of a constant
// offset, a one-shot starts and ends at silence, a loop runs on into its
// start without a step, and each kind of sound has the spectrum and the
// movement of what it stands for (a thunder's weight in the lows, a siren's
// moving pitch, a rotor's chop, a steady rain, a tune's several notes); and
// the mixer plays a loop on into its start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "tests/support/audio_fixture.h"
#include "tests/support/startup_fixture.h"
#include "tools/soundmake/analysis.h"

namespace {

namespace fs = std::filesystem;
using soundmake::sSignalReport;

// The channel count sits beside the report because the samples are gone once Measure has returned,
// and the music test still has to see that each piece is stereo.
struct sMeasured {
    sSignalReport m_Report;
    int m_iChannels = 0;
};

// Every .ogg of a folder of the built data set, measured.
std::map<std::string, sMeasured> Measure(const std::string& folder) {
    // Keyed by the file's stem, so a key is the same name that IsLoop and the patterns in Kinds()
    // are matched against.
    std::map<std::string, sMeasured> out;
    for (const auto& entry : fs::directory_iterator(qim_test::BuiltDataFolder() + "/" + folder)) {
        if (entry.path().extension() != ".ogg")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples;
        int channels = 0, rate = 0;
        std::string error;
        const std::string name = entry.path().stem().string();
        // A file that does not decode fails the test but does not stop the walk, so one run names
        // every bad file. It gets no entry, and so also counts against the minimum in CheckFolder.
        if (!soundmake::DecodeOggVorbis(bytes, samples, channels, rate, error)) {
            ADD_FAILURE() << name << ": " << error;
            continue;
        }
        EXPECT_EQ(rate, 44100) << name;
        out[name] = sMeasured{soundmake::AnalyseSignal(samples, channels, rate), channels};
    }
    return out;
}

// Chooses which half of CheckFolder's limits a name is held to. The whole name must match: "music"
// and "music21" are loops, "plane_fly2" is not. A new loop that fits no pattern here is judged as
// a one-shot, and so must start and end near silence and last six seconds at most.
bool IsLoop(const std::string& name) {
    return std::regex_match(name, std::regex("ambient.*|tremble|plane_fly|music\\d*|soundtrack\\d+"));
}

struct sKind {
    const char* m_pNames; // a pattern of names
    // Ends the failure message "... does not read as", so it has to be worded to follow that.
    const char* m_pWhat;
    std::function<bool(const sSignalReport&)> m_fnFits;
};

// What each kind of sound must look like.
const std::vector<sKind>& Kinds() {
    // Built on the first call and kept, so the returned reference stays valid. The rows may
    // overlap and a name must satisfy each row it matches: "ambient_rain" is held to the rain row
    // and to the steady bed row, "tremble" to the rumble row and to the bed row.
    static const std::vector<sKind> kinds = {
        {"click|counter|typing|mouse_in", "a short bright tick",
         [](const sSignalReport& r) { return r.m_dSeconds <= 0.1 && r.m_dCentroid >= 800.0; }},
        {"bar_tree|bar_stone|bar_road|build|build1|cop_fight", "one strike, repeated by the work's own period",
         [](const sSignalReport& r) { return r.m_dSeconds <= 0.3; }},
        {"lighting", "thunder: long, its weight in the lows",
         [](const sSignalReport& r) { return r.m_dSeconds >= 2.0 && r.m_dLowShare >= 0.6; }},
        {"explosion\\d|meteor_explosion\\d|build_destroy", "a blast: a second or more, mostly low",
         [](const sSignalReport& r) { return r.m_dSeconds >= 1.0 && r.m_dLowShare >= 0.6; }},
        {"firefighter_out\\d|medic_out\\d|cop_out0|meteor_start", "a siren: a mid tone whose pitch moves",
         [](const sSignalReport& r) {
             // The pitch has to swing by at least 12 percent: from 600 to 660 Hz is too little,
             // from 600 to 700 Hz is enough. The centroid's two bounds keep the tone in the middle
             // of the spectrum.
             return r.m_dSeconds >= 1.0 && r.m_dPitchHigh >= 1.12 * r.m_dPitchLow && r.m_dCentroid >= 400.0 &&
                    r.m_dCentroid <= 2500.0;
         }},
        {"heli_start|heli_stop", "a rotor: a low chop of 6 to 25 beats a second",
         [](const sSignalReport& r) {
             // The rate says how fast the level beats and the strength how deeply. Both are
             // needed, as a barely audible ripple could also have a rate in this range.
             return r.m_dPulseRate >= 6.0 && r.m_dPulseRate <= 25.0 && r.m_dPulseStrength >= 0.15 &&
                    r.m_dLowShare >= 0.5;
         }},
        {"ambient_rain", "rain: a steady broad hiss",
         [](const sSignalReport& r) {
             // The 2 dB here is tighter than the 6 dB of the steady bed row, which this sound must
             // meet as well.
             return r.m_dLevelSpreadDb <= 2.0 && r.m_dCentroid >= 1500.0 && r.m_dHighShare >= 0.1;
         }},
        {"tremble", "a quake's rumble", [](const sSignalReport& r) { return r.m_dLowShare >= 0.8; }},
        {"ambient.*|tremble|plane_fly", "a steady bed: no swell at the seam",
         [](const sSignalReport& r) { return r.m_dLevelSpreadDb <= 6.0 && std::abs(r.m_dSeamLevelDb) <= 7.0; }},
        {"dog\\d|dog_happily_barking|dogfood_start|dog_joy\\d", "a bark: short voiced bursts",
         [](const sSignalReport& r) {
             return r.m_dSeconds <= 0.6 && r.m_dCentroid >= 400.0 && r.m_dCentroid <= 1600.0;
         }},
        {"sawmill_start", "a buzz saw: bright and sustained",
         [](const sSignalReport& r) { return r.m_dSeconds >= 0.5 && r.m_dCentroid >= 1000.0; }},
        {"fire_start|burger_start", "fire and sizzle: crackle above 4 kHz",
         [](const sSignalReport& r) { return r.m_dHighShare >= 0.05; }},
        {"res_income|house_start|achieve_done", "coins and bells ring high",
         [](const sSignalReport& r) { return r.m_dHighShare >= 0.2; }},
        {"level_finish_joy\\d", "a crowd: long, in the voice's band",
         [](const sSignalReport& r) {
             return r.m_dSeconds >= 1.0 && r.m_dCentroid >= 800.0 && r.m_dCentroid <= 2500.0;
         }},
        {"music\\d*|soundtrack\\d+", "music: a loop of 20 to 60 s, of several notes, with a bass",
         [](const sSignalReport& r) {
             // The low share is bounded on both sides: below 0.1 the piece has no bass to speak
             // of, above 0.85 the bass drowns the tune.
             return r.m_dSeconds >= 20.0 && r.m_dSeconds <= 60.0 && r.m_iPitchClasses >= 5 && r.m_dLowShare >= 0.1 &&
                    r.m_dLowShare <= 0.85;
         }},
    };
    return kinds;
}

void CheckFolder(const std::string& folder, size_t atLeast) {
    const std::map<std::string, sMeasured> sounds = Measure(folder);
    // Without a minimum, an empty or half-built folder would pass, since the loop below would have
    // little or nothing to check.
    ASSERT_GE(sounds.size(), atLeast);
    for (const auto& entry : sounds) {
        const std::string& name = entry.first;
        const sSignalReport& r = entry.second.m_Report;
        // Adds the sound's whole report to any failure in this pass, so the other figures can be
        // read beside the one that broke its limit.
        SCOPED_TRACE(soundmake::FormatReport(name, r));
        EXPECT_LE(r.m_dPeak, 0.95) << "too close to clipping";
        EXPECT_GE(r.m_dPeak, 0.1) << "too quiet";
        EXPECT_LE(std::abs(r.m_dDc), 0.01) << "a constant offset";
        if (IsLoop(name)) {
            // A loop may be loud at both ends, so silence is not asked of it, only that its last
            // frame leads into its first without a jump.
            EXPECT_LE(r.m_dSeamStep, 1.5) << "the loop steps at its seam";
        } else {
            EXPECT_LE(r.m_dHeadLevel, 0.1) << "starts with a click";
            EXPECT_LE(r.m_dTailLevel, 0.02) << "stops with a click";
            EXPECT_LE(r.m_dSeconds, 6.0) << "long for a one-shot";
        }
        // There is no break after a match, so overlapping rows all apply. A name that matches no
        // row gets only the general checks above.
        for (const sKind& kind : Kinds()) {
            if (std::regex_match(name, std::regex(kind.m_pNames))) {
                EXPECT_TRUE(kind.m_fnFits(r)) << name << " does not read as " << kind.m_pWhat;
            }
        }
    }
}

TEST(SoundSignals, EverySoundIsCleanAndShapedAsItsKind) { CheckFolder("sound", 100); }

TEST(SoundSignals, EveryMusicIsACleanLoopOfNotes) {
    CheckFolder("music", 6);
    // CheckFolder does not look at the channel count, so the folder is measured a second time for
    // it.
    for (const auto& entry : Measure("music"))
        EXPECT_EQ(entry.second.m_iChannels, 2) << entry.first;
}

} // namespace

// The loops as the game plays them: through the library's mixer with the
// loop flag, where the frames after the end must be the file's first ones
// again, at the same level.
class SoundLoops : public qim_test::cAudioFixture {};

// Plays each file past its end, finds the mixer's gain from the last second before the seam, then
// compares the mix with the decoded file for a tenth of a second on either side of the seam.
TEST_F(SoundLoops, TheMixerRunsEachLoopOnIntoItsStart) {
    for (const char* file : {"music/music0.ogg", "music/music21.ogg", "sound/ambient_rain.ogg", "sound/tremble.ogg"}) {
        SCOPED_TRACE(file);
        std::ifstream in(qim_test::BuiltDataFolder() + "/" + file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> decoded;
        int channels = 0, rate = 0;
        std::string error;
        ASSERT_TRUE(soundmake::DecodeOggVorbis(bytes, decoded, channels, rate, error)) << error;
        // The samples are interleaved, so the length in frames is the count divided by the
        // channels: 88200 stereo values are 44100 frames.
        const size_t length = decoded.size() / static_cast<size_t>(channels);

        const bool music = std::string(file).rfind("music/", 0) == 0;
        // A stream is a channel by itself, while a sample has to be asked for one. The sample
        // handle therefore stays 0 for music, and the end of the loop frees whichever of the two
        // was made.
        const plat::AudioHandle sample = music ? 0 : plat::AudioSampleLoad(bytes.data(), bytes.size(), 1, 0);
        const plat::AudioHandle channel =
            music ? plat::AudioStreamCreate(bytes.data(), bytes.size(), 0) : plat::AudioSampleGetChannel(sample, false);
        ASSERT_NE(channel, 0u);
        plat::AudioChannelFlags(channel, plat::AUDIO_LOOP, plat::AUDIO_LOOP);
        ASSERT_TRUE(plat::AudioChannelPlay(channel, true));
        std::vector<float> mixed;
        // The mix is stereo, hence the division by two. It must reach 4410 frames past the end,
        // because the comparison below reads that far.
        while (mixed.size() / 2 < length + 4410) {
            const std::vector<float> part = qim_test::MixFrames(44100);
            mixed.insert(mixed.end(), part.begin(), part.end());
        }
        // The left channel against the file's, wrapped at its length: the
        // level from the second before the end, then the second after it.
        auto expected = [&](size_t frame) { return decoded[(frame % length) * static_cast<size_t>(channels)]; };
        // A least-squares fit of the file to the mix: if the mixer plays at 0.8 of the file's
        // level, cross is 0.8 times own and the gain comes out as 0.8.
        double cross = 0.0, own = 0.0;
        // The file must last at least a second, as the unsigned subtraction would wrap on a
        // shorter one.
        for (size_t i = length - 44100; i < length; ++i) {
            cross += mixed[2 * i] * expected(i);
            own += expected(i) * expected(i);
        }
        ASSERT_GT(own, 0.0);
        const double gain = cross / own;
        // A silent mix would give a gain near zero, and the comparison below would then find
        // silence equal to silence and pass.
        EXPECT_GT(gain, 0.5);
        double worst = 0.0, level = 0.0;
        // The gain comes from frames before the seam only, so a change of level after it shows up
        // as an error here.
        for (size_t i = length - 4410; i < length + 4410; ++i) {
            worst = std::max(worst, std::fabs(mixed[2 * i] - gain * expected(i)));
            level = std::max(level, std::fabs(gain * expected(i)));
        }
        // The limit is one percent of the loudest expected value plus a small fixed part for quiet
        // passages: a level of 0.5 allows an error of 0.007.
        EXPECT_LT(worst, 0.01 * level + 0.002) << "the loop does not go on where it began";
        if (music)
            plat::AudioStreamFree(channel);
        else
            plat::AudioSampleFree(sample);
    }
}
