/*
 * Keeps every loaded sample, module and stream in lists of named buffers and plays them through
 * cSound and cMusic. Buffers and musics append themselves to the lists of g_pSoundManager in their
 * constructors, and the manager deletes them in Free, so a manager must be in place before they
 * are made. A cSound holds a channel taken from its sample, while a cMusic holds only an index and
 * looks its handle up at each call. The free functions at the end tie this together: PlayMusic
 * cross-fades by sliding channel volumes, and m_bFadingOut tells a music on its way to a stop from
 * one that stays.
 */
#include "engine/sound_manager.h"
#include "engine/sound_request_hook.h"

#include <cmath>

#include "engine/log.h"
#include "engine/log_once.h"
#include "engine/platform_layer.h"

namespace qim {

cSoundManager* g_pSoundManager = nullptr;

namespace {

const char* const kSender = "cSoundManager";
const char* const kPlaceholder = "unnamed";

// A sound's or music's name in a log line: quoted, or said to be empty.
std::string NameForLog(const std::string& name) {
    return name.empty() ? std::string("with an empty name") : "'" + name + "'";
}
constexpr float kCrossFadeSeconds = 1.0f;

// A linear search that skips null entries. With the names "unnamed", "hit", "step", a search for
// "step" gives 2 and one for "boom" gives 0. A result of 0 therefore means both the placeholder
// and nothing found, which is why callers test for 0 and not for a negative number.
template <class T>
int FindByName(const std::vector<T*>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->m_sName == name)
            return static_cast<int>(i);
    return 0;
}

template <class T>
void DeleteAll(std::vector<T*>& items) {
    // The list is emptied before the first destructor runs, so nothing can reach a half-deleted
    // entry through it, and a second call finds nothing left to delete.
    std::vector<T*> doomed;
    doomed.swap(items);
    for (T* item : doomed)
        delete item;
}

// A global volume option as 0 to 1; an answer above 10000 (a failure) is 0.
float GlobalVolume(uint32_t option) {
    const uint32_t value = plat::AudioGetConfig(option);
    // With the maximum of 10000, a stored 7500 gives 0.75. The check comes before the division so
    // that an error value does not turn into a huge volume.
    return value > plat::kAudioMaxGlobalVolume
               ? 0.0f
               : static_cast<float>(value) / static_cast<float>(plat::kAudioMaxGlobalVolume);
}

// Truncated; NaN and negative times give 0, and times too long for 32 bits
// give the longest (a cast out of range would be undefined).
uint32_t Milliseconds(float seconds) {
    if (!(seconds > 0.0f))
        return 0u;
    // 1.5 seconds give 1500. The limit below is 2 to the power of 32, compared with >= because a
    // float cannot hold 4294967295 exactly: it would round up to that same limit.
    const float ms = seconds * 1000.0f;
    return ms >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

// Asks the channel itself and keeps no flag of its own, so a loop set by any route counts. A
// channel whose info cannot be read is taken as not looping.
bool Loops(plat::AudioHandle channel) {
    plat::AudioChannelInfo info;
    return plat::AudioChannelGetInfo(channel, info) && (info.m_uFlags & plat::AUDIO_LOOP) != 0;
}

// The mask covers all the flags, so the present ones are read first and passed back together with
// the loop bit; passing the loop bit alone would clear the others. If they cannot be read, nothing
// is changed.
void AddLoop(plat::AudioHandle channel) {
    plat::AudioChannelInfo info;
    if (plat::AudioChannelGetInfo(channel, info))
        plat::AudioChannelFlags(channel, info.m_uFlags | plat::AUDIO_LOOP, 0xFFFFFFFFu);
}

// Kb of a channel's data, for the dump.
double LengthKb(plat::AudioHandle channel) {
    // A length the library cannot tell counts as 0, so that one bad channel does not spoil the
    // total. 2048 bytes give 2.0.
    const uint64_t bytes = plat::AudioChannelGetLength(channel, plat::AUDIO_POS_BYTE);
    return bytes == plat::kAudioBadPosition ? 0.0 : static_cast<double>(bytes) / 1024.0;
}

// Music and stream buffers share the shape of their table.
template <class T, class H>
double DumpBufferTable(const char* title, const char* countLine, const std::vector<T*>& buffers, H handleOf) {
    // The caller passes handleOf because the handle has a different member name in each buffer
    // type. The sum is returned so that Dump can add up the three kinds.
    const char* const frame =
        "  +----+-----------------------------------------------------------------+------------+\n";
    LogPrint(title);
    LogPrint(frame);
    LogPrint("  |  N |                           Buffer file                           |  size (Kb) |\n");
    LogPrint(frame);
    int count = 0;
    double total = 0.0;
    // Starts at 1 to leave out the placeholder. The number printed is the index in the list, while
    // count covers only buffers with a handle, so the last number can be higher than the count.
    for (size_t i = 1; i < buffers.size(); ++i) {
        const plat::AudioHandle handle = handleOf(*buffers[i]);
        if (!handle)
            continue;
        const double kb = LengthKb(handle);
        LogPrint("  | %2i | %63s |  %8.1f  |\n", static_cast<int>(i), buffers[i]->m_sName, kb);
        ++count;
        total += kb;
    }
    LogPrint(frame);
    LogPrint(countLine, count, total);
    return total;
}

} // namespace

// Buffers ----------------------------------------------------------------

cSoundManager::cSoundBuffer::cSoundBuffer(const std::string& name, plat::AudioHandle sample)
    : m_hSample(sample),
      m_sName(name) {
    // The list takes ownership here, so the object must come from new and must not be deleted by
    // its maker. Without a manager it joins no list, and its maker keeps it.
    if (g_pSoundManager)
        g_pSoundManager->m_SoundBuffers.push_back(this);
}

cSoundManager::cSoundBuffer::~cSoundBuffer() {
    if (m_hSample)
        plat::AudioSampleFree(m_hSample);
}

cSoundManager::cMusicBuffer::cMusicBuffer(const std::string& name, plat::AudioHandle music)
    : m_hMusic(music),
      m_sName(name) {
    if (g_pSoundManager)
        g_pSoundManager->m_MusicBuffers.push_back(this);
}

cSoundManager::cMusicBuffer::~cMusicBuffer() {
    if (m_hMusic)
        plat::AudioModuleFree(m_hMusic);
}

cSoundManager::cStreamBuffer::cStreamBuffer(const std::string& name, plat::AudioHandle stream,
                                            std::unique_ptr<uint8_t[]> bytes, size_t size)
    : m_hStream(stream),
      m_sName(name),
      m_pBytes(std::move(bytes)),
      m_uSize(size) {
    if (g_pSoundManager)
        g_pSoundManager->m_StreamBuffers.push_back(this);
}

cSoundManager::cStreamBuffer::~cStreamBuffer() {
    // The stream reads the bytes until it is freed.
    if (m_hStream)
        plat::AudioStreamFree(m_hStream);
    m_pBytes.reset();
}

// The manager ------------------------------------------------------------

cSoundManager::cSoundManager() : m_bPaused(false) {}

cSoundManager::~cSoundManager() { Free(); }

bool cSoundManager::Init() {
    // The placeholders are appended by their constructors, which reach the
    // manager through the singleton.
    cSoundManager* previous = g_pSoundManager;
    // The constructors below append to whichever manager the global names, so it has to be this
    // one while they run. When CreateSoundManager calls, the global already points here and
    // putting it back changes nothing.
    g_pSoundManager = this;
    // Each placeholder must be the first entry of its list, since the Find methods answer 0 for a
    // name they do not know. They are made before the library starts, so the lists have their
    // entry 0 even when AudioInit fails.
    new cSoundBuffer(kPlaceholder, 0);
    new cMusicBuffer(kPlaceholder, 0);
    new cStreamBuffer(kPlaceholder, 0, nullptr, 0);
    new cMusic(kPlaceholder, kPlaceholder);
    g_pSoundManager = previous;

    if (!plat::AudioInit(plat::kAudioDefaultDevice, plat::kAudioRate, 0, GetHostProperty("HWND"))) {
        Log(kSender, QIM_LOG_WARNING, "Init: BASS_Init, code: %i", plat::AudioErrorCode());
        return false;
    }
    m_bPaused = false;
    plat::AudioStart();
    // Falling back to the silent output is only logged and still counts as success, so the program
    // runs on without a sound device.
    const plat::AudioOutputInfo output = plat::AudioGetOutputInfo();
    if (output.m_bFallback)
        Log(kSender, QIM_LOG_WARNING, "Init: no sound device (%s), the sound goes to the silent output",
            output.m_sReason);
    else if (output.m_sName != "null")
        LogInfo(kSender, "Init: sound output %s", output.m_sName);
    return true;
}

// Also run by the destructor. After an earlier call the lists are empty, so no handle is freed
// twice. The library is closed last because the buffer destructors still free their handles
// through it.
void cSoundManager::Free() {
    // Musics refer to buffers by index: they go first.
    DeleteAll(m_Musics);
    DeleteAll(m_MusicBuffers);
    DeleteAll(m_SoundBuffers);
    DeleteAll(m_StreamBuffers);
    if (!plat::AudioFree())
        Log(kSender, QIM_LOG_WARNING, "Free: BASS_Free");
}

void cSoundManager::SetVolume(float volume, int kind) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // along with values below 0 or above 1.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        Log(kSender, QIM_LOG_WARNING, "SetVolume: volume invalid");
        return;
    }
    // Rounded: the settings store the volume as a decimal fraction, and a
    // truncation would lose one step at every start.
    const uint32_t value = static_cast<uint32_t>(std::lround(volume * static_cast<float>(plat::kAudioMaxGlobalVolume)));
    if (kind == VOLUME_KIND_SOUND) {
        if (!plat::AudioSetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME, value))
            Log(kSender, QIM_LOG_WARNING, "SetVolume: BASS_SetConfig( BASS_CONFIG_GVOL_SAMPLE )");
        return;
    }
    if (kind != VOLUME_KIND_MUSIC)
        return;
    // Modules and streams have separate options but are kept at one value, which lets
    // GetMusicVolume and the music fades read the module option alone. If the first call fails,
    // the second is not made.
    if (!plat::AudioSetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME, value) ||
        !plat::AudioSetConfig(plat::AUDIO_CONFIG_STREAM_VOLUME, value))
        Log(kSender, QIM_LOG_WARNING, "SetVolume: BASS_SetConfig( BASS_CONFIG_GVOL_MUSIC )");
    // A music fading out to its stop is left to its fade.
    for (size_t i = 1; i < m_Musics.size(); ++i)
        if (m_Musics[i]->IsPlaying() && !m_Musics[i]->IsFadingOut())
            m_Musics[i]->SetVolume(volume);
}

