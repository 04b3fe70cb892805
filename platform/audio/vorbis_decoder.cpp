/*
 * Reads Ogg Vorbis from memory through vorbisfile and turns it into stereo float at kAudioRate.
 * The callbacks let the library walk the bytes by way of sCursor. Decode appends frames at the
 * source rate to m_Source, and Read takes them out with linear interpolation, calling Decode
 * whenever it runs short. Seek empties that buffer and moves the library's position. ProbeVorbis
 * and DecodeVorbisWhole are built on Open and Read, and the latter converts to 16 bits.
 */
#include "platform/audio/vorbis_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/audio/audio.h"

namespace plat {

namespace {

constexpr size_t kDecodeChunk = 1024;
// Holes (lost pages) in a row before the data counts as ended.
constexpr int kMaxHoles = 64;
// Lengths beyond this (about 200 years) are crafted; they are cut here.
constexpr double kMaxLength = 281474976710656.0;

// Works like fread: it counts whole items and gives 0 at the end. Dividing the bytes left by the
// item size avoids an overflow in size * count; with 10 bytes left and a size of 4, two items are
// copied.
size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
    cVorbisDecoder::sCursor* c = static_cast<cVorbisDecoder::sCursor*>(source);
    if (size == 0 || count == 0 || c->m_uPos >= c->m_uSize)
        return 0;
    const size_t items = std::min(count, (c->m_uSize - c->m_uPos) / size);
    std::memcpy(ptr, c->m_pData + c->m_uPos, items * size);
    c->m_uPos += items * size;
    return items;
}

// Works like fseek: 0 for success, -1 for a refusal that leaves the position alone. A target equal
// to the size is allowed, because the library goes to the end to measure the data.
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    cVorbisDecoder::sCursor* c = static_cast<cVorbisDecoder::sCursor*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(c->m_uPos);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(c->m_uSize);
    else if (whence != SEEK_SET)
        return -1;
    // Tested before the addition, since signed overflow is undefined.
    if (offset > 0 && base > INT64_MAX - offset)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || static_cast<uint64_t>(target) > c->m_uSize)
        return -1;
    c->m_uPos = static_cast<size_t>(target);
    return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<cVorbisDecoder::sCursor*>(source)->m_uPos); }

// NaN and infinity become silence and the rest is held within -1 to 1, so that scaling by 32767
// later fits in 16 bits.
float Clean(float x) {
    if (!std::isfinite(x))
        return 0.0f;
    return std::max(-1.0f, std::min(1.0f, x));
}

} // namespace

std::unique_ptr<cVorbisDecoder> cVorbisDecoder::Open(const uint8_t* data, size_t size) {
    if (!data || size == 0)
        return nullptr;
    std::unique_ptr<cVorbisDecoder> d(new (std::nothrow) cVorbisDecoder());
    if (!d)
        return nullptr;
    // The library keeps a pointer to this cursor. It stays valid because the decoder lives on the
    // heap and cannot be copied.
    d->m_Cursor.m_pData = data;
    d->m_Cursor.m_uSize = size;
    d->m_Cursor.m_uPos = 0;
    ov_callbacks callbacks;
    callbacks.read_func = &ReadCallback;
    callbacks.seek_func = &SeekCallback;
    callbacks.close_func = nullptr;
    callbacks.tell_func = &TellCallback;
    // A failed open cleans up after itself.
    if (ov_open_callbacks(&d->m_Cursor, &d->m_File, nullptr, 0, callbacks) != 0)
        return nullptr;
    // The destructor calls ov_clear only when this is set, which also covers the early return just
    // below.
    d->m_bOpen = true;
    const vorbis_info* info = ov_info(&d->m_File, -1);
    if (!info || info->channels < 1 || info->rate < 1)
        return nullptr;
    // This count is only reported to callers; m_Source and Read work in stereo whatever it is.
    d->m_uChannels = info->channels >= 2 ? 2u : 1u;
    d->m_uRate = static_cast<uint32_t>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&d->m_File, -1);
    if (total > 0) {
        // Rounded up so that a partial last frame counts: 1000 frames at 48000 Hz are 918.75
        // frames at 44.1 kHz, thus 919. An unknown total leaves the length at 0.
        const double frames = std::ceil(static_cast<double>(total) * kAudioRate / d->m_uRate);
        d->m_uLength = static_cast<uint64_t>(std::min(frames, kMaxLength));
    }
    return d;
}

cVorbisDecoder::~cVorbisDecoder() {
    if (m_bOpen)
        ov_clear(&m_File);
}

bool cVorbisDecoder::Decode() {
    if (m_bEnd)
        return false;
    for (int holes = 0; holes <= kMaxHoles;) {
        float** pcm = nullptr;
        int link = 0;
        const long n = ov_read_float(&m_File, &pcm, static_cast<int>(kDecodeChunk), &link);
        // Decoding can go on behind a gap, so the read is repeated; the loop's limit stops data
        // that gives nothing but gaps.
        if (n == OV_HOLE) {
            ++holes;
            continue;
        }
        if (n <= 0 || !pcm)
            break;
        // Chained streams may change their channel count from link to link, so it is asked for
        // after each read.
        const vorbis_info* info = ov_info(&m_File, link);
        const int channels = info ? info->channels : 1;
        const size_t frames = static_cast<size_t>(n);
        // The vector only grows here; m_uSourceFrames tells how many of its frames are valid.
        if (m_Source.size() < (m_uSourceFrames + frames) * 2)
            m_Source.resize((m_uSourceFrames + frames) * 2);
        float* out = m_Source.data() + m_uSourceFrames * 2;
        for (size_t i = 0; i < frames; ++i) {
            const float left = Clean(pcm[0][i]);
            out[2 * i] = left;
            out[2 * i + 1] = channels >= 2 ? Clean(pcm[1][i]) : left;
        }
        m_uSourceFrames += frames;
        return true;
    }
    m_bEnd = true;
    return false;
}

