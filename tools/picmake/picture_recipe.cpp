/*
 * Turns the text of a picture recipe into PNG and JPEG files. MakePictures parses the whole recipe
 * before it draws, so a fault of form writes no file; after that each picture is drawn and written
 * in turn, and a failure leaves the earlier files in place. A picture's shapes are painted in
 * recipe order on one canvas, over its svg drawing where there is one, and its cuts and jpeg are
 * taken from the finished canvas. Road points are loaded while parsing, so drawing a road needs
 * only its shape record.
 */
#include "tools/picmake/picture_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <jpeglib.h>

#include "tools/atlasmake/atlas_output.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/atlasmake/atlas_svg.h"
#include "scene/road.h"
#include "tools/common/recipe_reader.h"
#include "tools/common/tool_common.h"
#include "tools/level/level_text.h"

namespace picmake {

namespace {

// RRGGBB or RRGGBBAA as 0xAARRGGBB.
bool ParseArgb(const std::string& text, uint32_t& out) {
    // Six digits mean an opaque colour, so alpha starts at 0xFF.
    uint32_t rgb = 0, alpha = 0xFF;
    if (text.size() == 8) {
        uint32_t low = 0;
        // Padding the last two digits with zeros lets the six-digit reader parse the alpha:
        // FF000080 gives alpha 0x80 and ends as 0x80FF0000.
        if (!tools::ParseColor("0000" + text.substr(6), low))
            return false;
        alpha = low;
    } else if (text.size() != 6) {
        return false;
    }
    if (!tools::ParseColor(text.substr(0, 6), rgb))
        return false;
    out = (alpha << 24) | rgb;
    return true;
}

// How many integers and colours follow the directive's word. The direction word of a gradient is
// not counted here; the parser adds it.
struct sKindInfo {
    const char* m_pName;
    eKind m_Kind;
    int m_iNumbers;
    int m_iColors;
};

// roads and roadarea have no row because the parser handles them before it looks here.
const sKindInfo kKinds[] = {{"fill", eKind::Fill, 0, 1},         {"rect", eKind::Rect, 4, 1},
                            {"ellipse", eKind::Ellipse, 4, 1},   {"blob", eKind::Blob, 3, 1},
                            {"gradient", eKind::Gradient, 4, 2}, {"triangle", eKind::Triangle, 6, 1}};

const sKindInfo* FindKind(const std::string& name) {
    for (const sKindInfo& kind : kKinds)
        if (name == kind.m_pName)
            return &kind;
    return nullptr;
}

// Two opaque colours, a road's band and its edge.
bool ParseSurface(const std::string& fill, const std::string& edge, sRoadSurface& surface) {
    // The length test keeps out the eight-digit form, which ParseArgb would accept. The surface is
    // written only after both colours have parsed, so a failure leaves it as it was.
    uint32_t a = 0, b = 0;
    if (fill.size() != 6 || edge.size() != 6 || !ParseArgb(fill, a) || !ParseArgb(edge, b))
        return false;
    surface.uFill = a;
    surface.uEdge = b;
    return true;
}

// The points of the road of the level description at path, as the level
// reader reads them; a description without a road has none.
bool ReadRoadPoints(const std::string& path, std::vector<sRoadPoint>& points, std::string& error) {
    std::string text;
    if (!tools::ReadWholeFile(path, text)) {
        error = "roads: cannot read " + path;
        return false;
    }
    // Points are collected in the level reader's own type and copied over only on success, so a
    // failed read leaves the caller's list untouched.
    std::vector<levelc::sPoint> read;
    std::string why;
    if (!levelc::ReadRoadPoints(text, read, why)) {
        error = "roads: " + path + ": " + why;
        return false;
    }
    points.clear();
    for (const levelc::sPoint& p : read)
        points.push_back(sRoadPoint{p.fX, p.fY});
    return true;
}

uint32_t WithAlpha(uint32_t argb, uint32_t alpha) { return (argb & 0x00FFFFFFu) | (alpha << 24); }

// Blends all four channels, alpha included, at k parts of b in n; n must be above zero. Adding n /
// 2 rounds to the nearest value: from 0 to 255 at k = 1, n = 8 gives (255 + 4) / 8 = 32.
uint32_t Mix(uint32_t a, uint32_t b, int64_t k, int64_t n) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int64_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= static_cast<uint32_t>((ca * (n - k) + cb * k + n / 2) / n) << shift;
    }
    return out;
}

