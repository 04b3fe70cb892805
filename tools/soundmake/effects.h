#pragma once

#include <string>
#include <vector>

// What works on a whole mix: a room's reverberation, the wrap of a loop and
// the final level.
namespace soundmake {

// Adds a reverberation of the interleaved frames: mix 0 (dry) to 1, room
// 0.1 (small) to 1 (a hall). A loop is run through twice and the second
// pass kept, so that the tail at its end rings on into its start.
void ApplyReverb(std::vector<double>& frames, int channels, int rate, double mix, double room, bool loop);

// Adds a strike into a loop of frames, starting at frame first: frames
// beyond the loop's end wrap round to its start; a strike longer than the
// loop is cross-faded over its excess, so that the seam does not jump:
// linearly when the strike repeats itself (a tone of whole periods), at
// equal power when it does not (noise).
void AddToLoop(std::vector<double>& loop, int channels, const std::vector<double>& strike, size_t first, double left,
               double right, bool periodic);

// The interleaved frames as floats, scaled so that their peak is peak (0
// keeps the level). False with a message when the result would clip.
bool FinishMix(const std::vector<double>& frames, double peak, std::vector<float>& out, std::string& error);

} // namespace soundmake
