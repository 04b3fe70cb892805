#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/byte_stream.h"
#include "engine/path.h"

namespace qim {

// Result codes of the binary and text file functions.
enum FileResult {
    FILE_RESULT_OK = 0,
    FILE_RESULT_CANNOT_OPEN = 2, // also a failed or short read or write
    FILE_RESULT_EMPTY = 3,       // empty, or too short for its checksum
    FILE_RESULT_NO_TARGET = 4,
    FILE_RESULT_CHECKSUM = 6,
};

// CRC-32 over the polynomial 0x04C11DB7, most significant bit first, initial
// value 0, no final exclusive-or ("123456789" gives 0x89A1897F).
uint32_t Crc32(const void* bytes, size_t length);

// Replaces the stream's bytes with the file's content; with the checksum
// flag the file starts with the little-endian CRC-32 of the rest, which is
// checked. The read position is not touched. Every failure leaves the stream
// empty; a read that ends early is a failure (2). Disk files and zip entries alike.
int ReadFileBuffer(cByteStream* stream, const cPath& path, bool checksum);
// As ReadFileBuffer, with the read position set to 0 first. 4 without a stream.
int ReadBinaryFile(cByteStream* stream, const cPath& path, bool checksum);
// Writes all the stream's bytes (whatever the read position) to a disk file,
// after their CRC-32 with the checksum flag. 0, 2, or 4 without a stream (the
// file is then left alone).
int WriteBinaryFile(const cByteStream* stream, const cPath& path, bool checksum);

// Writes prefix and bytes as the whole new content of a disk file. The
// bytes go to a new temporary file of a unique name beside it (made
// exclusively, never through a link), reach the disk, and the file then
// replaces the old one in one step, after which the folder is synced: a
// crash or a full disk during a save never loses the old content. 0, or 2
// when anything fails (the old file then stays, and no temporary file).
int WriteFileReplacing(const cPath& path, const void* prefix, size_t prefixSize, const void* bytes, size_t size);

} // namespace qim
