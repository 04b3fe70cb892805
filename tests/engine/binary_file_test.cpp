/*
 * Checks the checksum function and the reading and writing of whole files through byte streams.
 * Expected file contents are built by hand from Le32 and Checksummed and compared byte for byte,
 * so the layout on disk is fixed and not merely consistent between reader and writer. The other
 * tests cover the result codes, what is left in the stream and the folder after a failure, and
 * reading out of zip archives. Files live in temporary folders that stand behind the {AppPath} and
 * {StaticPath} prefixes, so the folder object has to exist before such a path is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/binary_file.h"
#include "engine/byte_stream.h"
#include "engine/path.h"
#include "engine/text_file.h"
#include "tests/support/temp_folders.h"
#include "tests/support/zip_builder.h"

namespace {

using qim_test::cTempFolders;

// Low byte first, whatever the machine's own order: 0x04C11DB7 becomes B7 1D C1 04.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(v >> (8 * i));
    return s;
}

// The layout of a checked file: four bytes of checksum, then the payload. The checksum covers the
// payload only.
std::string Checksummed(const std::string& payload) {
    return Le32(qim::Crc32(payload.data(), payload.size())) + payload;
}

// Takes the whole buffer, including bytes that were already read.
std::string Text(const qim::cByteStream& s) { return std::string(s.GetData().begin(), s.GetData().end()); }

qim::cByteStream StreamOf(const std::string& bytes) {
    qim::cByteStream s;
    s.WriteBytes(bytes.data(), bytes.size());
    return s;
}

TEST(Crc32Test, MatchesTheSystemsChecksum) {
    EXPECT_EQ(qim::Crc32("123456789", 9), 0x89A1897Fu);
    EXPECT_EQ(qim::Crc32("", 0), 0u);
    // Initial value 0 and no reflection: one byte 1 is the polynomial itself.
    const uint8_t one = 1;
    EXPECT_EQ(qim::Crc32(&one, 1), 0x04C11DB7u);
    // No final exclusive-or: leading zero bytes do not change the value.
    EXPECT_EQ(qim::Crc32(std::string("\0\0\0"
                                     "123456789",
                                     12)
                             .data(),
                         12),
              0x89A1897Fu);

    // Against the bit-by-bit definition, over lengths and offsets that
    // exercise every split between whole words and single bytes.
    std::vector<uint8_t> noise(64);
    // A fixed seed keeps the bytes the same on each run, so a failing offset and length can be
    // reproduced. The top byte of the generator's state is used because its low bits repeat after
    // short periods.
    uint32_t seed = 7;
    for (uint8_t& b : noise) {
        seed = seed * 69069u + 1u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    for (size_t offset = 0; offset < 3; ++offset) {
        for (size_t length = 0; offset + length <= noise.size(); ++length) {
            uint32_t crc = 0;
            // Works from the top bit down: a byte enters at bits 24 to 31, and for each of the
            // eight shifts the polynomial is applied when a 1 falls out.
            for (size_t i = 0; i < length; ++i) {
                crc ^= uint32_t(noise[offset + i]) << 24;
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
            }
            ASSERT_EQ(qim::Crc32(noise.data() + offset, length), crc) << offset << " " << length;
        }
    }
}

TEST(BinaryFileTest, WritesAndReadsBackWithAndWithoutChecksum) {
    cTempFolders temp;
    qim::cByteStream out;
    out.WriteInt(7);
    out.WriteString("player");
    // Moves the read position to 4. The file must still begin with the 7, so writing has to ignore
    // that position.
    out.ReadInt(); // the read position does not limit what is written
    const std::string payload = Text(out);

    ASSERT_EQ(qim::WriteBinaryFile(&out, "{AppPath}/with.dat", true), 0);
    ASSERT_EQ(qim::WriteBinaryFile(&out, "{AppPath}/bare.dat", false), 0);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/with.dat"), Checksummed(payload));
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/bare.dat"), payload);

    qim::cByteStream in;
    // Leaves old bytes and a read position of 4 behind; the read below must replace the first and
    // set the second back to 0.
    in.WriteInt(99); // replaced, never appended to
    in.ReadInt();
    EXPECT_EQ(qim::ReadBinaryFile(&in, "{AppPath}/with.dat", true), 0);
    EXPECT_EQ(Text(in), payload);
    EXPECT_EQ(in.GetReadPos(), 0);
    EXPECT_EQ(in.ReadInt(), 7);
    EXPECT_EQ(in.ReadString(), "player");

    // ReadFileBuffer leaves the read position alone.
    in.SetReadPos(4);
    // Position 4 lies just behind the integer, so the next read after the refill is the string.
    // This is the difference from ReadBinaryFile, which starts again at 0.
    EXPECT_EQ(qim::ReadFileBuffer(&in, "{AppPath}/bare.dat", false), 0);
    EXPECT_EQ(in.GetReadPos(), 4);
    EXPECT_EQ(in.ReadString(), "player");

    // An existing file is replaced, an empty stream makes an empty file.
    qim::cByteStream empty;
    ASSERT_EQ(qim::WriteBinaryFile(&empty, "{AppPath}/bare.dat", false), 0);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/bare.dat"), "");
    ASSERT_EQ(qim::WriteBinaryFile(&empty, "{AppPath}/with.dat", true), 0);
    // The checksum of no bytes is 0, so an empty stream written with a checksum makes a file of
    // four zero bytes.
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/with.dat"), Le32(0));
}

TEST(BinaryFileTest, ResultCodesOfReading) {
    cTempFolders temp;
    std::string damaged = Checksummed("payload");
    // Bytes 0 to 3 are the checksum, so index 6 is the third payload byte: "payload" becomes
    // "paxload" under an unchanged checksum.
    damaged[6] ^= 0x01;
    struct sCase {
        const char* what;
        const char* content; // null: no file
        size_t size;
        bool checksum;
        int result;
        std::string payload;
    };
    const std::string five = Checksummed("Z");
    // Code 2 is a missing file, 3 a file with no payload and 6 a checksum that does not match.
    // Four bytes are a full payload without a checksum but none with one, so the same content
    // gives 0 or 3. Without the check a damaged file is read as it stands, its four leading bytes
    // included.
    const sCase cases[] = {
        {"missing", nullptr, 0, false, 2, ""},
        {"empty", "", 0, false, 3, ""},
        {"empty, checksum", "", 0, true, 3, ""},
        {"only a checksum", "\x01\x02\x03\x04", 4, true, 3, ""},
        {"four bytes, no checksum", "\x01\x02\x03\x04", 4, false, 0, "\x01\x02\x03\x04"},
        {"one-byte payload", five.data(), five.size(), true, 0, "Z"},
        {"changed payload byte", damaged.data(), damaged.size(), true, 6, ""},
        {"changed byte, no checksum", damaged.data(), damaged.size(), false, 0, damaged},
    };
    for (const sCase& c : cases) {
        std::string file = std::string("{AppPath}/case.dat");
        // Removes the file of the previous case, so a case without content really finds none.
        std::remove((temp.App() + "/case.dat").c_str());
        if (c.content)
            temp.WriteFile("app/case.dat", std::string(c.content, c.size));
        // The stream starts filled, so an empty payload in the table means the failed read cleared
        // it.
        qim::cByteStream s = StreamOf("old content");
        EXPECT_EQ(qim::ReadBinaryFile(&s, file, c.checksum), c.result) << c.what;
        EXPECT_EQ(Text(s), c.payload) << c.what;
    }
}

TEST(BinaryFileTest, NoTargetAndUnwritablePaths) {
    cTempFolders temp;
    temp.WriteFile("app/keep.dat", "keep");
    // The file exists, so code 4 can only come from the null stream.
    EXPECT_EQ(qim::ReadBinaryFile(nullptr, "{AppPath}/keep.dat", false), 4);
    EXPECT_EQ(qim::ReadFileBuffer(nullptr, "{AppPath}/keep.dat", false), 4);
    // The null stream must be noticed before the file is touched, or the old content would be
    // lost.
    EXPECT_EQ(qim::WriteBinaryFile(nullptr, "{AppPath}/keep.dat", true), 4);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/keep.dat"), "keep");

    qim::cByteStream s = StreamOf("x");
    // A folder below a regular file cannot exist, even for root.
    EXPECT_EQ(qim::WriteBinaryFile(&s, "{AppPath}/keep.dat/sub.dat", false), 2);
}

// The folder's entries, sorted.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save goes to a temporary file first and then replaces the target. The test makes either step
// fail and looks at what is left in the folder.
TEST(BinaryFileTest, ASaveThatFailsKeepsTheOldFile) {
    cTempFolders temp;
    temp.WriteFile("app/save.dat", "old");
    qim::cByteStream s = StreamOf("new content");

    // The temporary file cannot be made: the folder is missing.
    EXPECT_EQ(qim::WriteBinaryFile(&s, "{AppPath}/missing/save.dat", true), 2);
    EXPECT_EQ(qim::WriteTextFile("new", "{AppPath}/missing/save.dat"), 2);

    // The replacement itself fails (the target is a folder): no temporary
    // file is left behind.
    temp.WriteFile("app/folder.dat/x", "");
    EXPECT_EQ(qim::WriteBinaryFile(&s, "{AppPath}/folder.dat", false), 2);
    // Compares the full listing, so a leftover temporary file would show whatever its name is.
    EXPECT_EQ(Entries(temp.App()), (std::vector<std::string>{"folder.dat", "save.dat"}));

    // A good save replaces the content and leaves only the file.
    EXPECT_EQ(qim::WriteBinaryFile(&s, "{AppPath}/save.dat", false), 0);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/save.dat"), "new content");
    EXPECT_EQ(qim::WriteTextFile("text", "{AppPath}/save.dat"), 0);
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/save.dat"), "text");
    EXPECT_EQ(Entries(temp.App()), (std::vector<std::string>{"folder.dat", "save.dat"}));
}

// A symbolic link sits at the obvious temporary name. Opening that name for writing would follow
// the link and overwrite outside.txt, so the save has to choose a file it creates itself.
TEST(BinaryFileTest, ASaveNeverWritesThroughALinkBesideTheTarget) {
    cTempFolders temp;
    // Links of the names a save might pick, to a file outside the folder.
    const std::string outside = temp.WriteFile("static/outside.txt", "untouched");
    temp.WriteFile("app/save.dat", "old");
    std::filesystem::create_symlink(outside, temp.App() + "/save.dat.tmp");
    qim::cByteStream s = StreamOf("new content");
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(qim::WriteBinaryFile(&s, "{AppPath}/save.dat", false), 0);
    EXPECT_EQ(cTempFolders::ReadFile(outside), "untouched");
    EXPECT_EQ(cTempFolders::ReadFile(temp.App() + "/save.dat"), "new content");
    // The link is still there after twenty saves, and no other temporary file has piled up.
    EXPECT_EQ(Entries(temp.App()), (std::vector<std::string>{"save.dat", "save.dat.tmp"}));
}

TEST(BinaryFileTest, ReadsFromZipArchivesAndRefusesShortEntries) {
    cTempFolders temp;
    const std::string payload = "level bytes \x01\x02";
    ASSERT_TRUE(qim_test::WriteZip(temp.Static() + "/pack.zip",
                                   {{"levels/a.lvl", Checksummed(payload), true}, {"levels/b.lvl", payload, false}}));
    qim::cByteStream s;
    EXPECT_EQ(qim::ReadBinaryFile(&s, "{StaticPath}/pack.zip/levels/a.lvl", true), 0);
    EXPECT_EQ(Text(s), payload);
    EXPECT_EQ(qim::ReadBinaryFile(&s, "{StaticPath}/pack.zip/levels/b.lvl", false), 0);
    EXPECT_EQ(Text(s), payload);
    // The archive exists but the entry does not. That counts as a missing file, and the payload
    // from the previous read is cleared.
    EXPECT_EQ(qim::ReadBinaryFile(&s, "{StaticPath}/pack.zip/levels/c.lvl", false), 2);
    EXPECT_TRUE(s.IsEmpty());
    // Writing goes to disk only.
    EXPECT_EQ(qim::WriteBinaryFile(&s, "{StaticPath}/pack.zip/levels/a.lvl", false), 2);

    // A stored entry whose headers claim more bytes than it holds.
    std::string zip = cTempFolders::ReadFile(temp.Static() + "/pack.zip");
    const std::string local("PK\x03\x04", 4), central("PK\x01\x02", 4);
    // Skips the first signature by searching from four bytes after it, which finds the header of
    // the second entry, b.lvl. The next line does the same in the central directory.
    size_t b = zip.find(local, zip.find(local) + 4);
    size_t c = zip.find(central, zip.find(central) + 4);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    // The uncompressed size sits at offset 22 of a local header and at offset 24 of a central one.
    // The payload has 14 bytes and both fields now claim 114, so the two headers agree with each
    // other but not with the data.
    zip.replace(b + 22, 4, Le32(static_cast<uint32_t>(payload.size() + 100)));
    zip.replace(c + 24, 4, Le32(static_cast<uint32_t>(payload.size() + 100)));
    temp.WriteFile("static/short.zip", zip);
    s = StreamOf("old");
    // The entry delivers fewer bytes than announced. The read has to fail and give back nothing,
    // not the 14 bytes it did get.
    EXPECT_EQ(qim::ReadBinaryFile(&s, "{StaticPath}/short.zip/levels/b.lvl", false), 2);
    EXPECT_TRUE(s.IsEmpty());
}

} // namespace
