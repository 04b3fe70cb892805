// The input is read as a sound file three ways: as a sample, as module music
// and as a stream, which then plays for a while on the silent output, is
// sought and loops. Whatever loads must report consistent lengths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/sound_readers.h"
#include "fuzz/fuzz_support.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_null.h"

using fuzz_support::Check;

namespace {

bool StartAudio() {
    Check(plat::AudioInit(plat::kAudioNoDevice, plat::kAudioRate, 0, 0));
    return true;
}

// Mixes a little of a channel and checks that the mix stays in range.
void PlaySome(plat::AudioHandle channel, size_t frames) {
    Check(plat::AudioChannelPlay(channel, true));
    Check(plat::NullAudioAdvanceFrames(frames));
    for (float v : plat::NullAudioTakeMixed())
        Check(v >= -1.0f && v <= 1.0f);
}

} // namespace

// libvorbisfile 1.3.7 keeps a few bytes of the serial numbers it read when
// an open fails half-way through the headers; that is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_bStarted = StartAudio();
    (void)s_bStarted;
    const fuzz_support::cScratch& scratch = fuzz_support::Scratch();
    const qim::cPath path = scratch.Write("input.ogg", data, size);

    qim::sSampleRecord sample;
    sample.m_iMaxPlaybacks = 2;
    if (qim::ReadSoundBuffer(&sample, path) == qim::SOUND_FILE_OK) {
        plat::AudioSampleInfo info;
        Check(plat::AudioSampleGetInfo(sample.m_hSample, info));
        Check(info.m_uLength > 0 && info.m_uMaxPlaybacks == 2);
        const plat::AudioHandle channel = plat::AudioSampleGetChannel(sample.m_hSample, false);
        Check(channel != 0);
        Check(plat::AudioChannelGetLength(channel, plat::AUDIO_POS_BYTE) == info.m_uLength);
        plat::AudioChannelFlags(channel, plat::AUDIO_LOOP, plat::AUDIO_LOOP);
        PlaySome(channel, 4096);
        Check(plat::AudioSampleFree(sample.m_hSample));
    }

    qim::sMusicRecord music;
    if (qim::ReadMusicBuffer(&music, path) == qim::SOUND_FILE_OK) {
        plat::AudioChannelSetPosition(music.m_hMusic, 0, plat::AUDIO_POS_MODULE_ORDER);
        PlaySome(music.m_hMusic, 2048);
        Check(plat::AudioModuleFree(music.m_hMusic));
    }

    qim::sStreamRecord stream;
    if (qim::ReadStreamBuffer(&stream, path) == qim::SOUND_FILE_OK) {
        const plat::AudioHandle h = stream.m_hStream;
        const uint64_t length = plat::AudioChannelGetLength(h, plat::AUDIO_POS_BYTE);
        Check(length != plat::kAudioBadPosition);
        plat::AudioChannelFlags(h, plat::AUDIO_LOOP, plat::AUDIO_LOOP);
        PlaySome(h, 8192);
        plat::AudioChannelSetPosition(h, length / 2, plat::AUDIO_POS_BYTE);
        Check(plat::AudioChannelSlideAttribute(h, plat::AUDIO_ATTRIB_VOLUME, -1.0f, 50));
        PlaySome(h, 4096);
        Check(plat::AudioStreamFree(h));
    }
    return 0;
}
