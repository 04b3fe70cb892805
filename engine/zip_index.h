#pragma once

// Engine-internal: the index of the zip archive opened last, shared by the
// file handles, the finders and the exists tests of the file system.

#include <map>
#include <string>
#include <vector>

#include <minizip/unzip.h>

namespace qim {

// Opens an archive (program path) for reading through the host's file calls.
// Null when it cannot be opened. Closed with unzClose.
unzFile OpenZipArchive(const std::string& archive);

class cZipIndex {
public:
    // Opens the archive on handle and indexes it when it is not the archive
    // indexed last. 0; -1 with a null handle when the archive cannot be
    // opened (the index untouched); minizip's error when its directory walk
    // stops early (the handle is open, the index is emptied and the archive
    // forgotten, so that nothing is answered from half a listing).
    int Open(unzFile& handle, const std::string& archive);

    // Forgets the archive, so that the next Open indexes anew.
    void Reset();

    const std::string& GetArchive() const { return m_sArchive; }

    bool FindFile(const std::string& folderKey, const std::string& fileName, unz_file_pos& pos) const;
    // A file exists when its folder key is known and the name is empty or
    // in that folder; a folder when its key is known.
    bool HasFile(const std::string& folderKey, const std::string& fileName) const;
    bool HasFolder(const std::string& folderKey) const;
    // The file names directly in one folder, in name order.
    std::vector<std::string> ListFolder(const std::string& folderKey) const;
    std::vector<std::string> ListFolderKeys() const;

private:
    std::string m_sArchive;
    std::map<std::string, std::map<std::string, unz_file_pos>> m_Folders;
};

extern cZipIndex g_ZipIndex;

} // namespace qim
