/*
 * Turns vertex lists into screen-space primitives, sorts them into tiles and draws the tiles
 * through a table of pixel kernels. After Resize, a frame is built by AddState, AddTriangles and
 * AddClear and then drawn by Finish, which also forgets its states and primitives. Set-up fills
 * chunks whose order is the drawing order, so large batches can be split among workers. FinishTile
 * hashes what would show in a tile and leaves the pixels alone if they already hold that result.
 * Pixels, tile fingerprints and changed flags last from one Finish to the next, until Resize
 * starts afresh.
 */
#include "platform/gfx/soft/soft_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace soft {

namespace {

// Positions beyond this band around the back buffer are clipped first, which
// keeps the fixed-point edge arithmetic in range.
const float kGuardMin = -8192.0f;
// Inside the band an edge spans at most 24576 pixels, which is 393216 sixteenths and below 2^19. A
// product of two such differences stays below 2^38, too big for 32 bits but easy for the int64_t
// used in Triangle and Rectangle.
const float kGuardMax = 16384.0f;

// A transformed vertex: pixel position (centres at whole numbers), depth,
// texel coordinates and colour.
struct cVtx {
    // When ok is false the later fields may not have been set, so ok has to be tested before
    // anything else is read.
    float x, y, z;
    float s, t;
    uint32_t color;
    bool ok;
};

// Byte i counts from the low end: 0 is blue, 1 green, 2 red and 3 alpha.
double Channel(uint32_t c, int i) { return (double)((c >> (8 * i)) & 0xFF); }

// Fits a + dx*x + dy*y through three points by Cramer's rule and stores its value at (ox, oy) as
// the constant. With corners (0,0), (16,0), (0,16) and values 0, 8, 0, d is 256, dx is 0.5, dy is
// 0, and the constant at ox = 4 is 2. The points must not lie on one line, since d is the divisor.
cPlane MakePlane(const double x[3], const double y[3], const double a[3], int ox, int oy) {
    double d = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    double dx = ((a[1] - a[0]) * (y[2] - y[0]) - (a[2] - a[0]) * (y[1] - y[0])) / d;
    double dy = ((a[2] - a[0]) * (x[1] - x[0]) - (a[1] - a[0]) * (x[2] - x[0])) / d;
    double c = a[0] + dx * (ox - x[0]) + dy * (oy - y[0]);
    return cPlane{(float)dx, (float)dy, (float)c};
}

// The same plane as MakePlane, but kept in double to the end, so that Rectangle can compare a
// predicted corner without the rounding to float.
double PlaneAt(const double x[3], const double y[3], const double a[3], double px, double py) {
    double d = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    double dx = ((a[1] - a[0]) * (y[2] - y[0]) - (a[2] - a[0]) * (y[1] - y[0])) / d;
    double dy = ((a[2] - a[0]) * (x[1] - x[0]) - (a[1] - a[0]) * (x[2] - x[0])) / d;
    return a[0] + dx * (px - x[0]) + dy * (py - y[0]);
}

// Corner of triangle i of a strip or fan in its vertex list.
int ListIndexOf(uint32_t type, int triangle, int corner) {
    // Triangle 1 of a strip reads vertices 2, 1, 3 and triangle 2 reads 2, 3, 4. Triangle 2 of a
    // fan reads 0, 3, 4.
    if (type == PT_TRIANGLESTRIP) {
        // Odd triangles swap two corners so that every one keeps its winding.
        if (triangle & 1)
            return triangle + (corner == 0 ? 1 : corner == 1 ? 0 : 2);
        return triangle + corner;
    }
    if (type == PT_TRIANGLEFAN)
        return corner == 0 ? 0 : triangle + corner;
    return triangle * 3 + corner;
}

// Rounds to the nearest sixteenth of a pixel. The floor matters left of and above the origin:
// -0.04 becomes -0.64 + 0.5 = -0.14 and gives -1, where a plain cast would give 0.
int32_t Snap(float v) { return (int32_t)std::floor(v * 16.0f + 0.5f); }

// Pixel centres at or after a fixed-point coordinate.
int32_t CeilPixel(int32_t fixed) { return (fixed + 15) >> 4; }

uint8_t ToByte(float v) {
    v = v * 255.0f + 0.5f;
    return (uint8_t)(v <= 0.0f ? 0.0f : v >= 255.0f ? 255.0f : v);
}

// Reads one vertex and brings it to the form the set-up works on. The position must be three
// floats at the start of the vertex; diffuse and texture coordinates are found by offset, and a
// negative offset means the vertex has none, leaving white and (0, 0).
cVtx Fetch(const cVertexInput& in, int index) {
    const uint8_t* v = in.m_pData + (size_t)index * in.m_uStride;
    float p[3];
    std::memcpy(p, v, sizeof(p));
    cVtx o;
    o.ok = true;
    if (in.m_bPreTransformed) {
        o.x = p[0];
        o.y = p[1];
        o.z = p[2];
    } else {
        const Matrix& m = in.m_Transform;
        float cx = ((p[0] * m._11 + p[1] * m._21) + p[2] * m._31) + m._41;
        float cy = ((p[0] * m._12 + p[1] * m._22) + p[2] * m._32) + m._42;
        float cz = ((p[0] * m._13 + p[1] * m._23) + p[2] * m._33) + m._43;
        float cw = ((p[0] * m._14 + p[1] * m._24) + p[2] * m._34) + m._44;
        // Triangles reaching behind the eye are dropped, not clipped: every
        // projection the engine sets is orthographic.
        if (!(cw > 0.0f)) {
            // The negated comparison also catches a NaN, which would pass a test for cw <= 0.
            o.ok = false;
            return o;
        }
        float iw = 1.0f / cw;
        float nx = cx * iw, ny = cy * iw, nz = cz * iw;
        o.x = in.m_fVpX + (nx + 1.0f) * in.m_fVpHalfW;
        // Clip space y points up and screen y points down, hence 1 - ny: ny = 1 lands on the
        // viewport's top edge and ny = -1 on its bottom edge.
        o.y = in.m_fVpY + (1.0f - ny) * in.m_fVpHalfH;
        o.z = in.m_fVpMinZ + nz * (in.m_fVpMaxZ - in.m_fVpMinZ);
    }
    // Snap later converts these to integers, which is undefined for infinities and NaN. Depth is
    // not tested here because it is only ever compared.
    if (!(std::isfinite(o.x) && std::isfinite(o.y))) {
        o.ok = false;
        return o;
    }
    uint32_t color = 0xFFFFFFFFu;
    if (in.m_iDiffuse >= 0)
        std::memcpy(&color, v + in.m_iDiffuse, 4);
    // With lighting on, the lit colour replaces the vertex colour entirely; only the alpha may
    // still come from the vertex.
    if (in.m_bLighting) {
        uint32_t a = in.m_bLitAlphaFromVertex ? color >> 24 : ToByte(in.m_fLitAlpha);
        color = (a << 24) | ((uint32_t)ToByte(in.m_aLitColor[0]) << 16) | ((uint32_t)ToByte(in.m_aLitColor[1]) << 8) |
                ToByte(in.m_aLitColor[2]);
    }
    o.color = color;
    float uv[2] = {0.0f, 0.0f};
    if (in.m_iTex >= 0)
        std::memcpy(uv, v + in.m_iTex, in.m_iTexComponents >= 2 ? 8 : 4);
    // Runs before the scaling to texels, so the matrix works on normalised coordinates and its
    // last row is an offset in whole textures.
    if (in.m_bTexTransform) {
        float u = (uv[0] * in.m_aTex[0] + uv[1] * in.m_aTex[2]) + in.m_aTex[4];
        float w = (uv[0] * in.m_aTex[1] + uv[1] * in.m_aTex[3]) + in.m_aTex[5];
        uv[0] = u;
        uv[1] = w;
    }
    o.s = uv[0] * in.m_fTexWidth;
    o.t = uv[1] * in.m_fTexHeight;
    return o;
}

bool InGuard(const cVtx& v) { return v.x >= kGuardMin && v.x <= kGuardMax && v.y >= kGuardMin && v.y <= kGuardMax; }

// A vertex during clipping, with the colour as numbers.
struct cClipVtx {
    // Double precision keeps the error small when one triangle is cut by several planes in turn.
    double x, y, z, s, t, c[4];
};

cClipVtx ToClip(const cVtx& v) {
    cClipVtx o{v.x, v.y, v.z, v.s, v.t, {}};
    for (int i = 0; i < 4; ++i)
        o.c[i] = Channel(v.color, i);
    return o;
}

cVtx FromClip(const cClipVtx& v) {
    cVtx o;
    o.x = (float)v.x;
    o.y = (float)v.y;
    o.z = (float)v.z;
    o.s = (float)v.s;
    o.t = (float)v.t;
    o.color = 0;
    for (int i = 0; i < 4; ++i) {
        // Rounds to the nearest level and clamps, so 127.5 becomes 128 and a tiny overshoot from
        // interpolation cannot spill into the next channel's bits.
        double c = std::floor(v.c[i] + 0.5);
        o.color |= (uint32_t)(c < 0 ? 0 : c > 255 ? 255 : c) << (8 * i);
    }
    o.ok = true;
    return o;
}

// Each field's bytes in turn, so that padding never reaches a fingerprint.
struct cPacker {
    // Put does not check for room. Two ids take 16 bytes, the state's fields at most 64 and the
    // extra counter 8, so 88 is the most StateDigest can write; a larger state needs a larger
    // buffer.
    uint8_t m_aBytes[96];
    size_t m_uSize = 0;
    template <typename T>
    void Put(const T& v) {
        std::memcpy(m_aBytes + m_uSize, &v, sizeof(v));
        m_uSize += sizeof(v);
    }
};

// A new field of these records changes pixels, so it must go into the
// fingerprints below; the sizes are here to remind.
static_assert(sizeof(cPrim) == 64, "cPrim's fields are all in its fingerprint");
static_assert(sizeof(cPrimExt) == 96, "cPrimExt is hashed whole");
static_assert(sizeof(cSoftState) == 64, "every field of cSoftState goes into StateDigest");

// Texels enter by id and version, not by address or content. A caller that changes a texture's
// contents must therefore pass a new version, or tiles showing the old texels would be taken as up
// to date.
cFingerprint StateDigest(const cSoftState& s, uint64_t texelsId, uint64_t texelsVersion) {
    cPacker k;
    k.Put(texelsId);
    k.Put(texelsVersion);
    k.Put(s.m_iTexWidth);
    k.Put(s.m_iTexHeight);
    k.Put(s.m_iTexPitch);
    k.Put(s.m_fInvTexWidth);
    k.Put(s.m_fInvTexHeight);
    k.Put(s.m_eTex);
    k.Put(s.m_uAddrU);
    k.Put(s.m_uAddrV);
    k.Put(s.m_uColorOp);
    k.Put(s.m_uAlphaOp);
    k.Put(s.m_uColorArg1);
    k.Put(s.m_uColorArg2);
    k.Put(s.m_uAlphaArg1);
    k.Put(s.m_uAlphaArg2);
    k.Put(s.m_uFactor);
    k.Put(s.m_bAlphaTest);
    k.Put(s.m_uAlphaFunc);
    k.Put(s.m_uAlphaRef);
    k.Put(s.m_eBlend);
    k.Put(s.m_uSrcBlend);
    k.Put(s.m_uDestBlend);
    k.Put(s.m_uBlendOp);
    k.Put(s.m_uWriteMask);
    // Texels but no identity would name nothing: such a state never matches.
    static std::atomic<uint64_t> s_uUnnamed{0};
    if (s.m_pTexels && texelsId == 0)
        k.Put(++s_uUnnamed);
    cFingerprintHasher h(0x5A7E);
    h.Add(k.m_aBytes, k.m_uSize);
    return h.Done();
}

// Whether a rectangle drawn with the state gives pixels that do not depend on
// the pixels under it: bit 0 when the draw's colour has alpha 255, bit 1
// whatever the colour. Only what can be told for sure counts.
uint8_t CoverBits(const cSoftState& s, bool texelsOpaque) {
    if (s.m_uWriteMask != 0xFFFFFFFFu)
        return 0;
    // The loop tries an opaque diffuse colour first and then an unknown one. An opaque texture
    // selected alone with alpha blending and no alpha test gives 3; the same texture modulated by
    // diffuse gives 1, since it covers only when the diffuse alpha is 255.
    uint8_t bits = 0;
    for (int diffuseOpaque = 1; diffuseOpaque >= 0; --diffuseOpaque) {
        // Whether the combined alpha is 255 at every pixel.
        auto arg = [&](uint8_t code) {
            // An inverted 255 is 0, and an inverted unknown is still unknown, so a complemented
            // argument is never counted as opaque.
            if (code & ARG_COMPLEMENT)
                return false;
            switch (code & 3) {
            case ARG_DIFFUSE:
                return diffuseOpaque != 0;
            case ARG_TEXTURE:
                return s.m_eTex == TexMode::None || texelsOpaque;
            default:
                return (s.m_uFactor >> 24) == 255;
            }
        };
        bool a1 = arg(s.m_uAlphaArg1), a2 = arg(s.m_uAlphaArg2), alpha255;
        switch (s.m_uAlphaOp) {
        case OP_SELECT1:
            alpha255 = a1;
            break;
        case OP_SELECT2:
            alpha255 = a2;
            break;
        case OP_ADD:
            // One operand of 255 is enough, because the sum saturates.
            alpha255 = a1 || a2;
            break;
        default: // the modulations
            alpha255 = a1 && a2;
            break;
        }
        bool passes = !s.m_bAlphaTest || s.m_uAlphaFunc == CMP_ALWAYS;
        // A conditional alpha test can be decided only when the alpha is known to be 255. With
        // CMP_GREATER and a reference of 128 it passes, as 128 < 255; comparisons that end in the
        // default case stay unproven.
        if (!passes && alpha255) {
            uint32_t ref = s.m_uAlphaRef;
            switch (s.m_uAlphaFunc) {
            case CMP_EQUAL:
                passes = ref == 255;
                break;
            case CMP_LESSEQUAL:
                passes = ref >= 255;
                break;
            case CMP_GREATER:
                passes = ref < 255;
                break;
            case CMP_NOTEQUAL:
                passes = ref != 255;
                break;
            case CMP_GREATEREQUAL:
                passes = true;
                break;
            default:
                break;
            }
        }
        // Alpha blending at alpha 255 replaces the pixel, so it counts as covering. Other blend
        // kinds are taken to depend on what lies below.
        bool covers = passes && (s.m_eBlend == BlendKind::Off || (s.m_eBlend == BlendKind::Alpha && alpha255));
        if (covers)
            bits |= diffuseOpaque ? 1 : 2;
    }
    return bits;
}

// Whether the pixel loops read the primitive's extension record.
bool UsesExt(const cPrim& p) {
    // Triangles need the record for their edges, rectangles only for a varying colour. Emit and
    // FinishTile both go by this answer, so a primitive for which it is true must be emitted with
    // a record.
    return p.m_eKind == PrimKind::Triangle || (p.m_eKind == PrimKind::Rect && !p.m_bConstColor);
}

cClipVtx Lerp(const cClipVtx& a, const cClipVtx& b, double f) {
    cClipVtx o;
    o.x = a.x + (b.x - a.x) * f;
    o.y = a.y + (b.y - a.y) * f;
    o.z = a.z + (b.z - a.z) * f;
    o.s = a.s + (b.s - a.s) * f;
    o.t = a.t + (b.t - a.t) * f;
    for (int i = 0; i < 4; ++i)
        o.c[i] = a.c[i] + (b.c[i] - a.c[i]) * f;
    return o;
}

} // namespace

