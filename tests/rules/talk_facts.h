#pragma once

// What the texts of a level say, and what stands for it in the level: the
// lexicon (data/levels/facts/lexicon.txt) knows the words that name things,
// places and states a player could look for, each word's concept with what
// may stand for it (objects of some classes and kinds, a feature of the
// background's picture, a state of the level); the facts files (one per
// level, data/levels/facts/6NN.txt, and the shared ones for task lines,
// object hints, achievements and comics) list, text by text, the fact that
// backs each concept and number the text names. A text may name nothing
// without its fact, and a fact is checked against the level at the moment
// its text shows.
//
// Lexicon lines:   CONCEPT: word, two words, ... = STAND-IN; STAND-IN ...
//   object PATTERN...  objects that stand for it (object, class and self
//                      facts); PATTERN is CLASS[:KIND][@TAG], CLASS the name
//                      level descriptions give the class or *, KIND a
//                      pattern with * (tree*), TAG exact
//   feature KIND...    a feature of the background of one of these kinds
//   burning, ruined, order, night, spread, meteors, lightning, crossroads,
//   badge, timed, addressed, speaker, story, plot, weather KIND...: the
//   state facts the concept allows
// Facts files:     text KEY [@LEVEL...] [end]
//                    CONCEPT: KIND ARGS...      (a number's concept is its
//                    value, a level's "level N" or "extra N")
//                    arrow TARGET               (a tutorial step's arrow)

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qim_test {

struct sObjectPattern {
    std::string m_sClass; // "*" for any
    int m_iType = -1;     // -1 for any
    std::string m_sKind;  // a pattern; empty for any
    std::string m_sTag;   // empty for any
};

struct sConcept {
    std::string m_sName;
    std::vector<std::vector<std::string>> m_vPhrases;
    // For each phrase: its last word must end a clause (a phrase written
    // with a full stop, "first."), so that "do that first" counts and "the
    // first fire" does not.
    std::vector<bool> m_vEndsClause;
    std::vector<sObjectPattern> m_vObjects;
    std::vector<std::string> m_vFeatureKinds;
    // The state facts allowed ("burning", "weather", ...), with their
    // arguments where the lexicon gives some ("weather" -> rain, snow).
    std::map<std::string, std::vector<std::string>> m_States;
    int m_iLine = 0;
};

// One thing a text names: a concept of the lexicon, a number, or a level.
struct sMention {
    std::string m_sConcept; // the concept's name, the number's value, "level 11"
    std::string m_sWords;   // as the text has them
    bool m_bNumber = false;
    int m_iValue = 0;
};

class cLexicon {
public:
    // False with the first fault ("line N: ...") in error.
    bool Parse(const std::string& text, std::string& error);
    const sConcept* Find(const std::string& name) const;
    // The mentions of the text in order, colour tags and format marks left
    // out; a longer phrase is taken before the shorter ones it holds.
    std::vector<sMention> Scan(const std::string& text) const;
    const std::vector<sConcept>& GetConcepts() const { return m_vConcepts; }

private:
    std::vector<sConcept> m_vConcepts;
};

struct sFact {
    std::string m_sConcept; // empty for an arrow
    std::string m_sKind;
    std::vector<std::string> m_vArgs;
    std::string m_sWhere; // "602.txt:7"
};

struct sTextFacts {
    std::string m_sKey;
    std::string m_sWhere;
    // The levels of a shared file's text; empty: where the text shows.
    std::vector<std::string> m_vLevels;
    // Checked at the level's end (a won level) rather than where it shows.
    bool m_bAtEnd = false;
    std::vector<sFact> m_vFacts;
};

class cFactsBook {
public:
    // A facts file by its name ("602.txt"); false with the first fault.
    bool ParseFile(const std::string& name, const std::string& text, std::string& error);
    // The level's own entry of the key, else a shared one that names the
    // level or names none; null when there is none.
    const sTextFacts* Find(const std::string& key, const std::string& level) const;
    // Every entry of a shared file that names the level.
    std::vector<const sTextFacts*> NamingLevel(const std::string& level) const;
    const std::vector<sTextFacts>& GetAll() const { return m_vTexts; }

private:
    std::vector<sTextFacts> m_vTexts;
    // Level files by level ("602"), shared files under "".
    std::map<std::string, std::vector<size_t>> m_ByFile;
};

// The text as a player reads it: colour tags ("^RRGGBBAA", "^^", "^N") and
// format marks ("%i", "%s") left out.
std::string PlainText(const std::string& text);

// Faults of a text's facts that need no level: a mention without a fact, a
// fact whose concept the text does not name, a fact the concept does not
// allow, a number fact of another value. One line each.
std::vector<std::string> CheckMentions(const std::string& text, const sTextFacts* facts, const cLexicon& lexicon,
                                       bool tutorialWithTarget);

// The kinds of a background feature and whether a colour looks like one.
bool IsFeatureKnown(const std::string& kind);
bool LooksLike(const std::string& kind, uint32_t argb);

} // namespace qim_test
