// A talk cannot say what its level does not show or allow. Every text a
// level shows (its talks, tutorial steps, guide page, task lines, the hints
// of its objects, the achievements and comics that speak of it) is read
// for the words of the lexicon and for numbers; each must have its fact in
// the level's facts file (data/levels/facts), and each fact must hold in
// the level at the moment the text shows: the opening texts at the opening
// talk, before any order; the tutorial steps when they show and the closing
// talk when it runs, in the level's winning play; a step about the clock
// never in the relax mode, which has none.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/garden.h"
#include "app/middle.h"
#include "app/player.h"
#include "engine/ctrl.h"
#include "engine/text_dictionary.h"
#include "rules/magic_widget.h"
#include "scene/game_object.h"
#include "scene/map_objects.h"
#include "scene/training.h"
#include "screens/main_wf.h"
#include "screens/map_widget.h"
#include "tests/rules/campaign_play.h"
#include "tests/rules/level_pictures.h"
#include "tests/rules/talk_facts.h"
#include "tests/rules/talk_facts_level.h"
#include "tests/support/golden.h"

namespace {

using qim_test::cFactsBook;
using qim_test::cLexicon;
using qim_test::cPictureFeatures;
using qim_test::ReadSource;
using qim_test::sTextFacts;
using qim_test::sTextMoment;

const char* const kFactsFolder = "data/levels/facts";
const int kFrameMs = 34;

// Levels whose facts files are still drafts, not yet read against the level
// in play: their texts are not checked until they are.
const std::set<std::string> kDraftLevels = {
    "611", "612", "613", "614", "618", "620", "621", "622", "623", "625", "626", "627", "628", "629", "630", "631",
    "632", "633", "634", "635", "637", "638", "639", "640", "641", "642", "643", "644", "645", "646", "651",
    "652", "653", "657", "658", "659", "660", "661", "663", "665", "666", "667", "669"
};

// The lexicon and every facts file of the source tree, read once.
struct sFactsData {
    cLexicon m_Lexicon;
    cFactsBook m_Book;
    std::vector<std::string> m_vFaults;
};

const sFactsData& FactsData() {
    static const sFactsData data = [] {
        sFactsData d;
        std::string error;
        if (!d.m_Lexicon.Parse(ReadSource(std::string(kFactsFolder) + "/lexicon.txt"), error))
            d.m_vFaults.push_back(error);
        const std::filesystem::path folder =
            std::filesystem::path(qim_test::FixturesDir()) / ".." / ".." / kFactsFolder;
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".txt" && entry.path().filename() != "lexicon.txt")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        if (names.empty())
            d.m_vFaults.push_back("no facts files in " + folder.string());
        for (const std::string& name : names)
            if (!d.m_Book.ParseFile(name, ReadSource(std::string(kFactsFolder) + "/" + name), error))
                d.m_vFaults.push_back(error);
        return d;
    }();
    return data;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "\n  " + line;
    return all;
}

std::string Dictionary(const std::string& key) {
    if (!qim::g_pTextDictionary)
        return "";
    const auto it = qim::g_pTextDictionary->find(key);
    return it == qim::g_pTextDictionary->end() ? "" : it->second;
}


// One text of a level, where it comes from and what it says.
struct sShownText {
    std::string m_sKey;
    std::string m_sText;
    std::string m_sSpeaker;
    bool m_bTalk = false;
    bool m_bComic = false;
    bool m_bAchievement = false;
    bool m_bTutorialWithTarget = false;
    cObject* m_pHinted = nullptr;
};

sShownText Said(const std::string& key, const std::string& text) {
    sShownText shown;
    shown.m_sKey = key;
    shown.m_sText = text;
    return shown;
}

class TalkFacts : public qim_test::cCampaignPlay {
protected:
    void SetUp() override {
        qim_test::cCampaignPlay::SetUp();
        ASSERT_TRUE(FactsData().m_vFaults.empty()) << Joined(FactsData().m_vFaults);
        std::string error;
        ASSERT_TRUE(m_Features.Read(error)) << error;
    }

    const cLexicon& Lexicon() const { return FactsData().m_Lexicon; }
    const cFactsBook& Book() const { return FactsData().m_Book; }