// A run of consecutive primitives and their sorting by tile. One thread at a time fills it: Reset,
// then Emit for each primitive, then Close, after which the tile jobs only read it. The vectors
// keep their capacity when a chunk is reused.
struct cSoftRaster::cChunk {
    std::vector<cPrim> m_vPrims;
    std::vector<cPrimExt> m_vExts;
    std::vector<uint64_t> m_vPairs;       // tile << 32 | primitive, in drawing order
    std::vector<cFingerprint> m_vDigests; // per primitive, its state left out
    // After Close, tile t owns m_vEntries from m_vStart[t] up to but not including m_vStart[t +
    // 1]. m_vPos holds the write positions while Close fills the entries.
    std::vector<uint32_t> m_vStart, m_vEntries, m_vPos;
    int m_iTilesX = 0, m_iTilesY = 0;
    // Half-open bounds, already limited to the back buffer by SetupRange. AddClear does not
    // consult them.
    int32_t m_iSx0 = 0, m_iSy0 = 0, m_iSx1 = 0, m_iSy1 = 0; // the current scissor

    void Reset(int tilesX, int tilesY) {
        m_vPrims.clear();
        m_vDigests.clear();
        m_vExts.clear();
        m_vPairs.clear();
        m_vEntries.clear();
        m_vStart.clear();
        m_iTilesX = tilesX;
        m_iTilesY = tilesY;
    }

