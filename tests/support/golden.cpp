/*
 * Writes, loads and compares reference pictures for tests. Plain RGB byte vectors go through the
 * engine's PNG functions, while cImage pictures go through the helpers of png_io.h; ImageFromRgb
 * and RgbFromImage convert between the two forms. Both Expect functions ask RegenerateGoldens
 * first, and when it says yes they overwrite the reference and return without comparing.
 * CompareConformance is the looser check: it tolerates small colour differences and one-pixel
 * shifts, and returns counts for the caller to judge instead of failing the test itself.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/image_readers.h"
#include "engine/render.h"

namespace qim_test {
namespace {

// Only the first few differing pixels are listed; the count says the rest.
const int kReported = 5;

} // namespace

std::string FixturesDir() {
    const char* fixtures = std::getenv("FAIRHAVEN_TEST_FIXTURES");
    // A std::string must not be built from a null pointer, so an unset variable is turned into an
    // empty string here.
    return fixtures ? std::string(fixtures) : std::string();
}

bool RegenerateGoldens() {
    const char* regen = std::getenv("FAIRHAVEN_REGEN_GOLDENS");
    // Only the exact text "1" switches to writing; "0", "true" or an empty value still compare.
    return regen && std::string(regen) == "1";
}

bool SaveRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbTopDown) {
    // The writer puts the last row first, as it gets bottom-up read-backs.
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8, width, height, 1);
    uint8_t* out = image.GetLevelData(0);
    size_t row = (size_t)width * 3;
    // The copy below trusts this size: a 64 x 64 picture must bring exactly 64 * 3 * 64 = 12288
    // bytes.
    if (!out || rgbTopDown.size() != row * height)
        return false;
    // Flips the rows: with a height of 64, source row 0 lands in row 63 and source row 63 in row
    // 0.
    for (int y = 0; y < height; ++y)
        std::copy(rgbTopDown.begin() + (std::ptrdiff_t)((size_t)y * row),
                  rgbTopDown.begin() + (std::ptrdiff_t)((size_t)(y + 1) * row), out + (size_t)(height - 1 - y) * row);
    return qim::WritePng(&image, qim::cPath(path)) == qim::IMAGE_FILE_OK;
}

bool LoadRgbPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgbTopDown) {
    qim::cImageData image;
    // Other pixel formats are refused because the copy below counts three bytes per pixel. On
    // failure the caller's width, height and bytes stay as they were.
    if (qim::ReadPng(&image, qim::cPath(path)) != qim::IMAGE_FILE_OK || image.GetFormat() != qim::IMAGE_FORMAT_R8G8B8)
        return false;
    width = image.GetWidth();
    height = image.GetHeight();
    const uint8_t* in = image.GetLevelData(0);
    // Unlike in SaveRgbPng there is no row flip: the rows are taken in the order the reader leaves
    // them.
    rgbTopDown.assign(in, in + (size_t)width * height * 3);
    return true;
}

bool ReadFrameTopDown(std::vector<uint8_t>& rgbTopDown, int& width, int& height) {
    qim::sIntRect rect{0, 0, 0, 0};
    // The returned array is owned here and freed on every path. A missing renderer ends the same
    // way as a failed read, with false.
    std::unique_ptr<uint8_t[]> bottomUp = qim::g_pRender ? qim::g_pRender->ReadFrontBuffer(&rect) : nullptr;
    if (!bottomUp)
        return false;
    const size_t row = static_cast<size_t>(rect.width) * 3;
    rgbTopDown.resize(row * static_cast<size_t>(rect.height));
    // Undoes the bottom-up order: with a height of 64, y = 0 copies the bytes from 63 * row up to
    // 64 * row.
    for (int y = 0; y < rect.height; ++y)
        std::copy(bottomUp.get() + static_cast<size_t>(rect.height - 1 - y) * row,
                  bottomUp.get() + static_cast<size_t>(rect.height - y) * row,
                  rgbTopDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    width = rect.width;
    height = rect.height;
    return true;
}

void ExpectRgbGolden(const std::string& path, const std::string& name, int width, int height,
                     const std::vector<uint8_t>& rgbTopDown, const std::string& note) {
    if (RegenerateGoldens()) {
        ASSERT_TRUE(SaveRgbPng(path, width, height, rgbTopDown)) << path;
        return;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> golden;
    // A failed ASSERT leaves only this function, so the calling test runs on unless it checks for
    // fatal failures.
    ASSERT_TRUE(LoadRgbPng(path, w, h, golden)) << path << " (write it with FAIRHAVEN_REGEN_GOLDENS=1)";
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    // The loop indexes both vectors with the same offset, so their sizes must agree before it
    // starts.
    ASSERT_EQ(rgbTopDown.size(), golden.size()) << name;
    size_t differ = 0;
    int listed = 0;
    for (size_t i = 0; i < rgbTopDown.size(); i += 3) {
        const uint8_t* g = &rgbTopDown[i];
        const uint8_t* want = &golden[i];
        // Counts differing bytes, not pixels: got 10 20 30 against want 10 25 31 adds 2.
        const size_t bytes = (size_t)(g[0] != want[0]) + (g[1] != want[1]) + (g[2] != want[2]);
        differ += bytes;
        // The counter moves only for differing pixels, since && stops early on equal ones. The
        // position comes from the byte offset: i = 390 at width 64 is pixel 130, reported as 2,2.
        if (bytes && listed++ < kReported)
            ADD_FAILURE() << name << " at " << (i / 3) % width << "," << (i / 3) / width << ": got " << (int)g[0] << " "
                          << (int)g[1] << " " << (int)g[2] << ", want " << (int)want[0] << " " << (int)want[1] << " "
                          << (int)want[2];
    }
    // EXPECT rather than ASSERT, as a failure must still reach the saving of the actual picture
    // below.
    EXPECT_EQ(differ, 0u) << name << note;
    if (differ)
        SaveRgbPng(::testing::TempDir() + name + "_actual.png", width, height, rgbTopDown);
}

cImage ImageFromRgb(int width, int height, const std::vector<uint8_t>& rgbTopDown) {
    cImage image;
    image.m_iWidth = width;
    image.m_iHeight = height;
    // Everything starts as opaque black, and the loop stops at the last complete RGB triple, so
    // pixels that a short input does not cover stay black.
    image.m_vPixels.assign((size_t)width * height, 0xFF000000u);
    for (size_t i = 0; i < image.m_vPixels.size() && i * 3 + 2 < rgbTopDown.size(); ++i)
        image.m_vPixels[i] = 0xFF000000u | uint32_t(rgbTopDown[i * 3]) << 16 | uint32_t(rgbTopDown[i * 3 + 1]) << 8 |
                             rgbTopDown[i * 3 + 2];
    return image;
}

void ExpectImageGolden(const std::string& path, const std::string& name, const cImage& got) {
    if (RegenerateGoldens()) {
        ASSERT_TRUE(WritePng(path, got)) << path;
        return;
    }
    cImage want;
    ASSERT_TRUE(ReadPng(path, want)) << path << " (write it with FAIRHAVEN_REGEN_GOLDENS=1)";
    ASSERT_EQ(want.m_iWidth, got.m_iWidth);
    ASSERT_EQ(want.m_iHeight, got.m_iHeight);
    int bad = 0;
    for (int y = 0; y < got.m_iHeight; ++y)
        for (int x = 0; x < got.m_iWidth; ++x) {
            // The mask drops alpha, so 0xFF102030 and 0x00102030 count as equal.
            const uint32_t g = got.At(x, y) & 0xFFFFFFu, w = want.At(x, y) & 0xFFFFFFu;
            // Here bad counts whole pixels, and it goes on counting after the listing has stopped.
            if (g != w && bad++ < kReported)
                ADD_FAILURE() << name << " at " << x << "," << y << ": got " << std::hex << g << ", want " << w
                              << std::dec;
        }
    EXPECT_EQ(bad, 0) << name;
}

// Both vectors must hold at least w * h * 3 bytes; nothing here checks that.
sConformance CompareConformance(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int w, int h,
                                int tolerance, bool exact) {
    sConformance result;
    // Takes byte offsets of two pixels. A difference equal to the tolerance still passes: with
    // tolerance 2, 100 matches 102 but not 103.
    auto close = [&](size_t g, size_t wanted) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(got[g + c]) - static_cast<int>(want[wanted + c])) > tolerance)
                return false;
        return true;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 3;
            if (close(i, i))
                continue;
            bool neighbour = false;
            // Tries the 3 x 3 block around the wanted pixel until one matches. Positions outside
            // the picture are skipped, so a corner pixel has only three neighbours to try.
            for (int dy = -1; dy <= 1 && !neighbour; ++dy)
                for (int dx = -1; dx <= 1 && !neighbour; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                        neighbour = close(i, (static_cast<size_t>(ny) * w + nx) * 3);
                }
            // With exact set, a pixel that matches a neighbour falls through and is counted as
            // wrong.
            if (neighbour && !exact) {
                ++result.m_iShifted;
                continue;
            }
            // The old value is 0 only for the first wrong pixel in row order, so later ones do not
            // replace its position.
            if (result.m_iWrong++ == 0)
                result.m_sFirst = std::to_string(x) + "," + std::to_string(y);
        }
    return result;
}

std::vector<uint8_t> RgbFromImage(const cImage& image) {
    std::vector<uint8_t> rgb;
    rgb.reserve(image.m_vPixels.size() * 3);
    for (uint32_t argb : image.m_vPixels) {
        // Each cast keeps the low eight bits: 0xFF102030 gives 0x10, 0x20, 0x30, and alpha is
        // lost.
        rgb.push_back(static_cast<uint8_t>(argb >> 16));
        rgb.push_back(static_cast<uint8_t>(argb >> 8));
        rgb.push_back(static_cast<uint8_t>(argb));
    }
    return rgb;
}

bool CompareConformanceWithPng(const std::string& path, const std::vector<uint8_t>& got, int w, int h, int tolerance,
                               sConformance& out) {
    cImage golden;
    if (!ReadPng(path, golden) || golden.m_iWidth != w || golden.m_iHeight != h)
        return false;
    const std::vector<uint8_t> want = RgbFromImage(golden);
    // The golden is known to be w x h by now, so equal sizes also prove that got is large enough
    // for the comparison.
    if (got.size() != want.size())
        return false;
    out = CompareConformance(got, want, w, h, tolerance, false);
    return true;
}

} // namespace qim_test
