// The calls of audio.h over the mixer: each takes the mixer's lock, checks
// its handles and records its error code.

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/audio/audio.h"
#include "platform/audio/audio_null.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl/sdl_output.h"

namespace plat {

using namespace audio_detail;

namespace {

// Samples are effects: ten minutes of stereo is already 100 MB.
constexpr size_t kMaxSampleFrames = static_cast<size_t>(kAudioRate) * 600;
constexpr uint32_t kMaxPlaybacks = 65535;

// The one slot for a replacement output factory, empty until it is set. Setting and reading it
// both happen under the mixer's mutex.
std::function<std::unique_ptr<cAudioOutput>()>& OutputOverride() {
    static std::function<std::unique_ptr<cAudioOutput>()> s_Override;
    return s_Override;
}

// The lock of one API call; a silent output on the steady clock catches up
// first.
class cCall {
public:
    // The mutex is held until the object goes out of scope and is not recursive. A function with a
    // live cCall must therefore not make a second one or call anything here that locks for itself,
    // or it would wait for itself. The output's catch-up runs inside the lock too.
    cCall() : m_Lock(Mixer().m_Mutex) {
        cMixer& m = Mixer();
        if (m.m_pOutput)
            m.m_pOutput->OnApiCall();
    }
    cMixer& M() { return Mixer(); }
    // Returns false so that a bool call can record its error and leave in one statement; calls of
    // other types put their own failure value behind a comma.
    bool Fail(int error) {
        Mixer().m_iError = error;
        return false;
    }
    bool Ok() {
        Mixer().m_iError = AUDIO_OK;
        return true;
    }

private:
    std::unique_lock<std::mutex> m_Lock;
};

// The option's place in the mixer's volume array, or -1 for an unknown option, which callers must
// test before indexing.
int VolumeIndex(uint32_t option) {
    switch (option) {
    case AUDIO_CONFIG_SAMPLE_VOLUME:
        return 0;
    case AUDIO_CONFIG_STREAM_VOLUME:
        return 1;
    case AUDIO_CONFIG_MODULE_VOLUME:
        return 2;
    default:
        return -1;
    }
}

// The channel whose volume is set or read; null, with the error recorded,
// for a bad handle or another attribute.
sChannel* VolumeChannel(cCall& call, AudioHandle channel, uint32_t attribute) {
    sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE), nullptr;
    if (attribute != AUDIO_ATTRIB_VOLUME)
        return call.Fail(AUDIO_ERROR_TYPE), nullptr;
    return c;
}

// Two bytes for each 16-bit value: 2 for mono, 4 for stereo. It turns the byte positions of the
// interface into the mixer's frames and back.
uint32_t BytesPerFrame(const sChannel& channel) { return channel.m_uSourceChannels * 2; }

// The length is tested first, so the comparison does not read past data shorter than four bytes.
bool IsOgg(const void* data, size_t length) { return length >= 4 && std::memcmp(data, "OggS", 4) == 0; }

// The output for the default device, not yet open.
std::unique_ptr<cAudioOutput> ChooseOutput(bool& tryDevice) {
    // Tells AudioInit whether a failed open may be answered with the silent output. It stays false
    // for an override and for outputs that are silent already, whose failure is reported instead.
    tryDevice = false;
    // An override goes before the environment variable. It runs with the mixer's mutex held, so
    // the factory must not call back into the audio interface.
    if (OutputOverride())
        return OutputOverride()();
    // "null" chooses silence on the steady clock, and "sdl" asks for the device even without SDL
    // video. Other values count as unset and leave the choice to whether video is running.
    const char* forced = std::getenv("FAIRHAVEN_AUDIO");
    if (forced && std::strcmp(forced, "null") == 0)
        return std::unique_ptr<cAudioOutput>(new cNullAudioOutput(cNullAudioOutput::Clock::Steady));
    // Headless runs (no real window) have no device to look for.
    const bool device = (forced && std::strcmp(forced, "sdl") == 0) || SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!device)
        return std::unique_ptr<cAudioOutput>(new cNullAudioOutput(cNullAudioOutput::Clock::Test));
    tryDevice = true;
    return std::unique_ptr<cAudioOutput>(new cSdlAudioOutput());
}

} // namespace