// Twice the signed area of (a, b, p), on doubled pixel centres.
int64_t Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    // The sign tells on which side of the line a-b the point lies, and zero means on it. For a =
    // (0,0), b = (2,0), p = (1,1) the result is 2.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The pixels the shape can touch: x0 <= x < x1, y0 <= y < y1.
void Bounds(const sShape& s, int w, int h, int& x0, int& y0, int& x1, int& y1) {
    // The numbers have a meaning per kind: rect and gradient take a corner and a size, an ellipse
    // its centre and two radii, a blob its centre and one radius, a triangle three corners. Sizes
    // may be negative; then x1 or y1 falls below its start and the drawing loop visits nothing.
    const std::vector<int>& a = s.vArgs;
    x0 = 0, y0 = 0, x1 = w, y1 = h;
    switch (s.Kind) {
    case eKind::Rect:
    case eKind::Gradient:
        x0 = a[0], y0 = a[1], x1 = a[0] + a[2], y1 = a[1] + a[3];
        break;
    case eKind::Ellipse:
        // The ends are exclusive, hence the + 1: centre 10 with radius 3 scans pixels 7 to 13. The
        // box may be loose, since the shape's own test decides each pixel.
        x0 = a[0] - a[2], y0 = a[1] - a[3], x1 = a[0] + a[2] + 1, y1 = a[1] + a[3] + 1;
        break;
    case eKind::Blob:
        x0 = a[0] - a[2], y0 = a[1] - a[2], x1 = a[0] + a[2] + 1, y1 = a[1] + a[2] + 1;
        break;
    case eKind::Triangle:
        x0 = std::min({a[0], a[2], a[4]}), x1 = std::max({a[0], a[2], a[4]}) + 1;
        y0 = std::min({a[1], a[3], a[5]}), y1 = std::max({a[1], a[3], a[5]}) + 1;
        break;
    case eKind::Fill:
    case eKind::Roads:
        break;
    }
    // Clipping comes last, so shapes may hang over any side of the canvas.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
}

void Put(atlasmake::cCanvas& canvas, int x, int y, uint32_t argb) {
    // A colour with alpha 0 erases instead of blending, so RRGGBB00 makes a hole in what was drawn
    // before. Fill, rect, ellipse and triangle come through here; blob and gradient blend
    // directly.
    if (argb >> 24)
        canvas.Blend(x, y, argb);
    else
        canvas.Erase(x, y);
}

// Twice the squared distance of the subsample (px, py) from the segment a-b
// against r: whether it lies within r of it.
bool NearSegment(double px, double py, const sRoadPoint& a, const sRoadPoint& b, double r) {
    const double ax = a.fX, ay = a.fY, dx = b.fX - ax, dy = b.fY - ay;
    const double length = dx * dx + dy * dy;
    // t is the place along the segment nearest to the point, 0 at a and 1 at b. Two equal points
    // have no direction, so t stays 0 and the test becomes a disc around a.
    double t = length > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0.0;
    // Clamping gives the band round ends. With a = (0,0), b = (10,0) and the point (13,4), t drops
    // from 1.3 to 1, the offset is (3,4), and the point is inside for r = 5.
    t = std::min(1.0, std::max(0.0, t));
    const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return ex * ex + ey * ey <= r * r;
}

// Four by four subsamples a pixel.
constexpr int kRoadSamples = 4;

