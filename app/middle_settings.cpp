// The settings script, written when the program ends.

#include "app/middle.h"
#include "app/player.h"
#include "app/settings_script.h"
#include "engine/binary_file.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform_layer.h"
#include "engine/text_file.h"
#include "platform/audio/audio.h"

namespace {

const char kSender[] = "cMiddle";
const char kSettingsFile[] = "{AppPath}/conf/settings.lua";

} // namespace

int cMiddle::SaveSettings() {
    if (m_pPlayer) {
        m_pPlayer->Save();
        SaveProfileIndex();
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
    if (qim::WriteTextFile(FormatSettingsScript(settings), path) != qim::FILE_RESULT_OK)
        qim::Log(kSender, QIM_LOG_WARNING, "Cannot write %s: it is left as it was", path.GetFullPath());
    return 0;
}