    // Stores a primitive, hashes it and lists it under each tile its box meets. The box must be
    // non-empty and inside the back buffer, because its corners are turned into tile numbers
    // without a check.
    void Emit(cPrim& p, const cPrimExt* ext) {
        uint32_t index = (uint32_t)m_vPrims.size();
        if (ext) {
            p.m_uExt = (uint32_t)m_vExts.size();
            m_vExts.push_back(*ext);
        }
        m_vPrims.push_back(p);
        // Where the record and its state are stored differs from frame to
        // frame; what they hold is what counts.
        cPrim key = p;
        key.m_uState = 0;
        key.m_uExt = 0;
        cFingerprintHasher h(0x9812);
        h.Add(&key, sizeof(key));
        if (UsesExt(p))
            h.Add(ext, sizeof(*ext));
        m_vDigests.push_back(h.Done());
        // The right and bottom bounds are exclusive, so one is subtracted: a box ending exactly on
        // a tile border must not enter the next tile. Triangles are listed by box too, so a tile
        // may receive one that touches none of its pixels.
        int tx0 = p.m_iX0 / kTileWidth, tx1 = (p.m_iX1 - 1) / kTileWidth;
        int ty0 = p.m_iY0 / kTileHeight, ty1 = (p.m_iY1 - 1) / kTileHeight;
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx)
                m_vPairs.push_back(((uint64_t)(ty * m_iTilesX + tx) << 32) | index);
    }

    // A counting sort by tile. Counts go one slot up, so tiles holding 2, 0 and 1 entries give 0,
    // 2, 0, 1, and the running sum makes that 0, 2, 2, 3. The equal bounds of the middle tile mark
    // it as empty.
    void Close() {
        int tiles = m_iTilesX * m_iTilesY;
        m_vStart.assign((size_t)tiles + 1, 0);
        for (uint64_t p : m_vPairs)
            ++m_vStart[(p >> 32) + 1];
        for (int i = 0; i < tiles; ++i)
            m_vStart[i + 1] += m_vStart[i];
        m_vEntries.resize(m_vPairs.size());
        m_vPos.assign(m_vStart.begin(), m_vStart.end() - 1);
        // Walking the pairs in the order they were emitted keeps drawing order within each tile,
        // which blending depends on. The cast keeps the low half, the primitive index.
        for (uint64_t p : m_vPairs)
            m_vEntries[m_vPos[p >> 32]++] = (uint32_t)p;
    }

    // Fixed-point set-up of one triangle inside the guard band.
    void Triangle(const cVertexInput& in, const cVtx* v[3], uint32_t flatColor) {
        int32_t X[3], Y[3];
        for (int i = 0; i < 3; ++i) {
            X[i] = Snap(v[i]->x);
            Y[i] = Snap(v[i]->y);
        }
        int64_t area = (int64_t)(X[1] - X[0]) * (Y[2] - Y[0]) - (int64_t)(X[2] - X[0]) * (Y[1] - Y[0]);
        // Besides having no pixels, a triangle without area would make MakePlane divide by zero.
        if (area == 0)
            return;
        // Screen y points down, so a positive area winds clockwise.
        if ((in.m_uCull == CULL_CW && area > 0) || (in.m_uCull == CULL_CCW && area < 0))
            return;
        // Reordering the corners makes the area positive, so that the inside is the positive side
        // of all three edges.
        int o[3] = {0, 1, 2};
        if (area < 0)
            std::swap(o[1], o[2]);
        int32_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
        int32_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
        cPrim p{};
        p.m_eKind = PrimKind::Triangle;
        p.m_uState = in.m_uState;
        // Rounding inward leaves only columns and rows whose centres can be inside: 17 sixteenths
        // gives (17 + 15) >> 4 = 2, while 16 gives 1. The upper bound is exclusive, so a maximum
        // of 40, or 2.5 pixels, gives 3.
        p.m_iX0 = std::max(CeilPixel(minX), m_iSx0);
        p.m_iX1 = std::min((maxX >> 4) + 1, m_iSx1);
        p.m_iY0 = std::max(CeilPixel(minY), m_iSy0);
        p.m_iY1 = std::min((maxY >> 4) + 1, m_iSy1);
        if (p.m_iX0 >= p.m_iX1 || p.m_iY0 >= p.m_iY1)
            return;
        // Zeroed because the whole record is hashed: with a constant colour the colour planes stay
        // unused, and stray values there would make equal triangles look different.
        cPrimExt e{};
        for (int k = 0; k < 3; ++k) {
            int i = o[k], j = o[(k + 1) % 3];
            int32_t dx = X[j] - X[i], dy = Y[j] - Y[i];
            // Top-left rule: pixel centres on a top or a left edge belong to
            // the triangle, those on other edges do not.
            bool topLeft = dy < 0 || (dy == 0 && dx > 0);
            // The edge value at a point in sixteenths is A*x + B*y + C. A bottom edge from (16,
            // 16) to (0, 16) has A = 0, B = -16 and C = 256 - 1 = 255, so a centre at y = 16 gives
            // -1 and falls outside. A top edge at y = 0 has no such bias and gives 0.
            e.m_aA[k] = -dy;
            e.m_aB[k] = dx;
            e.m_aC[k] = -(int64_t)dx * Y[i] + (int64_t)dy * X[i] - (topLeft ? 0 : 1);
        }
        p.m_iOx = p.m_iX0;
        p.m_iOy = p.m_iY0;
        double x[3], y[3], s[3], t[3];
        for (int k = 0; k < 3; ++k) {
            // Uses the snapped positions, so that the planes fit the same triangle as the edges.
            x[k] = X[o[k]] / 16.0;
            y[k] = Y[o[k]] / 16.0;
            s[k] = v[o[k]]->s;
            t[k] = v[o[k]]->t;
        }
        p.m_S = MakePlane(x, y, s, p.m_iOx, p.m_iOy);
        p.m_T = MakePlane(x, y, t, p.m_iOx, p.m_iOy);
        uint32_t c0 = v[0]->color;
        if (in.m_bFlat || (c0 == v[1]->color && c0 == v[2]->color)) {
            p.m_bConstColor = 1;
            p.m_uColor = in.m_bFlat ? flatColor : c0;
        } else {
            for (int c = 0; c < 4; ++c) {
                double a[3];
                for (int k = 0; k < 3; ++k)
                    a[k] = Channel(v[o[k]]->color, c);
                e.m_aColor[c] = MakePlane(x, y, a, p.m_iOx, p.m_iOy);
            }
        }
        Emit(p, &e);
    }

    // Cuts the triangle against the four sides of the guard band, one after another, then draws
    // the remaining polygon as a fan. Each cut can add one corner, so three may grow to seven,
    // giving five triangles; nothing is left if the triangle lies wholly outside.
    void ClippedTriangle(const cVertexInput& in, const cVtx* v[3]) {
        std::vector<cClipVtx> poly = {ToClip(*v[0]), ToClip(*v[1]), ToClip(*v[2])}, next;
        for (int plane = 0; plane < 4 && !poly.empty(); ++plane) {
            auto dist = [&](const cClipVtx& p) {
                switch (plane) {
                case 0:
                    return p.x - kGuardMin;
                case 1:
                    return kGuardMax - p.x;
                case 2:
                    return p.y - kGuardMin;
                default:
                    return kGuardMax - p.y;
                }
            };
            next.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                const cClipVtx& a = poly[i];
                const cClipVtx& b = poly[(i + 1) % poly.size()];
                double da = dist(a), db = dist(b);
                if (da >= 0)
                    next.push_back(a);
                // The two distances have different signs here, so the divisor is not zero. With da
                // = 3 and db = -1 the new corner lies 3/4 of the way from a to b.
                if ((da >= 0) != (db >= 0))
                    next.push_back(Lerp(a, b, da / (da - db)));
            }
            poly.swap(next);
        }
        // Written as i + 1 < size because the size is unsigned and may be 0.
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            cVtx a = FromClip(poly[0]), b = FromClip(poly[i]), c = FromClip(poly[i + 1]);
            const cVtx* t[3] = {&a, &b, &c};
            Triangle(in, t, v[0]->color);
        }
    }

    void AnyTriangle(const cVertexInput& in, const cVtx* v[3]) {
        if (!v[0]->ok || !v[1]->ok || !v[2]->ok)
            return;
        // Depth only rejects: a triangle goes when all three corners are beyond the same limit,
        // and one that crosses a limit is drawn whole.
        if (in.m_bClipZ && ((v[0]->z < 0 && v[1]->z < 0 && v[2]->z < 0) || (v[0]->z > 1 && v[1]->z > 1 && v[2]->z > 1)))
            return;
        if (InGuard(*v[0]) && InGuard(*v[1]) && InGuard(*v[2]))
            Triangle(in, v, v[0]->color);
        else
            ClippedTriangle(in, v);
    }

    // Two triangles of a list that make an axis-aligned rectangle with one
    // affine mapping become one rectangle: the same pixels (the fill rule
    // gives the shared diagonal to exactly one of them), set up once.
    bool Rectangle(const cVertexInput& in, const cVtx a[3], const cVtx b[3]) {
        const cVtx* all[6] = {&a[0], &a[1], &a[2], &b[0], &b[1], &b[2]};
        int32_t X[6], Y[6];
        for (int i = 0; i < 6; ++i) {
            if (!all[i]->ok || !InGuard(*all[i]))
                return false;
            X[i] = Snap(all[i]->x);
            Y[i] = Snap(all[i]->y);
        }
        int32_t xl = *std::min_element(X, X + 6), xr = *std::max_element(X, X + 6);
        int32_t yt = *std::min_element(Y, Y + 6), yb = *std::max_element(Y, Y + 6);
        if (xl == xr || yt == yb)
            return false;
        for (int i = 0; i < 6; ++i)
            if ((X[i] != xl && X[i] != xr) || (Y[i] != yt && Y[i] != yb))
                return false;
        // Corner bits: 1 right, 2 bottom.
        int cornerA = 0, cornerB = 0;
        for (int i = 0; i < 3; ++i) {
            int ca = (X[i] == xr ? 1 : 0) | (Y[i] == yb ? 2 : 0);
            int cb = (X[i + 3] == xr ? 1 : 0) | (Y[i + 3] == yb ? 2 : 0);
            // A corner used twice makes a degenerate triangle. Past this loop each triangle has
            // three different corners, so exactly one bit is missing below.
            if ((cornerA & (1 << ca)) || (cornerB & (1 << cb)))
                return false;
            cornerA |= 1 << ca;
            cornerB |= 1 << cb;
        }
        // The missing corners must be diagonally opposite. If A has corners 0, 1 and 2, its mask
        // is 7 and it misses 3; if B has 1, 2 and 3, its mask is 14 and it misses 0, and 3 ^ 0 =
        // 3. Missing corners side by side would give 1 or 2.
        int missA = __builtin_ctz(~cornerA & 15), missB = __builtin_ctz(~cornerB & 15);
        if ((missA ^ missB) != 3)
            return false;
        for (const cVtx* t : {&a[0], &b[0]}) {
            const cVtx* tri = t;
            int32_t x0 = Snap(tri[0].x), y0 = Snap(tri[0].y);
            int64_t area = (int64_t)(Snap(tri[1].x) - x0) * (Snap(tri[2].y) - y0) -
                           (int64_t)(Snap(tri[2].x) - x0) * (Snap(tri[1].y) - y0);
            if ((in.m_uCull == CULL_CW && area > 0) || (in.m_uCull == CULL_CCW && area < 0))
                return false;
        }
        if (in.m_bClipZ) {
            bool allLow = true, allHigh = true;
            for (auto* p : all) {
                allLow &= p->z < 0;
                allHigh &= p->z > 1;
            }
            if (allLow || allHigh)
                return false;
        }
        // Shared corners must agree, and A's plane must reach B's own corner.
        for (int i = 0; i < 3; ++i)
            for (int j = 3; j < 6; ++j)
                if (X[i] == X[j] && Y[i] == Y[j] &&
                    (all[i]->s != all[j]->s || all[i]->t != all[j]->t || all[i]->color != all[j]->color))
                    return false;
        double x[3], y[3], s[3], t[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = X[k] / 16.0;
            y[k] = Y[k] / 16.0;
            s[k] = a[k].s;
            t[k] = a[k].t;
        }
        // B lacks only the corner opposite to missA, so it has missA itself and the search always
        // succeeds.
        int extra = -1;
        for (int j = 3; j < 6; ++j)
            if (((X[j] == xr ? 1 : 0) | (Y[j] == yb ? 2 : 0)) == missA)
                extra = j;
        double ex = X[extra] / 16.0, ey = Y[extra] / 16.0;
        // The tolerance grows with the value to allow for float rounding in the vertices: at texel
        // 1000 it is about 0.01.
        auto close = [](double p, double q) { return std::fabs(p - q) <= 1e-5 * (1.0 + std::fabs(q)); };
        if (!close(PlaneAt(x, y, s, ex, ey), all[extra]->s) || !close(PlaneAt(x, y, t, ex, ey), all[extra]->t))
            return false;
        // Flat shading takes each triangle's colour from its first vertex, so only those two have
        // to agree; otherwise all six must.
        bool constColor = in.m_bFlat ? a[0].color == b[0].color : true;
        if (!in.m_bFlat)
            for (int i = 1; i < 6; ++i)
                constColor &= all[i]->color == a[0].color;
        if (in.m_bFlat && !constColor)
            return false;
        cPrimExt e{};
        cPrim p{};
        p.m_eKind = PrimKind::Rect;
        p.m_uState = in.m_uState;
        // The planes start at the rectangle's own first pixel, before the scissor is applied,
        // unlike in Triangle, where they start at the visible box.
        p.m_iOx = CeilPixel(xl);
        p.m_iOy = CeilPixel(yt);
        if (!constColor) {
            for (int c = 0; c < 4; ++c) {
                double ch[3];
                for (int k = 0; k < 3; ++k)
                    ch[k] = Channel(a[k].color, c);
                if (std::fabs(PlaneAt(x, y, ch, ex, ey) - Channel(all[extra]->color, c)) > 1e-3)
                    return false;
                e.m_aColor[c] = MakePlane(x, y, ch, p.m_iOx, p.m_iOy);
            }
        }
        p.m_iX0 = std::max(p.m_iOx, m_iSx0);
        // CeilPixel serves as the exclusive end, which matches the fill rule: a right edge at
        // exactly 2.0 gives 2 and leaves out pixel 2, while 33 sixteenths gives 3 and includes it.
        p.m_iX1 = std::min(CeilPixel(xr), m_iSx1);
        p.m_iY0 = std::max(p.m_iOy, m_iSy0);
        p.m_iY1 = std::min(CeilPixel(yb), m_iSy1);
        if (p.m_iX0 >= p.m_iX1 || p.m_iY0 >= p.m_iY1)
            return true;
        p.m_S = MakePlane(x, y, s, p.m_iOx, p.m_iOy);
        p.m_T = MakePlane(x, y, t, p.m_iOx, p.m_iOy);
        p.m_bConstColor = constColor ? 1 : 0;
        p.m_uColor = a[0].color;
        Emit(p, constColor ? nullptr : &e);
        return true;
    }
};

