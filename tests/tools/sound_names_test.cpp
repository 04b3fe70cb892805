// Every sound and every music the game asks for is in the data set the build
// makes: the names the code plays (a literal, or a name made by a rule that
// the table below spells out), the music of the level scripts and the
// ambient loop each one picks, and the soundtrack the English texts list
// with the MP3 files its download copies out.
// A call to play a sound that this test cannot read fails it, so that a new
// name cannot slip past.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/startup_fixture.h"

namespace {

namespace fs = std::filesystem;

std::string SourceRoot() { return qim_test::FixturesDir() + "/../.."; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every source file of the game's folders, by its path from the root.
std::map<std::string, std::string> GameSources() {
    std::map<std::string, std::string> files;
    for (const char* folder : {"engine", "app", "scene", "objects", "rules", "screens"})
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() + "/" + folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
                files[fs::relative(entry.path(), SourceRoot()).generic_string()] = ReadText(entry.path());
        }
    return files;
}

std::string Squeeze(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// The first group of every match of a pattern over the sources whose path
// starts with within.
std::vector<std::string> Captures(const std::map<std::string, std::string>& sources, const std::string& within,
                                  const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (const auto& file : sources)
        if (file.first.rfind(within, 0) == 0)
            for (std::sregex_iterator it(file.second.begin(), file.second.end(), re), end; it != end; ++it)
                if (!(*it)[1].str().empty())
                    found.push_back((*it)[1].str());
    return found;
}

struct sLevelScript {
    std::string m_sFile, m_sMusic, m_sWeather;
};

std::string ScriptString(const std::string& text, const std::string& global) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex("(^|\\n)\\s*" + global + "\\s*=\\s*\"([^\"]*)\"")))
        return m[2].str();
    return "";
}

std::vector<sLevelScript> LevelScripts() {
    std::vector<sLevelScript> scripts;
    for (const char* folder : {"data/level", "data/extra/level"}) {
        const fs::path dir = SourceRoot() + "/" + folder;
        if (!fs::exists(dir))
            continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".lua") {
                const std::string text = ReadText(entry.path());
                scripts.push_back({entry.path().filename().string(), ScriptString(text, "ambient_music"),
                                   ScriptString(text, "start_weather")});
            }
    }
    return scripts;
}

// The level's ambient loop as the level screen picks it.
std::string AmbientOf(const std::string& music, const std::string& weather) {
    if (weather == "rain")
        return "ambient_rain";
    if (music.size() >= 2)
        return std::string("ambient") + music[music.size() - 2];
    return "";
}

// The soundtrack's titles in the English texts, up to the "<.>" that ends
// the series.
int SoundtrackCount() {
    const std::string locale = ReadText(SourceRoot() + "/data/conf/locale_en.lua");
    int count = 0;
    for (;; ++count) {
        const std::string key = "setLocale(\"soundtrack" + std::to_string(count) + "\", \"";
        const size_t at = locale.find(key);
        if (at == std::string::npos || locale.compare(at + key.size(), 4, "<.>\"") == 0)
            break;
    }
    return count;
}

struct sAsked {
    std::set<std::string> m_Sounds, m_Music;
    std::vector<std::string> m_vUnread; // calls no rule reads, with where they are
};

