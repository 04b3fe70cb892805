/*
 * Holds the pixels of an image as one byte buffer per mip level and converts level 0 between some
 * uncompressed formats. The format number picks a descriptor, and ImageDataSize turns format,
 * width and height into the byte count that allocation, adoption and level sizes share. If Create
 * cannot get its buffers, the image keeps its size and format but has zero levels, so callers have
 * to test the level count or the level pointer. The conversions do nothing when their conditions
 * do not hold.
 */
#include "engine/image_data.h"

#include <algorithm>
#include <exception>

namespace qim {

// Looked up by format number, so the rows have to stay in the order of the enum, as do the names
// below. The third number counts channels, not bytes: R5G6B5 has 3 in two bytes.
const sImageFormatDesc g_ImageFormats[IMAGE_FORMAT_COUNT] = {
    {IMAGE_FORMAT_UNKNOWN, 0, 0, 0},     {IMAGE_FORMAT_L8, 0, 1, 0},         {IMAGE_FORMAT_L8A8, 0, 2, 1},
    {IMAGE_FORMAT_R5G6B5, 0, 3, 0},      {IMAGE_FORMAT_R8G8B8, 0, 3, 0},     {IMAGE_FORMAT_R4G4B4A4, 0, 4, 1},
    {IMAGE_FORMAT_R8G8B8X8, 0, 4, 0},    {IMAGE_FORMAT_R8G8B8A8, 0, 4, 1},   {IMAGE_FORMAT_DXT1, 1, 3, 0},
    {IMAGE_FORMAT_DXT3, 1, 4, 1},        {IMAGE_FORMAT_DXT5, 1, 4, 1},       {IMAGE_FORMAT_PVRTC2_RGB, 1, 3, 0},
    {IMAGE_FORMAT_PVRTC2_RGBA, 1, 4, 1}, {IMAGE_FORMAT_PVRTC4_RGB, 1, 3, 0}, {IMAGE_FORMAT_PVRTC4_RGBA, 1, 4, 1},
};

static_assert(sizeof(sImageFormatDesc) == 16, "the descriptor is four int32");

namespace {

const char* const kFormatNames[IMAGE_FORMAT_COUNT] = {
    "?",    "L8",   "L8A8", "R5G6B5",     "R8G8B8",      "R4G4B4A4",   "R8G8B8X8",    "R8G8B8A8",
    "DXT1", "DXT3", "DXT5", "PVRTC2_RGB", "PVRTC2_RGBA", "PVRTC4_RGB", "PVRTC4_RGBA",
};

// Unknown or out-of-range formats fall back to entry 0, whose data size is 0 bytes.
int KnownFormat(int format) { return format >= 0 && format < IMAGE_FORMAT_COUNT ? format : 0; }

// Counts the halvings down to 1: 5 goes to 2 and then 1, which makes three levels. Sizes below 2
// have one.
int LevelsOf(int size) {
    int levels = 1;
    while (size >= 2) {
        size >>= 1;
        ++levels;
    }
    return levels;
}

bool IsRgbFamily(int format) {
    return format == IMAGE_FORMAT_R8G8B8 || format == IMAGE_FORMAT_R8G8B8X8 || format == IMAGE_FORMAT_R8G8B8A8;
}

} // namespace

const sImageFormatDesc& GetImageFormatDesc(int format) { return g_ImageFormats[KnownFormat(format)]; }

const char* GetImageFormatName(int format) { return kFormatNames[KnownFormat(format)]; }

size_t ImageDataSize(int width, int height, int format) {
    // 64-bit: int32 sizes times four bytes do not fit in 32 bits.
    uint64_t w = static_cast<uint64_t>(std::max(width, 0));
    uint64_t h = static_cast<uint64_t>(std::max(height, 0));
    uint64_t bytes = 0;
    switch (KnownFormat(format)) {
    case IMAGE_FORMAT_L8:
        bytes = w * h;
        break;
    case IMAGE_FORMAT_L8A8:
    case IMAGE_FORMAT_R5G6B5:
    case IMAGE_FORMAT_R4G4B4A4:
        bytes = 2 * w * h;
        break;
    case IMAGE_FORMAT_R8G8B8:
        bytes = 3 * w * h;
        break;
    case IMAGE_FORMAT_R8G8B8X8:
    case IMAGE_FORMAT_R8G8B8A8:
        bytes = 4 * w * h;
        break;
    // DXT stores whole 4 x 4 blocks: a 6 x 5 level holds four of them.
    case IMAGE_FORMAT_DXT1:
        // Rounded up to whole blocks of 8 bytes: 6 by 5 takes 2 * 2 * 8 = 32. At least one block
        // is counted, so even a width of 0 gives bytes and callers have to test for empty sizes
        // themselves.
        bytes = std::max<uint64_t>((w + 3) / 4, 1) * std::max<uint64_t>((h + 3) / 4, 1) * 8;
        break;
    case IMAGE_FORMAT_DXT3:
    case IMAGE_FORMAT_DXT5:
        bytes = std::max<uint64_t>((w + 3) / 4, 1) * std::max<uint64_t>((h + 3) / 4, 1) * 16;
        break;
    case IMAGE_FORMAT_PVRTC2_RGB:
    case IMAGE_FORMAT_PVRTC2_RGBA:
        bytes = std::max<uint64_t>(w, 8) * std::max<uint64_t>(h, 8) * 2 / 8;
        break;
    case IMAGE_FORMAT_PVRTC4_RGB:
    case IMAGE_FORMAT_PVRTC4_RGBA:
        bytes = std::max<uint64_t>(w, 8) * std::max<uint64_t>(h, 8) * 4 / 8;
        break;
    default:
        break;
    }
    return static_cast<size_t>(bytes);
}

// The longer side decides: 8 by 2 has four levels, 8x2, 4x1, 2x1 and 1x1.
int MipLevelCount(int width, int height) { return std::max(LevelsOf(width), LevelsOf(height)); }

// One level without bytes: the level count is 1, yet GetLevelData gives null.
cImageData::cImageData() : m_Desc(g_ImageFormats[0]), m_iWidth(1), m_iHeight(1), m_iLevelCount(1), m_vLevels(1) {}

cImageData::cImageData(int format, int width, int height, int levelCount)
    : m_Desc(g_ImageFormats[0]),
      m_iWidth(0),
      m_iHeight(0),
      m_iLevelCount(0) {
    Create(format, width, height, levelCount);
}

cImageData::~cImageData() { Free(); }

void cImageData::Create(int format, int width, int height, int levelCount) {
    Allocate(format, width, height, levelCount, true);
}

void cImageData::CreateUnfilled(int format, int width, int height, int levelCount) {
    Allocate(format, width, height, levelCount, false);
}

void cImageData::ZeroLevel(int level) {
    if (tPixelBytes* bytes = GetLevelBytes(level))
        std::fill(bytes->begin(), bytes->end(), uint8_t(0));
}

void cImageData::Allocate(int format, int width, int height, int levelCount, bool zeroed) {
    Free();
    m_Desc = GetImageFormatDesc(format);
    m_iWidth = std::max(width, 0);
    m_iHeight = std::max(height, 0);
    if (m_iWidth == 0 || m_iHeight == 0)
        return;
    // A size taken from a damaged file header must not take all memory.
    if (ImageDataSize(m_iWidth, m_iHeight, m_Desc.iFormat) > kMaxLevelBytes)
        return;

    // A request below 1 means one level, and levels beyond the chain down to 1 by 1 are cut off.
    int count = levelCount < 1 ? 1 : levelCount;
    if (count > 1)
        count = std::min(count, MipLevelCount(m_iWidth, m_iHeight));
    try {
        m_vLevels.resize(static_cast<size_t>(count));
        // GetLevelSize reads m_Desc and the image size, so those have to be set before this loop.
        for (int i = 0; i < count; ++i) {
            if (zeroed)
                m_vLevels[static_cast<size_t>(i)].assign(GetLevelSize(i), 0);
            else
                m_vLevels[static_cast<size_t>(i)].resize(GetLevelSize(i));
        }
    } catch (const std::exception&) {
        // m_iLevelCount is still 0 from Free, so dropping the buffers leaves an empty image rather
        // than a half-built one.
        m_vLevels.clear();
        return;
    }
    m_iLevelCount = count;
}

void cImageData::Adopt(int format, int width, int height, tPixelBytes&& level0) {
    const int known = KnownFormat(format);
    const size_t bytes = ImageDataSize(std::max(width, 0), std::max(height, 0), known);
    // The buffer is taken over only when its size matches exactly. Otherwise it is freed before
    // Create runs, so that it and the new zeroed level do not take memory at the same time.
    if (width <= 0 || height <= 0 || bytes == 0 || bytes > kMaxLevelBytes || level0.size() != bytes) {
        tPixelBytes().swap(level0);
        Create(format, width, height, 1);
        return;
    }
    Free();
    m_Desc = GetImageFormatDesc(format);
    m_iWidth = width;
    m_iHeight = height;
    m_vLevels.resize(1);
    // A swap, so the pixels are not copied; level0 is left empty.
    m_vLevels[0].swap(level0);
    m_iLevelCount = 1;
}

void cImageData::Free() {
    // Swapping with a temporary gives the memory back, where clear could keep the capacity. Size
    // and format stay.
    std::vector<tPixelBytes>().swap(m_vLevels);
    m_iLevelCount = 0;
}

cImageData* cImageData::Clone() const {
    // A deep copy that the caller has to delete.
    cImageData* copy = new cImageData();
    copy->m_Desc = m_Desc;
    copy->m_iWidth = m_iWidth;
    copy->m_iHeight = m_iHeight;
    copy->m_iLevelCount = m_iLevelCount;
    copy->m_vLevels = m_vLevels;
    return copy;
}

size_t cImageData::GetLevelSize(int level) const {
    if (level < 0)
        return 0;
    // Shifting an int by 32 or more is undefined. Sides stop at 1: level 2 of 8 by 2 is 2 by 1.
    int shift = std::min(level, 31);
    return ImageDataSize(std::max(m_iWidth >> shift, 1), std::max(m_iHeight >> shift, 1), m_Desc.iFormat);
}

tPixelBytes* cImageData::GetLevelBytes(int level) {
    if (level < 0 || level >= m_iLevelCount || static_cast<size_t>(level) >= m_vLevels.size())
        return nullptr;
    return &m_vLevels[static_cast<size_t>(level)];
}

uint8_t* cImageData::GetLevelData(int level) {
    if (level < 0 || level >= m_iLevelCount)
        return nullptr;
    tPixelBytes& bytes = m_vLevels[static_cast<size_t>(level)];
    return bytes.empty() ? nullptr : bytes.data();
}

const uint8_t* cImageData::GetLevelData(int level) const { return const_cast<cImageData*>(this)->GetLevelData(level); }

void cImageData::DropUpperLevels() {
    // Their buffers keep the old pixel size and would not match the new format.
    if (m_iLevelCount > 1) {
        m_vLevels.resize(1);
        m_iLevelCount = 1;
    }
}

void cImageData::ExpandToRGBX() {
    if (m_Desc.iFormat != IMAGE_FORMAT_R8G8B8 || m_iLevelCount < 1)
        return;
    const tPixelBytes& rgb = m_vLevels[0];
    size_t pixels = static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight);
    if (rgb.size() < pixels * 3)
        return;
    tPixelBytes rgbx;
    // A failed allocation returns with the image untouched, still R8G8B8.
    try {
        rgbx.resize(pixels * 4);
    } catch (const std::exception&) {
        return;
    }
    for (size_t p = 0; p < pixels; ++p) {
        rgbx[p * 4 + 0] = rgb[p * 3 + 0];
        rgbx[p * 4 + 1] = rgb[p * 3 + 1];
        rgbx[p * 4 + 2] = rgb[p * 3 + 2];
        rgbx[p * 4 + 3] = 255;
    }
    m_vLevels[0].swap(rgbx);
    DropUpperLevels();
    m_Desc = g_ImageFormats[IMAGE_FORMAT_R8G8B8X8];
}