// The count is raised to at least one, and the kernels are chosen once for the object's life.
cSoftRaster::cSoftRaster(int threads) : m_pKernels(&SelectKernels()), m_Workers(std::max(1, threads)) {}

cSoftRaster::~cSoftRaster() = default;

// Drops everything queued for drawing and starts with opaque black pixels. No tile is known and
// each is marked changed, so the next Finish cannot reuse old contents and reports the whole
// surface.
void cSoftRaster::Resize(int width, int height) {
    m_iChunks = 0;
    m_pOpen = nullptr;
    m_bOpenUsed = false;
    m_vStates.clear();
    m_vStateDigests.clear();
    m_vStateCovers.clear();
    m_iWidth = width;
    m_iHeight = height;
    // Rows of whole 8-pixel blocks, so that the pixel loops never reach into
    // the next row.
    m_iPitch = (width + 7) & ~7;
    m_iTilesX = (width + kTileWidth - 1) / kTileWidth;
    m_iTilesY = (height + kTileHeight - 1) / kTileHeight;
    m_vPixels.assign((size_t)m_iPitch * height + 8, 0xFF000000u);
    size_t tiles = (size_t)m_iTilesX * m_iTilesY;
    m_vTileHeld.assign(tiles, cFingerprint{});
    m_vTileKnown.assign(tiles, 0);
    m_vTileChanged.assign(tiles, 1);
}

