/*
 * Decodes an Ogg Vorbis file held in memory into interleaved floats, and reduces such samples to
 * one report of figures. The decoder reaches the bytes through three small callbacks that share a
 * read position. The analysis takes peak and RMS from all channels, then folds them into one mono
 * signal on which the edges, seam, spectrum, pitch, pulse and level spread are measured. Stages
 * that find too little sound leave their fields at the report's defaults, so a short or silent
 * sound still gives a report.
 */
#include "tools/soundmake/analysis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>

namespace soundmake {

namespace {

const double kTwoPi = 6.283185307179586;

// The floor joins the curve without a jump, as a level of 1e-10 is just -200 dB, and it keeps
// silence from giving minus infinity.
double Db(double level) { return level > 1e-10 ? 20.0 * std::log10(level) : -200.0; }

// Takes its own copy because nth_element reorders the values. The index is rounded down and held
// to the last one: of 10 values, a share of 0.1 picks the second smallest and 0.9 the largest. No
// values give 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0.0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// In-place radix-2 transform without scaling. The size has to be a power of two, since both the
// reordering and the doubling passes halve it evenly.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Here j runs through the bit-reversed values of i by carrying from the top bit down: for n =
    // 8, i = 1, 2, 3 gives j = 4, 2, 6.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j moves each pair once; without the test the second visit would
        // undo the first.
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into ones of len, with w turning by one
    // step per bin.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -kTwoPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The power spectrum of a Hann window of the signal from first.
std::vector<double> PowerSpectrum(const std::vector<double>& mono, size_t first, size_t size) {
    std::vector<std::complex<double>> a(size);
    for (size_t i = 0; i < size; ++i) {
        // Past the end the signal counts as zero, so a sound shorter than the window can still be
        // measured.
        const double s = first + i < mono.size() ? mono[first + i] : 0.0;
        a[i] = s * (0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(size)));
    }
    Fft(a);
    // The input is real, so the upper half of the spectrum only mirrors the lower. Bin k stands
    // for k * rate / size Hz.
    std::vector<double> power(size / 2);
    for (size_t k = 0; k < size / 2; ++k)
        power[k] = std::norm(a[k]);
    return power;
}

// Divides by the samples really read, so a window that runs over the end is not made quieter by
// the missing part.
double Rms(const std::vector<double>& mono, size_t first, size_t count) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = first; i < first + count && i < mono.size(); ++i, ++n)
        sum += mono[i] * mono[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Borrows the bytes, which have to outlive the open stream. The position never passes their end,
// so the subtraction in ReadMemory cannot wrap.
struct sMemory {
    const std::vector<uint8_t>* m_pBytes;
    size_t m_uPos;
};

// Follows fread: copies whole items only and returns how many, which is 0 at the end.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    sMemory* m = static_cast<sMemory*>(source);
    const size_t left = m->m_pBytes->size() - m->m_uPos;
    const size_t n = size ? std::min(left / size, count) : 0;
    if (n)
        std::memcpy(out, m->m_pBytes->data() + m->m_uPos, n * size);
    m->m_uPos += n * size;
    return n;
}

// Follows fseek. A target outside the bytes is refused and leaves the position alone, while the
// very end is allowed.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    sMemory* m = static_cast<sMemory*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->m_uPos)
                                                  : static_cast<ogg_int64_t>(m->m_pBytes->size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->m_pBytes->size()))
        return -1;
    m->m_uPos = static_cast<size_t>(to);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<sMemory*>(source)->m_uPos); }

} // namespace

bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, std::vector<float>& samples, int& channels, int& rate,
                     std::string& error) {
    sMemory memory{&bytes, 0};
    OggVorbis_File file;
    // There is no close callback, since the caller owns the bytes.
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
        error = "no Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    samples.clear();
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        // A gap in the data counts as damage as well as a read error. What was decoded up to there
        // stays in samples.
        if (n < 0) {
            ov_clear(&file);
            error = "a damaged Ogg Vorbis stream";
            return false;
        }
        if (n == 0)
            break;
        // The library hands out one array per channel; the loops interleave them frame by frame.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

sSignalReport AnalyseSignal(const std::vector<float>& samples, int channels, int rate) {
    sSignalReport r;
    // Incomplete frames at the end are not counted. Fewer than two frames allow no step between
    // samples, so the default report is returned.
    const size_t frames = channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    if (frames < 2 || rate <= 0)
        return r;
    r.m_dSeconds = static_cast<double>(frames) / rate;
    std::vector<double> mono(frames);
    double sum = 0.0, squares = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        double m = 0.0;
        for (int c = 0; c < channels; ++c) {
            const double s = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            // Peak and RMS use each channel's own samples, because opposite channels would cancel
            // in the mono mean.
            r.m_dPeak = std::max(r.m_dPeak, std::fabs(s));
            squares += s * s;
            m += s;
        }
        mono[i] = m / channels;
        sum += mono[i];
    }
    r.m_dRmsDb = Db(std::sqrt(squares / static_cast<double>(samples.size())));
    r.m_dDc = sum / static_cast<double>(frames);

    const size_t head = std::min<size_t>(frames, 4);
    for (size_t i = 0; i < head; ++i)
        r.m_dHeadLevel = std::max(r.m_dHeadLevel, std::fabs(mono[i]));
    // At 44100 Hz this is 89 frames; the added one keeps the tail from being empty at low rates.
    const size_t tail = std::min(frames, static_cast<size_t>(0.002 * rate) + 1);
    for (size_t i = 0; i < tail; ++i)
        r.m_dTailLevel = std::max(r.m_dTailLevel, std::fabs(mono[frames - 1 - i]));
    std::vector<double> steps(frames - 1);
    for (size_t i = 0; i + 1 < frames; ++i)
        steps[i] = std::fabs(mono[i + 1] - mono[i]);
    // A high percentile rather than the maximum, so a few lone jumps in a long sound do not hide a
    // bad seam. A constant signal gives 0 here and skips the division.
    const double typical = Percentile(steps, 0.999);
    r.m_dSeamStep = typical > 0.0 ? std::fabs(mono[0] - mono[frames - 1]) / typical : 0.0;
    // Half the frames at most, so that the two ends never overlap. A positive difference means the
    // end is louder than the start.
    const size_t side = std::min(frames / 2, static_cast<size_t>(0.05 * rate));
    r.m_dSeamLevelDb = Db(Rms(mono, frames - side, side)) - Db(Rms(mono, 0, side));

    // The spectrum, averaged over windows that hold sound.
    const size_t size = 4096;
    std::vector<double> power(size / 2, 0.0);
    std::vector<double> pitches;
    const double loudest = r.m_dPeak;
    // Windows overlap by half. The first is always taken; later ones only while more than half of
    // the window lies within the sound.
    for (size_t first = 0; first == 0 || first + size / 2 < frames; first += size / 2) {
        const std::vector<double> p = PowerSpectrum(mono, first, size);
        // Windows more than 40 dB below the peak add neither to the spectrum nor to the pitches,
        // so near silence does not pull the percentiles about.
        if (Rms(mono, first, size) < loudest * 0.01)
            continue;
        // Bin 0 is left out, or a constant offset could pass for the pitch. The pitch is no finer
        // than one bin, about 10.8 Hz at 44100 Hz.
        size_t best = 1;
        for (size_t k = 1; k < p.size(); ++k) {
            power[k] += p[k];
            if (p[k] > p[best])
                best = k;
        }
        pitches.push_back(static_cast<double>(best) * rate / static_cast<double>(size));
    }
    // The summed power is never divided by the number of windows, since only ratios are taken from
    // it.
    double total = 0.0, moment = 0.0, low = 0.0, high = 0.0;
    double chroma[12] = {};
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * rate / static_cast<double>(size);
        total += power[k];
        moment += power[k] * hz;
        if (hz < 250.0)
            low += power[k];
        if (hz > 4000.0)
            high += power[k];
        if (hz >= 60.0 && hz <= 2000.0) {
            // Rounds to the nearest semitone and drops the octave: 440 Hz gives 69 and 880 Hz
            // gives 81, both class 9.
            const int midi = static_cast<int>(std::lround(69.0 + 12.0 * std::log2(hz / 440.0)));
            chroma[((midi % 12) + 12) % 12] += power[k];
        }
    }
    if (total > 0.0) {
        r.m_dCentroid = moment / total;
        r.m_dLowShare = low / total;
        r.m_dHighShare = high / total;
    }
    const double strongest = *std::max_element(chroma, chroma + 12);
    for (double c : chroma)
        if (strongest > 0.0 && c >= 0.1 * strongest)
            ++r.m_iPitchClasses;
    r.m_dPitchLow = Percentile(pitches, 0.1);
    r.m_dPitchHigh = Percentile(pitches, 0.9);

    // The level over 20 ms every 5 ms, and how strongly it repeats itself.
    const size_t hop = static_cast<size_t>(0.005 * rate);
    std::vector<double> level;
    // Each value covers four hops and starts one hop after the last, which gives about 200 levels
    // a second.
    for (size_t first = 0; first + 4 * hop <= frames; first += hop)
        level.push_back(Rms(mono, first, 4 * hop));
    if (level.size() > 120) {
        // Less its own average over a quarter of a second either side, so
        // that a slow rise and fall is no pulse.
        std::vector<double> pulse(level.size());
        // Prefix sums: the sum of level from from up to, but not including, to is running[to] -
        // running[from], whatever the reach.
        std::vector<double> running(level.size() + 1, 0.0);
        for (size_t i = 0; i < level.size(); ++i)
            running[i + 1] = running[i] + level[i];
        const size_t reach = 50;
        double energy = 0.0;
        for (size_t i = 0; i < level.size(); ++i) {
            // Near the ends the average covers fewer levels, so it is divided by the real count.
            const size_t from = i > reach ? i - reach : 0, to = std::min(level.size(), i + reach + 1);
            pulse[i] = level[i] - (running[to] - running[from]) / static_cast<double>(to - from);
            energy += pulse[i] * pulse[i];
        }
        std::vector<double> correlation(102, 0.0);
        // Lags 4 and 101 are worked out only as neighbours for the peak test, which looks at lags
        // 5 to 100, or 40 down to 2 Hz.
        for (size_t lag = 4; lag <= 101 && lag < pulse.size() / 2; ++lag) {
            double c = 0.0;
            for (size_t i = 0; i + lag < pulse.size(); ++i)
                c += pulse[i] * pulse[i + lag];
            // Dividing by the energy at lag 0 keeps the value at 1 or below, whatever the
            // loudness.
            correlation[lag] = energy > 0.0 ? c / energy : 0.0;
        }
        // The strongest peak of the correlation, not a slope at the edge.
        for (size_t lag = 5; lag <= 100; ++lag)
            if (correlation[lag] >= correlation[lag - 1] && correlation[lag] >= correlation[lag + 1] &&
                correlation[lag] > r.m_dPulseStrength) {
                // The strength starts at 0, so negative peaks never count, and the shorter lag
                // wins a tie. A lag of 20 hops means 10 pulses a second.
                r.m_dPulseStrength = correlation[lag];
                r.m_dPulseRate = 200.0 / static_cast<double>(lag);
            }
    }
    std::vector<double> windows;
    const size_t window = static_cast<size_t>(0.25 * rate);
    // Only whole windows count; a rest shorter than 250 ms is left out. A silent window enters as
    // -200 dB and can widen the spread greatly.
    for (size_t first = 0; first + window <= frames; first += window)
        windows.push_back(Db(Rms(mono, first, window)));
    if (windows.size() >= 2)
        r.m_dLevelSpreadDb = Percentile(windows, 0.9) - Percentile(windows, 0.1);
    return r;
}

std::string FormatReport(const std::string& name, const sSignalReport& r) {
    char text[512];
    // The fixed widths line up the reports of several sounds in columns; a very long name is cut
    // off at the buffer's size. No newline is added.
    std::snprintf(text, sizeof text,
                  "%-26s %6.2fs peak %5.3f rms %6.1fdB edges %5.3f/%5.3f seam %5.2f %+5.1fdB centroid %6.0fHz "
                  "low %4.2f high %4.2f pitch %5.0f-%5.0fHz pulse %5.1fHz/%4.2f spread %4.1fdB classes %2i",
                  name.c_str(), r.m_dSeconds, r.m_dPeak, r.m_dRmsDb, r.m_dHeadLevel, r.m_dTailLevel, r.m_dSeamStep,
                  r.m_dSeamLevelDb, r.m_dCentroid, r.m_dLowShare, r.m_dHighShare, r.m_dPitchLow, r.m_dPitchHigh,
                  r.m_dPulseRate, r.m_dPulseStrength, r.m_dLevelSpreadDb, r.m_iPitchClasses);
    return text;
}

} // namespace soundmake
