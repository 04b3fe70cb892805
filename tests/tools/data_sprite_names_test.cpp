// Every picture that the windows, the level scripts and the heads-up display
// name is in the data set, of the kind its reader looks it up as: an image
// control or a frame shows a whole texture (a picture or an atlas by its
// name), an animation control shows an atlas sprite. A name that is not
// there draws an untextured square where the picture should be. The names
// built in the scripts' loops ("shop_item" .. i) are followed through the
// loop's range or list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/temp_folders.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/picmake/picture_recipe.h"

namespace {

namespace fs = std::filesystem;

std::string SourceData() { return qim_test::FixturesDir() + "/../../data"; }

std::string Read(const std::string& path) { return qim_test::cTempFolders::ReadFile(path); }

std::vector<std::string> Files(const std::string& folder, const std::string& ext) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ext)
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

struct sDataNames {
    std::set<std::string> m_Sprites;  // atlas sprites
    std::set<std::string> m_Textures; // pictures, their cuts, and the atlases themselves
};

sDataNames ReadDataNames() {
    sDataNames names;
    for (const std::string& path : Files(SourceData() + "/atlases", ".txt")) {
        atlasmake::sAtlasRecipe recipe;
        std::string error;
        EXPECT_TRUE(atlasmake::ParseRecipe(Read(path), recipe, error)) << path << ": " << error;
        names.m_Textures.insert(Stem(path));
        for (const atlasmake::sSpriteRecipe& sprite : recipe.vSprites)
            names.m_Sprites.insert(sprite.sName);
    }
    for (const std::string& path : Files(SourceData() + "/pictures", ".txt")) {
        std::vector<picmake::sPictureRecipe> pictures;
        std::string error;
        EXPECT_TRUE(picmake::ParsePictures(Read(path), pictures, error)) << path << ": " << error;
        for (const picmake::sPictureRecipe& picture : pictures) {
            names.m_Textures.insert(picture.sName);
            for (const picmake::sCut& cut : picture.vCuts)
                names.m_Textures.insert(cut.sName);
        }
    }
    return names;
}

// --- reading the window scripts ---------------------------------------------

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The arguments of the call whose "(" is at open, split at the commas that
// no bracket or string holds.
std::vector<std::string> Arguments(const std::string& text, size_t open) {
    std::vector<std::string> args;
    int depth = 0;
    bool quoted = false;
    std::string current;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            current += c;
            if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            current += c;
        } else if (c == '(' || c == '{' || c == '[') {
            if (depth++ > 0)
                current += c;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) {
                args.push_back(Trim(current));
                return args;
            }
            current += c;
        } else if (c == ',' && depth == 1) {
            args.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    return args;
}

// The values a loop variable takes at pos: the innermost numeric loop or
// list loop over a literal list before it that names the variable.
std::vector<std::string> LoopValues(const std::string& text, size_t pos, const std::string& var) {
    const std::string before = text.substr(0, pos);
    std::vector<std::string> values;
    size_t best = std::string::npos;
    const std::regex numeric("for\\s+" + var + "\\s*=\\s*(\\d+)\\s*,\\s*(\\d+)\\s+do");
    for (std::sregex_iterator it(before.begin(), before.end(), numeric), end; it != end; ++it) {
        best = static_cast<size_t>(it->position());
        values.clear();
        for (int v = std::stoi((*it)[1]); v <= std::stoi((*it)[2]); ++v)
            values.push_back(std::to_string(v));
    }
    // for _, v in ipairs(list) with "local list = { ... }", or the list
    // written in the loop itself.
    const std::regex listed("for\\s+\\w+\\s*,\\s*" + var + "\\s+in\\s+ipairs\\(\\s*(\\w+|\\{[^}]*\\})\\s*\\)");
    for (std::sregex_iterator it(before.begin(), before.end(), listed), end; it != end; ++it) {
        if (best != std::string::npos && static_cast<size_t>(it->position()) < best)
            continue;
        std::string items = (*it)[1].str();
        if (items[0] != '{') {
            std::smatch list;
            const std::regex table("local\\s+" + items + "\\s*=\\s*\\{([^}]*)\\}");
            if (!std::regex_search(before, list, table))
                continue;
            items = list[1].str();
        }
        values.clear();
        const std::regex word("\"([A-Za-z0-9_]+)\"");
        for (std::sregex_iterator w(items.begin(), items.end(), word), wend; w != wend; ++w)
            values.push_back((*w)[1]);
    }
    return values;
}