int cSoundManager::FindSoundBuffer(const std::string& name) const { return FindByName(m_SoundBuffers, name); }
int cSoundManager::FindMusicBuffer(const std::string& name) const { return FindByName(m_MusicBuffers, name); }
int cSoundManager::FindStreamBuffer(const std::string& name) const { return FindByName(m_StreamBuffers, name); }
int cSoundManager::FindMusic(const std::string& name) const { return FindByName(m_Musics, name); }

// Goes through samples, modules, musics and streams in turn. Musics add nothing to the memory
// total, as they only point into buffers already counted.
bool cSoundManager::Dump() const {
    const char* const soundFrame = "  +----+------------------------+------------+\n";
    LogPrint("Sound Buffers. ^1Blue Buffers^6 - mono for using 3D.\n");
    LogPrint(soundFrame);
    LogPrint("  |  N |      Buffer name       |   size (Kb)|\n");
    LogPrint(soundFrame);
    int sounds = 0;
    double soundKb = 0.0;
    for (size_t i = 1; i < m_SoundBuffers.size(); ++i) {
        const cSoundBuffer* buffer = m_SoundBuffers[i];
        if (!buffer->m_hSample)
            continue;
        plat::AudioSampleInfo info;
        const double kb = plat::AudioSampleGetInfo(buffer->m_hSample, info) ? info.m_uLength / 1024.0 : 0.0;
        LogPrint("  | %2i | %22s |  %8.1f  |\n", static_cast<int>(i), buffer->m_sName, kb);
        ++sounds;
        soundKb += kb;
    }
    LogPrint(soundFrame);
    LogPrint("Sound buffers count: %i. All buffers size (Kb): %.1f\n", sounds, soundKb);

    const double musicKb =
        DumpBufferTable("Music Buffers.\n", "Music buffers count: %i. All music buffers size: %.1f\n", m_MusicBuffers,
                        [](const cMusicBuffer& b) { return b.m_hMusic; });

    const char* const musicFrame = "  +----+------------------------+--------------+--------------+\n";
    LogPrint("Musics.\n");
    LogPrint(musicFrame);
    LogPrint("  |  N |       music name       |    Offset    |    Length    |\n");
    LogPrint(musicFrame);
    for (size_t i = 1; i < m_Musics.size(); ++i)
        LogPrint("  | %2i | %22s |  %10i  |  %10i  |\n", static_cast<int>(i), m_Musics[i]->m_sName,
                 m_Musics[i]->m_iStartOrder, m_Musics[i]->m_iLength);
    LogPrint(musicFrame);
    // The placeholder is not counted. The test for an empty list, as it is after Free, keeps the
    // unsigned size from wrapping below zero.
    LogPrint("Musics count: %i\n", static_cast<int>(m_Musics.empty() ? 0 : m_Musics.size() - 1));

    const double streamKb =
        DumpBufferTable("Stream Buffers.\n", "Stream buffers count: %i. All Stream buffers size: %.1f\n",
                        m_StreamBuffers, [](const cStreamBuffer& b) { return b.m_hStream; });

    LogPrint("Sound manager occuped %.1f Kb of memory.\n", soundKb + musicKb + streamKb);
    LogPrint("Settings:\n");
    LogPrint("Volumes: sound %.3f, music %.3f\n", GetSoundVolume(), GetMusicVolume());
    return true;
}

