/*
 * Opens, reads, lists, tests, creates and deletes files and folders, on disk or inside a zip
 * archive. A path with an archive part goes through the shared g_ZipIndex, the others through the
 * plat layer. The index serves one archive at a time, so a lookup opens the path's archive before
 * it asks for an entry. A listing starts with FindFirst and goes on with FindNext until an empty
 * path comes back. Creating and deleting folders works on disk only.
 */
#include "engine/file_system.h"

#include <cstdio>
#include <vector>

#include <sys/types.h>

#include "engine/log.h"
#include "engine/zip_index.h"
#include "platform/host/files.h"

namespace qim {

namespace {

const char* const kFileSender = "File";
const char* const kFinderSender = "cFileSystem";

// unzReadCurrentFile takes an unsigned length and answers with an int.
const size_t kMaxZipChunk = 1u << 30;

// The path inside its archive, without the archive.
std::string InnerPath(const cPath& path) {
    std::string inner;
    ComposePath(inner, std::string(), path.GetFolder(), path.GetName(), path.GetExtension());
    return inner;
}

// The loop stops at one character, so a bare root survives: "a\b\" becomes "a\b", while "\" stays
// "\".
std::string WithoutTrailingBackslash(std::string s) {
    while (s.size() > 1 && s.back() == '\\')
        s.pop_back();
    return s;
}

// Disk searches report these two entries. DeleteTree must skip them, or it would descend into the
// same folder again or climb into its parent.
bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Opens the path's archive on a short-lived handle; false when it cannot be
// opened, so that a missing archive never answers from another's index.
bool OpenArchiveForLookup(const cPath& path) {
    // The handle serves only to turn the index to this archive. The callers query g_ZipIndex
    // afterwards, when the handle is already closed.
    unzFile zip = nullptr;
    g_ZipIndex.Open(zip, path.GetArchive());
    if (!zip)
        return false;
    unzClose(zip);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// cFile

struct cFile::sHandle {
    // Exactly one of the two is set while a cFile is open; the methods choose their branch by
    // which one is not null.
    FILE* file = nullptr;
    unzFile zip = nullptr;
};

cFile::cFile() : m_pHandle(nullptr) {}

cFile::~cFile() { Close(); }

// A failed Open leaves m_pHandle null, so the same object can try again. An object that is already
// open keeps its current file and must be closed first.
int cFile::Open(const cPath& path, const char* mode) {
    if (m_pHandle)
        return FILE_ALREADY_OPEN;
    const std::string& full = path.GetFullPath();
    if (full.empty())
        return FILE_NOT_FOUND;

    if (!path.GetArchive().empty()) {
        // Only the first letter is tested: "r" and "rb" pass, "w" and "a" are refused.
        if (!mode || mode[0] != 'r') {
            Log(kFileSender, QIM_LOG_WARNING, "Wrong open mode: %s - %s", full, mode);
            return FILE_WRONG_MODE;
        }
        unzFile zip = nullptr;
        if (g_ZipIndex.Open(zip, path.GetArchive()) != 0) {
            if (zip)
                unzClose(zip);
            Log(kFileSender, QIM_LOG_WARNING, "Zip not found: %s", full);
            return FILE_ZIP_NOT_FOUND;
        }
        std::string key, name;
        SplitZipPath(InnerPath(path), key, name);
        unz_file_pos pos;
        if (!g_ZipIndex.FindFile(key, name, pos) || unzGoToFilePos(zip, &pos) != UNZ_OK) {
            unzClose(zip);
            Log(kFileSender, QIM_LOG_WARNING, "File in zip not found: %s", full);
            return FILE_NOT_FOUND;
        }
        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            unzClose(zip);
            Log(kFileSender, QIM_LOG_WARNING, "Zip is damaged");
            return FILE_ZIP_DAMAGED;
        }
        // From here on Close is responsible for the zip handle and its open entry; every earlier
        // return had to release the handle itself.
        m_pHandle = new sHandle;
        m_pHandle->zip = zip;
        return FILE_OK;
    }

    FILE* f = plat::OpenFile(full, mode);
    if (!f) {
        Log(kFileSender, QIM_LOG_WARNING, "File %s not found on disk", full);
        return FILE_NOT_FOUND;
    }
    m_pHandle = new sHandle;
    m_pHandle->file = f;
    return FILE_OK;
}

size_t cFile::Read(void* buffer, size_t itemSize, size_t itemCount) {
    if (!m_pHandle || !buffer || itemSize == 0 || itemCount == 0)
        return 0;
    if (m_pHandle->file)
        return std::fread(buffer, itemSize, itemCount, m_pHandle->file);

    // Only whole items are asked for; a count that overflows is cut to what
    // a size_t can hold, the entry ends long before.
    size_t wanted = itemCount > SIZE_MAX / itemSize ? (SIZE_MAX / itemSize) * itemSize : itemSize * itemCount;
    size_t total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < wanted) {
        // Large requests are split to fit the unsigned length: 2.5 GiB is asked for as 1, 1 and
        // 0.5 GiB.
        size_t chunk = wanted - total < kMaxZipChunk ? wanted - total : kMaxZipChunk;
        int got = unzReadCurrentFile(m_pHandle->zip, out + total, static_cast<unsigned>(chunk));
        // An error gives up the whole call: bytes from earlier rounds may be in the buffer, but
        // the result is 0.
        if (got < 0) {
            Log(kFileSender, QIM_LOG_WARNING, "Internal error in ZIP file - couldn't read file");
            return 0;
        }
        if (got == 0)
            break;
        total += static_cast<size_t>(got);
    }
    // Only whole items count, as with fread: 10 bytes read with an item size of 4 give 2, although
    // the last 2 bytes were consumed too.
    return total / itemSize;
}

size_t cFile::Write(const void* buffer, size_t itemSize, size_t itemCount) {
    if (!m_pHandle || !m_pHandle->file || !buffer || itemSize == 0 || itemCount == 0)
        return 0;
    return std::fwrite(buffer, itemSize, itemCount, m_pHandle->file);
}

int64_t cFile::GetSize() {
    if (!m_pHandle)
        return 0;
    if (m_pHandle->zip) {
        unz_file_info info;
        if (unzGetCurrentFileInfo(m_pHandle->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return 0;
        return static_cast<int64_t>(info.uncompressed_size);
    }
    FILE* f = m_pHandle->file;
    // The position is remembered and restored below, so asking for the size halfway through a file
    // does not disturb the next Read.
    off_t here = ftello(f);
    if (here < 0 || fseeko(f, 0, SEEK_END) != 0)
        return 0;
    off_t size = ftello(f);
    fseeko(f, here, SEEK_SET);
    return size < 0 ? 0 : static_cast<int64_t>(size);
}

void cFile::Close() {
    if (!m_pHandle)
        return;
    // The entry is closed before the archive it belongs to. Clearing m_pHandle at the end makes a
    // second Close, or the destructor after it, do nothing.
    if (m_pHandle->zip) {
        unzCloseCurrentFile(m_pHandle->zip);
        unzClose(m_pHandle->zip);
    }
    if (m_pHandle->file)
        std::fclose(m_pHandle->file);
    delete m_pHandle;
    m_pHandle = nullptr;
}

// ---------------------------------------------------------------------------
// Zip names

void SplitZipPath(const std::string& innerPath, std::string& folderKey, std::string& fileName) {
    // Both kinds of slash are accepted: "a/b/c.png" gives "a\b\" and "c.png". A path that ends in
    // a slash gives an empty file name, which FolderExists relies on.
    std::string s = innerPath;
    for (char& c : s)
        if (c == '/')
            c = '\\';
    size_t slash = s.rfind('\\');
    if (slash == std::string::npos) {
        folderKey.clear();
        fileName = s;
    } else {
        folderKey = s.substr(0, slash + 1);
        fileName = s.substr(slash + 1);
    }
}

// ---------------------------------------------------------------------------
// cFileFinder

struct cFileFinder::sState {
    // Disk searches report bare names; FindNext puts this folder in front of them.
    cPath folder;
    unzFile zip = nullptr;
    // An archive folder's names are copied: the shared index may be rebuilt
    // for another archive while this listing is still going on.
    std::string prefix;
    std::vector<std::string> files;
    size_t next = 0;
    // -1 means no disk search is open. With zip null as well, FindNext returns an empty path.
    intptr_t search = -1;

    // Lets FindFirst start over in the middle of a listing. The folder and prefix may stay, since
    // FindFirst sets them again before they are used.
    void Close() {
        if (search != -1)
            plat::FindClose(search);
        search = -1;
        if (zip)
            unzClose(zip);
        zip = nullptr;
        files.clear();
        next = 0;
    }
};

cFileFinder::cFileFinder() : m_pState(new sState) {}

cFileFinder::~cFileFinder() {
    m_pState->Close();
    delete m_pState;
}

cPath cFileFinder::FindFirst(const cPath& folder) {
    sState& s = *m_pState;
    s.Close();
    s.folder = folder;

    if (!folder.GetArchive().empty()) {
        if (g_ZipIndex.Open(s.zip, folder.GetArchive()) != 0) {
            Log(kFinderSender, QIM_LOG_WARNING, "Zip not found: %s", folder.GetFullPath());
            s.Close();
            return cPath();
        }
        std::string key = folder.GetFolder() + "\\";
        // Put in front of each listed name, this gives a full path that leads back into the
        // archive.
        s.prefix = folder.GetArchive() + "\\" + key;
        s.files = g_ZipIndex.ListFolder(key);
        return FindNext();
    }

    plat::FindData data;
    s.search = plat::FindFirst(folder.GetFullPath() + "*.*", data);
    if (s.search == -1)
        return cPath();
    // The first hit is already in data and would be lost if it were not returned here; only a dot
    // entry is passed over.
    if (IsDotEntry(data.name))
        return FindNext();
    return cPath(folder.GetFullPath() + data.name);
}

cPath cFileFinder::FindNext() {
    sState& s = *m_pState;
    // An open zip handle marks the listing as an archive's, so it stays open although the names
    // come from the copied list.
    if (s.zip) {
        if (s.next >= s.files.size())
            return cPath();
        return cPath(s.prefix + s.files[s.next++]);
    }
    if (s.search == -1)
        return cPath();
    plat::FindData data;
    while (plat::FindNext(s.search, data)) {
        if (!IsDotEntry(data.name))
            return cPath(s.folder.GetFullPath() + data.name);
    }
    return cPath();
}

// ---------------------------------------------------------------------------
// Exists tests, folders

namespace {

// What a disk search finds for a path: 0 nothing, 1 a file, 2 a folder.
int DiskEntryKind(const cPath& path) {
    plat::FindData data;
    // Without the trailing backslash the search looks for the folder's own entry, not for
    // something inside it.
    intptr_t search = plat::FindFirst(WithoutTrailingBackslash(path.GetFullPath()), data);
    if (search == -1)
        return 0;
    plat::FindClose(search);
    return data.isDirectory ? 2 : 1;
}

} // namespace

bool FileExists(const cPath& path) {
    if (!path.GetArchive().empty()) {
        if (!OpenArchiveForLookup(path))
            return false;
        std::string key, name;
        SplitZipPath(InnerPath(path), key, name);
        return g_ZipIndex.HasFile(key, name);
    }
    return DiskEntryKind(path) != 0;
}

bool FolderExists(const cPath& path) {
    if (!path.GetArchive().empty()) {
        if (!OpenArchiveForLookup(path))
            return false;
        std::string key, name;
        SplitZipPath(InnerPath(path), key, name);
        // An inner path "gfx\" leaves the name empty and can be a folder; "gfx" leaves the name
        // "gfx" and gives false.
        return name.empty() && g_ZipIndex.HasFolder(key);
    }
    return DiskEntryKind(path) == 2;
}

bool CreateFolder(const std::string& path) {
    std::string full = cPath(path).GetFullPath();
    std::string trimmed = WithoutTrailingBackslash(full);
    if (trimmed.empty() || trimmed == "\\")
        return false;
    // Every parent in turn, from the text itself so that the root of an
    // absolute path stays (parents that exist simply fail).
    for (size_t i = 1; i < trimmed.size(); ++i)
        if (trimmed[i] == '\\' && trimmed[i - 1] != '\\')
            plat::MakeDir(trimmed.substr(0, i));
    // For "a\b\c" the loop has made "a" and "a\b", and this call makes the last level. Its result
    // alone is returned, so a folder that already exists gives false.
    return plat::MakeDir(full) == 0;
}

namespace {

// Works on the disk text, never through cPath: a folder named like an
// archive ("pack.zip") is still only a folder here.
bool DeleteTree(const std::string& folder) {
    // Succeeds at once for an empty folder; otherwise the contents have to go first.
    if (plat::RemoveDir(folder) == 0)
        return true;
    std::string base = folder;
    if (base.empty() || base.back() != '\\')
        base += '\\';
    plat::FindData data;
    intptr_t search = plat::FindFirst(base + "*.*", data);
    if (search != -1) {
        do {
            if (IsDotEntry(data.name))
                continue;
            std::string entry = base + data.name;
            // A listing never calls a link a folder, so links are unlinked
            // and never followed.
            if (data.isDirectory)
                DeleteTree(entry + "\\");
            else
                plat::RemoveFile(entry);
        } while (plat::FindNext(search, data));
        plat::FindClose(search);
    }
    // Failures on single entries are not checked above. Whatever could not be deleted keeps the
    // folder from being empty, so this last attempt reports them all.
    return plat::RemoveDir(folder) == 0;
}

} // namespace

bool DeleteFolder(const cPath& folder) {
    const std::string& full = folder.GetFullPath();
    // An empty path must stop here: DeleteTree would turn it into "\" and start deleting at the
    // root.
    if (full.empty())
        return false;
    // A link given as the folder: the link goes, its target stays.
    if (plat::IsSymbolicLink(full))
        return plat::RemoveFile(WithoutTrailingBackslash(full)) == 0;
    return DeleteTree(full);
}

} // namespace qim
