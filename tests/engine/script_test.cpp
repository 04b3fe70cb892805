#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <lauxlib.h>
#include <lua.h>

#include "engine/file_prefetch.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/script.h"
#include "tests/support/script_fixture.h"
#include "tests/support/zip_builder.h"

namespace {

using ScriptHost = qim_test::cScriptFixture;

const char* const kWarning = "^7cScript^6: ^5";

TEST_F(ScriptHost, CreateAndDestroyOnceEach) {
    EXPECT_EQ(LastLine(), "^7cScript^6: ^6CreateScript: Ok");
    lua_State* first = L();
    ASSERT_NE(first, nullptr);

    EXPECT_FALSE(qim::CreateScript());
    EXPECT_EQ(LastLine(), "^7CreateScript^6: ^5Script system already exists");
    EXPECT_EQ(L(), first);

    EXPECT_TRUE(qim::DestroyScript());
    EXPECT_EQ(LastLine(), "^7DestroyScript^6: ^6Ok");
    EXPECT_EQ(L(), nullptr);
    EXPECT_FALSE(qim::DestroyScript());
    EXPECT_EQ(LastLine(), "^7DestroyScript^6: ^5Script system does not exist");

    // Without a state nothing runs and every read gives its default.
    EXPECT_EQ(qim::RunScriptString(""), 0);
    EXPECT_NE(qim::RunScriptString("x = 1"), 0);
    EXPECT_EQ(qim::GetScriptInt("x", 4), 4);
    EXPECT_EQ(qim::GetScriptString("x", "d"), "d");
}

TEST_F(ScriptHost, OpensTheTenStandardLibraries) {
    Run("ok = type(_G) == 'table' and type(package.path) == 'string' and type(coroutine.wrap) == 'function'"
        " and type(table.concat) == 'function' and type(io.open) == 'function' and type(os.time) == 'function'"
        " and type(string.format) == 'function' and bit32.band(6, 3) == 2 and math.floor(2.5) == 2"
        " and type(debug.traceback) == 'function' and _ALERT == _ERROR and type(_QIM_PRINT) == 'function'");
    EXPECT_TRUE(qim::GetScriptBool("ok", false));
}

TEST_F(ScriptHost, ErrorsAreLoggedAndReturnedWithTheStackKeptAsItWas) {
    struct sCase {
        const char* chunk;
        int status;
        const char* logged; // the warning after the sender
    };
    const sCase cases[] = {
        {"x = = 1", LUA_ERRSYNTAX, "[string \"x = = 1\"]:1: unexpected symbol near '='"},
        {"error('boom')", LUA_ERRRUN, "[string \"error('boom')\"]:1: boom"},
        {"error(42, 0)", LUA_ERRRUN, "42"},
        {"error({})", LUA_ERRRUN, "(error object is a table value)"},
        {"local t = nil; t.x = 1", LUA_ERRRUN,
         "[string \"local t = nil; t.x = 1\"]:1: attempt to index local 't' (a nil value)"},
        // Precompiled chunks are refused before they reach the virtual machine.
        {"\x1bLuaR", LUA_ERRSYNTAX, "attempt to load a binary chunk (mode is 't')"},
    };
    lua_pushinteger(L(), 5);
    lua_pushstring(L(), "keep");
    for (const sCase& c : cases) {
        EXPECT_EQ(qim::RunScriptString(c.chunk), c.status) << c.chunk;
        EXPECT_EQ(LastLine(), std::string(kWarning) + c.logged) << c.chunk;
        EXPECT_EQ(lua_gettop(L()), 2) << c.chunk;
    }
    EXPECT_STREQ(lua_tostring(L(), -1), "keep");

    // The host goes on working after errors.
    Run("after = 1");
    EXPECT_EQ(qim::GetScriptInt("after", 0), 1);
}

TEST_F(ScriptHost, EmptyTextRunsNothing) {
    size_t lines = Lines().size();
    lua_pushinteger(L(), 1);
    EXPECT_EQ(qim::RunScriptString(""), 0);
    EXPECT_EQ(lua_gettop(L()), 1);
    EXPECT_EQ(Lines().size(), lines);
}

TEST_F(ScriptHost, GlobalsAreReadByKind) {
    Run("b_true = true  b_false = false  b_one = 1  b_text = 'true'\n"
        "pos = 2.9  neg = -2.9  text7 = '7'  hex = '0x10'  spaced = ' 12 '  bad = '7x'\n"
        "nan = 0/0  inf = 1/0  big = 1e12  small = -1e12  tab = {}  fn = print\n"
        "tenth = 0.1  seven = 7  large = 1e15\n"
        "lua_tenth = tostring(0.1)  lua_large = tostring(1e15)\n"
        "zero = 'a\\0b'");

    // A number or a string is no boolean.
    EXPECT_TRUE(qim::GetScriptBool("b_true", false));
    EXPECT_FALSE(qim::GetScriptBool("b_false", true));
    EXPECT_FALSE(qim::GetScriptBool("b_one", false));
    EXPECT_FALSE(qim::GetScriptBool("b_text", false));
    EXPECT_TRUE(qim::GetScriptBool("missing", true));

    struct sIntCase {
        const char* name;
        int value;
    };
    const sIntCase ints[] = {
        {"pos", 2},
        {"neg", -2},
        {"text7", 7},
        {"hex", 16},
        {"spaced", 12},
        {"bad", -1},
        {"nan", -1},
        {"inf", std::numeric_limits<int>::max()},
        {"big", std::numeric_limits<int>::max()},
        {"small", std::numeric_limits<int>::min()},
        {"tab", -1},
        {"fn", -1},
        {"b_true", -1},
        {"missing", -1},
    };
    for (const sIntCase& c : ints)
        EXPECT_EQ(qim::GetScriptInt(c.name, -1), c.value) << c.name;

    EXPECT_EQ(qim::GetScriptFloat("tenth", 0.0f), 0.1f);
    EXPECT_EQ(qim::GetScriptFloat("text7", 0.0f), 7.0f);
    EXPECT_EQ(qim::GetScriptFloat("tab", 3.5f), 3.5f);

    // Numbers are written as Lua writes them; embedded zero bytes are kept.
    EXPECT_EQ(qim::GetScriptString("seven", ""), "7");
    EXPECT_EQ(qim::GetScriptString("tenth", ""), qim::GetScriptString("lua_tenth", "?"));
    EXPECT_EQ(qim::GetScriptString("large", ""), qim::GetScriptString("lua_large", "?"));
    EXPECT_EQ(qim::GetScriptString("large", ""), "1e+15");
    EXPECT_EQ(qim::GetScriptString("zero", ""), std::string("a\0b", 3));
    EXPECT_EQ(qim::GetScriptString("b_true", "d"), "d");
    EXPECT_EQ(qim::GetScriptString(nullptr, "d"), "d");
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptHost, GlobalReadsSurviveAFailingIndexMetamethod) {
    Run("present = 3\n"
        "setmetatable(_G, { __index = function(t, k)"
        " if k == 'virtual' then return 42 end error('undeclared ' .. k, 2) end })");
    lua_pushboolean(L(), 1);
    // Metamethods are honoured, as for any global lookup...
    EXPECT_EQ(qim::GetScriptInt("present", 0), 3);
    EXPECT_EQ(qim::GetScriptInt("virtual", 0), 42);
    // ...and one that raises gives the default and a warning.
    EXPECT_EQ(qim::GetScriptInt("missing", 9), 9);
    EXPECT_NE(LastLine().find("undeclared missing"), std::string::npos) << LastLine();
    EXPECT_EQ(LastLine().rfind(kWarning, 0), 0u) << LastLine();
    EXPECT_EQ(qim::GetScriptString("missing", "d"), "d");
    EXPECT_EQ(lua_gettop(L()), 1);
}

TEST_F(ScriptHost, AlertAndPrintGlobals) {
    Run("_ALERT('first', 'last')");
    EXPECT_EQ(LastLine(), std::string(kWarning) + "last");
    Run("_ERROR(12)");
    EXPECT_EQ(LastLine(), std::string(kWarning) + "12");
    Run("_ALERT()");
    EXPECT_EQ(LastLine(), kWarning);
    // Alert texts are arguments, never formats.
    Run("_ALERT('100%d')");
    EXPECT_EQ(LastLine(), std::string(kWarning) + "100%d");

    // Print texts are formats without arguments.
    Run("_QIM_PRINT('ignored', '50% done %d|%s\\n')");
    EXPECT_EQ(LastLine(), qim::Format("50% done %d|%s"));
    Run("_QIM_PRINT('count ') _QIM_PRINT(3) _QIM_PRINT('\\n')");
    EXPECT_EQ(LastLine(), "count 3");
}

TEST_F(ScriptHost, RunsFilesThroughTheFileSystem) {
    m_Folders.WriteFile("static/conf/ok.lua", "\xEF\xBB\xBFvalue = 'from file'\n");
    m_Folders.WriteFile("static/conf/wide.lua", std::string("\xFF\xFEw\0=\0"
                                                            "5\0",
                                                            8));
    m_Folders.WriteFile("static/conf/broken.lua", "value = \n");
    m_Folders.WriteFile("static/conf/empty.lua", "");

    EXPECT_EQ(qim::luafile("{StaticPath}/conf/ok.lua"), 0);
    EXPECT_EQ(qim::GetScriptString("value", ""), "from file");
    EXPECT_EQ(qim::luafile("{StaticPath}/conf/wide.lua"), 0);
    EXPECT_EQ(qim::GetScriptInt("w", 0), 5);

    EXPECT_EQ(qim::luafile("{StaticPath}/conf/broken.lua"), LUA_ERRSYNTAX);
    // A file's errors name the file, not its first line.
    EXPECT_EQ(LastLine(), std::string(kWarning) + qim::LoggedPath(qim::cPath("{StaticPath}/conf/broken.lua").GetFullPath()) +
                              ":2: unexpected symbol near <eof>");

    qim::cPath missing("{StaticPath}/conf/missing.lua");
    EXPECT_EQ(qim::luafile(missing), 1);
    EXPECT_EQ(LastLine(), std::string(kWarning) + "luafile: error in file " + qim::LoggedPath(missing.GetFullPath()));
    EXPECT_EQ(qim::luafile("{StaticPath}/conf/empty.lua"), 1);
}

// A script compiled ahead on a worker runs as the file read at its luafile
// would: the same result, the same effect and the same line in the log,
// errors naming the file and line; a text that does not compile, an empty
// file and a file changed since are read and reported by luafile itself.
TEST_F(ScriptHost, PrefetchedScriptsRunAsTheirFilesWould) {
    struct sCase {
        const char* name;
        std::string text;
    };
    const sCase cases[] = {
        {"ok", "\xEF\xBB\xBFvalue = (value or '') .. 'ran'\n"},
        {"wide", std::string("\xFF\xFEv\0a\0l\0u\0e\0=\0'\0w\0'\0", 20)},
        {"broken", "value = \n"},
        {"fails", "value = 'half'\nerror('stop here')\n"},
        {"empty", ""},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("static/conf/") + c.name + ".lua";
        const qim::cPath path(std::string("{StaticPath}/conf/") + c.name + ".lua");
        m_Folders.WriteFile(file, c.text);
        qim::RunScriptString("value = nil");
        const int plain = qim::luafile(path);
        const std::string plainLine = LastLine();
        const std::string plainValue = qim::GetScriptString("value", "-");
        qim::RunScriptString("value = nil");
        qim::PrefetchFiles({}, {path});
        EXPECT_EQ(qim::luafile(path), plain);
        EXPECT_EQ(LastLine(), plainLine);
        EXPECT_EQ(qim::GetScriptString("value", "-"), plainValue);
        EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);
    }
    // Changed after its compile may have begun: the new text runs.
    m_Folders.WriteFile("static/conf/later.lua", "value = 'old'\n");
    qim::PrefetchFiles({}, {qim::cPath("{StaticPath}/conf/later.lua")});
    m_Folders.WriteFile("static/conf/later.lua", "value = 'the new text'\n");
    EXPECT_EQ(qim::luafile("{StaticPath}/conf/later.lua"), 0);
    EXPECT_EQ(qim::GetScriptString("value", "-"), "the new text");
}