// The position moves by rate / kAudioRate for each output frame. At 22050 Hz the step is 0.5, and
// position 10.5 gives the mean of frames 10 and 11. Blending needs the following frame too, so
// more is decoded as soon as i + 1 reaches the count.
size_t cVorbisDecoder::Read(float* out, size_t frames) {
    const double step = static_cast<double>(m_uRate) / kAudioRate;
    size_t written = 0;
    while (written < frames) {
        size_t i = static_cast<size_t>(m_dPos);
        if (i + 1 >= m_uSourceFrames) {
            // Drop what lies behind the read position before decoding more.
            if (i > 0) {
                // The unread frames move to the front and m_dPos drops by the same whole number,
                // which keeps its fraction: at position 1023.5 of 1024 frames, one frame is kept
                // and the position becomes 0.5.
                const size_t keep = m_uSourceFrames > i ? m_uSourceFrames - i : 0;
                if (keep > 0)
                    std::memmove(m_Source.data(), m_Source.data() + i * 2, keep * 2 * sizeof(float));
                m_uSourceFrames = keep;
                m_dPos -= static_cast<double>(i);
                i = 0;
            }
            if (Decode())
                continue;
            // The end: the last frame has nothing to blend with.
            if (i >= m_uSourceFrames)
                break;
            out[2 * written] = m_Source[2 * i];
            out[2 * written + 1] = m_Source[2 * i + 1];
            ++written;
            m_dPos += step;
            continue;
        }
        const float frac = static_cast<float>(m_dPos - static_cast<double>(i));
        const float* a = m_Source.data() + 2 * i;
        out[2 * written] = a[0] + (a[2] - a[0]) * frac;
        out[2 * written + 1] = a[1] + (a[3] - a[1]) * frac;
        ++written;
        m_dPos += step;
    }
    return written;
}

bool cVorbisDecoder::Seek(uint64_t frame) {
    if (frame > m_uLength)
        return false;
    // Frames decoded for the old position are dropped, and clearing m_bEnd lets Decode read again
    // after an earlier end.
    m_uSourceFrames = 0;
    m_dPos = 0.0;
    m_bEnd = false;
    // The very end is a valid target from which nothing can be read. When the length is unknown,
    // thus 0, only frame 0 is accepted, and the second test lets it go on to a real rewind.
    if (frame == m_uLength && frame > 0) {
        m_bEnd = true;
        return true;
    }
    const ogg_int64_t source = static_cast<ogg_int64_t>(static_cast<double>(frame) * m_uRate / kAudioRate);
    if (ov_pcm_seek(&m_File, source) == 0)
        return true;
    // A rewind that fails by sample position gets a second try by byte position.
    if (source == 0 && ov_raw_seek(&m_File, 0) == 0)
        return true;
    // The library's position is uncertain after a failed seek, so reads give nothing until another
    // seek succeeds.
    m_bEnd = true;
    return false;
}

bool ProbeVorbis(const uint8_t* data, size_t size, uint32_t& channels, uint64_t& lengthFrames, int& error) {
    std::unique_ptr<cVorbisDecoder> decoder = cVorbisDecoder::Open(data, size);
    if (!decoder) {
        error = AUDIO_ERROR_FORMAT;
        return false;
    }
    channels = decoder->SourceChannels();
    lengthFrames = decoder->LengthFrames();
    float first[2 * 2];
    try {
        // Reading a little catches data whose headers open but which holds no audio.
        if (decoder->Read(first, 2) == 0) {
            error = AUDIO_ERROR_FORMAT;
            return false;
        }
    } catch (const std::bad_alloc&) {
        error = AUDIO_ERROR_MEMORY;
        return false;
    }
    error = AUDIO_OK;
    return true;
}

bool DecodeVorbisWhole(const uint8_t* data, size_t size, size_t maxFrames, std::vector<int16_t>& pcm,
                       uint32_t& channels, int& error) {
    std::unique_ptr<cVorbisDecoder> decoder = cVorbisDecoder::Open(data, size);
    if (!decoder) {
        error = AUDIO_ERROR_FORMAT;
        return false;
    }
    channels = decoder->SourceChannels();
    std::vector<int16_t> out;
    std::vector<float> chunk(kDecodeChunk * 2);
    size_t frames = 0;
    try {
        // The length is known for most data; it is only a hint.
        const uint64_t length = decoder->LengthFrames();
        // A length above the limit reserves nothing, so a wrong length in the data cannot demand a
        // huge block.
        if (length > 0 && length <= maxFrames)
            out.reserve(static_cast<size_t>(length) * channels);
        for (;;) {
            const size_t n = decoder->Read(chunk.data(), kDecodeChunk);
            if (n == 0)
                break;
            if (frames + n > maxFrames) {
                error = AUDIO_ERROR_MEMORY;
                return false;
            }
            // The chunk is stereo even for mono data, so mono takes just the left value of each
            // pair. A value of 0.5 becomes 16383.5 and is rounded to 16384.
            for (size_t i = 0; i < n; ++i)
                for (uint32_t c = 0; c < channels; ++c)
                    out.push_back(static_cast<int16_t>(std::lround(chunk[2 * i + c] * 32767.0f)));
            frames += n;
        }
    } catch (const std::bad_alloc&) {
        error = AUDIO_ERROR_MEMORY;
        return false;
    }
    if (frames == 0) {
        error = AUDIO_ERROR_FORMAT;
        return false;
    }
    pcm.swap(out);
    error = AUDIO_OK;
    return true;
}

} // namespace plat
