#include "platform/audio/sdl/sdl_output.h"

#include <system_error>

#include <alsa/asoundlib.h>

#include "platform/audio/audio.h"

namespace plat {

namespace {

constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));

void SDLCALL Pull(void*, Uint8* stream, int length) {
    AudioRenderFrames(reinterpret_cast<float*>(stream), static_cast<size_t>(length / kBytesPerFrame));
}

// ALSA prints its own errors on the terminal (a dozen lines on a machine
// without a sound card) before SDL gives up on it; the program says once in
// its log that there is no sound device instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

cSdlAudioOutput::~cSdlAudioOutput() { Close(); }

bool cSdlAudioOutput::Open(std::string& reason) {
    // SDL loads the same library: the handler holds for its calls too.
    snd_lib_error_set_handler(&QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    m_bSubsystem = true;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = static_cast<int>(kAudioRate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 12 ms a buffer: SDL plays two more buffers when the device
    // closes, and the program's exit waits for that.
    want.samples = 512;
    want.callback = &Pull;
    SDL_AudioSpec have;
    m_uDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_uDevice == 0) {
        reason = SDL_GetError();
        Close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_sDriver = driver ? driver : "";
    // The device runs from now on; the global pause is the mixer's silence.
    SDL_PauseAudioDevice(m_uDevice, 0);
    return true;
}

void cSdlAudioOutput::BeginClose() {
    if (!m_uDevice || m_Closer.joinable())
        return;
    const SDL_AudioDeviceID device = m_uDevice;
    m_uDevice = 0;
    try {
        m_Closer = std::thread([device] { SDL_CloseAudioDevice(device); });
    } catch (const std::system_error&) {
        SDL_CloseAudioDevice(device);
    }
}

void cSdlAudioOutput::Close() {
    if (m_Closer.joinable())
        m_Closer.join();
    if (m_uDevice) {
        SDL_CloseAudioDevice(m_uDevice);
        m_uDevice = 0;
    }
    if (m_bSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_bSubsystem = false;
    }
}

std::string cSdlAudioOutput::Name() const { return "sdl (" + m_sDriver + ")"; }

} // namespace plat
