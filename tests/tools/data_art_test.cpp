// The data set's art as the build made it: every atlas and picture is its
// drawings rasterised again byte for byte, and every sprite name that the
// level descriptions, the window scripts and the screens' preloads ask for
// is in an atlas. (The game objects' own names are checked class by class by
// the data tests of tests/objects.)

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/common/recipe_reader.h"
#include "tools/common/tool_common.h"
#include "tools/picmake/picture_recipe.h"

namespace {

namespace fs = std::filesystem;

// An empty FixturesDir() would turn this into a path from the file system's root, so SetUp checks
// it before a test body reads anything.
std::string SourceData() { return qim_test::FixturesDir() + "/../../data"; }

// The data folder the build made: beside this test's build folder
// (build/tests/tools/tools_tests -> build/data).
std::string MadeData() {
    // readlink writes no terminating zero. Reading at most 4095 bytes leaves room for the one set
    // at self[n].
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    // On failure the result is empty, so the path that SetUp looks for begins at "/texture/atlas".
    if (n <= 0)
        return std::string();
    self[n] = 0;
    // parent_path drops the program's name, and lexically_normal folds the ".." steps in the text
    // alone: build/tests/tools/../../data becomes build/data.
    return (fs::path(self).parent_path() / ".." / ".." / "data").lexically_normal().string();
}

// Gives the names of the .txt files directly in the folder, without the extension. With the error
// code passed in, a folder that can't be opened gives an empty list instead of an exception, so a
// caller that needs entries has to check for them.
std::vector<std::string> Stems(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting makes the tests visit the recipes, and report
    // failures, in the same order on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::string& path) { return qim_test::cTempFolders::ReadFile(path); }

class DataArt : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its source
    // folder and the built atlases.
    void SetUp() override {
        ASSERT_FALSE(qim_test::FixturesDir().empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
        ASSERT_TRUE(fs::exists(MadeData() + "/texture/atlas")) << "build the data first: " << MadeData();
    }
    // Gtest builds a new fixture object for each test, so what one test rasterises here isn't
    // shared with the next.
    qim_test::cTempFolders m_Folders;
};

TEST_F(DataArt, EveryAtlasIsItsDrawingsRasterisedAgain) {
    const std::vector<std::string> atlases = Stems(SourceData() + "/atlases");
    // With no recipes the loop below would compare nothing and still pass.
    ASSERT_FALSE(atlases.empty());
    for (const std::string& name : atlases) {
        std::string error;
        ASSERT_TRUE(atlasmake::MakeAtlas(Read(SourceData() + "/atlases/" + name + ".txt"), name, name + ".txt",
                                         m_Folders.Root(), error, SourceData() + "/art/" + name))
            << name << ": " << error;
        for (const char* ext : {".png", ".lua"}) {
            const std::string made = Read(MadeData() + "/texture/atlas/" + name + ext);
            // Two empty reads would compare equal, so the built file must have content before it
            // is compared.
            ASSERT_FALSE(made.empty()) << name << ext;
            // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print both
            // files' whole contents on a mismatch.
            EXPECT_TRUE(made == Read(m_Folders.Root() + "/" + name + ext)) << name << ext << " differs";
        }
    }
}

TEST_F(DataArt, EveryPictureIsItsDrawingRasterisedAgain) {
    for (const std::string& recipe : Stems(SourceData() + "/pictures")) {
        std::string folder = recipe;
        // A recipe's file name spells its output folder with "__" for each slash:
        // "extra__texture__back" becomes "extra/texture/back". Each pass removes one "__", so the
        // search ends.
        for (size_t at; (at = folder.find("__")) != std::string::npos;)
            folder.replace(at, 2, "/");
        // The scratch folder keeps the unconverted recipe name. Each recipe thus has a folder to
        // itself, and the listing below finds only that recipe's files.
        const std::string out = m_Folders.Root() + "/" + recipe;
        fs::create_directories(out);
        std::string error;
        ASSERT_TRUE(picmake::MakePictures(Read(SourceData() + "/pictures/" + recipe + ".txt"), out, error,
                                          SourceData() + "/art/" + recipe, SourceData() + "/levels"))
            << recipe << ": " << error;
        // The files just made decide what is compared, so the test needs no list of the names or
        // extensions a recipe produces.
        for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
            const std::string made = Read(MadeData() + "/" + folder + "/" + entry.path().filename().string());
            ASSERT_FALSE(made.empty()) << folder << "/" << entry.path().filename();
            EXPECT_TRUE(made == Read(entry.path().string())) << folder << "/" << entry.path().filename() << " differs";
        }
    }
}

// Every sprite of every atlas, and every picture (a texture by its name).
std::set<std::string> Known() {
    std::set<std::string> names;
    for (const std::string& atlas : Stems(SourceData() + "/atlases")) {
        atlasmake::sAtlasRecipe recipe;
        std::string error;
        // EXPECT, not ASSERT: gtest's fatal checks return without a value, which a function
        // returning a set can't do.
        EXPECT_TRUE(atlasmake::ParseRecipe(Read(SourceData() + "/atlases/" + atlas + ".txt"), recipe, error))
            << atlas << ": " << error;
        for (const atlasmake::sSpriteRecipe& sprite : recipe.vSprites)
            names.insert(sprite.sName);
    }
    for (const std::string& recipe : Stems(SourceData() + "/pictures")) {
        std::vector<picmake::sPictureRecipe> pictures;
        std::string error;
        EXPECT_TRUE(picmake::ParsePictures(Read(SourceData() + "/pictures/" + recipe + ".txt"), pictures, error));
        for (const picmake::sPictureRecipe& picture : pictures) {
            names.insert(picture.sName);
            // A picture's cuts can be asked for by their own names, so they join the set beside
            // the picture's.
            for (const picmake::sCut& cut : picture.vCuts)
                names.insert(cut.sName);
        }
    }
    return names;
}

// Keeps empty parts: "A;50;B;50" gives four parts, a trailing separator adds an empty last one,
// and an empty text gives one empty part, so the result is never empty.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Reads the value of key="..." in a line, or an empty string where the key is absent. The leading
// space in the search stops "kind" from matching the tail of a longer key.
std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=\"");
    if (at == std::string::npos)
        return std::string();
    // The 3 covers the space, the equals sign and the opening quote: for "kind", 4 + 3 skips the
    // seven characters before the value.
    const size_t begin = at + key.size() + 3;
    // Without a closing quote the length becomes huge, and substr cuts it to the rest of the line.
    return line.substr(begin, line.find('"', begin) - begin);
}