// Changed flags add up over several Finish calls until this is called.
void cSoftRaster::ClearChanged() { std::fill(m_vTileChanged.begin(), m_vTileChanged.end(), 0); }

// The three vectors share one index, the value primitives carry in m_uState. It is valid until the
// next Finish or Resize, which empty all three.
uint32_t cSoftRaster::AddState(const cSoftState& state, uint64_t texelsId, uint64_t texelsVersion, bool texelsOpaque) {
    m_vStates.push_back(state);
    m_vStateCovers.push_back(CoverBits(state, texelsOpaque));
    m_vStateDigests.push_back(StateDigest(state, texelsId, texelsVersion));
    return (uint32_t)m_vStates.size() - 1;
}

cSoftRaster::cChunk* cSoftRaster::NewChunk() {
    if (m_iChunks == (int)m_vChunks.size())
        m_vChunks.push_back(std::make_unique<cChunk>());
    // Chunks are held by pointer, so m_pOpen and the entries of m_vSetup stay valid when the
    // vector grows.
    cChunk* c = m_vChunks[m_iChunks++].get();
    c->Reset(m_iTilesX, m_iTilesY);
    return c;
}

// Has to come before a new chunk is started and before the tiles are drawn: FinishTile reads
// m_vStart, which only Close fills.
void cSoftRaster::CloseOpen() {
    if (m_pOpen) {
        m_pOpen->Close();
        m_pOpen = nullptr;
    }
    m_bOpenUsed = false;
}