void cSoundManager::Pause() {
    // The flag records the state for cMusic::Play, which has to know whether to pause the output
    // again after starting a music.
    m_bPaused = true;
    plat::AudioPause();
}

void cSoundManager::Resume() {
    m_bPaused = false;
    plat::AudioStart();
}

// cSound -----------------------------------------------------------------

namespace {

// Null means no hook. The cSound constructor calls it before looking the name up, so it also hears
// of names that have no buffer.
void (*g_pSoundRequestHook)(const std::string&) = nullptr;

} // namespace

void SetSoundRequestHook(void (*hook)(const std::string& name)) { g_pSoundRequestHook = hook; }

cSound::cSound(const std::string& name) : m_hChannel(0), m_iIndex(0), m_bWarned(false), m_sName(name) {
    if (g_pSoundRequestHook)
        g_pSoundRequestHook(name);
    // With no manager or no such buffer the object is still made, but without a channel: its other
    // methods then do nothing, or return false or 0. The placeholder's name is let through without
    // a warning.
    const int index = g_pSoundManager ? g_pSoundManager->FindSoundBuffer(name) : 0;
    if (index == 0) {
        if (name != kPlaceholder)
            Log("cSound", QIM_LOG_WARNING, "constructor: sound buffer not found '%s'", name);
        return;
    }
    Init(index);
}

