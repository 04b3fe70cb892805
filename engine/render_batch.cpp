/*
 * Turns 2D shapes and text into triangle lists in one fixed vertex buffer, grouped into runs of
 * equal texture, and hands the runs to the renderer. The shape functions get their space from
 * Reserve and write the vertices in place, so a returned block has to be filled before the next
 * Reserve, which may draw the buffer and start over. Runs lie back to back in submission order, so
 * later shapes are drawn after earlier ones. A full buffer can flush in the middle of a pass, so
 * the device states for the batch must already be set while shapes are being added.
 */
#include "engine/render_batch.h"

#include <cmath>

#include "engine/font.h"
#include "engine/str_utils.h"
#include "engine/texture.h"

namespace qim {

namespace {

// One code point of UTF-8; a malformed sequence gives U+FFFD and moves on
// by one byte, so a bad text can neither crash nor stop the walk.
uint32_t NextCodePoint(const char*& p, const char* end) {
    // Reads a byte before checking the end, so callers must ensure p < end.
    const unsigned char c = (unsigned char)*p;
    if (c < 0x80) {
        ++p;
        return c;
    }
    int extra;
    uint32_t cp;
    uint32_t least;
    // C0 and C1 could only begin overlong two-byte forms, and leads above F4 would pass U+10FFFF,
    // so both fall to the malformed branch.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1Fu;
        least = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0Fu;
        least = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07u;
        least = 0x10000;
    } else {
        ++p;
        return 0xFFFD;
    }
    if (end - p <= extra) {
        ++p;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char t = (unsigned char)p[i];
        if ((t & 0xC0) != 0x80) {
            ++p;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = cp << 6 | (t & 0x3Fu);
    }
    // Rejects overlong forms, values past Unicode's end and surrogates. E0 80 80 decodes to 0,
    // below 0x800; as only one byte is skipped, its two trailing bytes then give U+FFFD each as
    // well.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        return 0xFFFD;
    }
    p += extra + 1;
    return cp;
}

inline void Put(cVertex& v, float x, float y, uint32_t color, float u, float tv) {
    v.x = x;
    v.y = y;
    v.z = 0.0f;
    v.color = color;
    v.u = u;
    v.v = tv;
}

// The six vertices of an axis-aligned quad, two triangles.
inline void PutQuad(cVertex* o, float x, float y, float w, float h, float u, float v, float du, float dv,
                    uint32_t color) {
    // Corners go lower left, lower right, upper left, then upper left, lower right, upper right,
    // so both triangles wind counter-clockwise with y up when w and h are positive.
    Put(o[0], x, y, color, u, v);
    Put(o[1], x + w, y, color, u + du, v);
    Put(o[2], x, y + h, color, u, v + dv);
    o[3] = o[2];
    o[4] = o[1];
    Put(o[5], x + w, y + h, color, u + du, v + dv);
}

// The frame's sixteen points, numbered around the border and then inside:
// column and row in the 4 x 4 grid.
const int kFramePoints[16][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3},
                                 {1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
// The last two triangles are the centre cell, so AddFrame leaves it out simply by stopping after
// 16. Keep them last.
const int kFrameTriangles[18][3] = {{0, 1, 11},  {11, 1, 12}, {1, 2, 12},   {12, 2, 13},  {2, 3, 13},   {13, 3, 4},
                                    {13, 4, 14}, {14, 4, 5},  {14, 5, 7},   {7, 5, 6},    {15, 14, 8},  {8, 14, 7},
                                    {10, 15, 9}, {9, 15, 8},  {11, 12, 10}, {10, 12, 15}, {12, 13, 15}, {15, 13, 14}};

} // namespace

cRenderBatch::cRenderBatch()
    : m_pVertices(new cVertex[kMaxVertices]),
      m_pRuns(new cRun[kMaxRuns]),
      m_iRunCount(0),
      m_iOverflowFlushes(0) {}

cRenderBatch::~cRenderBatch() = default;

void cRenderBatch::Clear() {
    // Let go of the textures the runs held; the vertices are overwritten later.
    for (int i = 0; i < m_iRunCount; ++i)
        m_pRuns[i].m_pTexture.reset();
    m_iRunCount = 0;
}

int cRenderBatch::GetVertexCount() const {
    if (m_iRunCount == 0)
        return 0;
    // Runs are contiguous, so the end of the last one is the total.
    const cRun& last = m_pRuns[m_iRunCount - 1];
    return last.m_iFirst + last.m_iCount;
}

void cRenderBatch::OpenRun(const std::shared_ptr<cTexture>& texture) {
    // Taken before the run count grows, because GetVertexCount would otherwise read the new, still
    // unset slot. The caller makes sure a slot is free.
    int first = GetVertexCount();
    cRun& run = m_pRuns[m_iRunCount++];
    run.m_pTexture = texture;
    run.m_iFirst = first;
    run.m_iCount = 0;
}

void cRenderBatch::DrawAndRestart() {
    // A run opened for the reservation that did not fit holds nothing yet.
    if (m_iRunCount > 0 && m_pRuns[m_iRunCount - 1].m_iCount == 0) {
        m_pRuns[m_iRunCount - 1].m_pTexture.reset();
        --m_iRunCount;
    }
    Flush();
    Clear();
    ++m_iOverflowFlushes;
}

cVertex* cRenderBatch::Reserve(const std::shared_ptr<cTexture>& texture, int n) {
    if (n < 0)
        return nullptr;
    // Only the latest run can grow. Textures A, B, A make three runs, which preserves the drawing
    // order.
    if (m_iRunCount == 0 || m_pRuns[m_iRunCount - 1].m_pTexture != texture) {
        if (m_iRunCount == kMaxRuns)
            DrawAndRestart();
        OpenRun(texture);
    }
    int first = GetVertexCount();
    // The comparison keeps the total at 65535 or less. With 65532 vertices held, a quad's 6 do not
    // fit, so the batch is drawn and the quad starts at 0.
    if ((int64_t)first + n >= kMaxVertices) {
        if (n >= kMaxVertices || first == 0)
            return nullptr;
        DrawAndRestart();
        // The restart removed every run, including the one just opened for this texture, so it is
        // opened again.
        OpenRun(texture);
        first = 0;
    }
    m_pRuns[m_iRunCount - 1].m_iCount += n;
    return &m_pVertices[first];
}

void cRenderBatch::Flush() {
    cRender* render = g_pRender;
    if (!render)
        return;
    for (int i = 0; i < m_iRunCount; ++i) {
        const cRun& run = m_pRuns[i];
        // A texture without a device texture (not loaded, or refused) draws
        // in the vertex colours.
        render->BindTexture(run.m_pTexture ? run.m_pTexture->GetDeviceTexture() : nullptr);
        // Callers reserve multiples of three, so the division is exact. The renderer's current
        // format must be the 24-byte 2D one, since it determines how the vertices are stepped
        // through; nothing here sets it.
        render->DrawPrimitives(run.m_iCount / 3, run.m_iCount, &m_pVertices[run.m_iFirst]);
    }
}

void cRenderBatch::AddQuad(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const sRectF& rect,
                           uint32_t color) {
    cVertex* o = Reserve(texture, 6);
    if (!o)
        return;
    PutQuad(o, rect.x, rect.y, rect.width, rect.height, uv.x, uv.y, uv.width, uv.height, color);
}

void cRenderBatch::AddQuadSnapped(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const sRectF& rect,
                                  uint32_t color) {
    // Size is floored separately from position: x 1.5 and width 2.5 become 1 and 2, moving the
    // right edge from 4 to 3.
    sRectF r{std::floor(rect.x), std::floor(rect.y), std::floor(rect.width), std::floor(rect.height)};
    AddQuad(texture, uv, r, color);
}

void cRenderBatch::AddFrame(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const vec2& uvBorder,
                            const sRectF& rect, const vec2& border, bool drawCenter, uint32_t color) {
    const int triangles = drawCenter ? 18 : 16;
    cVertex* o = Reserve(texture, triangles * 3);
    if (!o)
        return;
    // Grid lines of the frame: x 10, width 100 and border 8 give 10, 18, 102, 110. The rectangle
    // must be at least two borders wide and high for the lines to stay in order.
    const float xs[4] = {rect.x, rect.x + border.x, rect.x + rect.width - border.x, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + border.y, rect.y + rect.height - border.y, rect.y + rect.height};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.x + uv.width - uvBorder.x, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.y + uv.height - uvBorder.y, uv.y + uv.height};
    cVertex points[16];
    for (int i = 0; i < 16; ++i) {
        int c = kFramePoints[i][0], r = kFramePoints[i][1];
        Put(points[i], xs[c], ys[r], color, us[c], vs[r]);
    }
    for (int t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k)
            *o++ = points[kFrameTriangles[t][k]];
}

