// The input is read as a .pvr texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/image_readers.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz_support::cScratch& scratch = fuzz_support::Scratch();
    const qim::cPath path = scratch.Write("input.pvr", data, size);

    qim::cImageData image;
    int result = qim::LoadImageFile(&image, path);
    Check(result == qim::IMAGE_FILE_OK || result == qim::IMAGE_FILE_UNSUPPORTED);
    if (result != qim::IMAGE_FILE_OK)
        return 0;
    // One level, all of it taken from the file after the 52-byte header.
    Check(image.GetLevelCount() == 1 && image.GetLevelData(0) != nullptr);
    Check(image.GetLevelSize(0) + 52 <= size);
    Check(image.GetFormat() >= qim::IMAGE_FORMAT_PVRTC2_RGB && image.GetFormat() <= qim::IMAGE_FORMAT_PVRTC4_RGBA);
    return 0;
}
