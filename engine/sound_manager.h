#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

// The sound manager: every loaded sound as a named buffer of the sound
// library, effects played through cSound and music through cMusic. Index 0
// of each list is a placeholder named "unnamed" without a handle, so that a
// lookup that finds nothing (0) plays nothing.
namespace qim {

// The kinds of SetVolume.
enum VolumeKind {
    VOLUME_KIND_SOUND = 1, // samples
    VOLUME_KIND_MUSIC = 2, // modules and streams
};

class cMusic;

class cSoundManager {
public:
    // A loaded sample; the constructor appends it to the manager's list,
    // which owns it from then on.
    class cSoundBuffer {
    public:
        cSoundBuffer(const std::string& name, plat::AudioHandle sample);
        virtual ~cSoundBuffer();
        cSoundBuffer(const cSoundBuffer&) = delete;
        cSoundBuffer& operator=(const cSoundBuffer&) = delete;

        plat::AudioHandle m_hSample;
        std::string m_sName;
    };

    class cMusicBuffer {
    public:
        cMusicBuffer(const std::string& name, plat::AudioHandle music);
        virtual ~cMusicBuffer();
        cMusicBuffer(const cMusicBuffer&) = delete;
        cMusicBuffer& operator=(const cMusicBuffer&) = delete;

        plat::AudioHandle m_hMusic;
        std::string m_sName;
    };

    // A stream with the file's bytes it plays from; both go together.
    class cStreamBuffer {
    public:
        cStreamBuffer(const std::string& name, plat::AudioHandle stream, std::unique_ptr<uint8_t[]> bytes, size_t size);
        virtual ~cStreamBuffer();
        cStreamBuffer(const cStreamBuffer&) = delete;
        cStreamBuffer& operator=(const cStreamBuffer&) = delete;

        plat::AudioHandle m_hStream;
        std::string m_sName;
        std::unique_ptr<uint8_t[]> m_pBytes;
        size_t m_uSize;
    };

    cSoundManager();
    virtual ~cSoundManager();
    cSoundManager(const cSoundManager&) = delete;
    cSoundManager& operator=(const cSoundManager&) = delete;

    // The placeholders, then the sound library on the main window.
    bool Init();
    // Everything, the placeholders too; then the library.
    void Free();
    // volume 0 to 1; kind VOLUME_KIND_*.
    void SetVolume(float volume, int kind);

    // The index of the first entry of that name (exact), 0 when none.
    int FindSoundBuffer(const std::string& name) const;
    int FindMusicBuffer(const std::string& name) const;
    int FindStreamBuffer(const std::string& name) const;
    int FindMusic(const std::string& name) const;

    // The tables of buffers and musics, to the log.
    bool Dump() const;

    // The main window went inactive or came back: the paused flag, then the
    // library's global pause or start.
    void Pause();
    void Resume();
    bool IsPaused() const { return m_bPaused; }

    std::vector<cSoundBuffer*> m_SoundBuffers;
    std::vector<cMusicBuffer*> m_MusicBuffers;
    std::vector<cStreamBuffer*> m_StreamBuffers;
    std::vector<cMusic*> m_Musics;
    bool m_bPaused;
};

// Null before CreateSoundManager and after DestroySoundManager.
extern cSoundManager* g_pSoundManager;

// One channel of a sample, by the sound buffer's name. Destroying it stops
// the channel only when it loops, so a short-lived cSound is a
// fire-and-forget effect.
class cSound {
public:
    explicit cSound(const std::string& name);
    virtual ~cSound();
    cSound(const cSound&) = delete;
    cSound& operator=(const cSound&) = delete;

    void Init(int index);
    bool Play(bool restart);
    void SetVolume(float volume);
    // The channel's volume now; 0 without a channel.
    float GetVolume() const;
    void SetLoop();
    bool Fade(float seconds, bool fadeIn);
    // Stops the channel and deletes this object.
    void StopAndDelete();

    // For calls on the channel itself; 0 when the sound could not be made.
    plat::AudioHandle GetChannel() const { return m_hChannel; }
    int GetBufferIndex() const { return m_iIndex; }

private:
    plat::AudioHandle m_hChannel;
    int m_iIndex;
    bool m_bWarned;
    // The name asked for, for the log.
    std::string m_sName;
};

// A music: a whole module, a part of one (from a start order), or a stream.
// The constructor appends it to the manager's musics, which own it.
class cMusic {
public:
    enum Kind { KIND_MODULE = 0, KIND_STREAM = 1 };

    cMusic(const std::string& name, const std::string& bufferName);
    cMusic(const std::string& name, const std::string& bufferName, int startOrder, int length);
    explicit cMusic(const std::string& name);
    virtual ~cMusic();
    cMusic(const cMusic&) = delete;
    cMusic& operator=(const cMusic&) = delete;

    plat::AudioHandle GetChannel() const;
    bool Play();
    bool IsPlaying() const;
    // Playing, but on a fade that ends in its stop.
    bool IsFadingOut() const;
    void SetVolume(float volume);
    void SetLoop();
    bool Fade(float seconds, bool fadeIn);
    // From the volume it has now back to the global music volume.
    bool FadeBack(float seconds);

    std::string m_sName;
    int m_iIndex;
    int m_iKind;
    int m_iStartOrder;
    int m_iLength;

private:
    void Append();

    bool m_bFadingOut;
};

// True when a new manager was made and its Init succeeded.
bool CreateSoundManager();
// True when there was a manager to delete.
bool DestroySoundManager();

// A sample played once on a fresh channel, which plays on by itself.
void PlaySoundOnce(const std::string& name);
// A new sound looping from the start; the caller ends it with StopAndDelete.
cSound* PlaySoundLooped(const std::string& name);
// Fades every other playing music out over a second and the named one in.
void PlayMusic(const std::string& name);
void StopAllMusic();
// The global volumes, 0 to 1.
float GetSoundVolume();
float GetMusicVolume();

} // namespace qim
