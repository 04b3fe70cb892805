/*
 * Reads one line of a sound recipe into a sound with its voices, and renders such a sound to float
 * samples. ParseSoundLine sorts each key to the sound or to the current voice, then settles
 * missing lengths. Synthesize works out the total length, adds every strike of every voice into
 * one mix, and passes that through reverberation and level. Both halves share the same helpers for
 * a strike's start and length, so what was measured is what gets mixed.
 */
#include "tools/soundmake/sound_recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/common/recipe_reader.h"
#include "tools/soundmake/effects.h"

namespace soundmake {

namespace {

const double kDefaultSeconds = 0.1;
const double kMaxSeconds = 600.0;

// These waves do not repeat themselves, so AddToLoop is told to cross-fade them at equal power.
bool IsNoise(Wave wave) {
    return wave == Wave::Noise || wave == Wave::Pink || wave == Wave::Brown || wave == Wave::Crackle;
}

double NotesLength(const sVoice& voice) {
    double total = 0.0;
    for (const std::pair<double, double>& note : voice.m_vNotes)
        total += note.second;
    return total;
}

// The length of one strike; negative when neither the voice nor the sound
// gives one.
double StrikeSeconds(const sSound& sound, const sVoice& voice) {
    // The order counts: a voice's notes outweigh its own seconds, and those outweigh the rest of
    // the sound after the voice's start.
    if (!voice.m_vNotes.empty())
        return NotesLength(voice);
    if (voice.m_dSeconds > 0.0)
        return voice.m_dSeconds;
    return sound.m_dSeconds > voice.m_dStart ? sound.m_dSeconds - voice.m_dStart : -1.0;
}

// When a strike begins, in seconds. The random shift depends only on the seed and the strike's
// number, so Synthesize gets the same answer when it measures and when it mixes. With every=1 and
// scatter=0.4, a draw of 0.75 shifts by 0.4 * 1 * 0.25 = 0.1 s.
double StrikeStart(const sVoice& voice, int strike) {
    double at = voice.m_dStart + voice.m_dEvery * strike;
    if (voice.m_dScatter > 0.0 && voice.m_dEvery > 0.0) {
        uint32_t draws = voice.m_uSeed * 69069u + static_cast<uint32_t>(strike) * 104729u + 3u;
        at += voice.m_dScatter * voice.m_dEvery * (UnitRandom(draws) - 0.5);
    }
    // A scattered strike may fall before the start; it is held at 0, as the caller turns the time
    // into an unsigned frame index.
    return at > 0.0 ? at : 0.0;
}

} // namespace

// Letters, digits, "_" and "-" alone pass, so a name cannot hold a dot, a blank or a path
// separator.
bool IsFileName(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return false;
    return true;
}

// Two answers come back: false means a bad value, while true with known unset means that the key
// is not one of the sound's and the caller may try it elsewhere.
bool ParseSoundKey(const std::string& key, const std::string& value, sSound& sound, bool& known, std::string& error) {
    known = true;
    double v = 0.0;
    // Read before the key is known, but a failure counts only once a key asks for its range; a
    // voice key with a word as its value passes through.
    const bool number = tools::ParseDouble(value, v);
    auto range = [&](double lo, double hi) {
        if (!number) {
            error = "'" + key + "=" + value + "' has no number";
            return false;
        }
        // Checked before any conversion, which is undefined outside the
        // target's range.
        if (!(v >= lo && v <= hi)) {
            error = "a value is out of range";
            return false;
        }
        return true;
    };
    if (key == "rate") {
        if (!range(8000.0, 192000.0))
            return false;
        sound.m_iRate = static_cast<int>(v);
    } else if (key == "channels") {
        // Fractions such as 1.5 are refused instead of being cut to a whole number by the
        // conversion.
        if (!range(1.0, 2.0) || v != std::floor(v))
            return error = "a value is out of range", false;
        sound.m_iChannels = static_cast<int>(v);
    } else if (key == "quality") {
        if (!range(-0.1, 1.0))
            return false;
        sound.m_dQuality = v;
    } else if (key == "seconds") {
        if (!range(0.0, 600.0) || v <= 0.0)
            return error = "a value is out of range", false;
        sound.m_dSeconds = v;
    } else if (key == "loop") {
        if (!range(0.0, 1.0) || v != std::floor(v))
            return error = "a value is out of range", false;
        sound.m_bLoop = v == 1.0;
    } else if (key == "peak") {
        if (!range(0.0, 0.99))
            return false;
        sound.m_dPeak = v;
    } else if (key == "reverb") {
        if (!range(0.0, 1.0))
            return false;
        sound.m_dReverb = v;
    } else if (key == "room") {
        if (!range(0.1, 1.0))
            return false;
        sound.m_dRoom = v;
    } else {
        known = false;
    }
    return true;
}

bool ParseSoundLine(const std::string& line, sSound& sound, std::string& error) {
    const std::vector<std::string> words = tools::SplitWords(line);
    sound = sSound();
    if (words.empty()) {
        error = "no name";
        return false;
    }
    sound.m_sName = words[0];
    if (!IsFileName(sound.m_sName)) {
        error = "name '" + sound.m_sName + "' is not a file name";
        return false;
    }
    sVoice voice;
    bool voiceKeys = false; // the words so far make a voice
    bool first = true;      // still before the first "|"
    for (size_t w = 1; w <= words.size(); ++w) {
        // The step past the last word closes the last section like a "|". The first section may
        // hold sound keys alone; each later one needs a voice key, so a trailing "|" is an error.
        if (w == words.size() || words[w] == "|") {
            if (voiceKeys)
                sound.m_vVoices.push_back(voice);
            else if (!first) {
                error = "a '|' without a voice after it";
                return false;
            }
            voice = sVoice();
            voiceKeys = false;
            first = false;
            continue;
        }
        const std::string& field = words[w];
        const size_t eq = field.find('=');
        if (eq == std::string::npos) {
            error = "'" + field + "' is not key=value";
            return false;
        }
        const std::string key = field.substr(0, eq);
        const std::string value = field.substr(eq + 1);
        // Before the first "|" the length is the sound's; after it, the
        // voice's own.
        if (first || key != "seconds") {
            bool known = false;
            if (!ParseSoundKey(key, value, sound, known, error))
                return false;
            // A sound key is stored before this test, but the failure makes the caller drop the
            // whole sound.
            if (known && !first) {
                error = "'" + key + "' belongs to the sound, before the first '|'";
                return false;
            }
            if (known)
                continue;
        }
        if (!ParseVoiceKey(key, value, voice, error))
            return false;
        voiceKeys = true;
    }
    if (sound.m_vVoices.empty()) {
        error = "no voice";
        return false;
    }
    // Must come before the default length below, which would otherwise give such a loop a tenth of
    // a second.
    if (sound.m_bLoop && sound.m_dSeconds <= 0.0) {
        error = "a loop needs its seconds";
        return false;
    }
    // A voice that nothing gives a length to sounds for a tenth of a second.
    if (sound.m_dSeconds <= 0.0)
        for (const sVoice& v : sound.m_vVoices)
            if (StrikeSeconds(sound, v) <= 0.0)
                sound.m_dSeconds = kDefaultSeconds;
    // Checked again, as the default may not suffice: a voice that starts at 0.2 s lies beyond a
    // sound of 0.1 s.
    for (const sVoice& v : sound.m_vVoices)
        if (StrikeSeconds(sound, v) <= 0.0) {
            error = "a voice starts after the sound's end";
            return false;
        }
    return true;
}

bool Synthesize(const sSound& sound, std::vector<float>& samples, std::string& error) {
    const int channels = sound.m_iChannels;
    const int rate = sound.m_iRate;
    // Every strike, then the length: the sound's, or up to the last strike's
    // end.
    double seconds = sound.m_dSeconds > 0.0 ? sound.m_dSeconds : 0.0;
    // A loop keeps its exact length and its strikes wrap round. Any other sound grows to hold its
    // last strike: three strikes of 0.2 s, 0.5 s apart, end at 2 * 0.5 + 0.2 = 1.2 s.
    if (!sound.m_bLoop)
        for (const sVoice& voice : sound.m_vVoices)
            for (int k = 0; k < voice.m_iCount; ++k)
                seconds = std::max(seconds, StrikeStart(voice, k) + StrikeSeconds(sound, voice));
    if (seconds > kMaxSeconds) {
        error = sound.m_sName + ": longer than 600 seconds";
        return false;
    }
    const size_t frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<double> mix(frames * static_cast<size_t>(channels), 0.0);
    for (const sVoice& voice : sound.m_vVoices) {
        const double strikeSeconds = StrikeSeconds(sound, voice);
        double left = 1.0, right = 1.0;
        if (channels == 2) {
            // Panning lowers the far side and leaves the near one full: 0.5 gives left 0.5 and
            // right 1, and the centre has both at 1.
            left = std::fmin(1.0, 1.0 - voice.m_dPan);
            right = std::fmin(1.0, 1.0 + voice.m_dPan);
        }
        for (int k = 0; k < voice.m_iCount; ++k) {
            const std::vector<double> strike = RenderStrike(voice, rate, strikeSeconds, k);
            const size_t first = static_cast<size_t>(std::llround(StrikeStart(voice, k) * rate));
            if (sound.m_bLoop) {
                AddToLoop(mix, channels, strike, first, left, right, !IsNoise(voice.m_eWave));
                continue;
            }
            // Start and total length are rounded to frames separately, so a strike may reach a
            // frame too far; the bound cuts it off.
            for (size_t j = 0; j < strike.size() && first + j < frames; ++j) {
                if (channels == 1) {
                    mix[first + j] += strike[j];
                } else {
                    mix[2 * (first + j)] += strike[j] * left;
                    mix[2 * (first + j) + 1] += strike[j] * right;
                }
            }
        }
    }
    // The reverberation comes before the level, so that the peak is measured with its tail
    // included.
    ApplyReverb(mix, channels, rate, sound.m_dReverb, sound.m_dRoom, sound.m_bLoop);
    if (!FinishMix(mix, sound.m_dPeak, samples, error)) {
        error = sound.m_sName + ": " + error;
        return false;
    }
    return true;
}

} // namespace soundmake
