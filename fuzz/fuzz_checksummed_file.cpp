// Reads outside bytes as a checksum-prefixed file, then as the player data
// file (checksummed, compressed) and as a stream of records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/binary_file.h"
#include "engine/compression.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qim::cPath path = fuzz_support::Scratch().Write("file.dat", data, size);

    qim::cByteStream bare;
    int result = qim::ReadBinaryFile(&bare, path, false);
    Check(result == (size == 0 ? 3 : 0));
    Check(bare.GetSize() == (size == 0 ? 0 : size));

    qim::cByteStream payload;
    result = qim::ReadBinaryFile(&payload, path, true);
    if (result == 0) {
        Check(size >= 5 && payload.GetSize() == size - 4);
        uint32_t stored =
            uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
        Check(qim::Crc32(payload.GetData().data(), payload.GetSize()) == stored);
    } else {
        Check(result == 3 || result == 6);
        Check(payload.IsEmpty());
    }

    // The payload of the bare read, as records would read it.
    int code = 0;
    qim::cByteStream plain = qim::Uncompress(bare.GetData().data(), bare.GetSize(), &code);
    Check(code <= 0 && (code == 0 || plain.IsEmpty()));
    while (bare.GetRemaining() > 0) {
        bare.ReadInt();
        bare.ReadString();
    }
    return 0;
}