void cImageData::SwapRedBlue() {
    if (!IsRgbFamily(m_Desc.iFormat) || m_iLevelCount < 1)
        return;
    tPixelBytes& bytes = m_vLevels[0];
    size_t step = static_cast<size_t>(m_Desc.iChannels);
    // The step is 3 or 4 bytes, so a fourth byte is left alone, and the bound on i + 2 keeps the
    // swap inside the buffer.
    for (size_t i = 0; i + 2 < bytes.size(); i += step)
        std::swap(bytes[i], bytes[i + 2]);
}

void cImageData::MergeAlpha(const cImageData* mask) {
    if (!mask || !IsRgbFamily(m_Desc.iFormat) || m_iLevelCount < 1)
        return;
    if (mask->m_iWidth != m_iWidth || mask->m_iHeight != m_iHeight || mask->m_iLevelCount < 1)
        return;
    // The mask is walked by its channel count, which is a byte step only for
    // uncompressed formats; the walk must stay inside its level 0.
    size_t pixels = static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight);
    size_t maskStep = static_cast<size_t>(mask->m_Desc.iChannels);
    const tPixelBytes& alpha = mask->m_vLevels[0];
    // The last byte read is at (pixels - 1) * maskStep: a 2 by 2 mask with 4 channels needs at
    // least 13 bytes. Zero pixels are ruled out first, since pixels - 1 would wrap around.
    if (mask->m_Desc.iBlockCompressed || maskStep == 0 || pixels == 0 || (pixels - 1) * maskStep >= alpha.size())
        return;

    tPixelBytes& colour = m_vLevels[0];
    // Three-byte pixels need a new buffer to make place for alpha, which is the first byte of each
    // mask pixel.
    if (m_Desc.iFormat == IMAGE_FORMAT_R8G8B8) {
        if (colour.size() < pixels * 3)
            return;
        tPixelBytes rgba;
        try {
            rgba.resize(pixels * 4);
        } catch (const std::exception&) {
            return;
        }
        for (size_t p = 0; p < pixels; ++p) {
            rgba[p * 4 + 0] = colour[p * 3 + 0];
            rgba[p * 4 + 1] = colour[p * 3 + 1];
            rgba[p * 4 + 2] = colour[p * 3 + 2];
            rgba[p * 4 + 3] = alpha[p * maskStep];
        }
        colour.swap(rgba);
        DropUpperLevels();
    } else {
        // Four bytes per pixel are there already, so only the fourth is overwritten in place.
        if (colour.size() < pixels * 4)
            return;
        for (size_t p = 0; p < pixels; ++p)
            colour[p * 4 + 3] = alpha[p * maskStep];
    }
    m_Desc = g_ImageFormats[IMAGE_FORMAT_R8G8B8A8];
}

} // namespace qim
