#pragma once

// Values and records of the drawing device, with the numbers the engine's
// renderer passes (it was written against the Windows device of its time, and
// keeps those numbers in its caches and tests).

#include <cstdint>

struct SDL_Window;

namespace plat {

typedef int32_t HRes;

// Result codes: the facility 0x876 codes of the Windows device, and the two
// generic ones it also returns.
const HRes kOk = 0;
const HRes kErrFail = (HRes)0x80004005;
const HRes kErrOutOfMemory = (HRes)0x8007000E;
const HRes kErrOutOfVideoMemory = (HRes)0x8876017C;
const HRes kErrWrongTextureFormat = (HRes)0x88760818;
const HRes kErrDriverInternal = (HRes)0x88760827;
const HRes kErrNotFound = (HRes)0x88760866;
const HRes kErrDeviceLost = (HRes)0x88760868;
const HRes kErrDeviceNotReset = (HRes)0x88760869;
const HRes kErrNotAvailable = (HRes)0x8876086A;
const HRes kErrInvalidDevice = (HRes)0x8876086B;
const HRes kErrInvalidCall = (HRes)0x8876086C;

inline bool Failed(HRes r) { return r < 0; }

// The version the engine asks for when it creates the device object.
const uint32_t kGfxSdkVersion = 220;
const uint32_t kDefaultAdapter = 0;

enum DevType : uint32_t { DEVTYPE_HAL = 1, DEVTYPE_REF = 2, DEVTYPE_SW = 3 };

// Device creation: the three vertex-processing choices (our three attempts).
enum CreateFlags : uint32_t {
    CREATE_FPU_PRESERVE = 0x02,
    CREATE_MULTITHREADED = 0x04,
    CREATE_PUREDEVICE = 0x10,
    CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
    CREATE_MIXED_VERTEXPROCESSING = 0x80,
};

constexpr uint32_t MakeFourCC(char a, char b, char c, char d) {
    return (uint32_t)(uint8_t)a | ((uint32_t)(uint8_t)b << 8) | ((uint32_t)(uint8_t)c << 16) |
           ((uint32_t)(uint8_t)d << 24);
}

enum Format : uint32_t {
    FMT_UNKNOWN = 0,
    FMT_R8G8B8 = 20,
    FMT_A8R8G8B8 = 21,
    FMT_X8R8G8B8 = 22,
    FMT_R5G6B5 = 23,
    FMT_X1R5G5B5 = 24,
    FMT_A1R5G5B5 = 25,
    FMT_A4R4G4B4 = 26,
    FMT_A8 = 28,
    FMT_L8 = 50,
    FMT_A8L8 = 51,
    FMT_D16_LOCKABLE = 70,
    FMT_D32 = 71,
    FMT_D24S8 = 75,
    FMT_D24X8 = 77,
    FMT_D16 = 80,
    FMT_DXT1 = MakeFourCC('D', 'X', 'T', '1'),
    FMT_DXT3 = MakeFourCC('D', 'X', 'T', '3'),
    FMT_DXT5 = MakeFourCC('D', 'X', 'T', '5'),
};

enum Pool : uint32_t { POOL_DEFAULT = 0, POOL_MANAGED = 1, POOL_SYSTEMMEM = 2, POOL_SCRATCH = 3 };

enum Usage : uint32_t { USAGE_RENDERTARGET = 0x1, USAGE_DEPTHSTENCIL = 0x2 };

enum ResourceType : uint32_t { RTYPE_SURFACE = 1, RTYPE_VOLUME = 2, RTYPE_TEXTURE = 3 };

enum SwapEffect : uint32_t {
    SWAPEFFECT_DISCARD = 1,
    SWAPEFFECT_FLIP = 2,
    SWAPEFFECT_COPY = 3,
    SWAPEFFECT_COPY_VSYNC = 4,
};

enum MultiSample : uint32_t { MULTISAMPLE_NONE = 0 };

enum PresentInterval : uint32_t { PRESENT_INTERVAL_DEFAULT = 0, PRESENT_INTERVAL_IMMEDIATE = 0x80000000u };

// Render states (only the ones a device here understands; any other number
// up to 255 is stored and read back but changes nothing).
enum RenderStateType : uint32_t {
    RS_ZENABLE = 7,
    RS_FILLMODE = 8,
    RS_SHADEMODE = 9,
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_LASTPIXEL = 16,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,
    RS_ZFUNC = 23,
    RS_ALPHAREF = 24,
    RS_ALPHAFUNC = 25,
    RS_DITHERENABLE = 26,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_SPECULARENABLE = 29,
    RS_STENCILENABLE = 52,
    RS_TEXTUREFACTOR = 60,
    RS_CLIPPING = 136,
    RS_LIGHTING = 137,
    RS_AMBIENT = 139,
    RS_COLORVERTEX = 141,
    RS_DIFFUSEMATERIALSOURCE = 145,
    RS_SPECULARMATERIALSOURCE = 146,
    RS_AMBIENTMATERIALSOURCE = 147,
    RS_EMISSIVEMATERIALSOURCE = 148,
    RS_COLORWRITEENABLE = 168,
    RS_BLENDOP = 171,
};
const uint32_t kRenderStateCount = 256;

enum Cull : uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum FillMode : uint32_t { FILL_POINT = 1, FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum ShadeMode : uint32_t { SHADE_FLAT = 1, SHADE_GOURAUD = 2 };
enum MaterialColorSource : uint32_t { MCS_MATERIAL = 0, MCS_COLOR1 = 1, MCS_COLOR2 = 2 };

enum Cmp : uint32_t {
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};

enum Blend : uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
};

enum BlendOp : uint32_t {
    BLENDOP_ADD = 1,
    BLENDOP_SUBTRACT = 2,
    BLENDOP_REVSUBTRACT = 3,
    BLENDOP_MIN = 4,
    BLENDOP_MAX = 5,
};

// Texture stage states.
enum TextureStageStateType : uint32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
    TSS_TEXCOORDINDEX = 11,
    TSS_ADDRESSU = 13,
    TSS_ADDRESSV = 14,
    TSS_BORDERCOLOR = 15,
    TSS_MAGFILTER = 16,
    TSS_MINFILTER = 17,
    TSS_MIPFILTER = 18,
    TSS_MIPMAPLODBIAS = 19,
    TSS_MAXMIPLEVEL = 20,
    TSS_MAXANISOTROPY = 21,
    TSS_TEXTURETRANSFORMFLAGS = 24,
    TSS_ADDRESSW = 25,
    TSS_COLORARG0 = 26,
    TSS_ALPHAARG0 = 27,
    TSS_RESULTARG = 28,
};
const uint32_t kTextureStageStateCount = 32;
const uint32_t kStageCount = 8;

