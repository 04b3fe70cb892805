/*
 * Checks the engine's file layer on real files and zip archives built in a temporary folder.
 * Program paths that run through a .zip are answered from an index of that archive, other paths
 * from the disk, and the tests hold both to the same cFile, cFileFinder and exists calls. Archives
 * are damaged at chosen bytes to separate a broken directory, a broken local header and broken
 * data. Log output is part of the contract: tests note the line count, act, then compare the lines
 * added since. The last tests create and delete folder trees, including links and a file that
 * refuses removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "platform/host/files.h"
#include "platform/host/folders.h"
#include "tests/support/engine_presence.h"
#include "tests/support/temp_folders.h"
#include "tests/support/zip_builder.h"

namespace {

namespace fs = std::filesystem;
using qim::cFile;
using qim::cFileFinder;
using qim::cPath;
using qim_test::sZipEntry;

// Each test gets its own folder tree, engine core and log. Members are built in the order declared
// and destroyed in reverse, so the folders are there before the core and the log, and outlast
// them.
class FileSystemTest : public ::testing::Test {
protected:
    FileSystemTest() : m_Log(1366.0f, 768.0f) {}
    // The hook lives in plat, not in the fixture, so one set by a test would go on to affect later
    // tests. Clearing it here covers a test that ends early as well.
    ~FileSystemTest() override { plat::SetRemoveFileHook(nullptr); }

    // Program form of a path below the temporary root.
    std::string P(const std::string& relative) const { return plat::FromNativePath(m_Temp.Root() + "/" + relative); }
    // Native form of the same path, for std::filesystem and the helpers that touch the disk
    // directly. Engine calls take the form from P.
    std::string N(const std::string& relative) const { return m_Temp.Root() + "/" + relative; }

    // Writes an archive below the root; returns its program path.
    std::string MakeZip(const std::string& relative, const std::vector<sZipEntry>& entries) {
        // The archive may lie in a folder that does not exist yet, so its parents are made first.
        fs::create_directories(fs::path(N(relative)).parent_path());
        EXPECT_TRUE(qim_test::WriteZip(N(relative), entries));
        return P(relative);
    }

    // Reads a whole file through cFile. A failed open returns a marker text, so that it cannot be
    // mistaken for an empty file, which returns an empty string.
    std::string ReadAll(const cPath& path) {
        cFile f;
        if (f.Open(path, "rb") != qim::FILE_OK)
            return "<not opened>";
        std::string bytes(static_cast<size_t>(f.GetSize()), '\0');
        // An item size of 1 makes the result a byte count, and the string is cut to it; a short
        // read therefore shows as missing text rather than trailing zeros.
        size_t got = f.Read(&bytes[0], 1, bytes.size());
        bytes.resize(got);
        return bytes;
    }

    size_t LogLineCount() const { return m_Log.GetConsole()->GetLines().size(); }
    // The lines logged since the given count.
    std::vector<std::string> LinesSince(size_t count) const {
        // The count must come from LogLineCount earlier in the same test; the lines from that
        // index to the end are copied out.
        const std::vector<std::string>& all = m_Log.GetConsole()->GetLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(count), all.end());
    }
    // Builds the exact console text of a warning, codes included, so a comparison also checks
    // which sender logged it.
    static std::string Warning(const std::string& sender, const std::string& text) {
        return "^7" + sender + "^6: ^5" + text;
    }

    // Runs a finder to its end, which it signals with an empty path. Order is kept, so callers
    // check the sorting too.
    std::vector<std::string> ListAll(const cPath& folder) {
        std::vector<std::string> out;
        cFileFinder finder;
        for (cPath p = finder.FindFirst(folder); !p.IsEmpty(); p = finder.FindNext())
            out.push_back(p.GetFullPath());
        return out;
    }

    qim_test::cTempFolders m_Temp;
    qim_test::cScopedEngineCore m_Core;
    qim::cLog m_Log;
};

// Offsets of a zip signature ("PK" and two bytes) in an archive's bytes.
std::vector<size_t> FindSignatures(const std::string& bytes, const char* signature) {
    // The length of 4 is passed to find, and the search resumes one byte after each hit. Offsets
    // come in file order, so element 0 is the first record of that kind and element 1 the second.
    std::vector<size_t> at;
    for (size_t i = bytes.find(signature, 0, 4); i != std::string::npos; i = bytes.find(signature, i + 1, 4))
        at.push_back(i);
    return at;
}

TEST_F(FileSystemTest, DiskFilesAreWrittenReadAndMeasured) {
    cPath path(P("data/out.bin"));
    fs::create_directories(N("data"));
    {
        // The inner scope closes the written file through its destructor before it is opened again
        // for reading.
        cFile f;
        ASSERT_EQ(f.Open(path, "wb"), qim::FILE_OK);
        EXPECT_EQ(f.Write("0123456789", 1, 10), 10u);
    }
    cFile f;
    ASSERT_EQ(f.Open(path, "rb"), qim::FILE_OK);
    char buf[16] = {};
    // One item of 3 bytes moves the position to 3. Of the 10 bytes 7 remain, so asking for three
    // items of 4 finds one whole item and a rest of 3: the result is 1, yet all 7 bytes are in the
    // buffer.
    EXPECT_EQ(f.Read(buf, 3, 1), 1u);
    EXPECT_EQ(f.GetSize(), 10);
    // The size leaves the position where it was; a short read counts whole items.
    EXPECT_EQ(f.Read(buf, 4, 3), 1u);
    EXPECT_EQ(std::string(buf, 7), "3456789");
    // The handle was opened with "rb", so a write is refused with a count of 0.
    EXPECT_EQ(f.Write("x", 1, 1), 0u);
    // After Close the handle answers 0 to reads, writes and the size instead of failing harder.
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.Read(buf, 1, 1), 0u);
    EXPECT_EQ(f.Write("x", 1, 1), 0u);
    EXPECT_EQ(f.GetSize(), 0);
}

// Each row opens a path that must fail with its own code, leave the handle closed and log exactly
// the given text.
TEST_F(FileSystemTest, OpenFailuresGiveTheirCodeAndOneLogLine) {
    std::string zip = MakeZip("pack.zip", {{"a/b.png", "png"}, {"a/", ""}});
    // The local header of the only file is broken; its directory entry is fine.
    std::string damagedBytes = qim_test::cTempFolders::ReadFile(N("pack.zip"));
    // Changes the third byte of the local header's signature. The directory still lists the file,
    // so the lookup succeeds and the failure comes when the header is read: FILE_ZIP_DAMAGED, not
    // FILE_NOT_FOUND.
    damagedBytes[FindSignatures(damagedBytes, "PK\x03\x04")[0] + 2] = 'X';
    m_Temp.WriteFile("damaged.zip", damagedBytes);
    fs::create_directories(N("folder"));

    // Rows that look alike differ in one respect. A missing archive has another code than a
    // missing entry, "b.png" is not found at the root though it exists under "a", and a folder
    // entry cannot be opened. Logged archive paths carry backslashes even when slashes were given.
    struct sCase {
        std::string path;
        const char* mode;
        int code;
        std::string log; // empty: nothing logged
    } cases[] = {
        {"", "rb", qim::FILE_NOT_FOUND, ""},
        {P("missing.txt"), "rb", qim::FILE_NOT_FOUND, "File " + qim::LoggedPath(P("missing.txt")) + " not found on disk"},
        {P("folder"), "rb", qim::FILE_NOT_FOUND, "File " + qim::LoggedPath(P("folder")) + " not found on disk"},
        {zip + "/a/b.png", "wb", qim::FILE_WRONG_MODE, "Wrong open mode: " + qim::LoggedPath(zip + "\\a\\b.png") + " - wb"},
        {zip + "/a/b.png", "a", qim::FILE_WRONG_MODE, "Wrong open mode: " + qim::LoggedPath(zip + "\\a\\b.png") + " - a"},
        {P("none.zip") + "/a/b.png", "rb", qim::FILE_ZIP_NOT_FOUND, "Zip not found: " + qim::LoggedPath(P("none.zip") + "\\a\\b.png")},
        {zip + "/a/c.png", "rb", qim::FILE_NOT_FOUND, "File in zip not found: " + qim::LoggedPath(zip + "\\a\\c.png")},
        {zip + "/b.png", "rb", qim::FILE_NOT_FOUND, "File in zip not found: " + qim::LoggedPath(zip + "\\b.png")},
        {zip + "/a/", "rb", qim::FILE_NOT_FOUND, "File in zip not found: " + qim::LoggedPath(zip + "\\a\\")},
        {P("damaged.zip") + "/a/b.png", "rb", qim::FILE_ZIP_DAMAGED, "Zip is damaged"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.path + " " + c.mode);
        size_t before = LogLineCount();
        cFile f;
        EXPECT_EQ(f.Open(cPath(c.path), c.mode), c.code);
        EXPECT_FALSE(f.IsOpen());
        std::vector<std::string> expected;
        if (!c.log.empty())
            expected.push_back(Warning("File", c.log));
        // Comparing the whole list also catches a second line, or one logged where none is
        // expected.
        EXPECT_EQ(LinesSince(before), expected);
    }
}

// A second Open returns FILE_ALREADY_OPEN without closing or replacing what is open. Both kinds of
// first file are tried, since disk files and archive entries are read in different ways.
TEST_F(FileSystemTest, SecondOpenOnAnOpenHandleKeepsTheFirstFile) {
    m_Temp.WriteFile("first.txt", "first");
    m_Temp.WriteFile("second.txt", "second");
    std::string zip = MakeZip("p.zip", {{"z.txt", "zipped"}});
    for (const std::string& first : {P("first.txt"), zip + "/z.txt"}) {
        SCOPED_TRACE(first);
        cFile f;
        ASSERT_EQ(f.Open(cPath(first), "rb"), qim::FILE_OK);
        EXPECT_EQ(f.Open(cPath(P("second.txt")), "rb"), qim::FILE_ALREADY_OPEN);
        char buf[8] = {};
        size_t got = f.Read(buf, 1, sizeof(buf));
        EXPECT_EQ(std::string(buf, got), first == zip + "/z.txt" ? "zipped" : "first");
    }
}

// Covers stored and compressed entries, an empty one, a folder entry and a name stored with a
// backslash. Either separator in the asked path must reach the entry.
TEST_F(FileSystemTest, ZipEntriesReadStoredAndDeflated) {
    std::string big;
    // Fills 50000 letters in a pattern that shifts every 13 characters, so a piece read from the
    // wrong place is likely to differ. At i = 13 the sum is 91 + 1 = 92, which is 14 modulo 26,
    // the letter 'o'.
    for (int i = 0; i < 50000; ++i)
        big += static_cast<char>('a' + (i * 7 + i / 13) % 26);
    // The third field asks for compression; entries without it are stored as they are.
    std::string zip = MakeZip("data.zip", {
                                              {"root.txt", "at the root"},
                                              {"gui/", ""},
                                              {"gui/main.lua", "print(1)", true},
                                              {"gui/fonts/big.bin", big, true},
                                              {"win\\style.txt", "backslashes", false},
                                              {"empty.txt", ""},
                                          });
    EXPECT_EQ(ReadAll(cPath(zip + "/root.txt")), "at the root");
    EXPECT_EQ(ReadAll(cPath(zip + "/gui/main.lua")), "print(1)");
    EXPECT_EQ(ReadAll(cPath(zip + "\\gui\\fonts\\big.bin")), big);
    EXPECT_EQ(ReadAll(cPath(zip + "/win/style.txt")), "backslashes");
    EXPECT_EQ(ReadAll(cPath(zip + "/empty.txt")), "");

    // Reading in pieces, and past the end: only the items actually there.
    cFile f;
    ASSERT_EQ(f.Open(cPath(zip + "/gui/fonts/big.bin"), "rb"), qim::FILE_OK);
    EXPECT_EQ(f.GetSize(), static_cast<int64_t>(big.size()));
    std::string got(big.size() + 100, '\0');
    // Twenty items of 1000 bytes bring the position to 20000. Of the 40 items asked for next, the
    // remaining 30000 bytes fill 30, and the read after that starts at the end and gets 0.
    EXPECT_EQ(f.Read(&got[0], 1000, 20), 20u);
    EXPECT_EQ(f.Read(&got[20000], 1000, 40), 30u);
    EXPECT_EQ(f.Read(&got[50000], 1, 10), 0u);
    got.resize(big.size());
    EXPECT_EQ(got, big);
    EXPECT_EQ(f.Write("x", 1, 1), 0u); // archives are only read
}

// The headers stay intact and just the compressed bytes are spoiled, so Open succeeds and the
// fault shows at the first Read.
TEST_F(FileSystemTest, BrokenCompressedDataReadsNothingAndLogs) {
    std::string zip = MakeZip("bad.zip", {{"a.txt", std::string(4000, 'q'), true}});
    std::string bytes = qim_test::cTempFolders::ReadFile(N("bad.zip"));
    size_t local = FindSignatures(bytes, "PK\x03\x04")[0];
    // Reads a little-endian 16-bit value. The casts to unsigned char keep a byte above 0x7F from
    // being sign-extended. A local header has 30 fixed bytes, with the name length at 26 and the
    // extra length at 28, so the data begin at 30 plus both lengths.
    auto u16 = [&bytes](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                               << 8);
    };
    // The first byte of the compressed data: a reserved block type.
    bytes[local + 30 + u16(local + 26) + u16(local + 28)] = '\xff';
    m_Temp.WriteFile("bad.zip", bytes);

    cFile f;
    ASSERT_EQ(f.Open(cPath(zip + "/a.txt"), "rb"), qim::FILE_OK);
    // Counted after Open, so the comparison covers what Read logs and nothing earlier.
    size_t before = LogLineCount();
    char buf[100];
    EXPECT_EQ(f.Read(buf, 1, sizeof(buf)), 0u);
    EXPECT_EQ(LinesSince(before),
              std::vector<std::string>{Warning("File", "Internal error in ZIP file - couldn't read file")});
}

// The key is the folder part with its last separator, in backslashes; the name is the rest.
// "gui/fonts/" therefore gives "gui\fonts\" and an empty name, while "root.txt" gives an empty
// key.
TEST_F(FileSystemTest, SplitZipPathCutsAtTheLastSeparator) {
    const struct {
        const char* inner;
        const char* key;
        const char* name;
    } cases[] = {
        {"a/b.png", "a\\", "b.png"},
        {"gui\\fonts\\x.fnt", "gui\\fonts\\", "x.fnt"},
        {"gui/fonts/", "gui\\fonts\\", ""},
        {"root.txt", "", "root.txt"},
        {"", "", ""},
        {"/lead", "\\", "lead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        // Both outputs start with old text, so a case that expects an empty string fails if the
        // function leaves its argument untouched.
        std::string key = "old", name = "old";
        qim::SplitZipPath(c.inner, key, name);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(name, c.name);
    }
}

// Both archives hold x/same.txt with different contents, so an answer taken from the index of the
// wrong archive shows at once. Going back to the first archive checks the switch in the other
// direction.
TEST_F(FileSystemTest, SwitchingArchivesRebuildsTheIndex) {
    std::string a = MakeZip("a.zip", {{"x/same.txt", "from a"}, {"x/only_a.txt", "a"}, {"x/z.txt", "a"}});
    std::string b = MakeZip("b.zip", {{"x/same.txt", "from b"}, {"y/only_b.txt", "b"}});
    EXPECT_EQ(ReadAll(cPath(a + "/x/same.txt")), "from a");
    EXPECT_EQ(ReadAll(cPath(b + "/x/same.txt")), "from b");
    EXPECT_FALSE(qim::FileExists(cPath(b + "/x/only_a.txt")));
    EXPECT_EQ(ReadAll(cPath(a + "/x/same.txt")), "from a");

    // A listing goes on over its own archive while another one is read.
    cFileFinder finder;
    // The entries were added as same, only_a, z, but the finder returns them sorted. Reading from
    // the second archive between two steps must not disturb the listing in progress.
    EXPECT_EQ(finder.FindFirst(cPath(a + "/x/")).GetFullPath(), a + "\\x\\only_a.txt");
    EXPECT_EQ(ReadAll(cPath(b + "/y/only_b.txt")), "b");
    EXPECT_EQ(finder.FindNext().GetFullPath(), a + "\\x\\same.txt");
    EXPECT_EQ(finder.FindNext().GetFullPath(), a + "\\x\\z.txt");
    EXPECT_TRUE(finder.FindNext().IsEmpty());
}

// Asks FileExists and FolderExists about the same paths, in an archive and on disk. The two are
// not exclusive: an existing folder answers true to both.
TEST_F(FileSystemTest, ExistsTestsOnDiskAndInArchives) {
    std::string zip = MakeZip("pack.zip", {{"root.txt", "r"},
                                           {"a/b.png", "b"},
                                           {"a/sub/c.txt", "c"},
                                           {"only_dirs/", ""},
                                           {"only_dirs/deeper/", ""},
                                           {"deep/er/file", "f"}});
    m_Temp.WriteFile("disk/file.txt", "x");
    m_Temp.WriteFile("disk/noext", "x");
    // In an archive a folder needs its closing separator: "/a" is taken as a file named "a" at the
    // root and is not found. "/deep/" holds a subfolder but no file of its own, so it does not
    // exist, while "/deep/er/" does. On disk the closing separator makes no difference.
    struct sCase {
        std::string path;
        bool file;
        bool folder;
    } cases[] = {
        {zip + "/a/b.png", true, false},
        {zip + "/a/c.png", false, false},
        {zip + "/a/", true, true},
        {zip + "/a", false, false},
        {zip + "/a/sub/", true, true},
        {zip + "/root.txt", true, false},
        {zip + "/only_dirs/", false, false}, // folders exist only when they hold a file
        {zip + "/deep/", false, false},
        {zip + "/deep/er/", true, true},
        {P("disk/file.txt"), true, false},
        {P("disk/noext"), true, false},
        {P("disk"), true, true},
        {P("disk/"), true, true},
        {P("disk/missing"), false, false},
        {"", false, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(qim::FileExists(cPath(c.path)), c.file);
        EXPECT_EQ(qim::FolderExists(cPath(c.path)), c.folder);
    }
}

TEST_F(FileSystemTest, PathsInAnArchiveThatCannotBeOpenedDoNotExist) {
    std::string zip = MakeZip("pack.zip", {{"a/b.png", "b"}});
    // Loads the index of this archive first; without it the checks below would have no stale index
    // to be misled by.
    ASSERT_TRUE(qim::FileExists(cPath(zip + "/a/b.png")));

    // Another, missing archive must not answer from this one's index...
    std::string other = P("other.zip");
    EXPECT_FALSE(qim::FileExists(cPath(other + "/a/b.png")));
    EXPECT_FALSE(qim::FolderExists(cPath(other + "/a/")));
    // ...nor the same archive once it is gone.
    fs::remove(N("pack.zip"));
    // The archive was indexed a moment ago but its file is gone, so both questions must be
    // answered from the disk's present state rather than from memory.
    EXPECT_FALSE(qim::FileExists(cPath(zip + "/a/b.png")));
    EXPECT_FALSE(qim::FolderExists(cPath(zip + "/a/")));
    cFile f;
    EXPECT_EQ(f.Open(cPath(zip + "/a/b.png"), "rb"), qim::FILE_ZIP_NOT_FOUND);
}

TEST_F(FileSystemTest, ABrokenDirectoryIsNeverKeptAsTheArchivesIndex) {
    MakeZip("part.zip", {{"a/first.txt", "one"}, {"a/second.txt", "two"}});
    const std::string good = qim_test::cTempFolders::ReadFile(N("part.zip"));
    std::string bytes = good;
    // Breaks the signature of the second directory record. The first record can still be read,
    // which is just how a half-filled index could arise.
    bytes[FindSignatures(bytes, "PK\x01\x02")[1] + 2] = 'X';
    m_Temp.WriteFile("part.zip", bytes);
    std::string zip = P("part.zip");

    // Each open reads the directory again and fails again: no half listing
    // answers for the archive.
    for (int i = 0; i < 2; ++i) {
        // The second pass matters most: if the first had kept the partial index, a/first.txt would
        // now be found.
        cFile f;
        EXPECT_EQ(f.Open(cPath(zip + "/a/first.txt"), "rb"), qim::FILE_ZIP_NOT_FOUND);
        EXPECT_FALSE(qim::FileExists(cPath(zip + "/a/first.txt")));
        EXPECT_FALSE(qim::FolderExists(cPath(zip + "/a/")));
    }
    qim::cFileFinder finder;
    EXPECT_TRUE(finder.FindFirst(cPath(zip + "/a/")).IsEmpty());

    // Once the archive is whole again, it is read afresh.
    m_Temp.WriteFile("part.zip", good);
    // The same path now holds good bytes again, so the earlier failures must not be remembered
    // against it.
    EXPECT_EQ(ReadAll(cPath(zip + "/a/first.txt")), "one");
    EXPECT_EQ(ReadAll(cPath(zip + "/a/second.txt")), "two");
}

// A listing gives the files directly in the folder, sorted by name. Files of subfolders and the
// folder's own entry are left out.
TEST_F(FileSystemTest, ArchiveListingHoldsOnlyTheFolderItself) {
    std::string zip = MakeZip(
        "pack.zip", {{"gui/b.lua", "b"}, {"gui/a.lua", "a"}, {"gui/sub/c.lua", "c"}, {"gui/", ""}, {"top.txt", "t"}});
    EXPECT_EQ(ListAll(cPath(zip + "/gui/")), (std::vector<std::string>{zip + "\\gui\\a.lua", zip + "\\gui\\b.lua"}));
    EXPECT_EQ(ListAll(cPath(zip + "/gui/sub/")), std::vector<std::string>{zip + "\\gui\\sub\\c.lua"});
    EXPECT_TRUE(ListAll(cPath(zip + "/")).empty()); // the root is never listed
    EXPECT_TRUE(ListAll(cPath(zip + "/none/")).empty());

    // A missing archive yields an empty listing and one warning, sent by "cFileSystem" and not by
    // "File" as in the open tests.
    size_t before = LogLineCount();
    EXPECT_TRUE(ListAll(cPath(P("none.zip") + "/gui/")).empty());
    std::string expected = Warning("cFileSystem", "Zip not found: " + qim::LoggedPath(P("none.zip") + "\\gui\\"));
    EXPECT_EQ(LinesSince(before), std::vector<std::string>{expected});
}

// Sorting goes by character code, so "C.png" comes before "a". Subfolders are listed beside files,
// here "sub", but their contents are not.
TEST_F(FileSystemTest, DiskListingIsSortedAndSkipsTheDotEntries) {
    m_Temp.WriteFile("d/b.txt", "");
    m_Temp.WriteFile("d/a", "");
    m_Temp.WriteFile("d/C.png", "");
    m_Temp.WriteFile("d/sub/inner.txt", "");
    std::string d = P("d") + "\\";
    EXPECT_EQ(ListAll(cPath(d)), (std::vector<std::string>{d + "C.png", d + "a", d + "b.txt", d + "sub"}));
    EXPECT_TRUE(ListAll(cPath(P("missing") + "\\")).empty());

    fs::create_directories(N("empty"));
    EXPECT_TRUE(ListAll(cPath(P("empty") + "\\")).empty());

    // One finder is used for several searches: a new FindFirst drops what is left of the search
    // before it, and FindNext keeps returning an empty path once the end is reached.
    cFileFinder finder;
    EXPECT_TRUE(finder.FindNext().IsEmpty()); // nothing searched yet
    EXPECT_EQ(finder.FindFirst(cPath(d)).GetFullPath(), d + "C.png");
    EXPECT_EQ(finder.FindFirst(cPath(P("d/sub/"))).GetFullPath(), P("d\\sub\\inner.txt"));
    EXPECT_TRUE(finder.FindNext().IsEmpty());
    EXPECT_TRUE(finder.FindNext().IsEmpty());
}

TEST_F(FileSystemTest, CreateFolderMakesEveryMissingLevel) {
    // An absolute program path: its root must stay, or the parents would be
    // made relative to the working folder and the last level would fail.
    std::string deep = P("x/y/z");
    ASSERT_EQ(deep[0], '\\');
    EXPECT_TRUE(qim::CreateFolder(deep));
    EXPECT_TRUE(fs::is_directory(N("x/y/z")));
    // False here means that nothing was created, not that the folder is missing, so callers cannot
    // read the result as "folder is available".
    EXPECT_FALSE(qim::CreateFolder(deep)); // it exists now
    EXPECT_FALSE(qim::CreateFolder(P("x")));

    // A closing separator is accepted and does not count as another, empty level.
    EXPECT_TRUE(qim::CreateFolder(P("t1/t2/")));
    EXPECT_TRUE(fs::is_directory(N("t1/t2")));
    // The {AppPath} prefix is resolved to the application folder, and both missing levels below it
    // are made.
    EXPECT_TRUE(qim::CreateFolder("{AppPath}/profile/7"));
    EXPECT_TRUE(fs::is_directory(m_Temp.App() + "/profile/7"));
    EXPECT_FALSE(qim::CreateFolder(""));

    // A plain file in the place of a parent folder makes the call fail.
    m_Temp.WriteFile("file", "f");
    EXPECT_FALSE(qim::CreateFolder(P("file/below")));
}

// Deletion has to empty each folder before removing it. The tree includes an empty folder and one
// named pack.zip, which must be walked as a folder on disk and not opened as an archive.
TEST_F(FileSystemTest, DeleteFolderRemovesTheTreeDepthFirst) {
    m_Temp.WriteFile("tree/a.txt", "a");
    m_Temp.WriteFile("tree/sub/b.txt", "b");
    m_Temp.WriteFile("tree/sub/deeper/c", "c");
    m_Temp.WriteFile("tree/pack.zip/inside.txt", "a folder named like an archive");
    fs::create_directories(N("tree/empty"));
    EXPECT_TRUE(qim::DeleteFolder(cPath(P("tree/"))));
    EXPECT_FALSE(fs::exists(N("tree")));

    // A missing folder and a path that names a plain file both return false, and the file must
    // survive the attempt.
    EXPECT_FALSE(qim::DeleteFolder(cPath(P("tree/"))));
    m_Temp.WriteFile("plain", "p");
    EXPECT_FALSE(qim::DeleteFolder(cPath(P("plain/"))));
    EXPECT_TRUE(fs::exists(N("plain")));
}

TEST_F(FileSystemTest, DeleteFolderGoesOnPastAFileThatCannotBeRemoved) {
    m_Temp.WriteFile("tree/a.txt", "a");
    m_Temp.WriteFile("tree/sub/locked.dat", "l");
    m_Temp.WriteFile("tree/sub/z.txt", "z");
    m_Temp.WriteFile("tree/zz/other.txt", "o");
    // Refuses a path that ends in the 10 characters "locked.dat" and hands others to the direct
    // removal. The size is tested first because size() - 10 would wrap round on a shorter path.
    plat::SetRemoveFileHook([](const std::string& p) {
        if (p.size() >= 10 && p.compare(p.size() - 10, 10, "locked.dat") == 0)
            return -1;
        return plat::RemoveFileDirect(p);
    });
    // One refused file makes the whole result false, yet the rest of the tree must still go. z.txt
    // sorts after locked.dat in the same folder and zz after sub, so both show that the work went
    // on.
    EXPECT_FALSE(qim::DeleteFolder(cPath(P("tree/"))));
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(N("tree")))
        left.push_back(fs::relative(e.path(), N("tree")).string());
    // The order of directory iteration is not specified, so the names are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"sub", "sub/locked.dat"}));
}

// Links inside the tree are removed as links. Following one would delete files outside the folder
// that was asked for.
TEST_F(FileSystemTest, DeleteFolderNeverFollowsALink) {
    m_Temp.WriteFile("outside/precious.txt", "keep");
    m_Temp.WriteFile("tree/a.txt", "a");
    fs::create_directory_symlink(N("outside"), N("tree/to_outside"));
    fs::create_symlink(N("outside/precious.txt"), N("tree/file_link"));
    EXPECT_TRUE(qim::DeleteFolder(cPath(P("tree/"))));
    // symlink_status looks at the entry itself, whereas a plain exists would follow a link and
    // report on its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(N("tree"))));
    EXPECT_EQ(qim_test::cTempFolders::ReadFile(N("outside/precious.txt")), "keep");

    // The folder given is itself a link: only the link goes.
    fs::create_directory_symlink(N("outside"), N("link"));
    // The closing separator is the difficult part: the system resolves "link/" to the folder
    // behind it, so the link has to be recognised without that separator.
    EXPECT_TRUE(qim::DeleteFolder(cPath(P("link/"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(N("link"))));
    EXPECT_EQ(qim_test::cTempFolders::ReadFile(N("outside/precious.txt")), "keep");
}

} // namespace
