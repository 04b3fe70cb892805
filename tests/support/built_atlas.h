#pragma once

// An atlas as the build made it (build/data/texture/atlas/NAME.png and its
// sprite script NAME.lua), for tests that look at the art itself: where each
// sprite's first frame lies in the image, and the image's pixels.

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/png_io.h"
#include "tests/support/startup_fixture.h"
#include "tests/support/temp_folders.h"

namespace qim_test {

struct sBuiltFrame {
    int m_iX = 0, m_iY = 0; // its top-left pixel, rows from the top
    int m_iWidth = 0, m_iHeight = 0;
};

struct sBuiltAtlas {
    cImage m_Image;
    std::map<std::string, sBuiltFrame> m_Frames; // the first frame of every sprite

    // False when the atlas was not built or does not read.
    bool Load(const std::string& name) {
        const std::string base = BuiltDataFolder() + "/texture/atlas/" + name;
        if (!ReadPng(base + ".png", m_Image))
            return false;
        std::istringstream lines(cTempFolders::ReadFile(base + ".lua"));
        std::string line, sprite;
        char quoted[256];
        while (std::getline(lines, line)) {
            float dx, dy, u, v, cu, cv, w, h;
            if (std::sscanf(line.c_str(), "r = createTextureInfoEx(\"%255[^\"]\")", quoted) == 1) {
                sprite = quoted;
            } else if (!sprite.empty() &&
                       std::sscanf(line.c_str(), " { dx = %f, dy = %f, u = %f, v = %f, cu = %f, cv = %f, w = %f, h = %f",
                                   &dx, &dy, &u, &v, &cu, &cv, &w, &h) == 8) {
                sBuiltFrame frame;
                frame.m_iWidth = static_cast<int>(w + 0.5f);
                frame.m_iHeight = static_cast<int>(h + 0.5f);
                frame.m_iX = static_cast<int>(u * m_Image.m_iWidth + 0.5f);
                // v counts from the bottom of the image.
                frame.m_iY = m_Image.m_iHeight - static_cast<int>(v * m_Image.m_iHeight + 0.5f) - frame.m_iHeight;
                m_Frames.emplace(sprite, frame);
                sprite.clear();
            }
        }
        return !m_Frames.empty();
    }
    // Pixel (x, y) of the frame, from its top-left corner; 0 outside the image.
    uint32_t At(const sBuiltFrame& frame, int x, int y) const {
        const int px = frame.m_iX + x, py = frame.m_iY + y;
        if (px < 0 || py < 0 || px >= m_Image.m_iWidth || py >= m_Image.m_iHeight)
            return 0;
        return m_Image.At(px, py);
    }
};

} // namespace qim_test
