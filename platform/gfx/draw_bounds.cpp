#include "platform/gfx/draw_bounds.h"

#include "platform/gfx/tile_grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

Rect ViewportRect(const Viewport& vp, int backWidth, int backHeight) {
    const long right = (long)vp.X + vp.Width, bottom = (long)vp.Y + vp.Height;
    Rect r{(int32_t)std::min<long>(vp.X, backWidth), (int32_t)std::min<long>(vp.Y, backHeight),
           (int32_t)std::min<long>(right, backWidth), (int32_t)std::min<long>(bottom, backHeight)};
    return r;
}

Matrix WorldViewProjection(const cDeviceState& state) {
    return MultiplyMatrix(MultiplyMatrix(state.m_World, state.m_View), state.m_Projection);
}

bool ScreenPlace(const Matrix& m, const Viewport& vp, bool pretransformed, const float pos[3], double& px, double& py) {
    if (pretransformed) {
        px = pos[0];
        py = pos[1];
    } else {
        const double w = (double)pos[0] * m._14 + (double)pos[1] * m._24 + (double)pos[2] * m._34 + m._44;
        if (!(w > 1e-6))
            return false;
        const double cx = (double)pos[0] * m._11 + (double)pos[1] * m._21 + (double)pos[2] * m._31 + m._41;
        const double cy = (double)pos[0] * m._12 + (double)pos[1] * m._22 + (double)pos[2] * m._32 + m._42;
        px = vp.X + (cx / w + 1.0) * 0.5 * vp.Width;
        py = vp.Y + (1.0 - cy / w) * 0.5 * vp.Height;
    }
    return std::isfinite(px) && std::isfinite(py) && std::fabs(px) <= 1e7 && std::fabs(py) <= 1e7;
}

