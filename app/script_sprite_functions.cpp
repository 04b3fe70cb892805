/*
 * Lets scripts build sprite records and read a folder's textures again. A script gets a record's
 * address from createTextureInfoEx and passes it to the add functions, which check it against the
 * registry, read the script's tables into vectors and hand those to the record. All the lists go
 * through ReadArray, which puts one element at a time on top of the Lua stack for a small reader
 * to turn into an item.
 */
#include "app/script_sprite_functions.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <lauxlib.h>
#include <lua.h>

#include "app/data_folder.h"
#include "app/sprite_lookup.h"
#include "engine/file_prefetch.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/script_api_args.h"
#include "engine/script_readers.h"
#include "engine/texture.h"

using qim::vec2;

namespace {

const char* const kSender = "cTextureInfoEx";

using qim::script_args::Guarded;
using qim::script_args::Text;

// A number or numeric text; 0 for anything else (NaN passes as it is).
float ArgFloat(lua_State* L, int index) {
    int isNumber = 0;
    lua_Number value = lua_tonumberx(L, index, &isNumber);
    return isNumber ? static_cast<float>(value) : 0.0f;
}

// Only a record the registry holds is ever dereferenced.
cTextureInfoEx* ArgRecord(lua_State* L, int index, const char* function) {
    void* handle = qim::script_args::Handle(L, index);
    if (IsRegisteredTextureInfoEx(handle))
        return static_cast<cTextureInfoEx*>(handle);
    qim::Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a sprite record", function);
    return nullptr;
}

// Elements 1 up to the raw length (a __len metamethod could raise).
int ArrayLength(lua_State* L, int index) {
    size_t count = lua_rawlen(L, index);
    return count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
}

int ScriptCreateTextureInfoEx(lua_State* L) {
    cTextureInfoExPtr record = CreateTextureInfoEx(Text(L, 1));
    // The script gets a bare address and no share in the ownership. ArgRecord therefore asks the
    // registry about it each time it comes back.
    lua_pushlightuserdata(L, record.get());
    return 1;
}

int ScriptAddTextureInfoExNodes(lua_State* L) {
    // The script receives 1 when the handle is refused and 0 otherwise. A list argument that is
    // not a table still gives 0, because the reader's answer is not used.
    int result = 1;
    if (cTextureInfoEx* record = ArgRecord(L, 1, "addTextureInfoExNodes")) {
        record->SetTexture(qim::FindTexture(Text(L, 2)));
        std::vector<sFrameNode> frames;
        // Frames stay empty when argument 3 is not a table, and the record is then given a count
        // of 0.
        ReadFrameList(L, frames);
        record->SetFrames(ArgFloat(L, 4), frames.data(), static_cast<int>(frames.size()));
        result = 0;
    }
    lua_pushinteger(L, result);
    return 1;
}

int ScriptAddBoundInfoExNodes(lua_State* L) {
    int result = 1;
    if (cTextureInfoEx* record = ArgRecord(L, 1, "addBoundInfoExNodes")) {
        std::vector<vec2> points;
        ReadPointList(L, points);
        record->SetBounds(points.data(), static_cast<int>(points.size()));
        result = 0;
    }
    lua_pushinteger(L, result);
    return 1;
}

int ScriptAddPointsInfoExNodes(lua_State* L) {
    int result = 1;
    if (cTextureInfoEx* record = ArgRecord(L, 1, "addPointsInfoExNodes")) {
        std::vector<sColorPoint> entries;
        ReadColorPointList(L, entries);
        // The record takes ids and positions as two arrays with one count, so each entry must add
        // to both: ids[i] belongs to points[i].
        std::vector<uint32_t> ids;
        std::vector<vec2> points;
        ids.reserve(entries.size());
        points.reserve(entries.size());
        for (const sColorPoint& e : entries) {
            ids.push_back(ColorPointId(e.r, e.g, e.b));
            points.push_back(vec2{e.x, e.y});
        }
        record->SetPoints(ids.data(), points.data(), static_cast<int>(ids.size()));
        result = 0;
    }
    lua_pushinteger(L, result);
    return 1;
}

// Every image file directly in the folder, in the listing's order (sorted by
// name), read again under its file name. False when the folder is missing.
bool UpdateTexturesIn(const std::string& folder) {
    // The pictures decode (and their sprite scripts compile) side by side;
    // each is read again in turn.
    std::vector<qim::cPath> pictures, scripts;
    // This first pass only collects paths. A picture without a sprite script adds nothing to
    // scripts, so the two lists do not match by index.
    ForEachDataFile(folder, IsImageExtension, [&](const qim::cPath& file) {
        pictures.push_back(file);
        const qim::cPath sprites = SpriteScriptOf(file);
        if (!sprites.IsEmpty())
            scripts.push_back(sprites);
    });
    qim::PrefetchFiles(pictures, scripts);
    // The second pass does the reloading, after the prefetch so that it can use what was made
    // ready. Whether this pass finds the folder is the function's result.
    const bool found =
        ForEachDataFile(folder, IsImageExtension, [](const qim::cPath& file) { ReloadTexture(file.GetName(), file); });
    LogPicturesMissing(folder);
    return found;
}

int ScriptUpdateTextures(lua_State* L) {
    lua_pushinteger(L, UpdateTexturesIn(Text(L, 1)) ? 0 : 1);
    return 1;
}

// An empty stack is ruled out first, since index -1 refers to nothing there.
bool IsTableOnTop(lua_State* L) { return L && lua_gettop(L) > 0 && lua_type(L, -1) == LUA_TTABLE; }

// Element i of the array at the index pushed, read by the reader, popped.
template <typename T, typename Reader>
bool ReadArray(lua_State* L, int index, std::vector<T>& out, Reader read) {
    // Two stack slots are reserved: one for the element and one for a field value that a reader
    // fetches from it.
    if (!L || lua_type(L, index) != LUA_TTABLE || !lua_checkstack(L, 2))
        return false;
    const int count = ArrayLength(L, index);
    for (int i = 1; i <= count; ++i) {
        // Raw access matches the raw length and runs no metamethod. An element that is nil or not
        // a table still adds an item, so with an empty out at the start, item i - 1 stands for
        // element i.
        lua_rawgeti(L, index, i);
        T item;
        read(L, item);
        lua_pop(L, 1);
        // Items are appended; what out held before the call stays in front of them.
        out.push_back(item);
    }
    return true;
}

} // namespace

