/*
 * Builds small PNG, JPEG and PVR files in memory, writes them below a temporary root and checks
 * what the image readers make of them: result code, format, size and the bytes of level 0. The
 * encoders come first, then a fixture that owns the temporary folder, the engine core and the log,
 * then the tests, mostly tables of cases run in a loop. Checks on messages need a fixed order:
 * take a mark of the console, make the call, then compare the lines added since. Tests of failure
 * often start from an image that already holds something, to show that it is left alone. The last
 * two tests go the other way and write PNG files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "engine/console.h"
#include "engine/file_prefetch.h"
#include "engine/image_readers.h"
#include "engine/log.h"
#include "platform/host/folders.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"
#include "tests/support/zip_builder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using qim::cImageData;
using qim::cPath;

// ---------------------------------------------------------------------------
// Fixture encoders

struct sPngPicture {
    // The defaults describe one 8-bit grey pixel, so a case sets only what differs. The size of
    // rows must be a whole multiple of height, because EncodePng derives the row length from the
    // two.
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_GRAY;
    int bitDepth = 8;
    Bytes rows; // packed rows at the file's bit depth
    std::vector<png_color> palette;
    Bytes paletteAlpha;       // tRNS for palette images
    // Negative means no tRNS chunk; 0 has to stay usable, since black is a valid transparent
    // value.
    int transparentGrey = -1; // tRNS for grey images
    double gamma = 0.0;       // gAMA when non-zero
    bool interlaced = false;
};

// Write callback for libpng: the io pointer is the string that EncodePng registered, and libpng
// calls this several times per file, so each piece is appended.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Turns the picture into a complete PNG file held in a string. No error handler or jump target is
// set, so the picture must be one that libpng accepts: an error would end the process instead of
// failing a test.
std::string EncodePng(const sPngPicture& picture) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The optional chunks must be set before png_write_info, which writes the header part of the
    // file: PLTE, tRNS and gAMA all belong ahead of the pixel data.
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()), nullptr);
    if (picture.transparentGrey >= 0) {
        png_color_16 grey = {};
        grey.gray = static_cast<png_uint_16>(picture.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    if (picture.gamma > 0.0)
        png_set_gAMA(png, info, picture.gamma);
    png_write_info(png, info);
    if (picture.interlaced)
        png_set_interlace_handling(png);
    // Rows follow one another without padding, so the stride is the total divided by the height.
    // Three 4-bit palette pixels in one row take 2 bytes, the last half byte being unused.
    size_t rowBytes = picture.rows.size() / static_cast<size_t>(picture.height);
    std::vector<png_bytep> rows;
    // libpng takes pointers to non-const rows, hence the cast; the pointers lead into
    // picture.rows, which has to stay unchanged until png_write_image returns.
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(const_cast<png_bytep>(picture.rows.data()) + rowBytes * static_cast<size_t>(y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// 1 or 3 components, no chroma subsampling, so that flat 8 x 8 blocks come
// back within a step or two of their value.
std::string EncodeJpeg(int width, int height, int components, const Bytes& pixels, bool progressive = false) {
    // Runs libjpeg's usual sequence into a memory buffer. The standard error manager exits the
    // process on a fatal error, so pixels must hold width * height * components bytes and the size
    // must be valid.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself; it then belongs to
    // this function, which frees it at the end.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space and input_components to be set already, and fills in comp_info. The
    // quality, sampling and progression settings that follow change these defaults, so they must
    // come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // The default for colour halves the chroma resolution, which would let neighbouring 8 x 8
    // blocks bleed into each other. Factors of 1 keep every component at full size.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    size_t rowBytes = static_cast<size_t>(width * components);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) + rowBytes * cinfo.next_scanline;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress has flushed the rest. The copy is
    // made before the buffer is freed, and jpeg_destroy_compress does not free it.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// An image of flat 8 x 8 blocks: the pixel value is block(bx, by) per channel.
template <typename F>
Bytes Blocks(int width, int height, int components, F block) {
    // Pixels come out row by row with their channels side by side, the layout EncodeJpeg and
    // sPngPicture take. Integer division picks the block: in a 16 x 8 picture x = 7 is still in
    // block 0 and x = 8 starts block 1.
    Bytes out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                out.push_back(block(x / 8, y / 8, c));
    return out;
}

// Makes a PVR file: thirteen 32-bit fields, 52 bytes in all, then dataBytes bytes of data. The
// arguments are not checked against each other, so a case can claim a size that its data does not
// fill, or pass a wrong tag.
std::string Pvr(uint32_t width, uint32_t height, uint32_t pixelType, uint32_t alphaMask, size_t dataBytes,
                uint32_t tag = 0x21525650) {
    // Height stands before width here, the reverse of the parameter order; swapping them would
    // pass unnoticed in the square cases only.
    const uint32_t fields[13] = {52, height, width,     0,   pixelType, static_cast<uint32_t>(dataBytes), 4, 0,
                                 0,  0,      alphaMask, tag, 1};
    std::string out;
    // Each field is written lowest byte first whatever the host's byte order: 52 becomes 34 00 00
    // 00 in hex.
    for (uint32_t v : fields)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    // Neighbouring bytes differ (1, 8, 15, ...), so a level read from a wrong offset does not
    // compare equal.
    for (size_t i = 0; i < dataBytes; ++i)
        out.push_back(static_cast<char>(i * 7 + 1));
    return out;
}

// The bytes of a chunk with a correct CRC.
std::string PngChunk(const char* type, const std::string& data) {
    // The layout is length, type, data, CRC, with both numbers highest byte first. The length
    // counts the data alone, while the CRC covers type and data but not the length, which is why
    // body is built separately.
    std::string out;
    uint32_t length = static_cast<uint32_t>(data.size());
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    std::string body = std::string(type, 4) + data;
    out += body;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return out;
}

// Highest byte first, as PNG headers store their numbers: 16 becomes 00 00 00 10.
std::string Be32(uint32_t v) {
    std::string out;
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Copies level 0. An image without one gives an empty vector, so a comparison with expected pixels
// fails cleanly instead of reading through null.
Bytes Level(const cImageData& image) {
    const uint8_t* p = image.GetLevelData(0);
    return p ? Bytes(p, p + image.GetLevelSize(0)) : Bytes();
}

// Stops at the first byte that is off, and at a size mismatch before any byte is read. The ASSERT
// macros leave only this helper, so the calling test carries on after a failure here.
void ExpectNear(const Bytes& actual, const Bytes& expected, int tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], tolerance) << "byte " << i;
}

// ---------------------------------------------------------------------------

class ImageReadersTest : public ::testing::Test {
protected:
    ImageReadersTest() : m_Log(1366.0f, 768.0f) {}

    // Writes a file below the temporary root; returns its program path.
    std::string Put(const std::string& relative, const std::string& bytes) {
        return plat::FromNativePath(m_Temp.WriteFile(relative, bytes));
    }
    // Only builds the path and creates nothing, so it serves for files that must be missing and
    // for files that a test is about to write.
    std::string P(const std::string& relative) const { return plat::FromNativePath(m_Temp.Root() + "/" + relative); }

    // A mark is the number of console lines so far. Taken just before a call and passed to
    // LinesSince, it leaves out what earlier calls logged.
    size_t Mark() const { return m_Log.GetConsole()->GetLines().size(); }
    std::vector<std::string> LinesSince(size_t mark) const {
        // Returns a copy, so later log lines do not disturb it. The mark must not be greater than
        // the present number of lines, or the range would start past its end.
        const std::vector<std::string>& all = m_Log.GetConsole()->GetLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(mark), all.end());
    }
    // The exact prefix these warnings carry in the console, so tests can compare whole lines and
    // not just search for a phrase.
    static std::string Warning(const std::string& text) { return "^7Data Manager^6: ^5" + text; }

    // Members are built in this order and destroyed in reverse, so the log goes first and the
    // temporary folder last. Every test gets a new set, and with it an empty folder.
    qim_test::cTempFolders m_Temp;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log;
};

// Each case pairs a picture with the format and the bytes ReadPng should give. Samples of other
// depths become 8 bits, palettes are resolved to colours, and a transparent value adds an alpha
// channel. The colours stay in red, green, blue order at this stage.
TEST_F(ImageReadersTest, PngColourTypesBecomeEightBitFormats) {
    const png_color rgb[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    struct sCase {
        const char* name;
        sPngPicture picture;
        int format;
        Bytes bytes;
    };
    std::vector<sCase> cases;
    {
        sPngPicture s;
        s.width = 3, s.colourType = PNG_COLOR_TYPE_RGB, s.rows = {10, 20, 30, 40, 50, 60, 70, 80, 90};
        cases.push_back({"rgb", s, qim::IMAGE_FORMAT_R8G8B8, s.rows});
    }
    {
        sPngPicture s;
        s.width = 2, s.colourType = PNG_COLOR_TYPE_RGB_ALPHA, s.rows = {1, 2, 3, 4, 5, 6, 7, 8};
        cases.push_back({"rgba", s, qim::IMAGE_FORMAT_R8G8B8A8, s.rows});
    }
    {
        sPngPicture s;
        s.width = 2, s.height = 2, s.rows = {0, 100, 200, 255};
        cases.push_back({"grey", s, qim::IMAGE_FORMAT_L8, s.rows});
    }
    {
        sPngPicture s;
        // 16-bit samples are stored highest byte first, and that byte is what remains: 0x1234
        // gives 0x12 and 0xABCD gives 0xAB.
        s.width = 2, s.bitDepth = 16, s.rows = {0x12, 0x34, 0xAB, 0xCD};
        cases.push_back({"grey 16", s, qim::IMAGE_FORMAT_L8, {0x12, 0xAB}});
    }
    {
        sPngPicture s;
        // One bit per pixel, leftmost in the highest bit: 0xB0 is 1011 0000, and a set bit widens
        // to 255, not to 1.
        s.width = 8, s.bitDepth = 1, s.rows = {0xB0};
        cases.push_back({"grey 1", s, qim::IMAGE_FORMAT_L8, {255, 0, 255, 255, 0, 0, 0, 0}});
    }
    {
        sPngPicture s;
        s.width = 2, s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA, s.rows = {10, 20, 30, 40};
        cases.push_back({"grey alpha", s, qim::IMAGE_FORMAT_L8A8, s.rows});
    }
    {
        sPngPicture s;
        // The grey value that equals the tRNS entry gets alpha 0, every other value 255, so one
        // channel becomes two.
        s.width = 2, s.transparentGrey = 100, s.rows = {100, 200};
        cases.push_back({"grey with a transparent value", s, qim::IMAGE_FORMAT_L8A8, {100, 0, 200, 255}});
    }
    {
        sPngPicture s;
        // Two indices per byte, the first in the upper half: 0x01 0x20 holds 0, 1, 2 and a half
        // byte of padding.
        s.width = 3, s.colourType = PNG_COLOR_TYPE_PALETTE, s.bitDepth = 4, s.rows = {0x01, 0x20};
        s.palette.assign(rgb, rgb + 3);
        cases.push_back({"palette", s, qim::IMAGE_FORMAT_R8G8B8, {255, 0, 0, 0, 255, 0, 0, 0, 255}});
    }
    {
        sPngPicture s;
        s.width = 3, s.colourType = PNG_COLOR_TYPE_PALETTE, s.rows = {0, 1, 2};
        s.palette.assign(rgb, rgb + 3);
        // Fewer alpha values than colours is allowed; the third colour has none and comes out
        // opaque, with 255.
        s.paletteAlpha = {0, 128};
        cases.push_back({"palette with transparency",
                         s,
                         qim::IMAGE_FORMAT_R8G8B8A8,
                         {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}});
    }
    {
        sPngPicture s;
        // The expected bytes are the input rows, so the seven passes must be put back together in
        // plain row order.
        s.width = 3, s.height = 3, s.colourType = PNG_COLOR_TYPE_RGB, s.interlaced = true;
        for (int i = 0; i < 27; ++i)
            s.rows.push_back(static_cast<uint8_t>(i * 9));
        cases.push_back({"interlaced", s, qim::IMAGE_FORMAT_R8G8B8, s.rows});
    }
    {
        sPngPicture s;
        // A file gamma of 1 / 2.2 cancels against a screen gamma of 2.2, so the samples must come
        // back untouched.
        s.width = 4, s.gamma = 1.0 / 2.2, s.rows = {0, 64, 128, 255};
        cases.push_back({"gamma of the screen", s, qim::IMAGE_FORMAT_L8, s.rows});
    }

    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Put("case.png", EncodePng(c.picture));
        cImageData image;
        // An ASSERT here ends the whole test at the first picture that cannot be read;
        // SCOPED_TRACE adds the case's name to the message.
        ASSERT_EQ(qim::ReadPng(&image, cPath(path)), 0);
        EXPECT_EQ(image.GetFormat(), c.format);
        EXPECT_EQ(image.GetWidth(), c.picture.width);
        EXPECT_EQ(image.GetHeight(), c.picture.height);
        EXPECT_EQ(image.GetLevelCount(), 1);
        EXPECT_EQ(Level(image), c.bytes);
    }
}

TEST_F(ImageReadersTest, PngGammaChunkIsApplied) {
    sPngPicture s;
    // 0 and 255 stay put under any exponent, so only the middle sample shows the correction: (128
    // / 255) ^ (1 / 2.2) is about 0.731, which gives 186.
    s.width = 3, s.gamma = 1.0, s.rows = {0, 128, 255};
    cImageData image;
    ASSERT_EQ(qim::ReadPng(&image, cPath(Put("linear.png", EncodePng(s)))), 0);
    // Linear data shown on a 2.2 screen: 255 * (128 / 255) ^ (1 / 2.2).
    ExpectNear(Level(image), {0, 186, 255}, 1);
}

// LoadImageFile does more than ReadPng: it reverses the colours and widens three channels to four.
// The pixel 1, 2, 3 becomes 3, 2, 1, 255, while an alpha that is present keeps its fourth place.
// The format constants still name red first, and grey passes through unchanged.
TEST_F(ImageReadersTest, LoadImageFileGivesBlueGreenRedOrder) {
    sPngPicture rgb;
    rgb.width = 2, rgb.colourType = PNG_COLOR_TYPE_RGB, rgb.rows = {1, 2, 3, 4, 5, 6};
    sPngPicture rgba;
    rgba.width = 2, rgba.colourType = PNG_COLOR_TYPE_RGB_ALPHA, rgba.rows = {1, 2, 3, 9, 4, 5, 6, 8};
    sPngPicture grey;
    grey.width = 2, grey.rows = {7, 8};
    Bytes jpegPixels = Blocks(8, 8, 3, [](int, int, int c) { return uint8_t(c == 0 ? 200 : c == 1 ? 120 : 40); });

    struct sCase {
        const char* file;
        std::string bytes;
        int format;
        Bytes level;
        int tolerance;
    };
    // One flat 8 x 8 block has 64 pixels. JPEG is lossy, so this case alone gets a tolerance.
    Bytes jpegBgrx;
    for (int i = 0; i < 64; ++i)
        jpegBgrx.insert(jpegBgrx.end(), {40, 120, 200, 255});
    const sCase cases[] = {
        {"rgb.png", EncodePng(rgb), qim::IMAGE_FORMAT_R8G8B8X8, {3, 2, 1, 255, 6, 5, 4, 255}, 0},
        {"rgba.png", EncodePng(rgba), qim::IMAGE_FORMAT_R8G8B8A8, {3, 2, 1, 9, 6, 5, 4, 8}, 0},
        {"grey.png", EncodePng(grey), qim::IMAGE_FORMAT_L8, {7, 8}, 0},
        {"colour.jpg", EncodeJpeg(8, 8, 3, jpegPixels), qim::IMAGE_FORMAT_R8G8B8X8, jpegBgrx, 2},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.file);
        cImageData image;
        ASSERT_EQ(qim::LoadImageFile(&image, cPath(Put(c.file, c.bytes))), 0);
        EXPECT_EQ(image.GetFormat(), c.format);
        ExpectNear(Level(image), c.level, c.tolerance);
    }
}

// A picture decoded ahead answers the load that takes it as the file read at
// that moment would: the same pixels, the same result, its log line then
// and not before; a file changed since is read again, and what nobody takes
// is dropped.
TEST_F(ImageReadersTest, PrefetchedPicturesAnswerAsTheFileReadAtTheirLoad) {
    sPngPicture rgb;
    rgb.width = 2, rgb.colourType = PNG_COLOR_TYPE_RGB, rgb.rows = {1, 2, 3, 4, 5, 6};
    const std::string good = Put("pre/good.png", EncodePng(rgb));
    // The 20 bytes are the signature (8), the header chunk's length and type (8) and the width
    // (4), so the file ends inside its header.
    const std::string bad = Put("pre/bad.png", EncodePng(rgb).substr(0, 20));
    const std::string later = Put("pre/later.png", EncodePng(rgb));
    const std::string missing = P("pre/missing.png");

    const size_t mark = Mark();
    qim::PrefetchImageFiles({cPath(good), cPath(bad), cPath(later), cPath(missing)});
    // Four paths were given, but the missing file is not counted.
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 3u);
    // The file changes after its decode may have begun: its load reads it again.
    sPngPicture wider = rgb;
    // The rewritten file is one pixel wider, so its load below can be told apart from the picture
    // decoded ahead.
    wider.width = 3, wider.rows = {7, 8, 9, 10, 11, 12, 13, 14, 15};
    Put("pre/later.png", EncodePng(wider));

    cImageData image;
    ASSERT_EQ(qim::LoadImageFile(&image, cPath(good)), 0);
    EXPECT_EQ(Level(image), (Bytes{3, 2, 1, 255, 6, 5, 4, 255}));
    // The broken file has been handed to the prefetch by now, yet nothing may be logged before its
    // own load.
    EXPECT_EQ(LinesSince(mark), std::vector<std::string>{});
    cImageData kept(qim::IMAGE_FORMAT_L8, 3, 1, 1);
    EXPECT_EQ(qim::LoadImageFile(&kept, cPath(bad)), 4);
    EXPECT_EQ(LinesSince(mark), std::vector<std::string>{Warning("Internal error in PNG file: " + qim::LoggedPath(bad) +
                                                                 ": the file is cut short (truncated): it ends "
                                                                 "before its picture does")});
    EXPECT_EQ(kept.GetWidth(), 3);
    ASSERT_EQ(qim::LoadImageFile(&image, cPath(later)), 0);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(Level(image), (Bytes{9, 8, 7, 255, 12, 11, 10, 255, 15, 14, 13, 255}));
    // Each of the three loads has used up its entry, including the one that failed and the one
    // whose file had changed.
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);

    // Taken once: the next load reads the file itself, and a drop forgets.
    ASSERT_EQ(qim::LoadImageFile(&image, cPath(good)), 0);
    // Picks up the three files in the folder: good, bad and later.
    qim::PrefetchImageFolder(cPath(P("pre/")));
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 3u);
    qim::DropPrefetchedFiles();
    EXPECT_EQ(qim::GetPrefetchedFileCount(), 0u);
    // Still only the line from the one load of the bad file: prefetching it again and dropping it
    // logs nothing.
    EXPECT_EQ(LinesSince(mark).size(), 1u);
}

// Every file holds the same valid PNG, so only the name can cause a different result. An extension
// that does not match gives 3, and so does a name without one.
TEST_F(ImageReadersTest, LoadImageFileChoosesByExactExtension) {
    sPngPicture grey;
    grey.rows = {1};
    std::string png = EncodePng(grey);
    struct sCase {
        const char* file;
        int result;
    };
    const sCase cases[] = {
        {"a.png", 0},
        {"b.PNG", 3}, // compared exactly
        {"c.bmp", 3},
        {"d", 3},
    };
    for (const sCase& c : cases) {
        cImageData image;
        EXPECT_EQ(qim::LoadImageFile(&image, cPath(Put(c.file, png))), c.result) << c.file;
    }
    // The file is good here and the target is null, which is reported as 4, not as an unsupported
    // type.
    EXPECT_EQ(qim::LoadImageFile(nullptr, cPath(Put("e.png", png))), 4);
}

// A file that cannot be opened is 2 from all the readers and from LoadImageFile. The one image
// goes through all four calls, and its format and width must survive them.
TEST_F(ImageReadersTest, MissingFilesCannotBeOpened) {
    cImageData image(qim::IMAGE_FORMAT_L8, 2, 2, 1);
    EXPECT_EQ(qim::ReadPng(&image, cPath(P("none.png"))), 2);
    EXPECT_EQ(qim::ReadJpeg(&image, cPath(P("none.jpg"))), 2);
    EXPECT_EQ(qim::ReadPvr(&image, cPath(P("none.pvr"))), 2);
    EXPECT_EQ(qim::LoadImageFile(&image, cPath(P("none.png"))), 2);
    EXPECT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_L8);
    EXPECT_EQ(image.GetWidth(), 2);
}

TEST_F(ImageReadersTest, FileWithoutPngSignatureIsNotAPng) {
    Bytes grey(64, 90);
    // An empty file and one shorter than the signature count as a wrong signature, result 3, and
    // not as a damaged PNG, which is 4.
    const std::string cases[] = {
        EncodeJpeg(8, 8, 1, grey),
        "plain text, not an image",
        kPngSignature.substr(0, 5), // shorter than a signature
        "",
    };
    for (const std::string& bytes : cases) {
        std::string path = Put("x.png", bytes);
        size_t mark = Mark();
        cImageData image;
        EXPECT_EQ(qim::ReadPng(&image, cPath(path)), 3);
        EXPECT_EQ(LinesSince(mark),
                  std::vector<std::string>{Warning("Invalid PNG format: Unknown signature in file " + qim::LoggedPath(path))});
        EXPECT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_UNKNOWN);
    }
}

TEST_F(ImageReadersTest, DamagedPngFailsWithALogLineAndKeepsTheImage) {
    sPngPicture s;
    s.width = 16, s.height = 16, s.colourType = PNG_COLOR_TYPE_RGB;
    for (int i = 0; i < 16 * 16 * 3; ++i)
        s.rows.push_back(static_cast<uint8_t>(i * 31));
    const std::string good = EncodePng(s);
    // Finds the chunk's type field. The chunk itself begins 4 bytes earlier with its length, and
    // its data 4 bytes later.
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);

    std::string badCrc = good;
    // Past the 4-byte type and the 2-byte zlib header, this is the third byte of the chunk's data.
    badCrc[idat + 6] ^= 0x55; // inside the compressed data: the chunk's CRC no longer matches
    // Well-formed headers of RGB images of other sizes, followed by the
    // good file's pixels or by nothing.
    auto withSize = [&](uint32_t w, uint32_t h, bool pixels) {
        // The five bytes after the size are bit depth 8, colour type 2 for RGB, and zeros for
        // compression, filter and interlacing. The explicit length is needed because the string
        // would otherwise end at the first zero.
        std::string header = Be32(w) + Be32(h) + std::string("\x08\x02\0\0\0", 5);
        // Starting at idat - 4 takes the pixel chunk with its length field and everything after
        // it, the end chunk included.
        return kPngSignature + PngChunk("IHDR", header) + (pixels ? good.substr(idat - 4) : PngChunk("IEND", ""));
    };

    // The line names the file and what is wrong with it.
    const std::string cut = "the file is cut short (truncated)";
    struct sCase {
        const char* name;
        std::string bytes;
        std::string why;
    };
    // The signature alone is enough to make a file a damaged PNG, result 4. The end chunk is 12
    // bytes (length, type and CRC, no data), so dropping them leaves all the pixels in place and
    // must still fail.
    const sCase cases[] = {
        {"cut after the signature", good.substr(0, 8), cut},
        {"cut inside the header", good.substr(0, 20), cut},
        {"cut inside the pixels", good.substr(0, idat + 20), cut},
        {"no end chunk", good.substr(0, good.size() - 12), cut},
        {"bad CRC", badCrc, "IDAT: "},
        {"zero width", withSize(0, 16, true), "width is zero"},
        {"more pixels than the file holds", withSize(16000, 16000, false), "IEND: out of place"},
        {"wider than allowed", withSize(qim::kMaxImageSide + 1, 1, true), "width exceeds user limit"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Put("damaged.png", c.bytes);
        cImageData image(qim::IMAGE_FORMAT_L8, 3, 1, 1);
        size_t mark = Mark();
        EXPECT_EQ(qim::LoadImageFile(&image, cPath(path)), 4);
        const std::vector<std::string> lines = LinesSince(mark);
        ASSERT_EQ(lines.size(), 1u);
        const std::string head = Warning("Internal error in PNG file: " + qim::LoggedPath(path) + ": ");
        // The start of the line is compared exactly, while the reason may stand anywhere in it, so
        // the test does not depend on the complete wording.
        EXPECT_EQ(lines[0].compare(0, head.size(), head), 0) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_L8);
        EXPECT_EQ(image.GetWidth(), 3);
    }
}

TEST_F(ImageReadersTest, JpegDecodesGreyAndColour) {
    // The offsets keep every block distinct and within a byte: grey blocks are 20, 120, 70 and
    // 170, and the largest colour value is 2 * 60 + 90 + 10 = 220. A swapped block or channel is
    // therefore far outside the tolerance of 3.
    auto greyOf = [](int bx, int by, int) { return uint8_t(bx * 100 + by * 50 + 20); };
    auto colourOf = [](int bx, int by, int c) { return uint8_t(c * 60 + bx * 90 + by * 30 + 10); };
    Bytes grey = Blocks(16, 16, 1, greyOf);
    Bytes colour = Blocks(16, 8, 3, colourOf);
    struct sCase {
        const char* name;
        std::string bytes;
        int width, height, format;
        Bytes pixels;
    };
    const sCase cases[] = {
        {"grey", EncodeJpeg(16, 16, 1, grey), 16, 16, qim::IMAGE_FORMAT_L8, grey},
        {"colour", EncodeJpeg(16, 8, 3, colour), 16, 8, qim::IMAGE_FORMAT_R8G8B8, colour},
        {"progressive", EncodeJpeg(16, 8, 3, colour, true), 16, 8, qim::IMAGE_FORMAT_R8G8B8, colour},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cImageData image;
        ASSERT_EQ(qim::ReadJpeg(&image, cPath(Put("image.jpg", c.bytes))), 0);
        EXPECT_EQ(image.GetFormat(), c.format);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        ExpectNear(Level(image), c.pixels, 3);
    }
}

TEST_F(ImageReadersTest, CutJpegEndsAsIfItsEndMarkerWereThere) {
    // Busy pixels, so that the scan data and not the tables fills the file.
    Bytes pixels;
    uint32_t seed = 1;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        // The multiplication wraps at 32 bits by design. With the fixed seed the pixels are the
        // same in every run, and the top byte is used as the sample.
        seed = seed * 69069 + 1;
        pixels.push_back(static_cast<uint8_t>(seed >> 24));
    }
    std::string whole = EncodeJpeg(64, 64, 3, pixels);
    cImageData image;
    const size_t mark = Mark();
    const std::string path = Put("cut.jpg", whole.substr(0, whole.size() / 2));
    ASSERT_EQ(qim::ReadJpeg(&image, cPath(path)), 0);
    // Shown, and the log tells why it is partly grey; a whole file says nothing.
    EXPECT_EQ(LinesSince(mark),
              std::vector<std::string>{Warning("JPEG file " + qim::LoggedPath(path) +
                                               " is cut short (truncated): its picture is grey from where it ends")});
    const size_t wholeMark = Mark();
    ASSERT_EQ(qim::ReadJpeg(&image, cPath(Put("whole.jpg", whole))), 0);
    EXPECT_EQ(LinesSince(wholeMark), std::vector<std::string>{});
    // Reads the cut file again, because image now holds the whole picture and the checks below are
    // about the cut one.
    ASSERT_EQ(qim::ReadJpeg(&image, cPath(path)), 0);
    EXPECT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_R8G8B8);
    EXPECT_EQ(image.GetWidth(), 64);
    EXPECT_EQ(image.GetHeight(), 64);
    // The first block row arrived before the cut.
    Bytes level = Level(image);
    // Without subsampling a block row is 8 lines, here 8 * 64 * 3 = 1536 bytes. Only these are
    // compared, since lines further down may lie beyond the cut.
    ExpectNear(Bytes(level.begin(), level.begin() + 8 * 64 * 3), Bytes(pixels.begin(), pixels.begin() + 8 * 64 * 3), 4);
}

TEST_F(ImageReadersTest, BadJpegFailsWithALogLineAndKeepsTheImage) {
    std::string good = EncodeJpeg(8, 8, 1, Bytes(64, 77));
    // The marker of a baseline frame header, which is where the picture's size is stored.
    size_t sof = good.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // Height and width follow the marker, its length and the precision.
    auto withSize = [&](uint16_t w, uint16_t h) {
        std::string s = good;
        // Marker (2), length (2) and precision (1) make 5 bytes before the height. Both numbers
        // are stored highest byte first, and only the header changes: the scan data stays that of
        // an 8 x 8 picture.
        s[sof + 5] = static_cast<char>(h >> 8);
        s[sof + 6] = static_cast<char>(h & 0xFF);
        s[sof + 7] = static_cast<char>(w >> 8);
        s[sof + 8] = static_cast<char>(w & 0xFF);
        return s;
    };
    struct sCase {
        const char* name;
        std::string bytes;
        std::string why;
    };
    // An empty .jpg is a failed decode, result 4, whereas ReadPng answers 3 for an empty file.
    // Both oversized cases are turned down for the size they claim against the little data there
    // is.
    const sCase cases[] = {
        {"empty", "", "empty, or cut short before its header ends"},
        {"not a JPEG", "GIF89a and so on", "Not a JPEG file"},
        {"cut in the header", good.substr(0, 30), "contains no image"},
        {"more pixels than the file holds", withSize(1024, 1024), "far larger than the file can hold"},
        {"wider than allowed", withSize(static_cast<uint16_t>(qim::kMaxImageSide + 1), 8), "far larger"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Put("bad.jpg", c.bytes);
        cImageData image(qim::IMAGE_FORMAT_L8, 3, 1, 1);
        size_t mark = Mark();
        EXPECT_EQ(qim::LoadImageFile(&image, cPath(path)), 4);
        const std::vector<std::string> lines = LinesSince(mark);
        ASSERT_EQ(lines.size(), 1u);
        const std::string head = Warning("Internal error in JPEG file: " + qim::LoggedPath(path) + ": ");
        EXPECT_EQ(lines[0].compare(0, head.size(), head), 0) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_L8);
        EXPECT_EQ(image.GetWidth(), 3);
    }

    // A small picture may claim more than its data holds: the rest is grey.
    cImageData small;
    // 200 x 200 is 40,000 pixels against the 1,048,576 of the rejected case, with the same scan
    // data behind both.
    ASSERT_EQ(qim::ReadJpeg(&small, cPath(Put("small.jpg", withSize(200, 200)))), 0);
    EXPECT_EQ(small.GetWidth(), 200);
    EXPECT_EQ(small.GetHeight(), 200);
}

// A JPEG with the picture's base name and the extension .alpha supplies the alpha channel, both
// for files on disk and for entries of a zip archive. The picture then becomes R8G8B8A8, or stays
// R8G8B8X8 with 255 when the mask does not fit.
TEST_F(ImageReadersTest, AlphaMaskBesideAnImageBecomesItsAlpha) {
    auto colourOf = [](int bx, int, int c) { return uint8_t(c == 0 ? 200 : c == 1 ? 100 + bx * 50 : 30); };
    // The four blocks get 0, 200, 40 and 240, so a mask that is flipped, mirrored or shifted by a
    // block does not match.
    auto maskOf = [](int bx, int by, int) { return uint8_t(bx * 200 + by * 40); };
    const std::string jpg = EncodeJpeg(16, 16, 3, Blocks(16, 16, 3, colourOf));
    const std::string mask = EncodeJpeg(16, 16, 1, Blocks(16, 16, 1, maskOf));
    const std::string otherMask = EncodeJpeg(8, 16, 1, Blocks(8, 16, 1, maskOf));
    sPngPicture rgb;
    rgb.width = 16, rgb.height = 16, rgb.colourType = PNG_COLOR_TYPE_RGB;
    rgb.rows = Blocks(16, 16, 3, colourOf);
    const std::string png = EncodePng(rgb);

    Bytes withAlpha;
    Bytes withoutAlpha;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // LoadImageFile gives blue first, so the channels are taken from colourOf in the order
            // 2, 1, 0.
            uint8_t b = colourOf(x / 8, y / 8, 2), g = colourOf(x / 8, y / 8, 1), r = colourOf(x / 8, y / 8, 0);
            withAlpha.insert(withAlpha.end(), {b, g, r, maskOf(x / 8, y / 8, 0)});
            withoutAlpha.insert(withoutAlpha.end(), {b, g, r, 255});
        }

    const std::string a = Put("disk/a.jpg", jpg);
    Put("disk/a.alpha", mask);
    const std::string b = Put("disk/b.png", png);
    Put("disk/b.alpha", mask);
    const std::string c = Put("disk/c.jpg", jpg);
    // This mask is 8 pixels wide beside a picture of 16, while its height matches.
    Put("disk/c.alpha", otherMask);
    const std::string zip = P("pack.zip");
    ASSERT_TRUE(qim_test::WriteZip(m_Temp.Root() + "/pack.zip", {{"tex/", "", false},
                                                                 {"tex/a.jpg", jpg, true},
                                                                 {"tex/a.alpha", mask, true},
                                                                 {"tex/b.png", png, false},
                                                                 {"tex/b.alpha", mask, false},
                                                                 {"tex/c.jpg", jpg, true},
                                                                 {"tex/c.alpha", otherMask, true}}));
    struct sCase {
        std::string path;
        int format;
        // Points to one of the two vectors above, which outlive the table, so the cases share them
        // without copies.
        const Bytes* level;
    };
    const sCase cases[] = {
        {a, qim::IMAGE_FORMAT_R8G8B8A8, &withAlpha},
        {b, qim::IMAGE_FORMAT_R8G8B8A8, &withAlpha},
        {zip + "\\tex\\a.jpg", qim::IMAGE_FORMAT_R8G8B8A8, &withAlpha},
        {zip + "\\tex\\b.png", qim::IMAGE_FORMAT_R8G8B8A8, &withAlpha},
        // A mask of another size is ignored.
        {c, qim::IMAGE_FORMAT_R8G8B8X8, &withoutAlpha},
        {zip + "\\tex\\c.jpg", qim::IMAGE_FORMAT_R8G8B8X8, &withoutAlpha},
    };
    for (const sCase& one : cases) {
        SCOPED_TRACE(one.path);
        cImageData image;
        ASSERT_EQ(qim::LoadImageFile(&image, cPath(one.path)), 0);
        EXPECT_EQ(image.GetFormat(), one.format);
        // The tolerance is needed for the PNG cases too: their colours are exact, but their alpha
        // comes from a JPEG mask.
        ExpectNear(Level(image), *one.level, 3);
    }
}

TEST_F(ImageReadersTest, PvrReadsItsFirstLevel) {
    struct sCase {
        const char* name;
        std::string bytes;
        int result;
        int format;
        int width, height;
        size_t levelBytes;
    };
    // For 4 x 16 at 2 bits the width counts as 8, so the level takes 8 * 16 * 2 / 8 = 32 bytes.
    // Type 24 selects 2 bits and 25 selects 4, with higher flag bits ignored, and a non-zero alpha
    // mask selects the RGBA format. Surplus data is allowed, but one byte too few, in the header
    // or in the data, gives 3.
    const sCase cases[] = {
        // max(w, 8) x max(h, 8) x bits / 8
        {"2 bpp", Pvr(4, 16, 24, 0, 32), 0, qim::IMAGE_FORMAT_PVRTC2_RGB, 4, 16, 32},
        {"2 bpp alpha", Pvr(16, 16, 24, 0xFF, 64), 0, qim::IMAGE_FORMAT_PVRTC2_RGBA, 16, 16, 64},
        {"4 bpp", Pvr(8, 8, 25, 0, 32), 0, qim::IMAGE_FORMAT_PVRTC4_RGB, 8, 8, 32},
        {"4 bpp alpha, flag bits above the type", Pvr(16, 8, 0x8000 | 25, 1, 64 + 100), 0,
         qim::IMAGE_FORMAT_PVRTC4_RGBA, 16, 8, 64},
        {"other pixel type", Pvr(8, 8, 13, 0, 64), 3, 0, 0, 0, 0},
        {"bad tag", Pvr(8, 8, 25, 0, 32, 0x21525651), 3, 0, 0, 0, 0},
        {"short header", Pvr(8, 8, 25, 0, 32).substr(0, 51), 3, 0, 0, 0, 0},
        {"data shorter than the size", Pvr(8, 8, 25, 0, 31), 3, 0, 0, 0, 0},
        {"huge size in a small file", Pvr(16384, 16384, 25, 0, 32), 3, 0, 0, 0, 0},
        {"wider than allowed", Pvr(qim::kMaxImageSide + 1, 8, 25, 0, 32), 3, 0, 0, 0, 0},
        {"zero height", Pvr(8, 0, 25, 0, 32), 3, 0, 0, 0, 0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        cImageData image(qim::IMAGE_FORMAT_L8, 3, 1, 1);
        EXPECT_EQ(qim::LoadImageFile(&image, cPath(Put("t.pvr", c.bytes))), c.result);
        // A refused file has no size or level of its own to compare; all that matters is that the
        // old image is still there.
        if (c.result != 0) {
            EXPECT_EQ(image.GetFormat(), qim::IMAGE_FORMAT_L8);
            continue;
        }
        EXPECT_EQ(image.GetFormat(), c.format);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetLevelCount(), 1);
        // The level must be exactly the bytes behind the 52-byte header, still compressed and
        // without the 100 surplus bytes of the flag case.
        EXPECT_EQ(Level(image), Bytes(c.bytes.begin() + 52, c.bytes.begin() + 52 + static_cast<long>(c.levelBytes)));
    }
}

// WritePng stores the image's last row first, and ReadPng does not turn it back, so what is read
// must equal the rows in reverse order.
TEST_F(ImageReadersTest, WrittenPngIsUpsideDownOfTheImage) {
    struct sCase {
        int format;
        int bytesPerPixel;
    };
    const sCase cases[] = {
        {qim::IMAGE_FORMAT_L8, 1},
        {qim::IMAGE_FORMAT_L8A8, 2},
        {qim::IMAGE_FORMAT_R8G8B8, 3},
        {qim::IMAGE_FORMAT_R8G8B8A8, 4},
    };
    const int width = 3, height = 4;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.format);
        cImageData image(c.format, width, height, 1);
        uint8_t* p = image.GetLevelData(0);
        // The largest case has 48 bytes and ends at 47 * 5 + 3 = 238, so no value repeats and any
        // misplaced byte shows.
        for (size_t i = 0; i < image.GetLevelSize(0); ++i)
            p[i] = static_cast<uint8_t>(i * 5 + 3);
        std::string path = P("shot.png");
        ASSERT_EQ(qim::WritePng(&image, cPath(path)), 0);

        cImageData back;
        ASSERT_EQ(qim::ReadPng(&back, cPath(path)), 0);
        EXPECT_EQ(back.GetFormat(), c.format);
        EXPECT_EQ(back.GetWidth(), width);
        EXPECT_EQ(back.GetHeight(), height);
        size_t stride = static_cast<size_t>(width * c.bytesPerPixel);
        Bytes flipped;
        // For R8G8B8 the stride is 9, so the file's first row is bytes 27 to 35 of the image, and
        // its last row is bytes 0 to 8.
        for (int y = height - 1; y >= 0; --y)
            flipped.insert(flipped.end(), p + stride * static_cast<size_t>(y), p + stride * static_cast<size_t>(y + 1));
        EXPECT_EQ(Level(back), flipped);
    }
}

TEST_F(ImageReadersTest, WritePngRefusesWhatItCannotWrite) {
    cImageData rgbx(qim::IMAGE_FORMAT_R8G8B8X8, 2, 2, 1);
    cImageData dxt(qim::IMAGE_FORMAT_DXT1, 4, 4, 1);
    // A width of 0 leaves the image without a level to write.
    cImageData noLevels(qim::IMAGE_FORMAT_R8G8B8, 0, 4, 1);
    cImageData grey(qim::IMAGE_FORMAT_L8, 2, 2, 1);
    // The archive has to exist, so that the last case fails because its path leads into a real
    // archive and not for want of a file.
    ASSERT_TRUE(qim_test::WriteZip(m_Temp.Root() + "/pack.zip", {{"a.txt", "a", false}}));
    struct sCase {
        const char* name;
        const cImageData* image;
        std::string path;
        int result;
    };
    // 3 means the image cannot be written as PNG, 5 that the file cannot be created. The cases
    // with 5 use a good grey image, so only the path can be the reason.
    const sCase cases[] = {
        {"R8G8B8X8", &rgbx, P("a.png"), 3},
        {"DXT1", &dxt, P("b.png"), 3},
        {"no level", &noLevels, P("c.png"), 3},
        {"no image", nullptr, P("d.png"), 3},
        {"missing folder", &grey, P("none/e.png"), 5},
        {"inside an archive", &grey, P("pack.zip") + "\\f.png", 5},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qim::WritePng(c.image, cPath(c.path)), c.result);
    }
    // The refused R8G8B8X8 image must leave no content at its path.
    EXPECT_TRUE(qim_test::cTempFolders::ReadFile(m_Temp.Root() + "/a.png").empty());
}

} // namespace
