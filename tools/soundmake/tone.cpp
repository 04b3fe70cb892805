/*
 * Turns one recipe line into a tone and a tone into interleaved samples. ParseToneLine fills an
 * sTone from defaults and checks the values that Synthesize relies on, such as a rate above zero
 * and one or two channels. Synthesize runs a phase counter through the chosen waveform, shapes it
 * with Envelope and spreads it over the channels; a tune is rendered by calling itself once for
 * each note. Phase and noise state are local to a call, so the same tone gives the same samples.
 */
#include "tools/soundmake/tone.h"

#include <cctype>
#include <algorithm>
#include <cmath>

#include "tools/common/recipe_reader.h"

namespace soundmake {

namespace {

const double kTwoPi = 6.283185307179586;

// The gain at time t, from 0 to 1. Where attack and release overlap the smaller one counts. With
// 0.1 seconds, attack 0.02 and release 0.05, t = 0.01 gives 0.5 on the way up and t = 0.075 leaves
// 0.025, which gives 0.5 on the way down.
double Envelope(const sTone& tone, double t) {
    double e = 1.0;
    if (tone.m_dAttack > 0.0 && t < tone.m_dAttack)
        e = t / tone.m_dAttack;
    const double left = tone.m_dSeconds - t;
    if (tone.m_dRelease > 0.0 && left < tone.m_dRelease)
        e = std::fmin(e, left / tone.m_dRelease);
    return e < 0.0 ? 0.0 : e;
}

// "440:0.25,0:0.25,...": the notes, and the tone's length their sum.
bool ParseNotes(const std::string& text, sTone& tone) {
    tone.m_vNotes.clear();
    double total = 0.0;
    size_t start = 0;
    // The test is <= so that a trailing comma leads to one more, empty item, which has no colon
    // and is refused. An empty text fails the same way.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t colon = item.find(':');
        double hz = 0.0, seconds = 0.0;
        if (colon == std::string::npos || !tools::ParseDouble(item.substr(0, colon), hz) ||
            !tools::ParseDouble(item.substr(colon + 1), seconds) || hz < 0.0 || hz > 20000.0 || seconds <= 0.0)
            return false;
        tone.m_vNotes.emplace_back(hz, seconds);
        total += seconds;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // "440:0.25,0:0.25" gives two notes and a length of 0.5, which ParseToneLine then holds
    // against its limit.
    tone.m_dSeconds = total;
    return !tone.m_vNotes.empty();
}

} // namespace

std::vector<float> Synthesize(const sTone& tone) {
    if (!tone.m_vNotes.empty()) {
        std::vector<float> out;
        for (const std::pair<double, double>& note : tone.m_vNotes) {
            // The copy has no notes, so the inner call takes the single-tone path and the
            // recursion is one level deep. Each note starts again at phase 0, with its own attack
            // and release and the same noise seed.
            sTone one = tone;
            one.m_vNotes.clear();
            one.m_dFrequency = note.first;
            // A negative end frequency keeps the note at its own pitch; the sweep of the tone does
            // not apply inside a tune.
            one.m_dEndFrequency = -1.0;
            one.m_dSeconds = note.second;
            std::vector<float> part = Synthesize(one);
            // A rest is silence of the note's length.
            if (note.first <= 0.0)
                std::fill(part.begin(), part.end(), 0.0f);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // Rounded to the nearest frame: 0.1 seconds at 44100 gives 4410.
    const size_t frames = static_cast<size_t>(std::llround(tone.m_dSeconds * tone.m_iRate));
    const double end = tone.m_dEndFrequency < 0.0 ? tone.m_dFrequency : tone.m_dEndFrequency;
    std::vector<float> out(frames * static_cast<size_t>(tone.m_iChannels));
    double phase = 0.0;
    uint32_t noise = tone.m_uSeed;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / tone.m_iRate;
        // Divides by frames - 1 so that the last frame lands exactly on the end frequency; a
        // single frame would divide by zero.
        const double along = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        const double frequency = tone.m_dFrequency + (end - tone.m_dFrequency) * along;
        const double frac = phase - std::floor(phase);
        double v = 0.0;
        switch (tone.m_eWave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * frac);
            break;
        case Wave::Square:
            v = frac < 0.5 ? 1.0 : -1.0;
            break;
        case Wave::Triangle:
            // Rises from -1 at 0 to 1 at a half, then falls back: 0.25 and 0.75 both give 0.
            v = frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac;
            break;
        case Wave::Saw:
            v = 2.0 * frac - 1.0;
            break;
        case Wave::Noise:
            // Unsigned arithmetic wraps, which the generator needs. The low 8 bits are dropped
            // because they repeat soonest; the remaining 0 to 16777215 maps onto -1 to 1.
            noise = noise * 1664525u + 1013904223u;
            v = static_cast<double>(noise >> 8) / 8388607.5 - 1.0;
            break;
        }
        // Adding up the phase keeps the wave continuous while the frequency moves. Working it out
        // as frequency times t would bend the sweep.
        phase += frequency / tone.m_iRate;
        const float s = static_cast<float>(v * tone.m_dAmplitude * Envelope(tone, t));
        if (tone.m_iChannels == 1) {
            out[i] = s;
        } else {
            // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1, and the
            // centre leaves both at full level.
            out[2 * i] = static_cast<float>(s * std::fmin(1.0, 1.0 - tone.m_dPan));
            out[2 * i + 1] = static_cast<float>(s * std::fmin(1.0, 1.0 + tone.m_dPan));
        }
    }
    return out;
}

bool ParseToneLine(const std::string& line, sTone& tone, std::string& error) {
    const std::vector<std::string> words = tools::SplitWords(line);
    // Starts from defaults, so nothing is carried over from an earlier line. After a failure the
    // tone may be partly filled.
    tone = sTone();
    if (words.empty()) {
        error = "no name";
        return false;
    }
    tone.m_sName = words[0];
    // Letters, digits, '_' and '-' only, which keeps path separators and dots out of the name.
    for (char c : tone.m_sName)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            error = "name '" + tone.m_sName + "' is not a file name";
            return false;
        }
    for (size_t w = 1; w < words.size(); ++w) {
        const std::string& field = words[w];
        const size_t eq = field.find('=');
        if (eq == std::string::npos) {
            error = "'" + field + "' is not key=value";
            return false;
        }
        const std::string key = field.substr(0, eq);
        const std::string value = field.substr(eq + 1);
        if (key == "wave") {
            if (value == "sine")
                tone.m_eWave = Wave::Sine;
            else if (value == "square")
                tone.m_eWave = Wave::Square;
            else if (value == "triangle")
                tone.m_eWave = Wave::Triangle;
            else if (value == "saw")
                tone.m_eWave = Wave::Saw;
            else if (value == "noise")
                tone.m_eWave = Wave::Noise;
            else {
                error = "unknown wave '" + value + "'";
                return false;
            }
            continue;
        }
        if (key == "notes") {
            if (!ParseNotes(value, tone)) {
                error = "'" + field + "' is not HZ:SECONDS,...";
                return false;
            }
            continue;
        }
        double v = 0.0;
        if (!tools::ParseDouble(value, v)) {
            error = "'" + field + "' has no number";
            return false;
        }
        if (key == "freq")
            tone.m_dFrequency = v;
        else if (key == "to")
            tone.m_dEndFrequency = v;
        else if (key == "seconds")
            tone.m_dSeconds = v;
        else if (key == "amp")
            tone.m_dAmplitude = v;
        else if (key == "attack")
            tone.m_dAttack = v;
        else if (key == "release")
            tone.m_dRelease = v;
        else if (key == "rate" || key == "channels" || key == "seed") {
            // Checked before the conversion, which is undefined outside the
            // target's range.
            const double hi = key == "rate" ? 192000.0 : key == "channels" ? 2.0 : 4294967295.0;
            const double lo = key == "rate" ? 8000.0 : key == "channels" ? 1.0 : 0.0;
            // Written as a negated "within" test so that a NaN, for which both comparisons are
            // false, is refused too.
            if (!(v >= lo && v <= hi)) {
                error = "a value is out of range";
                return false;
            }
            if (key == "rate")
                tone.m_iRate = static_cast<int>(v);
            else if (key == "channels")
                tone.m_iChannels = static_cast<int>(v);
            else
                tone.m_uSeed = static_cast<uint32_t>(v);
        } else if (key == "pan")
            tone.m_dPan = v;
        else if (key == "quality")
            tone.m_dQuality = v;
        else {
            error = "unknown key '" + key + "'";
            return false;
        }
    }
    // Tested after the loop because both seconds= and notes= set the length, and keys may come in
    // any order.
    if (tone.m_dSeconds <= 0.0 || tone.m_dSeconds > 600.0 || tone.m_iRate < 8000 || tone.m_iRate > 192000 ||
        (tone.m_iChannels != 1 && tone.m_iChannels != 2) || tone.m_dAmplitude < 0.0 || tone.m_dAmplitude > 1.0 ||
        tone.m_dQuality < -0.1 || tone.m_dQuality > 1.0 || tone.m_dPan < -1.0 || tone.m_dPan > 1.0) {
        error = "a value is out of range";
        return false;
    }
    return true;
}

} // namespace soundmake
