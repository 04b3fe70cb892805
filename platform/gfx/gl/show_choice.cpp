#include "platform/gfx/gl/show_choice.h"

#include <algorithm>

namespace plat {
namespace gl {

Rect Around(const std::vector<Rect>& rects) {
    Rect a = rects.empty() ? Rect{0, 0, 0, 0} : rects[0];
    for (const Rect& r : rects)
        a = Rect{std::min(a.left, r.left), std::min(a.top, r.top), std::max(a.right, r.right),
                 std::max(a.bottom, r.bottom)};
    return a;
}

eShow ChooseShow(const std::vector<Rect>& rects, int width, int height) {
    if (rects.empty())
        return eShow::kParts;
    // Costs in pixels copied. Measured on Mesa's software driver under
    // Xvfb at 1366 x 768: a swap about 2 ms, the whole window copied a
    // little more, a 16 x 16 patch 0.3 to 0.8 ms, the window in six bands
    // 5 to 6 ms: a copy costs about an eighth of the whole window's pixels
    // besides its own.
    const long whole = (long)width * height, perCopy = whole / 8;
    auto area = [](const Rect& r) { return (long)(r.right - r.left) * (r.bottom - r.top); };
    long parts = 0;
    for (const Rect& r : rects)
        parts += area(r) + perCopy;
    const long around = area(Around(rects)) + perCopy;
    if (std::min(parts, around) >= whole + perCopy)
        return eShow::kSwap;
    return parts <= around ? eShow::kParts : eShow::kAround;
}

} // namespace gl
} // namespace plat
