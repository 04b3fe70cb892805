/*
 * Works on mixes held as interleaved doubles: adds a room's echo, lays single-channel strikes into
 * a loop, and turns the finished mix into floats. Loops get special care in the first two, so that
 * what rings past the end carries on at the start. FinishMix belongs last, because it sets or
 * checks the final peak, which either of the other steps can change.
 */
#include "tools/soundmake/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundmake {

namespace {

const double kHalfPi = 1.5707963267948966;

// A feedback comb with a damped loop, and an all-pass: the parts of a
// small room.
class cComb {
public:
    // At least one sample, since Step indexes the buffer and takes the position modulo its size.
    explicit cComb(size_t length) : m_vBuffer(std::max<size_t>(length, 1), 0.0) {}
    double Step(double in, double feedback, double damping) {
        const double out = m_vBuffer[m_uPos];
        // A one-pole low-pass in the feedback path, so high tones die away sooner than low ones
        // with each round.
        m_dStore = out * (1.0 - damping) + m_dStore * damping;
        m_vBuffer[m_uPos] = in + m_dStore * feedback;
        m_uPos = (m_uPos + 1) % m_vBuffer.size();
        return out;
    }

private:
    std::vector<double> m_vBuffer;
    size_t m_uPos = 0;
    double m_dStore = 0.0;
};

class cAllPass {
public:
    explicit cAllPass(size_t length) : m_vBuffer(std::max<size_t>(length, 1), 0.0) {}
    // Half of what was buffered goes back in, so a single 1 comes out as -1 at once, then 1, 0.5,
    // 0.25 and so on, one buffer length apart.
    double Step(double in) {
        const double buffered = m_vBuffer[m_uPos];
        m_vBuffer[m_uPos] = in + buffered * 0.5;
        m_uPos = (m_uPos + 1) % m_vBuffer.size();
        return buffered - in;
    }

private:
    std::vector<double> m_vBuffer;
    size_t m_uPos = 0;
};

// One channel's room; the right channel's delays are a little longer, so
// that the two sides differ.
class cRoom {
public:
    cRoom(int rate, double room, int side) {
        static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
        static const int kAllPasses[] = {556, 441};
        // The delays are counted in samples at 44100 Hz and keep their time at other rates. With
        // room 0.5 at 44100 Hz the scale is 1, and the first comb is 1116 long on side 0 and 1139
        // on side 1.
        const double scale = (0.5 + room) * rate / 44100.0;
        for (int length : kCombs)
            m_vCombs.emplace_back(static_cast<size_t>((length + 23 * side) * scale));
        for (int length : kAllPasses)
            m_vAllPasses.emplace_back(static_cast<size_t>((length + 23 * side) * scale));
        // Runs from 0.72 for room 0 to 0.96 for room 1. It has to stay below 1, or the combs would
        // never die away.
        m_dFeedback = 0.72 + 0.24 * room;
    }
    // The combs run side by side and are summed, then the all-passes follow one another. The small
    // input gain makes up for six ringing combs adding together.
    double Step(double in) {
        double out = 0.0;
        for (cComb& comb : m_vCombs)
            out += comb.Step(in * 0.03, m_dFeedback, 0.35);
        for (cAllPass& pass : m_vAllPasses)
            out = pass.Step(out);
        return out;
    }

private:
    std::vector<cComb> m_vCombs;
    std::vector<cAllPass> m_vAllPasses;
    double m_dFeedback;
};

} // namespace

