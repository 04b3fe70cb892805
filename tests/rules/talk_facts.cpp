/*
 * Turns the lexicon and the facts files into tables and compares what a text names with the facts
 * listed for it. cLexicon::Parse and cFactsBook::ParseFile have to fill their tables before
 * CheckMentions can give a useful answer. CheckMentions then calls cLexicon::Scan, which cleans
 * the text with PlainText, cuts it into words and finds level names, numbers and phrases. Lexicon
 * phrases and texts go through the same Tokens, so they can be compared word for word. What joins
 * a mention to its fact is the concept string alone, compared exactly. The colour test at the end
 * works on its arguments only and shares nothing with the tables but the feature kinds.
 */
#include "tests/rules/talk_facts.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <sstream>

#include "tools/level/level_types.h"

namespace qim_test {

namespace {

// The carriage return goes too, since getline leaves one at the end of a line with CRLF endings. A
// string of nothing but these characters comes back empty, which the parsers use to skip blank
// lines.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Empty parts between two separators are kept, so "a,,b" gives "a", "" and "b" and Parse can
// report the gap. A separator at the very end adds no part: "a, b," gives two.
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by))
        parts.push_back(Trim(part));
    return parts;
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// The cast to unsigned char is needed, because std::tolower is undefined for negative values other
// than EOF, and char may be signed.
std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The state facts a concept may allow; the rest are object, class, self and
// feature facts, which the concept's patterns and kinds allow.
const std::set<std::string>& StateKinds() {
    static const std::set<std::string> kinds{"burning",  "ruined",     "order", "night", "spread",
                                             "meteors",  "lightning",  "badge", "timed", "weather",
                                             "addressed", "speaker",   "story", "crossroads", "plot"};
    return kinds;
}

// The tag is cut off first, so a colon inside it is not taken for the one before the kind:
// "*:tree*@a:b" gives class "*", kind "tree*" and tag "a:b".
bool ParsePattern(const std::string& text, sObjectPattern& pattern) {
    std::string rest = text;
    const size_t at = rest.find('@');
    if (at != std::string::npos) {
        pattern.m_sTag = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    const size_t colon = rest.find(':');
    if (colon != std::string::npos) {
        pattern.m_sKind = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    pattern.m_sClass = rest;
    // With * the type keeps its default of -1, any class. Another name must be known to
    // FindTypeByName, or the pattern is refused.
    if (rest == "*")
        return true;
    const levelc::sTypeInfo* type = levelc::FindTypeByName(rest);
    if (!type)
        return false;
    pattern.m_iType = type->iId;
    return true;
}

// The words of a text, lower case: letters, digits, hyphens and apostrophes
// inside a word; a possessive "'s" and a trailing apostrophe dropped.
std::vector<std::string> Tokens(const std::string& text, std::vector<bool>* clauseEnds = nullptr) {
    // clauseEnds, when given, grows in step with the tokens, one flag for each. "Do that first,
    // then go" sets the flags of "first" (the comma) and "go" (the end of the text).
    std::vector<std::string> tokens;
    std::string word;
    auto flush = [&] {
        // Marks left at the end go before the possessive is looked for: "towers'" becomes
        // "towers", "tower's" becomes "tower".
        while (!word.empty() && (word.back() == '-' || word.back() == '\''))
            word.pop_back();
        if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0)
            word.resize(word.size() - 2);
        while (!word.empty() && word.front() == '-')
            word.erase(word.begin());
        // flush runs at each separator, so for ", " it runs twice, the second time with no word;
        // that must not add a token.
        if (!word.empty()) {
            tokens.push_back(Lower(word));
            if (clauseEnds)
                clauseEnds->push_back(false);
        }
        word.clear();
    };
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || ((c == '-' || c == '\'') && !word.empty())) {
            word += c;
            continue;
        }
        flush();
        // The flag goes on the last token, so flush has to come first; otherwise the word before
        // would get it. Punctuation ahead of the first word has no token to mark.
        if (clauseEnds && !clauseEnds->empty() && std::string(".,:;!?").find(c) != std::string::npos)
            clauseEnds->back() = true;
    }
    flush();
    if (clauseEnds && !clauseEnds->empty())
        clauseEnds->back() = true;
    return tokens;
}

