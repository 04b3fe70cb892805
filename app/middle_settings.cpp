// The settings script, written when the program ends.

#include "app/format_string.h"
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

int cMiddle::SaveSettings() {
    // The game's own windows are gone by now: a failure is told by the host.
    std::string failed;
    if (m_pPlayer) {
        if (!m_pPlayer->Save())
            failed = m_pPlayer->GetSaveError();
        if (SaveProfileIndex() != qim::FILE_RESULT_OK && failed.empty())
            failed = qim::cPath("{AppPath}/profile/info.dat").GetFullPath();
    }
    sSettings settings;
    settings.m_bWindowed = !qim::IsFullscreen();
    settings.m_uSoundVolume = plat::AudioGetConfig(plat::AUDIO_CONFIG_SAMPLE_VOLUME);
    settings.m_uMusicVolume = plat::AudioGetConfig(plat::AUDIO_CONFIG_MODULE_VOLUME);
    if (qim::g_pGame) {
        settings.m_bShowTips = qim::g_pGame->m_bShowTips;
        settings.m_sLocale = qim::g_pGame->m_sLocale;
        settings.m_iLastMode = qim::g_pGame->m_iLastGameMode;
    }
    const qim::cPath path(kSettingsFile);
    if (qim::WriteTextFile(FormatSettingsScript(settings), path) != qim::FILE_RESULT_OK) {
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write %s: it is left as it was", path.GetFullPath());
        if (failed.empty())
            failed = PlayerFacingPath(path.GetFullPath());
    }
    if (!failed.empty()) {
        qim::Log(kSender, QIM_LOG_ERROR, "The player was told that the save at exit failed: %s", failed);
        plat::MessageBox(qim::g_Platform.m_hWnd, qim::GetLocalizedText("SaveFailed") + "\n" + failed,
                         qim::g_Platform.m_sTitle, plat::MB_ICONERROR);
    }
    return 0;
}
