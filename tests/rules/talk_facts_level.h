#pragma once

// The facts of a text checked against the level at the moment the text
// shows (tests/rules/talk_facts.h has the files): the named object is there
// and drawn as what the word names, the fire burns, the order the text
// advises can be given, the number is the level's own, the feature lies in
// the background where its recipe puts it and looks like what it is.

#include <map>
#include <string>
#include <vector>

#include "tests/rules/talk_facts.h"
#include "tools/picmake/picture_recipe.h"

class cMagicWidget;
class cObject;
struct TrainingStep;

namespace qim_test {

// The features the backgrounds' recipes declare, and how much of each looks
// like its kind in the built picture.
class cPictureFeatures {
public:
    // The recipes from the source tree; false with the fault in error.
    bool Read(std::string& error);
    // Null when the level's picture declares no such feature.
    const picmake::sFeature* Find(const std::string& level, const std::string& name) const;
    // The share, 0 to 1, of the feature's pixels in the built background
    // that look like its kind; -1 when the picture cannot be read.
    float Share(const std::string& level, const picmake::sFeature& feature);

private:
    std::map<std::string, picmake::sPictureRecipe> m_Recipes;
    std::map<std::string, float> m_Shares;
};

// A share of the feature's pixels that looks like its kind.
constexpr float kFeatureShare = 0.35f;

// Where a text shows and what it is.
struct sTextMoment {
    cMagicWidget* m_pLevel = nullptr;
    std::string m_sKey;
    // A talk line's speaker ("chief"); empty for other texts.
    std::string m_sSpeaker;
    bool m_bTalk = false;
    // A shown tutorial step.
    const TrainingStep* m_pStep = nullptr;
    // The object whose hint this is.
    cObject* m_pHinted = nullptr;
    bool m_bComic = false;
    bool m_bAchievement = false;
    // The stock before the first order.
    std::vector<int> m_vStartStock;
};

// The faults of the facts now, one line each.
std::vector<std::string> CheckFactsNow(const sTextFacts& facts, const cLexicon& lexicon, const sTextMoment& moment,
                                       cPictureFeatures& features);

// Where the level keeps the value now, as number facts would name it
// ("task TaskWood", "price bridge1 food"): a hint for the one who writes a
// facts file.
std::vector<std::string> NumberSources(cMagicWidget& level, int value, const std::vector<int>& startStock,
                                       const cLexicon& lexicon);

// The objects of the level by name, or "#N" by id.
std::vector<cObject*> FindNamed(const cMagicWidget& level, const std::string& ref);
// The object matches the pattern (its class exactly, its kind by the pattern,
// its tag).
bool Matches(const sObjectPattern& pattern, cObject* object);
// The object draws something of itself.
bool IsDrawn(cMagicWidget& level, cObject* object);

} // namespace qim_test
