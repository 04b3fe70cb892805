/*
 * Reads PNG files into 8-bit images and writes images out again, with libpng doing its input and
 * output through cFile. ReadPng checks the signature, creates the libpng structures and has
 * DecodePng fill a state struct kept in ReadPng's own frame; the pixels move into the image only
 * after a complete decode. WritePng hands its state to EncodePng in the same way. A libpng error
 * reaches PngError, which jumps to the setjmp in DecodePng or EncodePng; that function returns
 * false and its caller destroys the structures.
 */
#include <png.h>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "engine/file_system.h"
#include "engine/image_readers.h"
#include "engine/log.h"

namespace qim {

namespace {

const char* const kSender = "Data Manager";

// Deflate cannot expand one byte into more than about 1032; anything past
// this for the file's size is a header that promises data the file lacks.
const uint64_t kMaxInflateRatio = 1100;
// Added on top of the ratio, so small files get some room: a 100-byte file may promise 100 * 1100
// + 65536 = 175536 raw bytes.
const uint64_t kInflateSlack = 64 * 1024;

const char kCutShort[] = "the file is cut short (truncated): it ends before its picture does";

// What went wrong, for the log: the reader's own words or libpng's, with
// the warning that came before an error (which says what the error means).
struct sPngReason {
    char text[256] = {0};
    char warning[96] = {0};

    // The first reason wins, so a later, more general one cannot replace it. snprintf cuts a long
    // text to fit and still terminates it.
    void Set(const char* reason) {
        if (text[0] != 0 || !reason)
            return;
        if (warning[0])
            std::snprintf(text, sizeof text, "%s (%s)", reason, warning);
        else
            std::snprintf(text, sizeof text, "%s", reason);
    }
};

// libpng reports errors by calling this; it must not return. The jump goes
// back through libpng's C frames into DecodePng/EncodePng, whose own locals
// are all trivially destructible.
void PngError(png_structp png, png_const_charp message) {
    // Null while writing: WritePng registers no sPngReason, so its errors only jump.
    if (sPngReason* reason = static_cast<sPngReason*>(png_get_error_ptr(png)))
        reason->Set(message);
    png_longjmp(png, 1);
}
// A warning does not stop the decode. The first one is kept and reaches the log only if an error
// follows.
void PngWarning(png_structp png, png_const_charp message) {
    sPngReason* reason = static_cast<sPngReason*>(png_get_error_ptr(png));
    if (reason && message && reason->warning[0] == 0)
        std::snprintf(reason->warning, sizeof reason->warning, "%s", message);
}

void PngReadBytes(png_structp png, png_bytep data, png_size_t length) {
    cFile* file = static_cast<cFile*>(png_get_io_ptr(png));
    // libpng asks for an exact count and has no notion of a short read, so fewer bytes must become
    // an error. png_error does not return.
    if (file->Read(data, 1, length) != length)
        png_error(png, kCutShort);
}

void PngWriteBytes(png_structp png, png_bytep data, png_size_t length) {
    cFile* file = static_cast<cFile*>(png_get_io_ptr(png));
    if (file->Write(data, 1, length) != length)
        png_error(png, "write failed");
}

// Empty rather than null: given no flush function, libpng uses its default one, which takes the io
// pointer for a FILE*.
void PngFlush(png_structp) {}

// Everything that must survive a jump out of libpng lives here, in the
// caller's frame.
struct sPngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    cFile* file = nullptr;
    uint64_t fileSize = 0;
    tPixelBytes pixels;
    // Pointers into pixels, one per row; resizing pixels after AllocateRows would leave them
    // dangling.
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = 0;
    sPngReason reason;
};

// Catches the allocation failure here, so DecodePng can report it as an ordinary false. The new
// bytes are undefined until png_read_image has written every row.
bool AllocateRows(sPngRead& st, size_t rowBytes) {
    try {
        st.pixels.resize(rowBytes * st.height);
        st.rows.resize(st.height);
    } catch (const std::exception&) {
        return false;
    }
    for (png_uint_32 y = 0; y < st.height; ++y)
        st.rows[y] = st.pixels.data() + rowBytes * y;
    return true;
}

// Bytes of the filtered rows before any transformation; an interlaced
// image holds a few more, so this is the least the file must inflate to.
uint64_t RawImageBytes(uint64_t width, uint64_t height, int bitDepth, int channels) {
    // Rounds the row up to whole bytes, then adds the filter byte that starts it. 100 x 50 at 8
    // bits and 3 channels gives 50 * (300 + 1) = 15050; a 10-pixel row at 1 bit takes 2 + 1 bytes.
    uint64_t rowBytes = (width * static_cast<uint64_t>(bitDepth) * static_cast<uint64_t>(channels) + 7) / 8;
    return height * (rowBytes + 1);
}

bool DecodePng(sPngRead& st) {
    png_structp png = st.png;
    png_infop info = st.info;
    // Returns 0 when first called; an error in any libpng call below comes back here with a
    // nonzero value. Locals changed since then may be indeterminate, so this path reads none of
    // them.
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_read_fn(png, st.file, PngReadBytes);
    // ReadPng has already consumed the 8 signature bytes, so libpng must start at the first chunk.
    png_set_sig_bytes(png, 8);
    // Has to come before png_read_info, which then rejects a larger header by itself.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    // Compared before any pixel memory is reserved, while bit depth and channels still describe
    // the stored data.
    if (RawImageBytes(width, height, bitDepth, png_get_channels(png, info)) >
        st.fileSize * kMaxInflateRatio + kInflateSlack) {
        st.reason.Set("its header promises a picture far larger than the file can hold (cut short or damaged)");
        return false;
    }

    // The transformations from here on bring every colour type to 8 bits a channel, without a
    // palette. They must be requested before png_read_update_info.
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE && bitDepth <= 8)
        png_set_palette_to_rgb(png);
    // Transparency given as a separate chunk becomes a real alpha channel, so a palette image can
    // end up as RGBA.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    double fileGamma = 0.0;
    // Without a gAMA chunk the file counts as 1/2.2. Then 2.2 * 0.45455 is about 1.0 and the pixel
    // values stay as they are.
    if (!png_get_gAMA(png, info, &fileGamma))
        fileGamma = 0.45455;
    png_set_gamma(png, 2.2, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Asked again because the transformations changed the answer: a palette image now reports RGB
    // or RGBA. FormatOfColourType depends on this second value.
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);

