/*
 * Encodes interleaved float samples as a constant-bit-rate MP3 held in memory. One function sets
 * up a LAME encoder, feeds it blocks of at most 8192 frames, appends the bytes each call returns,
 * then flushes what the encoder still holds back. Once created, the encoder is closed on every way
 * out, and a failure leaves out empty.
 */
#include "tools/soundmake/mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>

namespace soundmake {

bool EncodeMp3(const std::vector<float>& samples, int channels, int rate, int kbps, std::vector<uint8_t>& out,
               std::string& error) {
    out.clear();
    if (channels != 1 && channels != 2) {
        error = "an MP3 has one or two channels";
        return false;
    }
    lame_t lame = lame_init();
    if (!lame) {
        error = "the MP3 encoder cannot start";
        return false;
    }
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        error = "the MP3 encoder refuses these settings";
        return false;
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 8192;
    // LAME's worst case for n frames is 1.25 * n + 7200 bytes: 10240 + 7200 = 17440 for a full
    // block. A larger chunk needs a larger buffer.
    std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
    bool ok = true;
    for (size_t done = 0; done < frames && ok; done += chunk) {
        const int n = static_cast<int>(std::min(chunk, frames - done));
        const float* pcm = samples.data() + done * static_cast<size_t>(channels);
        const int room = static_cast<int>(buffer.size());
        // Zero bytes is a normal answer while the encoder gathers a full MP3 frame; a negative one
        // is an error. Mono hands the same samples over as left and right.
        const int written = channels == 2 ? lame_encode_buffer_interleaved_ieee_float(lame, pcm, n, buffer.data(), room)
                                          : lame_encode_buffer_ieee_float(lame, pcm, pcm, n, buffer.data(), room);
        ok = written >= 0;
        if (ok)
            out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    // A failed block skips the flush and joins its error path through -1.
    const int tail = ok ? lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size())) : -1;
    lame_close(lame);
    if (tail < 0) {
        error = "the MP3 encoder failed";
        out.clear();
        return false;
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    return true;
}

} // namespace soundmake
