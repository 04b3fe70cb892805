#include "app/random.h"

int32_t RandomNext(uint32_t& seed, int32_t lo, int32_t hi) {
    // In 64 bits: hi - lo + 1 overflows int32 for the widest ranges.
    int64_t range = static_cast<int64_t>(hi) - static_cast<int64_t>(lo) + 1;
    if (range == 0)
        return lo;
    seed = seed * 69069u + 1u;
    // A signed remainder: for hi < lo - 1 the divisor is negative and the
    // remainder still lies in 0 .. |range| - 1.
    int64_t r = static_cast<int64_t>(seed & 0x7FFFu) % range;
    // Only a reversed range can leave int32 here; it wraps as 32-bit
    // arithmetic would.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(lo) + r));
}
