// Text drawn from the baked fixture font (tests/fixtures/fonts, made by
// tools/fontbake) on the software device, compared with the pictures in
// tests/fixtures/text. To write the pictures again after an intended change:
//   FAIRHAVEN_REGEN_GOLDENS=1 <build>/tests/engine/engine_tests --gtest_filter='TextGolden*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/image_readers.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "engine/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using qim::sRectF;
using qim::sTextRect;
using qim::vec2;
using qim_test::cRenderFixture;
using qim_test::eTestDevice;

const int kWidth = 192;
const int kHeight = 96;
const uint32_t kBackground = 0xFF102030u;

using qim_test::FixturesDir;

// The renderer on the software device, with the fixture font loaded the way
// the game loads a font folder: the texture first, then its script.
class TextGolden : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(FixturesDir().empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
        ASSERT_TRUE(qim::CreateScript());
        ASSERT_TRUE(qim::RegisterFontScriptFunctions(qim::GetScriptState()));
        qim::cImageData image;
        ASSERT_EQ(qim::LoadImageFile(&image, qim::cPath(FixturesDir() + "/fonts/fixture12.png")), 0);
        qim::CreateTextureFromImage("fixture12", &image);
        ASSERT_EQ(qim::luafile(qim::cPath(FixturesDir() + "/fonts/fixture12.lua")), 0);
        m_pFont = qim::FindFont("fixture12");
        ASSERT_NE(m_pFont, nullptr);
        ASSERT_NE(m_pFont->GetTexture(), nullptr);
        ASSERT_NE(m_pFont->GetTexture()->GetDeviceTexture(), nullptr);
    }
    void TearDown() override {
        m_pFont.reset();
        qim::ClearFontRegistry();
        if (qim::GetScriptState())
            qim::DestroyScript();
    }

    // One frame: the background, then the scene's texts, alpha-blended.
    std::vector<uint8_t> Draw(std::function<void()> scene) {
        m_Scene = std::move(scene);
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(m_Fixture.Frame(&TextGolden::DrawFrame, this, rgb));
        return rgb;
    }

    static void DrawFrame(void* context) {
        TextGolden& self = *static_cast<TextGolden*>(context);
        qim::SetOrthoProjection(false, kWidth, kHeight);
        qim::ClearScreen(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
        qim::SetBlendMode(qim::BLEND_MODE_ALPHA, 0.0f);
        self.m_Batch.Clear();
        self.m_Scene();
        self.m_Batch.Flush();
        qim::SetBlendMode(qim::BLEND_MODE_NONE, 0.0f);
    }

    // Lines from the top, one line height apart, inside a frame that marks
    // the width they were wrapped to.
    void DrawBlock(const std::vector<std::string>& lines, float left, float top, float width) {
        const float step = static_cast<float>(m_pFont->GetLineHeight());
        const float bottom = top - step * static_cast<float>(lines.size());
        AddBox(sRectF{left - 1, bottom - 4, width + 2, top - bottom + 5}, 0xFF405060u);
        for (size_t i = 0; i < lines.size(); ++i) {
            uint32_t color = 0xFFFFFFFFu;
            float baseline = top - step * static_cast<float>(i + 1) + 3;
            m_Batch.AddColoredText(m_pFont.get(), lines[i], vec2{left, baseline}, &color);
        }
    }

    // A one-unit outline.
    void AddBox(const sRectF& r, uint32_t color) {
        const sRectF uv{0, 0, 1, 1};
        m_Batch.AddQuad(nullptr, uv, sRectF{r.x, r.y, r.width, 1}, color);
        m_Batch.AddQuad(nullptr, uv, sRectF{r.x, r.y + r.height - 1, r.width, 1}, color);
        m_Batch.AddQuad(nullptr, uv, sRectF{r.x, r.y, 1, r.height}, color);
        m_Batch.AddQuad(nullptr, uv, sRectF{r.x + r.width - 1, r.y, 1, r.height}, color);
    }

    void ExpectGolden(const std::string& name, const std::vector<uint8_t>& rgb) {
        qim_test::ExpectRgbGolden(FixturesDir() + "/text/" + name + ".png", name, kWidth, kHeight, rgb,
                                  ": the software device must draw text exactly");
    }

    cRenderFixture m_Fixture{eTestDevice::Software, kWidth, kHeight};
    std::shared_ptr<qim::cFont> m_pFont;
    qim::cRenderBatch m_Batch;
    std::function<void()> m_Scene;
};

