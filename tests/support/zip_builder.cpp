/*
 * Writes test archives through minizip, entry by entry, stopping at the first failure but still
 * closing the archive.
 */
#include "tests/support/zip_builder.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>

namespace qim_test {

bool WriteZip(const std::string& nativePath, const std::vector<sZipEntry>& entries) {
    zipFile zip = zipOpen(nativePath.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const sZipEntry& e : entries) {
        zip_fileinfo info;
        std::memset(&info, 0, sizeof(info));
        // Method 0 stores the bytes uncompressed.
        int method = e.deflated ? Z_DEFLATED : 0;
        int level = e.deflated ? Z_BEST_COMPRESSION : 0;
        if (zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level) != ZIP_OK) {
            ok = false;
            break;
        }
        if (!e.bytes.empty() &&
            zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) != ZIP_OK)
            ok = false;
        // Runs after a failed write too, since the entry is still open then.
        if (zipCloseFileInZip(zip) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }
    // Also reached after a failure, so the handle is released; an error here turns the result
    // false.
    if (zipClose(zip, nullptr) != ZIP_OK)
        ok = false;
    return ok;
}

} // namespace qim_test