cSound::~cSound() {
    // A sound played once plays on by itself.
    if (m_hChannel && Loops(m_hChannel))
        plat::AudioChannelStop(m_hChannel);
}

void cSound::Init(int index) {
    // Index 0 is the placeholder and has no sample, so it is refused like an index outside the
    // list. The object then keeps the channel it had, which is none when the constructor calls.
    if (index <= 0 || !g_pSoundManager || index >= static_cast<int>(g_pSoundManager->m_SoundBuffers.size()))
        return;
    m_iIndex = index;
    const cSoundManager::cSoundBuffer* buffer = g_pSoundManager->m_SoundBuffers[static_cast<size_t>(index)];
    m_hChannel = plat::AudioSampleGetChannel(buffer->m_hSample, false);
    if (!m_hChannel)
        Log("cSound", QIM_LOG_WARNING, "Init: BASS_SampleGetChannel '%s'", buffer->m_sName);
}

bool cSound::Play(bool restart) {
    if (!m_hChannel) {
        // Named, and once per name: a control's sound is made afresh at
        // every click.
        if (!m_bWarned && FirstReportOf("invalid sound\n" + m_sName))
            Log("cSound", QIM_LOG_WARNING, "Play: invalid sound %s (id = %i)", NameForLog(m_sName), m_iIndex);
        // Spares this object from building the key and asking again at its next Play, while
        // FirstReportOf keeps other objects of the same name quiet.
        m_bWarned = true;
        return false;
    }
    return plat::AudioChannelPlay(m_hChannel, restart);
}