cAudioOutput::~cAudioOutput() = default;

// Takes effect at the next AudioInit of the default device; an output already open is left alone.
// An empty function brings back the normal choice.
void SetAudioOutputOverride(std::function<std::unique_ptr<cAudioOutput>()> factory) {
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    OutputOverride() = std::move(factory);
}

// For callers that do not hold the mixer's mutex, such as a device's own thread.
void AudioRenderFrames(float* out, size_t frames) {
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    Mixer().Render(out, frames);
}

// For a caller that already holds the mutex, as code run from OnApiCall does; the locking variant
// would block there for good.
void AudioRenderFramesLocked(float* out, size_t frames) { Mixer().Render(out, frames); }

// Works in three steps: the output is chosen under the lock, opened without it, and installed
// under it again. Until the last step the mixer still counts as not set up, so a failure on the
// way leaves nothing to undo there.
bool AudioInit(int device, uint32_t frequency, uint32_t flags, HWND window) {
    (void)frequency;
    (void)flags;
    (void)window; // the output is not tied to a window
    std::unique_ptr<cAudioOutput> output;
    bool tryDevice = false;
    {
        cCall call;
        if (call.M().m_bInit)
            return call.Fail(AUDIO_ERROR_ALREADY);
        if (device == kAudioNoDevice)
            output.reset(new cNullAudioOutput(cNullAudioOutput::Clock::Test));
        else if (device == kAudioDefaultDevice)
            output = ChooseOutput(tryDevice);
        else
            return call.Fail(AUDIO_ERROR_DEVICE);
    }
    // An override factory may return null; that is reported as a device error, with no fallback.
    if (!output) {
        cCall call;
        return call.Fail(AUDIO_ERROR_DEVICE);
    }
    // Opened without the lock: a device's thread may already ask for frames.
    AudioOutputInfo info;
    std::string reason;
    if (!output->Open(reason)) {
        if (!tryDevice) {
            cCall call;
            return call.Fail(AUDIO_ERROR_DEVICE);
        }
        // The fallback runs on the steady clock rather than the test clock, so playback still
        // moves on with real time for a program that expected sound.
        output.reset(new cNullAudioOutput(cNullAudioOutput::Clock::Steady));
        std::string ignored;
        output->Open(ignored);
        info.m_bFallback = true;
        info.m_sReason = reason.empty() ? "no audio device" : reason;
    }
    info.m_bOpen = true;
    info.m_sName = output->Name();
    info.m_bRunning = true;
    cCall call;
    cMixer& m = call.M();
    // The information is replaced as a whole, so the start, pause and play counts begin at zero
    // again. The global volumes are not touched, which is how they outlast a free and a new
    // set-up.
    m.m_pOutput = std::move(output);
    m.m_Info = info;
    m.m_uMsRemainder = 0;
    m.m_bInit = true;
    return call.Ok();
}

// Empties the mixer under the lock, then closes the output after releasing it. A call without a
// set-up mixer fails and changes nothing but the error code.
bool AudioFree() {
    std::unique_ptr<cAudioOutput> output;
    {
        cCall call;
        cMixer& m = call.M();
        if (!m.m_bInit)
            return call.Fail(AUDIO_ERROR_INIT);
        m.FreeAll();
        m.m_bInit = false;
        m.m_Info = AudioOutputInfo();
        // Moved out while locked, so the mixer's pointer is null from here on and later calls no
        // longer ask the output to catch up.
        output = std::move(m.m_pOutput);
        call.Ok();
    }
    // Closed without the lock: the device's thread may be waiting for it.
    output->Close();
    return true;
}

