// A typed name cut to a width: whole when it fits, else its longest start
// that fits with an ellipsis, never half a character and never a blank
// before the ellipsis; inside a sentence only the name is cut.

#include <gtest/gtest.h>

#include <string>

#include "engine/font.h"
#include "engine/log.h"
#include "screens/fit_text.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kWideChar = "\xE3\x81\x82"; // three bytes, wider than a letter

class FitTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Font.Init("fx", "fixture", 8);
        for (char c = 'a'; c <= 'z'; ++c)
            m_Font.AddGlyph(std::string(1, c), (c - 'a') * 6, 0, 4, 5, 1, 5, 6, 0);
        m_Font.AddGlyph(" ", 0, 0, 0, 0, 0, 0, 3, 0);
        m_Font.AddGlyph(",", 0, 8, 2, 2, 1, 1, 4, 0);
        m_Font.AddGlyph("!", 0, 8, 2, 5, 1, 5, 4, 0);
        m_Font.AddGlyph(kEllipsis, 0, 8, 6, 1, 1, 1, 8, 0);
        m_Font.AddGlyph(kWideChar, 0, 16, 8, 8, 0, 7, 9, 0);
    }
    void TearDown() override { qim::ClearFontRegistry(); }
    float Width(const std::string& text) { return qim::MeasureText(&m_Font, text, true).width; }

    qim_test::cTempFolders m_Folders;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log{1366.0f, 768.0f};
    qim::cFont m_Font;
};

TEST_F(FitTextTest, AWideTextIsCutAfterItsLongestFittingStartWithAnEllipsis) {
    const std::string texts[] = {"wwwwwwwwwwwwwwwwwwww", "ab cd ef gh", "a" + kWideChar + "b" + kWideChar + "c"};
    for (const std::string& text : texts) {
        const float whole = Width(text);
        // Whole where it fits, exactly or with room.
        EXPECT_EQ(FitText(&m_Font, text, whole), text);
        EXPECT_EQ(FitText(&m_Font, text, whole + 50.0f), text);
        for (float width = Width(kEllipsis); width < whole; width += 1.0f) {
            SCOPED_TRACE(text + " in " + std::to_string(width));
            const std::string shown = FitText(&m_Font, text, width);
            ASSERT_GE(shown.size(), kEllipsis.size());
            ASSERT_EQ(shown.substr(shown.size() - kEllipsis.size()), kEllipsis);
            const std::string start = shown.substr(0, shown.size() - kEllipsis.size());
            EXPECT_EQ(text.compare(0, start.size(), start), 0) << shown;
            EXPECT_LE(Width(shown), width) << shown;
            EXPECT_TRUE(start.empty() || start.back() != ' ') << shown;
            // Never half a character: the cut ends where one begins.
            EXPECT_TRUE(start.size() == text.size() || (static_cast<unsigned char>(text[start.size()]) & 0xC0) != 0x80)
                << shown;
            // The longest such start: one character more (blanks with it)
            // does not fit.
            size_t next = start.size();
            while (next < text.size() && text[next] == ' ')
                ++next;
            if (next < text.size()) {
                ++next;
                while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                    ++next;
                EXPECT_GT(Width(text.substr(0, next) + kEllipsis), width) << shown;
            }
        }
    }
    // No room even for one character: the ellipsis alone.
    EXPECT_EQ(FitText(&m_Font, "wwww", 1.0f), kEllipsis);
    // Without a font nothing is measured.
    EXPECT_EQ(FitText(nullptr, "wwww", 1.0f), "wwww");
}

TEST_F(FitTextTest, InASentenceOnlyTheNameIsCut) {
    auto welcome = [](const std::string& name) { return "welcome, " + name + "!"; };
    const std::string name(20, 'w');
    EXPECT_EQ(FitTextAround(&m_Font, "ann", 500.0f, welcome), "welcome, ann!");
    const float width = Width(welcome(name)) / 2.0f;
    const std::string shown = FitTextAround(&m_Font, name, width, welcome);
    EXPECT_LE(Width(shown), width);
    EXPECT_EQ(shown.compare(0, 9, "welcome, "), 0) << shown;
    EXPECT_EQ(shown.substr(shown.size() - kEllipsis.size() - 1), kEllipsis + "!") << shown;
    EXPECT_GT(shown.size(), std::string("welcome, w").size() + kEllipsis.size()) << shown;
}

} // namespace
