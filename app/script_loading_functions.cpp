/*
 * Gives scripts the functions that describe the splash and queue resources for loading. The splash
 * functions look their handle up among live screens or nodes and change the object at once. The
 * load functions only build task objects and hand them to QueueLoadTask: whole folders go through
 * QueueFolder, single files through a check of their path. Names passed to excludeFromCompression
 * gather in a list that grows until it is cleared.
 */
#include "app/script_loading_functions.h"

#include <lua.h>

#include <functional>
#include <memory>

#include "app/data_folder.h"
#include "app/load_tasks.h"
#include "app/splash_screen.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/path.h"
#include "engine/script_api_args.h"
#include "engine/texture.h"

namespace {

using qim::script_args::Float;
using qim::script_args::Guarded;
using qim::script_args::Handle;
using qim::script_args::Int;
using qim::script_args::Text;

const char kSender[] = "cScript";
// Clamp: a picture's edge is not wrapped round into the other side.
const int32_t kClampAddress = 3;

std::vector<std::string> g_CompressionExempt;

// Looks the handle up instead of casting it. Null comes back after the log line, so a caller has
// only to skip its work.
cSplashScreen* ArgSplash(lua_State* L, const char* function) {
    if (cSplashScreen* splash = FindLiveSplashScreen(Handle(L, 1)))
        return splash;
    qim::Log(kSender, QIM_LOG_WARNING, "%s: argument 1 is not a splash screen", function);
    return nullptr;
}

int ScriptSetSplashBackColor(lua_State* L) {
    if (cSplashScreen* splash = ArgSplash(L, "setSplashBackColor"))
        splash->SetBackColor(Float(L, 2), Float(L, 3), Float(L, 4));
    return 0;
}

int ScriptAddSplashNode(lua_State* L) {
    cSplashScreen* splash = ArgSplash(L, "addSplashNode");
    if (!splash)
        return 0;
    // The node's address becomes the script's handle; addSplashNodeImage looks it up again among
    // the live nodes.
    lua_pushlightuserdata(L, splash->AddNode(Float(L, 2)));
    return 1;
}

int ScriptAddSplashNodeImage(lua_State* L) {
    SplashNode* node = FindLiveSplashNode(Handle(L, 1));
    if (!node) {
        qim::Log(kSender, QIM_LOG_WARNING, "addSplashNodeImage: argument 1 is not a splash node");
        return 0;
    }
    qim::cTexturePtr texture = qim::FindTexture(Text(L, 2));
    if (texture)
        texture->SetAddressMode(kClampAddress);
    // Images and rectangles are parallel lists: both get an entry in each call, even when the
    // texture is null, so that the same index in both belongs together.
    node->m_vImages.push_back(texture);
    node->m_vRects.push_back(qim::sRectF{Float(L, 3), Float(L, 4), Float(L, 5), Float(L, 6)});
    return 0;
}

// Gives the script a status, 0 for success or 1 for failure. The returned 1 is something else: the
// count of Lua results.
int PushResult(lua_State* L, int result) {
    lua_pushinteger(L, result);
    return 1;
}

typedef std::function<std::unique_ptr<cLoadData>(const qim::cPath& file)> TaskMaker;

// One task per accepted file of the folder; 0 when the folder exists, else 1.
int QueueFolder(lua_State* L, bool (*accept)(const std::string&), const TaskMaker& make) {
    // The result tells only whether the folder was found; whether the queue took each task is not
    // looked at. An existing folder with no accepted file therefore gives 0.
    const bool found = ForEachDataFile(Text(L, 1), accept, [&](const qim::cPath& file) { QueueLoadTask(make(file)); });
    if (!found)
        qim::Log(kSender, QIM_LOG_WARNING, "Folder %s not found: nothing is loaded from it",
                 qim::cPath(Text(L, 1)).GetFullPath());
    return PushResult(L, found ? 0 : 1);
}

int ScriptLoadTextures(lua_State* L) {
    // Only a real true asks for textures loaded when first wanted.
    const int32_t deferred = lua_type(L, 2) == LUA_TBOOLEAN && lua_toboolean(L, 2) ? 1 : 0;
    const int result = QueueFolder(L, IsImageExtension, [deferred](const qim::cPath& file) {
        std::unique_ptr<cLoadTexture> task(new cLoadTexture(file));
        task->SetParam(deferred);
        return std::unique_ptr<cLoadData>(std::move(task));
    });
    // QueueFolder pushed its status above the arguments, so index 1 is still the folder's name.
    LogPicturesMissing(Text(L, 1));
    // This is the count of Lua results, always 1 here, and not the status the script receives.
    return result;
}

int ScriptLoadSounds(lua_State* L) {
    return QueueFolder(L, IsSoundExtension, [](const qim::cPath& file) {
        std::unique_ptr<cLoadSound> task(new cLoadSound(file));
        // Each sound of a folder gets the same parameter, 1, whereas loadSound passes on the
        // script's second argument.
        task->SetParam(1);
        return std::unique_ptr<cLoadData>(std::move(task));
    });
}

int ScriptLoadStreams(lua_State* L) {
    return QueueFolder(L, IsSoundExtension,
                       [](const qim::cPath& file) { return std::unique_ptr<cLoadData>(new cLoadStream(file)); });
}

int ScriptExcludeFromCompression(lua_State* L) {
    // Names are kept as given, repeats included.
    g_CompressionExempt.push_back(Text(L, 1));
    return PushResult(L, 0);
}

// A single sound file, folders refused; the file itself need not exist yet.
bool IsSoundFilePath(const qim::cPath& path) {
    return !path.IsEmpty() && IsSoundExtension(path.GetExtension()) && !qim::FolderExists(path);
}

int ScriptLoadSound(lua_State* L) {
    const qim::cPath path(Text(L, 1));
    if (!IsSoundFilePath(path))
        return PushResult(L, 1);
    std::unique_ptr<cLoadSound> task(new cLoadSound(path));
    task->SetParam(Int(L, 2));
    // A task the queue refuses gives 1, just like a path that is not a sound file.
    return PushResult(L, QueueLoadTask(std::move(task)) ? 0 : 1);
}

// The common part of loadMusic and loadStream, which differ only in the task type. Unlike
// loadSound, it wants the file to exist at the time of the call.
template <class Task>
int QueueExistingSoundFile(lua_State* L) {
    const qim::cPath path(Text(L, 1));
    if (IsSoundFilePath(path) && qim::FileExists(path))
        QueueLoadTask(std::unique_ptr<cLoadData>(new Task(path)));
    else
        qim::Log(kSender, QIM_LOG_WARNING, "Sound file %s not found", path.GetFullPath());
    // The status is 0 in both cases; a missing file shows only in the log.
    return PushResult(L, 0);
}

int ScriptLoadMusic(lua_State* L) { return QueueExistingSoundFile<cLoadMusic>(L); }

int ScriptLoadStream(lua_State* L) { return QueueExistingSoundFile<cLoadStream>(L); }

int ScriptGetDataPath(lua_State* L) {
    const std::string& path = qim::GetPathMacro(qim::PathMacro::StaticPath);
    // Lua makes its own copy of the bytes, so the script's string does not depend on the path
    // macro afterwards.
    lua_pushlstring(L, path.data(), path.size());
    return 1;
}

const qim::sScriptFunction kLoadingFunctions[] = {
    {"setSplashBackColor", Guarded<ScriptSetSplashBackColor>},
    {"addSplashNode", Guarded<ScriptAddSplashNode>},
    {"addSplashNodeImage", Guarded<ScriptAddSplashNodeImage>},
    {"loadTextures", Guarded<ScriptLoadTextures>},
    {"excludeFromCompression", Guarded<ScriptExcludeFromCompression>},
    {"loadSounds", Guarded<ScriptLoadSounds>},
    {"loadSound", Guarded<ScriptLoadSound>},
    {"loadMusic", Guarded<ScriptLoadMusic>},
    {"loadStream", Guarded<ScriptLoadStream>},
    {"loadStreams", Guarded<ScriptLoadStreams>},
    {"getDataPath", Guarded<ScriptGetDataPath>},
};

} // namespace

// Refers to the live list: later script calls and ClearCompressionExemptTextures change what the
// caller sees.
const std::vector<std::string>& GetCompressionExemptTextures() { return g_CompressionExempt; }

void ClearCompressionExemptTextures() { g_CompressionExempt.clear(); }

bool RegisterLoadingScriptFunctions(lua_State* L) { return qim::RegisterScriptFunctions(L, kLoadingFunctions); }
