#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/init_paths.h"
#include "engine/path.h"
#include "platform/host/folders.h"
#include "tests/support/scoped_env.h"

namespace {

using qim_test::cScopedEnv;

TEST(Folders, NativeAndProgramFormsKeepTheRoot) {
    EXPECT_EQ(plat::ToNativePath("\\home\\a\\b.txt"), "/home/a/b.txt");
    EXPECT_EQ(plat::FromNativePath("/home/a/b.txt"), "\\home\\a\\b.txt");
    EXPECT_EQ(plat::ToNativePath(plat::FromNativePath("/")), "/");
}

TEST(Folders, MacrosFollowTheEnvironment) {
    cScopedEnv home("HOME", "/home/tester");
    cScopedEnv data("XDG_DATA_HOME", nullptr);
    cScopedEnv config("XDG_CONFIG_HOME", "/nonexistent-config");
    ASSERT_TRUE(qim::InitPaths());
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath),
              "\\home\\tester\\.local\\share\\QuillonEntertainment\\Merrowind\\Fairhaven_VX\\VX");
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::UserPath), "\\home\\tester");
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::MyDocuments), "\\home\\tester\\Documents");

    const std::string exe = qim::GetPathMacro(qim::PathMacro::ExePath);
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::StaticPath), exe + "\\data");
    // The test binary itself lives in the executable's folder.
    EXPECT_EQ(plat::FromNativePath(plat::GetExecutableFile()).rfind(exe + "\\", 0), 0u);
}

TEST(Folders, XdgDataHomeWins) {
    cScopedEnv home("HOME", "/home/tester");
    cScopedEnv data("XDG_DATA_HOME", "/srv/data");
    qim::InitPaths();
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath).rfind("\\srv\\data\\QuillonEntertainment", 0), 0u);
}

TEST(Folders, WithoutHomeOnlyTheSuffixRemains) {
    cScopedEnv home("HOME", nullptr);
    cScopedEnv data("XDG_DATA_HOME", nullptr);
    qim::SetPathMacro(qim::PathMacro::UserPath, "");
    qim::InitPaths();
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::AppPath), qim::kAppPathSuffix);
    EXPECT_EQ(qim::GetPathMacro(qim::PathMacro::UserPath), "");
}

} // namespace
