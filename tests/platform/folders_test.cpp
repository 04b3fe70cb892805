/*
 * Checks how system folders and path macros are derived from HOME and the XDG variables. The macro
 * tests set the environment first and then call InitPaths, which fills the macros in backslash
 * form; the last test asks GetSystemFolder directly and gets native paths. Environment, macros and
 * working folder belong to the whole process, so each test sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/product_identity.h"
#include "engine/init_paths.h"
#include "engine/path.h"
#include "platform/host/folders.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folders.h"

namespace {

using qim_test::cScopedEnv;

TEST(Folders, NativeAndProgramFormsKeepTheRoot) {
    EXPECT_EQ(plat::ToNativePath("\\home\\a\\b.txt"), "/home/a/b.txt");
    EXPECT_EQ(plat::FromNativePath("/home/a/b.txt"), "\\home\\a\\b.txt");
    // The root is a single separator, which stripping trailing separators would turn into an empty
    // path.
    EXPECT_EQ(plat::ToNativePath(plat::FromNativePath("/")), "/");
}

TEST(Folders, MacrosFollowTheEnvironment) {
    cScopedEnv home("HOME", "/home/tester");
    cScopedEnv data("XDG_DATA_HOME", nullptr);
    // A folder that does not exist keeps the documents setting of whoever runs the test out of the
    // result, leaving the default below HOME.
    cScopedEnv config("XDG_CONFIG_HOME", "/nonexistent-config");
    ASSERT_TRUE(qim::InitPaths(GetProductIdentity().m_sAppPathSuffix));
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath),
              "\\home\\tester\\.local\\share\\QuillonEntertainment\\Merrowind\\Fairhaven_VX\\VX");
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::UserPath), "\\home\\tester");
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::MyDocuments), "\\home\\tester\\Documents");

    const std::string exe = qim::GetPathMacro(qim::PathMacro::ExePath);
    // An empty value would make the prefix check below compare with a lone "\\", which matches any
    // absolute path.
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::StaticPath), exe + "\\data");
    // The test binary itself lives in the executable's folder.
    EXPECT_EQ(plat::FromNativePath(plat::GetExecutableFile()).rfind(exe + "\\", 0), 0u);
}

TEST(Folders, XdgDataHomeWins) {
    cScopedEnv home("HOME", "/home/tester");
    cScopedEnv data("XDG_DATA_HOME", "/srv/data");
    qim::InitPaths(GetProductIdentity().m_sAppPathSuffix);
    // rfind with position 0 can match only at the start, so this tests a prefix. HOME is set too,
    // but "/srv/data" replaces its ".local/share".
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath).rfind("\\srv\\data\\QuillonEntertainment", 0), 0u);
}

TEST(Folders, WithoutHomeTheAccountsPasswordEntryGivesIt) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // getpwuid returns storage that a later call may overwrite, so the folder is copied before
    // InitPaths runs.
    const std::string home = plat::FromNativePath(entry->pw_dir);
    cScopedEnv unset("HOME", nullptr);
    cScopedEnv data("XDG_DATA_HOME", nullptr);
    // Clears what an earlier test may have left, so that the value checked below must come from
    // this InitPaths call.
    qim::SetPathMacro(qim::PathMacro::UserPath, "");
    EXPECT_TRUE(qim::InitPaths(GetProductIdentity().m_sAppPathSuffix));
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::UserPath), home);
    // For an account whose home is "/", the home part is dropped to avoid a doubled separator: the
    // path starts "\\.local", not "\\\\.local".
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath),
              (home == "\\" ? "" : home) + "\\.local\\share" + GetProductIdentity().m_sAppPathSuffix);
}

// The folder queries never end in a separator and take only absolute XDG
// variables; the documents folder comes from the user's XDG folder list.
TEST(Folders, SystemFoldersAsTheDesktopNamesThem) {
    qim_test::cTempFolders temp;
    // The cases keep pointers from config.c_str(), so this string must outlive them and stay
    // unchanged.
    const std::string config = temp.Root() + "/config";
    // The documents entry follows a comment and another folder's entry, and needs both $HOME
    // replaced and its last slash removed: with HOME "/home/a" it gives "/home/a/Papers".
    temp.WriteFile("config/user-dirs.dirs", "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                            "XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
    // A decoy: "/wrong" would come back if a relative XDG_CONFIG_HOME were accepted.
    temp.WriteFile("relative/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/wrong\"\n");
    const struct {
        const char* home;
        const char* dataHome;
        const char* configHome;
        const char* appData;
        const char* profile;
        const char* documents;
    } cases[] = {
        {"/home/a", nullptr, "/nonexistent", "/home/a/.local/share", "/home/a", "/home/a/Documents"},
        {"/home/a/", "/srv/data/", "/nonexistent", "/srv/data", "/home/a", "/home/a/Documents"},
        {"/home/a", "data", "/nonexistent", "/home/a/.local/share", "/home/a", "/home/a/Documents"},
        {"/home/a", nullptr, config.c_str(), "/home/a/.local/share", "/home/a", "/home/a/Papers"},
        {"/", nullptr, config.c_str(), "/.local/share", "/", "/Papers"},
        // Relative to the working folder: ignored, the home's .config counts.
        {"/nonexistent-home", nullptr, "relative", "/nonexistent-home/.local/share", "/nonexistent-home",
         "/nonexistent-home/Documents"},
    };
    // From inside the temporary folder, so that "relative" would be found.
    struct cScopedCwd {
        explicit cScopedCwd(const std::string& to) {
            // The old folder is saved before the move, and m_bMoved is set only if both calls
            // succeed, so the destructor never goes back to an empty path.
            if (getcwd(m_Old, sizeof(m_Old)) && chdir(to.c_str()) == 0)
                m_bMoved = true;
        }
        // cwd is declared after temp and so destroyed first: the process leaves the temporary
        // folder before temp is torn down.
        ~cScopedCwd() {
            if (m_bMoved && chdir(m_Old) != 0)
                ADD_FAILURE() << "cannot go back to " << m_Old;
        }
        char m_Old[4096] = {};
        bool m_bMoved = false;
    } cwd(temp.Root());
    // Had the move failed, "relative" would not be found and its case would pass without proving
    // anything.
    ASSERT_TRUE(cwd.m_bMoved);
    for (const auto& c : cases) {
        // All three variables are set anew for each case, so no case depends on the one before it.
        cScopedEnv home("HOME", c.home);
        cScopedEnv data("XDG_DATA_HOME", c.dataHome);
        cScopedEnv conf("XDG_CONFIG_HOME", c.configHome);
        std::string appData, profile, documents;
        ASSERT_TRUE(plat::GetSystemFolder(plat::SystemFolder::AppData, appData)) << c.home;
        ASSERT_TRUE(plat::GetSystemFolder(plat::SystemFolder::Profile, profile)) << c.home;
        ASSERT_TRUE(plat::GetSystemFolder(plat::SystemFolder::Documents, documents)) << c.home;
        EXPECT_EQ(appData, c.appData) << c.home;
        EXPECT_EQ(profile, c.profile) << c.home;
        EXPECT_EQ(documents, c.documents) << c.home;
    }
}

} // namespace