void AudioBeginClose() {
    cAudioOutput* output = nullptr;
    {
        // A plain lock instead of cCall: the error code stays as it was and the output is not
        // asked to catch up.
        std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
        if (Mixer().m_bInit)
            output = Mixer().m_pOutput.get();
    }
    // Unlocked: the device's thread may be waiting for the lock. Only the
    // thread that calls AudioFree calls this.
    if (output)
        output->BeginClose();
}

bool AudioStart() {
    cCall call;
    cMixer& m = call.M();
    if (!m.m_bInit)
        return call.Fail(AUDIO_ERROR_INIT);
    // Only the running flag and the counter change; the channels are not visited, so each keeps
    // its own state. A start while already running succeeds and is counted too.
    m.m_Info.m_bRunning = true;
    ++m.m_Info.m_uStarts;
    return call.Ok();
}

bool AudioPause() {
    cCall call;
    cMixer& m = call.M();
    if (!m.m_bInit)
        return call.Fail(AUDIO_ERROR_INIT);
    // The same pair as in AudioStart, the other way round: no channel becomes AUDIO_PAUSED through
    // this call.
    m.m_Info.m_bRunning = false;
    ++m.m_Info.m_uPauses;
    return call.Ok();
}

int AudioErrorCode() {
    // Reading the code does not reset it, so asking twice in a row gives the same answer.
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    return Mixer().m_iError;
}

// Needs no AudioInit, so volumes can be set beforehand. 10000 is accepted; 10001 is refused and
// the old value stays.
bool AudioSetConfig(uint32_t option, uint32_t value) {
    cCall call;
    const int index = VolumeIndex(option);
    if (index < 0)
        return call.Fail(AUDIO_ERROR_TYPE);
    if (value > kAudioMaxGlobalVolume)
        return call.Fail(AUDIO_ERROR_PARAM);
    call.M().m_Volumes[index] = value;
    return call.Ok();
}

uint32_t AudioGetConfig(uint32_t option) {
    cCall call;
    const int index = VolumeIndex(option);
    if (index < 0) {
        call.Fail(AUDIO_ERROR_TYPE);
        // Cannot be mistaken for a volume, since stored values do not exceed 10000.
        return kAudioBadValue;
    }
    call.Ok();
    return call.M().m_Volumes[index];
}

namespace {

// The checks a sample load makes before its data is looked at.
bool SampleLoadAllowed(bool data, uint32_t maxPlaybacks) {
    // Success records no code here: the load goes on, and its later steps set the final one. The
    // set-up is checked before the arguments, which fixes the error reported when both are wrong.
    cCall call;
    if (!call.M().m_bInit)
        return call.Fail(AUDIO_ERROR_INIT);
    if (!data || maxPlaybacks < 1 || maxPlaybacks > kMaxPlaybacks)
        return call.Fail(AUDIO_ERROR_PARAM);
    return true;
}

// Turns prepared data into a sample by one of two ways. Ogg bytes become a pending decode with no
// frames yet; finished PCM is taken over at once. The allocations happen before the lock is taken,
// so the output is not held up by them.
AudioHandle AddDecodedSample(AudioDecodedSample&& decoded, uint32_t maxPlaybacks, uint32_t flags) {
    // No sample is made for data that failed to decode; the null then leads to the shared error
    // exit below, which tells the two causes apart.
    std::unique_ptr<sSample> sample(decoded.m_iError == AUDIO_OK ? new (std::nothrow) sSample() : nullptr);
    if (sample && !decoded.m_Ogg.empty()) {
        try {
            sample->m_pDecode = std::make_shared<cSampleDecode>(std::move(decoded.m_Ogg), kMaxSampleFrames);
        } catch (const std::bad_alloc&) {
            // Running out of memory for the pending decode drops the whole sample, so none is
            // registered that could not be finished later.
            sample.reset();
        }
    }
    if (!sample) {
        cCall call;
        return call.Fail(decoded.m_iError == AUDIO_OK ? AUDIO_ERROR_MEMORY : decoded.m_iError), 0;
    }
    sample->m_Pcm = std::move(decoded.m_Pcm);
    sample->m_uChannels = decoded.m_uChannels;
    // The PCM interleaves its channels: 88200 values in stereo are 44100 frames, one second. For a
    // pending decode this gives 0 until FinishSampleDecode sets the real count.
    sample->m_uFrames = sample->m_Pcm.size() / sample->m_uChannels;
    sample->m_uFlags = flags;
    sample->m_uMax = maxPlaybacks;
    cCall call;
    // Checked again, as the lock was free during the decode and the library may have been closed
    // meanwhile.
    if (!call.M().m_bInit)
        return call.Fail(AUDIO_ERROR_INIT), 0;
    const AudioHandle handle = call.M().m_Samples.Add(std::move(sample));
    if (!handle)
        return call.Fail(AUDIO_ERROR_MEMORY), 0;
    call.Ok();
    return handle;
}

} // namespace