// Sets up a range counted in primitives, not vertices. Lists are taken two triangles at a time to
// try them as a rectangle; a failed pair is drawn singly and the next pair starts after it, so
// rectangles are found only at even distances from first.
void cSoftRaster::SetupRange(cChunk& chunk, const cVertexInput& in, int first, int count) {
    chunk.m_iSx0 = std::max(0, in.m_iScissorX0);
    chunk.m_iSy0 = std::max(0, in.m_iScissorY0);
    chunk.m_iSx1 = std::min(m_iWidth, in.m_iScissorX1);
    chunk.m_iSy1 = std::min(m_iHeight, in.m_iScissorY1);
    int end = first + count;
    for (int i = first; i < end;) {
        if (in.m_uType == PT_TRIANGLELIST && i + 1 < end) {
            cVtx a[3], b[3];
            for (int k = 0; k < 3; ++k) {
                a[k] = Fetch(in, i * 3 + k);
                b[k] = Fetch(in, i * 3 + 3 + k);
            }
            if (!chunk.Rectangle(in, a, b)) {
                const cVtx* ta[3] = {&a[0], &a[1], &a[2]};
                const cVtx* tb[3] = {&b[0], &b[1], &b[2]};
                chunk.AnyTriangle(in, ta);
                chunk.AnyTriangle(in, tb);
            }
            i += 2;
            continue;
        }
        cVtx v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = Fetch(in, ListIndexOf(in.m_uType, i, k));
        const cVtx* t[3] = {&v[0], &v[1], &v[2]};
        chunk.AnyTriangle(in, t);
        ++i;
    }
}