TEST_F(DataArt, EverySpriteTheLevelsAskForIsInAnAtlas) {
    const std::set<std::string> known = Known();
    int checked = 0;
    // Counts each name looked up, so that the final check can tell a real reading from one that
    // matched no lines.
    auto expect = [&](const std::string& level, const std::string& name) {
        EXPECT_TRUE(known.count(name)) << level << ": " << name;
        ++checked;
    };
    for (const std::string& level : Stems(SourceData() + "/levels")) {
        const std::string text = Read(SourceData() + "/levels/" + level + ".txt");
        tools::cRecipeLines lines(text);
        std::string line;
        while (lines.NextLine(line)) {
            const std::string type = line.substr(0, line.find(' '));
            const std::string kind = Field(line, "kind");
            if (type == "decor") {
                // "simple=X", "tree=X;...", "wave=X;...", "rand=A;50;B;50".
                const std::vector<std::string> parts = Split(kind.substr(kind.find('=') + 1), ';');
                const bool rand = kind.compare(0, 5, "rand=") == 0;
                // For "rand=A;50;B;50" the step is 2, which checks A and B and passes over the
                // numbers between them. For the other forms the step is the whole size, so only
                // the first part is checked.
                for (size_t i = 0; i < parts.size(); i += rand ? 2 : parts.size())
                    expect(level, parts[i]);
            } else if (type == "fly_decor") {
                const std::vector<std::string> parts = Split(kind, ';');
                // Only the first three parts are sprite names, and "none" marks one left out:
                // "A;none;C;7" checks A and C.
                for (size_t i = 0; i < 3 && i < parts.size(); ++i)
                    if (parts[i] != "none")
                        expect(level, parts[i]);
            } else if (type == "map_destr") {
                expect(level, kind);
            } else if (type == "barrier") {
                // Fire, fog and oil barriers are particles, not pictures.
                static const std::set<std::string> particles{"fire",       "green_fog", "fog_light",
                                                             "fog_medium", "fog_high",  "oil"};
                if (particles.count(kind))
                    continue;
                // Trees and stones carry the "bar_" of their picture.
                EXPECT_TRUE(known.count(kind) || known.count("bar_" + kind)) << level << ": " << kind;
                // Counted by hand, because either of two names will do here and expect() takes
                // just one.
                ++checked;
            } else if (type == "build") {
                // The derrick's pictures are the gas station's ("gas0").
                const std::string sprite = kind == "derrick" ? "gas" : kind;
                // Six names for each building: "gas" asks for gas0, gas0_br, gas1, gas1_br, gas2
                // and gas2_br.
                for (int n = 0; n < 3; ++n)
                    for (const char* suffix : {"", "_br"})
                        expect(level, sprite + std::to_string(n) + suffix);
            }
        }
    }
    // Every level has scenery, barriers or buildings: the reading found them.
    EXPECT_GT(checked, 100);
}