void cSound::SetVolume(float volume) {
    if (m_hChannel)
        plat::AudioChannelSetAttribute(m_hChannel, plat::AUDIO_ATTRIB_VOLUME, volume);
}

float cSound::GetVolume() const {
    float volume = 0.0f;
    if (!m_hChannel || !plat::AudioChannelGetAttribute(m_hChannel, plat::AUDIO_ATTRIB_VOLUME, volume))
        return 0.0f;
    return volume;
}

void cSound::SetLoop() {
    if (m_hChannel)
        AddLoop(m_hChannel);
}

// Only slides the volume and does not start the channel. A fade in drops to 0 first and then rises
// to the global sample volume; a fade out goes from the present volume to 0. A time of zero or
// less is passed on as 0 ms.
bool cSound::Fade(float seconds, bool fadeIn) {
    if (!m_hChannel)
        return false;
    float target = 0.0f;
    if (fadeIn) {
        plat::AudioChannelSetAttribute(m_hChannel, plat::AUDIO_ATTRIB_VOLUME, 0.0f);
        target = GlobalVolume(plat::AUDIO_CONFIG_SAMPLE_VOLUME);
    }
    // A fade out leaves the channel playing silently.
    return plat::AudioChannelSlideAttribute(m_hChannel, plat::AUDIO_ATTRIB_VOLUME, target, Milliseconds(seconds));
}

void cSound::StopAndDelete() {
    // With the handle cleared, the destructor does not touch the channel again. If the stop fails
    // the handle stays, and the destructor tries once more for a looping channel.
    if (m_hChannel && plat::AudioChannelStop(m_hChannel))
        m_hChannel = 0;
    // The object must have been made with new, as in PlaySoundLooped, and the caller's pointer is
    // dead after this call.
    delete this;
}

// cMusic -----------------------------------------------------------------

cMusic::cMusic(const std::string& name, const std::string& bufferName)
    : m_sName(name),
      m_iIndex(g_pSoundManager ? g_pSoundManager->FindMusicBuffer(bufferName) : 0),
      m_iKind(KIND_MODULE),
      m_iStartOrder(0),
      m_iLength(0),
      m_bFadingOut(false) {
    // The buffer's index is looked up once, at construction, so the buffer must be in its list
    // before its music is made. Otherwise the index stays 0 and GetChannel gives no channel for
    // the life of the object.
    Append();
}

cMusic::cMusic(const std::string& name, const std::string& bufferName, int startOrder, int length)
    : m_sName(name),
      m_iIndex(g_pSoundManager ? g_pSoundManager->FindMusicBuffer(bufferName) : 0),
      m_iKind(KIND_MODULE),
      m_iStartOrder(startOrder),
      m_iLength(length),
      m_bFadingOut(false) {
    Append();
}

// A stream has no separate buffer name: the music and its stream buffer must carry the same one.
cMusic::cMusic(const std::string& name)
    : m_sName(name),
      m_iIndex(g_pSoundManager ? g_pSoundManager->FindStreamBuffer(name) : 0),
      m_iKind(KIND_STREAM),
      m_iStartOrder(0),
      m_iLength(0),
      m_bFadingOut(false) {
    Append();
}

cMusic::~cMusic() = default;

void cMusic::Append() {
    if (g_pSoundManager)
        g_pSoundManager->m_Musics.push_back(this);
}

// The kind chooses the list and the index the entry: index 2 with KIND_STREAM gives the handle of
// m_StreamBuffers[2]. Musics made on the same buffer share one handle, and with it the volume, the
// position and the playing state.
plat::AudioHandle cMusic::GetChannel() const {
    if (!g_pSoundManager || m_iIndex <= 0)
        return 0;
    const size_t index = static_cast<size_t>(m_iIndex);
    if (m_iKind == KIND_MODULE)
        return index < g_pSoundManager->m_MusicBuffers.size() ? g_pSoundManager->m_MusicBuffers[index]->m_hMusic : 0;
    if (m_iKind == KIND_STREAM)
        return index < g_pSoundManager->m_StreamBuffers.size() ? g_pSoundManager->m_StreamBuffers[index]->m_hStream : 0;
    return 0;
}