// The roads: every painted link a band with its edge. Each surface's edge
// and band are coverage masks over all its links, so that joints and
// crossings show no seam; every edge is laid first, then every band, so a
// road of one surface meets one of another without an edge across it.
void DrawRoads(atlasmake::cCanvas& canvas, const sShape& s) {
    const int w = canvas.GetWidth(), h = canvas.GetHeight();
    const std::vector<sRoadLink> links = RoadLinks(s);
    // Slot 0 is the surface of the roads line itself, and slot k belongs to area k - 1.
    const size_t surfaces = s.vAreas.size() + 1;
    // Per surface: the subsamples inside its edge's outline and its band's.
    std::vector<std::vector<uint16_t>> outer(surfaces), inner(surfaces);
    const double edgeRadius = kRoadHalfWidth, bandRadius = kRoadHalfWidth - kRoadEdgeWidth;
    for (const sRoadLink& link : links) {
        if (link.iSurface == sRoadLink::kUnpainted)
            continue;
        // iSurface is an area's index, so the shift by one leaves slot 0 to links that no area
        // claims. Unpainted links must be dropped before this, as they have no slot.
        const size_t k = static_cast<size_t>(link.iSurface + 1);
        // Masks are made only for surfaces that have a link. The inner mask is sized together with
        // the outer, so this one test covers both.
        if (outer[k].empty()) {
            outer[k].assign(static_cast<size_t>(w) * h, 0);
            inner[k].assign(static_cast<size_t>(w) * h, 0);
        }
        const sRoadPoint& a = s.vPoints[static_cast<size_t>(link.iFrom)];
        const sRoadPoint& b = s.vPoints[static_cast<size_t>(link.iTo)];
        // Only pixels near the link are tested: its bounding box grown by the edge radius and a
        // pixel of margin, then clipped to the canvas. A link far outside gives an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.fX, b.fX) - edgeRadius)) - 1);
        const int x1 = std::min(w, static_cast<int>(std::ceil(std::max(a.fX, b.fX) + edgeRadius)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.fY, b.fY) - edgeRadius)) - 1);
        const int y1 = std::min(h, static_cast<int>(std::ceil(std::max(a.fY, b.fY) + edgeRadius)) + 1);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) {
                const size_t at = static_cast<size_t>(py) * w + px;
                for (int sy = 0; sy < kRoadSamples; ++sy)
                    for (int sx = 0; sx < kRoadSamples; ++sx) {
                        // Sixteen subsamples fill the sixteen bits of a mask entry. Column 3 of
                        // row 2 is bit 11 and sits at (0.875, 0.625) inside the pixel.
                        const uint16_t bit = static_cast<uint16_t>(1u << (sy * kRoadSamples + sx));
                        const double qx = px + (sx + 0.5) / kRoadSamples, qy = py + (sy + 0.5) / kRoadSamples;
                        // A bit already set by another link skips the distance test. Since links
                        // of one surface only add bits, their overlap is blended once and does not
                        // darken at joints.
                        if (!(outer[k][at] & bit) && NearSegment(qx, qy, a, b, edgeRadius))
                            outer[k][at] |= bit;
                        if (!(inner[k][at] & bit) && NearSegment(qx, qy, a, b, bandRadius))
                            inner[k][at] |= bit;
                    }
            }
    }
    auto surfaceOf = [&](size_t k) { return k == 0 ? s.Surface : s.vAreas[k - 1].Surface; };
    auto lay = [&](const std::vector<uint16_t>& mask, uint32_t color) {
        if (mask.empty())
            return;
        constexpr int samples = kRoadSamples * kRoadSamples;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px) {
                const uint16_t bits = mask[static_cast<size_t>(py) * w + px];
                if (!bits)
                    continue;
                int count = 0;
                // Each round clears the lowest set bit, so the loop counts the covered subsamples.
                for (uint16_t b = bits; b; b = static_cast<uint16_t>(b & (b - 1)))
                    ++count;
                // Coverage becomes alpha, rounded to nearest: 1 of 16 gives 16, 8 give 128, and 16
                // give exactly 255.
                const uint32_t alpha = (255u * static_cast<uint32_t>(count) + samples / 2) / samples;
                canvas.Blend(px, py, WithAlpha(color, alpha));
            }
    };
    // Within a pass the line's own surface is laid first and the areas follow in recipe order, so
    // a later area covers an earlier one where they overlap.
    for (size_t k = 0; k < surfaces; ++k)
        lay(outer[k], surfaceOf(k).uEdge);
    for (size_t k = 0; k < surfaces; ++k)
        lay(inner[k], surfaceOf(k).uFill);
}