// 0 says that the word is no number word, so callers test for a value above 0.
int UnitValue(const std::string& w) {
    static const std::map<std::string, int> units{
        {"one", 1},        {"two", 2},        {"three", 3},      {"four", 4},       {"five", 5},
        {"six", 6},        {"seven", 7},      {"eight", 8},      {"nine", 9},       {"ten", 10},
        {"eleven", 11},    {"twelve", 12},    {"thirteen", 13},  {"fourteen", 14},  {"fifteen", 15},
        {"sixteen", 16},   {"seventeen", 17}, {"eighteen", 18},  {"nineteen", 19},  {"twenty", 20},
        {"thirty", 30},    {"forty", 40},     {"fifty", 50},     {"sixty", 60},     {"seventy", 70},
        {"eighty", 80},    {"ninety", 90}};
    const auto it = units.find(w);
    return it == units.end() ? 0 : it->second;
}

bool IsDigits(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number at tokens[i] (digits, number words, "a hundred", "half a
// minute", "twice"): its value and how many tokens it takes; 0 tokens when
// none begins there. A lone "one" is a pronoun more often than a count.
size_t ReadNumber(const std::vector<std::string>& t, size_t i, int& value) {
    // Fewer than seven digits fit a 32-bit int, so std::stoi cannot overflow. A longer run falls
    // through to the end and counts as no number.
    if (IsDigits(t[i]) && t[i].size() < 7) {
        value = std::stoi(t[i]);
        return 1;
    }
    if (t[i] == "twice") {
        value = 2;
        return 1;
    }
    if (t[i] == "half" && i + 2 < t.size() && t[i + 1] == "a" && t[i + 2] == "minute") {
        value = 30;
        return 3;
    }
    size_t j = i;
    // total holds the finished thousands, current the part below them. In "three thousand five
    // hundred" current is 3, "thousand" moves 3000 to total and clears current, then 5 becomes 500
    // and the value is 3500.
    int total = 0, current = 0;
    bool any = false;
    // "a" stands for 1 only right before "hundred" or "thousand"; anywhere else it is an ordinary
    // word. The loop below does the multiplying.
    if (t[j] == "a" && j + 1 < t.size() && (t[j + 1] == "hundred" || t[j + 1] == "thousand")) {
        current = 1;
        ++j;
        any = true;
    }
    bool afterHundred = false;
    while (j < t.size()) {
        const int unit = UnitValue(t[j]);
        // A unit may open a group, where current ends in 00, or add 1 to 9 to a round ten from 20
        // up. "two hundred and thirty five" goes 2, 200, 230, 235, while "ten five" stops at 10
        // and leaves "five" for the next read.
        if (unit > 0 && (current % 100 == 0 || (unit < 10 && current % 10 == 0 && current % 100 >= 20))) {
            current += unit;
            any = true;
            ++j;
            continue;
        }
        if (any && t[j] == "hundred") {
            current = (current == 0 ? 1 : current) * 100;
            afterHundred = true;
            ++j;
            continue;
        }
        if (any && t[j] == "thousand") {
            total += (current == 0 ? 1 : current) * 1000;
            current = 0;
            afterHundred = true;
            ++j;
            continue;
        }
        // "and" is taken only with a number word behind it: "a hundred and five" is 105 in four
        // tokens, "a hundred and more" is 100 in two.
        if (afterHundred && t[j] == "and" && j + 1 < t.size() && UnitValue(t[j + 1]) > 0) {
            ++j;
            continue;
        }
        break;
    }
    if (!any)
        return 0;
    // value is written even when a lone "one" then returns 0, so a caller has to go by the token
    // count. "one hundred" takes two tokens and does count.
    value = total + current;
    if (j == i + 1 && t[i] == "one")
        return 0;
    return j - i;
}

// "level 11" / "extra 3": the level as the player sees it named.
bool ReadLevelName(const std::vector<std::string>& t, size_t i, sMention& m) {
    // The bounds test stands first, so t[i + 1] is read only when it exists. Three digits at most
    // keep std::stoi in range.
    if (i + 1 >= t.size() || (t[i] != "level" && t[i] != "extra") || !IsDigits(t[i + 1]) || t[i + 1].size() > 3)
        return false;
    m.m_sConcept = t[i] + " " + t[i + 1];
    m.m_sWords = m.m_sConcept;
    m.m_iValue = std::stoi(t[i + 1]);
    return true;
}

} // namespace

std::string PlainText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^') {
            if (i + 1 < text.size() && text[i + 1] == '^') {
                ++i;
                continue;
            }
            // Eight hex digits after the caret go as a full colour; with one to seven only the
            // first goes, with none just the caret. "^3 fires" becomes " fires", and "^2bad"
            // becomes "bad" although all four characters are hex digits.
            size_t hex = 0;
            while (hex < 8 && i + 1 + hex < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1 + hex])))
                ++hex;
            i += hex == 8 ? 8 : (hex >= 1 ? 1 : 0);
            continue;
        }
        // Nothing is put in the mark's place, so "%i fires" names no number and needs no number
        // fact.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'i' || text[i + 1] == 's' || text[i + 1] == 'd')) {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Replaces the concepts of an earlier call, which ends the life of pointers Find gave out. It
