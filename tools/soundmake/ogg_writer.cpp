/*
 * Encodes interleaved float samples as an Ogg Vorbis stream in memory. Samples go through the
 * Vorbis analysis in blocks, the packets that come out are packed into Ogg pages, and each
 * finished page is appended to out, which is not emptied first. The three header packets must come
 * before any audio. The caller supplies the stream's serial number, for which a hash of the
 * sound's name is at hand.
 */
#include "tools/soundmake/ogg_writer.h"

#include <vorbis/vorbisenc.h>

namespace soundmake {

namespace {

// Header and body lie in separate memory that belongs to the stream, so they are copied before the
// next call can reuse it.
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

// Mixes in one byte after the other; the unsigned product wraps round by design. The serial is
// written into every page, so a change here changes the bytes of every file that uses it.
uint32_t SerialOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h;
}

bool EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, double quality, uint32_t serial,
                     std::vector<uint8_t>& out, std::string& error) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Vorbis wants the info cleared even when this setup fails.
    if (vorbis_encode_init_vbr(&info, channels, rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder refuses these settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "soundmake");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers stand on pages of their own, before any audio.
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 1024;
    // 2500 frames go in as 1024, 1024, 452 and then 0. Empty input starts with the 0 and still
    // yields a complete stream.
    for (size_t done = 0;; done += chunk) {
        const size_t n = done < frames ? (frames - done < chunk ? frames - done : chunk) : 0;
        if (n > 0) {
            // Vorbis takes one array per channel, so the interleaved samples are separated here.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        }
        // Zero frames tell the encoder that the sound is over.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        bool ended = false;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here, as the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        if (n == 0 || ended)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        Append(out, page);

    // Released in the reverse order of the setup; the info goes last because the analysis state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

} // namespace soundmake