void DrawShape(atlasmake::cCanvas& canvas, const sShape& s) {
    // Roads leave before the shared code because they carry points and surfaces instead of the
    // numbers and colours read below.
    if (s.Kind == eKind::Roads) {
        DrawRoads(canvas, s);
        return;
    }
    const std::vector<int>& a = s.vArgs;
    const uint32_t color = s.aColors[0];
    int x0, y0, x1, y1;
    Bounds(s, canvas.GetWidth(), canvas.GetHeight(), x0, y0, x1, y1);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // Doubled pixel centre.
            const int64_t x = 2 * px + 1, y = 2 * py + 1;
            switch (s.Kind) {
            case eKind::Fill:
            case eKind::Rect:
                Put(canvas, px, py, color);
                break;
            case eKind::Roads:
                break;
            case eKind::Ellipse: {
                // Doubling keeps half-pixel centres in whole numbers: pixel 10 has its centre at
                // 21 and coordinate 10 lies at 20, so dx = 1 means half a pixel.
                const int64_t dx = x - 2 * a[0], dy = y - 2 * a[1];
                const int64_t rx = 2 * static_cast<int64_t>(a[2]), ry = 2 * static_cast<int64_t>(a[3]);
                // The ellipse equation multiplied through by both squared radii, so nothing is
                // divided. Without the radius checks, two zero radii would make both sides 0 and
                // paint one pixel.
                if (rx > 0 && ry > 0 && dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry)
                    Put(canvas, px, py, color);
                break;
            }
            case eKind::Blob: {
                const int64_t dx = x - 2 * a[0], dy = y - 2 * a[1];
                // Both values are in doubled units, hence the 4. Alpha falls with the squared
                // distance: radius 10 gives r2 = 400, and at dx = 15, dy = 5 an opaque colour
                // keeps 255 * 150 / 400 = 95. The strict test below also keeps a zero radius from
                // dividing by zero.
                const int64_t r2 = 4 * static_cast<int64_t>(a[2]) * a[2], d2 = dx * dx + dy * dy;
                if (d2 < r2)
                    canvas.Blend(px, py, WithAlpha(color, static_cast<uint32_t>((color >> 24) * (r2 - d2) / r2)));
                break;
            }
            case eKind::Gradient: {
                // Positions count from the box's own corner, not the clipped one, so a gradient
                // partly off the canvas keeps its slope. A width of 4 gives n = 8 and k = 1, 3, 5,
                // 7, the pixel centres. An empty box has no pixels, so n is above zero whenever
                // Mix runs.
                const int64_t n = 2 * static_cast<int64_t>(s.bUp ? a[3] : a[2]);
                const int64_t k = s.bUp ? 2 * (py - a[1]) + 1 : 2 * (px - a[0]) + 1;
                canvas.Blend(px, py, Mix(s.aColors[0], s.aColors[1], k, n));
                break;
            }
            case eKind::Triangle: {
                const int64_t e0 = Edge(2 * a[0], 2 * a[1], 2 * a[2], 2 * a[3], x, y);
                const int64_t e1 = Edge(2 * a[2], 2 * a[3], 2 * a[4], 2 * a[5], x, y);
                const int64_t e2 = Edge(2 * a[4], 2 * a[5], 2 * a[0], 2 * a[1], x, y);
                // Accepting all signs positive or all negative makes the order of the corners
                // irrelevant. Zero passes both tests, so centres exactly on an edge are painted.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                    Put(canvas, px, py, color);
                break;
            }
            }
        }
}

} // namespace