// stops at the first fault and keeps the concepts of the lines above it.
bool cLexicon::Parse(const std::string& text, std::string& error) {
    m_vConcepts.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::map<std::string, std::string> phraseOwner;
    auto fail = [&](const std::string& message) {
        error = "lexicon line " + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before blank lines and remarks are skipped, so the number in an error is the
        // line's place in the text.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first colon and the first equals sign divide the line, so colons in object
        // patterns further on do no harm.
        const size_t colon = line.find(':');
        const size_t equals = line.find('=');
        if (colon == std::string::npos || equals == std::string::npos || equals < colon)
            return fail("expected 'CONCEPT: words, ... = STAND-IN; ...'");
        sConcept concept;
        // The name keeps its case, while cFactsBook::ParseFile lower-cases the concept of a fact.
        // The two are compared exactly, so a name has to be written in lower case to match.
        concept.m_sName = Trim(line.substr(0, colon));
        concept.m_iLine = number;
        if (concept.m_sName.empty() || Find(concept.m_sName))
            return fail("a concept without a name, or named twice: '" + concept.m_sName + "'");
        for (const std::string& phrase : Split(line.substr(colon + 1, equals - colon - 1), ',')) {
            const std::vector<std::string> words = Tokens(phrase);
            if (words.empty())
                return fail("an empty phrase");
            // The full stop stays in this key, so "first" and "first." are different phrases and
            // may belong to different concepts.
            const std::string joined = Lower(phrase);
            if (phraseOwner.count(joined))
                return fail("'" + phrase + "' names " + phraseOwner[joined] + " already");
            phraseOwner[joined] = concept.m_sName;
            concept.m_vPhrases.push_back(words);
            // Split has trimmed the phrase and it holds at least one word, so back() is valid. The
            // two vectors must grow together, because Scan reads both with one index.
            concept.m_vEndsClause.push_back(phrase.back() == '.');
        }
        for (const std::string& standIn : Split(line.substr(equals + 1), ';')) {
            const std::vector<std::string> w = Words(standIn);
            if (w.empty())
                return fail("an empty stand-in");
            if (w[0] == "object") {
                for (size_t i = 1; i < w.size(); ++i) {
                    sObjectPattern pattern;
                    if (!ParsePattern(w[i], pattern))
                        return fail("no class '" + w[i] + "'");
                    concept.m_vObjects.push_back(pattern);
                }
            } else if (w[0] == "feature") {
                for (size_t i = 1; i < w.size(); ++i) {
                    if (!IsFeatureKnown(w[i]))
                        return fail("no feature kind '" + w[i] + "'");
                    concept.m_vFeatureKinds.push_back(w[i]);
                }
            } else if (StateKinds().count(w[0])) {
                // This assigns, so a state given twice for one concept keeps only the later
                // arguments, while objects and feature kinds add up.
                concept.m_States[w[0]] = std::vector<std::string>(w.begin() + 1, w.end());
            } else {
                return fail("no stand-in '" + w[0] + "'");
            }
        }
        m_vConcepts.push_back(concept);
    }
    return true;
}

const sConcept* cLexicon::Find(const std::string& name) const {
    for (const sConcept& c : m_vConcepts)
        if (c.m_sName == name)
            return &c;
    return nullptr;
}

