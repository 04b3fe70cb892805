#pragma once

// Small PNG files for pictures in tests: 8-bit RGBA, read and written with
// libpng directly (the engine's own image readers are not used here, so a
// fault there cannot hide one in the device).

#include <cstdint>
#include <string>
#include <vector>

namespace qim_test {

struct cImage {
    int m_iWidth = 0, m_iHeight = 0;
    std::vector<uint32_t> m_vPixels; // 0xAARRGGBB, rows from the top
    uint32_t At(int x, int y) const { return m_vPixels[(size_t)y * m_iWidth + x]; }
};

bool WritePng(const std::string& path, const cImage& image);
// False when the file is missing or not a PNG.
bool ReadPng(const std::string& path, cImage& image);

} // namespace qim_test
