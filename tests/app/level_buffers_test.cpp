// The in-memory copies of the level files: read from {StaticPath}, moved,
// cleared and written back, and the warnings of a data folder that cannot
// be written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/byte_stream.h"
#include "engine/path.h"
#include "platform/host/folders.h"
#include "players_fixture.h"
#include "tests/support/zip_builder.h"

namespace {

using qim_test::cPlayersFixture;

// A level file's start: version, name, last object id, no objects.
std::string LevelBytes(const std::string& name, int32_t lastId) {
    qim::cByteStream stream;
    stream.WriteInt(301);
    stream.WriteString(name);
    stream.WriteInt(lastId);
    stream.WriteInt(0);
    return std::string(stream.GetData().begin(), stream.GetData().end());
}

// Index 7 gives level/level007.lvl and index 57 gives extra/level/level057.lvl; the extra levels
// start at 50.
std::string LevelFile(int index) {
    char name[48];
    std::snprintf(name, sizeof(name), "%slevel%03d.lvl", index < 50 ? "level/" : "extra/level/", index);
    return name;
}

std::string Bytes(const qim::cByteStream* stream) {
    return stream ? std::string(stream->GetData().begin(), stream->GetData().end()) : std::string("<none>");
}

class LevelBuffersTest : public cPlayersFixture {
protected:
    // Every file the buffers come from, each with contents of its own.
    std::vector<qim_test::sZipEntry> DataSet() const {
        std::vector<qim_test::sZipEntry> files;
        // Level i is named 600 + i and has i as its last object id. No two files are alike, so a
        // buffer filled from the wrong file shows up.
        for (int i = 0; i < 70; ++i)
            files.push_back({LevelFile(i), LevelBytes(std::to_string(600 + i), i)});
        files.push_back({"level/map.lvl", LevelBytes("map", 1)});
        files.push_back({"extra/level/mapExtra.lvl", LevelBytes("mapExtra", 2)});
        files.push_back({"level/menu.lvl", LevelBytes("menu", 3)});
        files.push_back({"level/comics.lvl", LevelBytes("comics", 4)});
        return files;
    }
    // Unpacks the data set as loose files. The test with the read-only data folder packs the same
    // entries into a zip instead.
    void WriteDataSet() {
        for (const qim_test::sZipEntry& file : DataSet())
            m_Folders.WriteFile("static/" + file.name, file.bytes);
    }
};

TEST_F(LevelBuffersTest, EveryFileIsReadIntoItsBuffer) {
    WriteDataSet();
    EXPECT_TRUE(Middle().LoadLevelFiles());
    ASSERT_EQ(Middle().GetLevelBufferCount(), 70);
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bytes(Middle().GetLevelBuffer(i)), LevelBytes(std::to_string(600 + i), i));
        EXPECT_EQ(Middle().GetLevelName(i), std::to_string(600 + i));
        // Checked after GetLevelName, so looking up the name must leave the buffer ready to be
        // read from its start.
        EXPECT_EQ(Middle().GetLevelBuffer(i)->GetReadPos(), 0);
    }
    EXPECT_EQ(Bytes(Middle().GetMapBuffer()), LevelBytes("map", 1));
    EXPECT_EQ(Bytes(Middle().GetExtraMapBuffer()), LevelBytes("mapExtra", 2));
    EXPECT_EQ(Bytes(Middle().GetMenuBuffer()), LevelBytes("menu", 3));
    EXPECT_EQ(Bytes(Middle().GetComicsBuffer()), LevelBytes("comics", 4));
    // Without the extra-levels flag the ordinary map is the current one.
    EXPECT_EQ(Middle().GetCurrentMapBuffer(), Middle().GetMapBuffer());
    // Indexes just outside 0 to 69 are answered with an empty name or a null buffer.
    EXPECT_EQ(Middle().GetLevelName(-1), "");
    EXPECT_EQ(Middle().GetLevelName(70), "");
    EXPECT_EQ(Middle().GetLevelBuffer(70), nullptr);

    Middle().m_bExtraLevels = true;
    // The current map changes through this call; setting the flag alone does not switch it.
    Middle().ChooseCurrentMapBuffer();
    EXPECT_EQ(Middle().GetCurrentMapBuffer(), Middle().GetExtraMapBuffer());
}

