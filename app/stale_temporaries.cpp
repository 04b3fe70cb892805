/*
 * Deletes the temporaries that interrupted saves left in the settings folder, the profile folder
 * and the players' folders, and counts them. A file goes only when its name is one of the fixed
 * save names plus the temporary suffix. It must not run during a save, whose live temporary has
 * the same form of name.
 */
#include "app/stale_temporaries.h"

#include <cctype>
#include <vector>

#include "app/profile_index.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/path.h"
#include "platform/host/files.h"

namespace {

const char kSender[] = "cMiddle";
const size_t kSuffixLetters = 8;

struct sEntries {
    std::vector<std::string> m_vFiles;
    std::vector<std::string> m_vFolders;
};

// The folder's entries; links are neither (never followed, never removed).
sEntries List(const std::string& folder) {
    sEntries entries;
    plat::FindData data;
    // The folder must end in a separator, since the mask and the names are appended directly. A
    // search that cannot start gives an empty listing.
    const intptr_t search = plat::FindFirst(folder + "*", data);
    if (search == -1)
        return entries;
    do {
        if (data.name == "." || data.name == ".." || plat::IsSymbolicLink(folder + data.name))
            continue;
        (data.isDirectory ? entries.m_vFolders : entries.m_vFiles).push_back(data.name);
    } while (plat::FindNext(search, data));
    plat::FindClose(search);
    return entries;
}

int RemoveIn(const std::string& folder, const std::vector<std::string>& files) {
    int removed = 0;
    // The listing is finished before the first removal, so no search is open while files
    // disappear. The loop's reference to its member keeps the temporary listing alive.
    for (const std::string& name : List(folder).m_vFiles)
        for (const std::string& file : files)
            if (IsStaleTemporaryOf(name, file)) {
                if (plat::RemoveFile(folder + name) == 0) {
                    qim::Log(kSender, QIM_LOG_INFO, "Removed %s, left over by a save that did not end", folder + name);
                    ++removed;
                } else {
                    qim::Log(kSender, QIM_LOG_WARNING, "Cannot remove %s, left over by a save", folder + name);
                }
                break;
            }
    return removed;
}

} // namespace

bool IsStaleTemporaryOf(const std::string& name, const std::string& file) {
    // 1 + 8 + 4 = 13, so for "info.dat" only a name of 21 characters can match, such as
    // "info.dat.a1B2c3D4.tmp". The length test also keeps the indexes below in range.
    const size_t tail = 1 + kSuffixLetters + 4; // ".XXXXXXXX.tmp"
    if (name.size() != file.size() + tail || name.compare(0, file.size(), file) != 0)
        return false;
    if (name[file.size()] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return false;
    for (size_t i = file.size() + 1; i < file.size() + 1 + kSuffixLetters; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

int RemoveStaleTemporaries() {
    const std::string app = qim::cPath("{AppPath}/").GetFullPath();
    int removed = RemoveIn(app + "conf\\", {"settings.lua"});
    const std::string profile = app + "profile\\";
    removed += RemoveIn(profile, {"info.dat"});
    for (const std::string& folder : List(profile).m_vFolders)
        if (IsValidPlayerId(folder))
            removed += RemoveIn(profile + folder + "\\", {"middle0.dat", "middle1.dat", "middle2.dat"});
    return removed;
}
