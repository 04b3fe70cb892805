/*
 * Tracks which 32-pixel tiles of a picture need redrawing by comparing two fingerprints per tile,
 * one for the pixels held and one for the frame being built. After Reset, a frame runs BeginFrame,
 * then AddOp for each operation in drawing order, then ChangedRects to learn what to redraw, and
 * Commit once the pixels match. AddOp narrows an operation to tiles with TriangleMeetsRect, and
 * ChangedRects gathers differing tiles through TileRuns before merging them down to the caller's
 * limit.
 */
#include "platform/gfx/tile_grid.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Negative sizes become 0, and partial tiles at the edges count: a width of 100 gives 4 columns.
// The size is hashed into the starting fingerprint, and both lists start equal, so nothing counts
// as changed yet.
void cTileGrid::Reset(int width, int height) {
    m_iWidth = width > 0 ? width : 0;
    m_iHeight = height > 0 ? height : 0;
    m_iColumns = (m_iWidth + kTileSize - 1) / kTileSize;
    m_iRows = (m_iHeight + kTileSize - 1) / kTileSize;
    cFingerprintHasher h;
    const int size[2] = {m_iWidth, m_iHeight};
    h.Add(size, sizeof(size));
    const cFingerprint fresh = h.Done();
    m_vHeld.assign((size_t)m_iColumns * m_iRows, fresh);
    m_vFrame = m_vHeld;
    StartFrame();
}

// Takes its tile count from m_vFrame, so that list must be set before this is called.
void cTileGrid::StartFrame() {
    m_vReplaced.assign(m_vFrame.size(), 0);
    m_iKept = m_vFrame.size();
}

void cTileGrid::BeginFrame() {
    m_vFrame = m_vHeld;
    StartFrame();
}

// Also clears the replaced marks, so AllReplaced has to be asked before this call to learn about
// the finished frame.
void cTileGrid::Commit() {
    m_vHeld = m_vFrame;
    StartFrame();
}

// Looks for a separating line: first along the box sides, then along each triangle edge. Touching
// counts as meeting.
bool TriangleMeetsRect(const double* t, const Rect& r, double margin) {
    const double l = r.left - margin, top = r.top - margin, rt = r.right + margin, b = r.bottom + margin;
    if (std::max({t[0], t[2], t[4]}) < l || std::min({t[0], t[2], t[4]}) > rt || std::max({t[1], t[3], t[5]}) < top ||
        std::min({t[1], t[3], t[5]}) > b)
        return false;
    // Twice the signed area. Its sign gives the winding, and multiplying by it below makes a
    // negative product mean outside for either winding.
    const double area = (t[2] - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (t[3] - t[1]);
    if (std::fabs(area) < 1e-9)
        return true; // a sliver: its bounding box decides
    const double cx[4] = {l, rt, l, rt}, cy[4] = {top, top, b, b};
    // Separated when the rectangle lies wholly outside one edge.
    for (int e = 0; e < 3; ++e) {
        const double ax = t[2 * e], ay = t[2 * e + 1], bx = t[2 * ((e + 1) % 3)], by = t[2 * ((e + 1) % 3) + 1];
        bool outside = true;
        // For the triangle (0,0) (10,0) (0,10) and the rectangle 8..9 by 8..9 without margin, the
        // boxes overlap, but the second edge gives -60, -70, -70 and -80 times a positive area, so
        // they do not meet.
        for (int k = 0; k < 4 && outside; ++k)
            outside = ((bx - ax) * (cy[k] - ay) - (by - ay) * (cx[k] - ax)) * area < 0;
        if (outside)
            return false;
    }
    return true;
}

void cTileGrid::AddOp(const cFingerprint& op, const Rect& bounds, const Rect* covered, size_t coveredCount,
                      const double* triangles, size_t triangleCount) {
    const Rect r = RectIntersection(bounds, Rect{0, 0, m_iWidth, m_iHeight});
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    // Right and bottom are exclusive, hence the - 1: bounds ending at 32 stay in column 0.
    const int c0 = r.left / kTileSize, c1 = (r.right - 1) / kTileSize;
    const int r0 = r.top / kTileSize, r1 = (r.bottom - 1) / kTileSize;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            cFingerprint& f = m_vFrame[(size_t)row * m_iColumns + col];
            // Edge tiles end at the picture's edge.
            const Rect tile{col * kTileSize, row * kTileSize, std::min((col + 1) * kTileSize, m_iWidth),
                            std::min((row + 1) * kTileSize, m_iHeight)};
            if (triangles) {
                bool meets = false;
                for (size_t k = 0; k < triangleCount && !meets; ++k)
                    meets = TriangleMeetsRect(triangles + 6 * k, tile, 2.0);
                if (!meets)
                    continue;
            }
            // One covered rectangle must contain the tile by itself; several that only cover it
            // together do not count.
            bool whole = false;
            for (size_t k = 0; k < coveredCount && !whole; ++k)
                whole = covered[k].left <= tile.left && covered[k].top <= tile.top && covered[k].right >= tile.right &&
                        covered[k].bottom >= tile.bottom;
            const size_t i = (size_t)row * m_iColumns + col;
            // Each tile lowers m_iKept once per frame however often it is replaced, or the count
            // would reach 0 too early.
            if (whole && !m_vReplaced[i]) {
                m_vReplaced[i] = 1;
                --m_iKept;
            }
            // Hashing the old value before op makes the order of operations matter. A whole cover
            // starts from an empty fingerprint instead, so a frame that repeats the same clear and
            // draws ends up equal to the held one.
            cFingerprintHasher h;
            h.Add(whole ? cFingerprint() : f);
            h.Add(op);
            f = h.Done();
        }
}