// Uses no mixer state and takes no lock, which is what lets it run on other threads. It leaves
// either Ogg bytes to decode later, finished PCM, or an error.
void AudioSampleDecode(const void* data, size_t length, AudioDecodedSample& decoded) {
    // Clears what a reused structure still holds, so old PCM or Ogg bytes cannot mix with the new
    // result.
    decoded = AudioDecodedSample();
    decoded.m_bData = data && length > 0;
    // The answer for missing data; the probe and the decode below replace it once there are bytes
    // to judge.
    decoded.m_iError = AUDIO_ERROR_PARAM;
    if (!decoded.m_bData)
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint64_t told = 0;
    if (!ProbeVorbis(bytes, length, decoded.m_uChannels, told, decoded.m_iError))
        return;
    // Only a length the data tells, within the maximum, lets the load answer
    // before the decode; otherwise it is decoded now, to answer as a whole
    // decode does.
    if (told > 0 && told <= kMaxSampleFrames) {
        try {
            // Copied because the decode may come long after this call, when the caller's buffer
            // can be gone.
            decoded.m_Ogg.assign(bytes, bytes + length);
            decoded.m_iError = AUDIO_OK;
        } catch (const std::bad_alloc&) {
            decoded.m_iError = AUDIO_ERROR_MEMORY;
        }
        return;
    }
    // Reached when the length is not told or is above the maximum of 26460000 frames (44100 times
    // 600).
    if (DecodeVorbisWhole(bytes, length, kMaxSampleFrames, decoded.m_Pcm, decoded.m_uChannels, decoded.m_iError))
        decoded.m_iError = AUDIO_OK;
}

namespace {

// The sample's frames, decoded now where they were not, waited for without
// the lock so that the output goes on meanwhile; the sample is looked up
// again after it.
void FinishSampleDecode(AudioHandle sample) {
    // A shared reference, so the decode outlives the wait even if the sample is freed in the
    // meantime.
    std::shared_ptr<cSampleDecode> decode;
    {
        std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
        sSample* s = Mixer().m_Samples.Find(sample);
        // A dead handle and a sample already decoded both need no work. The caller looks the
        // handle up again and reports the error itself.
        if (!s || !s->m_pDecode)
            return;
        decode = s->m_pDecode;
    }
    decode->Finish();
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    sSample* s = Mixer().m_Samples.Find(sample);
    // During the wait the sample may have been freed, or another call may have taken the frames
    // already; in both cases there is nothing left to store.
    if (!s || s->m_pDecode != decode)
        return;
    s->m_Pcm = decode->TakePcm();
    s->m_uFrames = s->m_Pcm.size() / s->m_uChannels;
    // Dropping the decode marks the sample as finished, so later calls return at the first check.
    s->m_pDecode.reset();
}

// The same for a sample channel's sample; nothing for other channels.
void FinishChannelDecode(AudioHandle channel) {
    // Only the handle is carried out of the locked block, since FinishSampleDecode takes the same
    // mutex.
    AudioHandle sample = 0;
    {
        std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
        const sChannel* c = Mixer().FindChannel(channel);
        if (c && c->m_pSample && c->m_pSample->m_pDecode)
            sample = c->m_hSample;
    }
    if (sample)
        FinishSampleDecode(sample);
}

} // namespace