// The dry sound keeps its full level and the echo is added on top, so the peak may rise. A
// one-shot grows longer, while a loop keeps its length.
void ApplyReverb(std::vector<double>& frames, int channels, int rate, double mix, double room, bool loop) {
    if (mix <= 0.0 || frames.empty())
        return;
    const size_t count = frames.size() / static_cast<size_t>(channels);
    if (!loop) {
        // Room for the tail, which fades out at its very end.
        const size_t tail = static_cast<size_t>((0.4 + 1.6 * room) * rate);
        // With room 0.5 at 44100 Hz the tail is 1.2 s, or 52920 frames of silence for the echo to
        // ring into.
        frames.resize((count + tail) * static_cast<size_t>(channels), 0.0);
    }
    const size_t total = frames.size() / static_cast<size_t>(channels);
    const std::vector<double> dry = frames;
    for (int c = 0; c < channels; ++c) {
        // A fresh room for each channel, so no echo leaks from one to the next.
        cRoom chamber(rate, room, c);
        // A loop rings through once before the pass that is kept.
        if (loop)
            for (size_t i = 0; i < total; ++i)
                chamber.Step(dry[i * channels + c]);
        for (size_t i = 0; i < total; ++i) {
            const size_t at = i * static_cast<size_t>(channels) + static_cast<size_t>(c);
            frames[at] = dry[at] + mix * chamber.Step(dry[at]);
        }
    }
    if (!loop) {
        // Counted back from the end: the last frame is multiplied by 0 and earlier ones by
        // steadily more, over 50 ms or the whole sound if that is shorter.
        const size_t fade = std::min<size_t>(total, static_cast<size_t>(0.05 * rate));
        for (size_t i = 0; i < fade; ++i)
            for (int c = 0; c < channels; ++c)
                frames[(total - 1 - i) * channels + c] *= static_cast<double>(i) / static_cast<double>(fade);
    }
}

// Adds to what the loop already holds, so strikes can be laid over one another in turn. The strike
// has one channel, and first is a frame, not a sample index.
void AddToLoop(std::vector<double>& loop, int channels, const std::vector<double>& strike, size_t first, double left,
               double right, bool periodic) {
    const size_t length = loop.size() / static_cast<size_t>(channels);
    if (length == 0)
        return;
    std::vector<double> folded;
    const std::vector<double>* source = &strike;
    if (strike.size() > length) {
        folded.assign(strike.begin(), strike.begin() + static_cast<std::ptrdiff_t>(length));
        // What overruns the loop is blended into its beginning, for one loop length at most;
        // anything of the strike beyond two lengths is dropped.
        const size_t excess = std::min(strike.size() - length, length);
        for (size_t p = 0; p < excess; ++p) {
            // The overrun leads at the start, so the sound runs on smoothly from the last frame.
            // With a loop of 1000 and a strike of 1200, periodic, frame 0 is 0.9975 of
            // strike[1000] plus 0.0025 of strike[0], and frames from 200 on are unchanged.
            const double along = (static_cast<double>(p) + 0.5) / static_cast<double>(excess);
            // Periodic stretches match, so gains that sum to 1 keep their level. Otherwise the
            // squares sum to 1, which holds the power of unrelated sounds: both gains are 0.71
            // halfway.
            const double in = periodic ? along : std::sin(kHalfPi * along);
            const double out = periodic ? 1.0 - along : std::cos(kHalfPi * along);
            folded[p] = strike[p] * in + strike[length + p] * out;
        }
        source = &folded;
    }
    for (size_t j = 0; j < source->size(); ++j) {
        // The source is never longer than the loop by now, so the wrap reaches each frame at most
        // once. In a loop of 1000, first 900 and j 150 land on 50.
        const size_t at = (first + j) % length;
        if (channels == 1) {
            loop[at] += (*source)[j] * left;
        } else {
            loop[2 * at] += (*source)[j] * left;
            loop[2 * at + 1] += (*source)[j] * right;
        }
    }
}

// A positive peak scales the mix up or down to it: a top of 1.5 and a peak of 0.9 give 0.6.
// Without one the mix keeps its level and fails above 1, leaving out untouched. Silence is passed
// through unscaled, which avoids dividing by zero.
bool FinishMix(const std::vector<double>& frames, double peak, std::vector<float>& out, std::string& error) {
    double top = 0.0;
    for (double s : frames)
        top = std::max(top, std::fabs(s));
    double scale = 1.0;
    if (peak > 0.0 && top > 0.0)
        scale = peak / top;
    else if (top > 1.0) {
        char text[96];
        std::snprintf(text, sizeof text, "the mix peaks at %.2f and would clip; lower its amp or give a peak", top);
        error = text;
        return false;
    }
    out.resize(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        out[i] = static_cast<float>(frames[i] * scale);
    return true;
}

} // namespace soundmake