void cRenderBatch::AddGlyphs(const cFont* font, const std::string& text, const vec2& pos, uint32_t* color,
                             bool colorCodes) {
    if (!font)
        return;
    std::shared_ptr<cTexture> texture = font->GetTexture();
    const float spacing = font->GetLetterSpacing();
    float penX = std::floor(pos.x);
    const float penY = std::floor(pos.y);
    uint32_t current = color ? *color : 0xFFFFFFFFu;
    uint32_t previous = current;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (colorCodes && *p == '^') {
            const char* code = p + 1;
            uint32_t parsed = 0;
            if (ParseColorCode(&parsed, code, end, previous)) {
                // The colour being left becomes the previous one, so repeated "^^" codes alternate
                // between two colours.
                previous = current;
                current = parsed;
                p = code;
            } else {
                // Not a valid code: only the caret is dropped, and what follows is drawn as text.
                ++p;
            }
            continue;
        }
        uint32_t cp = NextCodePoint(p, end);
        // Code points beyond 16 bits draw nothing and do not move the pen.
        if (cp > 0xFFFF)
            continue;
        const cGlyph& g = font->GetGlyph(cp);
        // Reserved per glyph, so a long text may span a flush.
        cVertex* o = Reserve(texture, 6);
        if (!o)
            break;
        // The pen keeps its fractions and only the quad edges are floored, so rounding does not
        // add up along the line. With bearingY 10, penY 20 and height 12.5, bottom is 17 and top
        // 29.
        float left = std::floor(g.bearingX + penX);
        float right = std::floor(left + g.width);
        float bottom = std::floor(g.bearingY + penY - g.height);
        float top = std::floor(bottom + g.height);
        PutQuad(o, left, bottom, right - left, top - bottom, g.u, g.v, g.du, g.dv, current);
        penX += g.advanceX + spacing;
    }
    if (color)
        *color = current;
}