enum TextureOp : uint32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
};

// Texture arguments and their modifier bits.
enum TextureArg : uint32_t {
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
    TA_SPECULAR = 4,
    TA_TEMP = 5,
    TA_SELECTMASK = 0x0F,
    TA_COMPLEMENT = 0x10,
    TA_ALPHAREPLICATE = 0x20,
};

enum TextureAddress : uint32_t {
    TADDRESS_WRAP = 1,
    TADDRESS_MIRROR = 2,
    TADDRESS_CLAMP = 3,
    TADDRESS_BORDER = 4,
};

enum TextureFilterType : uint32_t {
    TEXF_NONE = 0,
    TEXF_POINT = 1,
    TEXF_LINEAR = 2,
    TEXF_ANISOTROPIC = 3,
};

enum TextureTransformFlags : uint32_t {
    TTFF_DISABLE = 0,
    TTFF_COUNT1 = 1,
    TTFF_COUNT2 = 2,
    TTFF_COUNT3 = 3,
    TTFF_COUNT4 = 4,
    TTFF_PROJECTED = 256,
};

enum TransformStateType : uint32_t {
    TS_VIEW = 2,
    TS_PROJECTION = 3,
    TS_TEXTURE0 = 16,
    TS_TEXTURE7 = 23,
    TS_WORLD = 256,
};

enum PrimitiveType : uint32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
};

// Flexible vertex format bits.
enum Fvf : uint32_t {
    FVF_XYZ = 0x002,
    FVF_XYZRHW = 0x004,
    FVF_POSITION_MASK = 0x00E,
    FVF_NORMAL = 0x010,
    FVF_PSIZE = 0x020,
    FVF_DIFFUSE = 0x040,
    FVF_SPECULAR = 0x080,
    FVF_TEXCOUNT_MASK = 0xF00,
    FVF_TEXCOUNT_SHIFT = 8,
    FVF_TEX1 = 0x100,
};
// Coordinate count of texture set i inside an FVF: two bits at 16 + 2i.
constexpr uint32_t FvfTexCoordSize1(int set) { return 3u << (set * 2 + 16); }
constexpr uint32_t FvfTexCoordSize3(int set) { return 1u << (set * 2 + 16); }
constexpr uint32_t FvfTexCoordSize4(int set) { return 2u << (set * 2 + 16); }