// Scripts that build paths as the program does ({StaticPath} ends in
// "\data", and parts are joined with "/") load other scripts with dofile
// and loadfile: through the engine's files, not the system's.
TEST_F(ScriptHost, DofileAndLoadfileOpenThePathsScriptsBuild) {
    m_Folders.WriteFile("static/gui/part.lua", "shared = (shared or 0) + 1\nreturn 'first', 2\n");
    m_Folders.WriteFile("static/gui/empty.lua", "");
    m_Folders.WriteFile("static/gui/bad.lua", "x = = 1\n");
    qim_test::WriteZip(m_Folders.Root() + "/static/pack.zip", {{"inner.lua", "inside = true\n"}});
    const std::string program = m_Folders.Root() + "\\static";
    qim::SetPathMacro(qim::PathMacro::StaticPath, program);

    lua_pushstring(L(), program.c_str());
    lua_setglobal(L(), "root");
    Run("a, b = dofile(root .. '/gui/part.lua')\n"
        "dofile('{StaticPath}\\\\gui\\\\part.lua')\n"
        "dofile(root .. '/gui/empty.lua')\n"
        "dofile(root .. '/pack.zip/inner.lua')\n"
        "local chunk = loadfile(root .. '/gui/part.lua', 't', { })\n"
        "fromEnv = select(2, chunk())\n"
        "missing, missingText = loadfile(root .. '/gui/none.lua')\n"
        "badChunk, badText = loadfile(root .. '/gui/bad.lua')\n"
        "binary, binaryText = loadfile(root .. '/gui/part.lua', 'b')\n"
        "ok, failed = pcall(dofile, root .. '/gui/none.lua')");
    EXPECT_EQ(qim::GetScriptString("a", ""), "first");
    EXPECT_EQ(qim::GetScriptInt("b", 0), 2);
    // Run twice in the global table, once in the chunk's own.
    EXPECT_EQ(qim::GetScriptInt("shared", 0), 2);
    EXPECT_EQ(qim::GetScriptInt("fromEnv", 0), 2);
    EXPECT_TRUE(qim::GetScriptBool("inside", false));
    EXPECT_EQ(qim::GetScriptString("missing", "none"), "none");
    EXPECT_EQ(qim::GetScriptString("missingText", ""), "cannot open " + program + "/gui/none.lua");
    EXPECT_NE(qim::GetScriptString("badText", "").find("bad.lua:1:"), std::string::npos);
    EXPECT_NE(qim::GetScriptString("binaryText", "").find("text chunk"), std::string::npos);
    EXPECT_FALSE(qim::GetScriptBool("ok", true));
    EXPECT_EQ(qim::GetScriptString("failed", ""), "cannot open " + program + "/gui/none.lua");
}

