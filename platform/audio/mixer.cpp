/*
 * Keeps samples, their playing channels, streams and modules in handle tables and mixes whatever
 * plays into one block of interleaved stereo floats. Render walks the tables, MixChannel takes
 * each source in chunks through ReadChannel, applies slide and volume, and adds the result to the
 * block. A sample and its channels point at each other, by handle list one way and by handle and
 * pointer the other, so channels have to go before their sample. Streams and modules carry their
 * channel inside them and stay in their table when stopped. No function here takes the mixer's
 * lock.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cstring>

namespace plat {
namespace audio_detail {

namespace {

// Frames per read. The scratch buffer holds twice as many floats (left and right), so no single
// read may ask for more.
constexpr size_t kMixChunk = 512;
// Full scale 32767 becomes 1.0; -32768 lands just below -1.0, which the clamp at the end of Render
// catches.
constexpr float kFromPcm = 1.0f / 32767.0f;

} // namespace

cMixer::cMixer()
    : m_Samples(KIND_SAMPLE),
      m_Channels(KIND_CHANNEL),
      m_Streams(KIND_STREAM),
      m_Modules(KIND_MODULE),
      m_Scratch(kMixChunk * 2) {}

cMixer& Mixer() {
    static cMixer s_Mixer;
    return s_Mixer;
}

// The top 3 bits pick the table. A sample's own handle gives null, since a sample plays only
// through its channels.
sChannel* cMixer::FindChannel(AudioHandle handle) {
    switch (handle >> 29) {
    case KIND_CHANNEL:
        return m_Channels.Find(handle);
    case KIND_STREAM: {
        sStream* s = m_Streams.Find(handle);
        return s ? &s->m_Channel : nullptr;
    }
    case KIND_MODULE: {
        sStream* s = m_Modules.Find(handle);
        return s ? &s->m_Channel : nullptr;
    }
    default:
        return nullptr;
    }
}

uint64_t cMixer::LengthFrames(const sChannel& channel) const {
    if (channel.m_pSample)
        return channel.m_pSample->m_uFrames;
    return channel.m_pDecoder ? channel.m_pDecoder->LengthFrames() : 0;
}

uint32_t cMixer::GlobalVolume(const sChannel& channel) const {
    switch (channel.m_uType) {
    case AUDIO_TYPE_SAMPLE:
        return m_Volumes[0];
    case AUDIO_TYPE_STREAM_VORBIS:
        return m_Volumes[1];
    default:
        return m_Volumes[2];
    }
}

// Returns 0 with m_iError set when no channel can be had. With m_uMax at 2 and both channels
// playing, a third request takes over the one further on only if the sample has the override flag
// and onlyNew is false.
AudioHandle cMixer::GetSampleChannel(AudioHandle sampleHandle, sSample& sample, bool onlyNew) {
    if (sample.m_Channels.size() >= sample.m_uMax) {
        // A channel that is not playing any more goes first, then (when the
        // sample allows it) the one that has played furthest.
        AudioHandle reuse = 0;
        for (AudioHandle h : sample.m_Channels) {
            const sChannel* c = m_Channels.Find(h);
            if (c && c->m_uState == AUDIO_STOPPED) {
                reuse = h;
                break;
            }
        }
        if (!reuse && !onlyNew && (sample.m_uFlags & AUDIO_SAMPLE_OVERRIDE_POS)) {
            uint64_t furthest = 0;
            for (AudioHandle h : sample.m_Channels) {
                const sChannel* c = m_Channels.Find(h);
                // The first live channel is taken even at position 0; on a tie the earlier one in
                // the list stays chosen.
                if (c && (!reuse || c->m_uPosition > furthest)) {
                    reuse = h;
                    furthest = c->m_uPosition;
                }
            }
        }
        if (!reuse) {
            m_iError = AUDIO_ERROR_NO_CHANNEL;
            return 0;
        }
        FreeSampleChannel(reuse);
    }
    std::unique_ptr<sChannel> channel(new sChannel());
    channel->m_uType = AUDIO_TYPE_SAMPLE;
    channel->m_uFlags = sample.m_uFlags;
    channel->m_uSourceChannels = sample.m_uChannels;
    channel->m_hSample = sampleHandle;
    channel->m_pSample = &sample;
    const AudioHandle handle = m_Channels.Add(std::move(channel));
    if (!handle) {
        m_iError = AUDIO_ERROR_NO_CHANNEL;
        return 0;
    }
    sample.m_Channels.push_back(handle);
    return handle;
}

// Takes the handle off its sample's list and destroys the channel, so pointers and references to
// it are dead afterwards.
void cMixer::FreeSampleChannel(AudioHandle handle) {
    sChannel* c = m_Channels.Find(handle);
    if (!c)
        return;
    if (sSample* s = m_Samples.Find(c->m_hSample)) {
        auto it = std::find(s->m_Channels.begin(), s->m_Channels.end(), handle);
        if (it != s->m_Channels.end())
            s->m_Channels.erase(it);
    }
    m_Channels.Remove(handle);
}

void cMixer::FreeSample(AudioHandle handle) {
    sSample* s = m_Samples.Find(handle);
    if (!s)
        return;
    // A copy, because FreeSampleChannel erases from the sample's own list during the loop.
    const std::vector<AudioHandle> channels = s->m_Channels;
    for (AudioHandle h : channels)
        FreeSampleChannel(h);
    m_Samples.Remove(handle);
}

bool cMixer::Rewind(sChannel& channel) { return SeekFrame(channel, 0); }

bool cMixer::SeekFrame(sChannel& channel, uint64_t frame) {
    // The length itself is a valid target: the next read then gives nothing, and the channel ends
    // or loops.
    if (frame > LengthFrames(channel))
        return false;
    // The decoder moves first, so a failed seek leaves the position and the ended mark as they
    // were.
    if (channel.m_pDecoder && !channel.m_pDecoder->Seek(frame))
        return false;
    channel.m_uPosition = frame;
    channel.m_bEnded = false;
    return true;
}

void cMixer::Play(sChannel& channel, bool restart) {
    if (restart) {
        Rewind(channel);
    } else if (channel.m_uState == AUDIO_STOPPED &&
               (channel.m_bEnded || channel.m_uPosition >= LengthFrames(channel))) {
        // A channel that played to its end starts again.
        Rewind(channel);
    }
    channel.m_uState = AUDIO_PLAYING;
}

// For a sample channel the reference is no longer valid on return. A stream or module keeps its
// position, so Play without restart goes on from there.
void cMixer::Stop(AudioHandle handle, sChannel& channel) {
    if (channel.m_pSample) {
        FreeSampleChannel(handle);
        return;
    }
    channel.m_uState = AUDIO_STOPPED;
    channel.m_Slide = sSlide();
}

void cMixer::FreeAll() {
    // Channels go first, as they hold plain pointers to their samples.
    m_Channels.Clear();
    m_Samples.Clear();
    m_Streams.Clear();
    m_Modules.Clear();
}

size_t cMixer::ReadChannel(sChannel& channel, float* out, size_t frames) {
    size_t n = 0;
    if (const sSample* s = channel.m_pSample) {
        if (channel.m_uPosition < s->m_uFrames)
            n = static_cast<size_t>(std::min<uint64_t>(frames, s->m_uFrames - channel.m_uPosition));
        const int16_t* pcm = s->m_Pcm.data() + channel.m_uPosition * s->m_uChannels;
        for (size_t i = 0; i < n; ++i) {
            const float left = static_cast<float>(pcm[i * s->m_uChannels]) * kFromPcm;
            out[2 * i] = left;
            // Mono is copied to both sides, so callers get stereo whatever the source.
            out[2 * i + 1] = s->m_uChannels == 2 ? static_cast<float>(pcm[i * 2 + 1]) * kFromPcm : left;
        }
    } else if (channel.m_pDecoder) {
        n = channel.m_pDecoder->Read(out, frames);
    }
    channel.m_uPosition += n;
    return n;
}

// False only when a fade reached its stop; a channel that simply ran out is marked stopped and
// gives true. A looped sample of 700 frames asked for 1024 is read as 512, 188, none, then 324
// after the rewind.
bool cMixer::MixChannel(sChannel& channel, float* out, size_t frames) {
    const float global = static_cast<float>(GlobalVolume(channel)) / static_cast<float>(kAudioMaxGlobalVolume);
    bool readSinceRewind = true;
    size_t done = 0;
    while (done < frames && channel.m_uState == AUDIO_PLAYING) {
        size_t want = std::min(frames - done, kMixChunk);
        // A fade to a stop ends the read exactly where the channel stops.
        const sSlide& fade = channel.m_Slide;
        // Reading advances the position, so a longer read would leave it past the stop. With 900
        // of 1000 fade frames done, only 100 are read.
        if (fade.m_bActive && fade.m_bStopAtEnd)
            want = static_cast<size_t>(std::min<uint64_t>(want, fade.m_uTotal - fade.m_uDone));
        const size_t n = ReadChannel(channel, m_Scratch.data(), want);
        if (n == 0) {
            // A looping channel starts again, unless it has nothing to play.
            if ((channel.m_uFlags & AUDIO_LOOP) && readSinceRewind && Rewind(channel)) {
                readSinceRewind = false;
                continue;
            }
            channel.m_uState = AUDIO_STOPPED;
            channel.m_bEnded = true;
            break;
        }
        readSinceRewind = true;
        float* dst = out + 2 * done;
        sSlide& slide = channel.m_Slide;
        for (size_t i = 0; i < n; ++i) {
            if (slide.m_bActive) {
                // Counted before use, so the first frame already moves: a slide from 1 to 0 over 4
                // frames gives 0.75, 0.5, 0.25, 0.
                ++slide.m_uDone;
                if (slide.m_uDone >= slide.m_uTotal) {
                    slide.m_bActive = false;
                    channel.m_fVolume = slide.m_fTo;
                    if (slide.m_bStopAtEnd) {
                        channel.m_uState = AUDIO_STOPPED;
                        slide = sSlide();
                        // The frame that completes the fade is not added to the output.
                        return false;
                    }
                } else {
                    const double t = static_cast<double>(slide.m_uDone) / static_cast<double>(slide.m_uTotal);
                    channel.m_fVolume = slide.m_fFrom + static_cast<float>((slide.m_fTo - slide.m_fFrom) * t);
                }
            }
            const float gain = channel.m_fVolume * global;
            dst[2 * i] += m_Scratch[2 * i] * gain;
            dst[2 * i + 1] += m_Scratch[2 * i + 1] * gain;
        }
        done += n;
    }
    return true;
}

void cMixer::Render(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    // The block is already silent here, so the caller gets zeros and no position advances.
    if (!m_bInit || !m_Info.m_bRunning)
        return;
    std::vector<AudioHandle> faded;
    m_Channels.ForEach([&](AudioHandle h, sChannel& c) {
        if (c.m_uState == AUDIO_PLAYING && !MixChannel(c, out, frames))
            faded.push_back(h);
    });
    m_Streams.ForEach([&](AudioHandle, sStream& s) {
        if (s.m_Channel.m_uState == AUDIO_PLAYING)
            MixChannel(s.m_Channel, out, frames);
    });
    m_Modules.ForEach([&](AudioHandle, sStream& s) {
        if (s.m_Channel.m_uState == AUDIO_PLAYING)
            MixChannel(s.m_Channel, out, frames);
    });
    // A sample channel faded out to its stop is freed, as a stop frees it.
    for (AudioHandle h : faded)
        FreeSampleChannel(h);
    // Sources are summed without scaling: two at 0.8 make 1.6, which is cut to 1.0.
    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = std::max(-1.0f, std::min(1.0f, out[i]));
}

} // namespace audio_detail
} // namespace plat
