/*
 * Checks how cPath splits a path into archive, folder, name and extension and puts it together
 * again with backslashes, and how InitPaths fills the folder macros from the environment. A macro
 * such as {StaticPath} is replaced when the path is parsed, so its value must be set before the
 * cPath is made. The macros are shared by the whole process: PathTest sets those it needs before
 * each test, and the InitPaths test saves and restores all five that it lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/product_identity.h"
#include "engine/init_paths.h"
#include "engine/path.h"
#include "tests/support/scoped_env.h"

namespace {

// One input text and the parts that cPath must report for it. An empty string means that the part
// is absent.
struct sPathCase {
    const char* text;
    const char* full;
    const char* archive;
    const char* folder;
    const char* name;
    const char* extension;
};

class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        qim::SetPathMacro(qim::PathMacro::StaticPath, "\\opt\\game\\data");
        qim::SetPathMacro(qim::PathMacro::MyDocuments, "\\home\\a\\Documents");
        qim::SetPathMacro(qim::PathMacro::AppPath, "\\home\\a\\.local\\share\\app");
    }
};

TEST_F(PathTest, ParsesAndComposes) {
    // The extension starts at the last dot of the file name, so "a.tar.gz" gives "a.tar" and "gz",
    // while a dot in a folder name does not count. With an archive, the folder is relative to it:
    // "C:/game/data.zip/gui/main.lua" has the folder "gui". A name that ends in a dot loses it in
    // the full path, and an unknown macro stays as plain text.
    const sPathCase cases[] = {
        {"{StaticPath}/conf/autoexec.lua", "\\opt\\game\\data\\conf\\autoexec.lua", "", "\\opt\\game\\data\\conf",
         "autoexec", "lua"},
        {"{MyDocuments}/x.txt", "\\home\\a\\Documents\\x.txt", "", "\\home\\a\\Documents", "x", "txt"},
        {"{Other}/a.b", "{Other}\\a.b", "", "{Other}", "a", "b"},
        {"C:/game/data.zip/gui/main.lua", "C:\\game\\data.zip\\gui\\main.lua", "C:\\game\\data.zip", "gui", "main",
         "lua"},
        {"pack.zip", "pack.zip", "pack.zip", "", "", ""},
        {"a.tar.gz", "a.tar.gz", "", "", "a.tar", "gz"},
        {"noext", "noext", "", "", "noext", ""},
        {"dir.v2\\file", "dir.v2\\file", "", "dir.v2", "file", ""},
        {"name.", "name", "", "", "name", ""},
        {"folder/", "folder\\", "", "folder", "", ""},
        // Only the first ".zip" names the archive; a macro counts only at the start.
        {"a.zip/b.zip/c.png", "a.zip\\b.zip\\c.png", "a.zip", "b.zip", "c", "png"},
        {"x/{StaticPath}", "x\\{StaticPath}", "", "x", "{StaticPath}", ""},
    };
    for (const sPathCase& c : cases) {
        SCOPED_TRACE(c.text);
        qim::cPath p(c.text);
        EXPECT_EQ(p.GetFullPath(), c.full);
        EXPECT_EQ(p.GetArchive(), c.archive);
        EXPECT_EQ(p.GetFolder(), c.folder);
        EXPECT_EQ(p.GetName(), c.name);
        EXPECT_EQ(p.GetExtension(), c.extension);
    }
}

TEST_F(PathTest, SetFileNameKeepsArchiveAndFolder) {
    qim::cPath p("{AppPath}/profile/info.dat");
    p.SetFileName("other.png");
    EXPECT_EQ(p.GetFolder(), "\\home\\a\\.local\\share\\app\\profile");
    EXPECT_EQ(p.GetName(), "other");
    EXPECT_EQ(p.GetExtension(), "png");
    EXPECT_EQ(p.GetFullPath(), "\\home\\a\\.local\\share\\app\\profile\\other.png");

    qim::cPath z("pack.zip/gui/a.lua");
    // Only the name and extension of the argument are used. Its folder "sub" is dropped and "gui"
    // stays.
    z.SetFileName("sub/b.txt");
    EXPECT_EQ(z.GetFullPath(), "pack.zip\\gui\\b.txt");
}

TEST_F(PathTest, PartsConstructorComposes) {
    qim::cPath p("data.zip", "gui\\fonts", "a", "png");
    EXPECT_EQ(p.GetFullPath(), "data.zip\\gui\\fonts\\a.png");
    EXPECT_TRUE(qim::cPath().IsEmpty());
    // A null pointer counts as an empty path. The cast selects the const char* constructor.
    EXPECT_TRUE(qim::cPath(static_cast<const char*>(nullptr)).IsEmpty());
}

// Folders from the environment become macro values without a trailing
// backslash, and a query that fails leaves its macro empty.
TEST(InitPathsTest, MacroValuesHaveNoTrailingBackslash) {
    const qim::PathMacro all[] = {qim::PathMacro::StaticPath, qim::PathMacro::AppPath, qim::PathMacro::ExePath,
                                  qim::PathMacro::UserPath, qim::PathMacro::MyDocuments};
    // Holds the values in the order of the list above, so its size and the bounds of both loops
    // must change along with that list.
    std::string saved[5];
    for (int i = 0; i < 5; ++i)
        saved[i] = qim::GetPathMacro(all[i]);
    {
        // Keeps the user's own XDG configuration out of the result.
        qim_test::cScopedEnv config("XDG_CONFIG_HOME", "/nonexistent-config");
        {
            qim_test::cScopedEnv home("HOME", "/home/tester/");
            qim_test::cScopedEnv data("XDG_DATA_HOME", "/srv/data/");
            // The variables must be set before this call, which reads them and overwrites the
            // macros.
            qim::InitPaths(GetProductIdentity().m_sAppPathSuffix);
            EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::UserPath), "\\home\\tester");
            EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath),
                      std::string("\\srv\\data") + GetProductIdentity().m_sAppPathSuffix);
            EXPECT_EQ(qim::cPath("{UserPath}/a.txt").GetFullPath(), "\\home\\tester\\a.txt");
        }
        {
            qim_test::cScopedEnv home("HOME", "/");
            qim_test::cScopedEnv data("XDG_DATA_HOME", "/");
            qim::InitPaths(GetProductIdentity().m_sAppPathSuffix);
            // For the root, removing the trailing separator would leave nothing, so UserPath keeps
            // its single backslash. AppPath does lose it before the suffix is added, which avoids
            // a doubled one.
            EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::UserPath), "\\");
            EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath), GetProductIdentity().m_sAppPathSuffix);
        }
        {
            // Without HOME the password entry's folder stands (never a stale one).
            qim_test::cScopedEnv home("HOME", nullptr);
            qim_test::cScopedEnv data("XDG_DATA_HOME", nullptr);
            // A value planted beforehand shows that InitPaths really writes the macro. The actual
            // folder depends on the account, so the test can only check that this value is gone.
            qim::SetPathMacro(qim::PathMacro::UserPath, "\\stale");
            qim::InitPaths(GetProductIdentity().m_sAppPathSuffix);
            EXPECT_NE(qim::GetPathMacro(qim::PathMacro::UserPath), "\\stale");
        }
    }
    // Restores the macros for tests that run later in the same process.
    for (int i = 0; i < 5; ++i)
        qim::SetPathMacro(all[i], saved[i]);
}

} // namespace