Rect DrawBounds(const cDeviceState& state, bool pretransformed, int count, const uint8_t* vertices, uint32_t stride,
                int backWidth, int backHeight, std::vector<double>* screen) {
    if (screen)
        screen->clear();
    const Viewport& vp = state.m_Viewport;
    const Rect view = ViewportRect(vp, backWidth, backHeight);
    if (count <= 0)
        return Rect{0, 0, 0, 0};
    const Matrix m = WorldViewProjection(state);
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    // A projection without perspective (the 2-D screen set-up) has w one
    // everywhere: the places of the corners of the positions' box bound the
    // places, found with no transform a vertex. Unturned, as the screen
    // set-up is, they are the very bounds the vertices give; turned, a
    // little more.
    if (!pretransformed && !screen && m._14 == 0.0f && m._24 == 0.0f && m._34 == 0.0f && m._44 == 1.0f) {
        float boxLo[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, boxHi[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
        for (int i = 0; i < count; ++i) {
            float pos[3];
            std::memcpy(pos, vertices + (size_t)i * stride, sizeof(pos));
            for (int k = 0; k < 3; ++k) {
                // NaN fails both and is caught below through the corners.
                if (!(pos[k] >= boxLo[k]))
                    boxLo[k] = std::isnan(pos[k]) ? pos[k] : std::min(boxLo[k], pos[k]);
                if (!(pos[k] <= boxHi[k]))
                    boxHi[k] = std::isnan(pos[k]) ? pos[k] : std::max(boxHi[k], pos[k]);
            }
        }
        // The places of the box's corners bound the places of the points in it.
        for (int c = 0; c < 8; ++c) {
            const double x = (c & 1) ? boxHi[0] : boxLo[0], y = (c & 2) ? boxHi[1] : boxLo[1],
                         z = (c & 4) ? boxHi[2] : boxLo[2];
            const double cx = x * m._11 + y * m._21 + z * m._31 + m._41;
            const double cy = x * m._12 + y * m._22 + z * m._32 + m._42;
            const double px = vp.X + (cx + 1.0) * 0.5 * vp.Width, py = vp.Y + (1.0 - cy) * 0.5 * vp.Height;
            if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e7 || std::fabs(py) > 1e7)
                return view;
            x0 = std::min(x0, px);
            y0 = std::min(y0, py);
            x1 = std::max(x1, px);
            y1 = std::max(y1, py);
        }
        auto clamp = [](double v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : (int)v; };
        return Rect{clamp(std::floor(x0) - 2, view.left, view.right), clamp(std::floor(y0) - 2, view.top, view.bottom),
                    clamp(std::ceil(x1) + 3, view.left, view.right), clamp(std::ceil(y1) + 3, view.top, view.bottom)};
    }
    for (int i = 0; i < count; ++i) {
        float pos[3];
        std::memcpy(pos, vertices + (size_t)i * stride, sizeof(pos));
        double px, py;
        // Near the eye the projection runs off; clipping keeps the draw
        // inside its viewport.
        if (!ScreenPlace(m, vp, pretransformed, pos, px, py)) {
            if (screen)
                screen->clear();
            return view;
        }
        if (screen) {
            screen->push_back(px);
            screen->push_back(py);
        }
        x0 = std::min(x0, px);
        y0 = std::min(y0, py);
        x1 = std::max(x1, px);
        y1 = std::max(y1, py);
    }
    // Pixel centres sit at whole coordinates; two pixels either side cover
    // the snapping and the half-pixel move.
    auto clamp = [](double v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : (int)v; };
    Rect r{clamp(std::floor(x0) - 2, view.left, view.right), clamp(std::floor(y0) - 2, view.top, view.bottom),
           clamp(std::ceil(x1) + 3, view.left, view.right), clamp(std::ceil(y1) + 3, view.top, view.bottom)};
    return r;
}

void CoveredRects(const cDeviceState& state, bool pretransformed, uint32_t type, int count, const uint8_t* vertices,
                  uint32_t stride, int backWidth, int backHeight, std::vector<Rect>& out) {
    out.clear();
    const bool list = type == PT_TRIANGLELIST && count % 6 == 0 && count > 0;
    const bool strip = type == PT_TRIANGLESTRIP && count == 4;
    if (!list && !strip)
        return;
    const Viewport& vp = state.m_Viewport;
    const Rect view = ViewportRect(vp, backWidth, backHeight);
    const Matrix m = WorldViewProjection(state);
    const double hw = 0.5 * vp.Width, hh = 0.5 * vp.Height;
    // Where the vertex shader puts a vertex: snapped to 1/16 pixel, moved a
    // hair under half a pixel, in the picture's pixels (a pixel's centre at
    // its index plus a half).
    auto place = [&](int i, double& x, double& y) {
        float pos[3];
        std::memcpy(pos, vertices + (size_t)i * stride, sizeof(pos));
        double px, py;
        if (pretransformed) {
            if (!(std::fabs(pos[2]) <= 0.999f))
                return false;
            px = (double)pos[0] - vp.X;
            py = (double)pos[1] - vp.Y;
        } else {
            const double w = (double)pos[0] * m._14 + (double)pos[1] * m._24 + (double)pos[2] * m._34 + m._44;
            const double z = (double)pos[0] * m._13 + (double)pos[1] * m._23 + (double)pos[2] * m._33 + m._43;
            if (!(w > 1e-6) || !(std::fabs(z) <= 0.999 * w))
                return false;
            const double cx = (double)pos[0] * m._11 + (double)pos[1] * m._21 + (double)pos[2] * m._31 + m._41;
            const double cy = (double)pos[0] * m._12 + (double)pos[1] * m._22 + (double)pos[2] * m._32 + m._42;
            px = (cx / w + 1.0) * hw;
            py = (1.0 - cy / w) * hh;
        }
        if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e7 || std::fabs(py) > 1e7)
            return false;
        x = vp.X + std::floor(px * 16.0 + 0.5) / 16.0 + 0.5 - 1.0 / 256.0;
        y = vp.Y + std::floor(py * 16.0 + 0.5) / 16.0 + 0.5 - 1.0 / 256.0;
        return true;
    };
    // Rounding on the way may move a corner by a sixteenth of a pixel.
    const double kMargin = 0.1;
    const int quads = list ? count / 6 : 1;
    for (int q = 0; q < quads; ++q) {
        // Corners a and d are opposite; b and c share the diagonal.
        const int base = q * 6;
        const int ia = base, ib = base + 1, ic = base + 2, id = list ? base + 5 : 3;
        double x[4], y[4];
        if (!place(ia, x[0], y[0]) || !place(ib, x[1], y[1]) || !place(ic, x[2], y[2]) || !place(id, x[3], y[3])) {
            out.clear();
            return;
        }
        if (list) {
            // The repeated corners must be the same points.
            double x2, y2, x1, y1;
            if (!place(base + 3, x2, y2) || !place(base + 4, x1, y1) || x2 != x[2] || y2 != y[2] || x1 != x[1] ||
                y1 != y[1])
                continue;
        }
        const bool opposite = x[0] != x[3] && y[0] != y[3];
        const bool rect = opposite && ((x[1] == x[0] && y[1] == y[3] && x[2] == x[3] && y[2] == y[0]) ||
                                       (x[1] == x[3] && y[1] == y[0] && x[2] == x[0] && y[2] == y[3]));
        if (!rect)
            continue;
        const double l = std::min(x[0], x[3]), r = std::max(x[0], x[3]);
        const double t = std::min(y[0], y[3]), b = std::max(y[0], y[3]);
        // Pixels whose centres lie inside by the margin.
        const Rect c = RectIntersection(
            Rect{(int32_t)std::ceil(l + kMargin - 0.5), (int32_t)std::ceil(t + kMargin - 0.5),
                 (int32_t)std::floor(r - kMargin - 0.5) + 1, (int32_t)std::floor(b - kMargin - 0.5) + 1},
            view);
        if (c.left < c.right && c.top < c.bottom)
            out.push_back(c);
    }
}

} // namespace plat
