#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A short synthetic sound: one waveform with a linear pitch sweep and a
// linear attack and release; or a tune of such notes one after the other
// (notes=HZ:SECONDS,...; 0 Hz is a rest), each with the attack and release.
namespace soundmake {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct sTone {
    std::string m_sName;
    Wave m_eWave = Wave::Sine;
    double m_dFrequency = 440.0;   // Hz at the start
    double m_dEndFrequency = -1.0; // Hz at the end; negative keeps the start
    double m_dSeconds = 0.1;
    double m_dAmplitude = 0.5; // peak, 0 to 1
    double m_dAttack = 0.0;    // seconds
    double m_dRelease = 0.0;   // seconds
    int m_iRate = 44100;
    int m_iChannels = 1;
    double m_dPan = 0.0;     // stereo only: -1 left, 1 right
    double m_dQuality = 0.4; // the encoder's quality, -0.1 to 1
    uint32_t m_uSeed = 1;    // noise
    // Frequency and length of each note of a tune; empty for one tone.
    std::vector<std::pair<double, double>> m_vNotes;
};

// Interleaved samples, -1 to 1.
std::vector<float> Synthesize(const sTone& tone);

// One line of a recipe: "name key=value ...". False with a message on a
// line that cannot be read.
bool ParseToneLine(const std::string& line, sTone& tone, std::string& error);

} // namespace soundmake
