#include "engine/sound_manager.h"

#include "engine/log.h"

namespace qim {

cSoundManager* g_pSoundManager = nullptr;

cSoundManager::cSoundManager() : m_bPaused(false) {}

cSoundManager::~cSoundManager() { Free(); }

bool cSoundManager::Init() { return true; }

void cSoundManager::Free() {}

void cSoundManager::Pause() { m_bPaused = true; }

void cSoundManager::Resume() { m_bPaused = false; }

bool CreateSoundManager() {
    if (g_pSoundManager) {
        Log("CreateSoundManager", QIM_LOG_WARNING, "Manager already exists");
        return false;
    }
    g_pSoundManager = new cSoundManager();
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
    g_pSoundManager = nullptr;
    delete manager;
    LogInfo("DestroySoundManager", "Ok");
    return true;
}

} // namespace qim
