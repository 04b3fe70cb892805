#include "engine/byte_stream.h"

#include <climits>
#include <cstring>

#include "engine/log.h"

namespace qim {

namespace {

// The longest prefix of at most limit bytes that does not split a UTF-8
// sequence. Text that is not UTF-8 is cut at the limit.
size_t Utf8CutLength(const std::string& text, size_t limit) {
    if (text.size() <= limit)
        return text.size();
    size_t cut = limit;
    // text[cut] is the first byte left out; a continuation byte there means
    // its sequence began inside the kept part.
    for (int back = 0; back < 4 && cut > 0; ++back) {
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80)
            return cut;
        --cut;
    }
    return limit;
}

} // namespace

cByteStream::cByteStream() : m_iReadPos(0) {}

void cByteStream::WriteByte(uint8_t value) { m_vBytes.push_back(value); }

void cByteStream::WriteInt(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
                        static_cast<uint8_t>(bits >> 24)};
    WriteBytes(bytes, sizeof(bytes));
}

void cByteStream::WriteString(const std::string& text) {
    size_t length = Utf8CutLength(text, kMaxStringBytes);
    if (length < text.size())
        Log("cByteStream", QIM_LOG_WARNING, "String of %i bytes cut to %i bytes",
            static_cast<int>(text.size() > INT_MAX ? INT_MAX : text.size()), static_cast<int>(length));
    WriteByte(static_cast<uint8_t>(length));
    WriteByte(static_cast<uint8_t>(length >> 8));
    WriteBytes(text.data(), length);
}

void cByteStream::WriteFloat(const float* value) {
    float f = value ? *value : 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    WriteInt(static_cast<int32_t>(bits));
}

void cByteStream::WriteBytes(const void* data, size_t size) {
    if (!data || size == 0)
        return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_vBytes.insert(m_vBytes.end(), bytes, bytes + size);
}

uint8_t cByteStream::ReadByte() {
    if (GetRemaining() == 0) {
        m_bReadPastEnd = true;
        return 0;
    }
    return m_vBytes[static_cast<size_t>(m_iReadPos++)];
}

int32_t cByteStream::ReadInt() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(bits);
}

std::string cByteStream::ReadString() {
    uint32_t length = ReadByte();
    length |= static_cast<uint32_t>(ReadByte()) << 8;
    if (length & 0x8000)
        return std::string();
    if (length > GetRemaining()) {
        // A damaged or cut stream: nothing after this can be trusted.
        m_bReadPastEnd = true;
        m_iReadPos = static_cast<int32_t>(m_vBytes.size() > INT_MAX ? INT_MAX : m_vBytes.size());
        return std::string();
    }
    std::string text(reinterpret_cast<const char*>(m_vBytes.data()) + m_iReadPos, length);
    m_iReadPos += static_cast<int32_t>(length);
    return text;
}

void cByteStream::ReadFloat(float* value) {
    uint32_t bits = static_cast<uint32_t>(ReadInt());
    if (value)
        std::memcpy(value, &bits, sizeof(bits));
}

void cByteStream::SetReadPos(int32_t pos) {
    if (pos < 0)
        pos = 0;
    if (static_cast<size_t>(pos) > m_vBytes.size())
        pos = static_cast<int32_t>(m_vBytes.size());
    m_iReadPos = pos;
    m_bReadPastEnd = false;
}

size_t cByteStream::GetRemaining() const {
    // The read position is 32-bit: bytes beyond INT_MAX cannot be reached.
    size_t end = m_vBytes.size() > static_cast<size_t>(INT_MAX) ? static_cast<size_t>(INT_MAX) : m_vBytes.size();
    size_t pos = static_cast<size_t>(m_iReadPos);
    return pos < end ? end - pos : 0;
}

void cByteStream::Clear() {
    m_vBytes.clear();
    m_iReadPos = 0;
    m_bReadPastEnd = false;
}

} // namespace qim
