/*
 * Checks packing and unpacking of memory blocks against zlib itself. Inputs come from two
 * generators, one hard to compress and one repetitive, and the reference output comes from zlib's
 * one-call function. The first test demands identical packed bytes and a clean way back; the
 * others feed in damaged, shortened, empty or overlong blocks. A failed call gives an empty
 * stream, and the reason arrives through the result pointer.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/compression.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Repeatable pseudo-random bytes; the same seed gives the same block on each run.
Bytes Noise(size_t size, uint32_t seed) {
    Bytes out(size);
    for (uint8_t& b : out) {
        seed = seed * 69069u + 1u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}

// Repeats one line and stops at exactly the requested size, in the middle of the line if need be,
// so the sizes around a chunk boundary are exact.
Bytes Text(size_t size) {
    const std::string line = "{\"level\": 612, \"stars\": 3, \"time\": 181.5, \"name\": \"Harbour\"},\n";
    Bytes out;
    while (out.size() < size)
        out.push_back(static_cast<uint8_t>(line[out.size() % line.size()]));
    return out;
}

// compressBound gives the worst-case size. compress2 then writes the real length back into size,
// and the unused tail is cut off.
Bytes Compress2(const Bytes& in) {
    uLongf size = compressBound(in.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, in.data(), in.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

TEST(CompressionTest, RoundTripsAndMatchesZlibAtLevel9) {
    struct sCase {
        const char* what;
        Bytes data;
    };
    // The sizes 16383, 16384 and 16385 lie on both sides of the 16384 byte chunk. An exact
    // multiple is the delicate one, since the stream still has to be finished when no input is
    // left.
    const sCase cases[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"just under a chunk", Text(16383)},
        {"one full chunk, then an empty final one", Text(16384)},
        {"a chunk and a byte", Text(16385)},
        {"incompressible", Noise(70000, 5)},
        {"many chunks of text", Text(300000)},
    };
    for (const sCase& c : cases) {
        qim::cByteStream packed = qim::Compress(c.data.data(), c.data.size());
        ASSERT_FALSE(packed.IsEmpty()) << c.what;
        // One zlib stream as deflate makes it, whatever the chunking.
        EXPECT_EQ(packed.GetData(), Compress2(c.data)) << c.what;

        // Starts at a value other than 0, so a success that never writes the result would be
        // noticed.
        int result = 1;
        qim::cByteStream plain = qim::Uncompress(packed.GetData().data(), packed.GetSize(), &result);
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_EQ(plain.GetData(), c.data) << c.what;
        EXPECT_EQ(plain.GetReadPos(), 0) << c.what;
    }
}

TEST(CompressionTest, DamagedOrIncompleteBlocksFailWithNothing) {
    const Bytes data = Text(50000);
    const Bytes packed = Compress2(data);

    Bytes badTrailer = packed;
    // The last byte belongs to the Adler-32 value at the end of a zlib stream, so the data unpacks
    // in full and only the final comparison fails.
    badTrailer.back() ^= 0xFF;
    Bytes badHeader = packed;
    // The low four bits of the first byte name the method, and 8 is deflate. With 9 there the
    // header is refused before any data is read.
    badHeader[0] = 0x79;

    // A stream that needs a preset dictionary.
    Bytes withDict(256);
    {
        z_stream zs;
        std::memset(&zs, 0, sizeof(zs));
        ASSERT_EQ(deflateInit(&zs, 9), Z_OK);
        const char dict[] = "level stars time";
        // The dictionary has to be set before the first deflate call, since the header records
        // that one is needed.
        deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(dict), sizeof(dict) - 1);
        const char text[] = "level stars";
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text));
        zs.avail_in = sizeof(text) - 1;
        zs.next_out = withDict.data();
        zs.avail_out = static_cast<uInt>(withDict.size());
        ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
        // avail_out is the space left over, so this keeps just the bytes written.
        withDict.resize(withDict.size() - zs.avail_out);
        deflateEnd(&zs);
    }

    struct sCase {
        const char* what;
        Bytes input;
        int result;
    };
    // Input that ends too early gives Z_BUF_ERROR and input that contradicts itself gives
    // Z_DATA_ERROR. zlib reports a needed dictionary with a positive code of its own; here it has
    // to arrive as Z_DATA_ERROR.
    const sCase cases[] = {
        {"cut in half", Bytes(packed.begin(), packed.begin() + packed.size() / 2), Z_BUF_ERROR},
        {"trailer missing", Bytes(packed.begin(), packed.end() - 4), Z_BUF_ERROR},
        {"empty input", {}, Z_BUF_ERROR},
        {"wrong check value", badTrailer, Z_DATA_ERROR},
        {"wrong header", badHeader, Z_DATA_ERROR},
        {"random bytes", Noise(4000, 11), Z_DATA_ERROR},
        {"preset dictionary", withDict, Z_DATA_ERROR},
    };
    for (const sCase& c : cases) {
        // Starts at the success value, so an error that is not reported would fail the comparison.
        int result = 0;
        qim::cByteStream plain = qim::Uncompress(c.input.data(), c.input.size(), &result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_TRUE(plain.IsEmpty()) << c.what;
    }

    int result = 0;
    // A null pointer counts as empty input even when the size says 100, so nothing is read through
    // it.
    EXPECT_TRUE(qim::Uncompress(nullptr, 100, &result).IsEmpty());
    EXPECT_EQ(result, Z_BUF_ERROR);
    // No bytes to compress is a failure, never an empty block to store.
    EXPECT_TRUE(qim::Compress(nullptr, 100).IsEmpty());
}

TEST(CompressionTest, BytesAfterTheStreamAreIgnored) {
    const Bytes data = Text(1000);
    Bytes packed = Compress2(data);
    packed.insert(packed.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    // Unpacking stops where the stream says it ends and leaves the four extra bytes alone. The
    // null result pointer shows that callers may leave the code out.
    qim::cByteStream plain = qim::Uncompress(packed.data(), packed.size(), nullptr);
    EXPECT_EQ(plain.GetData(), data);
}

} // namespace
