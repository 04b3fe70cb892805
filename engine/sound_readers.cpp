#include "engine/sound_readers.h"

#include <new>

#include "engine/file_system.h"
#include "engine/log.h"

namespace qim {

namespace {

const char* const kSender = "cDataManager";

constexpr uint32_t kSampleFlags = plat::AUDIO_SAMPLE_OVERRIDE_POS;
constexpr uint32_t kMusicFlags = plat::AUDIO_MODULE_PRESCAN | plat::AUDIO_MODULE_SURROUND2 | plat::AUDIO_MODULE_RAMPS;
constexpr uint32_t kStreamFlags = plat::AUDIO_STREAM_PRESCAN;

// The whole file, or a file result.
int ReadWhole(const cPath& path, std::unique_ptr<uint8_t[]>& bytes, size_t& size) {
    cFile file;
    if (file.Open(path, "rb") != FILE_OK)
        return SOUND_FILE_CANNOT_OPEN;
    const int64_t length = file.GetSize();
    if (length <= 0)
        return SOUND_FILE_EMPTY;
    size = static_cast<size_t>(length);
    bytes.reset(new (std::nothrow) uint8_t[size]);
    if (!bytes)
        return SOUND_FILE_FAILED;
    if (file.Read(bytes.get(), 1, size) != size) {
        bytes.reset();
        return SOUND_FILE_CANNOT_OPEN;
    }
    return SOUND_FILE_OK;
}

} // namespace

int ReadSoundBuffer(sSampleRecord* record, const cPath& path) {
    if (!record)
        return SOUND_FILE_FAILED;
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    const int read = ReadWhole(path, bytes, size);
    if (read != SOUND_FILE_OK)
        return read;
    int playbacks = record->m_iMaxPlaybacks;
    if (playbacks < 1)
        playbacks = 1;
    if (playbacks > kMaxSamplePlaybacks)
        playbacks = kMaxSamplePlaybacks;
    record->m_hSample = plat::AudioSampleLoad(bytes.get(), size, static_cast<uint32_t>(playbacks), kSampleFlags);
    if (!record->m_hSample) {
        Log(kSender, QIM_LOG_WARNING, "ReadSoundBuffer: BASS_SampleLoad %s", path.GetFullPath());
        return SOUND_FILE_FAILED;
    }
    return SOUND_FILE_OK;
}

int ReadMusicBuffer(sMusicRecord* record, const cPath& path) {
    if (!record)
        return SOUND_FILE_FAILED;
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    const int read = ReadWhole(path, bytes, size);
    if (read != SOUND_FILE_OK)
        return read;
    record->m_hMusic = plat::AudioModuleLoad(bytes.get(), size, kMusicFlags, 0);
    if (!record->m_hMusic) {
        Log(kSender, QIM_LOG_WARNING, "ReadMusicBuffer: %s", path.GetFullPath());
        return SOUND_FILE_FAILED;
    }
    return SOUND_FILE_OK;
}

int ReadStreamBuffer(sStreamRecord* record, const cPath& path) {
    if (!record)
        return SOUND_FILE_FAILED;
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    const int read = ReadWhole(path, bytes, size);
    if (read != SOUND_FILE_OK)
        return read;
    record->m_hStream = plat::AudioStreamCreate(bytes.get(), size, kStreamFlags);
    if (!record->m_hStream) {
        Log(kSender, QIM_LOG_WARNING, "ReadStreamBuffer: %s", path.GetFullPath());
        return SOUND_FILE_FAILED;
    }
    record->m_pBytes = std::move(bytes);
    record->m_uSize = size;
    return SOUND_FILE_OK;
}

} // namespace qim
