/*
 * Computes slider values and thumb positions, and edits the text of an input field one character
 * at a time. It keeps no state: results go back as return values or into the caller's references.
 * SliderValueAt and SliderThumbPosition are opposite mappings between track and value.
 */
#include "engine/slider_edit_logic.h"

#include <utf8.h>

#include <cmath>
#include <iterator>

#include "engine/str_utils.h"

namespace qim {

float SliderClampValue(float value, float min, float max) {
    // NaN fails both comparisons below and would otherwise pass through unchanged.
    if (std::isnan(value))
        return min;
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    return value;
}

void SliderOrderRange(float& min, float& max) {
    if (max < min)
        max = min;
}

float SliderValueAt(const sRectF& track, bool vertical, float x, float y, float min, float max) {
    const float extent = vertical ? track.height : track.width;
    float f = 0.0f;
    // A collapsed track has no position to read; dividing would give NaN
    // or an infinity.
    if (extent != 0.0f)
        f = vertical ? (y - track.y) / extent : (x - track.x) / extent;
    // On a track from x 100 with width 200, a pointer at 150 gives f 0.25, so a range of 0 to 10
    // yields 2.5. A pointer at 320 yields 11, so the caller has to clamp.
    return min + f * (max - min);
}

vec2 SliderThumbPosition(const sRectF& track, const sRectF& thumb, bool vertical, float value, float min, float max) {
    // An empty range puts the thumb at the start and avoids dividing by zero.
    const float r = max > min ? (value - min) / (max - min) : 0.0f;
    vec2 p;
    if (!vertical) {
        p.x = track.x + track.width * r - thumb.width * 0.5f;
        if (p.x < track.x)
            p.x = track.x;
        if (p.x > track.x + track.width - thumb.width)
            p.x = track.x + track.width - thumb.width;
        p.y = track.y + (track.height - thumb.height) * 0.5f;
    } else {
        p.y = track.y + track.height * r - thumb.height * 0.5f;
        if (p.y < track.y)
            p.y = track.y;
        if (p.y > track.y + track.height - thumb.height)
            p.y = track.y + track.height - thumb.height;
        p.x = track.x + (track.width - thumb.width) * 0.5f;
    }
    return p;
}

bool IsRefusedEditChar(int code) { return code == 96 || code == 126 || code == 168 || code == 184; }

bool EditBackspace(std::string& text) {
    if (text.empty())
        return false;
    const size_t length = Utf8Length(text);
    // Works on code points, so a letter of two bytes goes as a whole.
    text = Utf8Erase(text, length > 0 ? length - 1 : 0, 1);
    return true;
}

bool EditAppendChar(std::string& text, int code, int maxLength) {
    if (IsRefusedEditChar(code))
        return false;
    // A NUL would cut the text for every C-string reader; a lone surrogate
    // has no UTF-8 form.
    if (code <= 0 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    // A negative limit must be caught before the cast, which would turn it into a huge one.
    if (maxLength <= 0 || Utf8Length(text) >= static_cast<size_t>(maxLength))
        return false;
    // The unchecked append does no validation and relies on the range test above.
    utf8::unchecked::append(static_cast<uint32_t>(code), std::back_inserter(text));
    return true;
}

} // namespace qim
