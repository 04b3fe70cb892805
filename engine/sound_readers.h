#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/path.h"
#include "platform/audio/audio.h"

// Sound files read whole into memory and handed to the sound library:
// samples for effects, module music, and streams that play from the bytes.
namespace qim {

enum SoundFileResult {
    SOUND_FILE_OK = 0,
    SOUND_FILE_CANNOT_OPEN = 2, // also a short read
    SOUND_FILE_EMPTY = 3,
    SOUND_FILE_FAILED = 4, // no record, or the library refused the data
};

// The most channels one sample may play on at once.
constexpr int kMaxSamplePlaybacks = 20;

struct sSampleRecord {
    plat::AudioHandle m_hSample = 0;
    int m_iMaxPlaybacks = 0; // asked for; 1 to 20 are used
};

struct sMusicRecord {
    plat::AudioHandle m_hMusic = 0;
};

// The stream plays from m_pBytes: whoever takes the handle takes the bytes
// and frees them only after the stream.
struct sStreamRecord {
    plat::AudioHandle m_hStream = 0;
    std::unique_ptr<uint8_t[]> m_pBytes;
    size_t m_uSize = 0;
};

int ReadSoundBuffer(sSampleRecord* record, const cPath& path);

// A sample file read and decoded before its load, on any thread: nothing of
// the sound library's is touched. What it logs (a file that cannot be
// opened) is logged here, so run it under a cLogCapture off the main thread.
struct sDecodedSound {
    int m_iRead = SOUND_FILE_FAILED;
    plat::AudioDecodedSample m_Sample;
};
void DecodeSoundFile(const cPath& path, sDecodedSound& decoded);
// ReadSoundBuffer of a file decoded before: the same result, handle and
// log lines.
int ReadDecodedSoundBuffer(sSampleRecord* record, const cPath& path, sDecodedSound&& decoded);
int ReadMusicBuffer(sMusicRecord* record, const cPath& path);
int ReadStreamBuffer(sStreamRecord* record, const cPath& path);

} // namespace qim
