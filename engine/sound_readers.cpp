#include "engine/sound_readers.h"

#include <memory>
#include <string>
#include <new>
#include <utility>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/log_once.h"

namespace qim {

namespace {

const char* const kSender = "cDataManager";

constexpr uint32_t kSampleFlags = plat::AUDIO_SAMPLE_OVERRIDE_POS;
constexpr uint32_t kMusicFlags = plat::AUDIO_MODULE_PRESCAN | plat::AUDIO_MODULE_SURROUND2 | plat::AUDIO_MODULE_RAMPS;
constexpr uint32_t kStreamFlags = plat::AUDIO_STREAM_PRESCAN;

// A file that cannot be read is read again at every level that plays it:
// named in the log the first time only.
bool FirstFaultOf(const cPath& path) { return FirstReportOf("sound file\n" + path.GetFullPath()); }

// The whole file, or a file result. A file that is there but gives no
// bytes is named in the log here; one that cannot be opened already is.
int ReadWhole(const cPath& path, std::unique_ptr<uint8_t[]>& bytes, size_t& size, const char* logPrefix) {
    cFile file;
    if (file.Open(path, "rb") != FILE_OK)
        return SOUND_FILE_CANNOT_OPEN;
    const int64_t length = file.GetSize();
    if (length <= 0) {
        if (FirstFaultOf(path))
            Log(kSender, QIM_LOG_WARNING, "%sthe file is empty: %s", logPrefix, path.GetFullPath());
        return SOUND_FILE_EMPTY;
    }
    size = static_cast<size_t>(length);
    bytes.reset(new (std::nothrow) uint8_t[size]);
    if (!bytes) {
        if (FirstFaultOf(path))
            Log(kSender, QIM_LOG_WARNING, "%sno memory for the file: %s", logPrefix, path.GetFullPath());
        return SOUND_FILE_FAILED;
    }
    if (file.Read(bytes.get(), 1, size) != size) {
        bytes.reset();
        if (FirstFaultOf(path))
            Log(kSender, QIM_LOG_WARNING, "%sthe file cannot be read: %s", logPrefix, path.GetFullPath());
        return SOUND_FILE_CANNOT_OPEN;
    }
    return SOUND_FILE_OK;
}

// A load the sound library refused: logged as the prefix and the path.
int Refused(const cPath& path, const char* logPrefix) {
    if (FirstFaultOf(path))
        Log(kSender, QIM_LOG_WARNING, "%s%s", logPrefix, path.GetFullPath());
    return SOUND_FILE_FAILED;
}

// Reads the whole file and hands it to load, which makes the handle and
// says whether it did; a refusal is logged as the prefix and the path.
template <class Load>
int ReadAndLoad(const cPath& path, const char* readPrefix, const char* logPrefix, Load load) {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    const int read = ReadWhole(path, bytes, size, readPrefix);
    if (read != SOUND_FILE_OK)
        return read;
    return load(bytes, size) ? SOUND_FILE_OK : Refused(path, logPrefix);
}

const char* const kSampleReadPrefix = "ReadSoundBuffer: ";
const char* const kSamplePrefix = "ReadSoundBuffer: BASS_SampleLoad ";

uint32_t SamplePlaybacks(const sSampleRecord& record) {
    int playbacks = record.m_iMaxPlaybacks;
    if (playbacks < 1)
        playbacks = 1;
    if (playbacks > kMaxSamplePlaybacks)
        playbacks = kMaxSamplePlaybacks;
    return static_cast<uint32_t>(playbacks);
}

} // namespace

int ReadSoundBuffer(sSampleRecord* record, const cPath& path) {
    if (!record)
        return SOUND_FILE_FAILED;
    const uint32_t playbacks = SamplePlaybacks(*record);
    return ReadAndLoad(path, kSampleReadPrefix, kSamplePrefix, [&](std::unique_ptr<uint8_t[]>& bytes, size_t size) {
        record->m_hSample = plat::AudioSampleLoad(bytes.get(), size, playbacks, kSampleFlags);
        return record->m_hSample != 0;
    });
}

void DecodeSoundFile(const cPath& path, sDecodedSound& decoded) {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    decoded.m_iRead = ReadWhole(path, bytes, size, kSampleReadPrefix);
    if (decoded.m_iRead == SOUND_FILE_OK)
        plat::AudioSampleDecode(bytes.get(), size, decoded.m_Sample);
}

int ReadDecodedSoundBuffer(sSampleRecord* record, const cPath& path, sDecodedSound&& decoded) {
    if (!record)
        return SOUND_FILE_FAILED;
    if (decoded.m_iRead != SOUND_FILE_OK)
        return decoded.m_iRead;
    record->m_hSample =
        plat::AudioSampleLoadDecoded(std::move(decoded.m_Sample), SamplePlaybacks(*record), kSampleFlags);
    return record->m_hSample ? SOUND_FILE_OK : Refused(path, kSamplePrefix);
}

int ReadMusicBuffer(sMusicRecord* record, const cPath& path) {
    if (!record)
        return SOUND_FILE_FAILED;
    return ReadAndLoad(path, "ReadMusicBuffer: ", "ReadMusicBuffer: ", [&](std::unique_ptr<uint8_t[]>& bytes, size_t size) {
        record->m_hMusic = plat::AudioModuleLoad(bytes.get(), size, kMusicFlags, 0);
        return record->m_hMusic != 0;
    });
}

int ReadStreamBuffer(sStreamRecord* record, const cPath& path) {
    if (!record)
        return SOUND_FILE_FAILED;
    // The stream plays from these bytes, so the record keeps them.
    return ReadAndLoad(path, "ReadStreamBuffer: ", "ReadStreamBuffer: ", [&](std::unique_ptr<uint8_t[]>& bytes, size_t size) {
        record->m_hStream = plat::AudioStreamCreate(bytes.get(), size, kStreamFlags);
        if (!record->m_hStream)
            return false;
        record->m_pBytes = std::move(bytes);
        record->m_uSize = size;
        return true;
    });
}

} // namespace qim