// Reads the recipe in one pass and stops at the first fault. Lines after a picture line belong to
// that picture, so the order of lines matters. After a failure the list may hold the pictures read
// so far.
bool ParsePictures(const std::string& text, std::vector<sPictureRecipe>& pictures, std::string& error,
                   const std::string& levels) {
    pictures.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Returns false so that a check can report and leave in one statement.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> w = tools::SplitWords(line);
        // A # marks a comment only at the start of the first word; later in a line it is part of
        // an ordinary word.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "picture") {
            sPictureRecipe picture;
            if (w.size() != 4 || !atlasmake::IsValidName(w[1]) ||
                !tools::ParseInt(w[2], 1, kMaxPictureSide, picture.iWidth) ||
                !tools::ParseInt(w[3], 1, kMaxPictureSide, picture.iHeight))
                return fail("expected 'picture NAME W H' (letters, digits and _; 1 to 4096)");
            picture.sName = w[1];
            // The name becomes the output file's name, so a second picture of the same name would
            // write over the first.
            for (const sPictureRecipe& other : pictures)
                if (other.sName == picture.sName)
                    return fail("a second picture '" + picture.sName + "'");
            pictures.push_back(picture);
            continue;
        }
        if (w[0] == "cut") {
            sCut cut;
            if (pictures.empty())
                return fail("'cut' before the first picture");
            if (w.size() != 6 || !atlasmake::IsValidName(w[1]) || !tools::ParseInt(w[2], 0, kMaxPictureSide, cut.iX) ||
                !tools::ParseInt(w[3], 0, kMaxPictureSide, cut.iY) ||
                !tools::ParseInt(w[4], 1, kMaxPictureSide, cut.iWidth) ||
                !tools::ParseInt(w[5], 1, kMaxPictureSide, cut.iHeight))
                return fail("expected 'cut NAME X Y W H'");
            cut.sName = w[1];
            pictures.back().vCuts.push_back(cut);
            continue;
        }
        if (w[0] == "jpeg") {
            if (pictures.empty())
                return fail("'jpeg' before the first picture");
            if (w.size() != 2 || !atlasmake::IsValidName(w[1]))
                return fail("expected 'jpeg NAME'");
            // The field holds one name, so a later jpeg line of the same picture replaces the
            // earlier one.
            pictures.back().sJpeg = w[1];
            continue;
        }
        if (w[0] == "roads") {
            if (pictures.empty())
                return fail("'roads' before the first picture");
            sShape roads;
            roads.Kind = eKind::Roads;
            roads.iLine = number;
            // Two words keep the default surface; four replace it with two opaque colours.
            if ((w.size() != 2 && w.size() != 4) ||
                (w.size() == 4 && !ParseSurface(w[2], w[3], roads.Surface)))
                return fail("expected 'roads LEVEL [FILL EDGE]' (colours RRGGBB)");
            roads.sLevel = w[1];
            // Without a levels folder the line is still checked for form and its road stays
            // without points. MakePictures refuses such a recipe before it draws.
            if (!levels.empty()) {
                std::string why;
                if (!ReadRoadPoints(levels + "/" + roads.sLevel, roads.vPoints, why))
                    return fail(why);
            }
            pictures.back().vShapes.push_back(roads);
            continue;
        }
        if (w[0] == "roadarea") {
            // Only the last shape is looked at. Areas are stored inside it and are no shapes
            // themselves, so several roadarea lines may follow one roads line, but any other shape
            // in between ends the run. The pointer holds only until vShapes grows again.
            sShape* roads = pictures.empty() || pictures.back().vShapes.empty() ? nullptr : &pictures.back().vShapes.back();
            if (!roads || roads->Kind != eKind::Roads)
                return fail("'roadarea' must follow a roads line");
            sRoadArea area;
            // The form with none has six words and the coloured one seven. The size test comes
            // first in the condition below, so w[5] and w[6] are read only when they exist.
            const bool none = w.size() == 6 && w[5] == "none";
            if ((w.size() != 7 && !none) || !tools::ParseInt(w[1], -kMaxPictureSide, kMaxPictureSide, area.iX) ||
                !tools::ParseInt(w[2], -kMaxPictureSide, kMaxPictureSide, area.iY) ||
                !tools::ParseInt(w[3], 1, 2 * kMaxPictureSide, area.iWidth) ||
                !tools::ParseInt(w[4], 1, 2 * kMaxPictureSide, area.iHeight) ||
                (!none && !ParseSurface(w[5], w[6], area.Surface)))
                return fail("expected 'roadarea X Y W H FILL EDGE' or 'roadarea X Y W H none'");
            area.bPainted = !none;
            roads->vAreas.push_back(area);
            continue;
        }
        const sKindInfo* kind = FindKind(w[0]);
        if (!kind)
            return fail("unknown directive '" + w[0] + "'");
        if (pictures.empty())
            return fail("'" + w[0] + "' before the first picture");
        const bool gradient = w[0] == "gradient";
        // The directive's word, its numbers, its colours and a gradient's direction: a rect line
        // has 1 + 4 + 1 = 6 words, a gradient 1 + 4 + 2 + 1 = 8. With the count settled, the
        // indexing below stays in range.
        const size_t count = 1 + static_cast<size_t>(kind->m_iNumbers + kind->m_iColors) + (gradient ? 1 : 0);
        if (w.size() != count)
            return fail("'" + w[0] + "' takes " + std::to_string(kind->m_iNumbers) + " numbers and " +
                        std::to_string(kind->m_iColors) + (gradient ? " colours and a direction" : " colour(s)"));
        sShape shape;
        shape.Kind = kind->m_Kind;
        shape.iLine = number;
        for (int i = 0; i < kind->m_iNumbers; ++i) {
            // Negative numbers are allowed so that a shape can begin outside the picture.
            int value = 0;
            if (!tools::ParseInt(w[1 + static_cast<size_t>(i)], -kMaxPictureSide, kMaxPictureSide, value))
                return fail("bad number '" + w[1 + static_cast<size_t>(i)] + "'");
            shape.vArgs.push_back(value);
        }
        for (int c = 0; c < kind->m_iColors; ++c)
            if (!ParseArgb(w[1 + static_cast<size_t>(kind->m_iNumbers + c)], shape.aColors[c]))
                return fail("bad colour (RRGGBB or RRGGBBAA)");
        if (gradient) {
            if (w.back() != "across" && w.back() != "up")
                return fail("a gradient runs 'across' or 'up'");
            shape.bUp = w.back() == "up";
        }
        pictures.back().vShapes.push_back(shape);
    }
    // An empty recipe has no line to blame, so this message carries no line number.
    if (pictures.empty()) {
        error = "the recipe has no pictures";
        return false;
    }
    return true;
}

