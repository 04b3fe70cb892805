// The input is read as a .jpg texture with the same bytes beside it as its
// .alpha mask, then as a JPEG on its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/image_readers.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz_support::cScratch& scratch = fuzz_support::Scratch();
    const qim::cPath path = scratch.Write("input.jpg", data, size);
    scratch.Write("input.alpha", data, size);

    qim::cImageData image;
    int result = qim::ReadJpeg(&image, path);
    Check(result == qim::IMAGE_FILE_OK || result == qim::IMAGE_FILE_FAILED);
    if (result != qim::IMAGE_FILE_OK) {
        // A failure leaves the image as it was.
        Check(image.GetFormat() == qim::IMAGE_FORMAT_UNKNOWN && image.GetWidth() == 1);
        return 0;
    }
    Check(image.GetLevelCount() == 1);
    Check(image.GetWidth() <= qim::kMaxImageSide && image.GetHeight() <= qim::kMaxImageSide);

    qim::cImageData loaded;
    Check(qim::LoadImageFile(&loaded, path) == qim::IMAGE_FILE_OK);
    if (image.GetFormat() == qim::IMAGE_FORMAT_R8G8B8)
        Check(loaded.GetFormat() == qim::IMAGE_FORMAT_R8G8B8A8);
    return 0;
}