// Window scripts share code with useGuiScript: a plain name in the calling
// script's own gui folder, each script run once per state.
TEST_F(ScriptHost, GuiScriptsLoadSharedScriptsBesideThemOnce) {
    m_Folders.WriteFile("static/gui/part.lua", "runs = (runs or 0) + 1\nreturn { n = runs }\n");
    m_Folders.WriteFile("static/gui/empty.lua", "");
    m_Folders.WriteFile("static/gui/bad.lua", "bad = (bad or 0) + 1\nerror('broken')\n");
    m_Folders.WriteFile("static/gui/loop.lua", "useGuiScript('loop')\n");
    m_Folders.WriteFile("static/gui/nested.lua", "return useGuiScript('part').n + 10\n");
    m_Folders.WriteFile("static/gui/caller.lua",
                        "first = useGuiScript('part')\n"
                        "same = useGuiScript('part') == first and useGuiScript('nested') == 11\n"
                        "empty = useGuiScript('empty')\n"
                        "badOk, badText = pcall(useGuiScript, 'bad')\n"
                        "badAgain = pcall(useGuiScript, 'bad')\n"
                        "loopOk, loopText = pcall(useGuiScript, 'loop')\n"
                        "missingOk, missingText = pcall(useGuiScript, 'none')\n"
                        "names = ''\n"
                        "for _, name in ipairs({ '../conf/x', 'sub/part', 'sub\\\\part', 'Part', 'part.lua', '' }) do\n"
                        "  local ok, text = pcall(useGuiScript, name)\n"
                        "  if not ok and text:find('not a plain script name', 1, true) then names = names .. '.' end\n"
                        "end\n");
    m_Folders.WriteFile("static/conf/outside.lua", "useGuiScript('part')\n");
    m_Folders.WriteFile("static/gui/fails.lua", "useGuiScript('none')\n");
    // The program's {StaticPath} ends in "\data": the folder is found across
    // both separators.
    const std::string program = m_Folders.Root() + "\\static";
    qim::SetPathMacro(qim::PathMacro::StaticPath, program);

    ASSERT_EQ(qim::luafile("{StaticPath}/gui/caller.lua"), 0) << LastLine();
    EXPECT_EQ(qim::GetScriptInt("runs", 0), 1);
    EXPECT_TRUE(qim::GetScriptBool("same", false));
    EXPECT_TRUE(qim::GetScriptBool("empty", false));
    // A script that fails is not kept: asked for again, it runs again.
    EXPECT_FALSE(qim::GetScriptBool("badOk", true));
    EXPECT_NE(qim::GetScriptString("badText", "").find("bad.lua:2: broken"), std::string::npos);
    EXPECT_EQ(qim::GetScriptInt("bad", 0), 2);
    EXPECT_FALSE(qim::GetScriptBool("loopOk", true));
    EXPECT_NE(qim::GetScriptString("loopText", "").find("asks for itself"), std::string::npos);
    EXPECT_FALSE(qim::GetScriptBool("missingOk", true));
    EXPECT_NE(qim::GetScriptString("missingText", "").find("no script \"none\""), std::string::npos);
    EXPECT_EQ(qim::GetScriptString("names", ""), "......");

    // Only from a file in a gui folder; a failure is the caller's logged error.
    EXPECT_NE(qim::RunScriptString("useGuiScript('part')"), 0);
    EXPECT_NE(LastLine().find("outside a gui folder"), std::string::npos) << LastLine();
    EXPECT_NE(qim::luafile("{StaticPath}/conf/outside.lua"), 0);
    EXPECT_NE(LastLine().find("outside a gui folder"), std::string::npos) << LastLine();
    EXPECT_NE(qim::luafile("{StaticPath}/gui/fails.lua"), 0);
    EXPECT_EQ(LastLine().rfind(kWarning, 0), 0u) << LastLine();
    EXPECT_NE(LastLine().find("fails.lua:1: useGuiScript: no script \"none\""), std::string::npos) << LastLine();
    EXPECT_EQ(qim::GetScriptInt("runs", 0), 1);
}

