#pragma once

// Interim sound manager. Loading, samples, music and volumes come with the
// sound issue together with the audio stand-in, which replace this file; here
// is the singleton with its lifetime and the pause the main window's
// activation drives.

namespace qim {

class cSoundManager {
public:
    cSoundManager();
    virtual ~cSoundManager();
    cSoundManager(const cSoundManager&) = delete;
    cSoundManager& operator=(const cSoundManager&) = delete;

    bool Init();
    void Free();

    // The main window went inactive or came back: the paused flag, then the
    // output's global pause or start.
    void Pause();
    void Resume();
    bool IsPaused() const { return m_bPaused; }

private:
    bool m_bPaused;
};

// Null before CreateSoundManager and after DestroySoundManager.
extern cSoundManager* g_pSoundManager;

// True when a new manager was made and its Init succeeded.
bool CreateSoundManager();
// True when there was a manager to delete.
bool DestroySoundManager();

} // namespace qim
