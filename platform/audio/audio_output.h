#pragma once

#include <functional>
#include <memory>
#include <string>

// Where the mixer's frames go. An output either pulls frames on a thread of
// its own (the SDL device) or has none and mixes when told (the silent
// output). The output never holds the mixer's lock while it opens, starts or
// closes, so that a callback waiting for the lock cannot stall it.
namespace plat {

class cAudioOutput {
public:
    virtual ~cAudioOutput();
    // False with a reason when there is no such device.
    virtual bool Open(std::string& reason) = 0;
    virtual void Close() = 0;
    // Starts closing where that takes long (a device playing out its last
    // buffers), so that the rest of the program's end runs meanwhile; Close
    // finishes it. Frames may still be pulled until then.
    virtual void BeginClose() {}
    // "sdl (<driver>)" or "null".
    virtual std::string Name() const = 0;
    // Called with the mixer locked at the start of every call of the API.
    virtual void OnApiCall() {}
};

// Renders frames of 44.1 kHz interleaved stereo float; silence while no
// output is started. Takes the mixer's lock: for outputs with a thread.
void AudioRenderFrames(float* out, size_t frames);
// The same for a caller that already holds the lock (OnApiCall).
void AudioRenderFramesLocked(float* out, size_t frames);

// Tests: the output the next AudioInit opens for the default device, instead
// of choosing one (an empty function restores the choice).
void SetAudioOutputOverride(std::function<std::unique_ptr<cAudioOutput>()> factory);

} // namespace plat
