#pragma once

#include <SDL.h>

#include <string>
#include <thread>

#include "platform/audio/audio_output.h"

namespace plat {

// An SDL audio device at 44.1 kHz, stereo float, whose thread pulls frames
// from the mixer. SDL converts when the device wants another format.
class cSdlAudioOutput : public cAudioOutput {
public:
    cSdlAudioOutput() = default;
    ~cSdlAudioOutput() override;
    cSdlAudioOutput(const cSdlAudioOutput&) = delete;
    cSdlAudioOutput& operator=(const cSdlAudioOutput&) = delete;

    bool Open(std::string& reason) override;
    void Close() override;
    void BeginClose() override;
    std::string Name() const override;

private:
    // Closes the device handed over by BeginClose: SDL plays out two more
    // buffers (about 46 ms) before the call returns.
    std::thread m_Closer;
    SDL_AudioDeviceID m_uDevice = 0;
    bool m_bSubsystem = false;
    std::string m_sDriver;
};

} // namespace plat
