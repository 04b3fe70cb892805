// The sound maker's recipe language as the data set uses it: the faults it
// names, filters that shape the spectrum, loops without a seam, music whose
// notes sound at their pitch and time, and the same bytes from the same
// recipe.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/soundmake/analysis.h"
#include "tools/soundmake/mp3_writer.h"
#include "tools/soundmake/music.h"
#include "tools/soundmake/ogg_writer.h"
#include "tools/soundmake/sound_recipe.h"

namespace {

using soundmake::sSignalReport;

// Takes a recipe line through parsing, synthesis and analysis, and hands out the samples too if
// asked. It uses EXPECT because the ASSERT macros cannot be used in a function that returns a
// value, so after a fault it still goes on to return a report.
sSignalReport Made(const std::string& line, std::vector<float>* out = nullptr) {
    soundmake::sSound sound;
    std::string error;
    EXPECT_TRUE(soundmake::ParseSoundLine(line, sound, error)) << error;
    std::vector<float> samples;
    EXPECT_TRUE(soundmake::Synthesize(sound, samples, error)) << error;
    if (out)
        *out = samples;
    return soundmake::AnalyseSignal(samples, sound.m_iChannels, sound.m_iRate);
}

TEST(SoundRecipe, FaultsAreNamed) {
    // The messages are compared whole, so rewording one in the parser means changing it here. The
    // env case is refused because its times step back from 0.5 to 0.2, and the count case because
    // 1.5 is not a whole number of strikes.
    const struct {
        const char* m_pLine;
        const char* m_pError;
    } cases[] = {
        {"a wave=sine lp=20 | wave=fizz", "'wave=fizz' is no wave"},
        {"a wave=sine | seconds=1 | ", "a '|' without a voice after it"},
        {"a seconds=1 | wave=sine rate=8000", "'rate' belongs to the sound, before the first '|'"},
        {"a loop=1 | wave=noise seconds=1", "a loop needs its seconds"},
        {"a wave=sine notes=440:0.1,bad", "'notes=440:0.1,bad' is not HZ:SECONDS,..."},
        {"a wave=sine env=0:1,0.5:0.2,0.2:0", "'env=0:1,0.5:0.2,0.2:0' is not SECONDS:LEVEL,... in time order"},
        {"a wave=sine vib=5", "'vib=5' is not RATE:DEPTH[:SHAPE]"},
        {"a wave=sine lpq=0", "a value is out of range"},
        {"a/b wave=sine", "name 'a/b' is not a file name"},
        {"a wave=sine count=1.5", "a value is out of range"},
    };
    for (const auto& c : cases) {
        soundmake::sSound sound;
        std::string error;
        EXPECT_FALSE(soundmake::ParseSoundLine(c.m_pLine, sound, error)) << c.m_pLine;
        EXPECT_EQ(error, c.m_pError) << c.m_pLine;
    }
    // A mix louder than full scale is refused unless a peak scales it.
    soundmake::sSound sound;
    std::string error;
    std::vector<float> samples;
    // Two equal sines in step add up to about 1.6, beyond full scale. The line itself is well
    // formed, so the fault can only come from Synthesize.
    ASSERT_TRUE(soundmake::ParseSoundLine("a seconds=0.1 | wave=sine amp=0.8 | wave=sine amp=0.8", sound, error));
    EXPECT_FALSE(soundmake::Synthesize(sound, samples, error));
    EXPECT_NE(error.find("would clip"), std::string::npos) << error;
    // The same mix with a peak given is scaled down to it instead of being refused.
    EXPECT_NEAR(Made("a seconds=0.1 peak=0.5 | wave=sine amp=0.8 | wave=sine amp=0.8").m_dPeak, 0.5, 1e-6);
    // Strikes that would run on for hours are refused before any is made.
    ASSERT_TRUE(soundmake::ParseSoundLine("a seconds=1 | wave=sine at=500 seconds=1 count=100 every=60", sound, error));
    // The last of the 100 strikes would start at 500 + 99 * 60 = 6440 seconds, far over the limit
    // of 600, although the sound itself asks for one second.
    EXPECT_FALSE(soundmake::Synthesize(sound, samples, error));
    EXPECT_EQ(error, "a: longer than 600 seconds");
}

TEST(SoundRecipe, FiltersShapeTheSpectrum) {
    // The four recipes share wave, length and level, so the filter alone accounts for the
    // differences measured below.
    const sSignalReport white = Made("w wave=noise seconds=1 amp=0.5");
    const sSignalReport low = Made("l wave=noise seconds=1 amp=0.5 lp=300");
    const sSignalReport high = Made("h wave=noise seconds=1 amp=0.5 hp=6000");
    const sSignalReport band = Made("b wave=noise seconds=1 amp=0.5 bp=1000 bpq=4");
    // White noise spreads its energy evenly up to half the sample rate, which puts its centroid
    // near 11 kHz at 44100 Hz.
    EXPECT_GT(white.m_dCentroid, 8000.0);
    EXPECT_GT(low.m_dLowShare, 0.5);
    EXPECT_LT(low.m_dCentroid, 1500.0);
    EXPECT_GT(high.m_dHighShare, 0.9);
    // A band at 1000 Hz with a Q of 4 is about 250 Hz wide, so even noise shows a pitch near the
    // centre, and the tolerance allows for its wandering.
    EXPECT_NEAR(band.m_dPitchLow, 1000.0, 300.0);
    EXPECT_NEAR(band.m_dPitchHigh, 1000.0, 300.0);
    // A sweep moves the pitch; a tremolo pulses the level at its rate.
    const sSignalReport sweep = Made("s wave=sine freq=300 to=1200 sweep=exp seconds=1 amp=0.5");
    EXPECT_LT(sweep.m_dPitchLow, 450.0);
    EXPECT_GT(sweep.m_dPitchHigh, 900.0);
    const sSignalReport chop = Made("c wave=noise seconds=2 amp=0.5 lp=1000 trem=12:1:square");
    EXPECT_NEAR(chop.m_dPulseRate, 12.0, 1.5);
    EXPECT_GT(chop.m_dPulseStrength, 0.5);
}

TEST(SoundRecipe, LoopsRunOnIntoTheirStart) {
    // A tone cut at a length that is no whole number of its periods steps at
    // the seam; as a loop whose voice runs past the end it does not.
    const sSignalReport cut = Made("t wave=sine freq=441.3 seconds=0.5 amp=0.5");
    // 441.3 Hz over 0.5 seconds is 220.65 periods, so the tone breaks off partway through a period
    // and jumps back to the phase it started from.
    EXPECT_GT(cut.m_dSeamStep, 3.0);
    const sSignalReport tone = Made("t loop=1 seconds=0.5 | wave=sine freq=441.3 seconds=0.6 amp=0.5");
    // Frequency, length and level are those of the cut tone. What differs is the loop flag and a
    // voice that lasts 0.1 seconds longer than the loop.
    EXPECT_LT(tone.m_dSeamStep, 1.5);
    // Filtered noise, wider than the loop: no step, no swell.
    const sSignalReport bed = Made("r loop=1 seconds=2 channels=2 | wave=pink seconds=2.4 lp=3000 amp=0.4 pan=-0.5 "
                                   "| wave=pink seconds=2.4 lp=3000 amp=0.4 pan=0.5 seed=2");
    EXPECT_LT(bed.m_dSeamStep, 1.5);
    EXPECT_LT(bed.m_dLevelSpreadDb, 3.0);
    // The level may rise or fall across the seam, so the absolute value is taken.
    EXPECT_LT(std::fabs(bed.m_dSeamLevelDb), 3.0);
    // A strike ringing over the end sounds on at the start.
    std::vector<float> samples;
    Made("s loop=1 seconds=2 | wave=sine freq=800 at=1.9 seconds=0.4 attack=0.01 decay=1 amp=0.3", &samples);
    // Two seconds of one channel at 44100 Hz. The strike ends at 2.3 seconds, but its overhang
    // must not lengthen the loop.
    ASSERT_EQ(samples.size(), 88200u);
    double start = 0.0;
    // Searches the first tenth of a second, where the strike's last 0.3 seconds should land.
    // Nothing else sounds there, so without the wrap the peak would be zero.
    for (size_t i = 0; i < 4410; ++i)
        start = std::max(start, static_cast<double>(std::fabs(samples[i])));
    EXPECT_GT(start, 0.1);
}

TEST(SoundRecipe, TheSameRecipeGivesTheSameBytes) {
    const std::string line = "x seconds=0.3 reverb=0.3 | wave=crackle density=80 seed=4 | wave=saw freq=200 fm=2:1";
    // Each run appends its MP3 to its Ogg file, so a single comparison covers the synthesis and
    // both encoders.
    std::vector<uint8_t> bytes[2];
    for (std::vector<uint8_t>& out : bytes) {
        soundmake::sSound sound;
        std::string error;
        std::vector<float> samples;
        // The && keeps Synthesize from running on a line that did not parse.
        ASSERT_TRUE(soundmake::ParseSoundLine(line, sound, error) && soundmake::Synthesize(sound, samples, error));
        // The stream's serial is made from the name and is thus equal in both runs; a random one
        // would make the files differ.
        ASSERT_TRUE(soundmake::EncodeOggVorbis(samples, 1, 44100, 0.3, soundmake::SerialOf("x"), out, error));
        std::vector<uint8_t> mp3;
        ASSERT_TRUE(soundmake::EncodeMp3(samples, 1, 44100, 160, mp3, error)) << error;
        out.insert(out.end(), mp3.begin(), mp3.end());
    }
    // Two empty results would also be equal, so the size is checked first.
    EXPECT_GT(bytes[0].size(), 4000u);
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST(Music, NoteNames) {
    // Equal temperament from A4 at 440 Hz: C4 lies nine semitones lower, and 440 * 2^(-9/12) is
    // 261.6256.
    const struct {
        const char* m_pName;
        double m_dHz;
    } notes[] = {{"A4", 440.0}, {"C4", 261.6256}, {"F#3", 184.9972}, {"Bb2", 116.5409}, {"C0", 16.3516}};
    for (const auto& n : notes) {
        double hz = 0.0;
        ASSERT_TRUE(soundmake::NoteFrequency(n.m_pName, hz)) << n.m_pName;
        EXPECT_NEAR(hz, n.m_dHz, 1e-3) << n.m_pName;
    }
    // Refused are a letter outside A to G, a lower-case letter, a missing octave, an octave of two
    // digits and a stray character between letter and octave.
    for (const char* bad : {"H4", "C", "c4", "C#", "C10", "Cx4"}) {
        double hz = 0.0;
        EXPECT_FALSE(soundmake::NoteFrequency(bad, hz)) << bad;
    }
}

const char* const kInstruments = "inst tone wave=sine attack=0.01 release=0.05 amp=0.5\n"
                                 "inst tick wave=noise seconds=0.02 decay=0.02 hp=5000 amp=0.5\n"
                                 "kit k t=tick\n";

TEST(Music, FaultsNameTheirLine) {
    // A note without a length lasts one beat and a bar has four unless told otherwise. Three notes
    // before the '|' thus leave the bar at beat 3, and 2 + 3 beats run one past a single bar. A
    // missing 'end' is reported at the line that opens the piece, not at the last line.
    const struct {
        const char* m_pPiece;
        const char* m_pError;
    } cases[] = {
        {"music m tempo=120 bars=1\npart inst=tone : A4 A4 A4 | A4\nend\n",
         "line 5: bar 1 of the part ends 3 beats into a bar"},
        {"music m tempo=120 bars=1\npart inst=tone : A4:2 A4:3\nend\n",
         "line 5: the part runs 1 beats past the piece's 4"},
        {"music m tempo=120 bars=1\npart inst=tone : A4 H4\nend\n", "line 5: 'H4': 'H4' is no note"},
        {"music m tempo=120 bars=1\npart kit=k : t x\nend\n", "line 5: 'x': the kit has no letter 'x'"},
        {"music m tempo=120 bars=1\npart inst=flute : A4\nend\n", "line 5: no instrument 'flute'"},
        {"music m tempo=120 bars=1\npart inst=tone : A4\n", "line 4: the piece has no 'end'"},
        {"music m bars=1\nend\n", "line 4: a piece needs its tempo and bars"},
    };
    for (const auto& c : cases) {
        std::vector<soundmake::sMusic> pieces;
        std::string error;
        EXPECT_FALSE(soundmake::ParseMusic(std::string(kInstruments) + c.m_pPiece, pieces, error)) << c.m_pPiece;
        EXPECT_EQ(error, c.m_pError) << c.m_pPiece;
    }
}

TEST(Music, NotesSoundAtTheirPitchAndTime) {
    // One bar at 60 beats a minute: a rest, then A4 for two beats, then a
    // tick on the last beat; a second part two octaves down as a chord.
    const std::string recipe = std::string(kInstruments) +
                               "music m tempo=60 beats=4 bars=1 peak=0.5 soundtrack=3 # a comment\n"
                               "part inst=tone : r A4:2 r |\n"
                               "part inst=tone oct=-2 gate=0.5\n"
                               ": A4+E5:4 |\n"
                               "part kit=k at=3 : T\n"
                               "end\n";
    // At 60 beats a minute a beat is one second, so beats can be read as seconds in the checks
    // below. The second part carries its notes on a line of their own that starts with the colon.
    std::vector<soundmake::sMusic> pieces;
    std::string error;
    ASSERT_TRUE(soundmake::ParseMusic(recipe, pieces, error)) << error;
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].m_iSoundtrack, 3);
    const soundmake::sSound& sound = pieces[0].m_Sound;
    EXPECT_EQ(sound.m_sName, "m");
    EXPECT_TRUE(sound.m_bLoop);
    EXPECT_DOUBLE_EQ(sound.m_dSeconds, 4.0);
    // Rests make no voice and a chord makes one for each note: one for the melody, two for the
    // chord and one for the tick, in the order of the parts.
    ASSERT_EQ(sound.m_vVoices.size(), 4u);
    EXPECT_NEAR(sound.m_vVoices[0].m_dFrequency, 440.0, 1e-9);
    EXPECT_DOUBLE_EQ(sound.m_vVoices[0].m_dStart, 1.0);
    // The part gives no gate, so 0.9 applies: 2 * 0.9 + 0.05 is 1.85 seconds.
    EXPECT_NEAR(sound.m_vVoices[0].m_dSeconds, 2.0 * 0.9 + 0.05, 1e-9) << "held for its gate, then released";
    EXPECT_NEAR(sound.m_vVoices[1].m_dFrequency, 110.0, 1e-9);
    // E5 is 659.2551 Hz, and two octaves down is a quarter of that.
    EXPECT_NEAR(sound.m_vVoices[2].m_dFrequency, 164.8138, 1e-3);
    EXPECT_DOUBLE_EQ(sound.m_vVoices[3].m_dStart, 3.0);
    // The tick instrument's own level is 0.5, so anything above it comes from the capital T.
    EXPECT_GT(sound.m_vVoices[3].m_dAmplitude, 0.5) << "an upper-case letter is struck louder";

    std::vector<float> samples;
    ASSERT_TRUE(soundmake::Synthesize(sound, samples, error)) << error;
    // Stereo, four seconds: the release of a late note adds no frames, since the piece is a loop.
    ASSERT_EQ(samples.size(), 2u * 4u * 44100u);
    // Half a second from the middle: the melody's A over the chord's A and E.
    std::vector<float> second(samples.begin() + 2 * 44100 + 2 * 22050, samples.begin() + 2 * 44100 + 2 * 44100);
    // The offsets count interleaved values, so the slice runs from 1.5 to 2.0 seconds. The
    // melody's A sounds from 1.0 to 2.85 seconds and the chord, with its gate of 0.5, until 2.05,
    // so both are heard throughout.
    const sSignalReport mid = soundmake::AnalyseSignal(second, 2, 44100);
    // The A in two octaves is one pitch class and the E is the other.
    EXPECT_GE(mid.m_iPitchClasses, 2);
    const sSignalReport whole = soundmake::AnalyseSignal(samples, 2, 44100);
    EXPECT_NEAR(whole.m_dPeak, 0.5, 1e-6);
    EXPECT_LT(whole.m_dSeamStep, 1.5);
}

} // namespace
