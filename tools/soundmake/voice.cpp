/*
 * Reads the keys of a voice and renders one strike of it as mono samples. ParseVoiceKey sets one
 * key at a time in an sVoice; RenderStrike derives seed, pitch and level from the strike number
 * and calls RenderTone once, or once for each note of a tune. RenderTone works frame by frame:
 * sweep, vibrato and FM set the phase, the waveform follows, then the high, low and band filters,
 * the drive, and last the envelope with tremolo. Oscillator, filter and noise state live within
 * one RenderTone call, so equal inputs give equal samples.
 */
#include "tools/soundmake/voice.h"

#include <algorithm>
#include <cmath>

#include "tools/common/recipe_reader.h"

namespace soundmake {

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
// ln(1000): a level falls 60 dB in the time given.
const double kSixtyDecibels = 6.907755278982137;
// Coefficients of a swept filter are worked out again every so many frames.
const size_t kSweepStep = 16;

// "a:b:c" as numbers; exactly count of them unless optional may be left off.
bool ParseList(const std::string& text, size_t count, size_t optional, std::vector<std::string>& parts) {
    // With count 3 and optional 1, "6:0.02" and "6:0.02:square" pass. An empty text still gives
    // one empty part, so parts[0] exists after any call; the other parts may be read only once
    // this returns true.
    parts.clear();
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return parts.size() <= count && parts.size() + optional >= count;
}

// Leaves out untouched on failure. The negated range test refuses a NaN as well, since both of its
// comparisons are false.
bool ParseNumber(const std::string& text, double lo, double hi, double& out) {
    double v = 0.0;
    if (!tools::ParseDouble(text, v) || !(v >= lo && v <= hi))
        return false;
    out = v;
    return true;
}

bool ParseShape(const std::string& text, Shape& shape) {
    if (text == "sine")
        shape = Shape::Sine;
    else if (text == "square")
        shape = Shape::Square;
    else if (text == "triangle")
        shape = Shape::Triangle;
    else
        return false;
    return true;
}

// "RATE:DEPTH[:SHAPE]".
bool ParseModulation(const std::string& text, double maxDepth, sModulation& m) {
    // Without a third part the shape stays as it was. m_dRateTo is not touched, so "vibto" and
    // "trem" style keys can come before or after the main one.
    std::vector<std::string> parts;
    if (!ParseList(text, 3, 1, parts) || !ParseNumber(parts[0], 0.0, 1000.0, m.m_dRate) ||
        !ParseNumber(parts[1], -maxDepth, maxDepth, m.m_dDepth))
        return false;
    return parts.size() < 3 || ParseShape(parts[2], m.m_eShape);
}

// "A:B,A:B,...": A within 0 to maxFirst (rising when asked for), B within 0
// to maxSecond.
bool ParsePoints(const std::string& text, double maxFirst, double maxSecond, bool rising,
                 std::vector<std::pair<double, double>>& points) {
    points.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        std::vector<std::string> parts;
        double t = 0.0, v = 0.0;
        if (!ParseList(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 2, 0,
                       parts) ||
            !ParseNumber(parts[0], 0.0, maxFirst, t) || !ParseNumber(parts[1], 0.0, maxSecond, v))
            return false;
        // Equal times pass and make a step: in "0:1,0.5:1,0.5:0" the level is 1 until 0.5 and 0
        // from there. Envelope relies on this order to find its segment.
        if (rising && !points.empty() && t < points.back().first)
            return false;
        // Points are added as they are read, so a later bad item leaves the earlier ones in the
        // list.
        points.emplace_back(t, v);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

bool ParseWave(const std::string& text, Wave& wave) {
    static const std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::Sine},   {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"noise", Wave::Noise}, {"pink", Wave::Pink},     {"brown", Wave::Brown},       {"crackle", Wave::Crackle}};
    for (const auto& entry : kWaves)
        if (text == entry.first) {
            wave = entry.second;
            return true;
        }
    return false;
}

// The modulation at a phase counted in cycles.
double Lfo(const sModulation& m, double phase) {
    // Subtracting the floor gives 0 to 1 for a negative phase too. The result runs from -1 to 1;
    // sine starts at 0, square at 1 and triangle at -1.
    const double frac = phase - std::floor(phase);
    switch (m.m_eShape) {
    case Shape::Square:
        return frac < 0.5 ? 1.0 : -1.0;
    case Shape::Triangle:
        return frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac;
    case Shape::Sine:
    default:
        return std::sin(kTwoPi * frac);
    }
}