sAsked NamesTheGameAsksFor() {
    const std::map<std::string, std::string> sources = GameSources();
    const std::vector<sLevelScript> levels = LevelScripts();
    sAsked asked;

    // Names the code makes at run time, by the argument as written.
    std::map<std::string, std::vector<std::string>> rules;
    auto rule = [&](const std::string& argument, std::vector<std::string> names) { rules[argument] = names; };
    std::vector<std::string> voices = Numbered("cat", 0, 2), joys = Numbered("cat_joy", 0, 2);
    for (const std::string& dog : Numbered("dog", 0, 2))
        voices.push_back(dog);
    for (const std::string& dog : Numbered("dog_joy", 0, 2))
        joys.push_back(dog);
    rule("FormatString(\"%s%i\", species, n)", voices);
    rule("FormatString(\"%s%i\", m_sJoySound, GetMiddleServices()->Random(0, 2))", joys);
    rule("FormatString(\"meteor_fall%i\", GetMiddleServices()->Random(0, 3))", Numbered("meteor_fall", 0, 3));
    rule("FormatString(\"meteor_explosion%i\", GetMiddleServices()->Random(0, 3))", Numbered("meteor_explosion", 0, 3));
    rule("FormatString(\"explosion%i\", GetMiddleServices()->Random(0, 32767) % 3)", Numbered("explosion", 0, 2));
    rule("FormatString(\"medic_out%i\", GetMiddleServices()->Random(0, 32767) % 2)", Numbered("medic_out", 0, 1));
    rule("FormatString(\"firefighter_out%i\", GetMiddleServices()->Random(0, 1))", Numbered("firefighter_out", 0, 1));
    rule("FormatString(\"marauder_out%i\", GetMiddleServices()->Random(0, 32767) % 2)", Numbered("marauder_out", 0, 1));
    std::vector<std::string> cheers = Numbered("man_joy", 0, 1);
    for (const std::string& name : Numbered("woman_joy", 0, 1))
        cheers.push_back(name);
    rule("FormatString(m_bFemaleVoice ? \"woman_joy%i\" : \"man_joy%i\", variant)", cheers);
    rule("\"level_finish_joy\" + std::to_string(GetMiddleServices()->Random(0, 3))",
         Numbered("level_finish_joy", 0, 3));
    // The finish window clamps the stars to 1..3.
    rule("FormatString(\"level_done%i\", show.m_iStarsEarned)", Numbered("level_done", 1, 3));
    rule("FormatString(\"soundtrack%i\", m_iEntryIndex)", Numbered("soundtrack", 0, SoundtrackCount() - 1));
    // Names from the code's own tables, read from where they stand.
    std::vector<std::string> salutes;
    for (const std::string& prefix : Captures(sources, "", "AddFireworks\\([^;]*\"(\\w+)\""))
        for (const std::string& name : Numbered(prefix, 0, 2))
            salutes.push_back(name);
    rule("emitter.m_sSoundPrefix + FormatString(\"%i\", variant)", salutes);
    rule("action.m_sSound", Captures(sources, "objects/", "ANIMATION_\\w+\\s*,\\s*\"(\\w*)\""));
    const std::vector<std::string> starts =
        Captures(sources, "objects/buildings/build.cpp", "\\{\"\\w+\",\\s*RESOURCE_\\w+,\\s*\"\\w+\",\\s*\"(\\w+)\"");
    rule("row->m_sStartSound", starts);
    rule("m_sStartSound", starts);
    rule("GetLooks().m_sFearSound",
         Captures(sources, "objects/", "sHostileLooks\\s+\\w+\\s*=\\s*\\{\"\\w+\",\\s*\"\\w+\",\\s*\"(\\w+)\""));
    rule("kBuildStartSound", Captures(sources, "objects/", "kBuildStartSound\\s*=\\s*\"(\\w+)\""));
    rule("screens/map_wf.cpp|sound", Captures(sources, "screens/map_wf.cpp", "ShowHint\\([^;]*\"(\\w+)\"\\);"));
    // A level without a script plays "music1" and so its ambient loop.
    std::vector<std::string> music = {"music1"}, ambients = {"ambient_rain", AmbientOf("music1", "")};
    for (const sLevelScript& level : levels) {
        music.push_back(level.m_sMusic);
        ambients.push_back(AmbientOf(level.m_sMusic, level.m_sWeather));
    }
    rule("m_Setup.m_sAmbientMusic", music);
    rule("m_Setup.m_sAmbientSoundName", ambients);
    // The map's points play theirs through a function of their own.
    rule("scene/map_point.cpp|name", Captures(sources, "scene/", "\\bPlaySound\\(\\s*\"(\\w+)\"\\s*\\)"));
    for (const auto& entry : rules)
        if (entry.second.empty())
            asked.m_vUnread.push_back("the rule for " + entry.first + " finds no name: has its table moved?");

    // The calls: a sound or music played, a sound made.
    const std::regex call("\\b(PlaySoundOnce|PlaySoundLooped|PlayCtrlSound|PlayMusic|cSound(?:\\s+\\w+)?)\\s*\\(");
    for (const auto& file : sources) {
        // Where the calls are defined rather than made.
        if (file.first.rfind("engine/sound_manager.", 0) == 0 || file.first.rfind("engine/ctrl_feedback.", 0) == 0)
            continue;
        const std::string& text = file.second;
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            size_t at = static_cast<size_t>(it->position() + it->length());
            const size_t open = at;
            for (int depth = 1; at < text.size() && depth > 0; ++at)
                depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
            const std::string argument = Squeeze(text.substr(open, at - open - 1));
            // A declaration, not a call.
            if (argument.find("std::string&") != std::string::npos || argument.find("char*") != std::string::npos ||
                argument.empty())
                continue;
            std::set<std::string>& into = (*it)[1] == "PlayMusic" ? asked.m_Music : asked.m_Sounds;
            std::smatch literal;
            if (std::regex_match(argument, literal, std::regex("\"(\\w+)\""))) {
                into.insert(literal[1].str());
                continue;
            }
            // One of two names.
            if (std::regex_match(argument, literal, std::regex("[\\w.>-]+ \\? \"(\\w+)\" : \"(\\w+)\""))) {
                into.insert(literal[1].str());
                into.insert(literal[2].str());
                continue;
            }
            auto found = rules.find(file.first + "|" + argument);
            if (found == rules.end())
                found = rules.find(argument);
            if (found == rules.end()) {
                const size_t line =
                    static_cast<size_t>(std::count(text.begin(), text.begin() + it->position(), '\n')) + 1;
                asked.m_vUnread.push_back(file.first + ":" + std::to_string(line) + ": no rule for " + argument);
                continue;
            }
            for (const std::string& name : found->second)
                if (!name.empty())
                    into.insert(name);
        }
    }
    return asked;
}