std::vector<sMention> cLexicon::Scan(const std::string& text) const {
    std::vector<bool> ends;
    const std::vector<std::string> t = Tokens(PlainText(text), &ends);
    std::vector<sMention> found;
    size_t i = 0;
    // A mention moves i past all its words, so mentions never overlap. Level names are tried
    // first; otherwise the 11 of "level 11" could be taken for a plain number.
    while (i < t.size()) {
        sMention m;
        if (ReadLevelName(t, i, m)) {
            found.push_back(m);
            i += 2;
            continue;
        }
        // The longest phrase of the lexicon that begins here.
        const sConcept* best = nullptr;
        size_t bestLength = 0;
        for (const sConcept& c : m_vConcepts)
            for (size_t p = 0; p < c.m_vPhrases.size(); ++p) {
                // Only a longer phrase replaces the best one, so among equal lengths the first in
                // the lexicon wins. The check against t.size() also keeps the flag lookup and
                // std::equal below inside the tokens.
                const std::vector<std::string>& phrase = c.m_vPhrases[p];
                if (phrase.size() <= bestLength || i + phrase.size() > t.size())
                    continue;
                if (c.m_vEndsClause[p] && !ends[i + phrase.size() - 1])
                    continue;
                if (std::equal(phrase.begin(), phrase.end(), t.begin() + static_cast<std::ptrdiff_t>(i))) {
                    best = &c;
                    bestLength = phrase.size();
                }
            }
        int value = 0;
        const size_t numberLength = ReadNumber(t, i, value);
        // On equal length the number wins over the phrase. A phrase "two towers" still beats the
        // number "two", two tokens against one.
        if (numberLength > 0 && numberLength >= bestLength) {
            m.m_bNumber = true;
            m.m_iValue = value;
            // The concept is the value in digits, so "a hundred and twenty" is backed by a fact
            // for 120.
            m.m_sConcept = std::to_string(value);
            for (size_t k = 0; k < numberLength; ++k)
                m.m_sWords += (k ? " " : "") + t[i + k];
            found.push_back(m);
            i += numberLength;
            continue;
        }
        if (best) {
            m.m_sConcept = best->m_sName;
            for (size_t k = 0; k < bestLength; ++k)
                m.m_sWords += (k ? " " : "") + t[i + k];
            found.push_back(m);
            i += bestLength;
            continue;
        }
        ++i;
    }
    return found;
}

// Adds to what earlier calls read, so a book is filled file by file. New entries can move m_vTexts
// in memory, so pointers from Find or NamingLevel should be taken after the last file is read.
// After a fault the entries already read stay.
bool cFactsBook::ParseFile(const std::string& name, const std::string& text, std::string& error) {
    std::string level = name.substr(0, name.find('.'));
    // Three digits before the first dot make a level file: "602.txt" belongs to level 602. Files
    // with other names are shared, and their entries go together under the empty level.
    const bool levelFile = level.size() == 3 && IsDigits(level);
    if (!levelFile)
        level.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& message) {
        error = name + ":" + std::to_string(number) + ": " + message;
        return false;
    };
    sTextFacts* current = nullptr;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = name + ":" + std::to_string(number);
        // A remark after " # " is the writer's ("#7" names an object by id).
        const size_t remark = line.find(" # ");
        const std::string trimmed = Trim(remark == std::string::npos ? line : line.substr(0, remark));
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        std::vector<std::string> w = Words(trimmed);
        if (w[0] == "text") {
            if (w.size() < 2)
                return fail("expected 'text KEY [@LEVEL...] [end]'");
            sTextFacts entry;
            entry.m_sKey = w[1];
            entry.m_sWhere = where;
            // "@602" is stored as "602", the form in which Find and NamingLevel compare levels.
            for (size_t i = 2; i < w.size(); ++i) {
                if (w[i] == "end")
                    entry.m_bAtEnd = true;
                else if (w[i].size() == 4 && w[i][0] == '@' && IsDigits(w[i].substr(1)) && !levelFile)
                    entry.m_vLevels.push_back(w[i].substr(1));
                else
                    return fail("'" + w[i] + "' is neither @LEVEL (shared files only) nor end");
            }
            // A key may come again in shared files with another list of levels; the same key with
            // the same list is refused. All shared files have one index list, so a repeat in a
            // second file is found too.
            for (size_t index : m_ByFile[level])
                if (m_vTexts[index].m_sKey == entry.m_sKey && m_vTexts[index].m_vLevels == entry.m_vLevels)
                    return fail("the text " + entry.m_sKey + " has facts already at " + m_vTexts[index].m_sWhere);
            m_vTexts.push_back(entry);
            m_ByFile[level].push_back(m_vTexts.size() - 1);
            // Taken anew after each push_back, which may move the entries. m_ByFile holds indices
            // and not pointers for the same reason.
            current = &m_vTexts.back();
            continue;
        }
        if (!current)
            return fail("a fact before the first 'text' line");
        sFact fact;
        fact.m_sWhere = where;
        // "Rain: weather rain" gives concept "rain", kind "weather" and argument "rain". The
        // concept is lower-cased because the tokens of a text are.
        const size_t colon = trimmed.find(':');
        std::string body = trimmed;
        if (colon != std::string::npos) {
            fact.m_sConcept = Lower(Trim(trimmed.substr(0, colon)));
            body = trimmed.substr(colon + 1);
        }
        w = Words(body);
        if (w.empty())
            return fail("a fact of no kind");
        // The kind is stored unchecked; whether the concept allows it is decided in CheckMentions,
        // which has the lexicon.
        fact.m_sKind = w[0];
        fact.m_vArgs.assign(w.begin() + 1, w.end());
        if (fact.m_sConcept.empty() && fact.m_sKind != "arrow")
            return fail("only an arrow fact goes without 'CONCEPT:'");
        current->m_vFacts.push_back(fact);
    }
    return true;
}

