#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/handle_table.h"
#include "platform/audio/sample_decode.h"
#include "platform/audio/vorbis_decoder.h"

// The mixer behind the API: the objects, their channels and the mixing.
// Everything here runs with m_Mutex held.
namespace plat {
namespace audio_detail {

enum : uint32_t { KIND_SAMPLE = 1, KIND_CHANNEL = 2, KIND_STREAM = 3, KIND_MODULE = 4 };

struct sSample {
    std::vector<int16_t> m_Pcm; // interleaved, m_uChannels per frame
    uint32_t m_uChannels = 1;
    uint64_t m_uFrames = 0;
    // Not decoded yet: m_Pcm and m_uFrames are empty until the decode is
    // finished and taken (FinishSampleDecode), which every call that needs
    // them does first; a sample plays only after that.
    std::shared_ptr<cSampleDecode> m_pDecode;
    bool m_bDecodeStarted = false; // handed to the workers
    uint32_t m_uFlags = 0;
    uint32_t m_uMax = 1;
    std::vector<AudioHandle> m_Channels; // live channels, oldest first
};

struct sSlide {
    bool m_bActive = false;
    float m_fFrom = 0.0f;
    float m_fTo = 0.0f;
    uint64_t m_uTotal = 0; // frames
    uint64_t m_uDone = 0;
    bool m_bStopAtEnd = false;
};

struct sChannel {
    uint32_t m_uType = AUDIO_TYPE_SAMPLE;
    uint32_t m_uState = AUDIO_STOPPED;
    uint32_t m_uFlags = 0;
    float m_fVolume = 1.0f;
    sSlide m_Slide;
    uint64_t m_uPosition = 0; // frames played from the start
    bool m_bEnded = false;    // stopped by reaching the end
    uint32_t m_uSourceChannels = 1;
    // A sample channel's sample.
    AudioHandle m_hSample = 0;
    sSample* m_pSample = nullptr;
    // A stream's or module's decoder.
    cVorbisDecoder* m_pDecoder = nullptr;
};

// A stream or a module: a channel with its decoder (a module also owns the
// bytes it decodes).
struct sStream {
    sChannel m_Channel;
    std::vector<uint8_t> m_Copy;
    std::unique_ptr<cVorbisDecoder> m_pDecoder;
};

class cMixer {
public:
    cMixer();

    std::mutex m_Mutex;

    bool m_bInit = false;
    std::unique_ptr<cAudioOutput> m_pOutput;
    AudioOutputInfo m_Info;
    uint32_t m_Volumes[3] = {kAudioMaxGlobalVolume, kAudioMaxGlobalVolume, kAudioMaxGlobalVolume};
    int m_iError = AUDIO_OK;
    uint64_t m_uMsRemainder = 0; // of the test clock, in 1/1000 frames

    cHandleTable<sSample> m_Samples;
    cHandleTable<sChannel> m_Channels;
    cHandleTable<sStream> m_Streams;
    cHandleTable<sStream> m_Modules;

    // Any kind of channel; null for a dead handle.
    sChannel* FindChannel(AudioHandle handle);
    uint64_t LengthFrames(const sChannel& channel) const;
    uint32_t GlobalVolume(const sChannel& channel) const;

    AudioHandle GetSampleChannel(AudioHandle sampleHandle, sSample& sample, bool onlyNew);
    void FreeSampleChannel(AudioHandle handle);
    void FreeSample(AudioHandle handle);
    void Play(sChannel& channel, bool restart);
    // A sample channel is freed; others keep their position.
    void Stop(AudioHandle handle, sChannel& channel);
    bool Rewind(sChannel& channel);
    bool SeekFrame(sChannel& channel, uint64_t frame);
    void FreeAll();

    // Mixes frames into out (cleared first); silence unless started.
    void Render(float* out, size_t frames);

private:
    // Adds one channel's frames to out; false when the channel stopped by
    // the end of a fade and is to be freed.
    bool MixChannel(sChannel& channel, float* out, size_t frames);
    size_t ReadChannel(sChannel& channel, float* out, size_t frames);

    std::vector<float> m_Scratch;
};

cMixer& Mixer();

} // namespace audio_detail
} // namespace plat
