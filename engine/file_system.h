#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/path.h"

namespace qim {

// Result codes of cFile::Open.
enum FileOpenResult {
    FILE_OK = 0,
    FILE_NOT_FOUND = 1,
    FILE_ZIP_NOT_FOUND = 2,
    FILE_WRONG_MODE = 3,
    FILE_ZIP_DAMAGED = 4,
    FILE_ALREADY_OPEN = 5,
};

// A read handle on a disk file or on an entry of a zip archive. Disk files
// can also be written; archives are only read.
class cFile {
public:
    cFile();
    ~cFile();
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    int Open(const cPath& path, const char* mode);
    // Items read; 0 when closed or on a read error.
    size_t Read(void* buffer, size_t itemSize, size_t itemCount);
    // Items written; disk files only (0 for a zip entry or when closed).
    size_t Write(const void* buffer, size_t itemSize, size_t itemCount);
    // Bytes; 0 when closed.
    int64_t GetSize();
    void Close();
    bool IsOpen() const { return m_pHandle != nullptr; }

private:
    struct sHandle;
    sHandle* m_pHandle;
};

// Splits an entry's inner path into its folder key ("a\b\", empty at the
// root) and its file name.
void SplitZipPath(const std::string& innerPath, std::string& folderKey, std::string& fileName);

// Lists one folder on disk or one folder inside an archive (never its
// sub-folders when inside an archive). Disk listings are sorted by name.
class cFileFinder {
public:
    cFileFinder();
    ~cFileFinder();
    cFileFinder(const cFileFinder&) = delete;
    cFileFinder& operator=(const cFileFinder&) = delete;

    // The folder path is given with a trailing slash. Empty at the end.
    cPath FindFirst(const cPath& folder);
    cPath FindNext();

private:
    struct sState;
    sState* m_pState;
};

bool FileExists(const cPath& path); // true for folders too, as on Windows
bool FolderExists(const cPath& path);
// Creates every missing level; true only when the last one was created.
bool CreateFolder(const std::string& path);
// Deletes depth first; never follows a symbolic link.
bool DeleteFolder(const cPath& folder);

} // namespace qim