enum ClearFlags : uint32_t { CLEAR_TARGET = 1, CLEAR_ZBUFFER = 2, CLEAR_STENCIL = 4 };

enum LockFlags : uint32_t {
    LOCK_READONLY = 0x0010,
    LOCK_NOOVERWRITE = 0x1000,
    LOCK_DISCARD = 0x2000,
    LOCK_NOSYSLOCK = 0x0800,
    LOCK_NO_DIRTY_UPDATE = 0x8000,
};

// Records.

struct Rect {
    int32_t left, top, right, bottom;
};

// A 4x4 row-vector matrix: a point is multiplied from the left, the
// translation sits in the last row.
struct Matrix {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
};

inline Matrix IdentityMatrix() {
    Matrix r{};
    r._11 = r._22 = r._33 = r._44 = 1.0f;
    return r;
}

// a x b in the row-vector sense: a is applied first.
inline Matrix MultiplyMatrix(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Y counts from the top of the back buffer.
struct Viewport {
    uint32_t X, Y, Width, Height;
    float MinZ, MaxZ;
};

struct ColorValue {
    float r, g, b, a;
};

struct Material {
    ColorValue Diffuse, Ambient, Specular, Emissive;
    float Power;
};

struct DisplayMode {
    uint32_t Width, Height, RefreshRate;
    uint32_t Format;
};

struct PresentParams {
    uint32_t BackBufferWidth;  // 0: the client width of the device window
    uint32_t BackBufferHeight; // 0: the client height
    uint32_t BackBufferFormat;
    uint32_t BackBufferCount;
    uint32_t MultiSampleType;
    uint32_t SwapEffect;
    SDL_Window* hDeviceWindow; // null: the focus window given at creation
    int32_t Windowed;
    int32_t EnableAutoDepthStencil;
    uint32_t AutoDepthStencilFormat;
    uint32_t Flags;
    uint32_t FullScreen_RefreshRateInHz;
    uint32_t FullScreen_PresentationInterval;
};

// A windowed device on one A8R8G8B8 back buffer with the copy swap effect,
// as the engine makes it, for the benchmarks and tests that make their own.
inline PresentParams WindowedPresentParams(SDL_Window* window) {
    PresentParams pp{};
    pp.BackBufferFormat = FMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = SWAPEFFECT_COPY;
    pp.hDeviceWindow = window;
    pp.Windowed = 1;
    return pp;
}

struct LockedRect {
    int32_t Pitch;
    void* pBits;
};

struct SurfaceDesc {
    uint32_t Format;
    uint32_t Type;
    uint32_t Usage;
    uint32_t Pool;
    uint32_t Size;
    uint32_t MultiSampleType;
    uint32_t Width, Height;
};

// The few capabilities anybody reads.
struct DeviceCaps {
    uint32_t DeviceType;
    uint32_t AdapterOrdinal;
    uint32_t Caps2;
    uint32_t PresentationIntervals;
    uint32_t MaxTextureWidth, MaxTextureHeight;
    uint32_t MaxTextureBlendStages;
    uint32_t MaxSimultaneousTextures;
    uint32_t MaxPrimitiveCount;
    uint32_t MaxVertexIndex;
    uint32_t MaxStreamStride;
};

// Byte layout helpers shared by every backend.

// Bytes a pixel of the format takes, 0 for block formats and unknown ones.
int FormatBytesPerPixel(uint32_t format);
bool IsBlockFormat(uint32_t format);
// Whether textures of the format can be created.
bool IsTextureFormat(uint32_t format);
// The packed row pitch and byte size of a w x h level.
int FormatPitch(uint32_t format, int width);
int FormatLevelSize(uint32_t format, int width, int height);
// Levels of a whole mip chain down to 1x1.
int FullMipCount(int width, int height);
// The size of the FVF's vertex in bytes; 0 for a format without a position.
int FvfVertexSize(uint32_t fvf);
// Where a vertex of the FVF keeps what drawing reads.
struct sVertexLayout {
    bool m_bPre = false; // pre-transformed (x, y, z, rhw)
    int m_iColor = -1;   // byte offset of the diffuse colour, -1 without
    int m_iTex = -1;     // byte offset of the stage's coordinates, -1 without
    int m_iTexComponents = 0;
};
// The layout with the coordinate set the stage's index names.
sVertexLayout FvfLayout(uint32_t fvf, uint32_t texCoordIndex);

} // namespace plat
