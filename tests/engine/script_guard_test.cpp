#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>

#include <new>

#include "engine/script.h"
#include "engine/script_api_args.h"
#include "tests/support/core_fixture.h"
#include "tests/support/script_fixture.h"

namespace {

using ScriptGuard = qim_test::cScriptFixture;

int Throws(lua_State* L) {
    lua_pushinteger(L, 7);
    throw std::bad_alloc();
}

int RaisesLuaError(lua_State* L) { return luaL_error(L, "from the function"); }

int Answers(lua_State* L) {
    lua_pushinteger(L, 42);
    return 1;
}

const qim::sScriptFunction kFunctions[] = {
    {"throws", qim::script_args::Guarded<Throws>},
    {"raises", qim::script_args::Guarded<RaisesLuaError>},
    {"answers", qim::script_args::Guarded<Answers>},
};

TEST_F(ScriptGuard, OurFailuresEndTheCallAndLuaErrorsReachTheScript) {
    ASSERT_TRUE(qim::RegisterScriptFunctions(L(), kFunctions));
    Run("a = answers()");
    EXPECT_EQ(qim::GetScriptInt("a", 0), 42);

    // An allocation failure: no results, a log line, and the script goes on.
    Run("t = throws() after = 1");
    EXPECT_EQ(qim::GetScriptInt("t", -1), -1);
    EXPECT_EQ(qim::GetScriptInt("after", 0), 1);
    EXPECT_TRUE(qim_test::HasLine(qim_test::ConsoleLines(), "cScript: script function failed: std::bad_alloc"));

    // A Lua error is the script's: pcall sees it, the guard lets it pass.
    Run("ok, message = pcall(raises)");
    EXPECT_FALSE(qim::GetScriptBool("ok", true));
    EXPECT_NE(qim::GetScriptString("message", "").find("from the function"), std::string::npos);
}

} // namespace
