#include <cstddef>
#include <cstdint>
// filled in by its owner
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