// The set-up and the arguments are checked before the decode, so a refused load costs no decoding.
AudioHandle AudioSampleLoad(const void* data, size_t length, uint32_t maxPlaybacks, uint32_t flags) {
    if (!SampleLoadAllowed(data && length > 0, maxPlaybacks))
        return 0;
    // Decoded without the lock, so that the output goes on meanwhile.
    AudioDecodedSample decoded;
    AudioSampleDecode(data, length, decoded);
    return AddDecodedSample(std::move(decoded), maxPlaybacks, flags);
}

AudioHandle AudioSampleLoadDecoded(AudioDecodedSample&& decoded, uint32_t maxPlaybacks, uint32_t flags) {
    // Tests whether there were bytes, not whether they decoded. A decode error is reported later,
    // after these checks, in the same order as in AudioSampleLoad.
    if (!SampleLoadAllowed(decoded.m_bData, maxPlaybacks))
        return 0;
    return AddDecodedSample(std::move(decoded), maxPlaybacks, flags);
}

bool AudioSampleFree(AudioHandle sample) {
    cCall call;
    if (!call.M().m_Samples.Find(sample))
        return call.Fail(AUDIO_ERROR_HANDLE);
    call.M().FreeSample(sample);
    return call.Ok();
}

bool AudioSampleGetInfo(AudioHandle sample, AudioSampleInfo& info) {
    // Comes before cCall because it locks the mutex itself, and the length below needs the real
    // frame count. For a bad handle it does nothing.
    FinishSampleDecode(sample);
    cCall call;
    const sSample* s = call.M().m_Samples.Find(sample);
    if (!s)
        return call.Fail(AUDIO_ERROR_HANDLE);
    info.m_uFrequency = kAudioRate;
    info.m_uChannels = s->m_uChannels;
    info.m_uFlags = s->m_uFlags;
    // Bytes of 16-bit values: 44100 stereo frames give 44100 * 2 * 2 = 176400.
    info.m_uLength = static_cast<uint32_t>(s->m_uFrames * s->m_uChannels * 2);
    info.m_uMaxPlaybacks = s->m_uMax;
    return call.Ok();
}

AudioHandle AudioSampleGetChannel(AudioHandle sample, bool onlyNew) {
    cCall call;
    sSample* s = call.M().m_Samples.Find(sample);
    if (!s)
        return call.Fail(AUDIO_ERROR_HANDLE), 0;
    const AudioHandle channel = call.M().GetSampleChannel(sample, *s, onlyNew);
    if (channel) {
        // A channel is asked for shortly before a play: the workers begin.
        if (s->m_pDecode && !s->m_bDecodeStarted) {
            // Set under the lock, so asking for several channels before the decode ends starts it
            // just once.
            s->m_bDecodeStarted = true;
            StartSampleDecode(s->m_pDecode);
        }
        call.Ok();
    }
    return channel;
}