TEST_F(LevelBuffersTest, MissingFilesGiveEmptyBuffers) {
    WriteDataSet();
    // Takes away one level from each of the two folders and all four scene files.
    for (const std::string& file :
         {LevelFile(7), LevelFile(57), std::string("level/map.lvl"), std::string("extra/level/mapExtra.lvl"),
          std::string("level/menu.lvl"), std::string("level/comics.lvl")})
        std::filesystem::remove(StaticFile(file));
    Middle().LoadLevelFiles();
    EXPECT_TRUE(Middle().GetLevelBuffer(7)->IsEmpty());
    EXPECT_TRUE(Middle().GetLevelBuffer(57)->IsEmpty());
    EXPECT_EQ(Middle().GetLevelName(7), "");
    // The neighbour of the missing level keeps its own place: nothing moves up to fill the gap.
    EXPECT_EQ(Middle().GetLevelName(8), "608");
    for (qim::cByteStream* buffer :
         {Middle().GetMapBuffer(), Middle().GetExtraMapBuffer(), Middle().GetMenuBuffer(), Middle().GetComicsBuffer()})
        EXPECT_TRUE(buffer->IsEmpty());

    // Nothing at all: a first build without levels.
    std::filesystem::remove_all(m_Folders.Static());
    // The buffers still hold the levels of the load before, so this also shows that loading again
    // empties a buffer whose file has gone.
    Middle().LoadLevelFiles();
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE(Middle().GetLevelBuffer(i)->IsEmpty()) << i;
}

TEST_F(LevelBuffersTest, MovedClearedAndWrittenBack) {
    WriteDataSet();
    Middle().LoadLevelFiles();
    // The first level cannot go up nor the last one down, and an index out of range is handed back
    // unchanged. The names checked after these calls show that nothing was moved.
    EXPECT_EQ(Middle().MoveLevelUp(0), 0);
    EXPECT_EQ(Middle().MoveLevelDown(69), 69);
    EXPECT_EQ(Middle().MoveLevelUp(70), 70);
    EXPECT_EQ(Middle().MoveLevelDown(-1), -1);
    EXPECT_EQ(Middle().GetLevelName(0), "600");
    EXPECT_EQ(Middle().GetLevelName(69), "669");

    // The result is the level's new index: level 5 changes places with level 4, and level 60 with
    // level 61.
    EXPECT_EQ(Middle().MoveLevelUp(5), 4);
    EXPECT_EQ(Middle().MoveLevelDown(60), 61);
    Middle().ClearLevelBuffer(3);
    // An index out of range is ignored.
    Middle().ClearLevelBuffer(99);
    // The editor saves an extra level into its own buffer.
    Middle().GetLevelBuffer(57)->WriteString("edited");
    Middle().SaveLevelFiles();

    // Files are named by index; the names inside move with their level.
    EXPECT_EQ(Read(StaticFile(LevelFile(4))), LevelBytes("605", 5));
    // The level's whole contents move, last object id included: file 5 now holds the name 604 with
    // the id 4.
    EXPECT_EQ(Read(StaticFile(LevelFile(5))), LevelBytes("604", 4));
    EXPECT_EQ(Read(StaticFile(LevelFile(61))), LevelBytes("660", 60));
    EXPECT_EQ(Read(StaticFile(LevelFile(60))), LevelBytes("661", 61));
    // A cleared level is still written, as an empty file, so its existence and its contents are
    // checked separately.
    EXPECT_TRUE(Exists(StaticFile(LevelFile(3))));
    EXPECT_EQ(Read(StaticFile(LevelFile(3))), "");
    // The string is appended after what was loaded: two length bytes, 06 00, and six letters. The
    // explicit size of 8 is needed because the zero byte would otherwise end the literal early.
    EXPECT_EQ(Read(StaticFile(LevelFile(57))), LevelBytes("657", 57) + std::string("\x06\0edited", 8));
    EXPECT_EQ(Read(StaticFile(LevelFile(7))), LevelBytes("607", 7));

    // Reads the saved files back, so the new order and the cleared level must survive on disk and
    // not only in memory.
    Middle().LoadLevelFiles();
    EXPECT_EQ(Middle().GetLevelName(4), "605");
    EXPECT_EQ(Middle().GetLevelName(3), "");
}

