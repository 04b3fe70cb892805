/*
 * Runs the plat file calls against a real temporary folder. Tests lay out files in native form
 * through m_Temp and N, hand the backslash form from P to the calls, and check the outcome by
 * return value or by looking at the disk with std::filesystem and ReadFile. A search goes
 * FindFirst, FindNext until it answers false, then FindClose; -1 from FindFirst means there is
 * nothing to continue or close.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/files.h"
#include "platform/host/folders.h"
#include "tests/support/temp_folders.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    // The program form of a path below the temporary root.
    std::string P(const std::string& relative) const {
        // An empty argument gives the root itself, with no separator at the end. The argument may
        // already hold backslashes, as in "d\\file.txt".
        return plat::FromNativePath(m_Temp.Root() + (relative.empty() ? "" : "/" + relative));
    }
    std::string N(const std::string& relative) const { return m_Temp.Root() + "/" + relative; }

    std::vector<plat::FindData> List(const std::string& pattern) {
        std::vector<plat::FindData> out;
        plat::FindData d;
        intptr_t s = plat::FindFirst(pattern, d);
        if (s == -1)
            return out;
        // FindFirst has already filled d with the first entry, so it is stored before FindNext
        // overwrites it; testing FindNext first would lose "./".
        do
            out.push_back(d);
        while (plat::FindNext(s, d));
        plat::FindClose(s);
        return out;
    }

    qim_test::cTempFolders m_Temp;
};

TEST_F(FilesTest, ListingIsSortedWithDotsFirstAndLinksAreNotFolders) {
    m_Temp.WriteFile("d/b.txt", "b");
    m_Temp.WriteFile("d/A", "a");
    m_Temp.WriteFile("d/-dash", "x");
    m_Temp.WriteFile("d/sub/inner", "i");
    // The listing must show this link without a slash, although the folder it leads to gets one.
    fs::create_directory_symlink(N("d/sub"), N("d/link"));

    // The last pattern doubles the separator. "*.*" must also match names without a dot, such as
    // "A".
    for (const char* pattern : {"\\*.*", "\\*", "\\\\*.*"}) {
        SCOPED_TRACE(pattern);
        std::vector<plat::FindData> all = List(P("d") + pattern);
        std::vector<std::string> names;
        for (const plat::FindData& d : all)
            names.push_back(d.name + (d.isDirectory ? "/" : ""));
        // Byte order: "-" sorts before "."; the dot entries still come first.
        EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "-dash", "A", "b.txt", "link", "sub/"}));
    }
}

TEST_F(FilesTest, SingleEntrySearchFollowsLinks) {
    m_Temp.WriteFile("d/file.txt", "x");
    fs::create_directory_symlink(N("d"), N("dirlink"));
    // Without a wildcard the path names one entry, and here a link to a folder does count as a
    // folder. A trailing separator stays out of the reported name: "d\\" gives "d".
    struct sCase {
        std::string pattern;
        bool found;
        bool isDirectory;
        const char* name;
    } cases[] = {
        {P("d\\file.txt"), true, false, "file.txt"},
        {P("d"), true, true, "d"},
        {P("d") + "\\", true, true, "d"},
        {P("dirlink"), true, true, "dirlink"},
        {P("missing"), false, false, ""},
        {P("missing") + "\\*.*", false, false, ""},
        {P("d\\file.txt") + "\\*.*", false, false, ""},
        {"", false, false, ""},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        plat::FindData d;
        intptr_t s = plat::FindFirst(c.pattern, d);
        EXPECT_EQ(s != -1, c.found);
        if (s == -1)
            continue;
        EXPECT_EQ(d.isDirectory, c.isDirectory);
        EXPECT_EQ(d.name, c.name);
        // One entry is the whole result, yet the search still has to be closed.
        EXPECT_FALSE(plat::FindNext(s, d));
        plat::FindClose(s);
    }
    plat::FindData d;
    EXPECT_FALSE(plat::FindNext(-1, d));
}

TEST_F(FilesTest, OpenFileConvertsThePathAndRefusesFolders) {
    m_Temp.WriteFile("d/keep", "");
    FILE* f = plat::OpenFile(P("d\\new.bin"), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("abc", f);
    std::fclose(f);
    EXPECT_EQ(qim_test::cTempFolders::ReadFile(N("d/new.bin")), "abc");

    // On Linux fopen itself can open a folder for reading and only the first read fails, so the
    // refusal has to come from OpenFile.
    EXPECT_EQ(plat::OpenFile(P("d"), "rb"), nullptr);
    EXPECT_EQ(plat::OpenFile(P("d\\missing"), "rb"), nullptr);
    // The file exists by now, so only the null mode can cause the refusal.
    EXPECT_EQ(plat::OpenFile(P("d\\new.bin"), nullptr), nullptr);
}

TEST_F(FilesTest, MakeAndRemoveAnswerAsTheRuntimeDid) {
    EXPECT_EQ(plat::MakeDir(P("a")), 0);
    EXPECT_EQ(plat::MakeDir(P("a")), -1);
    EXPECT_EQ(plat::MakeDir(P("x\\y")), -1); // no parents made here
    m_Temp.WriteFile("a/f", "f");
    // From here the order matters: the folder is refused while "f" is in it, and goes once "f" has
    // been removed.
    EXPECT_EQ(plat::RemoveDir(P("a")), -1);  // not empty
    EXPECT_EQ(plat::RemoveFile(P("a")), -1); // a folder is not a file
    EXPECT_EQ(plat::RemoveFile(P("a\\f")), 0);
    EXPECT_EQ(plat::RemoveFile(P("a\\f")), -1);
    EXPECT_EQ(plat::RemoveDir(P("a") + "\\"), 0);
    EXPECT_FALSE(fs::exists(N("a")));
}

TEST_F(FilesTest, LinksAreRemovedThemselvesNeverTheirTargets) {
    m_Temp.WriteFile("target/inner", "i");
    fs::create_directory_symlink(N("target"), N("link"));
    EXPECT_TRUE(plat::IsSymbolicLink(P("link")));
    // POSIX calls follow a link whose path ends in a slash, so the separator must not reach them
    // if the link itself is meant.
    EXPECT_TRUE(plat::IsSymbolicLink(P("link") + "\\"));
    EXPECT_FALSE(plat::IsSymbolicLink(P("target")));
    EXPECT_FALSE(plat::IsSymbolicLink(P("missing")));

    EXPECT_EQ(plat::RemoveDir(P("link") + "\\"), -1);
    EXPECT_EQ(plat::RemoveFile(P("link") + "\\"), 0);
    // symlink_status looks at the link itself, not at the target, which is still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(N("link"))));
    EXPECT_EQ(qim_test::cTempFolders::ReadFile(N("target/inner")), "i");
}

TEST_F(FilesTest, RemoveHookReplacesTheCallUntilCleared) {
    m_Temp.WriteFile("f", "f");
    std::vector<std::string> seen;
    // The hook receives the path in program form, and its return value becomes that of RemoveFile.
    // It refers to the local seen, so it must be cleared before the test returns.
    plat::SetRemoveFileHook([&seen](const std::string& p) {
        seen.push_back(p);
        return -1;
    });
    EXPECT_EQ(plat::RemoveFile(P("f")), -1);
    EXPECT_TRUE(fs::exists(N("f")));
    EXPECT_EQ(seen, std::vector<std::string>{P("f")});

    plat::SetRemoveFileHook(nullptr);
    EXPECT_EQ(plat::RemoveFile(P("f")), 0);
    EXPECT_FALSE(fs::exists(N("f")));
}

} // namespace
