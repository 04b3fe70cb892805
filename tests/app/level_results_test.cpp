// Level results in the active player's document, the locks of the level map
// and the current level of each level set.

#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/level_results.h"
#include "app/player.h"
#include "players_fixture.h"

namespace {

using qim_test::cPlayersFixture;

// Runs the result, lock and current level functions against one logged-on player, so each test
// reads back what they wrote from a single document.
class LevelResultsTest : public cPlayersFixture {
protected:
    // The base set-up goes first, since Middle() is used right after it. The logon gives Data()
    // and GetProfileValue() an active player to work on.
    void SetUp() override {
        cPlayersFixture::SetUp();
        Middle().LogonPlayer("");
    }
    // Level buffers that hold just a version and a name, as level files start.
    void NameLevels() {
        // Buffer i gets the name 600 + i, so index 12 is level "612" and index 69 is level "669".
        // The tests rely on this fixed distance between index and name.
        for (int i = 0; i < Middle().GetLevelBufferCount(); ++i) {
            qim::cByteStream* buffer = Middle().GetLevelBuffer(i);
            // Whatever the buffer held is dropped first, so the version is the first value a
            // reader meets and the name the second.
            buffer->Clear();
            buffer->WriteInt(301);
            buffer->WriteString(std::to_string(600 + i));
            buffer->WriteInt(0);
            buffer->WriteInt(0);
        }
    }
};

// Each row holds the three inputs of one play and then everything the document should hold after
// it. The steps build on each other: a row is only right if the rows before it have run, so rows
// can't be reordered or removed alone.
TEST_F(LevelResultsTest, ResultSequences) {
    struct sStep {
        float time;
        uint32_t score;
        uint32_t stars;
        // After the step:
        float lastTime, bestTime;
        // The last score is overwritten, the best score only rises and the total adds up every
        // play: 1200 + 800 + 1500 + 1400 = 4900. The level's stars are its best so far, not those
        // of the last play.
        uint32_t lastScore, bestScore, totalScore, levelStars;
        // Stars gained over the level's earlier best. Three stars after a best of two give 1, and
        // one star after a best of two gives 0, not -1.
        int32_t gain;
        uint32_t totalStars, gold;
    };
    struct sSequence {
        const char* what;
        const char* level;
        std::vector<sStep> steps;
    };
    const sSequence sequences[] = {
        {"first result, worse replay, better one, stars not improved",
         "612",
         {
             {95.5f, 1200, 2, 95.5f, 95.5f, 1200, 1200, 1200, 2, 2, 2, 200},
             {120.0f, 800, 1, 120.0f, 95.5f, 800, 1200, 2000, 2, 0, 2, 200},
             {80.0f, 1500, 3, 80.0f, 80.0f, 1500, 1500, 3500, 3, 1, 3, 300},
             {70.0f, 1400, 3, 70.0f, 70.0f, 1400, 1500, 4900, 3, 0, 3, 300},
         }},
        {"a time of 0 is no best time",
         "613",
         {
             {0.0f, 0, 0, 0.0f, 0.0f, 0, 0, 0, 0, 0, 3, 300},
             {50.0f, 300, 1, 50.0f, 50.0f, 300, 300, 300, 1, 1, 4, 400},
             {0.0f, 100, 1, 0.0f, 50.0f, 100, 300, 400, 1, 0, 4, 400},
         }},
    };
    // Both sequences use the same player, so total stars and gold carry over. Level "613"
    // therefore starts from 3 stars and 300 gold, and its first star makes them 4 and 400.
    for (const sSequence& sequence : sequences) {
        for (size_t i = 0; i < sequence.steps.size(); ++i) {
            SCOPED_TRACE(std::string(sequence.what) + ", step " + std::to_string(i + 1));
            const sStep& s = sequence.steps[i];
            const std::string name = sequence.level;
            SetLevelTime(name, s.time);
            SetLevelScore(name, s.score);
            // The star call sets m_iStarGain, which the gold line then reads, so it has to come
            // before the payment. The cast there needs a gain of zero or more, as a negative one
            // would turn into a huge unsigned amount.
            SetLevelStars(name, s.stars);
            // The level screen pays 100 gold per star gained.
            AddGold(100 * static_cast<uint32_t>(Middle().m_iStarGain));
            EXPECT_EQ(GetProfileValue("levels", name, "last_time").AsFloat(), s.lastTime);
            // Best time and best score are kept apart. In the fourth step 70 seconds becomes the
            // best time while 1400 points leave the best score at 1500.
            EXPECT_EQ(GetProfileValue("levels", name, "best_time").AsFloat(), s.bestTime);
            EXPECT_EQ(GetProfileValue("levels", name, "last_score").AsUInt(), s.lastScore);
            EXPECT_EQ(GetProfileValue("levels", name, "best_score").AsUInt(), s.bestScore);
            EXPECT_EQ(GetProfileValue("levels", name, "total_score").AsUInt(), s.totalScore);
            EXPECT_EQ(GetProfileValue("levels", name, "stars").AsUInt(), s.levelStars);
            EXPECT_EQ(Middle().m_iStarGain, s.gain);
            EXPECT_EQ(GetProfileValue("total_stars").AsUInt(), s.totalStars);
            EXPECT_EQ(GetProfileValue("gold").AsUInt(), s.gold);
        }
    }
    // The kinds the document stores.
    EXPECT_TRUE(Data()["levels"]["612"]["last_time"].isDouble());
    EXPECT_EQ(Data()["levels"]["612"]["best_score"].type(), Json::uintValue);
}

// Covers the two edges of the sums: a total that would pass the 32-bit limit, and stored values
// that are no valid counts.
TEST_F(LevelResultsTest, SumsStopAtTheTopAndOddStoredValuesReadAsNone) {
    Data()["gold"] = Json::UInt(4294967000u);
    // Only 295 are left below 4294967295, so adding 1000 must stop at that limit. A plain unsigned
    // sum would wrap round to 704.
    AddGold(1000);
    EXPECT_EQ(GetProfileValue("gold").AsUInt(), 4294967295u);
    // A hand-edited file: texts and negative numbers where counts belong.
    Data()["levels"]["620"]["stars"] = "three";
    Data()["levels"]["620"]["best_time"] = "fast";
    Data()["levels"]["620"]["best_score"] = -5;
    Data()["total_stars"] = -2;
    // With a best time that is a text and a best score of -5, the first real result has nothing to
    // beat and is stored as the best.
    SetLevelTime("620", 30.0f);
    SetLevelScore("620", 10);
    SetLevelStars("620", 2);
    EXPECT_EQ(GetProfileValue("levels", "620", "best_time").AsFloat(), 30.0f);
    EXPECT_EQ(GetProfileValue("levels", "620", "best_score").AsUInt(), 10u);
    EXPECT_EQ(GetProfileValue("levels", "620", "stars").AsUInt(), 2u);
    // The stored -2 counts as 0, so two new stars make 2 and not 0.
    EXPECT_EQ(GetProfileValue("total_stars").AsUInt(), 2u);
    EXPECT_EQ(Middle().m_iStarGain, 2);
}

// Every case checks all 70 indexes, so a limit that opens one level too many or too few shows up
// at its exact index.
TEST_F(LevelResultsTest, LocksByNameAndIndex) {
    struct sCase {
        const char* maxLevel;
        const char* extraMaxLevel;
        std::vector<int> unlocked; // every other index 0..69 is locked
    };
    std::vector<int> upTo12, mainAndSomeExtra;
    for (int i = 0; i <= 12; ++i)
        upTo12.push_back(i);
    // With the limits "612" and "655" the levels between them are open too: index 30, level "630",
    // is above the first limit but not above the second. An empty limit opens nothing.
    for (int i = 0; i <= 55; ++i)
        mainAndSomeExtra.push_back(i);
    const sCase cases[] = {
        {"612", "", upTo12},
        {"", "", {}},
        {"612", "655", mainAndSomeExtra},
        {"6", "", {}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::string(c.maxLevel) + "/" + c.extraMaxLevel);
        GetProfileValue("max_level").SetString(c.maxLevel);
        GetProfileValue("extra_max_level").SetString(c.extraMaxLevel);
        // The lock is asked once by index and once by name, and both must agree. The limit "6"
        // opens none of them, because "600" is longer and sorts after it.
        for (int i = 0; i < 70; ++i) {
            const bool open = std::find(c.unlocked.begin(), c.unlocked.end(), i) != c.unlocked.end();
            EXPECT_EQ(IsLevelIndexLocked(i), !open) << i;
            EXPECT_EQ(IsLevelLocked(std::to_string(600 + i)), !open) << i;
        }
    }
    // Texts, byte by byte: a prefix sorts first.
    GetProfileValue("max_level").SetString("612");
    GetProfileValue("extra_max_level").SetString("");
    // "61" is a prefix of the limit "612" and sorts before it, so it is open, while "6120" sorts
    // after it and is locked. The byte 0xff has to compare as 255. As a signed char it would be
    // -1, sort before '6' and count as open.
    EXPECT_FALSE(IsLevelLocked("61"));
    EXPECT_TRUE(IsLevelLocked("6120"));
    EXPECT_TRUE(IsLevelLocked("\xff"));
}

// The buffers are named first, because the index is expected to come from finding the stored name
// among them.
TEST_F(LevelResultsTest, TheCurrentLevelOfEachLevelSet) {
    NameLevels();
    struct sCase {
        bool extra;
        const char* curLevel;
        const char* extraCurLevel;
        int index;
    };
    // An empty name, or one like "999" that no buffer has, gives index 0. With the extra levels on
    // and their name empty the result is also 0, so the main set's "612" is not used in its place.
    const sCase cases[] = {
        {false, "612", "655", 12}, {true, "612", "655", 55}, {false, "", "655", 0},
        {false, "999", "", 0},     {true, "612", "", 0},     {false, "669", "", 69},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::string(c.curLevel) + "/" + c.extraCurLevel + (c.extra ? " extra" : ""));
        Middle().m_bExtraLevels = c.extra;
        GetProfileValue("cur_level").SetString(c.curLevel);
        GetProfileValue("extra_cur_level").SetString(c.extraCurLevel);
        EXPECT_EQ(Middle().GetCurLevelIndex(), c.index);
    }

    Middle().m_bExtraLevels = true;
    // Only the key of the chosen set is written. The "669" checked below is what the last case of
    // the loop left in "cur_level".
    Middle().SetCurLevel(57);
    EXPECT_EQ(GetProfileValue("extra_cur_level").AsString(), "657");
    EXPECT_EQ(GetProfileValue("cur_level").AsString(), "669");
    Middle().m_bExtraLevels = false;
    Middle().SetCurLevel(3);
    EXPECT_EQ(GetProfileValue("cur_level").AsString(), "603");
    // The last named level has index 69, so 70 has no name to store and the key becomes an empty
    // text. The other set's key stays as it was.
    Middle().SetCurLevel(70);
    EXPECT_EQ(GetProfileValue("cur_level").AsString(), "");
    EXPECT_EQ(GetProfileValue("extra_cur_level").AsString(), "657");
    // The names are read without moving what a reader of the buffer sees.
    EXPECT_EQ(Middle().GetLevelBuffer(12)->GetReadPos(), 0);
}

} // namespace