TEST_F(LevelBuffersTest, EachSceneFileIsWrittenFromItsOwnBuffer) {
    WriteDataSet();
    Middle().LoadLevelFiles();
    // Each buffer gets a letter of its own, so a file written from the wrong buffer would differ.
    Middle().GetMenuBuffer()->WriteString("m");
    Middle().GetComicsBuffer()->WriteString("c");
    EXPECT_EQ(Middle().SaveMenuFile(), 0);
    EXPECT_EQ(Middle().SaveComicsFile(), 0);
    EXPECT_EQ(Read(StaticFile("level/menu.lvl")), LevelBytes("menu", 3) + std::string("\x01\0m", 3));
    EXPECT_EQ(Read(StaticFile("level/comics.lvl")), LevelBytes("comics", 4) + std::string("\x01\0c", 3));

    Middle().GetCurrentMapBuffer()->WriteString("1");
    EXPECT_EQ(Middle().SaveMapFile(), 0);
    // The literal is split because "\01" would be read as a single octal escape instead of a zero
    // byte followed by the digit 1.
    EXPECT_EQ(Read(StaticFile("level/map.lvl")), LevelBytes("map", 1) + std::string("\x01\0"
                                                                                    "1",
                                                                                    3));
    Middle().m_bExtraLevels = true;
    Middle().ChooseCurrentMapBuffer();
    Middle().GetCurrentMapBuffer()->WriteString("2");
    EXPECT_EQ(Middle().SaveMapFile(), 0);
    EXPECT_EQ(Read(StaticFile("extra/level/mapExtra.lvl")), LevelBytes("mapExtra", 2) + std::string("\x01\0"
                                                                                                    "2",
                                                                                                    3));
    // Saving the extra map must leave the ordinary map file as the earlier save wrote it.
    EXPECT_EQ(Read(StaticFile("level/map.lvl")), LevelBytes("map", 1) + std::string("\x01\0"
                                                                                    "1",
                                                                                    3));

    // The flag turned without choosing the map again: each map still goes
    // to its own file, never over the other.
    Middle().m_bExtraLevels = false;
    // The flag is off, but the current buffer is still the extra map, so the "3" goes there and is
    // saved to mapExtra.lvl.
    Middle().GetCurrentMapBuffer()->WriteString("3");
    EXPECT_EQ(Middle().SaveMapFile(), 0);
    EXPECT_EQ(Read(StaticFile("level/map.lvl")), LevelBytes("map", 1) + std::string("\x01\0"
                                                                                    "1",
                                                                                    3));
    // The "3" can only come from the last write: the version 301 is stored as a binary integer,
    // not as digits.
    EXPECT_NE(Read(StaticFile("extra/level/mapExtra.lvl")).find('3'), std::string::npos);
}

TEST_F(LevelBuffersTest, ADataFolderThatCannotBeWrittenNamesEachFile) {
    const std::string zip = m_Folders.Root() + "/data.zip";
    ASSERT_TRUE(qim_test::WriteZip(zip, DataSet()));
    // From here on {StaticPath} is the zip instead of the fixture's folder. Its files can be read,
    // but saving into it is refused.
    qim::SetPathMacro(qim::PathMacro::StaticPath, plat::FromNativePath(zip));
    Middle().LoadLevelFiles();
    EXPECT_EQ(Middle().GetLevelName(42), "642");
    EXPECT_EQ(Bytes(Middle().GetComicsBuffer()), LevelBytes("comics", 4));

    // Remembers where the log stands, so that only warnings from the saves below are counted.
    const size_t before = LineCount();
    Middle().SaveLevelFiles();
    for (int i = 0; i < 70; ++i) {
        char name[16];
        // The warnings are matched by file name alone, for levels from either folder.
        std::snprintf(name, sizeof(name), "level%03d.lvl", i);
        EXPECT_TRUE(LoggedSince(before, std::string(name) + ": it is left as it was")) << name;
    }
    // The single saves return 2 when the file cannot be written, against 0 on success. The
    // extra-levels flag was never set here, so the map's warning names map.lvl.
    EXPECT_EQ(Middle().SaveMapFile(), 2);
    EXPECT_EQ(Middle().SaveMenuFile(), 2);
    EXPECT_EQ(Middle().SaveComicsFile(), 2);
    for (const char* name : {"map.lvl", "menu.lvl", "comics.lvl"})
        EXPECT_TRUE(LoggedSince(before, std::string(name) + ": it is left as it was")) << name;
}

} // namespace