    // The faults of a text, its mentions and (at a moment) its facts, each
    // line under the level and the key.
    void Check(const std::string& level, const sShownText& text, const sTextMoment* moment) {
        const sTextFacts* facts = Book().Find(text.m_sKey, level);
        const std::string head = level + " " + text.m_sKey + ": ";
        for (const std::string& fault : CheckMentions(text.m_sText, facts, Lexicon(), text.m_bTutorialWithTarget)) {
            std::string line = head + fault;
            // A number without its fact: where the level has that value.
            const size_t quote = fault.find('"');
            if (moment && fault.find("(a number)") != std::string::npos && quote != std::string::npos) {
                for (const qim_test::sMention& m : Lexicon().Scan(text.m_sText))
                    if (m.m_bNumber && fault.compare(quote + 1, m.m_sWords.size() + 1, m.m_sWords + "\"") == 0) {
                        const std::vector<std::string> sources =
                            qim_test::NumberSources(*moment->m_pLevel, m.m_iValue, m_vStartStock, Lexicon());
                        line += " [" + std::to_string(m.m_iValue) + ":";
                        for (const std::string& source : sources)
                            line += " " + source + ";";
                        line += "]";
                        break;
                    }
            }
            m_vFaults.push_back(line);
        }
        if (!facts || !moment)
            return;
        for (const std::string& fault : CheckFactsNow(*facts, Lexicon(), *moment, m_Features))
            m_vFaults.push_back(head + fault);
    }

    sTextMoment MomentOf(cMagicWidget& level, const sShownText& text) const {
        sTextMoment moment;
        moment.m_pLevel = &level;
        moment.m_sKey = text.m_sKey;
        moment.m_sSpeaker = text.m_sSpeaker;
        moment.m_bTalk = text.m_bTalk;
        moment.m_bComic = text.m_bComic;
        moment.m_bAchievement = text.m_bAchievement;
        moment.m_pHinted = text.m_pHinted;
        moment.m_vStartStock = m_vStartStock;
        return moment;
    }

    static std::vector<sShownText> TalkTexts(const cMagicWidget& level, int list) {
        std::vector<sShownText> texts;
        for (const TalkLine& line : level.GetTalkLines(list)) {
            sShownText text;
            text.m_sKey = line.m_sText;
            text.m_sText = Dictionary(line.m_sText);
            text.m_sSpeaker = line.m_sFace.substr(0, line.m_sFace.rfind("_face"));
            text.m_bTalk = true;
            texts.push_back(text);
        }
        return texts;
    }

    // What shows with the level's start: its guide page, its task lines, the
    // hints of its objects, the achievements and comics that speak of it.
    std::vector<sShownText> StartTexts(cMagicWidget& level) const {
        const std::string name = level.GetLevelName();
        std::vector<sShownText> texts;
        sShownText guide;
        guide.m_sKey = "lvldesc" + name;
        guide.m_sText = ReadSource("data/extra/texture/guide/en/lvldesc" + name + ".txt");
        texts.push_back(guide);
        std::set<std::string> keys;
        for (const LevelTask& task : level.GetTasks())
            for (const std::string& key : {task.m_sName, task.m_sName + "_done"})
                if (!Dictionary(key).empty() && keys.insert(key).second)
                    texts.push_back(Said(key, Dictionary(key)));
        for (const sTextFacts* facts : Book().NamingLevel(name))
            if (!facts->m_bAtEnd && keys.insert(facts->m_sKey).second) {
                sShownText text = Said(facts->m_sKey, Dictionary(facts->m_sKey));
                text.m_bComic = facts->m_sKey.compare(0, 7, "Comics_") == 0;
                text.m_bAchievement = facts->m_sKey.compare(0, 8, "achieve_") == 0;
                texts.push_back(text);
            }
        // An object's hint, by the key whose text is its first line.
        for (int layer = 0; layer < 10; ++layer)
            for (cObject* object : level.GetLayer(layer)) {
                auto* game = dynamic_cast<cGameObject*>(object);
                // A hint shows where the pointer rests on the thing: what
                // draws nothing has no hint to show.
                if (!game || !qim_test::IsDrawn(level, object))
                    continue;
                const std::string hint = game->GetHintText();
                const std::string first = hint.substr(0, hint.find('\n'));
                if (first.empty())
                    continue;
                std::string key;
                for (const auto& entry : *qim::g_pTextDictionary)
                    if (entry.second == first && (key.empty() || Book().Find(entry.first, name)))
                        key = entry.first;
                if (key.empty())
                    continue;
                sShownText text = Said(key, first);
                text.m_pHinted = object;
                texts.push_back(text);
            }
        return texts;
    }