bool cMusic::Play() {
    const plat::AudioHandle channel = GetChannel();
    if (!channel) {
        Log("cMusic", QIM_LOG_WARNING, "Play: invalid music '%s'", m_sName);
        return false;
    }
    // While the window is inactive the music is set up and paused again at
    // once, so that it sounds when the window comes back.
    const bool paused = g_pSoundManager->m_bPaused;
    // The global output is started for the moment and the flag cleared with it. Both are put back
    // at the end, whether or not the music could be played.
    if (paused) {
        g_pSoundManager->m_bPaused = false;
        plat::AudioStart();
    }
    bool played = false;
    if (m_iKind == KIND_MODULE) {
        // Only the low 16 bits are used: a start order of 3 stays 3, and 65537 becomes 1.
        const uint64_t order = static_cast<uint64_t>(m_iStartOrder) & 0xFFFFu;
        // The position is set first and Play is then called without a restart, which would throw
        // the start order away. A stream has no start order and is simply restarted. If the
        // position cannot be set, the module is not started.
        if (!plat::AudioChannelSetPosition(channel, order, plat::AUDIO_POS_MODULE_ORDER))
            Log("cMusic", QIM_LOG_WARNING, "Play: BASS_ChannelSetPosition");
        else
            played = plat::AudioChannelPlay(channel, false);
    } else {
        played = plat::AudioChannelPlay(channel, true);
    }
    if (played)
        m_bFadingOut = false;
    if (paused) {
        g_pSoundManager->m_bPaused = true;
        plat::AudioPause();
    }
    return played;
}

bool cMusic::IsPlaying() const {
    const plat::AudioHandle channel = GetChannel();
    return channel && plat::AudioChannelIsActive(channel) == plat::AUDIO_PLAYING;
}

bool cMusic::IsFadingOut() const {
    const plat::AudioHandle channel = GetChannel();
    // Both tests are needed. The flag stays set after the slide has ended, and a slide by itself
    // could just as well be a fade in.
    return m_bFadingOut && channel && plat::AudioChannelIsSliding(channel, plat::AUDIO_ATTRIB_VOLUME);
}

void cMusic::SetVolume(float volume) {
    if (const plat::AudioHandle channel = GetChannel()) {
        plat::AudioChannelSetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, volume);
        // Setting a volume outright means the music is no longer headed for its stop, so PlayMusic
        // and StopAllMusic may fade it again.
        m_bFadingOut = false;
    }
}

void cMusic::SetLoop() {
    if (const plat::AudioHandle channel = GetChannel())
        AddLoop(channel);
}

bool cMusic::Fade(float seconds, bool fadeIn) {
    const plat::AudioHandle channel = GetChannel();
    if (!channel)
        return false;
    float target = -1.0f; // to silence, then the channel stops
    if (fadeIn) {
        plat::AudioChannelSetAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, 0.0f);
        // Used for streams as well, because the manager's SetVolume gives both options the same
        // value.
        target = GlobalVolume(plat::AUDIO_CONFIG_MODULE_VOLUME);
    }
    const bool ok = plat::AudioChannelSlideAttribute(channel, plat::AUDIO_ATTRIB_VOLUME, target, Milliseconds(seconds));
    // A fade in, or a slide the library refused, leaves the music marked as staying.
    m_bFadingOut = ok && !fadeIn;
    return ok;
}

bool cMusic::FadeBack(float seconds) {
    const plat::AudioHandle channel = GetChannel();
    if (!channel)
        return false;
    // Unlike Fade with fadeIn, the volume is not set to 0 first, so a music caught halfway through
    // its fade out rises from there without a gap. The new target also replaces the one that would
    // have stopped the channel.
    const bool ok = plat::AudioChannelSlideAttribute(
        channel, plat::AUDIO_ATTRIB_VOLUME, GlobalVolume(plat::AUDIO_CONFIG_MODULE_VOLUME), Milliseconds(seconds));
    if (ok)
        m_bFadingOut = false;
    return ok;
}

// Free functions ---------------------------------------------------------

