#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "engine/file_system.h"
#include "engine/image_readers.h"
#include "engine/log.h"

namespace qim {

namespace {

const char* const kSender = "Data Manager";
const size_t kSourceBufferSize = 4096;

// A Huffman-coded JPEG spends at least a bit on every 8 x 8 block, so a
// file cannot honestly hold more than 512 pixels a byte. Pictures up to
// 256 x 256 are let through whatever the file's size, so that a small cut
// file still decodes, grey where its data ends.
const uint64_t kMaxPixelsPerByte = 1024;
const uint64_t kAlwaysAllowedPixels = uint64_t(1) << 16;
// Progressive files may repeat scans without end; real encoders use a dozen.
const int kMaxScans = 500;

struct sJpegError {
    jpeg_error_mgr mgr; // first: libjpeg sees only this part
    std::jmp_buf jump;
    // What went wrong, for the log.
    char reason[JMSG_LENGTH_MAX];

    void Set(const char* text) {
        if (reason[0] == 0)
            std::snprintf(reason, sizeof reason, "%s", text);
    }
};

struct sJpegSource {
    jpeg_source_mgr mgr; // first, likewise
    cFile* file;
    JOCTET* buffer;
    boolean startOfFile;
    // The file ended before its end-of-image marker.
    boolean cutShort;
};

// Never returns: the jump goes back through libjpeg's C frames into
// DecodeJpeg, whose own locals are all trivially destructible. The message
// goes to the log with the file's name, not to the standard error.
void JpegErrorExit(j_common_ptr cinfo) {
    sJpegError* err = reinterpret_cast<sJpegError*>(cinfo->err);
    if (err->reason[0] == 0)
        (*cinfo->err->format_message)(cinfo, err->reason);
    std::longjmp(err->jump, 1);
}

void JpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
        sJpegError* err = reinterpret_cast<sJpegError*>(cinfo->err);
        err->Set("more scans than any encoder writes");
        std::longjmp(err->jump, 1);
    }
}

void InitSource(j_decompress_ptr cinfo) { reinterpret_cast<sJpegSource*>(cinfo->src)->startOfFile = TRUE; }

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    sJpegSource* src = reinterpret_cast<sJpegSource*>(cinfo->src);
    size_t got = src->file->Read(src->buffer, 1, kSourceBufferSize);
    if (got == 0) {
        // An empty file: the header read suspends and the caller reports it.
        if (src->startOfFile)
            return FALSE;
        // A cut file ends as if its end-of-image marker had been there.
        src->cutShort = TRUE;
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        got = 2;
    }
    src->mgr.next_input_byte = src->buffer;
    src->mgr.bytes_in_buffer = got;
    src->startOfFile = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0)
        return;
    sJpegSource* src = reinterpret_cast<sJpegSource*>(cinfo->src);
    size_t n = static_cast<size_t>(count);
    while (n > src->mgr.bytes_in_buffer) {
        n -= src->mgr.bytes_in_buffer;
        if (!FillInputBuffer(cinfo)) {
            src->mgr.bytes_in_buffer = 0;
            return;
        }
    }
    src->mgr.next_input_byte += n;
    src->mgr.bytes_in_buffer -= n;
}

void TermSource(j_decompress_ptr) {}

void SetSource(j_decompress_ptr cinfo, cFile* file) {
    sJpegSource* src = static_cast<sJpegSource*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(sJpegSource)));
    src->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kSourceBufferSize));
    std::memset(src->buffer, 0, kSourceBufferSize);
    src->file = file;
    src->startOfFile = TRUE;
    src->cutShort = FALSE;
    src->mgr.init_source = InitSource;
    src->mgr.fill_input_buffer = FillInputBuffer;
    src->mgr.skip_input_data = SkipInputData;
    src->mgr.resync_to_restart = jpeg_resync_to_restart;
    src->mgr.term_source = TermSource;
    src->mgr.next_input_byte = nullptr;
    src->mgr.bytes_in_buffer = 0;
    cinfo->src = &src->mgr;
}

