#pragma once

#include "engine/image_data.h"
#include "engine/path.h"

namespace qim {

// Results of the image readers and of WritePng.
enum ImageFileResult {
    IMAGE_FILE_OK = 0,
    IMAGE_FILE_CANNOT_OPEN = 2,
    IMAGE_FILE_UNSUPPORTED = 3, // unknown extension, not a PNG, not a supported PVR
    IMAGE_FILE_FAILED = 4,      // no image, set-up or decoding failure
    IMAGE_FILE_CANNOT_CREATE = 5,
};

// Images wider or taller than this are refused before anything is allocated.
constexpr int kMaxImageSide = 16384;

// Reads a .png, .jpg or .pvr file (the extension decides, case-sensitive).
// A JPEG mask named like the file with the extension "alpha" becomes the
// alpha of an image of the same size. Colour formats come out in blue,
// green, red order, and R8G8B8 becomes R8G8B8X8. On failure the image is
// left as it was.
int LoadImageFile(cImageData* image, const cPath& path);
// The same, always from the file: never a prefetched picture.
int DecodeImageFile(cImageData* image, const cPath& path);

// The decoders: one level, rows top first, channels in the file's order.
int ReadPng(cImageData* image, const cPath& path);
int ReadJpeg(cImageData* image, const cPath& path);
int ReadPvr(cImageData* image, const cPath& path);

// Writes level 0 of an L8, L8A8, R8G8B8 or R8G8B8A8 image as an 8-bit PNG,
// last row first, so that a bottom-up read-back becomes an upright picture.
int WritePng(const cImageData* image, const cPath& path);

} // namespace qim
