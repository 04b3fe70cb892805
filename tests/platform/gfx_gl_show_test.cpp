// How the OpenGL device shows a frame's redrawn rectangles: parts while
// they are few and small, the rectangle around them where that costs
// less, a swap where the frame redrew about all of the window.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/gl/show_choice.h"

namespace {

using plat::Rect;
using plat::gl::ChooseShow;
using plat::gl::eShow;

TEST(GlShow, PicksTheCheapestWayToShowTheRedrawnRectangles) {
    const int w = 1366, h = 768;
    const struct {
        const char* m_sWhat;
        std::vector<Rect> m_vRects;
        eShow m_eWant;
    } cases[] = {
        {"nothing redrawn", {}, eShow::kParts},
        {"one small part", {{100, 100, 132, 132}}, eShow::kParts},
        {"two small parts far apart", {{0, 0, 32, 32}, {1300, 700, 1366, 768}}, eShow::kParts},
        {"six small parts side by side",
         {{0, 0, 32, 32}, {32, 0, 64, 32}, {64, 0, 96, 32}, {96, 0, 128, 32}, {128, 0, 160, 32}, {160, 0, 192, 32}},
         eShow::kAround},
        {"most of the window in one part", {{0, 0, 1366, 640}}, eShow::kParts},
        {"the whole window", {{0, 0, 1366, 768}}, eShow::kSwap},
        {"the window in bands", {{0, 0, 1366, 256}, {0, 288, 1366, 512}, {0, 544, 1366, 768}}, eShow::kSwap},
        {"most of the window in four parts",
         {{0, 0, 640, 384}, {704, 0, 1366, 384}, {0, 416, 640, 768}, {704, 416, 1366, 768}},
         eShow::kSwap},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseShow(c.m_vRects, w, h), c.m_eWant) << c.m_sWhat;
}

} // namespace
