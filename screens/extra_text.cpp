/*
 * Builds the strings the extra-content screens show: dictionary entries by number, level names
 * from indexes, and plain text replacement.
 */
#include "screens/extra_text.h"

#include "app/format_string.h"
#include "engine/text_dictionary.h"

namespace {

const char kEndMark[] = "<.>";

} // namespace

std::string GetListText(const std::string& prefix, int32_t i) {
    const std::string text = qim::GetLocalizedText(prefix + std::to_string(i));
    return text == kEndMark ? std::string() : text;
}

std::string LevelNameOfIndex(int32_t index) {
    const std::string digits = std::to_string(index);
    // Only a single digit is padded: 7 gives "607" and 42 gives "642".
    return (digits.size() == 1 ? "60" : "6") + digits;
}

std::string GetLevelDisplayName(int32_t index) {
    if (index < 50)
        return FormatString(qim::GetLocalizedText("LevelName"), index + 1);
    return FormatString(qim::GetLocalizedText("ExtraLevelName"), index - 49);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches everywhere, so the loop could run without end.
    if (from.empty())
        return text;
    std::string result = text;
    size_t at = 0;
    while ((at = result.find(from, at)) != std::string::npos) {
        result.replace(at, from.size(), to);
        // Stepping past the insertion keeps a replacement that contains the pattern from being
        // matched again.
        at += to.size();
    }
    return result;
}
