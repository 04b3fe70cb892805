#pragma once

// Golden files under tests/fixtures: normal runs compare with them, and
// FAIRHAVEN_REGEN_GOLDENS=1 writes them anew instead (review the files, then
// commit them). Two kinds of picture are kept: RGB PNGs through the engine's
// own writer and reader, and RGBA PNGs through libpng (png_io.h).

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/png_io.h"

namespace qim_test {

// The fixture folder from the test environment (FAIRHAVEN_TEST_FIXTURES);
// empty when it is not set.
std::string FixturesDir();
// FAIRHAVEN_REGEN_GOLDENS=1: write the goldens instead of comparing.
bool RegenerateGoldens();

// A PNG through the engine's own writer and reader (RGB, rows from the top).
bool SaveRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbTopDown);
bool LoadRgbPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgbTopDown);

// The renderer's last presented frame as RGB rows from the top; false when
// it cannot be read.
bool ReadFrameTopDown(std::vector<uint8_t>& rgbTopDown, int& width, int& height);

// An RGB picture (rows from the top) against the engine-written PNG at path,
// byte for byte; note is added to the failure. A picture that differs is
// left as <temp>/<name>_actual.png for a look.
void ExpectRgbGolden(const std::string& path, const std::string& name, int width, int height,
                     const std::vector<uint8_t>& rgbTopDown, const std::string& note = std::string());

// Two RGB pictures of w x h (rows from the top) from two devices: a pixel
// whose channels differ by more than the tolerance from the wanted one must
// match one of the wanted pixel's neighbours (an edge through a pixel centre
// may fall on either side); with exact, no such shift is allowed. The
// pixels that match nothing are wrong (the first named "x,y" in first), the
// others that needed a neighbour are shifted.
struct sConformance {
    int m_iWrong = 0;
    int m_iShifted = 0;
    std::string m_sFirst;
};
sConformance CompareConformance(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, int w, int h,
                                int tolerance, bool exact);
// The same against the libpng PNG at path (the software device's picture,
// alpha not compared); false when it cannot be read or is not w x h.
bool CompareConformanceWithPng(const std::string& path, const std::vector<uint8_t>& got, int w, int h, int tolerance,
                               sConformance& out);

// Opaque pixels from RGB bytes (rows from the top), and back.
cImage ImageFromRgb(int width, int height, const std::vector<uint8_t>& rgbTopDown);
std::vector<uint8_t> RgbFromImage(const cImage& image);
// A picture against the libpng PNG at path: colours must match, alpha is
// not compared.
void ExpectImageGolden(const std::string& path, const std::string& name, const cImage& got);

} // namespace qim_test
