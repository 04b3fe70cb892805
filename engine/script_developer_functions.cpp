// The developers' functions: window flags, resource dumps and screenshots.

#include "engine/script_developer_functions.h"

#include <lua.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/render.h"
#include "engine/script_api.h"
#include "engine/script_api_args.h"
#include "engine/sound_manager.h"
#include "engine/text_dictionary.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace qim {

namespace {

using namespace script_args;

// Sender name that ArgWindow puts on its warnings; the screenshot code logs under "SCR" instead.
const char* const kSender = "cScript";

// Empty until SetScreenshotClock fills it; SaveScreenshot then reads the local time itself.
std::function<std::tm()> s_fnScreenshotClock;
std::function<void(const std::string&)> s_fnDebugOutput;

// localtime_r fills the caller's own struct, so the result does not sit in a static buffer that
// another call could overwrite.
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

// Returns null after a warning that names the script function and the argument, so a caller only
// has to test the pointer and may skip its work silently.
cWindow* ArgWindow(lua_State* L, int index, const char* function) {
    if (cWindow* window = FindLiveWindow(Handle(L, index)))
        return window;
    Log(kSender, QIM_LOG_WARNING, "%s: argument %i is not a window", function, index);
    return nullptr;
}

// A title becomes part of a file name: nothing in it may leave the folder
// or upset the file system.
std::string FileNamePart(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass the test
        // for control codes. As unsigned values, 0xC3 0xA9 stay as they are, while a tab or a
        // slash becomes an underscore.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f)
            c = '_';
    }
    return out;
}

} // namespace

int DumpResources() {
    LogPrint("Dump textures:\n");
    size_t total = 0;
    for (const auto& entry : GetTextureRegistry()) {
        // A registry entry can hold an empty pointer, and both calls below need a real texture.
        if (!entry.second)
            continue;
        LogPrint("%s\n", DumpTextureInfo(entry.second.get()));
        total += TextureBytes(*entry.second);
    }
    LogPrint("  ----------------\n");
    // The cast comes before the division so that the fraction survives: 1536 bytes print as 1.50
    // KB, not 1.00.
    LogPrint("  Total size: %.2f KB\n", static_cast<double>(total) / 1024.0);
    if (g_pSoundManager)
        g_pSoundManager->Dump();
    return 0;
}

// Makes the same sum as DumpResources but lists no textures and leaves out the sounds. The one
// line goes to DebugOutput, not to the log.
int DumpTextureTotal() {
    size_t total = 0;
    for (const auto& entry : GetTextureRegistry())
        if (entry.second)
            total += TextureBytes(*entry.second);
    DebugOutput(Format("Texture size: %.2f KB\n", static_cast<double>(total) / 1024.0));
    return 0;
}

// tm_year counts from 1900 and tm_mon from 0, hence the two additions. With tm_year 124, tm_mon 2,
// day 5 and 9:07:03 the name ends in "2024-3-5 09.07.03.png": the time is padded to two digits,
// the date is not. The folder placeholder stays in the result, which SaveScreenshot then passes
// through cPath.
std::string ScreenshotFileName(const std::string& title, const std::tm& localTime) {
    return Format("{UserPath}/Desktop/%s %i-%i-%i %02i.%02i.%02i.png", FileNamePart(title), localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
}

// Passing an empty function brings back the local time.
void SetScreenshotClock(std::function<std::tm()> clock) { s_fnScreenshotClock = std::move(clock); }

void SetDebugOutput(std::function<void(const std::string&)> sink) { s_fnDebugOutput = std::move(sink); }

// The text is written as given, so a caller that wants a line end must include it.
void DebugOutput(const std::string& text) {
    if (s_fnDebugOutput)
        s_fnDebugOutput(text);
    else
        std::fputs(text.c_str(), stderr);
}

// Returns 0 on every path, so a script cannot tell a failure from the result; the warning in the
// log is the only sign.
int SaveScreenshot() {
    const std::tm now = s_fnScreenshotClock ? s_fnScreenshotClock() : LocalTimeNow();
    const std::string title = GetLocalizedText("GameTitleVX");
    // The log names the file as it lands on the disk.
    const std::string fileName = cPath(ScreenshotFileName(title, now)).GetFullPath();

    // ReadFrontBuffer receives this rectangle, and its width and height then size the image.
    // Without a renderer the pixels stay null and the function leaves before using it.
    sIntRect rect{0, 0, 0, 0};
    std::unique_ptr<uint8_t[]> pixels = g_pRender ? g_pRender->ReadFrontBuffer(&rect) : nullptr;
    if (!pixels) {
        Log("SCR", QIM_LOG_WARNING, "Creating Screen Shot %s failed! Can't get buffer data.", fileName);
        return 0;
    }
    // The read-back comes bottom row first, which the writer turns upright.
    cImageData image(IMAGE_FORMAT_R8G8B8, rect.width, rect.height, 1);
    // Three bytes per pixel, multiplied as size_t so that a large buffer does not overflow int:
    // 1920 x 1080 gives 6220800.
    const size_t bytes = static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 3;
    uint8_t* level = image.GetLevelData(0);
    bool written = false;
    // The copy runs only when the image level is exactly as long as the expected pixel data;
    // otherwise memcpy could run past the end of the level. A missing level or another size leaves
    // written false and ends in the warning below.
    if (level && image.GetLevelSize(0) == bytes) {
        std::memcpy(level, pixels.get(), bytes);
        written = WritePng(&image, cPath(fileName)) == IMAGE_FILE_OK;
    }
    if (!written)
        Log("SCR", QIM_LOG_WARNING, "Creating Screen Shot %s failed! Error writing in file.", fileName);
    return 0;
}

namespace {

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

const sScriptFunction kDeveloperFunctions[] = {
    {"setWndActive", Guarded<ScriptSetWndActive>},
    {"setWndModal", Guarded<ScriptSetWndModal>},
    {"dump", Guarded<ScriptDump>},
    {"dump_ios", Guarded<ScriptDumpIos>},
    {"screenshot", Guarded<ScriptScreenshot>},
};

} // namespace

bool RegisterDeveloperScriptFunctions(lua_State* L) { return RegisterScriptFunctions(L, kDeveloperFunctions); }

} // namespace qim