const sTextFacts* cFactsBook::Find(const std::string& key, const std::string& level) const {
    // An entry in the level's own file hides shared ones with the same key, even those that name
    // the level.
    const auto own = m_ByFile.find(level);
    if (own != m_ByFile.end())
        for (size_t index : own->second)
            if (m_vTexts[index].m_sKey == key)
                return &m_vTexts[index];
    const auto shared = m_ByFile.find("");
    if (shared == m_ByFile.end())
        return nullptr;
    // An entry that names the level is returned at once. One without levels is only remembered,
    // since a closer match may follow it.
    const sTextFacts* general = nullptr;
    for (size_t index : shared->second) {
        const sTextFacts& t = m_vTexts[index];
        if (t.m_sKey != key)
            continue;
        if (std::find(t.m_vLevels.begin(), t.m_vLevels.end(), level) != t.m_vLevels.end())
            return &t;
        if (t.m_vLevels.empty())
            general = &t;
    }
    return general;
}

// Shared entries without a list of levels are left out, although Find can return them for this
// level.
std::vector<const sTextFacts*> cFactsBook::NamingLevel(const std::string& level) const {
    std::vector<const sTextFacts*> naming;
    const auto shared = m_ByFile.find("");
    if (shared != m_ByFile.end())
        for (size_t index : shared->second) {
            const sTextFacts& t = m_vTexts[index];
            if (std::find(t.m_vLevels.begin(), t.m_vLevels.end(), level) != t.m_vLevels.end())
                naming.push_back(&t);
        }
    return naming;
}

