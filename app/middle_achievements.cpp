// The achievement table of the application object and the unlocks, which
// live in the active player's data of the current game mode.

#include "app/middle.h"
#include "app/player.h"
#include "engine/sound_manager.h"

void cMiddle::AddAchievement(const std::string& id, const std::string& icon, const std::string& description,
                             int value) {
    Achievement achievement;
    achievement.m_sId = id;
    achievement.m_sIcon = icon;
    achievement.m_sDescription = description;
    achievement.m_iValue = value;
    m_vAchievements.push_back(achievement);
}

int cMiddle::GetAchievementCount() { return static_cast<int>(m_vAchievements.size()); }

int cMiddle::FindAchievement(const std::string& id) {
    for (size_t i = 0; i < m_vAchievements.size(); ++i)
        if (m_vAchievements[i].m_sId == id)
            return static_cast<int>(i);
    return GetAchievementCount();
}

void cMiddle::PlayAchievementSound() { qim::PlaySoundOnce("achieve_done"); }

void cMiddle::UnlockAchievement(const std::string& id) {
    if (!m_pPlayer || GetProfileValue("achieves", id).AsUInt() != 0)
        return;
    // Recorded before the save, so that the file never lacks an unlock that
    // was shown.
    GetProfileValue("achieves", id).SetInt(1);
    GetProfileValue("achieves_new", id).SetInt(1);
    m_pPlayer->Save();
    PopupAchieve(id);
    PlayAchievementSound();
    qim::SendHostCommand(("achieve=" + id).c_str());
}
