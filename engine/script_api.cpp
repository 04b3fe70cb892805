#include "engine/script_api.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core_global.h"
#include "engine/game.h"
#include "engine/gui.h"
#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/render.h"
#include "engine/script.h"
#include "engine/script_api_args.h"
#include "engine/script_font_functions.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace qim {

namespace {

using namespace script_args;

const char* const kSender = "cScript";
const char* const kAlignChunk =
    "align = { None = 0x00, Left = 0x01, Center = 0x02, Right = 0x04, Top = 0x08, Middle = 0x10, Bottom = 0x20 }";

std::function<std::tm()> s_fnScreenshotClock;
std::function<void(const std::string&)> s_fnDebugOutput;

std::tm LocalTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Device bytes of level 0; 0 for a texture without a device texture.
size_t TextureBytes(const cTexture& texture) {
    const cDeviceTexture* device = texture.GetDeviceTexture();
    return device ? ImageDataSize(device->m_iWidth, device->m_iHeight, device->m_Format.iFormat) : 0;
}

cWindow* ArgWindow(lua_State* L, int index, const char* function) {
    if (cWindow* window = FindLiveWindow(Handle(L, index)))
        return window;
    Log(kSender, QIM_LOG_WARNING, "%s: argument %i is not a window", function, index);
    return nullptr;
}


int ScriptSetWindowTitle(lua_State* L) {
    if (g_pGame)
        g_pGame->SetTitle(Text(L, 1));
    lua_pushboolean(L, 1);
    return 1;
}

int ScriptSetLocale(lua_State* L) {
    SetLocaleString(Text(L, 1), Text(L, 2));
    lua_pushboolean(L, 1);
    return 1;
}

int ScriptChangeLocale(lua_State* L) {
    if (g_pGame)
        g_pGame->SetLocale(Text(L, 1));
    lua_pushboolean(L, 1);
    return 1;
}

int ScriptSetWndActive(lua_State* L) {
    if (cWindow* window = ArgWindow(L, 1, "setWndActive"))
        window->m_bActive = Bool(L, 2);
    return 0;
}

int ScriptSetWndModal(lua_State* L) {
    if (cWindow* window = ArgWindow(L, 1, "setWndModal"))
        window->m_bModal = Bool(L, 2);
    return 0;
}

int ScriptDump(lua_State* L) {
    lua_pushinteger(L, DumpResources());
    return 1;
}

int ScriptDumpIos(lua_State* L) {
    lua_pushinteger(L, DumpTextureTotal());
    return 1;
}

int ScriptScreenshot(lua_State* L) {
    lua_pushinteger(L, SaveScreenshot());
    return 1;
}

const sScriptFunction kWindowFunctions[] = {
    {"setWindowTitle", Guarded<ScriptSetWindowTitle>},
    {"setLocale", Guarded<ScriptSetLocale>},
    {"changeLocale", Guarded<ScriptChangeLocale>},
};

const sScriptFunction kDeveloperFunctions[] = {
    {"setWndActive", Guarded<ScriptSetWndActive>},
    {"setWndModal", Guarded<ScriptSetWndModal>},
    {"dump", Guarded<ScriptDump>},
    {"dump_ios", Guarded<ScriptDumpIos>},
    {"screenshot", Guarded<ScriptScreenshot>},
};

// A title becomes part of a file name: nothing in it may leave the folder
// or upset the file system.
std::string FileNamePart(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            c = '_';
    }
    return out;
}

// Under lua_pcall, as setting a global allocates: the table of functions
// comes as light userdata with its length.
int RegisterTable(lua_State* L) {
    const sScriptFunction* table = static_cast<const sScriptFunction*>(lua_touserdata(L, 1));
    const size_t count = static_cast<size_t>(lua_tointeger(L, 2));
    for (size_t i = 0; i < count; ++i)
        lua_register(L, table[i].m_pName, table[i].m_pFunction);
    return 0;
}

} // namespace

