#pragma once

// Controls in windows drawn by the GUI on the software device, with the
// fixture font loaded, and the lower-left corner of the 1366 by 768 screen,
// where each scene lies, compared with its picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image_readers.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "engine/texture.h"
#include "tests/support/golden.h"
#include "tests/support/gui_fixture.h"

namespace ctrl_golden {

const int kScreenW = 1366;
const int kScreenH = 768;
// The compared corner, in pixels.
const int kCropW = 320;
const int kCropH = 160;
const uint32_t kBackground = 0xFF203040u;

// Pixels given as 0xAARRGGBB, stored blue, green, red, alpha.
inline void PutBgra(qim::cImageData& image, int x, int y, uint32_t argb) {
    uint8_t* p = image.GetLevelData(0) + (static_cast<size_t>(y) * image.GetWidth() + x) * 4;
    p[0] = static_cast<uint8_t>(argb);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb >> 16);
    p[3] = static_cast<uint8_t>(argb >> 24);
}

class cCtrlGoldenTest : public ::testing::Test {
protected:
    // The font "fixture12", texture first, then its script.
    void SetUp() override {
        ASSERT_FALSE(qim_test::FixturesDir().empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
        ASSERT_TRUE(qim::RegisterFontScriptFunctions(qim::GetScriptState()));
        qim::cImageData glyphs;
        ASSERT_EQ(qim::LoadImageFile(&glyphs, qim::cPath(qim_test::FixturesDir() + "/fonts/fixture12.png")), 0);
        qim::CreateTextureFromImage("fixture12", &glyphs);
        ASSERT_EQ(qim::luafile(qim::cPath(qim_test::FixturesDir() + "/fonts/fixture12.lua")), 0);
        ASSERT_NE(qim::FindFont("fixture12"), nullptr);
    }

    // A shown window that the scene fills.
    qim::cWindow* Window(const std::string& name) {
        qim::cWindow* window = m_Core.Gui().CreateWindow(name, nullptr);
        m_Core.Gui().ShowWindow(name);
        return window;
    }

    // The corner against tests/fixtures/<folder>/<name>.png.
    void ExpectCornerGolden(const std::string& folder, const std::string& name) {
        std::vector<uint8_t> screen;
        ASSERT_TRUE(m_Core.Frame(kBackground, screen));
        // The bottom-left corner, rows from the top.
        std::vector<uint8_t> crop;
        for (int row = kScreenH - kCropH; row < kScreenH; ++row) {
            const uint8_t* p = &screen[static_cast<size_t>(row) * kScreenW * 3];
            crop.insert(crop.end(), p, p + kCropW * 3);
        }
        qim_test::ExpectRgbGolden(qim_test::FixturesDir() + "/" + folder + "/" + name + ".png", name, kCropW, kCropH,
                                  crop);
    }

    qim_test::cGuiCore m_Core{true, kScreenW, kScreenH};
};

} // namespace ctrl_golden
