#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Measures of a sound as a signal, for checking what the recipes make
// without listening: its levels, its edges and loop seam, the shape of its
// spectrum, the pitch it moves through and the rate at which its level
// pulses.
namespace soundmake {

struct sSignalReport {
    double m_dSeconds = 0.0;
    double m_dPeak = 0.0;     // of the samples, 1 is full scale
    double m_dRmsDb = -200.0; // over the whole sound, dB of full scale
    double m_dDc = 0.0;       // mean of the samples
    // The largest of the first four samples and of the last 2 ms: a
    // one-shot that starts or stops away from zero clicks.
    double m_dHeadLevel = 0.0, m_dTailLevel = 0.0;
    // The step from the last sample to the first, over the 99.9th
    // percentile of the steps within the sound (a loop's seam under 1 is no
    // larger than its own steps), and the level difference in dB between the
    // last and the first 50 ms.
    double m_dSeamStep = 0.0, m_dSeamLevelDb = 0.0;
    // Of the averaged power spectrum: its centre of mass, and the shares
    // below 250 Hz and above 4 kHz.
    double m_dCentroid = 0.0, m_dLowShare = 0.0, m_dHighShare = 0.0;
    // The strongest frequency of each 46 ms window that holds sound, 10th
    // and 90th percentile over the windows.
    double m_dPitchLow = 0.0, m_dPitchHigh = 0.0;
    // The pulse of the level (2 to 40 Hz, seen through 20 ms windows) and
    // its strength, 0 to 1.
    double m_dPulseRate = 0.0, m_dPulseStrength = 0.0;
    // The spread in dB of the level over 250 ms windows (10th to 90th
    // percentile): small for a steady loop.
    double m_dLevelSpreadDb = 0.0;
    // Pitch classes (of 12) that hold at least a tenth of the strongest's
    // energy between 60 Hz and 2 kHz: a tune has several.
    int m_iPitchClasses = 0;
};

// Interleaved samples at a rate.
sSignalReport AnalyseSignal(const std::vector<float>& samples, int channels, int rate);

// An Ogg Vorbis file's samples; false with a message when it is none.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, std::vector<float>& samples, int& channels, int& rate,
                     std::string& error);

// One line of figures, for a person to read.
std::string FormatReport(const std::string& name, const sSignalReport& report);

} // namespace soundmake
