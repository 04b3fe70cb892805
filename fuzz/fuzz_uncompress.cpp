// Inflates outside bytes as the player data reader does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int result = 1;
    qim::cByteStream plain = qim::Uncompress(data, size, &result);
    if (result > 0 || (result != 0 && !plain.IsEmpty()))
        abort();
    if (result == 0) {
        // What came out goes back in and out unchanged.
        qim::cByteStream packed = qim::Compress(plain.GetData().data(), plain.GetSize());
        if (packed.IsEmpty())
            abort();
        int again = 1;
        qim::cByteStream back = qim::Uncompress(packed.GetData().data(), packed.GetSize(), &again);
        if (again != 0 || back.GetData() != plain.GetData())
            abort();
    }
    return 0;
}
