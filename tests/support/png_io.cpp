/*
 * Converts between pictures held as 0xAARRGGBB words and 8-bit RGBA PNG files. Writing goes row by
 * row through libpng's classic interface, whose errors jump back to a setjmp point, while reading
 * uses the simplified interface, which returns failures as values.
 */
#include "tests/support/png_io.h"

#include <png.h>

#include <cstdio>

namespace qim_test {

bool WritePng(const std::string& path, const cImage& image) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // Built before setjmp, so an error jump does not skip its destructor.
    std::vector<uint8_t> row((size_t)image.m_iWidth * 4);
    // A libpng error returns here with a nonzero value, which skips the block and leaves ok false
    // for the shared cleanup below.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, (png_uint_32)image.m_iWidth, (png_uint_32)image.m_iHeight, 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < image.m_iHeight; ++y) {
            for (int x = 0; x < image.m_iWidth; ++x) {
                uint32_t c = image.At(x, y);
                // The file wants R, G, B, A bytes: 0x80FF2010 becomes FF 20 10 80.
                row[x * 4 + 0] = (uint8_t)(c >> 16);
                row[x * 4 + 1] = (uint8_t)(c >> 8);
                row[x * 4 + 2] = (uint8_t)c;
                row[x * 4 + 3] = (uint8_t)(c >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return ok;
}

bool ReadPng(const std::string& path, cImage& image) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return false;
    // B, G, R, A bytes read as a little-endian word give 0xAARRGGBB.
    img.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels((size_t)img.width * img.height);
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    // The caller's image changes only after a complete read.
    image.m_iWidth = (int)img.width;
    image.m_iHeight = (int)img.height;
    image.m_vPixels.swap(pixels);
    return true;
}

} // namespace qim_test
