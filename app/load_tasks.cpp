/*
 * Carries out the queued load tasks for textures, sounds, module music and streams. Textures and
 * sounds can split their work: LoadAhead reads and decodes into members of the task, and Load
 * later replays the kept log and registers the result. Without ahead work Load does everything
 * itself. Music and streams have no ahead share. QueueLoadTask passes new tasks to whichever queue
 * was last made live.
 */
#include "app/load_tasks.h"

#include "app/sprite_lookup.h"
#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "engine/sound_readers.h"
#include "engine/texture.h"

namespace {

cLoadQueue* g_pLiveQueue = nullptr;

} // namespace

cLoadData::cLoadData(const qim::cPath& path) : m_Path(path) {}

cLoadData::~cLoadData() = default;

void cLoadData::Load() {}

bool cLoadData::CanLoadAhead() const { return false; }

void cLoadData::LoadAhead() {}

cLoadTexture::cLoadTexture(const qim::cPath& path) : cLoadData(path), m_iParam(0), m_iAheadResult(0) {}

// Defined here, where cImageData is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
cLoadTexture::~cLoadTexture() = default;

void cLoadTexture::Load() {
    // Checked again at the task's turn, because another task may have registered the same name
    // since this one was queued.
    if (qim::FindTexture(m_Path.GetName()))
        return;
    // The image is moved out, so the decoded result serves a single Load.
    if (AheadDone()) {
        ReplayAheadLog();
        LoadDecodedTexture(m_Path, m_iAheadResult, std::move(m_pAheadImage));
        return;
    }
    LoadTexture(m_Path, m_iParam == 1);
}

bool cLoadTexture::CanLoadAhead() const {
    // A file without extension is looked for at its turn; a name already
    // registered makes the task do nothing.
    return m_iParam != 1 && !m_Path.GetExtension().empty() && m_Path.GetArchive().empty() &&
           !qim::FindTexture(m_Path.GetName());
}

void cLoadTexture::LoadAhead() {
    // The image reaches the member only after decoding returns. If it throws, the member stays
    // empty, the task does not count as done, and Load takes the ordinary path.
    DoAheadOnce([this] {
        std::unique_ptr<qim::cImageData> image(new qim::cImageData());
        m_iAheadResult = qim::LoadImageFile(image.get(), m_Path);
        m_pAheadImage = std::move(image);
    });
}

void cLoadTexture::SetParam(int32_t param) { m_iParam = param; }

cLoadSound::cLoadSound(const qim::cPath& path) : cLoadData(path), m_iParam(0) {}

cLoadSound::~cLoadSound() = default;

void cLoadSound::Load() {
    if (!qim::g_pSoundManager)
        return;
    qim::sSampleRecord record;
    // Set before either branch, so the limit is in the record whether the sound was decoded ahead
    // or is read now.
    record.m_iMaxPlaybacks = m_iParam;
    int result;
    if (AheadDone()) {
        ReplayAheadLog();
        // The decoder's own result was not kept by LoadAhead; a failed decode has to show up in
        // the result of this call.
        result = qim::ReadDecodedSoundBuffer(&record, m_Path, std::move(*m_pAhead));
        m_pAhead.reset();
    } else {
        result = qim::ReadSoundBuffer(&record, m_Path);
    }
    if (result != qim::SOUND_FILE_OK)
        return;
    // The buffer joins the sound manager's list, which owns it.
    new qim::cSoundManager::cSoundBuffer(m_Path.GetName(), record.m_hSample);
}

// Without a sound manager Load returns at once, so decoding would be wasted.
bool cLoadSound::CanLoadAhead() const { return qim::g_pSoundManager && m_Path.GetArchive().empty(); }

void cLoadSound::LoadAhead() {
    DoAheadOnce([this] {
        std::unique_ptr<qim::sDecodedSound> decoded(new qim::sDecodedSound());
        qim::DecodeSoundFile(m_Path, *decoded);
        m_pAhead = std::move(decoded);
    });
}

void cLoadSound::SetParam(int32_t param) { m_iParam = param; }

cLoadMusic::cLoadMusic(const qim::cPath& path) : cLoadData(path), m_iStartOrder(0), m_iLength(0) {}

void cLoadMusic::Load() {
    qim::cSoundManager* manager = qim::g_pSoundManager;
    if (!manager)
        return;
    const std::string name = m_Path.GetName();
    // Several tasks may name the same module: it is read once, and each task still makes its own
    // cMusic below.
    if (manager->FindMusicBuffer(name) == 0) {
        qim::sMusicRecord record;
        if (qim::ReadMusicBuffer(&record, m_Path) != qim::SOUND_FILE_OK)
            return;
        new qim::cSoundManager::cMusicBuffer(name, record.m_hMusic);
    }
    if (m_sMusicName.empty())
        new qim::cMusic(name, name);
    else
        new qim::cMusic(m_sMusicName, name, m_iStartOrder, m_iLength);
}

cLoadStream::cLoadStream(const qim::cPath& path) : cLoadData(path) {}

void cLoadStream::Load() {
    qim::cSoundManager* manager = qim::g_pSoundManager;
    if (!manager)
        return;
    const std::string name = m_Path.GetName();
    // As with modules, a stream buffer already registered is reused and the file is not opened
    // again.
    if (manager->FindStreamBuffer(name) == 0) {
        qim::sStreamRecord record;
        if (qim::ReadStreamBuffer(&record, m_Path) != qim::SOUND_FILE_OK)
            return;
        new qim::cSoundManager::cStreamBuffer(name, record.m_hStream, std::move(record.m_pBytes), record.m_uSize);
    }
    new qim::cMusic(name);
}

cLoadQueue::~cLoadQueue() {
    // Only the live queue clears the pointer, so destroying an older queue does not unhook one set
    // after it.
    if (g_pLiveQueue == this)
        g_pLiveQueue = nullptr;
}

cLoadQueue* GetLiveLoadQueue() { return g_pLiveQueue; }

void SetLiveLoadQueue(cLoadQueue* queue) { g_pLiveQueue = queue; }

bool QueueLoadTask(std::unique_ptr<cLoadData> task) {
    if (!task)
        return false;
    if (!g_pLiveQueue) {
        // The tasks only run on the loading screen; there is none now.
        qim::Log("cLoadData", QIM_LOG_WARNING, "cLoadingWidget is unavailable. Memory leak!");
        return false;
    }
    // Released only once a live queue is known; on the paths above the unique_ptr still deletes
    // the task.
    g_pLiveQueue->AddTask(task.release());
    return true;
}
