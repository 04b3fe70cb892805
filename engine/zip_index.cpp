#include "engine/zip_index.h"

#include <cstdio>

#include "engine/file_system.h"
#include "platform/host/files.h"

namespace qim {

cZipIndex g_ZipIndex;

namespace {

// Longest entry name read from an archive's directory, as MAX_PATH.
const uLong kMaxEntryName = 260;

// minizip's stock callbacks work on a FILE*; only the open goes through the
// host, so that the archive's program path is converted at the boundary.
voidpf ZCALLBACK OpenArchiveFile(voidpf, const char* filename, int mode) {
    if (!filename)
        return nullptr;
    const char* fmode = nullptr;
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        fmode = "rb";
    else if (mode & ZLIB_FILEFUNC_MODE_EXISTING)
        fmode = "r+b";
    else if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        fmode = "wb";
    if (!fmode)
        return nullptr;
    return plat::OpenFile(filename, fmode);
}

} // namespace

unzFile OpenZipArchive(const std::string& archive) {
    zlib_filefunc_def funcs;
    fill_fopen_filefunc(&funcs);
    funcs.zopen_file = OpenArchiveFile;
    return unzOpen2(archive.c_str(), &funcs);
}

int cZipIndex::Open(unzFile& handle, const std::string& archive) {
    handle = OpenZipArchive(archive);
    if (!handle)
        return -1;
    if (archive == m_sArchive)
        return 0;

    m_sArchive = archive;
    m_Folders.clear();
    int result = unzGoToFirstFile(handle);
    while (result == UNZ_OK) {
        unz_file_info info;
        char name[kMaxEntryName];
        if (unzGetCurrentFileInfo(handle, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK) {
            // A name as long as the buffer comes back without its terminator.
            std::string entry(name, info.size_filename < sizeof(name) ? info.size_filename : sizeof(name));
            std::string key, file;
            SplitZipPath(entry, key, file);
            unz_file_pos pos;
            if (!file.empty() && unzGetFilePos(handle, &pos) == UNZ_OK)
                m_Folders[key][file] = pos;
        }
        result = unzGoToNextFile(handle);
    }
    if (result == UNZ_END_OF_LIST_OF_FILE)
        return 0;
    // A listing that stopped half-way is no index of the archive: the next
    // open reads it again (it may have been mid-write).
    Reset();
    return result;
}

void cZipIndex::Reset() {
    m_sArchive.clear();
    m_Folders.clear();
}

bool cZipIndex::FindFile(const std::string& folderKey, const std::string& fileName, unz_file_pos& pos) const {
    auto folder = m_Folders.find(folderKey);
    if (folder == m_Folders.end())
        return false;
    auto file = folder->second.find(fileName);
    if (file == folder->second.end())
        return false;
    pos = file->second;
    return true;
}

bool cZipIndex::HasFile(const std::string& folderKey, const std::string& fileName) const {
    auto folder = m_Folders.find(folderKey);
    if (folder == m_Folders.end())
        return false;
    return fileName.empty() || folder->second.count(fileName) != 0;
}

bool cZipIndex::HasFolder(const std::string& folderKey) const { return m_Folders.count(folderKey) != 0; }

std::vector<std::string> cZipIndex::ListFolder(const std::string& folderKey) const {
    std::vector<std::string> names;
    auto folder = m_Folders.find(folderKey);
    if (folder != m_Folders.end())
        for (const auto& file : folder->second)
            names.push_back(file.first);
    return names;
}

std::vector<std::string> cZipIndex::ListFolderKeys() const {
    std::vector<std::string> keys;
    for (const auto& folder : m_Folders)
        keys.push_back(folder.first);
    return keys;
}

} // namespace qim
