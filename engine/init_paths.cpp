#include "engine/init_paths.h"

#include "engine/path.h"
#include "platform/host/folders.h"

namespace qim {

namespace {

// Macro values carry no trailing backslash ("HOME=/home/a/" is allowed);
// the root itself stays as it is.
std::string ProgramFolder(const std::string& nativeFolder) {
    std::string s = plat::FromNativePath(nativeFolder);
    while (s.size() > 1 && s.back() == '\\')
        s.pop_back();
    return s;
}

// The folder, or empty when the host cannot tell.
std::string SystemFolder(plat::SystemFolder which) {
    std::string folder;
    if (!plat::GetSystemFolder(which, folder))
        return std::string();
    return ProgramFolder(folder);
}

} // namespace

bool InitPaths(const std::string& appPathSuffix) {
    std::string exe = plat::FromNativePath(plat::GetExecutableFile());
    std::string exeFolder;
    size_t slash = exe.rfind('\\');
    if (slash != std::string::npos)
        exeFolder = exe.substr(0, slash);
    SetPathMacro(PathMacro::ExePath, exeFolder);
    SetPathMacro(PathMacro::StaticPath, exeFolder + "\\data");

    // The suffix brings its own separator, also after the root.
    std::string appData = SystemFolder(plat::SystemFolder::AppData);
    const bool found = !appData.empty();
    if (appData == "\\")
        appData.clear();
    SetPathMacro(PathMacro::AppPath, appData + appPathSuffix);
    SetPathMacro(PathMacro::UserPath, SystemFolder(plat::SystemFolder::Profile));
    SetPathMacro(PathMacro::MyDocuments, SystemFolder(plat::SystemFolder::Documents));
    return found;
}

} // namespace qim