// Everything that must survive a jump out of libjpeg lives here, in the
// caller's frame.
struct sJpegRead {
    jpeg_decompress_struct cinfo;
    sJpegError err;
    jpeg_progress_mgr progress;
    cFile* file = nullptr;
    uint64_t fileSize = 0;
    tPixelBytes pixels;
    int width = 0;
    int height = 0;
    int components = 0;
    bool cutShort = false;
};

bool AllocatePixels(sJpegRead& st, size_t bytes) {
    try {
        st.pixels.resize(bytes);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool DecodeJpeg(sJpegRead& st) {
    j_decompress_ptr cinfo = &st.cinfo;
    if (setjmp(st.err.jump))
        return false;

    jpeg_create_decompress(cinfo);
    st.progress.progress_monitor = JpegProgress;
    cinfo->progress = &st.progress;
    SetSource(cinfo, st.file);
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
        st.err.Set("the file is empty, or cut short before its header ends");
        return false;
    }

    uint64_t pixels = uint64_t(cinfo->image_width) * cinfo->image_height;
    if (cinfo->image_width > static_cast<unsigned>(kMaxImageSide) ||
        cinfo->image_height > static_cast<unsigned>(kMaxImageSide) ||
        (pixels > kAlwaysAllowedPixels && pixels > st.fileSize * kMaxPixelsPerByte)) {
        st.err.Set("its header promises a picture far larger than the file can hold (cut short or damaged)");
        return false;
    }

    if (!jpeg_start_decompress(cinfo)) {
        st.err.Set("the file is cut short before its picture starts");
        return false;
    }
    size_t rowBytes = size_t(cinfo->output_width) * static_cast<size_t>(cinfo->output_components);
    if (!AllocatePixels(st, rowBytes * cinfo->output_height)) {
        st.err.Set("no memory for its pixels");
        return false;
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = st.pixels.data() + rowBytes * cinfo->output_scanline;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) {
            st.err.Set("the file is cut short inside its picture");
            return false;
        }
    }
    st.width = static_cast<int>(cinfo->output_width);
    st.height = static_cast<int>(cinfo->output_height);
    st.components = cinfo->output_components;
    jpeg_finish_decompress(cinfo);
    st.cutShort = reinterpret_cast<sJpegSource*>(cinfo->src)->cutShort != FALSE;
    return true;
}

} // namespace

int ReadJpeg(cImageData* image, const cPath& path) {
    if (!image)
        return IMAGE_FILE_FAILED;
    cFile file;
    if (file.Open(path, "rb") != FILE_OK)
        return IMAGE_FILE_CANNOT_OPEN;

    sJpegRead st;
    // A structure that was never created must be safe to destroy.
    std::memset(&st.cinfo, 0, sizeof(st.cinfo));
    std::memset(&st.progress, 0, sizeof(st.progress));
    st.err.reason[0] = 0;
    st.cinfo.err = jpeg_std_error(&st.err.mgr);
    st.err.mgr.error_exit = JpegErrorExit;
    st.file = &file;
    int64_t size = file.GetSize();
    st.fileSize = size > 0 ? static_cast<uint64_t>(size) : 0;

    bool decoded = DecodeJpeg(st);
    jpeg_destroy_decompress(&st.cinfo);
    file.Close();
    if (!decoded) {
        Log(kSender, QIM_LOG_WARNING, "Internal error in JPEG file: %s: %s", path.GetFullPath(),
            st.err.reason[0] ? st.err.reason : "it cannot be decoded");
        return IMAGE_FILE_FAILED;
    }
    // Decoded all the same, grey where the data ends: shown, and told.
    if (st.cutShort)
        Log(kSender, QIM_LOG_WARNING, "JPEG file %s is cut short (truncated): its picture is grey from where it ends",
            path.GetFullPath());

    int format = IMAGE_FORMAT_UNKNOWN;
    if (st.components == 1)
        format = IMAGE_FORMAT_L8;
    else if (st.components == 3)
        format = IMAGE_FORMAT_R8G8B8;
    image->Adopt(format, st.width, st.height, std::move(st.pixels));
    return IMAGE_FILE_OK;
}

} // namespace qim