// Checks both ways: each mention needs a fact with its concept, and each fact but an arrow needs a
// mention. It gathers faults without stopping, so a concept named twice with no fact gives two
// lines.
std::vector<std::string> CheckMentions(const std::string& text, const sTextFacts* facts, const cLexicon& lexicon,
                                       bool tutorialWithTarget) {
    std::vector<std::string> faults;
    const std::vector<sMention> mentions = lexicon.Scan(text);
    static const sTextFacts kNone;
    // A text without an entry is treated as one with no facts, so each of its mentions becomes a
    // fault.
    const sTextFacts& entry = facts ? *facts : kNone;
    std::set<std::string> named;
    for (const sMention& m : mentions) {
        named.insert(m.m_sConcept);
        const bool backed = std::any_of(entry.m_vFacts.begin(), entry.m_vFacts.end(),
                                        [&m](const sFact& f) { return f.m_sConcept == m.m_sConcept; });
        if (!backed)
            faults.push_back("names \"" + m.m_sWords + "\" (" + (m.m_bNumber ? "a number" : m.m_sConcept) +
                             ") with no fact");
    }
    bool arrow = false;
    for (const sFact& f : entry.m_vFacts) {
        if (f.m_sKind == "arrow") {
            arrow = true;
            if (f.m_vArgs.size() != 1)
                faults.push_back(f.m_sWhere + ": an arrow names one target");
            continue;
        }
        const std::string head = f.m_sWhere + ": " + f.m_sConcept + ": " + f.m_sKind;
        if (!named.count(f.m_sConcept)) {
            faults.push_back(head + ": the text does not name " + f.m_sConcept);
            continue;
        }
        // Numbers and level names have no entry in the lexicon, so both have to leave the loop
        // before the lookup below.
        const bool isNumber = IsDigits(f.m_sConcept);
        const bool isLevel = f.m_sConcept.compare(0, 6, "level ") == 0 || f.m_sConcept.compare(0, 6, "extra ") == 0;
        if (isNumber)
            continue; // its value is the level's to check
        if (isLevel) {
            // "level 11" is 610, "extra 1" is 650.
            int n = 0;
            // "level 11: level 610" gives 610 - 599 = 11 and passes; with 611 seen is "level 12"
            // and a fault follows. A fact of another kind or with a bad argument leaves seen
            // empty, which also differs from the concept.
            const bool ok = f.m_sKind == "level" && f.m_vArgs.size() == 1 && IsDigits(f.m_vArgs[0]);
            if (ok)
                n = std::stoi(f.m_vArgs[0]);
            const std::string seen =
                ok ? (n < 650 ? "level " + std::to_string(n - 599) : "extra " + std::to_string(n - 649)) : "";
            if (seen != f.m_sConcept)
                faults.push_back(head + ": the player sees that level named \"" + seen + "\"");
            continue;
        }
        const sConcept* concept = lexicon.Find(f.m_sConcept);
        if (!concept) {
            faults.push_back(head + ": no concept " + f.m_sConcept + " in the lexicon");
            continue;
        }
        bool allowed = false;
        if (f.m_sKind == "object" || f.m_sKind == "class" || f.m_sKind == "self" || f.m_sKind == "there")
            allowed = !concept->m_vObjects.empty();
        else if (f.m_sKind == "feature")
            allowed = !concept->m_vFeatureKinds.empty();
        else if (concept->m_States.count(f.m_sKind)) {
            // With "weather rain snow" in the lexicon a fact "weather rain" passes, while "weather
            // fog" and a bare "weather" do not. A state listed without arguments takes any.
            const std::vector<std::string>& args = concept->m_States.at(f.m_sKind);
            allowed = args.empty() || (!f.m_vArgs.empty() && std::find(args.begin(), args.end(), f.m_vArgs[0]) != args.end());
        }
        if (!allowed)
            faults.push_back(head + ": " + f.m_sConcept + " cannot stand for such a fact (lexicon line " +
                             std::to_string(concept->m_iLine) + ")");
    }
    if (tutorialWithTarget && !arrow)
        faults.push_back("a tutorial step with an arrow and no arrow fact: what it points at must be what it names");
    return faults;
}

// Parse accepts a feature kind only if it is in this set. A new kind also needs its test in
// LooksLike, which answers false for a kind it does not know.
bool IsFeatureKnown(const std::string& kind) {
    static const std::set<std::string> kinds{"water", "flood", "rock", "snow", "built", "forest",
                                             "field", "track", "dark",  "ice"};
    return kinds.count(kind) != 0;
}

// Alpha is ignored. The kinds overlap, so this tells whether a colour can be the given kind, not
// which kind it is: red 200, green 180, blue 120 passes as both field and track.
bool LooksLike(const std::string& kind, uint32_t argb) {
    const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
              b = static_cast<int>(argb & 0xFF);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // A brightness from 0 to 255 in whole numbers, green counting most: 200, 180, 120 gives (600 +
    // 1080 + 120) / 10 = 180.
    const int lum = (r * 3 + g * 6 + b) / 10;
    // Blue must clearly beat red but may trail green by up to 10, so greenish water passes: 60,
    // 120, 110 has 110 > 85 and 120 >= 120.
    if (kind == "water")
        return b > r + 25 && b + 10 >= g;
    // Flood water: muddy brown-grey darker than a road, or grey-green
    // greyer than grass.
    if (kind == "flood")
        return (r >= g && g >= b && r - b >= 15 && r - b <= 60 && lum >= 70 && lum <= 140) ||
               (g >= b && b > r + 10 && g - b < 30 && lum >= 70 && lum <= 150);
    if (kind == "ice")
        return b >= r && b >= g - 5 && lum > 150;
    // A small spread between the channels means a near grey; the brightness limits leave out the
    // darkest and the lightest greys.
    if (kind == "rock")
        return hi - lo < 45 && lum > 50 && lum < 215;
    if (kind == "snow")
        return lo > 195;
    // Defined by what it is not: neither clearly green nor a colour that passes the water test
    // above. A change to that test should be made here as well.
    if (kind == "built")
        return !(g > r + 12 && g > b + 12) && !(b > r + 25 && b + 10 >= g);
    if (kind == "forest")
        return g > r && g > b && lum < 130;
    if (kind == "field")
        return g > b + 20;
    if (kind == "track")
        return r > b + 30 && r + 10 >= g && g > b;
    if (kind == "dark")
        return lum < 90;
    return false;
}

} // namespace qim_test
