/*
 * Shortens a text to a given width by a binary search over its character boundaries, measuring the
 * composed text at each try.
 */
#include "screens/fit_text.h"

#include <vector>

#include "engine/font.h"

namespace {

const char kEllipsis[] = "\xE2\x80\xA6";

float WidthOf(const qim::cFont* font, const std::string& text) { return qim::MeasureText(font, text, true).width; }

// The byte offsets where a character starts, past the first.
std::vector<size_t> CharacterEnds(const std::string& text) {
    // A byte of the form 10xxxxxx continues a UTF-8 character, so no cut may fall before it: "aé",
    // three bytes long, gives 1 and 3. An empty text gives no ends.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    return ends;
}

std::string CutAt(const std::string& text, size_t end) {
    std::string cut = text.substr(0, end);
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + kEllipsis;
}

} // namespace

std::string FitTextAround(const qim::cFont* font, const std::string& part, float width,
                          const std::function<std::string(const std::string&)>& compose) {
    const std::string whole = compose(part);
    if (!font || WidthOf(font, whole) <= width)
        return whole;
    // The longest start that fits: the widths only grow with the length.
    const std::vector<size_t> ends = CharacterEnds(part);
    size_t lo = 0, hi = ends.size();
    // lo counts the starts known to fit. With 5 ends of which 3 fit, mid goes 2, 4, 3 and lo stops
    // at 3, so ends[2] is the cut.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (WidthOf(font, compose(CutAt(part, ends[mid]))) <= width)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With lo at 0 not even one character fits, and the bare ellipsis is used without being
    // measured.
    return compose(lo == 0 ? std::string(kEllipsis) : CutAt(part, ends[lo - 1]));
}

std::string FitText(const qim::cFont* font, const std::string& text, float width) {
    return FitTextAround(font, text, width, [](const std::string& part) { return part; });
}
