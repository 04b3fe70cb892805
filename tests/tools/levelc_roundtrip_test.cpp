/*
 * Checks the level compiler and dumper against each other and against fixed bytes. Descriptions
 * from disk go from text to bytes, to a dump, to bytes and to a dump again, and both pairs must
 * agree. An error made alike in both directions would pass that, so other expected bytes are
 * written out in hex. Refusals are compared by their whole message, so rewording one fails here,
 * and the files to refuse are built with WriteLevelFile or by editing its bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "scene/level_file.h"
#include "tools/level/level_build.h"
#include "tools/level/level_io.h"

namespace {

namespace fs = std::filesystem;

std::string FixturesDir() {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* fixtures = std::getenv("FAIRHAVEN_TEST_FIXTURES");
    return fixtures ? fixtures : "";
}

// The descriptions of a folder, by name.
std::vector<std::string> Descriptions(const fs::path& dir) {
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception, so the caller has to check that the list holds what it expects.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".txt")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    // Two digits are taken at a time, so pieces of a literal joined without a space still read
    // right: "0002" gives 00 and 02. The bound i + 1 avoids size() - 1, which would wrap on an
    // empty text.
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ' || text[i] == '|') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

std::vector<uint8_t> Compile(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(levelc::CompileLevelText(text, bytes, error)) << error;
    return bytes;
}

// Every description of the data set and of the fixtures: compiled, dumped,
// and the dump compiled again gives the same bytes, and dumping those gives
// the same text. The objects' readers keep every field as described.
TEST(LevelcRoundTrip, EveryDescriptionCompilesDumpsAndCompilesToTheSameBytes) {
    const std::string fixtures = FixturesDir();
    ASSERT_FALSE(fixtures.empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
    const fs::path root = fs::path(fixtures) / ".." / "..";
    std::vector<std::string> paths = Descriptions(root / "data" / "levels");
    // An empty list would let the loop below pass without testing anything, so two known files
    // must be in it. Paths are compared as strings with the ".." still in them, so these must be
    // built from the same root.
    for (const char* name : {"level000.txt", "menu.txt"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), (root / "data" / "levels" / name).string()), paths.end())
            << name;
    const std::vector<std::string> more = Descriptions(fs::path(fixtures) / "levels");
    EXPECT_GE(more.size(), 2u);
    paths.insert(paths.end(), more.begin(), more.end());

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string text, error, dump, dumpAgain;
        ASSERT_TRUE(levelc::ReadWholeFile(path, text));
        std::vector<uint8_t> first, second;
        std::vector<std::string> warnings;
        ASSERT_TRUE(levelc::CompileLevelText(text, first, error, &warnings)) << error;
        // front() on an empty vector is undefined, but gtest evaluates the streamed message only
        // when the check fails, that is when there is a warning.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        ASSERT_TRUE(levelc::DumpLevel(first, dump, error)) << error;
        ASSERT_TRUE(levelc::CompileLevelText(dump, second, error)) << error << "\n" << dump;
        EXPECT_EQ(first, second) << dump;
        ASSERT_TRUE(levelc::DumpLevel(second, dumpAgain, error)) << error;
        EXPECT_EQ(dump, dumpAgain);
    }
}

// The expected file is 99 bytes: 17 of header (version 4, name length 2, name 3, last id 4, object
// count 4), then the entries of 50 and 32. Numbers are little-endian, so 2d 01 00 00 is 301 and 00
// 00 c8 42 is the float 100. The layer opens the decor's record but closes the road's.
TEST(LevelcRoundTrip, WritesTheFormatByteForByte) {
    // The header, a decor entry of 50 bytes and a road entry of 32.
    const std::vector<uint8_t> want =
        Hex("2d 01 00 00 03 00 36 30 30 02 00 00 00 02 00 00 00"
            "02 00 00 00 01 00 00 00 | 03 00 00 00 | 00 00 | 08 00 73 69 6d 70 6c 65 3d 78 | 00 00 | 00 00 00 00 |"
            "00 00 c8 42 | 00 00 48 43 | 00 00 00 00 | 00 00 80 3f | 00 00 80 3f"
            "12 00 00 00 02 00 00 00 | 02 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 40 42 00 00 00 00 | 04 00 00 00");
    EXPECT_EQ(Compile("level \"600\"\nlast_id 2\nlayer 3\ndecor id=1 at=100,200 kind=\"simple=x\"\n"
                      "layer 4\nroad id=2\n  points 0,0 48,0\n"),
              want);
    // Out of layer order and without ids: saved layer by layer, the ids
    // handed out after the largest one given.
    EXPECT_EQ(Compile("level \"600\"\nlayer 4\nroad\n  points 0,0 48,0\nlayer 3\ndecor id=1 at=100,200 "
                      "kind=\"simple=x\"\n"),
              want);

    // The empty scene; a fly decor's anchor follows its record.
    EXPECT_EQ(Compile("version 301\nlevel \"002\"\nlast_id 5\n"),
              Hex("2D 01 00 00 03 00 30 30 32 05 00 00 00 00 00 00 00"));
    const std::vector<uint8_t> fly = Compile("level \"\"\nlayer 9\nfly_decor id=1 at=1,2 anchor=-2,0.5\n");
    // An ASSERT, because end() - 8 below would be out of range on a shorter vector.
    ASSERT_EQ(fly.size(), 14u + 8u + 34u + 8u);
    EXPECT_EQ(std::vector<uint8_t>(fly.end() - 8, fly.end()), Hex("00 00 00 c0 00 00 00 3f"));
}

TEST(LevelcRoundTrip, CompilingRefusesWhatWouldBreakTheScene) {
    struct sCase {
        const char* pText;
        const char* pError;
    };
    const sCase cases[] = {
        {"level \"600\"\nlayer 5\nworker id=1\nworker id=1\n", "line 4: object id 1 given twice"},
        {"level \"600\"\nlast_id 3\nlayer 5\nworker id=4\n", "line 4: object id 4 is above last_id 3"},
        {"level \"menu\"\nscene base\nlayer 5\nworker id=1\n", "line 4: a base scene cannot create a worker"},
        {"level \"600\"\nlayer 5\nman id=1\n", "line 3: no scene creates a man"},
        {"level \"600\"\nlayer 5\nworker id=1 at=1\n", "line 3: at takes X,Y: 1"},
    };
    for (const sCase& c : cases) {
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string error;
        EXPECT_FALSE(levelc::CompileLevelText(c.pText, bytes, error)) << c.pText;
        EXPECT_EQ(error, c.pError);
    }

    // The name that the file's place asks for: level000.lvl holds "600".
    const std::string wanted = "601";
    // Filled beforehand, so that the check for empty bytes below shows that a refused compile
    // clears its output.
    std::vector<uint8_t> bytes{1, 2, 3};
    std::string error;
    EXPECT_FALSE(levelc::CompileLevelText("level \"600\"\n", bytes, error, nullptr, &wanted));
    EXPECT_EQ(error, "the level is named \"600\", its file wants \"601\"");
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(levelc::CompileLevelText("level \"601\"\n", bytes, error, nullptr, &wanted)) << error;
}

// Files the dumper cannot give as a description, built as plain data.
TEST(LevelcRoundTrip, DumpingRefusesFilesItCannotGiveBack) {
    LevelFileContents contents;
    contents.m_Header.m_sLevelName = "600";
    contents.m_Header.m_iLastObjectId = 2;
    LevelFileEntry decor;
    decor.m_iType = OBJECT_TYPE_DECOR;
    decor.m_iObjectId = 1;
    decor.m_Record.m_iLayer = 3;
    decor.m_Record.m_sKind = "simple=x";
    LevelFileEntry road;
    road.m_iType = OBJECT_TYPE_ROAD;
    road.m_iObjectId = 2;
    road.m_vRoadPoints = {{0.0f, 0.0f}, {48.0f, 0.0f}};
    contents.m_vEntries = {decor, road};
    // The writer encodes entries in the order given, even with a layer of 12 or a type of 99. The
    // lambda returns by value, so the bytes outlive the stream.
    auto bytesOf = [](const LevelFileContents& c) {
        qim::cByteStream stream;
        WriteLevelFile(stream, c);
        return stream.GetData();
    };
    const std::vector<uint8_t> good = bytesOf(contents);
    std::string text, error;
    ASSERT_TRUE(levelc::DumpLevel(good, text, error)) << error;

    struct sCase {
        const char* pWhat;
        std::vector<uint8_t> vBytes;
        const char* pError;
        // True where the file was read and only compiling its dump again failed or gave other
        // bytes; the text is then left for the caller. In the other cases it must come back empty.
        bool bTextKept;
    };
    std::vector<sCase> cases;
    cases.push_back({"empty", {}, "the file is cut short", false});
    cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.end() - 1), "the file is cut short", false});
    {
        std::vector<uint8_t> longer = good;
        longer.insert(longer.end(), {0, 0, 0});
        cases.push_back({"trailing", longer, "3 bytes follow the last object", false});
    }
    {
        std::vector<uint8_t> cutEntry = good;
        // 99 - 32 leaves 67 bytes, exactly the header and the decor, while the header still counts
        // two objects. A cut inside an entry gives the other message, as in the case above that
        // lacks one byte.
        cutEntry.resize(good.size() - 32); // no road entry at all
        cases.push_back({"missing entry", cutEntry, "the file ends before object 2 of 2", false});
    }
    {
        LevelFileContents c = contents;
        c.m_vEntries[1].m_iType = 99;
        c.m_vEntries[1].m_Record = ObjectRecord();
        cases.push_back({"unknown type", bytesOf(c), "object 2 of 2 has the unknown type 99", false});
    }
    {
        std::vector<uint8_t> damaged = good;
        // Offset 99 - 32 + 8 = 75 skips the road's type and id and lands on its point count. Byte
        // 3 of that is the highest, so 02 00 00 00 becomes 02 00 00 10, or 0x10000002.
        const size_t count = good.size() - 32 + 8;
        damaged[count + 3] = 0x10; // 2^28 points in 24 bytes
        cases.push_back({"damaged road", damaged, "object 2 of 2 (road) has a damaged record", false});
    }
    {
        LevelFileContents c = contents;
        c.m_vEntries[0].m_Record.m_iLayer = 12;
        cases.push_back({"layer 12", bytesOf(c), "object 1 (decor) is in layer 12, outside 0 to 9", false});
    }
    {
        // The game reads these and saves them layer by layer: not this file.
        LevelFileContents c = contents;
        std::swap(c.m_vEntries[0], c.m_vEntries[1]);
        // Byte 17, counted from 0, is the first after the header: the swapped file has the road's
        // type 0x12 there, the compiled dump the decor's 0x02.
        cases.push_back({"out of layer order", bytesOf(c),
                         "the dump compiles to other bytes, at byte 17 of 99 (objects out of layer order, or a class "
                         "whose reader changes its record)",
                         true});
    }
    {
        // A class that no factory makes.
        LevelFileContents c = contents;
        c.m_vEntries[0].m_iType = OBJECT_TYPE_GAME_OBJECT;
        cases.push_back(
            {"game object", bytesOf(c), "the dump does not compile: line 6: no scene creates a game_object", true});
    }
    // The text still holds the good dump when the first case runs, so finding it empty shows that
    // a refused dump clears it.
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.pWhat);
        EXPECT_FALSE(levelc::DumpLevel(c.vBytes, text, error));
        EXPECT_EQ(error, c.pError);
        EXPECT_EQ(!text.empty(), c.bTextKept);
    }

    // Ids the compiler would refuse are told, and the dump still gives the file.
    LevelFileContents twice = contents;
    // Both objects now have id 1 while last_id is 0. The decor is only above last_id; the road is
    // a repeat as well, reported first, which makes three warnings in object order.
    twice.m_vEntries[1].m_iObjectId = 1;
    twice.m_Header.m_iLastObjectId = 0;
    std::vector<std::string> warnings;
    EXPECT_TRUE(levelc::DumpLevel(bytesOf(twice), text, error, &warnings)) << error;
    EXPECT_EQ(warnings, (std::vector<std::string>{"object id 1 is above last_id 0", "object id 1 given twice",
                                                  "object id 1 is above last_id 0"}));
}

} // namespace
