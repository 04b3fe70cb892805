#pragma once

// The script host as the fuzz targets run it: the engine's own state, made
// anew for each input, with a short time budget, a memory ceiling, and
// without the libraries that reach outside the process (files, commands,
// loading code), since the input is a script.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <lauxlib.h>
#include <lua.h>

#include "engine/script.h"

namespace fuzz {

struct sLimitedAlloc {
    lua_Alloc m_fnBase = nullptr;
    void* m_pBase = nullptr;
    size_t m_uUsed = 0;
};

// A script that asks for more than this fails with Lua's memory error
// instead of the fuzzer's out-of-memory report.
const size_t kScriptMemory = size_t(64) << 20;

inline void* LimitedAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* a = static_cast<sLimitedAlloc*>(ud);
    const size_t old = ptr ? osize : 0;
    if (nsize > old && a->m_uUsed - old + nsize > kScriptMemory)
        return nullptr;
    void* out = a->m_fnBase(a->m_pBase, ptr, osize, nsize);
    if (out || nsize == 0)
        a->m_uUsed = a->m_uUsed - old + nsize;
    return out;
}

inline lua_State* OpenSandbox(sLimitedAlloc& alloc) {
    if (!qim::CreateScript())
        return nullptr;
    lua_State* L = qim::GetScriptState();
    alloc.m_fnBase = lua_getallocf(L, &alloc.m_pBase);
    alloc.m_uUsed = 0;
    lua_setallocf(L, &LimitedAlloc, &alloc);
    qim::SetScriptTimeLimit(0.05);
    for (const char* name : {"io", "os", "package", "require", "dofile", "loadfile", "load", "loadstring", "debug"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    return L;
}

inline void CloseSandbox(lua_State* L, sLimitedAlloc& alloc) {
    // The state is closed with the allocator it was made with.
    lua_setallocf(L, alloc.m_fnBase, alloc.m_pBase);
    qim::DestroyScript();
}

// One input's state: open, the input run as a chunk, closed at the end.
class cSandbox {
public:
    cSandbox() : m_pL(OpenSandbox(m_Alloc)) {}
    ~cSandbox() {
        if (m_pL)
            CloseSandbox(m_pL, m_Alloc);
    }
    cSandbox(const cSandbox&) = delete;
    cSandbox& operator=(const cSandbox&) = delete;

    lua_State* L() const { return m_pL; }
    void Run(const uint8_t* data, size_t size) {
        qim::RunScriptString(std::string(reinterpret_cast<const char*>(data), size));
        lua_settop(m_pL, 0);
    }

private:
    sLimitedAlloc m_Alloc;
    lua_State* m_pL;
};

} // namespace fuzz