    // The level loaded from its map's list and in play, its opening talk
    // begun: the talk, and everything that shows with the start, checked.
    void CheckOpening(int index) {
        Garden().SetCurLevel(index);
        Garden().SwitchWidget("level", "map");
        cMagicWidget* level = GetMagicWidget();
        for (int i = 0; i < 600 && !(level && level->GetMode() == WIDGET_MODE_PLAY); ++i) {
            Frame(kFrameMs);
            level = GetMagicWidget();
        }
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->GetMode(), WIDGET_MODE_PLAY) << index;
        Frames(2, kFrameMs);
        const std::string name = level->GetLevelName();
        m_vStartStock = level->GetResources().m_vAmounts;
        if (!level->GetTalkLines(0).empty()) {
            EXPECT_TRUE(level->IsTalkRunning()) << name << ": the opening talk runs";
        }
        std::vector<sShownText> texts = TalkTexts(*level, 0);
        for (const sShownText& text : StartTexts(*level))
            texts.push_back(text);
        for (const sShownText& text : texts) {
            const sTextMoment moment = MomentOf(*level, text);
            Check(name, text, &moment);
        }
        // The texts that show later have their words checked here, their
        // facts in the plays.
        for (const sShownText& text : TalkTexts(*level, 1))
            Check(name, text, nullptr);
        for (const TrainingStep& step : level->GetTraining().GetSteps()) {
            sShownText text = Said(step.m_sTextKey, Dictionary(step.m_sTextKey));
            text.m_bTutorialWithTarget = step.m_pTargetControl || step.m_fnTargetFinder || step.m_pTargetObject;
            Check(name, text, nullptr);
        }
        Garden().SwitchWidget("map", "level");
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(3, kFrameMs);
    }

    void CheckOpenings(int from, int to) {
        m_Host.SetScreen(342, 192);
        StartToMenu();
        StartGameInMode(0);
        ASSERT_TRUE(RunUntilFocused("map", 100));
        Frames(10, kFrameMs);
        for (int index : qim_test::SourceLevelIndices())
            if (index >= from && index <= to && !kDraftLevels.count(std::to_string(600 + index))) {
                ASSERT_NO_FATAL_FAILURE(CheckOpening(index));
            }
        EXPECT_TRUE(m_vFaults.empty()) << m_vFaults.size() << " faults:" << Joined(m_vFaults);
    }

    // One frame of a watched play: the stock before the first order, each
    // tutorial step the first time it shows, the closing talk when it runs.
    void Watch() {
        cMagicWidget* level = GetMagicWidget();
        if (!level || level->GetMode() != WIDGET_MODE_PLAY)
            return;
        const std::string name = level->GetLevelName();
        if (m_vStartStock.empty()) {
            m_vStartStock = level->GetResources().m_vAmounts;
            if (m_bRelax && !level->IsRelaxMode())
                m_vFaults.push_back(name + " is not played in relax mode");
        }
        if (level->IsTalkRunning() && level->GetTalkSelector() == 1 && !m_bClosingSeen) {
            m_bClosingSeen = true;
            for (const sShownText& text : TalkTexts(*level, 1)) {
                const sTextMoment moment = MomentOf(*level, text);
                Check(name, text, &moment);
            }
        }
        const TrainingStep* step = level->GetTraining().GetCurrent();
        if (step && step->m_iState == TrainingStep::SHOWN && level->IsRelaxMode() && step->m_pTargetControl &&
            step->m_pTargetControl->GetName() == "time" && m_ShownSteps.insert(step->m_sTextKey).second)
            m_vFaults.push_back(name + " " + step->m_sTextKey + ": points at the clock, which relax mode hides");
        if (step && step->m_iState == TrainingStep::SHOWN && m_ShownSteps.insert(step->m_sTextKey).second) {
            sShownText text = Said(step->m_sTextKey, Dictionary(step->m_sTextKey));
            text.m_bTutorialWithTarget = step->m_pTargetControl || step->m_pTargetObject;
            sTextMoment moment = MomentOf(*level, text);
            moment.m_pStep = step;
            Check(name, text, &moment);
        }
    }

    // The level's winning play from its map, watched; the texts of its end
    // checked once it is won.
    void PlayWatched(const qim_test::sPictureLevel& entry, bool last) {
        // The levels between the ones played count as done: their point opens.
        const cMapPoint* point = static_cast<cMapPoint*>(g_pMapWidget->FindPoint(entry.m_sName));
        if (point && point->GetState() == cMapPoint::MAP_POINT_LOCKED) {
            const bool extra = entry.m_sName >= "650";
            GetProfileValue(extra ? "extra_max_level" : "max_level").SetString(entry.m_sName);
            GetProfileValue(extra ? "extra_cur_level" : "cur_level").SetString(entry.m_sName);
            // The map reads the progress when it is entered.
            Garden().SwitchWidget("menu", "map");
            ASSERT_TRUE(RunUntilFocused("menu", 100));
            Garden().SwitchWidget("map", "menu");
            ASSERT_NO_FATAL_FAILURE(WaitForMap());
        }
        ASSERT_NO_FATAL_FAILURE(OpenOnMap(entry.m_sName));
        m_vStartStock.clear();
        m_ShownSteps.clear();
        m_bClosingSeen = false;
        qim_test::cScriptedPlayer player(m_Host, [this] {
            Frame(kFrameMs);
            Watch();
        });
        const qim_test::sPlayResult result = player.Play(entry.m_vClicks, kMaxPlayFrames);
        ASSERT_TRUE(result.m_bEnded && !result.m_bFailed) << entry.m_sName << " is won by its play";
        if (cMagicWidget* level = GetMagicWidget())
            for (const sTextFacts& facts : Book().GetAll())
                if (facts.m_bAtEnd &&
                    std::find(facts.m_vLevels.begin(), facts.m_vLevels.end(), entry.m_sName) != facts.m_vLevels.end()) {
                    sShownText text = Said(facts.m_sKey, Dictionary(facts.m_sKey));
                    text.m_bComic = facts.m_sKey.compare(0, 7, "Comics_") == 0;
                    text.m_bAchievement = facts.m_sKey.compare(0, 8, "achieve_") == 0;
                    const sTextMoment moment = MomentOf(*level, text);
                    Check(entry.m_sName, text, &moment);
                }
        if (!last) {
            ASSERT_NO_FATAL_FAILURE(LeaveFinish());
        }
    }

    // The levels from..to that show tutorial steps, a closing talk or texts
    // of their end, each played to its win.
    void PlayWatched(const std::string& from, const std::string& to) {
        std::vector<qim_test::sPictureLevel> levels;
        for (const qim_test::sPictureLevel& level : qim_test::PictureLevels()) {
            if (level.m_sName < from || level.m_sName > to || kDraftLevels.count(level.m_sName))
                continue;
            const std::string script = ReadSource("data/level/level" + level.m_sName + ".lua");
            bool atEnd = false;
            for (const sTextFacts& facts : Book().GetAll())
                atEnd = atEnd || (facts.m_bAtEnd && std::find(facts.m_vLevels.begin(), facts.m_vLevels.end(),
                                                              level.m_sName) != facts.m_vLevels.end());
            if (atEnd || script.find("\nTrainingNode") != std::string::npos ||
                script.find("\nAddTalk2Message") != std::string::npos)
                levels.push_back(level);
        }
        if (levels.empty())
            GTEST_SKIP() << "no level from " << from << " to " << to << " shows a text in play";
        m_Host.SetScreen(342, 192);
        m_Host.SetCursorClientPos(171, 185);
        ASSERT_NO_FATAL_FAILURE(StartOnMapOf(levels.front().m_sName));
        for (const qim_test::sPictureLevel& level : levels) {
            SCOPED_TRACE(level.m_sName);
            ASSERT_NO_FATAL_FAILURE(PlayWatched(level, &level == &levels.back()));
        }
        EXPECT_TRUE(m_vFaults.empty()) << m_vFaults.size() << " faults:" << Joined(m_vFaults);
    }

    static constexpr int kMaxPlayFrames = 30 * 240;

    cPictureFeatures m_Features;
    std::vector<std::string> m_vFaults;
    std::vector<int> m_vStartStock;
    std::set<std::string> m_ShownSteps;
    bool m_bClosingSeen = false;
    bool m_bRelax = false;
};

