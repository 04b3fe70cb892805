#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console.h"
#include "tests/support/temp_folders.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Console, PrintCollectsLines) {
    const struct {
        const char* name;
        std::vector<const char*> prints;
        Lines lines;
    } cases[] = {
        {"unfinished line completed later", {"ab", "c\n"}, {"abc"}},
        {"unfinished line shown at once", {"x\n", "y"}, {"x", "y"}},
        {"carriage return ends a line too", {"a\r\nb\n"}, {"a", "", "b"}},
        {"empty lines kept", {"\n\n"}, {"", ""}},
        {"several lines in one call", {"one\ntwo\nthr", "ee\nfour"}, {"one", "two", "three", "four"}},
        {"empty print changes nothing", {"ab", ""}, {"ab"}},
        {"finished line is not taken back", {"a\n", "b\n"}, {"a", "b"}},
    };
    qim_test::cTempFolders folders;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qim::cConsole console(1366.0f, 768.0f, 640.0f);
        for (const char* text : c.prints)
            console.Print(text);
        EXPECT_EQ(console.GetLines(), c.lines);
        EXPECT_EQ(console.GetLineCount(), static_cast<int>(c.lines.size()));
        EXPECT_EQ(console.GetScroll(), console.GetLineCount());
    }
}

TEST(Console, PrintFormatsItsArguments) {
    qim_test::cTempFolders folders;
    qim::cConsole console(1366.0f, 768.0f, 640.0f);
    EXPECT_EQ(console.Print("%s=%i\n", "level", 604), 10);
    EXPECT_EQ(console.GetLines(), Lines{"level=604"});
}

TEST(Console, ConstructorStoresSizesAndReadsHistory) {
    qim_test::cTempFolders folders;
    folders.WriteFile("static/conf/concom.txt", "print(1)\nreloadGui()\n\nlast");
    qim::cConsole console(1366.0f, 768.0f, 640.0f);
    EXPECT_EQ(console.GetHistory(), (Lines{"print(1)", "reloadGui()", "last"}));
    EXPECT_EQ(console.GetHistoryIndex(), 3);
    EXPECT_EQ(console.GetWidth(), 1366.0f);
    EXPECT_EQ(console.GetHeight(), 768.0f);
    EXPECT_EQ(console.GetOpenHeight(), 640.0f);
    EXPECT_EQ(console.GetSlide(), 0.0f);
    EXPECT_EQ(console.GetLineCount(), 0);
    EXPECT_EQ(console.GetInput(), "");
    EXPECT_EQ(console.GetCursor(), 0);
}

TEST(Console, MissingHistoryLeavesItEmpty) {
    qim_test::cTempFolders folders;
    qim::cConsole console(800.0f, 600.0f, 500.0f);
    EXPECT_TRUE(console.GetHistory().empty());
    EXPECT_EQ(console.GetHistoryIndex(), 0);
}

} // namespace