    st.width = width;
    st.height = height;
    st.colourType = colourType;
    if (!AllocateRows(st, png_get_rowbytes(png, info))) {
        st.reason.Set("no memory for its pixels");
        return false;
    }
    png_read_image(png, st.rows.data());
    // Reads on to the end chunk, so a file cut after its last pixel row still fails.
    png_read_end(png, nullptr);
    return true;
}

int FormatOfColourType(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return IMAGE_FORMAT_L8;
    case PNG_COLOR_TYPE_RGB:
        return IMAGE_FORMAT_R8G8B8;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return IMAGE_FORMAT_L8A8;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return IMAGE_FORMAT_R8G8B8A8;
    default:
        return IMAGE_FORMAT_UNKNOWN;
    }
}

struct sPngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    cFile* file = nullptr;
    const uint8_t* pixels = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = 0;
    size_t stride = 0;
};

bool EncodePng(const sPngWrite& st) {
    png_structp png = st.png;
    png_infop info = st.info;
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_write_fn(png, st.file, PngWriteBytes, PngFlush);
    png_set_IHDR(png, info, st.width, st.height, 8, st.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (png_uint_32 i = 0; i < st.height; ++i) {
        // Rows go out last to first: with height 3 the order is 2, 1, 0, so the buffer's last row
        // becomes the top of the picture. The cast only satisfies libpng's parameter type; the row
        // is not modified.
        png_bytep row = const_cast<png_bytep>(st.pixels + st.stride * (st.height - 1 - i));
        png_write_rows(png, &row, 1);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

int ReadPng(cImageData* image, const cPath& path) {
    if (!image)
        return IMAGE_FILE_FAILED;
    cFile file;
    if (file.Open(path, "rb") != FILE_OK)
        return IMAGE_FILE_CANNOT_OPEN;

    png_byte signature[8];
    // A file shorter than 8 bytes is reported like one with a wrong signature.
    if (file.Read(signature, 1, sizeof(signature)) != sizeof(signature) ||
        png_sig_cmp(signature, 0, sizeof(signature)) != 0) {
        Log(kSender, QIM_LOG_WARNING, "Invalid PNG format: Unknown signature in file %s", path.GetFullPath());
        return IMAGE_FILE_UNSUPPORTED;
    }

    sPngRead st;
    st.file = &file;
    int64_t size = file.GetSize();
    st.fileSize = size > 0 ? static_cast<uint64_t>(size) : 0;
    // Registers st.reason as the error pointer that PngError and PngWarning fetch, so st must
    // outlive the png structure.
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st.reason, PngError, PngWarning);
    if (!st.png) {
        Log(kSender, QIM_LOG_WARNING, "Create 'png_struct' - failed");
        return IMAGE_FILE_FAILED;
    }
    st.info = png_create_info_struct(st.png);
    if (!st.info) {
        Log(kSender, QIM_LOG_WARNING, "Create 'png_info' - failed");
        png_destroy_read_struct(&st.png, nullptr, nullptr);
        return IMAGE_FILE_FAILED;
    }

    bool decoded = DecodePng(st);
    // Runs after success and failure alike, since DecodePng frees nothing itself.
    png_destroy_read_struct(&st.png, &st.info, nullptr);
    file.Close();
    if (!decoded) {
        Log(kSender, QIM_LOG_WARNING, "Internal error in PNG file: %s: %s", path.GetFullPath(),
            st.reason.text[0] ? st.reason.text : "it cannot be decoded");
        return IMAGE_FILE_FAILED;
    }

    image->Adopt(FormatOfColourType(st.colourType), static_cast<int>(st.width), static_cast<int>(st.height),
                 std::move(st.pixels));
    return IMAGE_FILE_OK;
}

// Writes level 0 only, with its bytes in memory order: no channels are swapped here, so colour
// images need red in byte 0.
int WritePng(const cImageData* image, const cPath& path) {
    if (!image || !image->GetLevelData(0))
        return IMAGE_FILE_UNSUPPORTED;
    sPngWrite st;
    size_t pixelBytes = 0;
    switch (image->GetFormat()) {
    case IMAGE_FORMAT_L8:
        st.colourType = PNG_COLOR_TYPE_GRAY;
        pixelBytes = 1;
        break;
    case IMAGE_FORMAT_L8A8:
        st.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        pixelBytes = 2;
        break;
    case IMAGE_FORMAT_R8G8B8:
        st.colourType = PNG_COLOR_TYPE_RGB;
        pixelBytes = 3;
        break;
    case IMAGE_FORMAT_R8G8B8A8:
        st.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        pixelBytes = 4;
        break;
    default:
        return IMAGE_FILE_UNSUPPORTED;
    }
    st.width = static_cast<png_uint_32>(image->GetWidth() > 0 ? image->GetWidth() : 1);
    st.height = static_cast<png_uint_32>(image->GetHeight() > 0 ? image->GetHeight() : 1);
    st.stride = st.width * pixelBytes;
    st.pixels = image->GetLevelData(0);
    // EncodePng reads stride * height bytes without further checks, so a smaller buffer is refused
    // here.
    if (image->GetLevelSize(0) < st.stride * st.height)
        return IMAGE_FILE_UNSUPPORTED;

    cFile file;
    // Opened only after the format and size checks, so an unsupported image does not truncate an
    // existing file.
    if (file.Open(path, "wb") != FILE_OK)
        return IMAGE_FILE_CANNOT_CREATE;
    st.file = &file;
    st.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!st.png) {
        Log(kSender, QIM_LOG_WARNING, "Create 'png_struct' for writing- failed");
        return IMAGE_FILE_FAILED;
    }
    st.info = png_create_info_struct(st.png);
    if (!st.info) {
        Log(kSender, QIM_LOG_WARNING, "Create 'png_info' for writing - failed");
        png_destroy_write_struct(&st.png, nullptr);
        return IMAGE_FILE_FAILED;
    }

    bool written = EncodePng(st);
    png_destroy_write_struct(&st.png, &st.info);
    file.Close();
    if (!written) {
        Log(kSender, QIM_LOG_WARNING, "Can't write PNG file: %s", path.GetFullPath());
        return IMAGE_FILE_CANNOT_CREATE;
    }
    return IMAGE_FILE_OK;
}

} // namespace qim