// Copies the cut's rectangle to a canvas of its own: for a cut at (10,20), pixel (0,0) of the part
// comes from (10,20). Fully transparent pixels are not blended and stay as the new canvas has
// them.
atlasmake::cCanvas CutCanvas(const atlasmake::cCanvas& canvas, const sCut& cut) {
    atlasmake::cCanvas part(cut.iWidth, cut.iHeight);
    for (int y = 0; y < cut.iHeight; ++y)
        for (int x = 0; x < cut.iWidth; ++x) {
            const uint32_t argb = canvas.Get(cut.iX + x, cut.iY + y);
            if (argb >> 24)
                part.Blend(x, y, argb);
        }
    return part;
}

// The variant without a folder of drawings: just the recipe's shapes, and no way to fail.
atlasmake::cCanvas DrawPicture(const sPictureRecipe& picture) {
    atlasmake::cCanvas canvas(picture.iWidth, picture.iHeight);
    for (const sShape& shape : picture.vShapes)
        DrawShape(canvas, shape);
    return canvas;
}

bool DrawPicture(const sPictureRecipe& picture, const std::string& art, atlasmake::cCanvas& canvas,
                 std::string& error) {
    // Whatever canvas the caller passed in is replaced by one of the picture's size.
    canvas = atlasmake::cCanvas(picture.iWidth, picture.iHeight);
    const std::string path = atlasmake::SvgPath(art, picture.sName);
    // A picture without a drawing is no error, but a drawing that exists and cannot be loaded or
    // drawn is. It is laid first, so the recipe's shapes lie over it.
    if (atlasmake::FileExists(path)) {
        atlasmake::cSvgArt svg;
        if (!svg.Load(path, error) || !svg.Draw(canvas, 0, 1, 0, 0, picture.iWidth, picture.iHeight, error))
            return false;
    }
    for (const sShape& shape : picture.vShapes)
        DrawShape(canvas, shape);
    return true;
}

