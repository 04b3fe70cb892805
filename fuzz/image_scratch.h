// A private temporary folder for the image fuzz targets: the readers take
// paths, so every input is written to a file there first.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/path.h"
#include "platform/host/folders.h"

namespace fuzz_image {

class cScratch {
public:
    cScratch() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fuzz-image-XXXXXX").string();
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
    qim::cPath PathOf(const std::string& name) const { return qim::cPath(plat::FromNativePath(m_sFolder + "/" + name)); }

private:
    std::string m_sFolder;
};

inline const cScratch& Scratch() {
    static cScratch scratch;
    return scratch;
}

} // namespace fuzz_image