TEST_F(DataArt, EverySpriteTheWindowScriptsShowIsInAnAtlas) {
    const std::set<std::string> known = Known();
    // Image(window, id, ..., "sprite"): a picture named as it stands.
    const std::regex image(R"re(Image\([^()\n]*,\s*"([A-Za-z0-9_]+)"\s*\))re");
    int seen = 0;
    for (const char* folder : {"gui", "extra/gui"}) {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(SourceData() + "/" + folder, ec)) {
            const std::string text = Read(entry.path().string());
            // Group 1 is the quoted last argument. The pattern can't cross a parenthesis or a line
            // break, and needs a comma right before the quote, so calls with nested calls, calls
            // over several lines and names joined from pieces are passed over.
            for (std::sregex_iterator it(text.begin(), text.end(), image), end; it != end; ++it, ++seen)
                EXPECT_TRUE(known.count((*it)[1])) << entry.path().filename() << ": " << (*it)[1];
        }
    }
    // A folder that can't be listed is skipped silently, so this fails if neither folder yields a
    // match.
    EXPECT_GT(seen, 0);
}

// The menu and the level ready these whole families whatever the content
// holds, so each of them must exist.
TEST_F(DataArt, EveryFamilyTheScreensPreloadIsInAnAtlas) {
    const std::set<std::string> known = Known();
    const struct {
        const char* m_pPrefix;
        // The second number is a count, not the last index: {"lvlicon", 600, 70} stands for
        // lvlicon600 to lvlicon669.
        int m_iFirst, m_iCount;
    } families[] = {{"persicon", 0, 50},     {"persimage", 0, 50}, {"stickericon", 0, 20}, {"nostickericon", 0, 20},
                    {"artconcept_", 0, 20},  {"lvlicon", 600, 70}, {"lvlimage", 600, 70},  {"rescuedog", 0, 16},
                    {"rescuedog_run", 0, 8}, {"man_run", 0, 8},    {"man1_run", 0, 8},     {"wman_run", 0, 8},
                    {"wman1_run", 0, 8},     {"man_idle", 0, 3},   {"wman1_idle", 0, 3}};
    for (const auto& family : families)
        for (int i = family.m_iFirst; i < family.m_iFirst + family.m_iCount; ++i)
            EXPECT_TRUE(known.count(family.m_pPrefix + std::to_string(i))) << family.m_pPrefix << i;
    // These names are looked up as they stand, with no number added.
    for (const char* name : {"lvliconback", "no_people_ico", "boneres", "art_iconback", "achieve_lock",
                             "effect_firework", "effect_explosion"})
        EXPECT_TRUE(known.count(name)) << name;
}

} // namespace
