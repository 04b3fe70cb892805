/*
 * Turns an image file into a cImageData ready for the engine. LoadImageFile first asks for a
 * prefetched result and otherwise calls DecodeImageFile, which picks a reader by extension, merges
 * an optional alpha mask and then puts the channels into the engine's order. ReadPvr, the reader
 * defined here, checks the header against the file's real size and copies out level 0 still
 * compressed.
 */
#include "engine/image_readers.h"

#include <cstring>
#include <exception>
#include <vector>

#include "engine/file_prefetch.h"
#include "engine/file_system.h"

namespace qim {

namespace {

// The legacy PVR header: thirteen little-endian uint32.
const size_t kPvrHeaderSize = 52;
const uint32_t kPvrTag = 0x21525650; // "PVR!"
const uint32_t kPvrTypePvrtc2 = 24;
const uint32_t kPvrTypePvrtc4 = 25;

// Indices of the header's 32-bit words in file order, so entries must not be moved: PVR_TAG is 11,
// at byte 44.
enum PvrField {
    PVR_HEADER_LENGTH,
    PVR_HEIGHT,
    PVR_WIDTH,
    PVR_MIPMAP_COUNT,
    PVR_FLAGS,
    PVR_DATA_LENGTH,
    PVR_BITS_PER_PIXEL,
    PVR_RED_MASK,
    PVR_GREEN_MASK,
    PVR_BLUE_MASK,
    PVR_ALPHA_MASK,
    PVR_TAG,
    PVR_SURFACE_COUNT,
};

// Builds the value byte by byte, whatever the host's byte order or alignment: 50 56 52 21 (hex)
// gives 0x21525650.
uint32_t ReadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

int ReadPvr(cImageData* image, const cPath& path) {
    if (!image)
        return IMAGE_FILE_FAILED;
    cFile file;
    if (file.Open(path, "rb") != FILE_OK)
        return IMAGE_FILE_CANNOT_OPEN;

    uint8_t bytes[kPvrHeaderSize];
    if (file.Read(bytes, 1, kPvrHeaderSize) != kPvrHeaderSize)
        return IMAGE_FILE_UNSUPPORTED;
    uint32_t header[kPvrHeaderSize / 4];
    for (size_t i = 0; i < kPvrHeaderSize / 4; ++i)
        header[i] = ReadLe32(bytes + 4 * i);
    if (header[PVR_TAG] != kPvrTag)
        return IMAGE_FILE_UNSUPPORTED;

    bool alpha = header[PVR_ALPHA_MASK] != 0;
    int format;
    // The low byte of the flags holds the pixel type; the other bits are ignored.
    switch (header[PVR_FLAGS] & 0xFF) {
    case kPvrTypePvrtc2:
        format = alpha ? IMAGE_FORMAT_PVRTC2_RGBA : IMAGE_FORMAT_PVRTC2_RGB;
        break;
    case kPvrTypePvrtc4:
        format = alpha ? IMAGE_FORMAT_PVRTC4_RGBA : IMAGE_FORMAT_PVRTC4_RGB;
        break;
    default:
        return IMAGE_FILE_UNSUPPORTED;
    }

    // The header's size is checked against the bytes the file really holds
    // before anything is allocated.
    uint32_t width = header[PVR_WIDTH];
    uint32_t height = header[PVR_HEIGHT];
    if (width == 0 || height == 0 || width > uint32_t(kMaxImageSide) || height > uint32_t(kMaxImageSide))
        return IMAGE_FILE_UNSUPPORTED;
    size_t levelBytes = ImageDataSize(static_cast<int>(width), static_cast<int>(height), format);
    int64_t fileSize = file.GetSize();
    // The first test keeps the unsigned subtraction from wrapping. A 1000-byte file leaves 948
    // bytes for the level.
    if (fileSize < int64_t(kPvrHeaderSize) || uint64_t(fileSize) - kPvrHeaderSize < levelBytes)
        return IMAGE_FILE_UNSUPPORTED;

    // Read into a separate buffer, so a failed read leaves the caller's image unchanged.
    std::vector<uint8_t> level;
    try {
        level.resize(levelBytes);
    } catch (const std::exception&) {
        return IMAGE_FILE_FAILED;
    }
    // Further mip levels in the file are not read.
    if (file.Read(level.data(), 1, levelBytes) != levelBytes)
        return IMAGE_FILE_UNSUPPORTED;
    file.Close();

    image->Create(format, static_cast<int>(width), static_cast<int>(height), 1);
    uint8_t* target = image->GetLevelData(0);
    // Create gives no level above kMaxLevelBytes, hence the check before copying.
    if (target && image->GetLevelSize(0) == levelBytes)
        std::memcpy(target, level.data(), levelBytes);
    return IMAGE_FILE_OK;
}

int LoadImageFile(cImageData* image, const cPath& path) {
    if (!image)
        return IMAGE_FILE_FAILED;
    int result;
    // A prefetched failure is returned as well, without a second attempt.
    if (TakePrefetchedImage(image, path, result))
        return result;
    return DecodeImageFile(image, path);
}

int DecodeImageFile(cImageData* image, const cPath& path) {
    if (!image)
        return IMAGE_FILE_FAILED;

    const std::string& extension = path.GetExtension();
    int result;
    // Compared exactly and without a dot; "jpeg", for one, is unsupported.
    if (extension == "png")
        result = ReadPng(image, path);
    else if (extension == "jpg")
        result = ReadJpeg(image, path);
    else if (extension == "pvr")
        result = ReadPvr(image, path);
    else
        return IMAGE_FILE_UNSUPPORTED;
    if (result != IMAGE_FILE_OK)
        return result;

    cPath maskPath(path.GetArchive(), path.GetFolder(), path.GetName(), "alpha");
    if (FileExists(maskPath)) {
        cImageData mask;
        // The mask is JPEG data under the extension "alpha", read directly so that it gets no mask
        // or channel swap of its own. If it cannot be read, the picture still loads without it.
        if (ReadJpeg(&mask, maskPath) == IMAGE_FILE_OK)
            image->MergeAlpha(&mask);
    }
    image->SwapRedBlue();
    // Affects only pictures still in R8G8B8; a merged mask has already made the image R8G8B8A8.
    image->ExpandToRGBX();
    return IMAGE_FILE_OK;
}

} // namespace qim