// A script function that runs further chunks on the same state, as the
// locale switch does.
int RunNested(lua_State* L) {
    int good = qim::RunScriptString("inner = (inner or 0) + 1");
    int bad = qim::RunScriptString("error('inner failure')");
    lua_pushinteger(L, good);
    lua_pushinteger(L, bad);
    return 2;
}

TEST_F(ScriptHost, ChunksMayRunFromInsideScriptFunctions) {
    lua_register(L(), "runNested", RunNested);
    Run("local a, b = runNested() good, bad = a, b after = true");
    EXPECT_EQ(qim::GetScriptInt("inner", 0), 1);
    EXPECT_EQ(qim::GetScriptInt("good", -1), 0);
    EXPECT_EQ(qim::GetScriptInt("bad", -1), LUA_ERRRUN);
    EXPECT_TRUE(qim::GetScriptBool("after", false));
    EXPECT_EQ(lua_gettop(L()), 0);
}

struct sGuard {
    bool* m_pDestroyed;
    ~sGuard() { *m_pDestroyed = true; }
};

bool g_bGuardDestroyed = false;

int RaiseWithGuard(lua_State* L) {
    sGuard guard{&g_bGuardDestroyed};
    return luaL_error(L, "raised in %s", "C++");
}

TEST_F(ScriptHost, ErrorsRaisedInScriptFunctionsUnwindTheirFrames) {
    g_bGuardDestroyed = false;
    lua_register(L(), "raise", RaiseWithGuard);
    EXPECT_EQ(qim::RunScriptString("raise()"), LUA_ERRRUN);
    EXPECT_TRUE(g_bGuardDestroyed);
    EXPECT_EQ(LastLine(), std::string(kWarning) + "[string \"raise()\"]:1: raised in C++");
}

