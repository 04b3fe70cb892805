// The input is read as a .png texture; what decodes is written back as a
// PNG and read again, which must give the same pixels upside down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/image_readers.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

namespace {

// Round trips of big pictures only make the run slow.
const size_t kMaxRoundTripBytes = 1u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz_support::cScratch& scratch = fuzz_support::Scratch();
    const qim::cPath path = scratch.Write("input.png", data, size);

    qim::cImageData image;
    if (qim::ReadPng(&image, path) != qim::IMAGE_FILE_OK)
        return 0;
    Check(image.GetLevelCount() == 1);
    Check(image.GetWidth() > 0 && image.GetWidth() <= qim::kMaxImageSide);
    Check(image.GetHeight() > 0 && image.GetHeight() <= qim::kMaxImageSide);
    const uint8_t* pixels = image.GetLevelData(0);
    Check(pixels != nullptr);

    size_t bytes = image.GetLevelSize(0);
    if (bytes <= kMaxRoundTripBytes) {
        const qim::cPath out = scratch.PathOf("output.png");
        Check(qim::WritePng(&image, out) == qim::IMAGE_FILE_OK);
        qim::cImageData back;
        Check(qim::ReadPng(&back, out) == qim::IMAGE_FILE_OK);
        Check(back.GetFormat() == image.GetFormat() && back.GetLevelSize(0) == bytes);
        size_t stride = bytes / static_cast<size_t>(image.GetHeight());
        const uint8_t* backPixels = back.GetLevelData(0);
        for (int y = 0; y < image.GetHeight(); ++y)
            Check(std::memcmp(pixels + stride * static_cast<size_t>(y),
                              backPixels + stride * static_cast<size_t>(image.GetHeight() - 1 - y), stride) == 0);
    }

    // The texture path: channel order and padding.
    qim::cImageData loaded;
    Check(qim::LoadImageFile(&loaded, path) == qim::IMAGE_FILE_OK);
    return 0;
}
