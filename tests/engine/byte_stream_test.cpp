/*
 * Checks the byte stream that stores integers, floats, bytes and strings one after another. Writes
 * append at the end and reads move a separate position forward, so values have to be read in the
 * order they were written. The tests fix the exact encoding, then what happens when data is cut
 * short, when a string length does not fit, when a string is too long to store, and when the
 * position is set out of range. Reading past the end gives zeros or empty strings and never moves
 * beyond the last byte.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/console.h"
#include "engine/log.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteStreamTest, EncodesLittleEndianWithoutPadding) {
    qim::cByteStream s;
    s.WriteInt(1);
    s.WriteInt(-2);
    s.WriteString("abc");
    s.WriteByte(0x7F);
    float one = 1.0f;
    s.WriteFloat(&one);
    s.WriteString("");
    // Four bytes for 1, four for -2, then "abc" behind its two-byte length 03 00, the single byte
    // 7F, 1.0 as 0x3F800000 with the low byte first, and 00 00 for the empty string: 20 bytes in
    // all.
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x03, 0x00,
                            0x61, 0x62, 0x63, 0x7F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00};
    EXPECT_EQ(s.GetData(), expected);
    EXPECT_EQ(s.GetReadPos(), 0);
}

TEST(ByteStreamTest, ReadsBackWhatWasWritten) {
    qim::cByteStream s;
    // The length is passed explicitly, since a plain literal would end at the zero byte.
    const std::string withZero("a\0b", 3);
    const float values[] = {-0.0f, 3.5e-41f, -1.25e30f};
    s.WriteInt(INT_MIN);
    s.WriteInt(INT_MAX);
    s.WriteString(withZero);
    for (float f : values)
        s.WriteFloat(&f);
    s.WriteString("\xC3\xA9t\xC3\xA9");
    s.WriteByte(200);

    EXPECT_EQ(s.ReadInt(), INT_MIN);
    EXPECT_EQ(s.ReadInt(), INT_MAX);
    EXPECT_EQ(s.ReadString(), withZero);
    for (float f : values) {
        float got = 7.0f;
        s.ReadFloat(&got);
        // Compares the bits, because -0.0 equals 0.0 by value and a lost sign would go unnoticed.
        // The second value is so small that it is stored as a denormal.
        EXPECT_EQ(std::memcmp(&got, &f, sizeof(f)), 0);
    }
    EXPECT_EQ(s.ReadString(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(s.ReadByte(), 200);
    EXPECT_EQ(s.GetRemaining(), 0u);
}

TEST(ByteStreamTest, TruncatedReadsYieldZerosAndStopAtTheEnd) {
    qim::cByteStream s;
    s.WriteByte(0x34);
    s.WriteByte(0x12);
    // Only two of the four bytes exist. They fill the low half, the missing ones count as zero,
    // and the position stops at 2.
    EXPECT_EQ(s.ReadInt(), 0x1234);
    EXPECT_EQ(s.GetReadPos(), 2);

    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_EQ(s.ReadInt(), 0);
    EXPECT_EQ(s.ReadString(), "");
    float f = 9.0f;
    s.ReadFloat(&f);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(s.GetReadPos(), 2);

    // A null float target still consumes the bytes.
    qim::cByteStream t;
    t.WriteInt(5);
    t.WriteInt(6);
    t.ReadFloat(nullptr);
    EXPECT_EQ(t.ReadInt(), 6);
}

TEST(ByteStreamTest, StringLengthsThatDoNotFitReadAsEmpty) {
    struct sCase {
        const char* what;
        Bytes bytes;
        std::string text;
        int32_t posAfter;
        int32_t nextInt; // what a following ReadInt gives
    };
    // Two outcomes for a bad length. If it is merely too large, the rest of the stream is used up:
    // five bytes with length 5 leave the position at 5. If its high bit is set, as in 03 80, only
    // the two length bytes are consumed and the next integer is read from there, giving 7.
    const sCase cases[] = {
        {"fits exactly", {0x02, 0x00, 'h', 'i', 0x05, 0, 0, 0}, "hi", 4, 5},
        {"length beyond the end", {0x05, 0x00, 'h', 'i', 0x05}, "", 5, 0},
        {"huge length", {0xFF, 0x7F, 'x'}, "", 3, 0},
        {"high bit set", {0x03, 0x80, 0x07, 0x00, 0x00, 0x00}, "", 2, 7},
        {"one length byte", {0x01}, "", 1, 0},
    };
    for (const sCase& c : cases) {
        qim::cByteStream s;
        // Puts raw bytes in place through the reference, since WriteString could not produce these
        // lengths.
        s.GetData() = c.bytes;
        EXPECT_EQ(s.ReadString(), c.text) << c.what;
        EXPECT_EQ(s.GetReadPos(), c.posAfter) << c.what;
        EXPECT_EQ(s.ReadInt(), c.nextInt) << c.what;
    }
}

// At most 32767 bytes are stored, the largest length whose high bit is clear. When that limit
// falls inside a UTF-8 sequence, the cut moves back to where the sequence starts: 16383 two-byte
// characters make 32766 bytes, and one more would need 32768. Bytes that are no valid UTF-8 have
// no such start nearby and are cut at the limit itself.
TEST(ByteStreamTest, LongStringsAreCutAtACodePointAndReadBack) {
    const std::string e = "\xC3\xA9";             // 2 bytes
    const std::string euro = "\xE2\x82\xAC";      // 3 bytes
    const std::string emoji = "\xF0\x9F\x98\x80"; // 4 bytes
    struct sCase {
        std::string text;
        size_t stored;
    };
    std::string odd;
    for (int i = 0; i < 20000; ++i)
        odd += e; // 32767 falls inside a 2-byte sequence
    std::string shifted = "ab";
    for (int i = 0; i < 9000; ++i)
        shifted += emoji; // 32767 = 2 + 4 * 8191 + 1: one byte into an emoji
    std::string threes = "a";
    for (int i = 0; i < 11000; ++i)
        threes += euro; // 32767 = 1 + 3 * 10922: on a boundary
    std::string notUtf8(40000, '\x80');
    const sCase cases[] = {
        {std::string(32767, 'x'), 32767},
        {std::string(32768, 'x'), 32767},
        {std::string(70000, 'y'), 32767},
        {odd, 32766},
        {shifted, 32766},
        {threes, 32767},
        {notUtf8, 32767},
    };
    for (const sCase& c : cases) {
        qim::cByteStream s;
        s.WriteString(c.text);
        // Written behind the string so that a length prefix that disagrees with the bytes stored
        // would spoil this value.
        s.WriteInt(42);
        ASSERT_EQ(s.GetSize(), 2 + c.stored + 4) << c.text.size();
        EXPECT_EQ(s.ReadString(), c.text.substr(0, c.stored)) << c.text.size();
        EXPECT_EQ(s.ReadInt(), 42) << c.text.size();
    }
}

TEST(ByteStreamTest, CuttingAStringIsLogged) {
    qim_test::cTempFolders temp;
    qim_test::cScopedEngineCore core;
    qim::cLog log(1366.0f, 768.0f);
    qim::cByteStream s;
    s.WriteString(std::string(32767, 'k'));
    // Exactly 32767 bytes still fit, so nothing is cut and nothing is logged.
    EXPECT_TRUE(log.GetConsole()->GetLines().empty());
    s.WriteString(std::string(40000, 'k'));
    ASSERT_EQ(log.GetConsole()->GetLines().size(), 1u);
    EXPECT_EQ(log.GetConsole()->GetLines()[0], "^7cByteStream^6: ^5String of 40000 bytes cut to 32767 bytes");
}

TEST(ByteStreamTest, ReadPositionIsClampedAndClearResets) {
    qim::cByteStream s;
    s.WriteInt(0x01020304);
    s.SetReadPos(3);
    // 0x01020304 is stored as 04 03 02 01, so position 3 holds the highest byte.
    EXPECT_EQ(s.ReadByte(), 0x01);
    s.SetReadPos(100);
    EXPECT_EQ(s.GetReadPos(), 4);
    s.SetReadPos(-5);
    EXPECT_EQ(s.GetReadPos(), 0);
    EXPECT_EQ(s.GetRemaining(), 4u);

    // Moves the position off 0 first, so Clear has something to reset.
    s.SetReadPos(2);
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetReadPos(), 0);
    s.WriteByte(9);
    EXPECT_EQ(s.ReadByte(), 9);
}

} // namespace