void cRenderBatch::AddText(const cFont* font, const std::string& text, const vec2& pos, uint32_t color) {
    // The address is that of the by-value parameter, so the colour written back stays local.
    AddGlyphs(font, text, pos, &color, false);
}

void cRenderBatch::AddColoredText(const cFont* font, const std::string& text, const vec2& pos, uint32_t* color) {
    AddGlyphs(font, text, pos, color, true);
}

void cRenderBatch::AddCaret(const cFont* font, const vec2& pos, uint32_t color) {
    if (!font)
        return;
    const cGlyph& g = font->GetGlyph(95);
    // Lands where AddGlyphs would put the same glyph when pos is whole; here pos is not floored
    // before the bearing is added.
    sRectF rect{std::floor(g.bearingX + pos.x), std::floor(g.bearingY + pos.y - g.height), std::floor(g.width),
                std::floor(g.height)};
    AddQuad(font->GetTexture(), sRectF{g.u, g.v, g.du, g.dv}, rect, color);
}

void cRenderBatch::AddLine(const sRectF& uv, const vec2& a, const vec2& b, float width, uint32_t color) {
    cVertex* o = Reserve(nullptr, 6);
    if (!o)
        return;
    float theta = std::atan2(b.y - a.y, b.x - a.x);
    // Half the width, perpendicular to the line. From (0,0) to (10,0) with width 2 the offset is
    // (0,-1), so the edges run at y 1 and y -1. Equal end points give a quad without area.
    float ox = std::sin(theta) * width / 2.0f;
    float oy = -std::cos(theta) * width / 2.0f;
    Put(o[0], a.x - ox, a.y - oy, color, uv.x, uv.y + uv.height);
    Put(o[1], a.x + ox, a.y + oy, color, uv.x, uv.y);
    Put(o[2], b.x - ox, b.y - oy, color, uv.x + uv.width, uv.y + uv.height);
    o[3] = o[2];
    o[4] = o[1];
    Put(o[5], b.x + ox, b.y + oy, color, uv.x + uv.width, uv.y);
}

int cRenderBatch::AddSector(const std::shared_ptr<cTexture>& texture, const sRectF& uv, const vec2& center,
                            float radius, int segments, float startAngle, float endAngle, uint32_t color) {
    if (segments < 3)
        segments = 3;
    // More segments than the batch can ever hold fail the reservation.
    int64_t wanted = (int64_t)segments * 3;
    // The 64-bit product cannot overflow, and passing kMaxVertices makes Reserve return null. The
    // most that fits is 21845 segments, 65535 vertices.
    cVertex* o = Reserve(texture, wanted >= kMaxVertices ? kMaxVertices : (int)wanted);
    if (!o)
        return 0;
    const float step = (endAngle - startAngle) / (float)segments;
    const float uc = uv.x + uv.width / 2.0f;
    const float vc = uv.y + uv.height / 2.0f;
    // The same cosine and sine place the point on the circle and on the ellipse inscribed in the
    // uv rectangle, so the texture is cut out round, not wrapped along the arc.
    auto point = [&](cVertex& v, float t) {
        float c = (float)std::cos((double)t);
        float s = (float)std::sin((double)t);
        Put(v, center.x + c * radius, center.y + s * radius, color, uc + uv.width / 2.0f * c,
            vc + uv.height / 2.0f * s);
    };
    for (int i = 0; i < segments; ++i) {
        // Computed from the index instead of summed, so rounding errors do not build up over many
        // segments. An end angle below the start gives a negative step and reverses the winding.
        float e = startAngle + (float)i * step;
        Put(o[0], center.x, center.y, color, uc, vc);
        point(o[1], e);
        point(o[2], e + step);
        o += 3;
    }
    return segments;
}

} // namespace qim
