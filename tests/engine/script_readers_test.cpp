/*
 * Checks the functions that carry Lua values into C++ variables: the typed field readers, the
 * vector readers, and the helpers that push a field or turn a value into text. The typed readers
 * share one contract: the result says whether a value was taken, the output keeps its old content
 * when it was not, and the stack height stays the same. A lookup that raises a Lua error is logged
 * and counts as not taken. The tests therefore preset each output and check it after refusals as
 * well as successes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <lauxlib.h>
#include <lua.h>

#include "engine/script_readers.h"
#include "tests/support/script_fixture.h"

namespace {

using ScriptReaders = qim_test::cScriptFixture;

// Leaves the global t on the stack at index 1.
void PushFixtureTable(lua_State* L) {
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The doubled backslash lets Lua see its own \0
    // escape, which makes a three-byte string with a zero in the middle.
    ASSERT_EQ(qim::RunScriptString("t = { pos = 2.9, neg = -2.9, text7 = '7', word = 'abc', yes = true, no = false,"
                                   " nan = 0/0, big = 1e300, half = 12.5, sub = {}, zero = 'a\\0b' }"),
              0);
    lua_getglobal(L, "t");
    // Index 1 is the table only if the stack was empty before the call.
    ASSERT_EQ(lua_gettop(L), 1);
}

TEST_F(ScriptReaders, FieldsOfTheRightKindOnly) {
    ASSERT_NO_FATAL_FAILURE(PushFixtureTable(L()));
    // No field in the table converts to this number, so finding it afterwards means that the
    // output was not written.
    const int kSentinel = -77;
    struct sIntCase {
        const char* key;
        bool taken;
        int value;
    };
    // Fractions are cut toward zero, so -2.9 gives -2 and not -3. A number too large for int is
    // clamped to the limit, while NaN has no nearest integer and is refused. Numeric text counts
    // as a number, but true does not count as 1.
    const sIntCase ints[] = {
        {"pos", true, 2},
        {"neg", true, -2},
        {"text7", true, 7},
        {"half", true, 12},
        {"big", true, std::numeric_limits<int>::max()},
        {"nan", false, kSentinel},
        {"word", false, kSentinel},
        {"yes", false, kSentinel},
        {"sub", false, kSentinel},
        {"missing", false, kSentinel},
    };
    for (const sIntCase& c : ints) {
        int value = kSentinel;
        EXPECT_EQ(qim::ReadScriptInt(L(), 1, c.key, value), c.taken) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }

    float f = -1.0f;
    EXPECT_TRUE(qim::ReadScriptFloat(L(), 1, "half", f));
    EXPECT_EQ(f, 12.5f);
    EXPECT_TRUE(qim::ReadScriptFloat(L(), 1, "text7", f));
    EXPECT_EQ(f, 7.0f);
    EXPECT_FALSE(qim::ReadScriptFloat(L(), 1, "word", f));
    // Still the 7 from the read before: a refused read does not reset the output.
    EXPECT_EQ(f, 7.0f);

    struct sTextCase {
        const char* key;
        bool taken;
        std::string value;
    };
    // The length 3 is given for "zero" because building the string from a plain literal would stop
    // at the embedded zero byte.
    const sTextCase texts[] = {
        {"word", true, "abc"}, {"half", true, "12.5"}, {"zero", true, std::string("a\0b", 3)},
        {"yes", false, "old"}, {"sub", false, "old"},  {"missing", false, "old"},
    };
    for (const sTextCase& c : texts) {
        std::string value = "old";
        EXPECT_EQ(qim::ReadScriptString(L(), 1, c.key, value), c.taken) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }

    bool flag = false;
    EXPECT_TRUE(qim::ReadScriptBool(L(), 1, "yes", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(qim::ReadScriptBool(L(), 1, "no", flag));
    EXPECT_FALSE(flag);
    flag = true;
    // Lua conditions treat 2.9 and '7' as true, but this reader accepts nothing except real
    // booleans.
    EXPECT_FALSE(qim::ReadScriptBool(L(), 1, "pos", flag));
    EXPECT_FALSE(qim::ReadScriptBool(L(), 1, "text7", flag));
    EXPECT_TRUE(flag);

    // The reads leave the stack as they found it, and the table's number
    // fields are not turned into strings.
    EXPECT_EQ(lua_gettop(L()), 1);
    lua_getfield(L(), 1, "half");
    EXPECT_EQ(lua_type(L(), -1), LUA_TNUMBER);
}

TEST_F(ScriptReaders, IndexFormsAndBadTables) {
    ASSERT_NO_FATAL_FAILURE(PushFixtureTable(L()));
    lua_pushinteger(L(), 5); // 2: not a table
    int value = 0;
    // Relative index, absolute index, and 0 for a global.
    lua_pushvalue(L(), 1);
    EXPECT_TRUE(qim::ReadScriptInt(L(), -1, "text7", value));
    EXPECT_EQ(value, 7);
    lua_pop(L(), 1);
    value = 0;
    EXPECT_TRUE(qim::ReadScriptInt(L(), 1, "pos", value));
    EXPECT_EQ(value, 2);
    ASSERT_EQ(qim::RunScriptString("answer = 42"), 0);
    EXPECT_TRUE(qim::ReadScriptInt(L(), 0, "answer", value));
    EXPECT_EQ(value, 42);
    lua_pushinteger(L(), 11);
    lua_setfield(L(), LUA_REGISTRYINDEX, "reader_test");
    // The registry index is a large negative pseudo-index, so it must not be mistaken for a
    // relative index that reaches below the stack.
    EXPECT_TRUE(qim::ReadScriptInt(L(), LUA_REGISTRYINDEX, "reader_test", value));
    EXPECT_EQ(value, 11);

    // Indexing a number raises inside the protected lookup: logged, not taken.
    value = 3;
    EXPECT_FALSE(qim::ReadScriptInt(L(), 2, "x", value));
    EXPECT_EQ(value, 3);
    EXPECT_NE(LastLine().find("attempt to index"), std::string::npos) << LastLine();
    // Slots past the top, no key, no state.
    EXPECT_FALSE(qim::ReadScriptInt(L(), 3, "x", value));
    // With two values on the stack, -2 is the lowest relative index, so -3 points below the
    // bottom. The upvalue pseudo-index is refused, though the registry one is accepted above.
    EXPECT_FALSE(qim::ReadScriptInt(L(), -3, "x", value));
    EXPECT_FALSE(qim::ReadScriptInt(L(), lua_upvalueindex(1), "x", value));
    EXPECT_FALSE(qim::ReadScriptInt(L(), 1, nullptr, value));
    EXPECT_FALSE(qim::ReadScriptInt(nullptr, 1, "x", value));
    EXPECT_EQ(value, 3);
    // The table and the 5 remain; the failed lookup left no error message behind.
    EXPECT_EQ(lua_gettop(L()), 2);
}

TEST_F(ScriptReaders, MetamethodsAreHonouredAndTheirErrorsContained) {
    // The proxy holds no fields of its own, so both lookups go through __index: 'known' returns 8
    // and 'other' raises.
    ASSERT_EQ(qim::RunScriptString("proxy = setmetatable({}, { __index = function(t, k)"
                                   " if k == 'known' then return 8 end error('no field ' .. k) end })"),
              0);
    lua_getglobal(L(), "proxy");
    int value = 0;
    EXPECT_TRUE(qim::ReadScriptInt(L(), -1, "known", value));
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(qim::ReadScriptInt(L(), -1, "other", value));
    EXPECT_EQ(value, 8);
    EXPECT_NE(LastLine().find("no field other"), std::string::npos) << LastLine();
    EXPECT_EQ(lua_gettop(L()), 1);
}

// A script function reading its table argument, as the game's functions do.
int ReadArgument(lua_State* L) {
    // The script gets this -1 back when the field is not taken, which is what v1 shows below.
    int value = -1;
    bool taken = qim::ReadScriptInt(L, 1, "n", value);
    lua_pushboolean(L, taken);
    lua_pushinteger(L, value);
    return 2;
}

TEST_F(ScriptReaders, AFailingLookupInsideAScriptFunctionRaisesNoScriptError) {
    lua_register(L(), "readArgument", ReadArgument);
    // An error escaping from any of the three calls would end the chunk before "reached" is set
    // and make the status nonzero.
    ASSERT_EQ(qim::RunScriptString("local bad = setmetatable({}, { __index = function() error('bad index') end })\n"
                                   "t1, v1 = readArgument(bad)\n"
                                   "t2, v2 = readArgument({ n = 6.5 })\n"
                                   "t3, v3 = readArgument(17)\n"
                                   "reached = true"),
              0)
        << LastLine();
    // Each default differs from the expected value, so a global that was never assigned fails its
    // check.
    EXPECT_TRUE(qim::GetScriptBool("reached", false));
    EXPECT_FALSE(qim::GetScriptBool("t1", true));
    EXPECT_EQ(qim::GetScriptInt("v1", 0), -1);
    EXPECT_TRUE(qim::GetScriptBool("t2", false));
    EXPECT_EQ(qim::GetScriptInt("v2", 0), 6);
    EXPECT_FALSE(qim::GetScriptBool("t3", true));
}

TEST_F(ScriptReaders, VectorsFromTheTableOnTop) {
    ASSERT_EQ(qim::RunScriptString("v = { x = 1.5, y = '2', w = 4 } c = { x = 0.25, y = 0.5, z = 0.75, w = 1 }"), 0);
    qim::vec3 v3{9.0f, 9.0f, 9.0f};
    lua_getglobal(L(), "v");
    // A missing component does not make the read fail: x and y are taken, '2' as a number, and z
    // keeps its preset 9.
    EXPECT_TRUE(qim::ReadVector3(L(), v3));
    EXPECT_EQ(v3.x, 1.5f);
    EXPECT_EQ(v3.y, 2.0f);
    EXPECT_EQ(v3.z, 9.0f); // missing: kept
    EXPECT_EQ(lua_gettop(L()), 1);
    lua_pop(L(), 1);

    qim::vec4 v4{0.0f, 0.0f, 0.0f, 0.0f};
    lua_getglobal(L(), "c");
    EXPECT_TRUE(qim::ReadVector4(L(), v4));
    EXPECT_EQ(v4.x, 0.25f);
    EXPECT_EQ(v4.y, 0.5f);
    EXPECT_EQ(v4.z, 0.75f);
    EXPECT_EQ(v4.w, 1.0f);
    lua_pop(L(), 1);

    lua_pushstring(L(), "not a table");
    // Indexing a Lua string raises no error, because strings share a metatable, so this refusal
    // cannot rest on a failed lookup.
    EXPECT_FALSE(qim::ReadVector3(L(), v3));
    EXPECT_FALSE(qim::ReadVector4(L(), v4));
    lua_pop(L(), 1);
    EXPECT_FALSE(qim::ReadVector3(L(), v3)); // empty stack
    EXPECT_EQ(v3.z, 9.0f);
}

TEST_F(ScriptReaders, PushedFieldsAndNumberTexts) {
    ASSERT_EQ(qim::RunScriptString("speed = { x = 3 }"), 0);
    ASSERT_TRUE(qim::PushScriptField(L(), 0, "speed"));
    ASSERT_TRUE(qim::PushScriptField(L(), -1, "x"));
    EXPECT_EQ(lua_tonumber(L(), -1), 3.0);
    // The stack now holds speed at 1 and the number 3 at 2, so -1 would no longer name the table.
    // The absent y still succeeds and pushes nil as the third value.
    ASSERT_TRUE(qim::PushScriptField(L(), 1, "y"));
    EXPECT_TRUE(lua_isnil(L(), -1));
    EXPECT_EQ(lua_gettop(L()), 3);
    lua_settop(L(), 0);

    // Numbers read as text look exactly as Lua's own tostring writes them.
    ASSERT_EQ(qim::RunScriptString("values = { 7, -3, 0.1, 1/3, 1e15, 1e100, 2^53, -1/0, 123456789012345678 }\n"
                                   "texts = {} for i, v in ipairs(values) do texts[i] = tostring(v) end"),
              0);
    lua_getglobal(L(), "values");
    lua_getglobal(L(), "texts");
    int count = static_cast<int>(lua_rawlen(L(), 1));
    // Keeps the loop from passing without having compared anything.
    ASSERT_EQ(count, 9);
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L(), 1, i);
        lua_rawgeti(L(), 2, i);
        std::string text;
        // The number lies at -2 and Lua's own text for it at -1. For example, 1/3 must give
        // 0.33333333333333 and 1e15 must give 1e+15.
        EXPECT_TRUE(qim::ScriptValueToText(L(), -2, text));
        EXPECT_EQ(text, lua_tostring(L(), -1));
        // lua_tostring would turn a number into a string in its own stack slot; the conversion
        // must leave the caller's value a number.
        EXPECT_EQ(lua_type(L(), -2), LUA_TNUMBER);
        lua_pop(L(), 2);
    }
    lua_pushboolean(L(), 1);
    std::string text = "kept";
    EXPECT_FALSE(qim::ScriptValueToText(L(), -1, text));
    EXPECT_EQ(text, "kept");
}

} // namespace
