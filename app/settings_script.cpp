/*
 * Turns a settings record into the text of a Lua script: flags become true or false, volumes
 * become fractions of 1, and the locale is escaped before it goes between single quotes.
 */
#include "app/settings_script.h"

#include <cstdio>

#include "app/format_string.h"

namespace {

const char kSettingsFormat[] =
    "runWindowed=%s\nshowTips=%s\nsoundVolume=%f\nmusicVolume=%f\ncurrentLocale='%s'\nlastMode='%i'\n";
const uint32_t kMaxVolume = 10000;

// 10000 gives 1.0 and 2500 gives 0.25.
double VolumeFraction(uint32_t value) {
    if (value > kMaxVolume)
        return 0.0;
    return static_cast<double>(value) / static_cast<double>(kMaxVolume);
}

// The inside of a single-quoted Lua string.
std::string EscapeLuaText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Lua reads up to three decimal digits after a backslash, so the code is padded: a
            // newline followed by "5" becomes \0105, where \105 would read back as the letter i.
            char code[5];
            std::snprintf(code, sizeof(code), "\\%03u", static_cast<unsigned>(c));
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

std::string FormatSettingsScript(const sSettings& settings) {
    const std::string locale = EscapeLuaText(settings.m_sLocale);
    return FormatString(kSettingsFormat, settings.m_bWindowed ? "true" : "false",
                        settings.m_bShowTips ? "true" : "false", VolumeFraction(settings.m_uSoundVolume),
                        VolumeFraction(settings.m_uMusicVolume), locale, settings.m_iLastMode);
}