std::vector<Rect> TileRuns(int columns, int rows, const std::function<bool(int, int)>& marked) {
    std::vector<Rect> rects;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns;) {
            if (!marked(col, row)) {
                ++col;
                continue;
            }
            int end = col + 1;
            while (end < columns && marked(end, row))
                ++end;
            const Rect run{col, row, end, row + 1};
            col = end;
            bool joined = false;
            // Two equal runs over columns 1 and 2 in rows 0 and 1 become the single rectangle {1,
            // 0, 3, 2}.
            for (Rect& up : rects)
                if (up.left == run.left && up.right == run.right && up.bottom == run.top) {
                    up.bottom = run.bottom;
                    joined = true;
                    break;
                }
            if (!joined)
                rects.push_back(run);
        }
    }
    return rects;
}

std::vector<Rect> cTileGrid::ChangedRects(size_t maxRects) const {
    std::vector<Rect> rects = TileRuns(m_iColumns, m_iRows, [this](int col, int row) {
        const size_t i = (size_t)row * m_iColumns + col;
        return m_vFrame[i] != m_vHeld[i];
    });

    auto area = [](const Rect& r) { return (long)(r.right - r.left) * (r.bottom - r.top); };
    auto hull = [](const Rect& a, const Rect& b) {
        return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    };
    // Merges the pair that adds the least area until few enough remain; a
    // merged rectangle swallows every other it meets, so they stay disjoint
    // (a region drawn twice would blend twice).
    if (maxRects < 1)
        maxRects = 1;
    // The limit is at least 1, so a pair exists here. Each pass removes two or more rectangles and
    // adds one, so the loop ends.
    while (rects.size() > maxRects) {
        size_t bi = 0, bj = 1;
        long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The rectangles are disjoint, so this is not negative and -1 can mean no pair
                // yet. Single tiles at columns 0 and 2 of a row cost 3 - 1 - 1 = 1.
                const long extra = area(hull(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        Rect merged = hull(rects[bi], rects[bj]);
        // bj is the larger index; erasing it first keeps bi valid.
        rects.erase(rects.begin() + (long)bj);
        rects.erase(rects.begin() + (long)bi);
        // The search restarts after each growth, since the larger hull may meet rectangles already
        // passed over.
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k < rects.size(); ++k)
                if (RectsMeet(merged, rects[k])) {
                    merged = hull(merged, rects[k]);
                    rects.erase(rects.begin() + (long)k);
                    grew = true;
                    break;
                }
        }
        rects.push_back(merged);
    }
    // Merging worked in tile units; only now do they become pixels, cut at the picture's edge.
    for (Rect& r : rects)
        r = Rect{r.left * kTileSize, r.top * kTileSize, std::min(r.right * kTileSize, m_iWidth),
                 std::min(r.bottom * kTileSize, m_iHeight)};
    return rects;
}

} // namespace plat