void cSoftRaster::AddTriangles(const cVertexInput& in) {
    int n = (int)in.m_uPrimitives;
    if (n <= 0 || m_iWidth == 0)
        return;
    int threads = m_Workers.Threads();
    if (threads == 1 || n < 4096) {
        if (!m_pOpen)
            m_pOpen = NewChunk();
        m_bOpenUsed = true;
        SetupRange(*m_pOpen, in, 0, n);
        return;
    }
    // Later small draws must go into a chunk after this batch, so the open one ends here.
    CloseOpen();
    int chunks = std::min(threads * 2, n / 2048);
    // Rounds the share up to an even number, so that no rectangle's two triangles are split
    // between chunks. With 4 threads and 10001 triangles, chunks is 4 and per is 2502; the last
    // chunk starts at 7506 and gets the remaining 2495.
    int per = ((n + chunks - 1) / chunks + 1) & ~1;
    // Larger shares may need fewer chunks, and counting again keeps any chunk from starting past
    // the end.
    chunks = (n + per - 1) / per;
    // All chunks are taken here, before the jobs start, so their order follows the vertex list
    // whichever worker finishes first.
    m_vSetup.clear();
    for (int i = 0; i < chunks; ++i)
        m_vSetup.push_back(NewChunk());
    // This lives on the stack and the jobs point to it, so Run must not return before the last job
    // has ended.
    struct cArgs {
        cSoftRaster* self;
        const cVertexInput* in;
        int per, n;
    } args{this, &in, per, n};
    // One pointer captured: the job fits std::function's own storage.
    const cArgs* a = &args;
    m_Workers.Run(chunks, [a](int j, int) {
        int first = j * a->per;
        a->self->SetupRange(*a->self->m_vSetup[j], *a->in, first, std::min(a->per, a->n - first));
        a->self->m_vSetup[j]->Close();
    });
}

// Clears the part of the rectangle inside the back buffer, whatever the scissor is. It is queued
// like other primitives, so it keeps its place among the draws.
void cSoftRaster::AddClear(const Rect& r, uint32_t color) {
    cPrim p{};
    p.m_eKind = PrimKind::Clear;
    p.m_iX0 = std::max(0, r.left);
    p.m_iY0 = std::max(0, r.top);
    p.m_iX1 = std::min(m_iWidth, r.right);
    p.m_iY1 = std::min(m_iHeight, r.bottom);
    p.m_uColor = color;
    if (p.m_iX0 >= p.m_iX1 || p.m_iY0 >= p.m_iY1)
        return;
    if (!m_pOpen)
        m_pOpen = NewChunk();
    m_bOpenUsed = true;
    m_pOpen->Emit(p, nullptr);
}

