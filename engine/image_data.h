#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/gfx/no_init_bytes.h"

namespace qim {

// Pixel formats of images and textures. After decoding, the 8-bit colour
// formats hold blue, green, red (then alpha or padding) in memory; the names
// keep the channel order of the source files.
enum ImageFormat : int32_t {
    IMAGE_FORMAT_UNKNOWN = 0,
    IMAGE_FORMAT_L8 = 1,
    IMAGE_FORMAT_L8A8 = 2,
    IMAGE_FORMAT_R5G6B5 = 3,
    IMAGE_FORMAT_R8G8B8 = 4,
    IMAGE_FORMAT_R4G4B4A4 = 5,
    IMAGE_FORMAT_R8G8B8X8 = 6,
    IMAGE_FORMAT_R8G8B8A8 = 7,
    IMAGE_FORMAT_DXT1 = 8,
    IMAGE_FORMAT_DXT3 = 9,
    IMAGE_FORMAT_DXT5 = 10,
    IMAGE_FORMAT_PVRTC2_RGB = 11,
    IMAGE_FORMAT_PVRTC2_RGBA = 12,
    IMAGE_FORMAT_PVRTC4_RGB = 13,
    IMAGE_FORMAT_PVRTC4_RGBA = 14,
    IMAGE_FORMAT_COUNT = 15,
};

// One row of the format table. For the 8-bit formats the channel count is
// also the byte step from one pixel to the next.
struct sImageFormatDesc {
    int32_t iFormat;
    int32_t iBlockCompressed;
    int32_t iChannels;
    int32_t iHasAlpha;
};

extern const sImageFormatDesc g_ImageFormats[IMAGE_FORMAT_COUNT];

// Ids outside the table (negative, or 15 and above) give format 0's row.
const sImageFormatDesc& GetImageFormatDesc(int format);
// "L8", "DXT1", ...; "?" for format 0 and unknown ids.
const char* GetImageFormatName(int format);

// Bytes of one level of that size; 0 for unknown formats. Block formats
// round small levels up to a whole block.
size_t ImageDataSize(int width, int height, int format);
// Levels of a full chain down to 1 x 1 for the larger side.
int MipLevelCount(int width, int height);

// One level's bytes. resize() leaves new bytes undefined: whoever grows a
// buffer writes every byte of it, or uses assign().
typedef plat::tNoInitBytes tPixelBytes;

// The engine's CPU-side image: a format, the size of level 0 and one packed
// byte buffer per level, top row first.
class cImageData {
public:
    // Images whose level 0 would be bigger than this get no levels.
    static constexpr size_t kMaxLevelBytes = size_t(1) << 30;

    // Format 0, 1 x 1, one level of 0 bytes.
    cImageData();
    cImageData(int format, int width, int height, int levelCount);
    ~cImageData();
    cImageData(const cImageData&) = default;
    cImageData& operator=(const cImageData&) = default;
    cImageData(cImageData&&) noexcept = default;
    cImageData& operator=(cImageData&&) noexcept = default;

    // Width or height 0 gives no levels; level count 0 means 1 and a count
    // above 1 is limited to the full chain.
    void Create(int format, int width, int height, int levelCount);
    // The same with the levels' bytes left undefined, for a caller that
    // writes every byte of each level or zeroes it (ZeroLevel).
    void CreateUnfilled(int format, int width, int height, int levelCount);
    void ZeroLevel(int level);
    // One level whose bytes are taken over from the caller (a decoder's
    // buffer), so they are not zeroed and copied again. A buffer of the
    // wrong size is dropped and gives what Create gives.
    void Adopt(int format, int width, int height, tPixelBytes&& level0);
    // Drops the levels; format and size stay.
    void Free();
    // A copy with its own buffers; the caller owns it.
    cImageData* Clone() const;

    int GetFormat() const { return m_Desc.iFormat; }
    const sImageFormatDesc& GetFormatDesc() const { return m_Desc; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetLevelCount() const { return m_iLevelCount; }
    // Bytes of level i from the image's size, whether or not it exists.
    size_t GetLevelSize(int level) const;
    // Null for a level that does not exist or holds no bytes.
    uint8_t* GetLevelData(int level);
    // The level's buffer, to be taken over (swapped) by whoever uploads it
    // last; null for a level that does not exist.
    tPixelBytes* GetLevelBytes(int level);
    const uint8_t* GetLevelData(int level) const;

    // The conversions work on level 0. One that changes the pixel size drops
    // the other levels, whose buffers would no longer fit the format.

    // R8G8B8 only: level 0 becomes R8G8B8X8 with padding 255.
    void ExpandToRGBX();
    // R8G8B8, R8G8B8X8 and R8G8B8A8 only: bytes 0 and 2 of every level-0 pixel.
    void SwapRedBlue();
    // R8G8B8, R8G8B8X8 and R8G8B8A8 only, with an uncompressed mask of the
    // same size: the first byte of each mask pixel becomes the alpha, and
    // the image becomes R8G8B8A8.
    void MergeAlpha(const cImageData* mask);

private:
    void Allocate(int format, int width, int height, int levelCount, bool zeroed);
    void DropUpperLevels();

    sImageFormatDesc m_Desc;
    int32_t m_iWidth;
    int32_t m_iHeight;
    int32_t m_iLevelCount;
    std::vector<tPixelBytes> m_vLevels;
};

} // namespace qim
