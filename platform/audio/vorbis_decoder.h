#pragma once

#ifndef OV_EXCLUDE_STATIC_CALLBACKS
#define OV_EXCLUDE_STATIC_CALLBACKS
#endif
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Ogg Vorbis from memory, as 44.1 kHz stereo float: other rates are
// resampled linearly, mono is doubled, channels beyond two are dropped. The
// bytes are read in place and must outlive the decoder.
namespace plat {

class cVorbisDecoder {
public:
    // Null when the bytes are not Ogg Vorbis.
    static std::unique_ptr<cVorbisDecoder> Open(const uint8_t* data, size_t size);
    ~cVorbisDecoder();
    cVorbisDecoder(const cVorbisDecoder&) = delete;
    cVorbisDecoder& operator=(const cVorbisDecoder&) = delete;

    // Up to frames frames into out (interleaved); fewer only at the end (or
    // where the data breaks off).
    size_t Read(float* out, size_t frames);
    // To a frame of the 44.1 kHz form; false when the data cannot seek there.
    bool Seek(uint64_t frame);
    uint64_t LengthFrames() const { return m_uLength; }
    uint32_t SourceChannels() const { return m_uChannels; }

    // The read position in the bytes, for the library's callbacks.
    struct sCursor {
        const uint8_t* m_pData = nullptr;
        size_t m_uSize = 0;
        size_t m_uPos = 0;
    };

private:
    cVorbisDecoder() = default;
    // Appends decoded source frames to m_Source; false at the end.
    bool Decode();

    sCursor m_Cursor;
    OggVorbis_File m_File;
    bool m_bOpen = false;
    uint32_t m_uChannels = 0;
    uint32_t m_uRate = 0;
    uint64_t m_uLength = 0;
    // Decoded source frames (stereo) not yet used; m_dPos is the fractional
    // read position in them while resampling.
    std::vector<float> m_Source;
    size_t m_uSourceFrames = 0;
    double m_dPos = 0.0;
    bool m_bEnd = false;
};

// Decodes everything into 16-bit frames with the data's own channel count
// (1 or 2). False when the bytes are not Vorbis or give no audio, or when
// there would be more than maxFrames frames.
bool DecodeVorbisWhole(const uint8_t* data, size_t size, size_t maxFrames, std::vector<int16_t>& pcm,
                       uint32_t& channels, int& error);

// Whether the bytes are Vorbis that gives audio, decoding only its first
// frames: the channel count (1 or 2) and the length the data tells (0 when
// unknown), else the error DecodeVorbisWhole would give for them.
bool ProbeVorbis(const uint8_t* data, size_t size, uint32_t& channels, uint64_t& lengthFrames, int& error);

} // namespace plat
