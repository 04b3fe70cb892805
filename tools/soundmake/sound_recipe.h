#pragma once

#include <string>
#include <vector>

#include "tools/soundmake/voice.h"

// A sound of the recipe: one line, "name key=value ... | key=value ... | ...".
// The words before the first "|" hold the sound's own keys (rate, channels,
// quality, seconds, loop, peak, reverb, room) and may hold a first voice;
// each "|" starts another voice, summed with the others.
namespace soundmake {

struct sSound {
    std::string m_sName;
    int m_iRate = 44100;
    int m_iChannels = 1;
    double m_dQuality = 0.4;  // the encoder's quality, -0.1 to 1
    double m_dSeconds = -1.0; // negative: as long as its voices
    bool m_bLoop = false;     // the end runs on into the start without a seam
    double m_dPeak = 0.0;     // the peak the mix is scaled to; 0 keeps its level
    double m_dReverb = 0.0;   // 0 dry to 1
    double m_dRoom = 0.5;     // 0.1 small to 1 a hall
    std::vector<sVoice> m_vVoices;
};

// False with a message on a line that cannot be read.
bool ParseSoundLine(const std::string& line, sSound& sound, std::string& error);

// Interleaved samples, -1 to 1; false with a message when the sound would
// last more than 600 seconds or the mix would clip.
bool Synthesize(const sSound& sound, std::vector<float>& samples, std::string& error);

// A sound-level key ("rate", "loop", ...) into the sound; false with a
// message for a value out of range. known tells whether it was one.
bool ParseSoundKey(const std::string& key, const std::string& value, sSound& sound, bool& known, std::string& error);

// Whether a name can stand as a file name of the data folder.
bool IsFileName(const std::string& name);

} // namespace soundmake
