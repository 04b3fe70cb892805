// The input is an archive: it is indexed, every folder is listed, and every
// entry is tested, opened, measured and read.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/zip_index.h"
#include "platform/host/files.h"
#include "platform/host/folders.h"

namespace {

// Bytes read from the entries of one input, so that a small bomb stays quick.
const size_t kReadBudget = 4u << 20;
const size_t kMaxEntries = 256;

class cScratch {
public:
    cScratch() {
        const char* tmp = getenv("TMPDIR");
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/fairhaven-fuzz-XXXXXX";
        if (mkdtemp(&folder[0])) {
            m_sFolder = folder;
            m_sArchive = plat::FromNativePath(folder + "/input.zip");
        }
    }
    ~cScratch() {
        if (m_sFolder.empty())
            return;
        plat::RemoveFileDirect(m_sArchive);
        rmdir(m_sFolder.c_str());
    }
    const std::string& Archive() const { return m_sArchive; }

private:
    std::string m_sFolder;
    std::string m_sArchive; // program form
};

void ReadEntry(const qim::cPath& path, size_t& budget) {
    qim::FileExists(path);
    qim::cFile file;
    if (file.Open(path, "rb") != qim::FILE_OK)
        return;
    file.GetSize();
    char buf[4096];
    // An odd item size first, then plain bytes until the end or the budget.
    if (budget < 3 * 5)
        return;
    budget -= file.Read(buf, 3, 5) * 3;
    while (budget > 0) {
        size_t got = file.Read(buf, 1, budget < sizeof(buf) ? budget : sizeof(buf));
        if (got == 0)
            break;
        budget -= got;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cScratch scratch;
    const std::string& archive = scratch.Archive();
    if (archive.empty())
        return 0;
    FILE* f = plat::OpenFile(archive, "wb");
    if (!f)
        return 0;
    bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    if (!written)
        return 0;

    // The same archive name holds new bytes each time.
    qim::g_ZipIndex.Reset();
    unzFile zip = nullptr;
    qim::g_ZipIndex.Open(zip, archive);
    if (zip)
        unzClose(zip);

    size_t budget = kReadBudget;
    size_t entries = 0;
    for (const std::string& name : qim::g_ZipIndex.ListFolder("")) {
        if (++entries > kMaxEntries)
            break;
        ReadEntry(qim::cPath(archive + "\\" + name), budget);
    }
    for (const std::string& key : qim::g_ZipIndex.ListFolderKeys()) {
        if (entries > kMaxEntries)
            break;
        qim::cPath folder(archive + "\\" + key);
        qim::FolderExists(folder);
        qim::cFileFinder finder;
        for (qim::cPath p = finder.FindFirst(folder); !p.IsEmpty(); p = finder.FindNext()) {
            if (++entries > kMaxEntries)
                break;
            ReadEntry(p, budget);
        }
    }
    return 0;
}
