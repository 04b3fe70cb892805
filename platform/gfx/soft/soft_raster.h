#pragma once

// The software device's rasteriser: draws are transformed and set up when
// they are made (on the worker threads for big ones), sorted into tiles of
// the back buffer, and rasterised tile by tile when the picture is needed.
// Every tile replays its primitives in the order they were drawn and belongs
// to one thread at a time, so the pixels never depend on the thread count.
//
// A tile whose primitives start with a clear over the whole tile (or a
// rectangle over it whose pixels do not depend on what is under them) has pixels
// that depend on its list alone (with the states and texels it reads); the
// list's fingerprint is kept with the pixels it gave, and a later Finish
// with the same fingerprint leaves the tile as it is. A tile drawn without
// such a clear depends on what was there before and is never reused.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/fingerprint.h"
#include "platform/gfx/gfx_values.h"
#include "platform/gfx/soft/soft_kernel.h"
#include "platform/gfx/soft/soft_workers.h"

namespace plat {
namespace soft {

// How the vertices of one draw become screen positions and attributes.
struct cVertexInput {
    const uint8_t* m_pData = nullptr;
    uint32_t m_uStride = 0;
    uint32_t m_uType = PT_TRIANGLELIST;
    uint32_t m_uPrimitives = 0;
    // Byte offsets in a vertex; -1: absent.
    int m_iDiffuse = -1, m_iTex = -1, m_iTexComponents = 2;
    bool m_bPreTransformed = false; // x, y in pixels with 1/w
    Matrix m_Transform;             // world x view x projection
    float m_fVpX = 0, m_fVpY = 0, m_fVpHalfW = 1, m_fVpHalfH = 1, m_fVpMinZ = 0, m_fVpMaxZ = 1;
    int32_t m_iScissorX0 = 0, m_iScissorY0 = 0, m_iScissorX1 = 0, m_iScissorY1 = 0;
    bool m_bTexTransform = false;
    float m_aTex[6] = {1, 0, 0, 1, 0, 0}; // u' = u*[0] + v*[2] + [4], v' = u*[1] + v*[3] + [5]
    float m_fTexWidth = 1, m_fTexHeight = 1;
    bool m_bLighting = false;
    float m_aLitColor[4] = {0, 0, 0, 0}; // emissive + ambient, 0..1
    bool m_bLitAlphaFromVertex = true;
    float m_fLitAlpha = 0;
    uint32_t m_uCull = CULL_NONE;
    bool m_bFlat = false;
    bool m_bClipZ = true;
    uint32_t m_uState = 0;
};

class cSoftRaster {
public:
    explicit cSoftRaster(int threads);
    ~cSoftRaster();

    // Drops pending work; the new buffer is black (and every tile changed).
    void Resize(int width, int height);
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    int Pitch() const { return m_iPitch; }
    const uint32_t* Pixels() const { return m_vPixels.data(); }
    int Threads() const { return m_Workers.Threads(); }
    const char* KernelName() const { return m_pKernels->m_sName; }

    // States live until the next Finish; returns the index draws refer to.
    // texelsId and texelsVersion name the texels the state reads (0 for
    // none): a texture's identity and a count its every change bumps.
    // texelsOpaque: every texel's alpha is 255.
    uint32_t AddState(const cSoftState& state, uint64_t texelsId = 0, uint64_t texelsVersion = 0,
                      bool texelsOpaque = false);
    void AddTriangles(const cVertexInput& input);
    void AddClear(const Rect& rect, uint32_t color);
    bool Pending() const { return m_iChunks > 0 || m_bOpenUsed; }

    // Rasterises everything pending. perTile, when given, runs on the
    // worker that finished a tile, with the tile's pixel bounds, for every
    // tile changed since ClearChanged (every tile when everyTile is set).
    void Finish(const std::function<void(int x0, int y0, int x1, int y1)>* perTile = nullptr, bool everyTile = false);
    // Runs jobs on the rasteriser's threads (for copies of whole pictures).
    void Parallel(int jobs, const std::function<void(int, int)>& job) { m_Workers.Run(jobs, job); }

    static const int kTileWidth = 128;
    static const int kTileHeight = 32;
    int TilesX() const { return m_iTilesX; }
    int TilesY() const { return m_iTilesY; }
    // Whether the tile's pixels changed since the last ClearChanged.
    bool TileChanged(int tx, int ty) const { return m_vTileChanged[(size_t)ty * m_iTilesX + tx] != 0; }
    void ClearChanged();
    // Tiles the last Finish drew (the others it left as they were).
    int TilesDrawn() const { return m_iTilesDrawn.load(); }
    // Off: every tile with primitives is drawn (to measure the reuse).
    void SetReuse(bool on) { m_bReuse = on; }

private:
    struct cChunk;
    cChunk* NewChunk();
    void CloseOpen();
    void SetupRange(cChunk& chunk, const cVertexInput& in, int first, int count);
    void FinishTile(int tile);

    int m_iWidth = 0, m_iHeight = 0, m_iPitch = 0;
    int m_iTilesX = 0, m_iTilesY = 0;
    std::vector<uint32_t> m_vPixels;
    std::vector<cSoftState> m_vStates;
    std::vector<cFingerprint> m_vStateDigests;
    // Per state: its rectangles cover what is under them (bit 0: when their
    // colour's alpha is 255; bit 1: whatever their colour).
    std::vector<uint8_t> m_vStateCovers;
    std::vector<std::unique_ptr<cChunk>> m_vChunks;
    std::vector<cChunk*> m_vSetup; // the chunks of one big draw
    int m_iChunks = 0;
    cChunk* m_pOpen = nullptr; // collects small draws and clears
    bool m_bOpenUsed = false;
    const cKernels* m_pKernels;
    // Per tile: the fingerprint of the list its pixels came from, whether
    // that is known, and whether the pixels changed since ClearChanged.
    std::vector<cFingerprint> m_vTileHeld;
    std::vector<uint8_t> m_vTileKnown, m_vTileChanged;
    bool m_bReuse = true;
    std::atomic<int> m_iTilesDrawn{0};
    // Finish's arguments, for the tile jobs.
    const std::function<void(int, int, int, int)>* m_pPerTile = nullptr;
    bool m_bEveryTile = false;
    cWorkers m_Workers;
};

} // namespace soft
} // namespace plat