namespace {

// Modules and streams share one type and differ in the table that owns them. The set-up is checked
// again because the data was opened without the lock.
AudioHandle AddStream(std::unique_ptr<sStream> stream, bool module) {
    cCall call;
    cMixer& m = call.M();
    if (!m.m_bInit)
        return call.Fail(AUDIO_ERROR_INIT), 0;
    const AudioHandle handle = module ? m.m_Modules.Add(std::move(stream)) : m.m_Streams.Add(std::move(stream));
    if (!handle)
        return call.Fail(AUDIO_ERROR_MEMORY), 0;
    call.Ok();
    return handle;
}

// Builds the stream without touching the mixer, so it needs no lock. On failure it returns null,
// gives the reason in error, and frees what was built so far.
std::unique_ptr<sStream> MakeStream(const uint8_t* data, size_t length, uint32_t type, uint32_t flags, int& error) {
    std::unique_ptr<sStream> s(new (std::nothrow) sStream());
    if (!s) {
        error = AUDIO_ERROR_MEMORY;
        return nullptr;
    }
    // A module gets its own copy of the data; a stream goes on reading the caller's memory.
    if (type == AUDIO_TYPE_MODULE_VORBIS) {
        try {
            s->m_Copy.assign(data, data + length);
        } catch (const std::bad_alloc&) {
            error = AUDIO_ERROR_MEMORY;
            return nullptr;
        }
        // The decoder must be opened on the copy, not on the caller's bytes. The copy lives in the
        // same object as the decoder, so it lasts as long.
        data = s->m_Copy.data();
    }
    s->m_pDecoder = cVorbisDecoder::Open(data, length);
    if (!s->m_pDecoder) {
        error = AUDIO_ERROR_FORMAT;
        return nullptr;
    }
    s->m_Channel.m_uType = type;
    s->m_Channel.m_uFlags = flags;
    s->m_Channel.m_uSourceChannels = s->m_pDecoder->SourceChannels();
    // The channel borrows the decoder that the stream owns. Both sit in one heap object, so the
    // pointer stays right when ownership moves into the table.
    s->m_Channel.m_pDecoder = s->m_pDecoder.get();
    return s;
}

// Modules and streams: the data checked under the lock, decoded without it.
AudioHandle CreateStream(const void* data, size_t length, uint32_t type, uint32_t flags) {
    const bool module = type == AUDIO_TYPE_MODULE_VORBIS;
    {
        cCall call;
        if (!call.M().m_bInit)
            return call.Fail(AUDIO_ERROR_INIT), 0;
        if (!data || length == 0)
            return call.Fail(AUDIO_ERROR_PARAM), 0;
        // Only Ogg data can be played as a module here.
        if (module && !IsOgg(data, length))
            return call.Fail(AUDIO_ERROR_FORMAT), 0;
    }
    // Stream data without the Ogg mark gets this far and fails at the decoder's open, with the
    // same format error that a module gets from the check above.
    int error = AUDIO_OK;
    std::unique_ptr<sStream> s = MakeStream(static_cast<const uint8_t*>(data), length, type, flags, error);
    if (!s) {
        cCall call;
        return call.Fail(error), 0;
    }
    return AddStream(std::move(s), module);
}

} // namespace

AudioHandle AudioModuleLoad(const void* data, size_t length, uint32_t flags, uint32_t frequency) {
    (void)frequency;
    return CreateStream(data, length, AUDIO_TYPE_MODULE_VORBIS, flags);
}

bool AudioModuleFree(AudioHandle module) {
    cCall call;
    // Removal fails for a dead handle, so freeing twice gives an error. Rendering takes the same
    // lock, so a module cannot vanish in the middle of a mix.
    if (!call.M().m_Modules.Remove(module))
        return call.Fail(AUDIO_ERROR_HANDLE);
    return call.Ok();
}

AudioHandle AudioStreamCreate(const void* data, size_t length, uint32_t flags) {
    return CreateStream(data, length, AUDIO_TYPE_STREAM_VORBIS, flags);
}

bool AudioStreamFree(AudioHandle stream) {
    cCall call;
    // Also under the lock that rendering takes. The caller's data must stay in place until this
    // call has returned.
    if (!call.M().m_Streams.Remove(stream))
        return call.Fail(AUDIO_ERROR_HANDLE);
    return call.Ok();
}

bool AudioChannelPlay(AudioHandle channel, bool restart) {
    // Makes sure the frames are there before playing, waiting if needed. It has to come before
    // cCall, which would hold the mutex it takes.
    FinishChannelDecode(channel);
    cCall call;
    sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE);
    call.M().Play(*c, restart);
    // Counts every successful call, so a replay or a resume adds one as well.
    ++call.M().m_Info.m_uPlays;
    return call.Ok();
}