// The coloured part runs across the first break.
const char* const kParagraph =
    "Send the ^FF8040FFfire crew to the old mill^^ before the wind turns, then clear the road.";

bool IsBackground(const std::vector<uint8_t>& rgb, int x, int y) {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
    return p[0] == ((kBackground >> 16) & 0xFF) && p[1] == ((kBackground >> 8) & 0xFF) && p[2] == (kBackground & 0xFF);
}

// Where text put pixels, in y-up units: {left, bottom, right, top}, right
// and top exclusive.
struct sInk {
    int left = kWidth, bottom = kHeight, right = 0, top = 0;
};

sInk FindInk(const std::vector<uint8_t>& rgb) {
    sInk ink;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
            if (!IsBackground(rgb, x, row)) {
                int y = kHeight - 1 - row;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y + 1);
            }
    return ink;
}

TEST_F(TextGolden, TheMeasureBoundsTheDrawnPixels) {
    // Text at a pen position with a fraction: drawing snaps it down, so the
    // glyphs land texel for texel where the measure says.
    static const std::string kTexts[] = {"Fairhaven", "jumpy Quilt{}", "^FF0000FFred^^ ok", "A_g"};
    for (const std::string& text : kTexts) {
        std::vector<uint8_t> rgb = Draw([&] { m_Batch.AddText(m_pFont.get(), text, vec2{20.7f, 40.2f}, 0xFFFFFFFFu); });
        ASSERT_FALSE(rgb.empty());
        // Colour codes are drawn as text by AddText, and measured as text.
        sTextRect m = qim::MeasureText(m_pFont.get(), text, false);
        sInk ink = FindInk(rgb);
        EXPECT_EQ(ink.left, 20 + static_cast<int>(m.x)) << text;
        EXPECT_EQ(ink.right, 20 + static_cast<int>(m.x + m.width)) << text;
        EXPECT_EQ(ink.bottom, 40 + static_cast<int>(m.y)) << text;
        EXPECT_EQ(ink.top, 40 + static_cast<int>(m.y + m.height)) << text;
    }
}

TEST_F(TextGolden, MeasuredText) {
    std::vector<uint8_t> rgb = Draw([&] {
        const qim::cFont* font = m_pFont.get();
        const struct {
            const char* text;
            float x, y;
        } rows[] = {
            {"Fairhaven Keepsake", 8, 76},
            {"^FF4040FFred^^ plain ^3cyan^^ back", 8, 52},
            {"0123456789 +-*/ (ok)?", 8, 28},
            {"Wg|jy_", 8, 6},
        };
        for (const auto& row : rows) {
            sTextRect m = qim::MeasureText(font, row.text, true);
            AddBox(sRectF{row.x + m.x - 1, row.y + m.y - 1, m.width + 2, m.height + 2}, 0xFF607080u);
            uint32_t color = 0xFFFFFFFFu;
            m_Batch.AddColoredText(font, row.text, vec2{row.x, row.y}, &color);
        }
    });
    ExpectGolden("measured", rgb);
}

TEST_F(TextGolden, WrappedAtBlanks) {
    std::vector<std::string> lines;
    std::vector<sTextRect> rects;
    qim::WrapTextByWords(m_pFont.get(), kParagraph, 170, lines, rects);
    ASSERT_GT(lines.size(), 2u);
    for (const sTextRect& r : rects)
        EXPECT_LE(r.width, 170.0f);
    // Each line is drawn from white, so the second one carries the colour.
    EXPECT_EQ(lines[1].rfind("^FF8040FFold mill^^ ", 0), 0u) << lines[1];
    std::vector<uint8_t> rgb = Draw([&] { DrawBlock(lines, 10, 90, 170); });
    ExpectGolden("wrapped_blanks", rgb);
}

TEST_F(TextGolden, WrappedAtAnyCharacter) {
    std::vector<std::string> lines;
    std::vector<sTextRect> rects;
    qim::WrapTextByChars(m_pFont.get(), kParagraph, 170, lines, rects);
    ASSERT_GT(lines.size(), 2u);
    for (const sTextRect& r : rects)
        EXPECT_LE(r.width, 170.0f);
    std::vector<uint8_t> rgb = Draw([&] { DrawBlock(lines, 10, 90, 170); });
    ExpectGolden("wrapped_chars", rgb);
}

} // namespace
