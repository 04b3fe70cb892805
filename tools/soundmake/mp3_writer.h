#pragma once

#include <cstdint>
#include <string>
#include <vector>

// MP3 through libmp3lame, in memory, for the soundtrack's files that the
// extra content copies out for the player: constant bit rate, no tag, so
// that the same samples give the same bytes.
namespace soundmake {

// samples: interleaved, -1 to 1, one or two channels. False with a message
// when the encoder refuses.
bool EncodeMp3(const std::vector<float>& samples, int channels, int rate, int kbps, std::vector<uint8_t>& out,
               std::string& error);

} // namespace soundmake
