#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/messages.h"

// The sound library as the engine uses it: one output mixing samples,
// streams and module music in 44.1 kHz stereo float. Samples are decoded
// whole and played on channels of their own (a maximum per sample);
// a stream plays from the caller's memory, which must outlive it; a module
// keeps a copy of its data. Streams and modules are channels themselves.
//
// Every call fails cleanly on a handle that was freed (handles carry a
// generation) and records an error code for AudioErrorCode. Calls come from
// the main thread; a mutex guards them against the output's own thread.
//
// Samples' frames are decoded after their load (see AudioSampleLoad).
//
// Data: Ogg Vorbis. There is no tracker-module decoder: a module load of Ogg
// data decodes it as Vorbis, with order 0 as its start.
namespace plat {

// 0 is never a handle.
typedef uint32_t AudioHandle;

// AudioInit's device: the default output, or none at all (silent, with the
// test clock of audio_null.h).
constexpr int kAudioDefaultDevice = -1;
constexpr int kAudioNoDevice = 0;

// The mixer's rate; AudioInit's frequency is accepted and not used.
constexpr uint32_t kAudioRate = 44100;

// Options of AudioSetConfig / AudioGetConfig: the global volumes per kind,
// 0 to 10000 (10000 at first; kept across AudioFree and AudioInit).
enum : uint32_t {
    AUDIO_CONFIG_SAMPLE_VOLUME = 4,
    AUDIO_CONFIG_STREAM_VOLUME = 5,
    AUDIO_CONFIG_MODULE_VOLUME = 6,
};
constexpr uint32_t kAudioMaxGlobalVolume = 10000;
// AudioGetConfig's answer on failure; AudioChannelFlags' too.
constexpr uint32_t kAudioBadValue = 0xFFFFFFFFu;
// AudioChannelGetPosition / AudioChannelGetLength on failure.
constexpr uint64_t kAudioBadPosition = ~0ull;

// Flags.
enum : uint32_t {
    AUDIO_LOOP = 0x4,                    // a channel starts again at its end; the only flag that can change
    AUDIO_MODULE_RAMPS = 0x400,          // accepted, no effect
    AUDIO_MODULE_SURROUND2 = 0x1000,     // accepted, no effect
    AUDIO_SAMPLE_OVERRIDE_POS = 0x20000, // a sample at its maximum overrides the channel that has played furthest
    AUDIO_STREAM_PRESCAN = 0x20000,      // accepted: lengths are always exact
    AUDIO_MODULE_PRESCAN = 0x20000,      // accepted: lengths are always exact
};

// Channel attributes.
enum : uint32_t {
    AUDIO_ATTRIB_VOLUME = 2, // 0 silent, 1 full (larger values amplify)
};

// Position modes. Byte positions count 16-bit frames of the channel's own
// channel count at 44.1 kHz.
enum : uint32_t {
    AUDIO_POS_BYTE = 0,
    AUDIO_POS_MODULE_ORDER = 1, // low 16 bits the order, high 16 bits the row
};

// AudioChannelIsActive.
enum : uint32_t {
    AUDIO_STOPPED = 0,
    AUDIO_PLAYING = 1,
    AUDIO_PAUSED = 3,
};

// Channel types of AudioChannelInfo.
enum : uint32_t {
    AUDIO_TYPE_SAMPLE = 1,
    AUDIO_TYPE_STREAM_VORBIS = 0x10002,
    AUDIO_TYPE_MODULE_VORBIS = 0x20002,
};

// AudioErrorCode.
enum : int {
    AUDIO_OK = 0,
    AUDIO_ERROR_MEMORY = 1,
    AUDIO_ERROR_DRIVER = 3,
    AUDIO_ERROR_HANDLE = 5,
    AUDIO_ERROR_FORMAT = 6,
    AUDIO_ERROR_POSITION = 7,
    AUDIO_ERROR_INIT = 8,
    AUDIO_ERROR_ALREADY = 14,
    AUDIO_ERROR_NO_CHANNEL = 18,
    AUDIO_ERROR_TYPE = 19,
    AUDIO_ERROR_PARAM = 20,
    AUDIO_ERROR_DEVICE = 23,
    AUDIO_ERROR_NOT_PLAYING = 24,
    AUDIO_ERROR_EMPTY = 31,
    AUDIO_ERROR_NOT_AVAILABLE = 37,
    AUDIO_ERROR_UNKNOWN = -1,
};

struct AudioSampleInfo {
    uint32_t m_uFrequency = 0;    // always kAudioRate
    uint32_t m_uChannels = 0;     // 1 or 2, as decoded
    uint32_t m_uFlags = 0;        // the load flags
    uint32_t m_uLength = 0;       // bytes of 16-bit frames
    uint32_t m_uMaxPlaybacks = 0; // simultaneous channels
};

struct AudioChannelInfo {
    uint32_t m_uFrequency = 0; // always kAudioRate
    uint32_t m_uChannels = 0;  // of the data
    uint32_t m_uFlags = 0;     // the load flags with AUDIO_LOOP as it stands now
    uint32_t m_uType = 0;      // AUDIO_TYPE_*
    AudioHandle m_hSample = 0; // the sample of a sample channel
};

// Set-up. AudioInit opens the output and starts it; a second AudioInit
// without AudioFree fails with AUDIO_ERROR_ALREADY. The default device is the
// SDL output when the program has a real window (SDL video is running),
// else the silent output; when the SDL output cannot be opened, the silent
// output takes its place (AudioGetOutputInfo tells). FAIRHAVEN_AUDIO=null in
// the environment chooses the silent output.
bool AudioInit(int device, uint32_t frequency, uint32_t flags, HWND window);
// Frees every sample, stream and module and closes the output.
bool AudioFree();
// Not part of the library: the program is ending, so the output may start
// closing now, beside the rest of the shutdown; every call still answers
// as before, the sound is only gone sooner. AudioFree finishes the close.
void AudioBeginClose();
// The global pause: channels keep their states (a channel played while
// paused reports playing) and sound again after AudioStart.
bool AudioStart();
bool AudioPause();
// The error of the last call, AUDIO_OK after a success.
int AudioErrorCode();

bool AudioSetConfig(uint32_t option, uint32_t value);
uint32_t AudioGetConfig(uint32_t option);

// Samples: the data is checked and copied; maxPlaybacks 1 to 65535. The
// load answers as a whole decode would (a sample or its error), but the
// frames are decoded later: on the library's workers once a channel of the
// sample is asked for, or at the latest by the first call that needs them
// (a play, a length, a position set), which waits for them.
AudioHandle AudioSampleLoad(const void* data, size_t length, uint32_t maxPlaybacks, uint32_t flags);
// A sample's data made ready before its load, on any thread: checked (and
// kept, or decoded where its length is not told), touching nothing of the
// library's.
struct AudioDecodedSample {
    std::vector<int16_t> m_Pcm;
    std::vector<uint8_t> m_Ogg; // to be decoded after the load; m_Pcm is empty then
    uint32_t m_uChannels = 1;
    bool m_bData = false; // there were bytes to decode
    int m_iError = 0;     // the decode's, AUDIO_OK when it gave a sample
};
void AudioSampleDecode(const void* data, size_t length, AudioDecodedSample& decoded);
// AudioSampleLoad of data decoded before: the same checks, in the same
// order, the same error codes and the same sample.
AudioHandle AudioSampleLoadDecoded(AudioDecodedSample&& decoded, uint32_t maxPlaybacks, uint32_t flags);
// Frees the sample and its channels.
bool AudioSampleFree(AudioHandle sample);
bool AudioSampleGetInfo(AudioHandle sample, AudioSampleInfo& info);
// A channel of the sample: a new one below its maximum; at the maximum one
// that has stopped (its old handle dies); else, unless onlyNew, with
// AUDIO_SAMPLE_OVERRIDE_POS the one that has played furthest (its old handle
// dies). The channel starts stopped at volume 1 with the sample's flags.
AudioHandle AudioSampleGetChannel(AudioHandle sample, bool onlyNew);

// Modules: the data is copied.
AudioHandle AudioModuleLoad(const void* data, size_t length, uint32_t flags, uint32_t frequency);
bool AudioModuleFree(AudioHandle module);

// Streams: the data is read in place while the stream plays.
AudioHandle AudioStreamCreate(const void* data, size_t length, uint32_t flags);
bool AudioStreamFree(AudioHandle stream);

// Channels (sample channels, streams, modules).
// restart plays from the start; otherwise a paused channel resumes, a
// stopped one continues from its position (from the start once it ended).
bool AudioChannelPlay(AudioHandle channel, bool restart);
// A stopped sample channel is freed and its handle dies; a stream or module
// keeps its position.
bool AudioChannelStop(AudioHandle channel);
bool AudioChannelPause(AudioHandle channel);
// AUDIO_STOPPED (also for a dead handle), AUDIO_PLAYING or AUDIO_PAUSED.
uint32_t AudioChannelIsActive(AudioHandle channel);
bool AudioChannelGetInfo(AudioHandle channel, AudioChannelInfo& info);
// Sets the flags under the mask (only AUDIO_LOOP changes); the flags after,
// or kAudioBadValue.
uint32_t AudioChannelFlags(AudioHandle channel, uint32_t flags, uint32_t mask);
// Setting the volume ends a slide of it.
bool AudioChannelSetAttribute(AudioHandle channel, uint32_t attribute, float value);
bool AudioChannelGetAttribute(AudioHandle channel, uint32_t attribute, float& value);
// A linear slide from the current value to the target over the time,
// replacing a slide under way; a negative target slides the volume to 0 and
// then stops the channel. The slide runs while the channel plays.
bool AudioChannelSlideAttribute(AudioHandle channel, uint32_t attribute, float value, uint32_t milliseconds);
// attribute 0 asks for any slide.
bool AudioChannelIsSliding(AudioHandle channel, uint32_t attribute);
bool AudioChannelSetPosition(AudioHandle channel, uint64_t position, uint32_t mode);
uint64_t AudioChannelGetPosition(AudioHandle channel, uint32_t mode);
uint64_t AudioChannelGetLength(AudioHandle channel, uint32_t mode);

// Which output AudioInit opened.
struct AudioOutputInfo {
    bool m_bOpen = false;
    std::string m_sName;      // "sdl (<driver>)" or "null"
    bool m_bFallback = false; // the SDL output failed and the silent one took over
    std::string m_sReason;    // why, then
    bool m_bRunning = false;  // started and not paused
    uint32_t m_uStarts = 0;   // AudioStart calls since AudioInit
    uint32_t m_uPauses = 0;   // AudioPause calls since AudioInit
    uint32_t m_uPlays = 0;    // AudioChannelPlay calls that succeeded since AudioInit
};
AudioOutputInfo AudioGetOutputInfo();

} // namespace plat
