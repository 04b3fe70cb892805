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
#include <cctype>
#include <map>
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

// A reader of script text from a position: each step moves on over what it
// expects, or fails. (The standard regex library is not used here: under the
// sanitizers this compiler warns inside it, and the build stops.)
class cScan {
public:
    cScan(const std::string& text, size_t at) : m_Text(text), m_At(at) {}
    size_t At() const { return m_At; }
    bool AtEnd() const { return m_At >= m_Text.size(); }
    // Blanks: any number, or at least one.
    bool Blanks(bool one = false) {
        const size_t from = m_At;
        while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At])))
            ++m_At;
        return !one || m_At > from;
    }
    bool Literal(const std::string& literal) {
        if (m_Text.compare(m_At, literal.size(), literal) != 0)
            return false;
        m_At += literal.size();
        return true;
    }
    // Letters, digits and '_' (at least one): a Lua name, or a number
    // with digitsOnly.
    bool Word(std::string* out = nullptr, bool digitsOnly = false) {
        const size_t from = m_At;
        while (m_At < m_Text.size() && (digitsOnly ? IsDigit(m_Text[m_At]) : IsWordChar(m_Text[m_At])))
            ++m_At;
        if (out)
            *out = m_Text.substr(from, m_At - from);
        return m_At > from;
    }
    // A string literal of name characters: "gui_lock"; an empty one only
    // when allowed.
    bool Quoted(std::string* out, bool allowEmpty = false) {
        const size_t from = m_At;
        std::string name;
        if (Literal("\"") && (Word(&name) || allowEmpty) && Literal("\"")) {
            if (out)
                *out = name;
            return true;
        }
        m_At = from;
        return false;
    }
    // Everything up to the closing character, which is passed over.
    bool Until(char close, std::string* out) {
        const size_t end = m_Text.find(close, m_At);
        if (end == std::string::npos)
            return false;
        if (out)
            *out = m_Text.substr(m_At, end - m_At);
        m_At = end + 1;
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

private:
    const std::string& m_Text;
    size_t m_At;
};

// Where each occurrence of the literal starts, in order.
std::vector<size_t> Occurrences(const std::string& text, const std::string& literal) {
    std::vector<size_t> at;
    for (size_t i = text.find(literal); i != std::string::npos; i = text.find(literal, i + 1))
        at.push_back(i);
    return at;
}

// The names in quotes in a list's text: { "a", "b" }.
std::vector<std::string> QuotedNames(const std::string& items) {
    std::vector<std::string> names;
    for (size_t at : Occurrences(items, "\"")) {
        cScan scan(items, at);
        std::string name;
        if (scan.Quoted(&name))
            names.push_back(name);
    }
    return names;
}

