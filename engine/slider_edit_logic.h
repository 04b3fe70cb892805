#pragma once

// The arithmetic and text rules behind the slider and the edit field, kept
// apart from the controls so they can be checked on their own: range and
// value clamping, the value under the pointer, the thumb's place on its
// track, and the editing of a one-line UTF-8 text.

#include <cstdint>
#include <string>

#include "engine/math2d.h"
#include "engine/render_batch.h"

namespace qim {

// The value kept inside [min, max]: below the minimum gives the minimum,
// above the maximum the maximum (the upper bound is applied last). NaN
// gives the minimum, so a bad script value never reaches the layout.
float SliderClampValue(float value, float min, float max);

// A maximum below the minimum is raised to it.
void SliderOrderRange(float& min, float& max);

// min + f * (max - min) with f the pointer's fraction along the track
// (x from the left edge, or y from the bottom edge when vertical); not
// clamped. A track with no extent along its axis gives f = 0.
float SliderValueAt(const sRectF& track, bool vertical, float x, float y, float min, float max);

// Where the thumb's lower-left corner goes for the value: centred on the
// value's point along the track, kept on the track (the far end wins when
// the track is shorter than the thumb), centred across it.
vec2 SliderThumbPosition(const sRectF& track, const sRectF& thumb, bool vertical, float value, float min, float max);

// Characters an edit field never takes: the grave accent and tilde (the
// console's keys), the diaeresis and the cedilla.
bool IsRefusedEditChar(int code);

// Removes the last code point; false (text untouched) when it is empty.
bool EditBackspace(std::string& text);

// Appends the UTF-16 code unit as UTF-8 while the text holds fewer than
// maxLength code points. Refused characters and lone surrogates, which
// have no UTF-8 form, are never added. True when the text changed.
bool EditAppendChar(std::string& text, int code, int maxLength);

} // namespace qim