bool RegisterScriptFunctions(lua_State* L, const sScriptFunction* table, size_t count) {
    if (!L || !lua_checkstack(L, 4))
        return false;
    lua_pushcfunction(L, RegisterTable);
    lua_pushlightuserdata(L, const_cast<sScriptFunction*>(table));
    lua_pushinteger(L, static_cast<lua_Integer>(count));
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
        const std::string message = ScriptErrorText(L, -1);
        Log(kSender, QIM_LOG_WARNING, "%s", message);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

bool RegisterEngineLuaApi() {
    lua_State* L = GetScriptState();
    if (!L) {
        Log(kSender, QIM_LOG_WARNING, "Script system does not exist");
        return false;
    }
    RunScriptString(kAlignChunk);
    size_t controlCount = 0;
    const sScriptFunction* controls = GetControlScriptFunctions(controlCount);
    return RegisterScriptFunctions(L, kWindowFunctions, sizeof kWindowFunctions / sizeof kWindowFunctions[0]) &&
           RegisterFontScriptFunctions(L) &&
           RegisterScriptFunctions(L, kDeveloperFunctions,
                                   sizeof kDeveloperFunctions / sizeof kDeveloperFunctions[0]) &&
           RegisterScriptFunctions(L, controls, controlCount);
}

bool ReadScriptRect(lua_State* L, int index, sRectF& out) {
    if (!L || lua_type(L, index) != LUA_TTABLE)
        return false;
    ReadScriptFloat(L, index, "x", out.x);
    ReadScriptFloat(L, index, "y", out.y);
    ReadScriptFloat(L, index, "w", out.width);
    ReadScriptFloat(L, index, "h", out.height);
    return true;
}

bool ReadScriptBorder(lua_State* L, int index, vec2& out) {
    if (!L || lua_type(L, index) != LUA_TTABLE)
        return false;
    ReadScriptFloat(L, index, "x", out.x);
    ReadScriptFloat(L, index, "y", out.y);
    return true;
}

cWindow* FindLiveWindow(const void* handle) {
    if (!handle || !g_pGame || !g_pGame->m_pGUI)
        return nullptr;
    const cGUI& gui = *g_pGame->m_pGUI;
    for (const auto& entry : gui.GetWindows())
        if (entry.second.get() == handle)
            return entry.second.get();
    // A window replaced by name lives on while it is shown.
    for (const auto& window : gui.GetShownWindows())
        if (window.get() == handle)
            return window.get();
    return nullptr;
}

int DumpResources() {
    LogPrint("Dump textures:\n");
    size_t total = 0;
    for (const auto& entry : GetTextureRegistry()) {
        if (!entry.second)
            continue;
        LogPrint("%s\n", DumpTextureInfo(entry.second.get()));
        total += TextureBytes(*entry.second);
    }
    LogPrint("  ----------------\n");
    LogPrint("  Total size: %.2f KB\n", static_cast<double>(total) / 1024.0);
    if (g_pSoundManager)
        g_pSoundManager->Dump();
    return 0;
}

int DumpTextureTotal() {
    size_t total = 0;
    for (const auto& entry : GetTextureRegistry())
        if (entry.second)
            total += TextureBytes(*entry.second);
    DebugOutput(Format("Texture size: %.2f KB\n", static_cast<double>(total) / 1024.0));
    return 0;
}

std::string ScreenshotFileName(const std::string& title, const std::tm& localTime) {
    return Format("{UserPath}/Desktop/%s %i-%i-%i %02i.%02i.%02i.png", FileNamePart(title), localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
}

void SetScreenshotClock(std::function<std::tm()> clock) { s_fnScreenshotClock = std::move(clock); }

void SetDebugOutput(std::function<void(const std::string&)> sink) { s_fnDebugOutput = std::move(sink); }

void DebugOutput(const std::string& text) {
    if (s_fnDebugOutput)
        s_fnDebugOutput(text);
    else
        std::fputs(text.c_str(), stderr);
}

int SaveScreenshot() {
    const std::tm now = s_fnScreenshotClock ? s_fnScreenshotClock() : LocalTimeNow();
    const std::string title = GetLocalizedText("GameTitleVX");
    // The log names the file as it lands on the disk.
    const std::string fileName = cPath(ScreenshotFileName(title, now)).GetFullPath();

    sIntRect rect{0, 0, 0, 0};
    std::unique_ptr<uint8_t[]> pixels = g_pRender ? g_pRender->ReadFrontBuffer(&rect) : nullptr;
    if (!pixels) {
        Log("SCR", QIM_LOG_WARNING, "Creating Screen Shot %s failed! Can't get buffer data.", fileName);
        return 0;
    }
    // The read-back comes bottom row first, which the writer turns upright.
    cImageData image(IMAGE_FORMAT_R8G8B8, rect.width, rect.height, 1);
    const size_t bytes = static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 3;
    uint8_t* level = image.GetLevelData(0);
    bool written = false;
    if (level && image.GetLevelSize(0) == bytes) {
        std::memcpy(level, pixels.get(), bytes);
        written = WritePng(&image, cPath(fileName)) == IMAGE_FILE_OK;
    }
    if (!written)
        Log("SCR", QIM_LOG_WARNING, "Creating Screen Shot %s failed! Error writing in file.", fileName);
    return 0;
}

} // namespace qim
