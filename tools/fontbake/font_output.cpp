#include "font_output.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include <png.h>

#include "tools/common/tool_common.h"

namespace fontbake {

namespace {

void PngError(png_structp png, png_const_charp message) {
    std::string* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error)
        *error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    std::string* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void PngFlush(png_structp) {}

// Encodes into memory; libpng's error path jumps back here.
bool EncodePng(const sBakedFont& font, std::string& bytes, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, PngWarning);
    if (!png) {
        error = "libpng cannot start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Grey levels with alpha, or colours where a picture's glyph needs them.
    const bool coloured = !font.vColour.empty();
    const size_t channels = coloured ? 4 : 2;
    std::vector<png_byte> row(static_cast<size_t>(font.iWidth) * channels);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (error.empty())
            error = "libpng cannot write";
        return false;
    }
    png_set_write_fn(png, &bytes, PngWrite, PngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(font.iWidth), static_cast<png_uint_32>(font.iHeight), 8,
                 coloured ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < font.iHeight; ++y) {
        for (int x = 0; x < font.iWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * font.iWidth + x;
            png_byte* out = &row[static_cast<size_t>(x) * channels];
            if (coloured) {
                const uint32_t rgb = font.vColour[at];
                out[0] = static_cast<png_byte>(rgb >> 16);
                out[1] = static_cast<png_byte>(rgb >> 8);
                out[2] = static_cast<png_byte>(rgb);
            } else {
                out[0] = 255;
            }
            out[channels - 1] = font.vAlpha[at];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A Lua string literal in plain ASCII: other bytes as three-digit escapes,
// so that a following digit is never read as part of one.
std::string LuaString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\%03u", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

std::string Utf8(uint32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

bool WriteAtlasPng(const sBakedFont& font, const std::string& path, std::string& error) {
    std::string bytes;
    if (!EncodePng(font, bytes, error))
        return false;
    return WriteWholeFile(path, bytes, error);
}

std::string FontScript(const sFontRecipe& recipe, const sBakedFont& font) {
    std::ostringstream out;
    const std::string name = LuaString(recipe.sName);
    out << "-- " << recipe.sName << ": " << recipe.sFace << " at " << recipe.iPixelSize
        << " pixels, made by fontbake from a recipe; do not edit.\n";
    out << "local font = createFont(" << name << ")\n";
    out << "initFont(font, " << name << ", " << LuaString(recipe.sFace + " " + std::to_string(recipe.iPixelSize))
        << ", " << font.iLineHeight << ")\n";
    out << "setFontTexture(font, " << name << ", " << font.iWidth << ", " << font.iHeight << ")\n";
    out << "setFontTransform(font, " << recipe.iSpacing << ", 0)\n";
    out << "fillFont(font, {\n";
    for (const sBakedGlyph& g : font.vGlyphs) {
        out << "  { ch = " << LuaString(Utf8(g.iChar)) << ", x = " << g.iX << ", y = " << g.iY << ", w = " << g.iW
            << ", h = " << g.iH << ", bX = " << g.iBearingX << ", bY = " << g.iBearingY << ", aX = " << g.iAdvanceX
            << ", aY = " << g.iAdvanceY << " },\n";
    }
    out << "})\n";
    return out.str();
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (tools::WriteWholeFile(path, bytes))
        return true;
    error = "cannot write " + path;
    return false;
}

} // namespace fontbake
