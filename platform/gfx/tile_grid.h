#pragma once

// The back buffer's tiles, each with a fingerprint of what decides its
// pixels: a frame's operations (draws, clears) in order, chained onto the
// picture the tile held before unless a clear covers the whole tile. A
// device compares the frame's fingerprints with the ones its pixels hold
// and redraws only the tiles that differ, gathered into a few rectangles.
// Independent of any device.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/fingerprint.h"
#include "platform/gfx/gfx_values.h"

namespace plat {

class cTileGrid {
public:
    static constexpr int kTileSize = 32;

    // A fresh picture of the given size (all tiles hold the same fresh
    // content, e.g. a just-cleared buffer).
    void Reset(int width, int height);
    // The frame starts from the pixels the tiles hold.
    void BeginFrame();
    // An operation touching the pixels inside bounds (clipped to the
    // picture; may be empty). Inside each of the covered rectangles it
    // replaces every pixel whatever was there (a clear, an opaque quad): a
    // tile wholly inside one forgets what it held.
    // triangles: when given, the op touches only the tiles that one of them
    // (six coordinates each, in pixels) comes within two pixels of.
    void AddOp(const cFingerprint& op, const Rect& bounds, const Rect* covered = nullptr, size_t coveredCount = 0,
               const double* triangles = nullptr, size_t triangleCount = 0);
    // The tiles whose frame fingerprint differs from the held one, as at
    // most maxRects disjoint pixel rectangles (merging may take in unchanged
    // tiles).
    std::vector<Rect> ChangedRects(size_t maxRects) const;
    // The pixels now hold the frame.
    void Commit();
    // Every tile was wholly replaced (a clear, an opaque quad) since the
    // frame began: what the frame shows no longer depends on what the
    // pixels held before it.
    bool AllReplaced() const { return m_iKept == 0; }

    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }

private:
    int m_iWidth = 0, m_iHeight = 0, m_iColumns = 0, m_iRows = 0;
    std::vector<cFingerprint> m_vHeld, m_vFrame;
    std::vector<uint8_t> m_vReplaced; // the frame's ops replaced the tile wholly
    size_t m_iKept = 0;               // tiles not yet replaced this frame
    void StartFrame();
};

// The marked tiles of a grid as rectangles in tile units: runs along each
// row, a run joined to the one right above it when both span the same
// columns; in the order the rectangles start.
std::vector<Rect> TileRuns(int columns, int rows, const std::function<bool(int column, int row)>& marked);

// True when the triangle (x0, y0, x1, y1, x2, y2) meets the rectangle
// [x0, x1) x [y0, y1), widened by margin on every side.
bool TriangleMeetsRect(const double* tri, const Rect& r, double margin);

// True when a and b share a pixel.
inline bool RectsMeet(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
inline Rect RectIntersection(const Rect& a, const Rect& b) {
    return Rect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
                a.bottom < b.bottom ? a.bottom : b.bottom};
}

} // namespace plat