TEST(SoundNames, EverySoundAndMusicTheGameAsksForIsInTheDataSet) {
    const sAsked asked = NamesTheGameAsksFor();
    for (const std::string& unread : asked.m_vUnread)
        ADD_FAILURE() << unread;
    // The test reads what it should: the calls of every kind are there.
    for (const char* name : {"click", "mouse_in", "typing", "alarm", "ambientc", "ambient_rain", "salute_quiet0",
                             "bar_tree", "house_start", "marauder_fear", "build1", "respawn", "soundtrack0"})
        EXPECT_EQ(asked.m_Sounds.count(name), 1u) << name << " is not among the names the test reads";
    EXPECT_EQ(asked.m_Music.count("music0"), 1u);
    EXPECT_GE(SoundtrackCount(), 6) << "the extra content's soundtrack has too few items";

    const std::string data = qim_test::BuiltDataFolder();
    for (const std::string& name : asked.m_Sounds)
        EXPECT_TRUE(fs::exists(data + "/sound/" + name + ".ogg")) << "no sound " << name;
    for (const std::string& name : asked.m_Music)
        EXPECT_TRUE(fs::exists(data + "/music/" + name + ".ogg")) << "no music " << name;
    // The soundtrack's download copies an MP3 of each item.
    for (int i = 0; i < SoundtrackCount(); ++i) {
        const std::string file = ReadText(data + "/extra/music/soundtrack" + std::to_string(i) + ".mp3");
        EXPECT_TRUE(file.size() > 4096 && static_cast<unsigned char>(file[0]) == 0xFF &&
                    (static_cast<unsigned char>(file[1]) & 0xE0) == 0xE0)
            << "no MP3 soundtrack" << i;
    }
    // Loaded from there: the sounds as samples, the music as streams.
    const std::string loading = ReadText(SourceRoot() + "/data/conf/loading_extra.lua");
    EXPECT_NE(loading.find("loadSounds(\"{StaticPath}/sound/\")"), std::string::npos);
    EXPECT_NE(loading.find("loadStreams(data .. \"/music/\")"), std::string::npos);
}

// Every level names its music and the levels use more than one mood.
TEST(SoundNames, TheLevelsNameTheirMusic) {
    std::set<std::string> moods;
    for (const sLevelScript& level : LevelScripts()) {
        EXPECT_FALSE(level.m_sMusic.empty()) << level.m_sFile << " names no ambient_music";
        moods.insert(level.m_sMusic);
    }
    EXPECT_GE(moods.size(), 3u);
}

} // namespace
