#include "engine/compression.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

namespace qim {

namespace {

const size_t kChunk = 16384;

// Appends bytes; false when the memory cannot be had.
bool Append(cByteStream& out, const uint8_t* bytes, size_t size) {
    try {
        out.WriteBytes(bytes, size);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Room for size more bytes. Text inflates far beyond the first guess; every
// regrowth copies and touches all that came before, so the room grows
// eightfold (pages never written cost nothing), or twofold when that much
// address space cannot be had.
bool MakeRoom(std::vector<uint8_t>& bytes, size_t size) {
    size_t used = bytes.size();
    if (bytes.capacity() - used >= size)
        return true;
    size_t wanted[] = {std::max(bytes.capacity(), size) * 8, std::max(bytes.capacity(), size) * 2, used + size};
    for (size_t capacity : wanted) {
        if (capacity < used + size || capacity > bytes.max_size())
            continue;
        try {
            bytes.reserve(capacity);
            return true;
        } catch (const std::exception&) {}
    }
    return false;
}

void Reserve(cByteStream& out, size_t size) {
    try {
        out.GetData().reserve(size);
    } catch (const std::exception&) {
        // Only a hint: the stream still grows as needed.
    }
}

} // namespace

cByteStream Compress(const void* bytes, size_t length) {
    cByteStream out;
    const uint8_t* input = static_cast<const uint8_t*>(bytes);
    if (!input && length > 0)
        return out;
    Reserve(out, length / 3);

    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    if (deflateInit(&zs, 9) != Z_OK)
        return out;

    uint8_t inBuffer[kChunk];
    uint8_t outBuffer[kChunk];
    size_t done = 0;
    bool failed = false;
    bool finished = false;
    int flush = Z_NO_FLUSH;
    // Full chunks without flushing, then the rest (maybe nothing) with Z_FINISH.
    while (!failed && flush != Z_FINISH) {
        size_t chunk = length - done;
        if (chunk >= kChunk) {
            chunk = kChunk;
        } else {
            flush = Z_FINISH;
        }
        if (chunk > 0)
            std::memcpy(inBuffer, input + done, chunk);
        done += chunk;
        zs.next_in = inBuffer;
        zs.avail_in = static_cast<uInt>(chunk);
        do {
            zs.next_out = outBuffer;
            zs.avail_out = kChunk;
            int rc = deflate(&zs, flush);
            // Z_BUF_ERROR only says no progress was possible; anything
            // else negative is a real failure.
            if (rc < 0 && rc != Z_BUF_ERROR) {
                failed = true;
                break;
            }
            if (!Append(out, outBuffer, kChunk - zs.avail_out)) {
                failed = true;
                break;
            }
            if (rc == Z_STREAM_END) {
                finished = true;
                break;
            }
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    if (failed || !finished)
        return cByteStream();
    return out;
}

cByteStream Uncompress(const void* bytes, size_t length, int* result, size_t maxOutput) {
    cByteStream out;
    const uint8_t* input = static_cast<const uint8_t*>(bytes);
    if (!input)
        length = 0;
    Reserve(out, length > SIZE_MAX / 3 ? length : 3 * length);

    z_stream zs;
    std::memset(&zs, 0, sizeof(zs));
    int init = inflateInit(&zs);
    if (init != Z_OK) {
        // Reported, so that a caller's 0 is never taken for success.
        if (result)
            *result = init < 0 ? init : Z_STREAM_ERROR;
        return out;
    }

    uint8_t inBuffer[kChunk];
    std::vector<uint8_t>& plain = out.GetData();
    size_t done = 0;
    int rc = Z_OK;
    bool ended = false;
    while (!ended && done < length) {
        size_t chunk = length - done < kChunk ? length - done : kChunk;
        std::memcpy(inBuffer, input + done, chunk);
        done += chunk;
        zs.next_in = inBuffer;
        zs.avail_in = static_cast<uInt>(chunk);
        do {
            // Inflated straight into a 16 KB window at the end of the output.
            size_t used = plain.size();
            if (!MakeRoom(plain, kChunk)) {
                rc = Z_MEM_ERROR;
                ended = true;
                break;
            }
            plain.resize(used + kChunk);
            zs.next_out = plain.data() + used;
            zs.avail_out = kChunk;
            rc = inflate(&zs, Z_NO_FLUSH);
            plain.resize(used + kChunk - zs.avail_out);
            if (plain.size() > maxOutput) {
                // A few bytes that would inflate to far more than any file
                // of ours: damaged, and not worth the memory or the time.
                rc = Z_DATA_ERROR;
                ended = true;
                break;
            }
            if (rc == Z_NEED_DICT)
                rc = Z_DATA_ERROR;
            if (rc < 0 && rc != Z_BUF_ERROR) {
                ended = true;
                break;
            }
            if (rc == Z_STREAM_END) {
                ended = true;
                break;
            }
        } while (zs.avail_out == 0);
    }
    inflateEnd(&zs);

    // Input used up before the stream's end is a failure, not a short success.
    if (rc != Z_STREAM_END && rc >= 0)
        rc = Z_BUF_ERROR;
    if (rc == Z_STREAM_END)
        rc = Z_OK;
    if (result)
        *result = rc;
    return rc == Z_OK ? out : cByteStream();
}

} // namespace qim
