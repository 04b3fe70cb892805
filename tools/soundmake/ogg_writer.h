#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Ogg Vorbis through libvorbisenc, in memory. The same samples, settings and
// serial number give the same bytes.
namespace soundmake {

// samples: interleaved, -1 to 1. False with a message when the encoder
// refuses the settings.
bool EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, double quality, uint32_t serial,
                     std::vector<uint8_t>& out, std::string& error);

// The stream serial number of a sound: a hash of its name.
uint32_t SerialOf(const std::string& name);

} // namespace soundmake