void cSoftRaster::Finish(const std::function<void(int, int, int, int)>* perTile, bool everyTile) {
    CloseOpen();
    m_pPerTile = perTile;
    m_bEveryTile = everyTile;
    m_iTilesDrawn = 0;
    // Each tile job writes only its own pixels and flags, which lets the tiles run in any order.
    // perTile is called from inside these jobs and must allow for calls from several threads.
    m_Workers.Run(m_iTilesX * m_iTilesY, [this](int tile, int) { FinishTile(tile); });
    m_pPerTile = nullptr;
    m_iChunks = 0;
    m_pOpen = nullptr;
    // Primitives refer to states by index, so these can go only after all tiles are drawn.
    m_vStates.clear();
    m_vStateDigests.clear();
    m_vStateCovers.clear();
}

// Goes through the tile's primitives twice: first to hash them and find where drawing has to
// start, then, if the result is not already there, to draw from that point.
void cSoftRaster::FinishTile(int tile) {
    int tx = tile % m_iTilesX, ty = tile / m_iTilesX;
    cRasterJob job{};
    job.m_pPixels = m_vPixels.data();
    job.m_iPitch = m_iPitch;
    job.m_iClipX0 = tx * kTileWidth;
    job.m_iClipY0 = ty * kTileHeight;
    // The last column also owns the row padding.
    const int shownX1 = std::min(m_iWidth, (tx + 1) * kTileWidth);
    job.m_iClipX1 = tx == m_iTilesX - 1 ? m_iPitch : shownX1;
    job.m_iClipY1 = std::min(m_iHeight, (ty + 1) * kTileHeight);

    // The fingerprint runs from the last clear or covering rectangle over
    // the whole tile: nothing drawn before it shows.
    cFingerprintHasher hash;
    bool any = false, based = false;
    int firstChunk = 0;
    uint32_t firstEntry = m_iChunks > 0 ? m_vChunks[0]->m_vStart[tile] : 0;
    for (int c = 0; c < m_iChunks; ++c) {
        const cChunk& ch = *m_vChunks[c];
        for (uint32_t k = ch.m_vStart[tile]; k < ch.m_vStart[tile + 1]; ++k) {
            uint32_t index = ch.m_vEntries[k];
            const cPrim& p = ch.m_vPrims[index];
            any = true;
            // Coverage is measured to shownX1 because boxes end at m_iWidth and could not reach a
            // clip bound that includes padding. Triangles never count as covering, even when their
            // box does.
            bool whole = p.m_eKind != PrimKind::Triangle && p.m_iX0 <= job.m_iClipX0 && p.m_iX1 >= shownX1 &&
                         p.m_iY0 <= job.m_iClipY0 && p.m_iY1 >= job.m_iClipY1;
            if (whole && p.m_eKind == PrimKind::Rect) {
                // A rectangle with varying colour has no single alpha to test, so it needs a state
                // that covers whatever the colour.
                bool opaqueColor = p.m_bConstColor && (p.m_uColor >> 24) == 255;
                whole = (m_vStateCovers[p.m_uState] & (opaqueColor ? 1 : 2)) != 0;
            }
            if (whole) {
                hash = cFingerprintHasher();
                based = true;
                firstChunk = c;
                firstEntry = k;
            }
            if (p.m_eKind == PrimKind::Clear) {
                hash.Add(ch.m_vDigests[index]);
            } else {
                hash.Add(ch.m_vDigests[index]);
                hash.Add(m_vStateDigests[p.m_uState]);
            }
        }
    }
    // A tile without primitives keeps its pixels, and its stored fingerprint still describes them.
    if (any) {
        const cFingerprint print = hash.Done();
        // A match alone is not enough: without a covering start the result also depends on the old
        // pixels, so drawing the same translucent list again would change them.
        if (!(m_bReuse && based && m_vTileKnown[tile] && m_vTileHeld[tile] == print)) {
            for (int c = firstChunk; c < m_iChunks; ++c) {
                const cChunk& ch = *m_vChunks[c];
                for (uint32_t k = c == firstChunk ? firstEntry : ch.m_vStart[tile]; k < ch.m_vStart[tile + 1]; ++k) {
                    const cPrim& p = ch.m_vPrims[ch.m_vEntries[k]];
                    if (p.m_eKind == PrimKind::Clear) {
                        m_pKernels->m_pfnClear(m_vPixels.data(), m_iPitch, std::max(p.m_iX0, job.m_iClipX0),
                                               std::max(p.m_iY0, job.m_iClipY0), std::min(p.m_iX1, job.m_iClipX1),
                                               std::min(p.m_iY1, job.m_iClipY1), p.m_uColor);
                        continue;
                    }
                    job.m_pPrim = &p;
                    job.m_pExt = UsesExt(p) ? &ch.m_vExts[p.m_uExt] : nullptr;
                    job.m_pState = &m_vStates[p.m_uState];
                    if (p.m_eKind == PrimKind::Rect)
                        m_pKernels->m_pfnRect(job);
                    else
                        m_pKernels->m_pfnTriangle(job);
                }
            }
            // Without a clear at its start the tile holds what was there
            // before, which no fingerprint names.
            m_vTileKnown[tile] = based ? 1 : 0;
            m_vTileHeld[tile] = print;
            m_vTileChanged[tile] = 1;
            ++m_iTilesDrawn;
        }
    }
    // The flag may come from an earlier Finish, so a tile that was not drawn this time can still
    // be reported. The bounds passed leave out the row padding.
    if (m_pPerTile && (m_bEveryTile || m_vTileChanged[tile]))
        (*m_pPerTile)(job.m_iClipX0, job.m_iClipY0, shownX1, job.m_iClipY1);
}

} // namespace soft
} // namespace plat
