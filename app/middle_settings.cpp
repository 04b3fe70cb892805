// The settings script, written when the program ends.

#include "app/format_string.h"
#include "app/message_box.h"
#include "app/middle.h"
#include "app/player.h"
#include "app/settings_script.h"
#include "engine/binary_file.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/text_dictionary.h"
#include "engine/text_file.h"
#include "platform/audio/audio.h"
#include "platform/host/host.h"

namespace {

const char kSender[] = "cMiddle";
const char kSettingsFile[] = "{AppPath}/conf/settings.lua";

} // namespace

// With a player active, every save is tried even after one has failed, but only the first failure
// is returned: the active player's before a kept one's, and the index last. An empty string means
// that no failure was met.
std::string cMiddle::SavePlayers() {
    std::string failed;
    if (!m_pPlayer)
        return failed;
    if (!m_pPlayer->Save())
        failed = m_pPlayer->GetSaveError();
    // A kept player leaves the list once its save succeeds and otherwise stays for the next call.
    // With three kept and only the second failing, the list ends up holding just that one. The
    // iterator moves on by erase or by the increment, never both.
    for (auto kept = m_vUnsavedPlayers.begin(); kept != m_vUnsavedPlayers.end();) {
        if ((*kept)->Save()) {
            kept = m_vUnsavedPlayers.erase(kept);
        } else {
            if (failed.empty())
                failed = (*kept)->GetSaveError();
            ++kept;
        }
    }
    // The index is written first in the condition, so an earlier failure does not skip it.
    if (SaveProfileIndex() != qim::FILE_RESULT_OK && failed.empty())
        failed = PlayerFacingPath(qim::cPath("{AppPath}/profile/info.dat").GetFullPath());
    return failed;
}

bool cMiddle::WriteSettingsScript() {
    sSettings settings;
    settings.m_bWindowed = !qim::IsFullscreen();
    settings.m_uSoundVolume = plat::AudioGetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME);
    settings.m_uMusicVolume = plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME);
    // Without a game object these three fields keep the defaults of sSettings.
    if (qim::g_pGame) {
        settings.m_bShowTips = qim::g_pGame->m_bShowTips;
        settings.m_sLocale = qim::g_pGame->m_sLocale;
        settings.m_iLastMode = qim::g_pGame->m_iLastGameMode;
    }
    const qim::cPath path(kSettingsFile);
    if (qim::WriteTextFile(FormatSettingsScript(settings), path) != qim::FILE_RESULT_OK) {
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write %s: it is left as it was", path.GetFullPath());
        return false;
    }
    return true;
}

std::string cMiddle::SaveAll() {
    std::string failed = SavePlayers();
    // The script is written even when a player's save failed; its path is returned only if nothing
    // failed before it.
    if (!WriteSettingsScript() && failed.empty())
        failed = PlayerFacingPath(qim::cPath(kSettingsFile).GetFullPath());
    // A fully successful save ends the run of failures, so the next one is told to the player
    // again.
    if (failed.empty())
        m_bOtherSaveFailureTold = false;
    return failed;
}

// The active player's failure has its own told flag and all others share one. The answer depends
// on the error left by the latest save, so ask after SaveAll.
bool cMiddle::IsSaveFailureTold() const {
    if (m_pPlayer && !m_pPlayer->GetSaveError().empty())
        return m_pPlayer->IsSaveFailureTold();
    return m_bOtherSaveFailureTold;
}

// Tests the same condition as IsSaveFailureTold, so the mark lands on the flag that is read back.
void cMiddle::MarkSaveFailureTold() {
    if (m_pPlayer && !m_pPlayer->GetSaveError().empty())
        m_pPlayer->SetSaveFailureTold();
    else
        m_bOtherSaveFailureTold = true;
}

// True only when nothing failed. If only the settings script fails twice in a row, the first call
// opens the box and the second just logs.
bool cMiddle::SaveProgress() {
    const std::string failed = SaveAll();
    if (failed.empty())
        return true;
    if (m_pPlayer && !m_pPlayer->GetSaveError().empty()) {
        ReportSaveFailure();
    } else if (m_bOtherSaveFailureTold) {
        qim::Log(kSender, QIM_LOG_WARNING, "The save failed again, as the player was told: %s", failed);
    } else {
        // The player's data is safe; the list, the settings or a player
        // logged off are not.
        m_bOtherSaveFailureTold = true;
        qim::Log(kSender, QIM_LOG_ERROR, "The player was told that the save failed: %s", failed);
        ShowMessageBox(MB_ICON_ERROR | MB_BUTTONS_OK, qim::GetLocalizedText("SaveFailed") + "\n" + failed,
                       "save_failed", nullptr);
    }
    return false;
}

// Returns 0 whether or not the save succeeded.
int cMiddle::SaveSettings() {
    // The game's own windows are gone by now: a failure is told by the host,
    // unless the player heard of it in the game's box already.
    const std::string failed = SaveAll();
    if (!failed.empty() && IsSaveFailureTold()) {
        qim::Log(kSender, QIM_LOG_ERROR, "The save at exit failed again, as the player was told: %s", failed);
    } else if (!failed.empty()) {
        qim::Log(kSender, QIM_LOG_ERROR, "The player was told that the save at exit failed: %s", failed);
        plat::MessageBox(qim::g_Platform.m_hWnd, qim::GetLocalizedText("SaveFailed") + "\n" + failed,
                         qim::g_Platform.m_sTitle, plat::MB_ICONERROR);
    }
    return 0;
}
