#include "engine/init_paths.h"

#include "engine/path.h"
#include "platform/host/folders.h"

namespace qim {

const char* const kAppPathSuffix = "\\QuillonEntertainment\\Merrowind\\Fairhaven_VX\\VX";

bool InitPaths() {
    std::string exe = plat::FromNativePath(plat::GetExecutableFile());
    std::string exeFolder;
    size_t slash = exe.rfind('\\');
    if (slash != std::string::npos)
        exeFolder = exe.substr(0, slash);
    SetPathMacro(PathMacro::ExePath, exeFolder);
    SetPathMacro(PathMacro::StaticPath, exeFolder + "\\data");

    std::string folder;
    std::string appData;
    if (plat::GetSystemFolder(plat::SystemFolder::AppData, folder))
        appData = plat::FromNativePath(folder);
    SetPathMacro(PathMacro::AppPath, appData + kAppPathSuffix);

    folder.clear();
    if (plat::GetSystemFolder(plat::SystemFolder::Profile, folder))
        SetPathMacro(PathMacro::UserPath, plat::FromNativePath(folder));
    folder.clear();
    if (plat::GetSystemFolder(plat::SystemFolder::Documents, folder))
        SetPathMacro(PathMacro::MyDocuments, plat::FromNativePath(folder));
    return true;
}

} // namespace qim
