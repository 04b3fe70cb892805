/*
 * Finds out which pictures the loading script will ask for by running it in a throwaway Lua state,
 * then prefetches them with their sprite scripts. PreviewLoadingPictures puts a pointer to its
 * result list in the Lua registry, and NoteTextures fetches it from there on each loadTextures
 * call. Errors end the run quietly and keep what was noted so far.
 */
#include "app/loading_preview.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <memory>

#include "app/data_folder.h"
#include "app/sprite_lookup.h"
#include "engine/file_prefetch.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/text_file.h"

const char kLoadingScript[] = "{StaticPath}/conf/loading_extra.lua";

namespace {

// Only the address matters: it is a registry key that no other code can share by accident.
const char kFilesKey = 0;

std::vector<qim::cPath>* Files(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kFilesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* files = static_cast<std::vector<qim::cPath>*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return files;
}

int NoteTextures(lua_State* L) {
    const char* folder = lua_tostring(L, 1);
    // Only a real boolean true defers the folder; a number or string as second argument does not.
    const bool deferred = lua_type(L, 2) == LUA_TBOOLEAN && lua_toboolean(L, 2);
    std::vector<qim::cPath>* files = Files(L);
    if (folder && !deferred && files)
        ForEachDataFile(folder, IsImageExtension, [files](const qim::cPath& file) { files->push_back(file); });
    return 0;
}

int DataPath(lua_State* L) {
    const std::string& path = qim::GetPathMacro(qim::PathMacro::StaticPath);
    lua_pushlstring(L, path.data(), path.size());
    return 1;
}

int Nothing(lua_State*) { return 0; }

// Any other global is a function that does nothing.
int AnyGlobal(lua_State* L) {
    // The lookup yields a function, so calling an unknown name works and returns nothing. Indexing
    // an unknown name as a table is still an error and ends the script.
    lua_pushcfunction(L, Nothing);
    return 1;
}

struct sStateCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

} // namespace

std::vector<qim::cPath> PreviewLoadingPictures(const qim::cPath& script) {
    std::vector<qim::cPath> files;
    // Whatever goes wrong here is the real load's to report.
    qim::cLogLines ignored;
    // Declared before the file is read, so messages from reading it are captured too.
    qim::cLogCapture capture(&ignored);
    std::string text;
    if (!qim::FileExists(script) || qim::ReadTextFileUtf8(text, script) != 0)
        return files;
    // Declared after files, so the state closes before the list it points to goes away.
    std::unique_ptr<lua_State, sStateCloser> state(luaL_newstate());
    lua_State* L = state.get();
    if (!L)
        return files;
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    // Each luaL_requiref leaves its module on the stack; this drops them all.
    lua_settop(L, 0);
    lua_pushlightuserdata(L, const_cast<char*>(&kFilesKey));
    lua_pushlightuserdata(L, &files);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_register(L, "loadTextures", NoteTextures);
    lua_register(L, "getDataPath", DataPath);
    // The metatable's __index is consulted only for names absent from the globals table, so the
    // base functions and the two registered above keep working.
    lua_pushglobaltable(L);
    lua_newtable(L);
    lua_pushcfunction(L, AnyGlobal);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
    // Neither error is examined: after a failure halfway, the pictures from earlier calls are
    // still returned.
    if (luaL_loadbuffer(L, text.data(), text.size(), "preview") == LUA_OK)
        lua_pcall(L, 0, 0, 0);
    return files;
}

void PrefetchLoadingPictures(const qim::cPath& script) {
    const std::vector<qim::cPath> pictures = PreviewLoadingPictures(script);
    std::vector<qim::cPath> scripts;
    for (const qim::cPath& picture : pictures) {
        const qim::cPath sprites = SpriteScriptOf(picture);
        // A picture without a sprite script is prefetched alone.
        if (!sprites.IsEmpty())
            scripts.push_back(sprites);
    }
    qim::PrefetchFiles(pictures, scripts);
}
