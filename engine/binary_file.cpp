#include "engine/binary_file.h"

#include <cerrno>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>

#include "engine/file_system.h"
#include "platform/host/files.h"

namespace qim {

namespace {

// The standard byte table in entries[0]; entries[k] advances a byte that is
// followed by k zero bytes, so that eight bytes are folded in per step.
struct sCrcTable {
    uint32_t entries[8][256];

    sCrcTable() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
            entries[0][i] = crc;
        }
        for (int k = 1; k < 8; ++k)
            for (int i = 0; i < 256; ++i)
                entries[k][i] = (entries[k - 1][i] << 8) ^ entries[0][entries[k - 1][i] >> 24];
    }
};

const sCrcTable g_CrcTable;

// The size a zip entry claims is not trusted: the buffer grows by at most
// this much ahead of the bytes that actually arrived.
const size_t kReadStep = size_t(64) << 20;

// Reads exactly size bytes into the stream; false on a short read or when
// the memory cannot be had.
bool ReadExactly(cFile& file, std::vector<uint8_t>& bytes, size_t size) {
    size_t done = 0;
    try {
        while (done < size) {
            size_t step = std::min(size - done, kReadStep);
            bytes.resize(done + step);
            size_t got = file.Read(bytes.data() + done, 1, step);
            done += got;
            if (got < step)
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

uint32_t LoadLe32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

uint32_t Crc32(const void* bytes, size_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t crc = 0;
    if (!p)
        return crc;
    const uint32_t(*t)[256] = g_CrcTable.entries;
    // Same result as the byte loop below, eight bytes at a time.
    for (; length >= 8; length -= 8, p += 8) {
        crc ^= uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
        crc = t[7][crc >> 24] ^ t[6][(crc >> 16) & 0xFF] ^ t[5][(crc >> 8) & 0xFF] ^ t[4][crc & 0xFF] ^ t[3][p[4]] ^
              t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; length > 0; --length, ++p)
        crc = (crc << 8) ^ t[0][(crc >> 24) ^ *p];
    return crc;
}

int ReadFileBuffer(cByteStream* stream, const cPath& path, bool checksum) {
    if (!stream)
        return FILE_RESULT_NO_TARGET;
    // Whatever happens, no earlier content is mistaken for the file's.
    std::vector<uint8_t>& bytes = stream->GetData();
    bytes.clear();
    cFile file;
    if (file.Open(path, "rb") != FILE_OK)
        return FILE_RESULT_CANNOT_OPEN;
    int64_t size = file.GetSize();
    if (size <= 0)
        return FILE_RESULT_EMPTY;
    // The read position is 32-bit; a bigger file could not be read back.
    if (size > INT_MAX)
        return FILE_RESULT_CANNOT_OPEN;

    uint32_t stored = 0;
    if (checksum) {
        if (size < 5)
            return FILE_RESULT_EMPTY;
        uint8_t prefix[4];
        if (file.Read(prefix, 1, 4) != 4)
            return FILE_RESULT_CANNOT_OPEN;
        stored = LoadLe32(prefix);
        size -= 4;
    }

    if (!ReadExactly(file, bytes, static_cast<size_t>(size))) {
        std::vector<uint8_t>().swap(bytes);
        return FILE_RESULT_CANNOT_OPEN;
    }
    file.Close();

    if (checksum && Crc32(bytes.data(), bytes.size()) != stored) {
        bytes.clear();
        return FILE_RESULT_CHECKSUM;
    }
    return FILE_RESULT_OK;
}

int ReadBinaryFile(cByteStream* stream, const cPath& path, bool checksum) {
    if (!stream)
        return FILE_RESULT_NO_TARGET;
    stream->SetReadPos(0);
    return ReadFileBuffer(stream, path, checksum);
}

int WriteFileReplacing(const cPath& path, const void* prefix, size_t prefixSize, const void* bytes, size_t size) {
    const std::string& target = path.GetFullPath();
    // Archives are only read; a file inside one cannot be written.
    if (target.empty() || !path.GetArchive().empty())
        return FILE_RESULT_CANNOT_OPEN;
    // A fresh name, made exclusively: a link or a left-over file never
    // receives the bytes.
    std::string temp;
    FILE* f = plat::CreateTempFileBeside(target, temp);
    if (!f)
        return FILE_RESULT_CANNOT_OPEN;
    bool ok = true;
    if (prefixSize > 0)
        ok = prefix && std::fwrite(prefix, 1, prefixSize, f) == prefixSize;
    if (ok && size > 0)
        ok = bytes && std::fwrite(bytes, 1, size, f) == size;
    ok = plat::SyncFile(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || plat::RenameFile(temp, target) != 0) {
        // The caller tells the reason: the clean-up must not change it.
        const int error = errno;
        plat::RemoveFileDirect(temp);
        errno = error;
        return FILE_RESULT_CANNOT_OPEN;
    }
    // The rename itself reaches the disk only with its folder.
    plat::SyncFolderOf(target);
    return FILE_RESULT_OK;
}

int WriteBinaryFile(const cByteStream* stream, const cPath& path, bool checksum) {
    if (!stream)
        return FILE_RESULT_NO_TARGET;
    const std::vector<uint8_t>& bytes = stream->GetData();
    uint8_t prefix[4] = {0, 0, 0, 0};
    if (checksum) {
        uint32_t crc = Crc32(bytes.data(), bytes.size());
        prefix[0] = static_cast<uint8_t>(crc);
        prefix[1] = static_cast<uint8_t>(crc >> 8);
        prefix[2] = static_cast<uint8_t>(crc >> 16);
        prefix[3] = static_cast<uint8_t>(crc >> 24);
    }
    return WriteFileReplacing(path, prefix, checksum ? 4 : 0, bytes.data(), bytes.size());
}

} // namespace qim