// The values a loop variable takes at pos: the innermost numeric loop or
// list loop over a literal list before it that names the variable.
std::vector<std::string> LoopValues(const std::string& text, size_t pos, const std::string& var) {
    const std::string before = text.substr(0, pos);
    std::vector<std::string> values;
    size_t best = std::string::npos;
    // for v = 1, 4 do
    for (size_t at : Occurrences(before, "for")) {
        cScan scan(before, at + 3);
        std::string first, last;
        if (scan.Blanks(true) && scan.Literal(var) && scan.Blanks() && scan.Literal("=") && scan.Blanks() &&
            scan.Word(&first, true) && scan.Blanks() && scan.Literal(",") && scan.Blanks() &&
            scan.Word(&last, true) && scan.Blanks(true) && scan.Literal("do")) {
            best = at;
            values.clear();
            for (int v = std::stoi(first); v <= std::stoi(last); ++v)
                values.push_back(std::to_string(v));
        }
    }
    // for _, v in ipairs(list) with "local list = { ... }", or the list
    // written in the loop itself.
    for (size_t at : Occurrences(before, "for")) {
        if (best != std::string::npos && at < best)
            continue;
        cScan scan(before, at + 3);
        std::string items;
        if (!(scan.Blanks(true) && scan.Word() && scan.Blanks() && scan.Literal(",") && scan.Blanks() &&
              scan.Literal(var) && scan.Blanks(true) && scan.Literal("in") && scan.Blanks(true) &&
              scan.Literal("ipairs(") && scan.Blanks()))
            continue;
        const bool written = scan.Literal("{");
        if (written ? !scan.Until('}', &items) : !scan.Word(&items))
            continue;
        if (!(scan.Blanks() && scan.Literal(")")))
            continue;
        if (!written) {
            // The list's own line: local list = { ... }.
            bool found = false;
            for (size_t local : Occurrences(before, "local")) {
                cScan table(before, local + 5);
                std::string listed;
                if (table.Blanks(true) && table.Literal(items) && table.Blanks() && table.Literal("=") &&
                    table.Blanks() && table.Literal("{") && table.Until('}', &listed)) {
                    items = listed;
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
        }
        values = QuotedNames(items);
    }
    return values;
}

// What an argument names: a literal, the GUI's texture, or a literal joined
// to a loop variable (and a literal after it). known is false for anything
// else (a parameter, a sum), which the reader cannot follow.
std::vector<std::string> Evaluate(const std::string& text, size_t pos, const std::string& arg, bool& known) {
    known = true;
    std::string head;
    {
        cScan scan(arg, 0);
        if (scan.Quoted(&head, true) && scan.AtEnd())
            return {head};
    }
    if (arg == "ui.T")
        return {"gui_system"};
    // "shop_item" .. i, or "shop_item" .. i .. "_on"
    cScan scan(arg, 0);
    std::string var, tail;
    if (scan.Quoted(&head) && scan.Blanks() && scan.Literal("..") && scan.Blanks() && scan.Word(&var) &&
        !cScan::IsDigit(var[0])) {
        cScan rest(arg, scan.At());
        const bool whole = scan.AtEnd() || (rest.Blanks() && rest.Literal("..") && rest.Blanks() &&
                                            rest.Quoted(&tail, true) && rest.AtEnd());
        if (whole) {
            std::vector<std::string> names;
            for (const std::string& v : LoopValues(text, pos, var))
                names.push_back(head + v + tail);
            known = !names.empty();
            return names;
        }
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
    std::vector<std::pair<size_t, size_t>> bodies;
    for (size_t at : Occurrences(text, "local")) {
        cScan scan(text, at + 5);
        std::string name, list;
        if (!(scan.Blanks(true) && scan.Literal("function") && scan.Blanks(true) && scan.Word(&name) &&
              scan.Blanks() && scan.Literal("(") && scan.Until(')', &list)))
            continue;
        std::vector<std::string> params = Arguments("(" + list + ")", 0);
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i] == "texture") {
                calls[name] = {static_cast<int>(i), false, true};
                // Its body passes the parameter on: read at its callers.
                bodies.push_back({at, text.find("\nend", at)});
            }
    }
    for (const auto& call : calls) {
        for (size_t start : Occurrences(text, call.first)) {
            // The name whole, not the end of a longer one.
            if (start > 0 && (cScan::IsWordChar(text[start - 1]) || text[start - 1] == '.'))
                continue;
            cScan scan(text, start + call.first.size());
            if (!(scan.Blanks() && scan.Literal("(")))
                continue;
            const size_t at = scan.At() - 1;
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

// "sticker", then one character that is no digit or none, then the number
// (its digits into digits): where it ends, or npos.
size_t StickerNumber(const std::string& text, size_t at, std::string& digits) {
    cScan scan(text, at);
    if (!scan.Literal("sticker") || scan.AtEnd())
        return std::string::npos;
    if (!cScan::IsDigit(text[scan.At()]))
        scan.Literal(text.substr(scan.At(), 1));
    return scan.Word(&digits, true) ? scan.At() : std::string::npos;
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
    int seen = 0;
    for (const char* folder : {"/level", "/extra/level"})
        for (const std::string& path : Files(SourceData() + folder, ".lua")) {
            const std::string text = Read(path);
            // AddTalkMessage(0, "rita", ...) or AddTalk2Message(...)
            for (size_t at : Occurrences(text, "AddTalk")) {
                cScan scan(text, at + 7);
                std::string character;
                scan.Literal("2");
                if (scan.Literal("Message(") && scan.Blanks() && scan.Word(nullptr, true) && scan.Blanks() &&
                    scan.Literal(",") && scan.Blanks() && scan.Quoted(&character)) {
                    ExpectSprite(Stem(path), character + "_face");
                    ++seen;
                }
            }
        }
    EXPECT_GT(seen, 50);
}

// The display's gift icon takes the texture "gift_icon<n>" when sticker n
// is found, and "box_icon0" when the rescue dog digs up a find. The
// stickers are the bonus pickups whose kind starts with "sticker": the
// atlases' pictures of them and those the levels place.
TEST_F(DataSpriteNames, TheGiftIconHasAPictureForEveryStickerAndTheDogsFind) {
    std::set<int> numbers;
    for (const std::string& name : m_Names.m_Sprites) {
        std::string digits;
        if (StickerNumber(name, 0, digits) == name.size())
            numbers.insert(std::stoi(digits));
    }
    for (const std::string& path : Files(SourceData() + "/levels", ".txt")) {
        const std::string text = Read(path);
        for (size_t at : Occurrences(text, "kind=\"")) {
            std::string digits;
            const size_t end = StickerNumber(text, at + 6, digits);
            if (end != std::string::npos && end < text.size() && text[end] == '"')
                numbers.insert(std::stoi(digits));
        }
    }
    ASSERT_FALSE(numbers.empty());
    for (int n : numbers)
        ExpectTexture("gift of sticker " + std::to_string(n), "gift_icon" + std::to_string(n));
    ExpectTexture("gift of the rescue dog", "box_icon0");
    ExpectTexture("gift icon at rest", "hud_gift");
}

} // namespace