bool CreateSoundManager() {
    if (g_pSoundManager) {
        Log("CreateSoundManager", QIM_LOG_WARNING, "Manager already exists");
        return false;
    }
    g_pSoundManager = new cSoundManager();
    // After a failed Init the manager stays in place with its placeholders. DestroySoundManager
    // has to be called before another attempt, which would otherwise end at the check above.
    if (!g_pSoundManager->Init()) {
        Log("CreateSoundManager", QIM_LOG_WARNING, "Init");
        return false;
    }
    LogInfo("CreateSoundManager", "Ok");
    return true;
}

bool DestroySoundManager() {
    if (!g_pSoundManager) {
        Log("DestroySoundManager", QIM_LOG_WARNING, "Manager does not exist");
        return false;
    }
    cSoundManager* manager = g_pSoundManager;
    // Cleared before the delete, so that code reached while the lists are torn down finds no
    // manager instead of one half gone.
    g_pSoundManager = nullptr;
    delete manager;
    LogInfo("DestroySoundManager", "Ok");
    return true;
}

void PlaySoundOnce(const std::string& name) {
    // The local object is destroyed on return, but its channel does not loop, so the destructor
    // lets it play to its end.
    cSound sound(name);
    sound.Play(false);
}

cSound* PlaySoundLooped(const std::string& name) {
    // Never null, even for an unknown name, so the caller has an object to end in either case. The
    // loop is set before the start so that the channel already repeats when it begins to sound.
    cSound* sound = new cSound(name);
    sound->SetLoop();
    sound->Play(true);
    return sound;
}

void PlayMusic(const std::string& name) {
    if (!g_pSoundManager)
        return;
    std::vector<cMusic*>& musics = g_pSoundManager->m_Musics;
    if (musics.empty())
        return;
    // If A plays and B is asked for, the loop fades A out and B is started below. If B is itself
    // still playing, the loop only keeps it or brings it back, and already prevents a restart from
    // the beginning.
    bool already = false;
    for (size_t i = 0; i < musics.size(); ++i) {
        cMusic* music = musics[i];
        if ((music->m_iKind != cMusic::KIND_MODULE && music->m_iKind != cMusic::KIND_STREAM) || !music->IsPlaying())
            continue;
        if (music->m_sName == name) {
            // Asked for again while it fades out: it comes back.
            if (music->IsFadingOut()) {
                music->FadeBack(kCrossFadeSeconds);
                music->SetLoop();
            }
            already = true;
        } else if (!music->IsFadingOut()) {
            // A music already fading out is passed over; a new slide would give it another full
            // second at every call.
            music->Fade(kCrossFadeSeconds, false);
        }
    }
    if (already)
        return;
    // By now the other musics are fading out, so an unknown name ends in silence. The
    // placeholder's own name gets past the check, but it has no channel and Play returns false.
    const int index = g_pSoundManager->FindMusic(name);
    if (index == 0 && name != kPlaceholder) {
        // The placeholder would be named instead of the music asked for.
        if (FirstReportOf("invalid music\n" + name))
            Log("cMusic", QIM_LOG_WARNING, "Play: invalid music %s (no such music)", NameForLog(name));
        return;
    }
    cMusic* music = musics[static_cast<size_t>(index)];
    // Comes before Play so that the first sound is already at volume 0. In the other order the
    // music could be heard at its old volume for a moment.
    music->Fade(kCrossFadeSeconds, true);
    music->SetLoop();
    music->Play();
}

void StopAllMusic() {
    if (!g_pSoundManager)
        return;
    // Returns at once while the musics sound on for up to a second; each channel stops when its
    // slide ends. The placeholder is passed over because, without a channel, it is never playing.
    for (cMusic* music : g_pSoundManager->m_Musics)
        if ((music->m_iKind == cMusic::KIND_MODULE || music->m_iKind == cMusic::KIND_STREAM) && music->IsPlaying() &&
            !music->IsFadingOut())
            music->Fade(kCrossFadeSeconds, false);
}

float GetSoundVolume() { return GlobalVolume(plat::AUDIO_CONFIG_SAMPLE_VOLUME); }

float GetMusicVolume() { return GlobalVolume(plat::AUDIO_CONFIG_MODULE_VOLUME); }

} // namespace qim
