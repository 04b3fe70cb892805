// Reads a byte stream the way record readers do, with the input as both the
// stream and the sequence of reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/byte_stream.h"
#include "fuzz/fuzz_support.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qim::cByteStream stream;
    stream.WriteBytes(data, size);

    // Every read consumes at least one byte or ends the walk, except the
    // seek, so the walk is bounded by hand.
    size_t steps = 4 * size + 16;
    while (stream.GetRemaining() > 0 && steps-- > 0) {
        switch (stream.ReadByte() % 5) {
        case 0:
            stream.ReadInt();
            break;
        case 1: {
            std::string text = stream.ReadString();
            Check(text.size() <= qim::cByteStream::kMaxStringBytes);
            // What was read writes and reads back unchanged.
            qim::cByteStream copy;
            copy.WriteString(text);
            Check(copy.GetSize() == text.size() + 2);
            Check(copy.ReadString() == text);
            break;
        }
        case 2: {
            float f;
            stream.ReadFloat(&f);
            int32_t bits;
            std::memcpy(&bits, &f, sizeof(bits));
            qim::cByteStream copy;
            copy.WriteFloat(&f);
            Check(copy.ReadInt() == bits);
            break;
        }
        case 3:
            stream.ReadByte();
            break;
        default:
            stream.SetReadPos(stream.ReadInt());
            break;
        }
        Check(stream.GetReadPos() >= 0 && static_cast<size_t>(stream.GetReadPos()) <= stream.GetSize());
    }

    // Any text, cut or not, reads back as a prefix of itself.
    std::string text(reinterpret_cast<const char*>(data), size);
    qim::cByteStream whole;
    whole.WriteString(text);
    whole.WriteInt(0x5A5A5A5A);
    std::string back = whole.ReadString();
    Check(back.size() <= qim::cByteStream::kMaxStringBytes);
    Check(text.compare(0, back.size(), back) == 0);
    Check(whole.ReadInt() == 0x5A5A5A5A);
    return 0;
}