// The step of a saw or square across its jump, smoothed over one sample so
// that high notes do not alias.
double PolyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt the cycles per sample. The result goes from -1 to 0 in the
    // sample after the wrap and from 0 to 1 in the one before it, and is 0 elsewhere. With dt =
    // 0.1 and t = 0.05 it is -0.25, so the saw gives -0.65 instead of -0.9. A dt of zero or less,
    // from 0 Hz or deep vibrato, would break the divisions.
    if (dt <= 0.0)
        return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A two-pole state-variable filter (trapezoidal integration): low, band and
// high outputs from the same state.
class cFilter {
public:
    enum Kind { LOW, BAND, HIGH };
    // One object serves one signal and one output kind, since the two state values carry over from
    // sample to sample.
    cFilter(const sFilter& filter, Kind kind, int rate, size_t frames)
        : m_Filter(filter),
          m_eKind(kind),
          m_iRate(rate),
          m_uFrames(frames) {
        // A target of zero or below, or equal to the start, means a fixed cutoff, tuned once here.
        m_bSwept = filter.m_dTo > 0.0 && filter.m_dTo != filter.m_dFrom;
        Tune(filter.m_dFrom);
    }
    // i must be the frame's index counted from 0, since it decides both when to retune and how far
    // the sweep has come.
    double Step(double in, size_t i) {
        if (m_bSwept && i % kSweepStep == 0) {
            const double along = m_uFrames > 1 ? static_cast<double>(i) / static_cast<double>(m_uFrames - 1) : 0.0;
            // The cutoff moves by equal ratios, as pitch is heard: from 200 to 3200 Hz the middle
            // of the sound is at 800, not 1700. Only the coefficients change, and the state stays,
            // so the sweep runs on without a restart.
            Tune(m_Filter.m_dFrom * std::pow(m_Filter.m_dTo / m_Filter.m_dFrom, along));
        }
        const double v3 = in - m_dIc2;
        const double v1 = m_dA1 * m_dIc1 + m_dA2 * v3;
        const double v2 = m_dIc2 + m_dA2 * m_dIc1 + m_dA3 * v3;
        // v1 and v2 are the midpoints of the two integrators over this sample; doubling them and
        // taking off the old state gives the state for the next one. Both must be worked out
        // before either state changes.
        m_dIc1 = 2.0 * v1 - m_dIc1;
        m_dIc2 = 2.0 * v2 - m_dIc2;
        switch (m_eKind) {
        case LOW:
            return v2;
        case BAND:
            return v1 * m_dK; // unity gain at the centre
        case HIGH:
        default:
            return in - m_dK * v1 - v2;
        }
    }

private:
    void Tune(double hz) {
        // tan grows without bound towards half the rate, so the cutoff is held just below it:
        // 22000 Hz at a rate of 8000 is tuned as 3920. The lower bound of 1 Hz keeps g above zero.
        const double nyquist = 0.49 * m_iRate;
        const double g = std::tan(kPi * std::min(std::max(hz, 1.0), nyquist) / m_iRate);
        // The damping is the inverse of Q: a higher Q gives a sharper peak. Q must not be zero.
        m_dK = 1.0 / m_Filter.m_dQ;
        m_dA1 = 1.0 / (1.0 + g * (g + m_dK));
        m_dA2 = g * m_dA1;
        m_dA3 = g * m_dA2;
    }

    sFilter m_Filter;
    Kind m_eKind;
    int m_iRate;
    size_t m_uFrames;
    bool m_bSwept = false;
    double m_dK = 1.0, m_dA1 = 0.0, m_dA2 = 0.0, m_dA3 = 0.0;
    // The state of the two integrators, silent at the start.
    double m_dIc1 = 0.0, m_dIc2 = 0.0;
};