bool WriteCanvasJpeg(const atlasmake::cCanvas& canvas, const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg needs its error manager in place before jpeg_create_compress, which can already
    // report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(canvas.GetWidth());
    info.image_height = static_cast<JDIMENSION>(canvas.GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, or the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(canvas.GetWidth()) * 3);
    // The canvas counts its rows from the bottom; the file from the top.
    for (int y = canvas.GetHeight() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            const uint32_t argb = canvas.Get(x, y);
            const uint32_t a = argb >> 24;
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = (argb >> (16 - 8 * c)) & 0xFF;
                // JPEG has no alpha, so each pixel is laid over white: alpha 0 gives 255, alpha
                // 255 keeps the colour, and black at alpha 128 gives 255 * 127 / 255 = 127.
                row[static_cast<size_t>(x) * 3 + c] = static_cast<JSAMPLE>((v * a + 255 * (255 - a)) / 255);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        // One row per call; all image_height rows must be written before jpeg_finish_compress.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // libjpeg does not close the file. fclose flushes what is still buffered, so a full disk may
    // show up only here.
    const bool closed = std::fclose(file) == 0;
    if (!closed)
        error = "cannot write " + path;
    return closed;
}

// Joins every pair of points that lie close enough, whatever their order in the list. Since j
// starts after i, a pair appears once and a point is not linked to itself.
std::vector<sRoadLink> RoadLinks(const sShape& roads) {
    std::vector<sRoadLink> links;
    const std::vector<sRoadPoint>& p = roads.vPoints;
    auto inside = [](const sRoadArea& area, const sRoadPoint& q) {
        // All four borders count as inside, so a point on the line between two touching areas is
        // in both.
        return q.fX >= area.iX && q.fX <= area.iX + area.iWidth && q.fY >= area.iY && q.fY <= area.iY + area.iHeight;
    };
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j) {
            // The game's own test, in its own precision.
            const float dx = p[j].fX - p[i].fX, dy = p[j].fY - p[i].fY;
            // A pair at exactly the limit is still linked.
            if (dx * dx + dy * dy > cRoad::kLinkDistanceSquared)
                continue;
            sRoadLink link;
            link.iFrom = static_cast<int>(i);
            link.iTo = static_cast<int>(j);
            // The first area that holds both ends decides, so the order of roadarea lines matters.
            // A link with only one end in an area keeps the default surface.
            for (size_t k = 0; k < roads.vAreas.size(); ++k)
                if (inside(roads.vAreas[k], p[i]) && inside(roads.vAreas[k], p[j])) {
                    // An area marked none still claims its links and so hides any area listed
                    // after it. The link stays in the result and DrawRoads passes over it.
                    link.iSurface = roads.vAreas[k].bPainted ? static_cast<int>(k) : sRoadLink::kUnpainted;
                    break;
                }
            links.push_back(link);
        }
    return links;
}

bool MakePictures(const std::string& text, const std::string& outDir, std::string& error, const std::string& art,
                  const std::string& levels) {
    std::vector<sPictureRecipe> pictures;
    if (!ParsePictures(text, pictures, error, levels))
        return false;
    // Parsing accepts roads lines without a folder, so they are refused here, before any file is
    // written.
    if (levels.empty())
        for (const sPictureRecipe& picture : pictures)
            for (const sShape& shape : picture.vShapes)
                if (shape.Kind == eKind::Roads) {
                    error = "line " + std::to_string(shape.iLine) + ": roads need the levels folder";
                    return false;
                }
    for (const sPictureRecipe& picture : pictures) {
        // A placeholder only; DrawPicture puts a canvas of the right size in its place.
        atlasmake::cCanvas canvas(1, 1);
        if (!DrawPicture(picture, art, canvas, error))
            return false;
        // The whole picture is written as PNG only when it has no cuts; otherwise the cuts' files
        // take its place.
        if (picture.vCuts.empty() && !atlasmake::WriteCanvasPng(canvas, outDir + "/" + picture.sName + ".png", error))
            return false;
        for (const sCut& cut : picture.vCuts)
            if (!atlasmake::WriteCanvasPng(CutCanvas(canvas, cut), outDir + "/" + cut.sName + ".png", error))
                return false;
        // The jpeg shows the full canvas, even for a picture that is cut.
        if (!picture.sJpeg.empty() && !WriteCanvasJpeg(canvas, outDir + "/" + picture.sJpeg + ".jpg", error))
            return false;
    }
    return true;
}

} // namespace picmake
