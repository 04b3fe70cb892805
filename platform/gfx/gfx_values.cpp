/*
 * Turns format codes into byte counts: the size of a pixel, a row, a mip level or a vertex, and
 * where a vertex keeps its colour and texture coordinates. Block formats have no size per pixel,
 * so FormatBytesPerPixel gives 0 for them and the pitch and level functions test IsBlockFormat
 * first. FvfVertexSize and FvfLayout walk the vertex fields in the same order and must be changed
 * together.
 */
#include "platform/gfx/gfx_values.h"

namespace plat {

int FormatBytesPerPixel(uint32_t format) {
    switch (format) {
    case FMT_A8R8G8B8:
    case FMT_X8R8G8B8:
    case FMT_D32:
    case FMT_D24S8:
    case FMT_D24X8:
        return 4;
    case FMT_R8G8B8:
        return 3;
    case FMT_R5G6B5:
    case FMT_X1R5G5B5:
    case FMT_A1R5G5B5:
    case FMT_A4R4G4B4:
    case FMT_A8L8:
    case FMT_D16:
    case FMT_D16_LOCKABLE:
        return 2;
    case FMT_L8:
    case FMT_A8:
        return 1;
    default:
        return 0;
    }
}

bool IsBlockFormat(uint32_t format) { return format == FMT_DXT1 || format == FMT_DXT3 || format == FMT_DXT5; }

// Narrower than the formats with a known size: FMT_A4R4G4B4 has two bytes per pixel but is not
// accepted here.
bool IsTextureFormat(uint32_t format) {
    switch (format) {
    case FMT_A8R8G8B8:
    case FMT_X8R8G8B8:
    case FMT_R5G6B5:
    case FMT_L8:
    case FMT_A8L8:
    case FMT_DXT1:
    case FMT_DXT3:
    case FMT_DXT5:
        return true;
    default:
        return false;
    }
}

// For block formats this is the size of a row of 4x4 blocks, rounded up: a DXT1 width of 5 takes 2
// blocks of 8 bytes, so 16.
int FormatPitch(uint32_t format, int width) {
    if (IsBlockFormat(format))
        return ((width + 3) / 4) * (format == FMT_DXT1 ? 8 : 16);
    return width * FormatBytesPerPixel(format);
}

int FormatLevelSize(uint32_t format, int width, int height) {
    if (IsBlockFormat(format))
        return FormatPitch(format, width) * ((height + 3) / 4);
    return FormatPitch(format, width) * height;
}

// Each side halves, rounding down, and stays at 1: 8x2, 4x1, 2x1, 1x1 gives 4.
int FullMipCount(int width, int height) {
    int n = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++n;
    }
    return n;
}

int FvfVertexSize(uint32_t fvf) {
    int size = 0;
    switch (fvf & FVF_POSITION_MASK) {
    case FVF_XYZ:
        size = 12;
        break;
    case FVF_XYZRHW:
        size = 16;
        break;
    default:
        return 0;
    }
    if (fvf & FVF_NORMAL)
        size += 12;
    if (fvf & FVF_PSIZE)
        size += 4;
    if (fvf & FVF_DIFFUSE)
        size += 4;
    if (fvf & FVF_SPECULAR)
        size += 4;
    int sets = (int)((fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT);
    // Each set has a two-bit code from bit 16 up, and code 0 means two floats. FVF_XYZ with
    // diffuse and one such set is 12 + 4 + 8 = 24 bytes.
    for (int i = 0; i < sets && i < 8; ++i) {
        static const int kComponents[4] = {2, 3, 4, 1};
        size += 4 * kComponents[(fvf >> (16 + 2 * i)) & 3];
    }
    return size;
}

sVertexLayout FvfLayout(uint32_t fvf, uint32_t texCoordIndex) {
    sVertexLayout l;
    l.m_bPre = (fvf & FVF_POSITION_MASK) == FVF_XYZRHW;
    int offset = l.m_bPre ? 16 : 12;
    if (fvf & FVF_NORMAL)
        offset += 12;
    if (fvf & FVF_PSIZE)
        offset += 4;
    if (fvf & FVF_DIFFUSE) {
        l.m_iColor = offset;
        offset += 4;
    }
    if (fvf & FVF_SPECULAR)
        offset += 4;
    int sets = (int)((fvf & FVF_TEXCOUNT_MASK) >> FVF_TEXCOUNT_SHIFT);
    // Only the low 16 bits hold the set's index. If the vertex has no such set, the texture fields
    // keep their defaults.
    int wanted = (int)(texCoordIndex & 0xFFFF);
    for (int i = 0; i < sets && i < 8; ++i) {
        static const int kComponents[4] = {2, 3, 4, 1};
        int n = kComponents[(fvf >> (16 + 2 * i)) & 3];
        if (i == wanted) {
            l.m_iTex = offset;
            l.m_iTexComponents = n;
        }
        offset += 4 * n;
    }
    return l;
}

} // namespace plat