// Reads the fields of the table on top of the stack and leaves the table there for the caller to
// pop. Without a table there it returns false and does not touch out.
bool ReadFrameInfo(lua_State* L, sFrameNode& out) {
    if (!IsTableOnTop(L))
        return false;
    qim::ReadScriptFloat(L, -1, "dx", out.dx);
    qim::ReadScriptFloat(L, -1, "dy", out.dy);
    qim::ReadScriptFloat(L, -1, "u", out.u);
    qim::ReadScriptFloat(L, -1, "v", out.v);
    qim::ReadScriptFloat(L, -1, "cu", out.cu);
    qim::ReadScriptFloat(L, -1, "cv", out.cv);
    qim::ReadScriptFloat(L, -1, "w", out.w);
    qim::ReadScriptFloat(L, -1, "h", out.h);
    return true;
}

bool ReadFrameList(lua_State* L, std::vector<sFrameNode>& out) {
    // Index 3 is the place of the frame table in the arguments of addTextureInfoExNodes, so this
    // works only on that function's stack layout. The point lists are expected at index 2, right
    // after the record.
    return ReadArray(L, 3, out, [](lua_State* S, sFrameNode& node) { ReadFrameInfo(S, node); });
}

bool ReadPointList(lua_State* L, std::vector<vec2>& out) {
    return ReadArray(L, 2, out, [](lua_State* S, vec2& point) {
        // Set first, so that an element that is not a table becomes the point (0, 0) instead of
        // holding unset values.
        point = vec2{0.0f, 0.0f};
        if (IsTableOnTop(S)) {
            qim::ReadScriptFloat(S, -1, "x", point.x);
            qim::ReadScriptFloat(S, -1, "y", point.y);
        }
    });
}

bool ReadColorPoint(lua_State* L, sColorPoint& out) {
    if (!IsTableOnTop(L))
        return false;
    qim::ReadScriptInt(L, -1, "r", out.r);
    qim::ReadScriptInt(L, -1, "g", out.g);
    qim::ReadScriptInt(L, -1, "b", out.b);
    qim::ReadScriptFloat(L, -1, "x", out.x);
    qim::ReadScriptFloat(L, -1, "y", out.y);
    return true;
}

bool ReadColorPointList(lua_State* L, std::vector<sColorPoint>& out) {
    return ReadArray(L, 2, out, [](lua_State* S, sColorPoint& point) { ReadColorPoint(S, point); });
}

// Packs a colour into one number, with FF in the top byte and then red, green and blue. Each
// channel is first limited to 0..255, or a large value would spill into its neighbour: (300, 128,
// -5) becomes (255, 128, 0) and gives 0xFFFF8000.
uint32_t ColorPointId(int r, int g, int b) {
    auto channel = [](int c) { return static_cast<uint32_t>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
    return 0xFF000000u + channel(r) * 65536u + channel(g) * 256u + channel(b);
}

namespace {

// A script function can be called only once it has an entry here, under the name on the left.
const qim::sScriptFunction kSpriteFunctions[] = {
    {"updateTextures", Guarded<ScriptUpdateTextures>},
    {"createTextureInfoEx", Guarded<ScriptCreateTextureInfoEx>},
    {"addTextureInfoExNodes", Guarded<ScriptAddTextureInfoExNodes>},
    {"addBoundInfoExNodes", Guarded<ScriptAddBoundInfoExNodes>},
    {"addPointsInfoExNodes", Guarded<ScriptAddPointsInfoExNodes>},
};

} // namespace

bool RegisterSpriteScriptFunctions(lua_State* L) { return qim::RegisterScriptFunctions(L, kSpriteFunctions); }
