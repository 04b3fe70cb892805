#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One voice of a synthetic sound: an oscillator or a noise source, its pitch
// sweep, vibrato and frequency modulation, a chain of filters, a drive, an
// envelope and a tremolo; repeated at a period when asked. Sounds and music
// are sums of such voices. Its keys in a recipe:
//   wave=sine|square|triangle|saw|noise|pink|brown|crackle  density=CLICKS/S
//   freq=HZ to=HZ sweep=lin|exp width=SHARE (a square's)   notes=HZ:S,...
//   amp=PEAK attack=S decay=S sustain=LEVEL release=S env=S:LEVEL,...
//   vib=RATE:DEPTH[:SHAPE] vibto=RATE trem=RATE:DEPTH[:SHAPE] tremto=RATE
//   fm=RATIO:INDEX fmdecay=S drive=AMOUNT pan=-1..1 seed=N
//   lp=HZ lpto=HZ lpq=Q, hp=.. hpto=.. hpq=.., bp=.. bpto=.. bpq=..
//   at=S seconds=S count=N every=S jitter=SHARE scatter=SHARE ampjitter=SHARE
namespace soundmake {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Pink, Brown, Crackle };
enum class Shape { Sine, Square, Triangle };

// A slow modulation: rate in Hz (sweeping linearly to m_dRateTo over the
// strike when that is not negative), depth (a share of the frequency for a
// vibrato, of the level for a tremolo), shape.
struct sModulation {
    double m_dRate = 0.0;
    double m_dRateTo = -1.0;
    double m_dDepth = 0.0;
    Shape m_eShape = Shape::Sine;
    bool IsOn() const { return m_dRate > 0.0 && m_dDepth != 0.0; }
};

// A two-pole filter whose cutoff may sweep (exponentially) from m_dFrom to
// m_dTo over the voice; 0 Hz is off.
struct sFilter {
    double m_dFrom = 0.0;
    double m_dTo = -1.0; // negative keeps m_dFrom
    double m_dQ = 0.707;
    bool IsOn() const { return m_dFrom > 0.0; }
};

struct sVoice {
    Wave m_eWave = Wave::Sine;
    double m_dFrequency = 440.0;   // Hz at the start
    double m_dEndFrequency = -1.0; // Hz at the end; negative keeps the start
    bool m_bExpSweep = false;      // the sweep even in pitch rather than in Hz
    double m_dWidth = 0.5;         // a square's share of the period spent high
    double m_dAmplitude = 0.5;     // peak, 0 to 1
    double m_dAttack = 0.0;        // seconds of the linear rise
    double m_dRelease = 0.0;       // seconds of the linear fall at the end
    double m_dDecay = 0.0;         // seconds in which the level falls 60 dB towards the sustain
    double m_dSustain = 0.0;       // the level the decay falls to, 0 to 1
    // Breakpoints (seconds, level) of a free envelope, straight lines between
    // them; multiplies the rest.
    std::vector<std::pair<double, double>> m_vEnvelope;
    double m_dPan = 0.0; // stereo only: -1 left, 1 right
    uint32_t m_uSeed = 1;
    sModulation m_Vibrato;
    sModulation m_Tremolo;
    double m_dFmRatio = 0.0;   // modulator frequency over the carrier's; 0 is off
    double m_dFmIndex = 0.0;   // peak phase deviation in radians
    double m_dFmDecay = 0.0;   // seconds in which the index falls 60 dB; 0 keeps it
    double m_dDensity = 200.0; // crackle: clicks per second
    sFilter m_HighPass, m_LowPass, m_BandPass;
    double m_dDrive = 0.0;     // 0 is clean; more saturates (tanh)
    double m_dStart = 0.0;     // seconds into the sound
    double m_dSeconds = -1.0;  // length of one strike; negative: to the sound's end
    int m_iCount = 1;          // strikes
    double m_dEvery = 0.0;     // seconds between strikes
    double m_dJitter = 0.0;    // each strike's pitch off by up to this share, at random
    double m_dScatter = 0.0;   // each strike's time off by up to this share of the period
    double m_dAmpJitter = 0.0; // each strike's level down by up to this share
    // Frequency and length of each note of a tune (0 Hz a rest); empty for
    // one tone. The voice's length is then their sum.
    std::vector<std::pair<double, double>> m_vNotes;
};

// One "key=value" word of a voice: false with a message for a key it does
// not know or a value that cannot be read or is out of range.
bool ParseVoiceKey(const std::string& key, const std::string& value, sVoice& voice, std::string& error);

// The samples of one strike of the voice, mono, of that many seconds; the
// strike's index picks its noise and its jitters.
std::vector<double> RenderStrike(const sVoice& voice, int rate, double seconds, int strike);

// A number from the voice's random stream, 0 to 1.
double UnitRandom(uint32_t& state);

} // namespace soundmake
