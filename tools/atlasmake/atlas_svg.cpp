/*
 * Renders a sprite's SVG through librsvg into a temporary Cairo surface and blends the pixels into
 * the canvas. Load must succeed before Draw, which picks the whole document or one frame's group,
 * then converts each pixel's colour form and turns the rows over. The handle stays loaded between
 * calls, so one Load serves all the frames of a sprite.
 */
#include "tools/atlasmake/atlas_svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

namespace atlasmake {

namespace {

// Takes over gerror and frees it, so the caller must not use it afterwards. The message is copied
// first.
std::string TakeError(GError* gerror) {
    std::string message = gerror && gerror->message ? gerror->message : "unknown error";
    if (gerror)
        g_error_free(gerror);
    return message;
}

// Cairo keeps premultiplied 0xAARRGGBB words; the canvas wants straight
// colour. Rounded to the nearest, so the same drawing gives the same bytes.
uint32_t Straight(uint32_t premultiplied) {
    const uint32_t a = premultiplied >> 24;
    // Nothing can be recovered at zero alpha, and the division below needs a divisor.
    if (a == 0)
        return 0;
    uint32_t out = a << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (premultiplied >> shift) & 0xFF;
        // Adding a / 2 rounds to the nearest: alpha 128 with channel 64 gives (16320 + 64) / 128 =
        // 128. The cap holds a channel larger than its alpha within 8 bits.
        out |= std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    }
    return out;
}

} // namespace

cSvgArt::cSvgArt() = default;

cSvgArt::~cSvgArt() {
    if (m_pHandle)
        g_object_unref(static_cast<RsvgHandle*>(m_pHandle));
}

bool cSvgArt::Load(const std::string& path, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = path + ": " + TakeError(gerror);
        return false;
    }
    // The old drawing goes only once the new one has been read, so a failed Load leaves the
    // earlier one usable.
    if (m_pHandle)
        g_object_unref(static_cast<RsvgHandle*>(m_pHandle));
    m_pHandle = handle;
    m_sPath = path;
    rsvg_handle_set_dpi(handle, 96.0);
    return true;
}

bool cSvgArt::Draw(cCanvas& canvas, int frame, int frames, int x, int y, int w, int h, std::string& error) const {
    RsvgHandle* handle = static_cast<RsvgHandle*>(m_pHandle);
    if (!handle) {
        error = "no drawing loaded";
        return false;
    }
    // librsvg wants the id with its "#"; the message below cuts it off again.
    const std::string id = "#f" + std::to_string(frame);
    const bool layer = frames > 1;
    if (layer && !rsvg_handle_has_sub(handle, id.c_str())) {
        error = m_sPath + ": no group '" + id.substr(1) + "' for frame " + std::to_string(frame);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The viewport is the whole frame for a layer too, so a group keeps its place within the
    // drawing.
    const RsvgRectangle viewport = {0.0, 0.0, static_cast<double>(w), static_cast<double>(h)};
    GError* gerror = nullptr;
    const gboolean drawn = layer ? rsvg_handle_render_layer(handle, cr, id.c_str(), &viewport, &gerror)
                                 : rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    bool ok = drawn != FALSE;
    if (!ok) {
        error = m_sPath + ": " + TakeError(gerror);
    } else {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < h; ++row) {
            // Rows are stepped by the stride, in bytes, which Cairo may make longer than w pixels.
            const uint32_t* line = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
            // SVG rows run from the top, the canvas's from the bottom.
            for (int col = 0; col < w; ++col) {
                const uint32_t argb = Straight(line[col]);
                // With y = 10 and h = 32, row 0 lands on 41 and row 31 on 10.
                if (argb >> 24)
                    canvas.Blend(x + col, y + h - 1 - row, argb);
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

std::string SvgPath(const std::string& art, const std::string& name) {
    return art.empty() ? std::string() : art + "/" + name + ".svg";
}

// An empty path is no file, so the empty result of SvgPath can be passed straight in. A folder
// does not count either.
bool FileExists(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace atlasmake
