/*
 * Checks the console from bare object to finished pixels: printing and the history file on a lone
 * cConsole, keys and scrolling with a hand-made font and a fake host, input routing through the
 * game, and drawing on the software device. The back-quote only sets a slide speed; the next
 * Render moves the console, and until it has moved, characters are refused, so tests draw a frame
 * between opening and typing. The constructor reads the command history from
 * static/conf/concom.txt, so the temporary folders and any history file must exist before a
 * console is made. Entered lines run in the global script state, which the fixtures create and
 * destroy around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/draw2d.h"
#include "engine/font.h"
#include "engine/game.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/render_batch.h"
#include "engine/script.h"
#include "engine/script_font_functions.h"
#include "engine/texture.h"
#include "platform/host/fake/fake_host.h"
#include "platform/host/messages.h"
#include "tests/support/engine_presence.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/render_fixture.h"
#include "tests/support/temp_folders.h"

namespace {

using Lines = std::vector<std::string>;
using qim::cConsole;

// A line break closes the current line, and text after it opens a new one that later prints
// extend. In "a\r\nb\n" the \r closes "a" and the \n then closes an empty line, which gives "a",
// "", "b".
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
        cConsole console(1366.0f, 768.0f, 640.0f);
        // The text is passed as the format itself, so a case must not contain a percent sign.
        for (const char* text : c.prints)
            console.Print(text);
        EXPECT_EQ(console.GetLines(), c.lines);
        EXPECT_EQ(console.GetLineCount(), static_cast<int>(c.lines.size()));
        // With each print the scroll position follows the newest line, so it ends up equal to the
        // line count.
        EXPECT_EQ(console.GetScroll(), console.GetLineCount());
    }
}

TEST(Console, PrintFormatsItsArguments) {
    qim_test::cTempFolders folders;
    cConsole console(1366.0f, 768.0f, 640.0f);
    // The result counts the characters of the formatted text with its line break: nine for
    // "level=604" and one for "\n".
    EXPECT_EQ(console.Print("%s=%i\n", "level", 604), 10);
    EXPECT_EQ(console.GetLines(), Lines{"level=604"});
}

TEST(Console, ConstructorStoresSizesAndReadsHistory) {
    qim_test::cTempFolders folders;
    // The blank line is dropped on reading, and "last" counts although no line break ends it. The
    // index then starts at 3, one past the newest entry, which is where browsing with Up begins.
    folders.WriteFile("static/conf/concom.txt", "print(1)\nreloadGui()\n\nlast");
    cConsole console(1366.0f, 768.0f, 640.0f);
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
    cConsole console(800.0f, 600.0f, 500.0f);
    EXPECT_TRUE(console.GetHistory().empty());
    EXPECT_EQ(console.GetHistoryIndex(), 0);
}

// A console of 1366 x 120 opening to 100 units, with a font "system16" of
// line height 10 that has glyphs for a, b, c, "é" and "€" only. The host is
// the fake one, so the test holds the left Ctrl key.
class ConsoleInput : public ::testing::Test {
protected:
    // The font is put in the registry under the name the console draws with, and the script state
    // is created because Enter runs the typed line as script.
    void SetUp() override {
        m_pFont = qim::GetOrCreateFont("system16");
        m_pFont->Init("system16", "test", 10);
        // Glyphs are keyed by UTF-8 strings: the two-byte entry is "é", the three-byte one "€".
        // Space and underscore are in the set as well. A character outside it cannot be typed in
        // these tests.
        for (const char* ch : {"a", "b", "c", "\xC3\xA9", "\xE2\x82\xAC", " ", "_"})
            m_pFont->AddGlyph(ch, 0, 0, 6, 8, 0, 8, 7, 0);
        ASSERT_TRUE(qim::CreateScript());
    }
    // Runs even when an assertion ends SetUp early, hence the check for a script state. The font
    // has two holders, the member and the registry, and both must let go so that the next test
    // starts without it.
    void TearDown() override {
        m_pConsole.reset();
        if (qim::GetScriptState())
            qim::DestroyScript();
        m_pFont.reset();
        qim::ClearFontRegistry();
    }

    // The console is built on first use, so a test can still write a history file or remove the
    // font beforehand. Calling this earlier would make the console read its history too soon.
    cConsole& Console() {
        if (!m_pConsole)
            m_pConsole.reset(new cConsole(1366.0f, 120.0f, 100.0f));
        return *m_pConsole;
    }
    // One second at 200 units a second would overshoot, so the slide stops at the open height of
    // 100. A failed ASSERT here leaves only this helper; the calling test goes on.
    void Open() {
        Console().OnChar('`');
        Console().Render(1.0f, m_Batch);
        ASSERT_EQ(Console().GetSlide(), 100.0f);
    }
    // Sends one byte at a time, so it suits ASCII only; other characters go to OnChar as UTF-16
    // units. It checks that each key is taken, not that it was inserted.
    void Type(const std::string& keys) {
        for (char c : keys)
            EXPECT_TRUE(Console().OnChar(static_cast<unsigned char>(c)));
    }
    void Key(int vk) { EXPECT_TRUE(Console().OnKeyDown(vk)); }

    // Members are built in this order and destroyed in reverse, so the folders are there before
    // the core and the log start and outlast them both.
    qim_test::cTempFolders m_Folders;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log{1366.0f, 768.0f};
    plat::fake::cFakeHost m_Host;
    std::shared_ptr<qim::cFont> m_pFont;
    std::unique_ptr<cConsole> m_pConsole;
    qim::cRenderBatch m_Batch;
};

TEST_F(ConsoleInput, BackQuoteSlidesOpenAndClosedAndReversesWhileMoving) {
    cConsole& console = Console();
    // Closed, only the back-quote is taken.
    EXPECT_FALSE(console.OnKeyDown(plat::VK_RETURN));
    EXPECT_FALSE(console.OnChar('a'));
    EXPECT_TRUE(console.OnChar('`'));
    EXPECT_EQ(console.GetSlideSpeed(), 200.0f);
    // Nothing moves before the frame that draws it.
    EXPECT_FALSE(console.OnChar('a'));

    // A quarter second at 200 units a second gives 50 units, room for five lines of height 10.
    console.Render(0.25f, m_Batch);
    EXPECT_EQ(console.GetSlide(), 50.0f);
    EXPECT_EQ(console.GetVisibleLines(), 5);
    EXPECT_TRUE(console.OnChar('`'));
    EXPECT_EQ(console.GetSlideSpeed(), -200.0f);
    // The reversal starts from where the console stands: 50 - 200 * 0.125 = 25.
    console.Render(0.125f, m_Batch);
    EXPECT_EQ(console.GetSlide(), 25.0f);
    EXPECT_TRUE(console.OnChar('`'));
    EXPECT_EQ(console.GetSlideSpeed(), 200.0f);

    // 25 + 200 would pass the end, so the slide is held at 100 and the speed drops to zero.
    console.Render(1.0f, m_Batch);
    EXPECT_EQ(console.GetSlide(), 100.0f);
    EXPECT_EQ(console.GetSlideSpeed(), 0.0f);
    EXPECT_EQ(console.GetVisibleLines(), 10);
    // Once open, the console takes even a key that edits nothing, and the same key is refused
    // again after closing.
    EXPECT_TRUE(console.OnKeyDown('Q'));

    EXPECT_TRUE(console.OnChar('`'));
    EXPECT_EQ(console.GetSlideSpeed(), -200.0f);
    // 0.6 seconds would move 120 units, more than the 100 there are, so the slide is held at zero.
    console.Render(0.6f, m_Batch);
    EXPECT_EQ(console.GetSlide(), 0.0f);
    EXPECT_EQ(console.GetSlideSpeed(), 0.0f);
    EXPECT_FALSE(console.OnKeyDown('Q'));
}

TEST_F(ConsoleInput, WithoutItsFontTheConsoleNeitherSlidesNorTakesText) {
    // Both the fixture's pointer and the registry must release the font, or a lookup by name would
    // still find it.
    m_pFont.reset();
    qim::ClearFontRegistry();
    cConsole& console = Console();
    // The key is still taken without a font; it is the frame that leaves the slide at zero and
    // adds no vertices.
    EXPECT_TRUE(console.OnChar('`'));
    console.Render(1.0f, m_Batch);
    EXPECT_EQ(console.GetSlide(), 0.0f);
    EXPECT_EQ(m_Batch.GetVertexCount(), 0);
}

TEST_F(ConsoleInput, EditsTheLineByCodePoint) {
    Open();
    cConsole& console = Console();
    Type("ab");
    Key(plat::VK_LEFT);
    // "é" and "€" arrive as one UTF-16 unit each.
    EXPECT_TRUE(console.OnChar(0xE9));
    EXPECT_TRUE(console.OnChar(0x20AC));
    // The literal is split because a hex escape would otherwise swallow the "b" as one more digit.
    EXPECT_EQ(console.GetInput(), "a\xC3\xA9\xE2\x82\xAC"
                                  "b");
    // The cursor counts code points, not bytes: after "a", "é" and "€" it is 3, although six bytes
    // lie before it.
    EXPECT_EQ(console.GetCursor(), 3);
    // Without a glyph (or as a lone surrogate) a character is taken but not
    // inserted.
    EXPECT_TRUE(console.OnChar('z'));
    EXPECT_TRUE(console.OnChar(0xD83D));
    EXPECT_EQ(console.GetCursor(), 3);

    // Backspace removes all three bytes of "€" and moves the cursor back by one.
    Key(plat::VK_BACK);
    EXPECT_EQ(console.GetInput(), "a\xC3\xA9"
                                  "b");
    EXPECT_EQ(console.GetCursor(), 2);
    Key(plat::VK_HOME);
    // At the start of the line Left and Backspace change nothing, so the Delete that follows is
    // what removes "a".
    Key(plat::VK_LEFT);
    EXPECT_EQ(console.GetCursor(), 0);
    Key(plat::VK_BACK);
    Key(plat::VK_DELETE);
    EXPECT_EQ(console.GetInput(), "\xC3\xA9"
                                  "b");
    // Two characters remain, so the third Right stays at 2, and Delete at the end of the line has
    // nothing to remove.
    Key(plat::VK_RIGHT);
    Key(plat::VK_RIGHT);
    Key(plat::VK_RIGHT);
    EXPECT_EQ(console.GetCursor(), 2);
    Key(plat::VK_DELETE);
    EXPECT_EQ(console.GetInput(), "\xC3\xA9"
                                  "b");
    Key(plat::VK_HOME);
    Key(plat::VK_END);
    EXPECT_EQ(console.GetCursor(), 2);
}

TEST_F(ConsoleInput, HistoryBrowsingAndCompletion) {
    m_Folders.WriteFile("static/conf/concom.txt", "ba\nabc\nbb");
    Open();
    cConsole& console = Console();

    // Tab takes the newest entry that begins with the line; an empty line
    // matches every entry.
    Key(plat::VK_TAB);
    EXPECT_EQ(console.GetInput(), "bb");
    // No entry begins with "bbc", so Tab leaves the line as typed.
    Type("c");
    Key(plat::VK_TAB);
    EXPECT_EQ(console.GetInput(), "bbc");
    Key(plat::VK_HOME);
    for (int i = 0; i < 3; ++i)
        Key(plat::VK_DELETE);
    Type("a");
    Key(plat::VK_TAB);
    EXPECT_EQ(console.GetInput(), "abc");
    EXPECT_EQ(console.GetCursor(), 3);

    // The first Up lands on index 2, so Tab has left the index at 3. Up stops at the oldest entry;
    // Down stops one past the newest, where the line is empty.
    const struct {
        int key;
        int index;
        const char* input;
    } steps[] = {
        {plat::VK_UP, 2, "bb"},    {plat::VK_UP, 1, "abc"},  {plat::VK_UP, 0, "ba"}, {plat::VK_UP, 0, "ba"},
        {plat::VK_DOWN, 1, "abc"}, {plat::VK_DOWN, 2, "bb"}, {plat::VK_DOWN, 3, ""}, {plat::VK_DOWN, 3, ""},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(console.GetHistoryIndex(), step.index);
        EXPECT_EQ(console.GetInput(), step.input);
        // The byte length can stand for the cursor position because the history entries here are
        // plain ASCII.
        EXPECT_EQ(console.GetCursor(), static_cast<int>(std::string(step.input).size()));
    }
}

TEST_F(ConsoleInput, UpOnAnEmptyHistoryKeepsTheLine) {
    Open();
    Type("ab");
    Key(plat::VK_UP);
    EXPECT_EQ(Console().GetInput(), "ab");
    EXPECT_EQ(Console().GetHistoryIndex(), 0);
    Key(plat::VK_TAB);
    EXPECT_EQ(Console().GetInput(), "ab");
    // Index 0 is already one past the newest when the history is empty, so Down clears the typed
    // line, while Up and Tab find no entry and keep it.
    Key(plat::VK_DOWN);
    EXPECT_EQ(Console().GetInput(), "");
}

TEST_F(ConsoleInput, EnterRunsTheLineAndKeepsItOnceInTheHistory) {
    // The font has few letters: the command comes from the history file.
    const std::string command = "counter = (counter or 0) + 1";
    m_Folders.WriteFile("static/conf/concom.txt", command);
    Open();
    cConsole& console = Console();
    // The second round enters a command that is already the newest entry: it runs again, taking
    // counter from 1 to 2, but is not stored again. The index returns to the end each time, so Up
    // finds it once more.
    for (int i = 0; i < 2; ++i) {
        Key(plat::VK_UP);
        EXPECT_EQ(console.GetInput(), command);
        Key(plat::VK_RETURN);
        EXPECT_EQ(console.GetInput(), "");
        EXPECT_EQ(console.GetCursor(), 0);
    }
    EXPECT_EQ(qim::GetScriptInt("counter", 0), 2);
    EXPECT_EQ(console.GetHistory(), Lines{command});
    EXPECT_EQ(console.GetHistoryIndex(), 1);

    // A failing line is reported through the log and still kept; an empty
    // one runs nothing and is not kept.
    Type("a");
    Key(plat::VK_RETURN);
    EXPECT_EQ(console.GetHistory(), (Lines{command, "a"}));
    // This is the log's own console, a different object from the one under test; script errors are
    // printed there.
    const Lines& logged = m_Log.GetConsole()->GetLines();
    ASSERT_FALSE(logged.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(logged.back().rfind("^7cScript^6: ^5", 0), 0u) << logged.back();
    Key(plat::VK_RETURN);
    EXPECT_EQ(console.GetHistory().size(), 2u);
    EXPECT_EQ(console.GetHistoryIndex(), 2);

    EXPECT_TRUE(console.Execute("counter = 10"));
    EXPECT_FALSE(console.Execute("error('no')"));
    // A null command counts as success and runs nothing.
    EXPECT_TRUE(console.Execute(nullptr));
    EXPECT_EQ(qim::GetScriptInt("counter", 0), 10);
}

TEST_F(ConsoleInput, PageKeysScrollByLineOrByPageWithLeftCtrl) {
    Open(); // ten lines fit
    cConsole& console = Console();
    for (int i = 0; i < 30; ++i)
        console.Print("line %i\n", i);
    ASSERT_EQ(console.GetScroll(), 30);

    // Each step starts from the scroll position the previous one left. With 30 lines and ten
    // visible, the position stays between 9 and 30; both Ctrl steps end on those limits, from 28
    // to 9 and from 10 to 30.
    const struct {
        bool ctrl;
        int key;
        int scroll;
    } steps[] = {
        {false, plat::VK_PRIOR, 29}, {false, plat::VK_PRIOR, 28}, {true, plat::VK_PRIOR, 9},
        {false, plat::VK_PRIOR, 9},  {false, plat::VK_NEXT, 10},  {true, plat::VK_NEXT, 30},
        {false, plat::VK_NEXT, 30},
    };
    for (const auto& step : steps) {
        // The modifier is read from the host's key state, not from the message, so it must be set
        // before the key is sent.
        m_Host.SetKeyDown(plat::VK_LCONTROL, step.ctrl);
        Key(step.key);
        EXPECT_EQ(console.GetScroll(), step.scroll) << step.ctrl << " " << step.key;
    }
    // A new line jumps back to the newest.
    console.Print("x\n");
    EXPECT_EQ(console.GetScroll(), 31);
}

// Two lines fit into the ten visible ones, so there is nothing to scroll, and the position stays
// at the line count with or without Ctrl.
TEST_F(ConsoleInput, FewLinesPageToTheTop) {
    Open();
    cConsole& console = Console();
    console.Print("a\nb\n");
    m_Host.SetKeyDown(plat::VK_LCONTROL, true);
    Key(plat::VK_PRIOR);
    EXPECT_EQ(console.GetScroll(), 2);
    m_Host.SetKeyDown(plat::VK_LCONTROL, false);
    Key(plat::VK_PRIOR);
    EXPECT_EQ(console.GetScroll(), 2);
}

// The engine core gives the console its input only while it is enabled, and
// slides and draws it every frame.
TEST(ConsoleInGame, OpensWithItsKeyOnlyWhenEnabledAndRunsTheTypedLine) {
    qim_test::cGuiCore core;
    qim::cGame& game = core.Game();
    cConsole& console = *qim::g_pLog->GetConsole();
    // The box font has glyphs for just the characters typed below; without them the keys would be
    // taken but not inserted.
    qim_test::MakeBoxFont("system16", "x=1 ", 6, 8, 8);
    EXPECT_FALSE(game.m_bConsoleEnabled);

    EXPECT_EQ(game.OnChar('`'), 0);
    game.Update(0.5f);
    game.Render();
    EXPECT_FALSE(console.IsOpen());

    game.m_bConsoleEnabled = true;
    EXPECT_EQ(game.OnChar('`'), 1);
    // Half a second is enough for the whole way, here to 640 units, and later for the way back.
    game.Update(0.5f);
    game.Render();
    EXPECT_EQ(console.GetSlide(), 640.0f);
    for (char c : std::string("x=1"))
        EXPECT_EQ(game.OnChar(c), 1);
    EXPECT_EQ(console.GetInput(), "x=1");
    EXPECT_EQ(game.OnKeyDown(plat::VK_RETURN), 1);
    EXPECT_EQ(qim::GetScriptInt("x", 0), 1);
    EXPECT_EQ(console.GetHistory().back(), "x=1");

    EXPECT_EQ(game.OnChar('`'), 1);
    game.Update(0.5f);
    game.Render();
    EXPECT_FALSE(console.IsOpen());
    // With the console closed again, Enter is reported as not handled.
    EXPECT_EQ(game.OnKeyDown(plat::VK_RETURN), 0);
}

// The console drawn on the software device with the fixture font standing in
// for "system16".
class ConsoleRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 96;

    void SetUp() override {
        const char* fixtures = std::getenv("FAIRHAVEN_TEST_FIXTURES");
        // Checked before the assignment below, since building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(fixtures, nullptr) << "FAIRHAVEN_TEST_FIXTURES is not set";
        m_sFixtures = fixtures;
        ASSERT_TRUE(qim::CreateScript());
        ASSERT_TRUE(qim::RegisterFontScriptFunctions(qim::GetScriptState()));
        qim::cImageData image;
        ASSERT_EQ(qim::LoadImageFile(&image, qim::cPath(m_sFixtures + "/fonts/fixture12.png")), 0);
        qim::CreateTextureFromImage("fixture12", &image);
        // The fixture's font script calls createFont with its own name. This wrapper ignores the
        // arguments and creates "system16" instead; the original function lives on in the closure.
        // It needs the font functions registered first and must be in place before the font script
        // runs.
        ASSERT_EQ(qim::RunScriptString("local create = createFont\n"
                                       "createFont = function() return create('system16') end"),
                  0);
        ASSERT_EQ(qim::luafile(qim::cPath(m_sFixtures + "/fonts/fixture12.lua")), 0);
        ASSERT_NE(qim::FindFont("system16"), nullptr);
        // Opening to 80 of the 96 rows leaves a strip at the bottom where the untouched screen can
        // be checked.
        m_Console.reset(new cConsole(kWidth, kHeight, 80.0f));
    }
    void TearDown() override {
        m_Console.reset();
        qim::ClearFontRegistry();
        if (qim::GetScriptState())
            qim::DestroyScript();
    }

    // The frame callback receives only a context pointer, so the time step travels through a
    // member.
    std::vector<uint8_t> Draw(float dt) {
        m_fDt = dt;
        std::vector<uint8_t> rgb;
        EXPECT_TRUE(m_Fixture.Frame(&ConsoleRender::DrawFrame, this, rgb));
        return rgb;
    }
    static void DrawFrame(void* context) {
        ConsoleRender& self = *static_cast<ConsoleRender*>(context);
        qim::SetOrthoProjection(false, kWidth, kHeight);
        // This clear colour comes out as 0x336699 (0.2, 0.4 and 0.6 of 255 are 51, 102 and 153),
        // the value the tests take for an untouched pixel.
        qim::ClearScreen(0.2f, 0.4f, 0.6f, 1.0f);
        self.m_Console->Render(self.m_fDt, self.m_Batch);
    }
    // RGB of the pixel at (x, y), y counted down from the top row.
    static uint32_t Pixel(const std::vector<uint8_t>& rgb, int x, int y) {
        // Rows are packed without padding, three bytes a pixel: (10, 80) starts at (80 * 192 + 10)
        // * 3 = 46110.
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
        return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
    }

    qim_test::cRenderFixture m_Fixture{qim_test::eTestDevice::Software, kWidth, kHeight};
    std::string m_sFixtures;
    std::unique_ptr<cConsole> m_Console;
    qim::cRenderBatch m_Batch;
    float m_fDt = 0.0f;
};

TEST_F(ConsoleRender, ClosedDrawsNothing) {
    // A full second passes, so a console that slid without being asked would show in the samples.
    const std::vector<uint8_t> rgb = Draw(1.0f);
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8)
            ASSERT_EQ(Pixel(rgb, x, y), 0x336699u);
}

TEST_F(ConsoleRender, ScrollBarOnlyWithLines) {
    m_Console->OnChar('`');
    std::vector<uint8_t> rgb = Draw(1.0f);
    // The yellow line right under the open part (80 units down).
    EXPECT_EQ(Pixel(rgb, 10, 80), 0xFFFF00u);
    // The background darkens the screen above it; no bar at the right edge.
    EXPECT_NE(Pixel(rgb, kWidth - 1, 40), 0xFFFF00u);
    EXPECT_NE(Pixel(rgb, kWidth - 1, 40), 0x336699u);
    EXPECT_EQ(Pixel(rgb, kWidth - 1, 88), 0x336699u);

    m_Console->Print("one\ntwo\n");
    // A zero time step redraws the open console without moving it, so only the printed lines can
    // change the picture.
    rgb = Draw(0.0f);
    EXPECT_EQ(Pixel(rgb, kWidth - 1, 40), 0xFFFF00u);
    EXPECT_EQ(Pixel(rgb, kWidth - 3, 40), Pixel(rgb, kWidth - 4, 40));
}

TEST_F(ConsoleRender, OpenConsoleMatchesItsPicture) {
    m_Console->Print("^7cGame^6: ^5a warning\n");
    m_Console->Print("plain ^4red^^ again\n");
    m_Console->Print("last line");
    m_Console->OnChar('`');
    // The console has to slide open before it accepts the characters typed next.
    Draw(1.0f);
    for (char c : std::string("go(1)"))
        m_Console->OnChar(static_cast<unsigned char>(c));
    // Puts the cursor before the closing bracket, so the picture also covers a cursor inside the
    // text.
    m_Console->OnKeyDown(plat::VK_LEFT);
    const std::vector<uint8_t> rgb = Draw(0.0f);

    const std::string golden = m_sFixtures + "/console/open.png";
    qim_test::ExpectRgbGolden(golden, "console_open", kWidth, kHeight, rgb, " differs from " + golden);
}

} // namespace