double Envelope(const sVoice& voice, double seconds, double t) {
    double e = 1.0;
    if (voice.m_dAttack > 0.0 && t < voice.m_dAttack)
        e = t / voice.m_dAttack;
    const double left = seconds - t;
    // Measured from the end of the tone, and the smaller of attack and release wins, so a tone
    // shorter than both together peaks below 1.
    if (voice.m_dRelease > 0.0 && left < voice.m_dRelease)
        e = std::fmin(e, left / voice.m_dRelease);
    if (e < 0.0)
        return 0.0;
    if (voice.m_dDecay > 0.0) {
        // The decay waits until the attack is over, so the two do not eat into each other.
        const double since = t > voice.m_dAttack ? t - voice.m_dAttack : 0.0;
        // Falls towards the sustain level, not to zero. With sustain 0.2 and decay 0.5, the level
        // half a second after the attack is 0.2 + 0.8 * 0.001 = 0.2008.
        e *= voice.m_dSustain + (1.0 - voice.m_dSustain) * std::exp(-kSixtyDecibels * since / voice.m_dDecay);
    }
    const std::vector<std::pair<double, double>>& points = voice.m_vEnvelope;
    if (!points.empty()) {
        // The last level holds after the last point and the first one before the first point.
        // Between them the first point later than t closes the segment: "0:0,1:1,3:0" at t = 2 is
        // halfway from 1 to 3 and gives 0.5. The result multiplies attack, release and decay
        // instead of replacing them.
        double level = points.back().second;
        if (t <= points.front().first)
            level = points.front().second;
        else
            for (size_t k = 1; k < points.size(); ++k)
                if (t < points[k].first) {
                    const double span = points[k].first - points[k - 1].first;
                    const double along = span > 0.0 ? (t - points[k - 1].first) / span : 1.0;
                    level = points[k - 1].second + (points[k].second - points[k - 1].second) * along;
                    break;
                }
        e *= level;
    }
    return e;
}

