/*
 * Checks the log by sending messages through the qim::Log family and comparing both places they
 * reach, the _log.html file and the in-game console, with exact text. Nearly every test makes its
 * own temporary folders before the log, because the log creates its file there when it is
 * constructed. Two pieces of global state decide whether a message arrives: the hub g_pLog, set
 * while a cLog lives, and the engine core, stood in for by cScopedEngineCore. The closing tags
 * reach the file only when the log is destroyed, so tests that expect them read the file after an
 * inner scope ends. The LogBounds tests cover the limits on line length, repeats, kept console
 * lines and file size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/html_log.h"
#include "engine/log.h"
#include "engine/log_limits.h"
#include "engine/path.h"
#include "platform/host/folders.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"

namespace {

using qim_test::cTempFolders;

// The last bytes of the header, including the blank before the newline. Body() searches for
// exactly this text, so a change to the end of the header must be made here too.
const char* const kBodyStart = "<body><p> \n";
const char* const kFooter = "</p></body>\n</html>\n";

// Reads from disk on every call, so a test that calls it while the log is open sees only what has
// been flushed.
std::string LogFile(const cTempFolders& folders) { return cTempFolders::ReadFile(folders.App() + "/_log.html"); }

// What the log wrote after its header.
std::string Body(const std::string& file) {
    size_t at = file.find(kBodyStart);
    // A missing header gives a text that no test expects, so the comparison fails with a readable
    // reason instead of substr throwing.
    if (at == std::string::npos)
        return "(no header)";
    return file.substr(at + std::string(kBodyStart).size());
}

std::string LastLine(const qim::cLog& log) {
    const std::vector<std::string>& lines = log.GetConsole()->GetLines();
    // back() on an empty vector is undefined, so a console without lines gives an empty string.
    return lines.empty() ? std::string() : lines.back();
}

TEST(HtmlLog, InformationLineByteForByte) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    qim::LogInfo("cGame", "Set focus to widget with name '%s'.", "menu");

    // Flushed at once: the line is in the file while the log is still open.
    EXPECT_EQ(Body(LogFile(folders)), "<span class='sender'>cGame: </span><span class='text'>"
                                      "Set focus to widget with name &#39;menu&#39;.</span><br />\n");
    // The console gets the same message unescaped, with colour codes around the sender: ^7 before
    // the name, ^6 before the colon, then the code of the kind. That last code is ^6 for
    // information, ^5 for a warning and ^4 for an error in these tests.
    EXPECT_EQ(LastLine(log), "^7cGame^6: ^6Set focus to widget with name 'menu'.");
}

TEST(HtmlLog, HeaderAndClosingTags) {
    cTempFolders folders;
    {
        qim::cLog log(1366.0f, 768.0f);
        EXPECT_EQ(qim::g_pLog, &log);
        EXPECT_EQ(log.GetConsole()->GetOpenHeight(), 640.0f);
        std::string file = LogFile(folders);
        // rfind with position 0 can match only at the start, so this asks whether the file begins
        // with the doctype.
        EXPECT_EQ(file.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"", 0), 0u);
        EXPECT_NE(file.find("<title>qim15 log file</title> \n"), std::string::npos);
        EXPECT_NE(file.find("charset=utf-8"), std::string::npos);
        EXPECT_NE(file.find(".warning { color: saddlebrown; }"), std::string::npos);
        EXPECT_EQ(Body(file), "");
    }
    // The destructor clears the hub as well as writing the closing tags, so later Log calls find
    // no dangling pointer.
    EXPECT_EQ(qim::g_pLog, nullptr);
    EXPECT_EQ(Body(LogFile(folders)), kFooter);
}

TEST(HtmlLog, ReplacesTheLogOfTheLastRun) {
    cTempFolders folders;
    folders.WriteFile("app/_log.html", "old run");
    qim::cHtmlLog html;
    ASSERT_TRUE(html.IsOpen());
    EXPECT_EQ(LogFile(folders).find("old run"), std::string::npos);
}

// A lone blank between words or at the end stays a blank, while a leading one or a run becomes
// &nbsp; throughout. A caret takes the next character as its code and closes any open span. Only
// some codes then open a new one, so "a^4b^^c" puts b in red and leaves c plain. A newline closes
// the span before the break, and a caret at the very end is dropped.
TEST(HtmlLog, EscapesBlanksAndColourCodes) {
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"a b", "a b"},
        {"a  b", "a&nbsp;&nbsp;b"},
        {" lead", "&nbsp;lead"},
        {"a   b", "a&nbsp;&nbsp;&nbsp;b"},
        {"end ", "end "},
        {"<a href=\"x\">&'", "&lt;a href=&quot;x&quot;&gt;&amp;&#39;"},
        {"one\ntwo", "one<br />\ntwo"},
        {"a^4b^^c", "a<span style='color:red'>b</span>c"},
        {"^0k^1b^2g^3l^5p^7w", "<span style='color:black'>k</span><span style='color:blue'>b</span>"
                               "<span style='color:green'>g</span><span style='color:lightblue'>l</span>"
                               "<span style='color:purple'>p</span><span style='color:white'>w"},
        {"^6x^8y^9z^qw", "xyzw"},
        {"^4red\nplain", "<span style='color:red'>red</span><br />\nplain"},
        {"tail^", "tail"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        // The code's character is consumed whole, never half a code point.
        {"^\xC3\xA9x", "x"},
        // Control characters become visible; broken UTF-8 becomes U+FFFD,
        // also as a code's character.
        {"a\x01"
         "b\x1b[2J\x7f\tc",
         "a\\x01b\\x1B[2J\\x7F\\x09c"},
        {"bad\xC3(\xFF\xE2\x82", "bad\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"^\xC3x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // New folders for each case, so every writer starts with an empty log.
        cTempFolders folders;
        {
            // The inner scope closes the writer before the file is read, which is why each
            // expected text ends with the footer. A colour still open at that point, as in the ^7w
            // case, gets no closing span.
            qim::cHtmlLog html;
            html.WriteEscaped(c.text);
        }
        EXPECT_EQ(Body(LogFile(folders)), std::string(c.html) + kFooter);
    }
}

// The writer remembers an open colour from one line to the next. The first line ends with a single
// closing span, which ends the red one, yet the colour still counts as open. So ^7 in the second
// line first writes a closing span, right after the error span has opened, and then starts the
// white one. Page styles and scripts that read the log depend on this exact nesting.
TEST(HtmlLog, OpenColourSpanOutlivesItsLine) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    qim::Log("cRender", QIM_LOG_WARNING, "^4%s", "lost");
    qim::Log("cGUI", QIM_LOG_ERROR, "^7%i", 3);
    // A null kind is accepted and gives the class 'text', the same as an information line.
    qim::Log("cGUI", nullptr, "x");
    EXPECT_EQ(Body(LogFile(folders)),
              "<span class='sender'>cRender: </span><span class='warning'><span style='color:red'>lost"
              "</span><br />\n"
              "<span class='sender'>cGUI: </span><span class='error'></span><span style='color:white'>3"
              "</span><br />\n"
              "<span class='sender'>cGUI: </span><span class='text'>x</span><br />\n");
}

TEST(HtmlLog, SendersAreEscapedToo) {
    cTempFolders folders;
    {
        qim::cHtmlLog html;
        html.Write("text", "<game\x07>", "m");
    }
    EXPECT_EQ(Body(LogFile(folders)),
              std::string("<span class='sender'>&lt;game\\x07&gt;: </span><span class='text'>m</span><br />\n") +
                  kFooter);
}

TEST(HtmlLog, NeverWritesThroughALinkOfItsName) {
    cTempFolders folders;
    const std::string outside = folders.WriteFile("static/outside.txt", "untouched");
    // The link can only be made in a folder that exists, and no log has created it yet.
    std::filesystem::create_directories(folders.App());
    std::filesystem::create_symlink(outside, folders.App() + "/_log.html");
    {
        qim::cHtmlLog html;
        // The writer refuses the link instead of following it. The target is read after the writer
        // is gone, so this also covers the closing tags.
        EXPECT_FALSE(html.IsOpen());
    }
    EXPECT_EQ(cTempFolders::ReadFile(outside), "untouched");
}

// Only the hub exists here, without cScopedEngineCore, so Log, LogInfo and LogError drop their
// lines on both sinks.
TEST(Log, NothingWithoutTheEngineCore) {
    cTempFolders folders;
    qim::cLog log(1366.0f, 768.0f);
    qim::Log("cGame", QIM_LOG_INFO, "dropped");
    qim::LogInfo("cGame", "dropped");
    qim::LogError("cGame", "dropped");
    EXPECT_TRUE(log.GetConsole()->GetLines().empty());
    EXPECT_EQ(Body(LogFile(folders)), "");

    // LogPrint needs only the hub.
    qim::LogPrint("StaticPath: %s\n", "data");
    EXPECT_EQ(log.GetConsole()->GetLines(), std::vector<std::string>{"StaticPath: data"});
    EXPECT_EQ(Body(LogFile(folders)), "StaticPath: data<br />\n");
}

// The opposite case: the core is there but no log. There is no result to compare, so the test
// passes when both calls return.
TEST(Log, NothingWithoutTheHub) {
    qim_test::cScopedEngineCore core;
    ASSERT_EQ(qim::g_pLog, nullptr);
    qim::LogError("cGame", "no hub: %s", "fine");
    qim::LogPrint("no hub\n");
}

TEST(Log, ErrorLineOnBothSinks) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    // The sender's two leading blanks stay plain blanks in the HTML, whereas those of a message
    // text would become &nbsp;.
    qim::LogError("  cRender", "Failed: %08X", 0x8876086Cu);
    EXPECT_EQ(LastLine(log), "^7  cRender^6: ^4Failed: 8876086C");
    EXPECT_EQ(Body(LogFile(folders)),
              "<span class='sender'>  cRender: </span><span class='error'>Failed: 8876086C</span><br />\n");
}

// Paths keep their backslashes inside the program; the log writes the
// arguments that are paths with slashes, and leaves the rest of the text
// (the format, other values, a script's error after its file) as it is.
TEST(Log, PathsAreWrittenWithSlashesAndOtherTextAsItIs) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    const struct {
        const char* m_pArg;
        const char* m_pWritten;
    } cases[] = {
        {"\\home\\ann\\profile\\plr000\\middle0.dat", "/home/ann/profile/plr000/middle0.dat"},
        {"{StaticPath}\\level\\level600.lua", "{StaticPath}/level/level600.lua"},
        {"texture\\back\\600_0.png", "texture/back/600_0.png"},
        {"\\data\\conf\\broken.lua:2: unexpected symbol near '\\'", "/data/conf/broken.lua:2: unexpected symbol near '\\'"},
        // A sentence, a value with a backslash of its own: not paths.
        {"a \\ b", "a \\ b"},
        {"name with \\ inside", "name with \\ inside"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        // The format has a backslash of its own, which shows that arguments are converted one by
        // one before they are put into the text. Converting the finished line would change it too.
        qim::Log("cFile", QIM_LOG_WARNING, "Cannot open %s (\\ in the format stays)", c.m_pArg);
        EXPECT_EQ(LastLine(log), std::string("^7cFile^6: ^5Cannot open ") + c.m_pWritten + " (\\ in the format stays)");
        // LoggedPath gives the same conversion on its own, for callers that build their text
        // themselves.
        EXPECT_EQ(qim::LoggedPath(c.m_pArg), c.m_pWritten);
    }
    qim::LogPrint("%s\n", "{AppPath}\\_log.html");
    EXPECT_EQ(LastLine(log), "{AppPath}/_log.html");
    // The program's own value is untouched.
    const std::string path = "{AppPath}\\profile\\info.dat";
    qim::Log("cMiddle", QIM_LOG_INFO, "%s", path);
    EXPECT_EQ(path, "{AppPath}\\profile\\info.dat");
}

TEST(Log, UnwritableAppPathDisablesOnlyTheFile) {
    cTempFolders folders;
    // A folder below a regular file cannot be made, not even by root.
    std::string blocker = folders.WriteFile("blocker", "x");
    // The macro must be set before the log is made, since the constructor is what tries to create
    // the folder.
    qim::SetPathMacro(qim::PathMacro::AppPath, plat::FromNativePath(blocker + "/app"));
    qim_test::cScopedEngineCore core;
    // Capturing has to start before the constructor runs, because that is where the line is
    // printed.
    testing::internal::CaptureStderr();
    qim::cLog log(1366.0f, 768.0f);
    // One line on the terminal names the folder and the reason.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot write to the folder " + blocker + "/app (Not a directory): running without the log file\n");
    EXPECT_FALSE(log.GetHtmlLog()->IsOpen());
    qim::LogInfo("cGame", "still on the console");
    qim::LogPrint("and this\n");
    EXPECT_EQ(log.GetConsole()->GetLines(),
              (std::vector<std::string>{"^7cGame^6: ^6still on the console", "and this"}));
}

} // namespace

namespace {

TEST(LogBounds, ALongValueIsCutAndSaysHowMuchWasLeftOut) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    const std::string locale(128 * 1024, 'x');
    qim::Log("cGame", QIM_LOG_WARNING, "Locale with name %s is refused", locale);
    const std::string line = LastLine(log);
    // The 100 bytes leave room for the sender, the colour codes and the note about the cut.
    EXPECT_LT(line.size(), qim::kMaxLoggedText + 100);
    // The limit counts the whole formatted text, not just the argument. The format adds 28 bytes,
    // 17 before the name and 11 after it, so 131072 + 28 = 131100 bytes are measured against
    // kMaxLoggedText.
    EXPECT_NE(line.find(" ... (" + std::to_string(128 * 1024 + 28 - qim::kMaxLoggedText) + " more bytes left out)"),
              std::string::npos)
        << line.substr(line.size() - 60);
    EXPECT_LT(LogFile(folders).size(), 2 * qim::kMaxLoggedText);
}

// A repeat is judged by the finished text, so "bell" is written once in 30 rounds and "horn" still
// gets its own line. The Start-Level lines differ by their number and all 30 stay.
TEST(LogBounds, TheSameNotFoundLineIsWrittenOnceARun) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    for (int level = 0; level < 30; ++level) {
        qim::Log("cGarden::GetSpriteInfoEx", QIM_LOG_WARNING, "SpriteEx with area %s not found", "bell");
        qim::Log("cSound", QIM_LOG_WARNING, "constructor: sound buffer not found '%s'", "bell");
        qim::Log("cGame", QIM_LOG_INFO, "Start-Level %i", level);
    }
    qim::Log("cGarden::GetSpriteInfoEx", QIM_LOG_WARNING, "SpriteEx with area %s not found", "horn");
    const std::vector<std::string>& lines = log.GetConsole()->GetLines();
    auto count = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("area bell not found"), 1);
    EXPECT_EQ(count("buffer not found 'bell'"), 1);
    EXPECT_EQ(count("area horn not found"), 1);
    EXPECT_EQ(count("Start-Level"), 30);
    const std::string file = LogFile(folders);
    // Equal first and last positions mean that the text occurs once in the file.
    EXPECT_EQ(file.find("area bell not found"), file.rfind("area bell not found"));
}

TEST(LogBounds, TheConsoleKeepsARingOfLinesWithAMarkThatStaysValid) {
    qim::cConsole console(100.0f, 100.0f, 50.0f);
    const size_t cap = qim::cConsole::kMaxKeptLines;
    for (size_t i = 0; i < cap - 2; ++i)
        console.Print("line %i\n", static_cast<int>(i));
    const uint64_t mark = console.GetTotalLines();
    for (size_t i = cap - 2; i < 2 * cap + 5; ++i)
        console.Print("line %i\n", static_cast<int>(i));
    EXPECT_EQ(console.GetLines().size(), cap);
    EXPECT_EQ(console.GetTotalLines(), 2 * cap + 5);
    EXPECT_EQ(console.GetLines().front(), "line " + std::to_string(cap + 5));
    EXPECT_EQ(console.GetLines().back(), "line " + std::to_string(2 * cap + 4));
    // A mark of lines that have gone gives every kept line; a newer one its own.
    EXPECT_EQ(console.LinesSince(mark).size(), cap);
    const uint64_t late = console.GetTotalLines();
    console.Print("after\n");
    EXPECT_EQ(console.LinesSince(late), std::vector<std::string>{"after"});
    EXPECT_EQ(console.GetLineCount(), static_cast<int>(cap));
}

TEST(LogBounds, TheLogFileStopsAtItsCapWithOneLineSayingSo) {
    cTempFolders folders;
    qim_test::cScopedEngineCore core;
    {
        qim::cLog log(1366.0f, 768.0f);
        const std::string text(3000, 'y');
        // 2000 texts of 3000 bytes are 6,000,000 bytes, well past 4 MiB, which is 4,194,304. The
        // number in front makes each line different, so none counts as a repeat.
        for (int i = 0; i < 2000; ++i)
            qim::Log("cGame", QIM_LOG_INFO, "%i %s", i, text);
        EXPECT_TRUE(log.GetHtmlLog()->IsFull());
    }
    const std::string file = LogFile(folders);
    // The file may pass the cap a little: the 8000 bytes allow for the line that crosses it, the
    // note and the closing tags.
    EXPECT_LT(file.size(), static_cast<size_t>(qim::cHtmlLog::kMaxFileBytes) + 8000);
    EXPECT_GT(file.size(), static_cast<size_t>(qim::cHtmlLog::kMaxFileBytes));
    const std::string note = "The log file has reached its limit of 4 MiB";
    ASSERT_NE(file.find(note), std::string::npos);
    EXPECT_EQ(file.find(note), file.rfind(note));
    EXPECT_EQ(file.find("1999 yyy"), std::string::npos);
    // The closing tags are written even when the log is full, so the page stays complete.
    EXPECT_NE(file.find(kFooter), std::string::npos);
}

} // namespace
