/*
 * Walks the direct files of a folder and passes those with an accepted extension to a callback.
 * The extension tests here fit its filter parameter, and the check for missing pictures is built
 * on the same walk.
 */
#include "app/data_folder.h"

#include "engine/file_system.h"
#include "engine/log.h"

bool IsImageExtension(const std::string& extension) {
    return extension == "png" || extension == "jpg" || extension == "pvr";
}

bool IsSoundExtension(const std::string& extension) { return extension == "ogg"; }

bool ForEachDataFile(const std::string& folderText, bool (*accept)(const std::string&),
                     const std::function<void(const qim::cPath&)>& visit) {
    // No folder is no folder, not the root.
    if (folderText.empty())
        return false;
    // The closing separator makes the text name a folder: "texture/menu" becomes "texture/menu\",
    // while "texture/menu/" stays as it is.
    std::string text = folderText;
    if (text.back() != '/' && text.back() != '\\')
        text += '\\';
    const qim::cPath folder(text);
    if (!qim::FolderExists(folder))
        return false;
    qim::cFileFinder finder;
    for (qim::cPath entry = finder.FindFirst(folder); !entry.IsEmpty(); entry = finder.FindNext()) {
        // A sub-folder may be called "old.png" and pass the extension test, hence the second
        // check. The cheap name test comes first.
        if (!accept(entry.GetExtension()) || qim::FolderExists(entry))
            continue;
        visit(entry);
    }
    // True means that the folder exists, even if no file in it was accepted.
    return true;
}

void LogPicturesMissing(const std::string& folder) {
    ForEachDataFile(
        folder, [](const std::string& extension) { return extension == "lua"; },
        [](const qim::cPath& script) {
            const std::string full = script.GetFullPath();
            // The filter let only "lua" through, so the last 4 characters are ".lua": "menu.lua"
            // leaves "menu".
            const std::string base = full.substr(0, full.size() - 4);
            // One picture in any of the three formats is enough; the return ends this script's
            // check, not the walk.
            for (const char* extension : {".png", ".jpg", ".pvr"})
                if (qim::FileExists(qim::cPath(base + extension)))
                    return;
            qim::Log("cMiddle", QIM_LOG_WARNING, "Texture %s.png not found: the sprites of %s are not loaded", base,
                     full);
        });
}