bool AudioChannelStop(AudioHandle channel) {
    cCall call;
    sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE);
    // The handle goes along because stopping a sample channel frees it; c must not be used after
    // this.
    call.M().Stop(channel, *c);
    return call.Ok();
}

bool AudioChannelPause(AudioHandle channel) {
    cCall call;
    sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE);
    // The two refusals differ: a channel already paused gives ALREADY, a stopped one NOT_PLAYING.
    // Neither changes its state.
    if (c->m_uState == AUDIO_PAUSED)
        return call.Fail(AUDIO_ERROR_ALREADY);
    if (c->m_uState != AUDIO_PLAYING)
        return call.Fail(AUDIO_ERROR_NOT_PLAYING);
    c->m_uState = AUDIO_PAUSED;
    return call.Ok();
}

uint32_t AudioChannelIsActive(AudioHandle channel) {
    cCall call;
    const sChannel* c = call.M().FindChannel(channel);
    // A dead handle answers like a stopped channel; only the error code tells them apart.
    if (!c) {
        call.Fail(AUDIO_ERROR_HANDLE);
        return AUDIO_STOPPED;
    }
    call.Ok();
    return c->m_uState;
}

bool AudioChannelGetInfo(AudioHandle channel, AudioChannelInfo& info) {
    cCall call;
    const sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE);
    info.m_uFrequency = kAudioRate;
    info.m_uChannels = c->m_uSourceChannels;
    info.m_uFlags = c->m_uFlags;
    info.m_uType = c->m_uType;
    info.m_hSample = c->m_hSample;
    return call.Ok();
}

uint32_t AudioChannelFlags(AudioHandle channel, uint32_t flags, uint32_t mask) {
    cCall call;
    sChannel* c = call.M().FindChannel(channel);
    if (!c) {
        call.Fail(AUDIO_ERROR_HANDLE);
        return kAudioBadValue;
    }
    // Bits outside AUDIO_LOOP are dropped from the mask. With flags at 0x20004, a mask of 0x4 and
    // new flags of 0, the result is 0x20000; a mask of 0 just reads the flags.
    const uint32_t changing = mask & AUDIO_LOOP;
    c->m_uFlags = (c->m_uFlags & ~changing) | (flags & changing);
    call.Ok();
    return c->m_uFlags;
}

bool AudioChannelSetAttribute(AudioHandle channel, uint32_t attribute, float value) {
    cCall call;
    sChannel* c = VolumeChannel(call, channel, attribute);
    if (!c)
        return false;
    // Keeps infinities and NaN out of the mix. A negative value is an error here, while in
    // AudioChannelSlideAttribute it means fade out and stop.
    if (!std::isfinite(value) || value < 0.0f)
        return call.Fail(AUDIO_ERROR_PARAM);
    c->m_fVolume = value;
    // Without this a slide under way would go on and overwrite the volume just set.
    c->m_Slide = sSlide();
    return call.Ok();
}

bool AudioChannelGetAttribute(AudioHandle channel, uint32_t attribute, float& value) {
    cCall call;
    const sChannel* c = VolumeChannel(call, channel, attribute);
    if (!c)
        return false;
    value = c->m_fVolume;
    return call.Ok();
}

