#pragma once

// Images whose bytes differ by level and position, and a level's bytes as a
// vector, for comparing what a texture gives back with what went in.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image_data.h"

namespace qim_test {

// Every level filled with seed + level x 40 + offset x 7 (bytes wrap).
inline qim::cImageData PatternImage(int format, int width, int height, int levels, uint8_t seed = 1) {
    qim::cImageData image(format, width, height, levels);
    for (int i = 0; i < image.GetLevelCount(); ++i) {
        uint8_t* p = image.GetLevelData(i);
        for (size_t k = 0; k < image.GetLevelSize(i); ++k)
            p[k] = (uint8_t)(seed + i * 40 + k * 7);
    }
    return image;
}

// Empty for a level that holds no bytes.
inline std::vector<uint8_t> LevelBytes(const qim::cImageData& image, int level) {
    const uint8_t* p = image.GetLevelData(level);
    return p ? std::vector<uint8_t>(p, p + image.GetLevelSize(level)) : std::vector<uint8_t>();
}

} // namespace qim_test
