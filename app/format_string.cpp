/*
 * Formats the game's texts through the engine's formatter and shortens file paths for display.
 */
#include "app/format_string.h"

std::string FormatString(const std::string& format, const qim::cFormatArg& a1, const qim::cFormatArg& a2,
                         const qim::cFormatArg& a3, const qim::cFormatArg& a4, const qim::cFormatArg& a5,
                         const qim::cFormatArg& a6, const qim::cFormatArg& a7) {
    return qim::Format(format.c_str(), a1, a2, a3, a4, a5, a6, a7);
}

std::string PlayerFacingPath(const std::string& path, int parts) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    // Start is the slash before the parts kept so far and moves left one part a round. With 3
    // parts "C:\a\game\levels\x.txt" gives "game/levels/x.txt".
    size_t start = slashed.size();
    for (int kept = 0; kept < parts && start > 0; ++kept) {
        // Searching from start - 1 avoids finding the same slash again; the loop's start > 0 keeps
        // that from wrapping round.
        const size_t slash = slashed.rfind('/', start - 1);
        if (slash == std::string::npos) {
            start = 0;
            break;
        }
        start = slash;
    }
    // Whatever stands before the kept parts is the machine's, not the game's.
    return start == 0 ? slashed : slashed.substr(start + 1);
}
