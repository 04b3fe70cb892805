// What the fuzz targets share: a private temporary folder (the readers take
// paths, so inputs are written to files there first) and the check that
// ends the run on a broken promise.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/path.h"
#include "platform/host/folders.h"

namespace fuzz_support {

class cScratch {
public:
    cScratch() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (!made)
            abort();
        m_sFolder = made;
    }
    ~cScratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_sFolder, ec);
    }

    // Writes the bytes to the named file and returns its program path.
    qim::cPath Write(const std::string& name, const uint8_t* data, size_t size) const {
        std::string native = m_sFolder + "/" + name;
        FILE* f = std::fopen(native.c_str(), "wb");
        if (!f)
            abort();
        if (size > 0 && std::fwrite(data, 1, size, f) != size)
            abort();
        std::fclose(f);
        return qim::cPath(plat::FromNativePath(native));
    }
    qim::cPath PathOf(const std::string& name) const {
        return qim::cPath(plat::FromNativePath(m_sFolder + "/" + name));
    }
    // The folder's OS path.
    const std::string& Folder() const { return m_sFolder; }

private:
    std::string m_sFolder;
};

inline void Check(bool ok) {
    if (!ok)
        abort();
}

inline const cScratch& Scratch() {
    static cScratch scratch;
    return scratch;
}

} // namespace fuzz_support