// One strike of one tone (no tune).
std::vector<double> RenderTone(const sVoice& voice, int rate, double seconds, uint32_t seed, double pitch) {
    const size_t frames = static_cast<size_t>(std::llround(seconds * rate));
    const double start = voice.m_dFrequency * pitch;
    // The strike's pitch factor scales both ends, so the interval of the sweep stays the same.
    const double end = (voice.m_dEndFrequency < 0.0 ? voice.m_dFrequency : voice.m_dEndFrequency) * pitch;
    std::vector<double> out(frames);
    cFilter high(voice.m_HighPass, cFilter::HIGH, rate, frames);
    cFilter low(voice.m_LowPass, cFilter::LOW, rate, frames);
    cFilter band(voice.m_BandPass, cFilter::BAND, rate, frames);
    const double drive = voice.m_dDrive > 0.0 ? 1.0 + voice.m_dDrive : 0.0;
    // Scales the curve so that an input of 1 still comes out as 1. With drive 1 the factor is 2:
    // an input of 0.5 becomes tanh(1) / tanh(2), about 0.79, so quiet parts gain more than loud
    // ones.
    const double driveNorm = drive > 0.0 ? 1.0 / std::tanh(drive) : 1.0;
    // Density is the average number of clicks a second, turned into a chance per frame.
    const double crackleChance = voice.m_dDensity / rate;
    // Each click falls to 1/e in 1.5 ms, about 66 frames at 44100, whatever the rate.
    const double crackleFall = std::exp(-1.0 / (0.0015 * rate));
    double phase = 0.0, fmPhase = 0.0, vibPhase = 0.0, tremPhase = 0.0;
    // A negative target keeps the rate steady; otherwise it glides in a straight line over the
    // whole tone.
    auto rateAt = [](const sModulation& m, double along) {
        return m.m_dRateTo < 0.0 ? m.m_dRate : m.m_dRate + (m.m_dRateTo - m.m_dRate) * along;
    };
    double pink0 = 0.0, pink1 = 0.0, pink2 = 0.0, brown = 0.0, crackle = 0.0;
    uint32_t noise = seed;
    // The clicks draw from a stream of their own, so their timing does not use up values of the
    // noise they are filled with.
    uint32_t events = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double along = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
        // An exponential sweep needs both ends above zero, else it falls back to the linear one.
        // From 220 to 880 Hz the middle is 440 when exponential and 550 when linear.
        double frequency = voice.m_bExpSweep && start > 0.0 && end > 0.0 ? start * std::pow(end / start, along)
                                                                         : start + (end - start) * along;
        if (voice.m_Vibrato.IsOn()) {
            // Depth is a share of the frequency: 0.02 moves 440 Hz between 431.2 and 448.8. A
            // depth above 1 can make it negative, and the phase then runs backwards.
            frequency *= 1.0 + voice.m_Vibrato.m_dDepth * Lfo(voice.m_Vibrato, vibPhase);
            vibPhase += rateAt(voice.m_Vibrato, along) / rate;
        }
        double at = phase;
        if (voice.m_dFmRatio > 0.0) {
            double index = voice.m_dFmIndex;
            if (voice.m_dFmDecay > 0.0)
                index *= std::exp(-kSixtyDecibels * t / voice.m_dFmDecay);
            // The index is in radians, hence the division: an index of 2 shifts the phase by at
            // most 0.318 of a cycle. The shift goes into at and not into phase, so it does not
            // build up.
            at += index * std::sin(kTwoPi * fmPhase) / kTwoPi;
            // The modulator follows the swept and vibrated frequency, which keeps its ratio to the
            // note and so the timbre.
            fmPhase += voice.m_dFmRatio * frequency / rate;
            fmPhase -= std::floor(fmPhase);
        }
        const double frac = at - std::floor(at);
        const double dt = frequency / rate;
        double v = 0.0;
        switch (voice.m_eWave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * frac);
            break;
        case Wave::Square: {
            const double w = voice.m_dWidth;
            // The wave rises at phase 0 and falls at the width. This smooths the rising edge; the
            // next lines move the falling edge to 0 and take the same curve off. With width 0.25 a
            // phase of 0.25 becomes 1.0, then 0.
            v = (frac < w ? 1.0 : -1.0) + PolyBlep(frac, dt);
            const double shifted = frac + 1.0 - w;
            v -= PolyBlep(shifted - std::floor(shifted), dt);
            break;
        }
        case Wave::Triangle:
            // Has corners but no jump, so it needs no smoothing.
            v = frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac;
            break;
        case Wave::Saw:
            v = 2.0 * frac - 1.0 - PolyBlep(frac, dt);
            break;
        case Wave::Noise:
        case Wave::Pink:
        case Wave::Brown:
        case Wave::Crackle: {
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits, 0 to 16777215, mapped onto -1 to 1.
            const double white = static_cast<double>(noise >> 8) / 8388607.5 - 1.0;
            if (voice.m_eWave == Wave::Noise) {
                v = white;
            } else if (voice.m_eWave == Wave::Pink) {
                // Three running averages with long, middle and short memory, plus some raw white,
                // add up to roughly pink noise's fall of 3 dB an octave. The last factor brings
                // the sum down in level.
                pink0 = 0.99765 * pink0 + white * 0.0990460;
                pink1 = 0.96300 * pink1 + white * 0.2965164;
                pink2 = 0.57000 * pink2 + white * 1.0526913;
                v = (pink0 + pink1 + pink2 + white * 0.1848) * 0.25;
            } else if (voice.m_eWave == Wave::Brown) {
                // Adds up the white noise; the division lets the sum leak, so it cannot drift
                // outside -1 to 1. The sum is usually small, hence the gain after it.
                brown = (brown + 0.02 * white) / 1.02;
                v = brown * 3.5;
            } else {
                if (UnitRandom(events) < crackleChance)
                    crackle = std::max(crackle, 0.3 + 0.7 * UnitRandom(events));
                v = crackle * white;
                crackle *= crackleFall;
            }
            break;
        }
        }
        phase += frequency / rate;
        // The filters are in series and come before the drive, so the drive distorts what they let
        // through.
        if (voice.m_HighPass.IsOn())
            v = high.Step(v, i);
        if (voice.m_LowPass.IsOn())
            v = low.Step(v, i);
        if (voice.m_BandPass.IsOn())
            v = band.Step(v, i);
        if (drive > 0.0)
            v = std::tanh(v * drive) * driveNorm;
        // Applied after filters and drive, so a fade changes the loudness and not the amount of
        // distortion.
        double e = Envelope(voice, seconds, t);
        if (voice.m_Tremolo.IsOn()) {
            // At the top of the wave the level is unchanged and at the bottom it is 1 - depth: 0.4
            // swings between 1 and 0.6. A negative depth raises the level instead.
            e *= 1.0 - voice.m_Tremolo.m_dDepth * 0.5 * (1.0 - Lfo(voice.m_Tremolo, tremPhase));
            tremPhase += rateAt(voice.m_Tremolo, along) / rate;
        }
        out[i] = v * voice.m_dAmplitude * e;
    }
    return out;
}

} // namespace

// Advances state in place and returns 0 up to but not including 1, from 24 bits divided by 2 to
// the 24th. Every draw moves the stream, so adding or reordering draws changes the sounds that use
// it.
double UnitRandom(uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return static_cast<double>(state >> 8) / 16777216.0;
}