// What an argument names: a literal, the GUI's texture, or a literal joined
// to a loop variable (and a literal after it). known is false for anything
// else (a parameter, a sum), which the reader cannot follow.
std::vector<std::string> Evaluate(const std::string& text, size_t pos, const std::string& arg, bool& known) {
    known = true;
    std::smatch m;
    if (std::regex_match(arg, m, std::regex("\"([A-Za-z0-9_]*)\"")))
        return {m[1]};
    if (arg == "ui.T")
        return {"gui_system"};
    if (std::regex_match(arg, m, std::regex("\"([A-Za-z0-9_]+)\"\\s*\\.\\.\\s*([A-Za-z_]\\w*)(\\s*\\.\\.\\s*\"([A-Za-z0-9_]*)\")?"))) {
        std::vector<std::string> names;
        for (const std::string& v : LoopValues(text, pos, m[2]))
            names.push_back(m[1].str() + v + m[4].str());
        known = !names.empty();
        return names;
    }
    known = false;
    return {};
}

struct sNamedPicture {
    std::string m_sWhere; // file: control
    std::string m_sName;
    bool m_bSprite; // an atlas sprite, else a texture
};

struct sScriptReading {
    std::vector<sNamedPicture> m_vNamed;
    // Image controls made without a picture: "file: control".
    std::vector<std::string> m_vBare;
    int m_iUnfollowed = 0;
};

// The calls that give a control its picture, with the argument that names
// it; the scripts' own wrappers of ui.Image are found by their parameter.
void ReadScript(const std::string& path, sScriptReading& reading) {
    const std::string text = Read(path);
    const std::string file = fs::path(path).filename().string();
    struct sCall {
        int m_iTexture;
        bool m_bSprite;
        bool m_bImage;
    };
    std::map<std::string, sCall> calls = {{"ui.Image", {3, false, true}},
                                          {"ui.Sprite", {3, true, false}},
                                          {"ui.Progress", {3, false, false}},
                                          {"setCtrlTexture", {1, false, false}}};
    // local function Image(wnd, name, texture, rect, uv)
    const std::regex wrapper(R"(local\s+function\s+(\w+)\s*\(([^)]*)\))");
    std::vector<std::pair<size_t, size_t>> bodies;
    for (std::sregex_iterator it(text.begin(), text.end(), wrapper), end; it != end; ++it) {
        std::vector<std::string> params = Arguments("(" + (*it)[2].str() + ")", 0);
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i] == "texture") {
                calls[(*it)[1]] = {static_cast<int>(i), false, true};
                // Its body passes the parameter on: read at its callers.
                const size_t at = static_cast<size_t>(it->position());
                bodies.push_back({at, text.find("\nend", at)});
            }
    }
    for (const auto& call : calls) {
        const std::regex use("(^|[^\\w.])" + std::regex_replace(call.first, std::regex("\\."), "\\.") + "\\s*\\(");
        for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) {
            const size_t at = static_cast<size_t>(it->position() + it->length()) - 1;
            const bool inWrapper = std::any_of(bodies.begin(), bodies.end(), [at](const std::pair<size_t, size_t>& b) {
                return at > b.first && at < b.second;
            });
            if (inWrapper)
                continue;
            // The definition itself.
            const size_t lineStart = text.rfind('\n', at) + 1;
            if (text.compare(lineStart, 6, "local ") == 0 && text.find("function", lineStart) < at)
                continue;
            const std::vector<std::string> args = Arguments(text, at);
            const std::string control = args.size() > 1 ? args[1] : std::string();
            const std::string where = file + ": " + control;
            if (static_cast<int>(args.size()) <= call.second.m_iTexture || args[call.second.m_iTexture].empty()) {
                if (call.second.m_bImage)
                    reading.m_vBare.push_back(where);
                continue;
            }
            bool known = false;
            const std::vector<std::string> names = Evaluate(text, at, args[call.second.m_iTexture], known);
            if (!known)
                ++reading.m_iUnfollowed;
            for (const std::string& name : names)
                reading.m_vNamed.push_back({where, name, call.second.m_bSprite});
        }
    }
}

class DataSpriteNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qim_test::FixturesDir().empty()) << "FAIRHAVEN_TEST_FIXTURES is not set";
        m_Names = ReadDataNames();
        ASSERT_FALSE(m_Names.m_Sprites.empty());
        ASSERT_FALSE(m_Names.m_Textures.empty());
    }
    void ExpectTexture(const std::string& where, const std::string& name) {
        EXPECT_TRUE(m_Names.m_Textures.count(name))
            << where << ": no picture \"" << name << "\""
            << (m_Names.m_Sprites.count(name) ? " (an atlas sprite, which an image control cannot show)" : "");
    }
    void ExpectSprite(const std::string& where, const std::string& name) {
        EXPECT_TRUE(m_Names.m_Sprites.count(name)) << where << ": no sprite \"" << name << "\"";
    }
    sDataNames m_Names;
};

TEST_F(DataSpriteNames, EveryPictureTheWindowScriptsNameIsThereAsItsControlReadsIt) {
    sScriptReading reading;
    // ui.lua's helpers pass their parameters on: read at their callers.
    for (const char* folder : {"/gui", "/extra/gui"})
        for (const std::string& path : Files(SourceData() + folder, ".lua"))
            if (fs::path(path).filename() != "ui.lua")
                ReadScript(path, reading);
    // The star shop's tabs number their items by the tab the window passes
    // in: all twelve.
    for (int i = 0; i < 12; ++i)
        reading.m_vNamed.push_back({"shop_tab.lua: item_picture", "shop_item" + std::to_string(i), true});
    // The shops, the HUD, the map and the guide name their pictures.
    EXPECT_GT(reading.m_vNamed.size(), 60u);
    for (const sNamedPicture& named : reading.m_vNamed) {
        if (named.m_bSprite)
            ExpectSprite(named.m_sWhere, named.m_sName);
        else
            ExpectTexture(named.m_sWhere, named.m_sName);
    }
    // An image control without a picture draws a white square, unless its
    // window function gives it one before it is shown.
    // (The task sparks only mark where a task's sparks burst; never shown.)
    static const std::set<std::string> textured = {"messagebox.lua: \"icon\"", "level_achieve.lua: \"image\"",
                                                   "mainExtra.lua: \"logo\"", "level.lua: \"image_task\" .. t"};
    for (const std::string& bare : reading.m_vBare)
        EXPECT_TRUE(textured.count(bare)) << bare << " has no picture";
}

// The portraits of the talks: a level script's talk line names a character,
// whose face is "<character>_face".
TEST_F(DataSpriteNames, EveryTalkingCharacterOfTheLevelScriptsHasAFace) {
    const std::regex talk(R"re(AddTalk2?Message\(\s*\d+\s*,\s*"([A-Za-z0-9_]+)")re");
    int seen = 0;
    for (const char* folder : {"/level", "/extra/level"})
        for (const std::string& path : Files(SourceData() + folder, ".lua")) {
            const std::string text = Read(path);
            for (std::sregex_iterator it(text.begin(), text.end(), talk), end; it != end; ++it, ++seen)
                ExpectSprite(Stem(path), (*it)[1].str() + "_face");
        }
    EXPECT_GT(seen, 50);
}

// The display's gift icon takes the texture "gift_icon<n>" when sticker n
// is found, and "box_icon0" when the rescue dog digs up a find. The
// stickers are the bonus pickups whose kind starts with "sticker": the
// atlases' pictures of them and those the levels place.
TEST_F(DataSpriteNames, TheGiftIconHasAPictureForEveryStickerAndTheDogsFind) {
    std::set<int> numbers;
    const std::regex sticker("sticker\\D?(\\d+)");
    for (const std::string& name : m_Names.m_Sprites) {
        std::smatch m;
        if (std::regex_match(name, m, sticker))
            numbers.insert(std::stoi(m[1]));
    }
    const std::regex placed(R"re(kind="sticker\D?(\d+)")re");
    for (const std::string& path : Files(SourceData() + "/levels", ".txt")) {
        const std::string text = Read(path);
        for (std::sregex_iterator it(text.begin(), text.end(), placed), end; it != end; ++it)
            numbers.insert(std::stoi((*it)[1]));
    }
    ASSERT_FALSE(numbers.empty());
    for (int n : numbers)
        ExpectTexture("gift of sticker " + std::to_string(n), "gift_icon" + std::to_string(n));
    ExpectTexture("gift of the rescue dog", "box_icon0");
    ExpectTexture("gift icon at rest", "hud_gift");
}

} // namespace
