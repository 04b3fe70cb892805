#include "app/middle.h"

#include "app/player.h"
#include "engine/file_system.h"

cMiddle* g_pMiddle = nullptr;

cMiddle::cMiddle()
    : m_bExtraLevels(false), m_bProfileLoaded(true), m_iStarGain(0), m_iNextPlayerNumber(0), m_pPlayer(nullptr),
      m_pMapBuffer(new qim::cByteStream()), m_pExtraMapBuffer(new qim::cByteStream()),
      m_pMenuBuffer(new qim::cByteStream()), m_pComicsBuffer(new qim::cByteStream()),
      m_pCurrentMapBuffer(nullptr) {
    g_pMiddle = this;
}

cMiddle::~cMiddle() {
    delete m_pPlayer;
    m_pPlayer = nullptr;
    m_pCurrentMapBuffer = nullptr;
    if (g_pMiddle == this)
        g_pMiddle = nullptr;
}

void cMiddle::CreateFolders() {
    for (const char* folder : {"{AppPath}/conf/", "{AppPath}/profile/"})
        if (!qim::FileExists(qim::cPath(folder)))
            qim::CreateFolder(folder);
}

void cMiddle::CreateLevelBuffers() {
    const int count = GetLevelCount();
    m_vLevelBuffers.clear();
    for (int i = 0; i < count; ++i)
        m_vLevelBuffers.emplace_back(new qim::cByteStream());
}

const Achievement* cMiddle::GetAchievement(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vAchievements.size()))
        return nullptr;
    return &m_vAchievements[static_cast<size_t>(index)];
}
