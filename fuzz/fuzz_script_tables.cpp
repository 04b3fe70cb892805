// Runs the input as a script, then reads its global table t, and the
// globals, through the readers the engine uses for script tables. Whatever
// the script made (metatables that raise, loop or return odd values,
// numbers out of range, strings with zero bytes), every read ends, keeps the
// stack as it was, and gives a value of the kind asked for or the default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/math2d.h"
#include "engine/script.h"
#include "engine/script_readers.h"
#include "fuzz/script_sandbox.h"

namespace {

void Check(bool ok) {
    if (!ok)
        abort();
}

const char* const kKeys[] = {"x", "y", "z", "w", "name", "flag", "1", ""};

void ReadTable(lua_State* L, int index) {
    for (const char* key : kKeys) {
        const int top = lua_gettop(L);
        int i = 7;
        float f = 7.0f;
        std::string s = "default";
        bool b = true;
        if (!qim::ReadScriptInt(L, index, key, i))
            Check(i == 7);
        if (!qim::ReadScriptFloat(L, index, key, f))
            Check(f == 7.0f);
        if (!qim::ReadScriptString(L, index, key, s))
            Check(s == "default");
        if (!qim::ReadScriptBool(L, index, key, b))
            Check(b);
        Check(lua_gettop(L) == top);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::cSandbox sandbox;
    lua_State* L = sandbox.L();
    if (!L)
        return 0;
    sandbox.Run(data, size);

    // The globals, as the settings and configuration readers take them.
    ReadTable(L, 0);
    qim::GetScriptInt("t", 0);
    qim::GetScriptString("t", "");
    Check(lua_gettop(L) == 0);

    // The table t, from the stack, as the sprite and font readers take theirs.
    if (qim::PushScriptField(L, 0, "t")) {
        ReadTable(L, -1);
        ReadTable(L, 1);
        qim::vec3 v3{1.0f, 2.0f, 3.0f};
        qim::vec4 v4{1.0f, 2.0f, 3.0f, 4.0f};
        const bool isTable = lua_type(L, -1) == LUA_TTABLE;
        Check(qim::ReadVector3(L, v3) == isTable);
        Check(qim::ReadVector4(L, v4) == isTable);
        Check(lua_gettop(L) == 1);
        lua_pop(L, 1);
    }
    return 0;
}
