#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qim {

// A growable byte buffer with a read position: the encoding of level files,
// object records, the player list and the editor's clipboard. Everything is
// little-endian without padding; a string is a 16-bit length and its bytes.
//
// Reading never fails and never reads past the end: a byte at or past the
// end reads as 0 without moving the read position, so a truncated stream
// yields zeros. A string whose stored length does not fit in what remains
// reads as empty and moves the read position to the end; a length with its
// high bit set (never written by WriteString) reads as empty and consumes
// only the two length bytes.
class cByteStream {
public:
    // The longest string WriteString stores; its length keeps the high bit clear.
    static constexpr size_t kMaxStringBytes = 32767;

    cByteStream();

    void WriteByte(uint8_t value);
    void WriteInt(int32_t value);
    // A longer string is cut to kMaxStringBytes at a UTF-8 code-point
    // boundary, with a warning in the log, so that what is written reads back.
    void WriteString(const std::string& text);
    // The 4 bytes of the float as stored in memory; a null pointer writes 0.
    void WriteFloat(const float* value);
    void WriteBytes(const void* data, size_t size);

    uint8_t ReadByte();
    int32_t ReadInt();
    std::string ReadString();
    // A null target still consumes the 4 bytes.
    void ReadFloat(float* value);

    std::vector<uint8_t>& GetData() { return m_vBytes; }
    const std::vector<uint8_t>& GetData() const { return m_vBytes; }
    size_t GetSize() const { return m_vBytes.size(); }
    bool IsEmpty() const { return m_vBytes.empty(); }

    int32_t GetReadPos() const { return m_iReadPos; }
    // Clamped to the data: 0 up to the size.
    void SetReadPos(int32_t pos);
    // Bytes between the read position and the end.
    size_t GetRemaining() const;
    // Whether a read since the last SetReadPos or Clear wanted bytes past the
    // end: a record read whole from zeros is told from one read from data.
    bool ReadPastEnd() const { return m_bReadPastEnd; }

    // Empty, read position 0.
    void Clear();

private:
    std::vector<uint8_t> m_vBytes;
    int32_t m_iReadPos;
    bool m_bReadPastEnd = false;
};

} // namespace qim