// Relax mode has no clock: the levels whose steps speak of it, played in
// that mode, show no step about it, and every step that shows holds.
TEST_F(TalkFacts, InRelaxModeNoStepSpeaksOfTheHiddenClock) {
    m_Host.SetScreen(342, 192);
    m_Host.SetCursorClientPos(171, 185);
    StartToMenu();
    StartGameInMode(2);
    ASSERT_NO_FATAL_FAILURE(WaitForMap());
    m_bRelax = true;
    std::vector<qim_test::sPictureLevel> levels;
    for (const qim_test::sPictureLevel& level : qim_test::PictureLevels())
        if (level.m_sName == "600" || level.m_sName == "603")
            levels.push_back(level);
    ASSERT_EQ(levels.size(), 2u);
    for (const qim_test::sPictureLevel& level : levels) {
        SCOPED_TRACE(level.m_sName);
        ASSERT_NO_FATAL_FAILURE(PlayWatched(level, &level == &levels.back()));
    }
    EXPECT_TRUE(m_vFaults.empty()) << m_vFaults.size() << " faults:" << Joined(m_vFaults);
}

// The files read, and every fact's concept is one of the lexicon's, a
// number or a level's name; a shared text names levels that exist.
TEST_F(TalkFacts, TheLexiconAndTheFactsFilesRead) {
    ASSERT_FALSE(Lexicon().GetConcepts().empty());
    std::vector<std::string> faults;
    for (const sTextFacts& text : Book().GetAll()) {
        for (const std::string& level : text.m_vLevels)
            if (level < "600" || level > "669")
                faults.push_back(text.m_sWhere + ": no level " + level);
        for (const qim_test::sFact& fact : text.m_vFacts) {
            const std::string& c = fact.m_sConcept;
            const bool number = !c.empty() && c.find_first_not_of("0123456789") == std::string::npos;
            const bool level = c.compare(0, 6, "level ") == 0 || c.compare(0, 6, "extra ") == 0;
            if (!c.empty() && !number && !level && !Lexicon().Find(c))
                faults.push_back(fact.m_sWhere + ": no concept \"" + c + "\" in the lexicon");
        }
    }
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// The achievements name levels as the player sees them on the maps, "Level
// 11" or "Extra 12", never by the number of their files, and only levels
// that exist.
TEST_F(TalkFacts, AchievementsNameLevelsAsThePlayerSeesThem) {
    StartToMenu();
    int named = 0;
    for (const auto& entry : *qim::g_pTextDictionary) {
        if (entry.first.compare(0, 8, "achieve_") != 0)
            continue;
        const std::string& text = entry.second;
        for (size_t i = text.find_first_of("0123456789"); i != std::string::npos;
             i = text.find_first_of("0123456789", text.find_first_not_of("0123456789", i))) {
            const size_t end = text.find_first_not_of("0123456789", i);
            const int number = std::stoi(text.substr(i, end - i));
            if (number >= 600 && number <= 669)
                m_vFaults.push_back(entry.first + ": names the file number " + std::to_string(number));
            if (end == std::string::npos)
                break;
        }
        for (const qim_test::sMention& m : Lexicon().Scan(text)) {
            const bool main = m.m_sConcept.compare(0, 6, "level ") == 0;
            const bool extra = m.m_sConcept.compare(0, 6, "extra ") == 0;
            if (!main && !extra)
                continue;
            ++named;
            if (m.m_iValue < 1 || m.m_iValue > (main ? 50 : 20))
                m_vFaults.push_back(entry.first + ": names \"" + m.m_sWords + "\", which no map shows");
        }
    }
    EXPECT_GT(named, 0) << "no achievement names a level";
    EXPECT_TRUE(m_vFaults.empty()) << Joined(m_vFaults);
}

// At the opening talk, before any order: the talk, the guide page, the task
// lines, the objects' hints, the achievements and comics of the level.
TEST_F(TalkFacts, TheOpeningTextsOf600To619HoldAtTheOpeningTalk) { CheckOpenings(0, 19); }
TEST_F(TalkFacts, TheOpeningTextsOf620To639HoldAtTheOpeningTalk) { CheckOpenings(20, 39); }
TEST_F(TalkFacts, TheOpeningTextsOf640To659HoldAtTheOpeningTalk) { CheckOpenings(40, 59); }
TEST_F(TalkFacts, TheOpeningTextsOf660To669HoldAtTheOpeningTalk) { CheckOpenings(60, 69); }

// In the winning plays: each tutorial step when it shows, the closing talk
// when it runs, the texts of the end once the level is won.
TEST_F(TalkFacts, TheStepsAndClosingTalksOf600To609HoldWhenTheyShow) { PlayWatched("600", "609"); }
TEST_F(TalkFacts, TheStepsAndClosingTalksOf610To619HoldWhenTheyShow) { PlayWatched("610", "619"); }
TEST_F(TalkFacts, TheStepsAndClosingTalksOf620To629HoldWhenTheyShow) { PlayWatched("620", "629"); }
TEST_F(TalkFacts, TheStepsAndClosingTalksOf630To639HoldWhenTheyShow) { PlayWatched("630", "639"); }
TEST_F(TalkFacts, TheStepsAndClosingTalksOf640To649HoldWhenTheyShow) { PlayWatched("640", "649"); }
TEST_F(TalkFacts, TheStepsAndClosingTalksOf650To669HoldWhenTheyShow) { PlayWatched("650", "669"); }

} // namespace