TEST_F(ScriptHost, ChunksAreNamedByACleanShortPrefix) {
    struct sCase {
        std::string chunk;
        std::string name; // as the error message quotes it
    };
    const sCase cases[] = {
        {"error('x')", "[string \"error('x')\"]"},
        // Only the first line, and only its beginning.
        {"error('x')\nsecond = 2", "[string \"error('x')...\"]"},
        {"error('x') --" + std::string(60, 'a'), "[string \"error('x') --" + std::string(27, 'a') + "...\"]"},
        // Control characters and broken UTF-8 never reach the log.
        {"error('x') --\x01\x1b[2J\xC3", "[string \"error('x') --??[2J\xEF\xBF\xBD\"]"},
        // A code point is never cut in half.
        {"error('x') --" + std::string(26, 'a') + "\xC3\xA9",
         "[string \"error('x') --aaaaaaaaaaaaaaaaaaaaaaaaaa...\"]"},
    };
    for (const sCase& c : cases) {
        EXPECT_EQ(qim::RunScriptString(c.chunk), LUA_ERRRUN) << c.chunk;
        EXPECT_EQ(LastLine(), std::string(kWarning) + c.name + ":1: x") << c.chunk;
    }
}

// Restores the default budget after a test that shortened it.
struct sTimeLimit {
    explicit sTimeLimit(double seconds) { qim::SetScriptTimeLimit(seconds); }
    ~sTimeLimit() { qim::SetScriptTimeLimit(qim::kDefaultScriptTimeLimit); }
};

