#pragma once

#include <cstdint>

#include <cstddef>

#include "engine/byte_stream.h"

namespace qim {

// One zlib stream (header, deflate data at level 9, Adler-32 trailer), with
// no length prefix of its own. An empty result means that deflate failed:
// even empty input compresses to a few bytes, so callers must not store an
// empty result over good data.
cByteStream Compress(const void* bytes, size_t length);

// Inflates one zlib stream. The result code is 0 when the stream's end was
// reached; otherwise it is zlib's negative code and the result is empty:
// damaged data (Z_DATA_ERROR) and input that ends before the stream does
// (Z_BUF_ERROR) alike. Bytes after the stream's end are ignored. A null
// result pointer is allowed. A stream that inflates to more than maxOutput
// bytes is refused as damaged (Z_DATA_ERROR) as soon as it passes the bound.
cByteStream Uncompress(const void* bytes, size_t length, int* result, size_t maxOutput = SIZE_MAX);

} // namespace qim