std::vector<double> RenderStrike(const sVoice& voice, int rate, double seconds, int strike) {
    // Strike 0 renders with the voice's own seed and later ones with shifted seeds, so repeats
    // differ yet come out the same in every run. The sums may wrap, as unsigned values do. The
    // jitter draws have their own stream, apart from the noise.
    uint32_t draws = voice.m_uSeed * 40503u + static_cast<uint32_t>(strike) * 7919u + 17u;
    const uint32_t seed = voice.m_uSeed + static_cast<uint32_t>(strike) * 7919u;
    // Jitter 0.1 gives a factor from 0.9 to 1.1. This draw comes before the one for the level and
    // is skipped when jitter is 0.
    const double pitch = voice.m_dJitter > 0.0 ? 1.0 + voice.m_dJitter * (2.0 * UnitRandom(draws) - 1.0) : 1.0;
    // Only ever lowers the level: 0.3 gives more than 0.7 and up to 1.
    const double level = voice.m_dAmpJitter > 0.0 ? 1.0 - voice.m_dAmpJitter * UnitRandom(draws) : 1.0;
    std::vector<double> out;
    if (voice.m_vNotes.empty()) {
        out = RenderTone(voice, rate, seconds, seed, pitch);
    } else {
        // Pitch and level are drawn once for the strike, so a tune keeps its intervals. Each note
        // has its own length, which replaces seconds, and starts its envelope, filters and noise
        // afresh.
        for (const std::pair<double, double>& note : voice.m_vNotes) {
            sVoice one = voice;
            one.m_dFrequency = note.first;
            one.m_dEndFrequency = -1.0;
            std::vector<double> part = RenderTone(one, rate, note.second, seed, pitch);
            // A rest is silence of the note's length.
            if (note.first <= 0.0)
                std::fill(part.begin(), part.end(), 0.0);
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    if (level != 1.0)
        for (double& s : out)
            s *= level;
    return out;
}

bool ParseVoiceKey(const std::string& key, const std::string& value, sVoice& voice, std::string& error) {
    const std::string field = key + "=" + value;
    // Returns false so that it can end a return statement: "parse || bad(...)" is true, or false
    // with the message set.
    auto bad = [&](const char* what) {
        error = "'" + field + "' " + what;
        return false;
    };
    if (key == "wave")
        return ParseWave(value, voice.m_eWave) || bad("is no wave");
    if (key == "sweep") {
        if (value != "lin" && value != "exp")
            return bad("is neither lin nor exp");
        voice.m_bExpSweep = value == "exp";
        return true;
    }
    if (key == "notes") {
        voice.m_vNotes.clear();
        if (!ParsePoints(value, 20000.0, 600.0, false, voice.m_vNotes))
            return bad("is not HZ:SECONDS,...");
        // ParsePoints lets a second number of 0 pass, which an envelope level needs but a note's
        // length must not have.
        for (const std::pair<double, double>& note : voice.m_vNotes)
            if (note.second <= 0.0)
                return bad("is not HZ:SECONDS,...");
        return true;
    }
    if (key == "env")
        return ParsePoints(value, 600.0, 1.0, true, voice.m_vEnvelope) || bad("is not SECONDS:LEVEL,... in time order");
    if (key == "vib")
        return ParseModulation(value, 2.0, voice.m_Vibrato) || bad("is not RATE:DEPTH[:SHAPE]");
    if (key == "trem")
        return ParseModulation(value, 1.0, voice.m_Tremolo) || bad("is not RATE:DEPTH[:SHAPE]");
    if (key == "vibto" || key == "tremto") {
        sModulation& m = key == "vibto" ? voice.m_Vibrato : voice.m_Tremolo;
        return ParseNumber(value, 0.0, 1000.0, m.m_dRateTo) || bad("is no rate from 0 to 1000 Hz");
    }
    if (key == "fm") {
        std::vector<std::string> parts;
        if (!ParseList(value, 2, 0, parts) || !ParseNumber(parts[0], 0.0, 64.0, voice.m_dFmRatio) ||
            !ParseNumber(parts[1], 0.0, 100.0, voice.m_dFmIndex))
            return bad("is not RATIO:INDEX");
        return true;
    }
    if (key == "seed") {
        double v = 0.0;
        // Checked before the conversion, which is undefined outside the
        // target's range.
        if (!ParseNumber(value, 0.0, 4294967295.0, v))
            return error = "a value is out of range", false;
        voice.m_uSeed = static_cast<uint32_t>(v);
        return true;
    }
    if (key == "count") {
        double v = 0.0;
        // Whole numbers only: 2.5 is refused, not cut down to 2.
        if (!ParseNumber(value, 1.0, 10000.0, v) || v != std::floor(v))
            return error = "a value is out of range", false;
        voice.m_iCount = static_cast<int>(v);
        return true;
    }
    struct sNumberKey {
        const char* m_pKey;
        double sVoice::*m_pField;
        double m_dLo, m_dHi;
    };
    // One row for each plain number: key, field, lowest and highest value. The limits guard the
    // rendering: width stays off 0 and 1 so that a square keeps both edges, and jitter up to 0.9
    // keeps the pitch factor at 0.1 or more.
    static const sNumberKey kNumbers[] = {
        {"freq", &sVoice::m_dFrequency, 0.0, 20000.0},
        {"to", &sVoice::m_dEndFrequency, 0.0, 20000.0},
        {"width", &sVoice::m_dWidth, 0.01, 0.99},
        {"amp", &sVoice::m_dAmplitude, 0.0, 1.0},
        {"attack", &sVoice::m_dAttack, 0.0, 600.0},
        {"release", &sVoice::m_dRelease, 0.0, 600.0},
        {"decay", &sVoice::m_dDecay, 0.0, 600.0},
        {"sustain", &sVoice::m_dSustain, 0.0, 1.0},
        {"pan", &sVoice::m_dPan, -1.0, 1.0},
        {"fmdecay", &sVoice::m_dFmDecay, 0.0, 600.0},
        {"density", &sVoice::m_dDensity, 0.0, 44100.0},
        {"drive", &sVoice::m_dDrive, 0.0, 100.0},
        {"at", &sVoice::m_dStart, 0.0, 600.0},
        {"seconds", &sVoice::m_dSeconds, 0.0001, 600.0},
        {"every", &sVoice::m_dEvery, 0.0, 600.0},
        {"jitter", &sVoice::m_dJitter, 0.0, 0.9},
        {"scatter", &sVoice::m_dScatter, 0.0, 1.0},
        {"ampjitter", &sVoice::m_dAmpJitter, 0.0, 1.0},
    };
    struct sFilterKey {
        const char* m_pKey;
        sFilter sVoice::*m_pFilter;
        double sFilter::*m_pField;
        double m_dLo, m_dHi;
    };
    // The same idea with two steps, first the filter and then its field. Frequencies from 1 Hz
    // keep the sweep's ratio defined, and a Q of at least 0.1 keeps its inverse finite.
    static const sFilterKey kFilters[] = {
        {"lp", &sVoice::m_LowPass, &sFilter::m_dFrom, 1.0, 22000.0},
        {"lpto", &sVoice::m_LowPass, &sFilter::m_dTo, 1.0, 22000.0},
        {"lpq", &sVoice::m_LowPass, &sFilter::m_dQ, 0.1, 50.0},
        {"hp", &sVoice::m_HighPass, &sFilter::m_dFrom, 1.0, 22000.0},
        {"hpto", &sVoice::m_HighPass, &sFilter::m_dTo, 1.0, 22000.0},
        {"hpq", &sVoice::m_HighPass, &sFilter::m_dQ, 0.1, 50.0},
        {"bp", &sVoice::m_BandPass, &sFilter::m_dFrom, 1.0, 22000.0},
        {"bpto", &sVoice::m_BandPass, &sFilter::m_dTo, 1.0, 22000.0},
        {"bpq", &sVoice::m_BandPass, &sFilter::m_dQ, 0.1, 50.0},
    };
    // The number into its field once it is read and within its range.
    auto assign = [&](double& into, double lo, double hi) {
        double v = 0.0;
        if (!tools::ParseDouble(value, v))
            return bad("has no number");
        if (!(v >= lo && v <= hi))
            return error = "a value is out of range", false;
        into = v;
        return true;
    };
    // Reached only by keys not handled above. A key that is in neither table ends as unknown, with
    // the voice unchanged.
    for (const sNumberKey& entry : kNumbers)
        if (key == entry.m_pKey)
            return assign(voice.*entry.m_pField, entry.m_dLo, entry.m_dHi);
    for (const sFilterKey& entry : kFilters)
        if (key == entry.m_pKey)
            return assign((voice.*entry.m_pFilter).*entry.m_pField, entry.m_dLo, entry.m_dHi);
    error = "unknown key '" + key + "'";
    return false;
}

} // namespace soundmake
