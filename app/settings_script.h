#pragma once

// The settings script "{AppPath}/conf/settings.lua": six Lua assignments that
// the engine core runs at the next start.

#include <cstdint>
#include <string>

struct sSettings {
    bool m_bWindowed = true;
    bool m_bShowTips = true;
    // The audio library's global volumes, 0 to 10000.
    uint32_t m_uSoundVolume = 10000;
    uint32_t m_uMusicVolume = 10000;
    std::string m_sLocale;
    int m_iLastMode = 0;
};

// "runWindowed=..\nshowTips=..\nsoundVolume=%f\nmusicVolume=%f\n
// currentLocale='..'\nlastMode='%i'\n". A volume above 10000 is written as
// 0; the locale is escaped, so that whatever it holds reads back as that
// text and never as code.
std::string FormatSettingsScript(const sSettings& settings);
