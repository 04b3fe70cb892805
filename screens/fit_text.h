#pragma once

// Texts that players type (their names) shown in places of a fixed width:
// a text too wide for its place is cut after a whole character and ends in
// an ellipsis, so that it never runs out of its window.

#include <functional>
#include <string>

namespace qim {
class cFont;
}

// The text whole when it fits the width in the font; else its longest start
// that fits with "…" after it (blanks before the ellipsis dropped). Without
// a font the text as it is.
std::string FitText(const qim::cFont* font, const std::string& text, float width);

// The same for a part inside a text made around it (a name in a sentence):
// the part is cut until the whole text fits; the whole text is returned.
std::string FitTextAround(const qim::cFont* font, const std::string& part, float width,
                          const std::function<std::string(const std::string&)>& compose);
