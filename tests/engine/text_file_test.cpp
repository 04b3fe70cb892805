/*
 * Writes small files into temporary folders and reads them back through placeholder paths such as
 * {StaticPath}, to pin down decoding and status codes. Reading turns the content into UTF-8
 * without a byte order mark, while writing puts the bytes on disk unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text_file.h"
#include "tests/support/temp_folders.h"
#include "tests/support/zip_builder.h"

namespace {

using qim_test::cTempFolders;

TEST(TextFileTest, ReadsEveryEncodingAsUtf8) {
    cTempFolders temp;
    struct sCase {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const std::string bom16("\xFF\xFE", 2);
    // Texts with zero bytes pass their length, since a plain literal would end at the first zero.
    // The units D83D DE00 form U+1F600, four bytes in UTF-8, and a leftover odd byte becomes one
    // U+FFFD.
    const sCase cases[] = {
        {"plain", "x = 1\n", "x = 1\n"},
        {"UTF-8 with mark", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
        {"mark only", "\xEF\xBB\xBF", ""},
        {"zero byte ends the text", std::string("ab\0cd", 5), "ab"},
        {"one byte", "A", "A"},
        {"two bytes", "AB", "AB"},
        {"start of a mark", "\xEF\xBB", "\xEF\xBB"},
        {"UTF-16LE", bom16 + std::string("h\0\xE9\0\x3D\xD8\x00\xDE", 8), "h\xC3\xA9\xF0\x9F\x98\x80"},
        {"UTF-16LE mark only", bom16, ""},
        {"UTF-16LE zero unit ends the text", bom16 + std::string("a\0\0\0b\0", 6), "a"},
        {"UTF-16LE odd byte count", bom16 + std::string("a\0b", 3), "a\xEF\xBF\xBD"},
        {"UTF-16LE lone surrogate", bom16 + std::string("\x3D\xD8z\0", 4), "\xEF\xBF\xBDz"},
    };
    for (const sCase& c : cases) {
        temp.WriteFile("static/t.txt", c.bytes);
        // Old content shows that a read replaces the string, even when the result is empty.
        std::string text = "old";
        EXPECT_EQ(qim::ReadTextFileUtf8(text, "{StaticPath}/t.txt"), 0) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(TextFileTest, FailuresLeaveTheTextAlone) {
    cTempFolders temp;
    temp.WriteFile("static/empty.txt", "");
    std::string text = "old";
    EXPECT_EQ(qim::ReadTextFileUtf8(text, "{StaticPath}/missing.txt"), 2);
    EXPECT_EQ(qim::ReadTextFileUtf8(text, "{StaticPath}/empty.txt"), 3);
    EXPECT_EQ(text, "old");
    // This file gives 3 with a valid target, so the null target takes precedence.
    EXPECT_EQ(qim::ReadTextFileUtf8(nullptr, "{StaticPath}/empty.txt"), 4);
}

TEST(TextFileTest, WritesBytesAsTheyAreAndReadsFromArchives) {
    cTempFolders temp;
    const std::string bytes = "\xEF\xBB\xBFline 1\r\nline 2";
    ASSERT_EQ(qim::WriteTextFile(bytes, "{AppPath}/no/such/folder.lua"), 2);
    ASSERT_EQ(qim::WriteTextFile(bytes, "{AppPath}/out.lua"), 0);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/out.lua"), bytes);
    // Writing nothing succeeds and truncates the earlier content.
    ASSERT_EQ(qim::WriteTextFile("", "{AppPath}/out.lua"), 0);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/out.lua"), "");

    ASSERT_TRUE(qim_test::WriteZip(temp.Static() + "/gui.zip", {{"gui/main.lua", bytes, true}}));
    std::string text;
    EXPECT_EQ(qim::ReadTextFileUtf8(text, "{StaticPath}/gui.zip/gui/main.lua"), 0);
    // The mark that was written as is gets dropped on reading, but the CR LF stays.
    EXPECT_EQ(text, "line 1\r\nline 2");
}

} // namespace