int RunEndless(lua_State* L) {
    lua_pushinteger(L, qim::RunScriptString("while true do end"));
    return 1;
}

TEST_F(ScriptHost, AChunkThatRunsTooLongIsEndedWithAnError) {
    sTimeLimit limit(0.05);
    const char* const endless[] = {
        "while true do end",
        // Neither a coroutine nor the script's own pcall keeps it alive.
        "coroutine.wrap(function() while true do end end)()",
        "while true do pcall(function() while true do end end) end",
        "setmetatable(_G, { __index = function() while true do end end }) local x = undefinedName",
    };
    for (const char* chunk : endless) {
        EXPECT_EQ(qim::RunScriptString(chunk), LUA_ERRRUN) << chunk;
        EXPECT_NE(LastLine().find("script ran too long"), std::string::npos) << LastLine();
        Run("setmetatable(_G, nil)");
    }
    // A table read whose metamethod never ends gives the default.
    Run("setmetatable(_G, { __index = function() while true do end end })");
    EXPECT_EQ(qim::GetScriptInt("endlessGlobal", 7), 7);
    EXPECT_NE(LastLine().find("script ran too long"), std::string::npos) << LastLine();
    Run("setmetatable(_G, nil)");

    // A nested chunk shares its caller's budget: both end, the caller at
    // once after the nested one.
    lua_register(L(), "runEndless", RunEndless);
    const size_t before = Lines().size();
    EXPECT_EQ(qim::RunScriptString("local inner = runEndless() reached = true"), LUA_ERRRUN);
    EXPECT_FALSE(qim::GetScriptBool("reached", false));
    ASSERT_EQ(Lines().size(), before + 2);
    EXPECT_NE(Lines()[before].find("[string \"while true do end\"]:1: script ran too long"), std::string::npos)
        << Lines()[before];

    // Every chunk starts with the whole budget again: the one before used
    // all of it.
    EXPECT_EQ(qim::RunScriptString("while true do end"), LUA_ERRRUN);
    Run("local n = 0 for i = 1, 1000 do n = n + i end done = n");
    EXPECT_EQ(qim::GetScriptInt("done", 0), 500500);
    EXPECT_EQ(lua_gettop(L()), 0);
}

} // namespace