bool AudioChannelSlideAttribute(AudioHandle channel, uint32_t attribute, float value, uint32_t milliseconds) {
    cCall call;
    sChannel* c = VolumeChannel(call, channel, attribute);
    if (!c)
        return false;
    if (!std::isfinite(value))
        return call.Fail(AUDIO_ERROR_PARAM);
    const bool stop = value < 0.0f;
    const float target = stop ? 0.0f : value;
    // Slides are measured in mixed frames: 10 ms are 441, 1000 ms are 44100. The widening comes
    // first, since a 32-bit product would overflow from about 97 seconds on.
    const uint64_t frames = static_cast<uint64_t>(milliseconds) * kAudioRate / 1000;
    // Only a time of 0 ends up here, as even 1 ms gives 44 frames. The target applies at once,
    // without a slide.
    if (frames == 0) {
        c->m_fVolume = target;
        // Cleared before the stop, because the stop may free the channel.
        c->m_Slide = sSlide();
        if (stop)
            call.M().Stop(channel, *c);
        return call.Ok();
    }
    sSlide& slide = c->m_Slide;
    slide.m_bActive = true;
    // Starts from the volume as it stands now, so a slide that replaces another midway goes on
    // without a jump.
    slide.m_fFrom = c->m_fVolume;
    slide.m_fTo = target;
    slide.m_uTotal = frames;
    slide.m_uDone = 0;
    slide.m_bStopAtEnd = stop;
    return call.Ok();
}

bool AudioChannelIsSliding(AudioHandle channel, uint32_t attribute) {
    cCall call;
    const sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE);
    call.Ok();
    // False may also mean a dead handle or an attribute that cannot slide; only the dead handle
    // records an error.
    return (attribute == 0 || attribute == AUDIO_ATTRIB_VOLUME) && c->m_Slide.m_bActive;
}

bool AudioChannelSetPosition(AudioHandle channel, uint64_t position, uint32_t mode) {
    // A seek needs the decoded frames, so it waits for them, before the lock is taken.
    FinishChannelDecode(channel);
    cCall call;
    sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE);
    if (mode == AUDIO_POS_BYTE) {
        // The division rounds down to a whole frame: in stereo, byte 176400 is frame 44100, and
        // byte 7 is frame 1.
        if (!call.M().SeekFrame(*c, position / BytesPerFrame(*c)))
            return call.Fail(AUDIO_ERROR_POSITION);
        return call.Ok();
    }
    if (mode == AUDIO_POS_MODULE_ORDER && c->m_uType == AUDIO_TYPE_MODULE_VORBIS) {
        // Vorbis data has one order: only its start can be asked for.
        if (position != 0 || !call.M().Rewind(*c))
            return call.Fail(AUDIO_ERROR_POSITION);
        return call.Ok();
    }
    return call.Fail(AUDIO_ERROR_NOT_AVAILABLE);
}

// Does not wait for a pending decode, since the position is kept in the channel. Unlike the
// length, it answers in bytes alone, for modules too.
uint64_t AudioChannelGetPosition(AudioHandle channel, uint32_t mode) {
    cCall call;
    const sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE), kAudioBadPosition;
    if (mode != AUDIO_POS_BYTE)
        return call.Fail(AUDIO_ERROR_NOT_AVAILABLE), kAudioBadPosition;
    call.Ok();
    return c->m_uPosition * BytesPerFrame(*c);
}

uint64_t AudioChannelGetLength(AudioHandle channel, uint32_t mode) {
    // The length of a pending sample is not known to the mixer until its frames are there, hence
    // the wait.
    FinishChannelDecode(channel);
    cCall call;
    const sChannel* c = call.M().FindChannel(channel);
    if (!c)
        return call.Fail(AUDIO_ERROR_HANDLE), kAudioBadPosition;
    if (mode == AUDIO_POS_BYTE) {
        call.Ok();
        return call.M().LengthFrames(*c) * BytesPerFrame(*c);
    }
    if (mode == AUDIO_POS_MODULE_ORDER && c->m_uType == AUDIO_TYPE_MODULE_VORBIS) {
        call.Ok();
        // Matches AudioChannelSetPosition, which accepts just order 0 for such a module.
        return 1;
    }
    return call.Fail(AUDIO_ERROR_NOT_AVAILABLE), kAudioBadPosition;
}

AudioOutputInfo AudioGetOutputInfo() {
    // Returns a copy made under the lock, a snapshot that later calls do not change. The error
    // code is left alone.
    std::lock_guard<std::mutex> lock(Mixer().m_Mutex);
    return Mixer().m_Info;
}

} // namespace plat
