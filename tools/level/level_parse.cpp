/*
 * Reads the text of a level line by line into a description. SplitLine cuts a line into words, the
 * parser picks a handler by the first word, and the handlers fill the level while they keep track
 * of the header, the current layer and the road that may still take points. Order matters: header
 * values come before the first layer, the level name before any layer, a layer before any object.
 * Types are looked up through a table that the caller passes, and ReadRoadPoints passes a small
 * one of its own to get just the road.
 */
#include "tools/level/level_text.h"

#include <cstdint>
#include <cstring>
#include <set>

#include "tools/common/recipe_reader.h"

// The level reader itself, apart from the table of the game's classes, so
// that a tool which needs only a description's road (the picture maker)
// reads it as the compiler does without linking the game.

namespace levelc {

namespace {

// Passes the whole range of int32_t, negatives included, so tighter limits such as the layer's are
// left to the caller.
bool ParseInt(const std::string& text, int32_t& value) { return tools::ParseInt(text, INT32_MIN, INT32_MAX, value); }

using tools::HexDigit;

// "X,Y" with exactly one comma.
bool ParsePair(const std::string& text, sPoint& point) {
    const size_t comma = text.find(',');
    // The second search refuses "3,4,5", the first refuses a lone "3".
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        return false;
    // The first number is stored before the second is read, so after a failure the point may be
    // half changed.
    return ParseFloat(text.substr(0, comma), point.fX) && ParseFloat(text.substr(comma + 1), point.fY);
}

// Splits a line into words; a quoted string is one word with its quotes and
// may hold blanks and '#'. Stops at a '#' outside quotes.
bool SplitLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        // Quotes may open in the middle of a word, so name="a # b" stays one word, its quotes and
        // blanks included.
        std::string word;
        bool quoted = false;
        bool comment = false;
        while (i < n) {
            const char d = line[i];
            if (!quoted && (d == ' ' || d == '\t' || d == '\r'))
                break;
            // A '#' that touches a word still starts a comment: road#old gives the word road, and
            // the rest of the line is dropped.
            if (!quoted && d == '#') {
                comment = true;
                break;
            }
            if (d == '"')
                quoted = !quoted;
            else if (quoted && d == '\\' && i + 1 < n) {
                // Takes the backslash together with the character after it, so that an escaped
                // quote does not end the string. The pair stays as written; Unquote resolves it
                // later.
                word += d;
                ++i;
            }
            word += line[i];
            ++i;
        }
        // The line ran out inside quotes; strings cannot go on to the next line.
        if (quoted) {
            error = "unterminated string";
            return false;
        }
        words.push_back(word);
        if (comment)
            break;
    }
    return true;
}

// Turns a quoted word from SplitLine into the bytes it stands for. The result is built up in
// place, so on failure it may hold the part already decoded.
bool Unquote(const std::string& word, std::string& bytes, std::string& error) {
    // The length test refuses a single quote character, which would otherwise pass as both the
    // opening and the closing one.
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
        error = "expected a string in double quotes: " + word;
        return false;
    }
    bytes.clear();
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        const char c = word[i];
        // SplitLine lets "a"b"c" through as one word because its quotes pair up; the inner ones
        // are refused here.
        if (c == '"') {
            error = "stray quote in " + word;
            return false;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        // The last character is the closing quote, so a backslash right before it has nothing to
        // escape.
        if (i + 2 >= word.size()) {
            error = "escape at the end of " + word;
            return false;
        }
        const char e = word[++i];
        switch (e) {
        case '"':
        case '\\':
            bytes += e;
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'x': {
            // Both digits must lie before the closing quote. \x41 gives 4 * 16 + 1 = 65, the
            // letter A, and the index then skips the two digits.
            const int hi = i + 1 < word.size() - 1 ? HexDigit(word[i + 1]) : -1;
            const int lo = i + 2 < word.size() - 1 ? HexDigit(word[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "\\x needs two hexadecimal digits in " + word;
                return false;
            }
            bytes += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default:
            error = std::string("unknown escape \\") + e + " in " + word;
            return false;
        }
    }
    // Counts decoded bytes, so \x41 weighs one and not four.
    if (bytes.size() > kMaxStringBytes) {
        error = "string longer than " + std::to_string(kMaxStringBytes) + " bytes";
        return false;
    }
    return true;
}

// Holds references to the lookup, the level and the error text, so all three must outlive it. The
// first fault ends the run and leaves the level partly filled.
class cParser : public tools::cRecipeParser {
public:
    cParser(const sTypeLookup& types, sLevelText& level, std::string& error)
        : cRecipeParser(error), m_Types(types), m_Level(level) {}

    bool Run(const std::string& text) {
        m_Level = sLevelText();
        tools::cRecipeLines lines(text);
        std::string line;
        while (lines.NextLine(line)) {
            m_iLine = lines.GetLineNumber();
            std::vector<std::string> words;
            std::string error;
            if (!SplitLine(line, words, error))
                return Fail(error);
            // A blank or comment line never reaches Statement, so it may stand between a road and
            // its points.
            if (!words.empty() && !Statement(words))
                return false;
        }
        // Only the end of the text can show this for a description without layers, since Layer is
        // the other place that asks for the name.
        if (!m_bNameSet)
            return FailRecipe("no level statement");
        return true;
    }

private:
    bool Statement(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        // Handled before the road is forgotten below, so several points lines in a row add to the
        // same road.
        if (head == "points")
            return Points(words);
        // Any other statement ends the road. This also drops the pointer before Object can grow
        // the list and move the objects it points into.
        m_pRoad = nullptr;
        if (head == "level" || head == "version" || head == "last_id" || head == "scene")
            return Header(words);
        if (head == "layer")
            return Layer(words);
        // Whatever is not a known statement is taken for an object type, so a misspelt statement
        // is reported as an unknown type.
        return Object(words);
    }

    bool Header(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        if (m_bInLayers)
            return Fail(head + " must come before the first layer");
        if (words.size() != 2)
            return Fail(head + " takes one value");
        // The set lives as long as the parser, so a second version line is caught however far it
        // stands from the first.
        if (!m_Seen.insert(head).second)
            return Fail(head + " given twice");
        const std::string& value = words[1];
        std::string error;
        // Statement sends just four words here, so what is neither level, version nor last_id is
        // the scene.
        if (head == "level") {
            if (!Unquote(value, m_Level.sName, error))
                return Fail(error);
            m_bNameSet = true;
        } else if (head == "version") {
            if (!ParseInt(value, m_Level.iVersion))
                return Fail("version must be an integer: " + value);
        } else if (head == "last_id") {
            if (!ParseInt(value, m_Level.iLastId))
                return Fail("last_id must be an integer: " + value);
            m_Level.bLastIdSet = true;
        } else if (!ParseSceneName(value, m_Level.Scene)) {
            return Fail("scene must be level, map or base: " + value);
        }
        return true;
    }

    bool Layer(const std::vector<std::string>& words) {
        // The other header statements may stand before the name; it has to be there only by the
        // first layer.
        if (!m_bNameSet)
            return Fail("the level statement must come first");
        int32_t layer = 0;
        if (words.size() != 2 || !ParseInt(words[1], layer) || layer < 0 || layer >= kLayerCount)
            return Fail("layer takes a number from 0 to 9");
        m_bInLayers = true;
        // Layers may come in any order and more than once; each object takes the number that is
        // current on its line.
        m_iLayer = layer;
        return true;
    }

    bool Object(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        // A name is tried first and a number second, so a type can also be written by its id.
        const sTypeInfo* info = m_Types.pByName(head);
        if (!info) {
            int32_t id = 0;
            if (ParseInt(head, id))
                info = m_Types.pById(id);
            if (!info)
                return Fail("unknown object type: " + head);
        }
        if (!m_bInLayers)
            return Fail("an object needs a layer statement before it");

        // Built apart and added to the level only once all its words have been read without a
        // fault.
        sLevelObject object;
        object.iType = info->iId;
        object.iLayer = m_iLayer;
        object.iLine = m_iLine;
        const bool road = info->iId == kRoadType;
        const bool fly = info->iId == kFlyDecorType;
        bool anchorSet = false;
        std::set<std::string> seen;
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            // Splits at the first '=', so a value may hold more of them: name="a=b" has the key
            // name.
            const size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0)
                return Fail("expected key=value: " + word);
            const std::string key = word.substr(0, eq);
            const std::string value = word.substr(eq + 1);
            if (!seen.insert(key).second)
                return Fail(key + " given twice");
            // Tested before Field, which would take keys such as at or scale for any object.
            if (road && key != "id")
                return Fail("a road takes only id; its points follow on points lines");
            if (key == "anchor" && !fly)
                return Fail("only a fly_decor has an anchor");
            if (!Field(object, key, value))
                return false;
            anchorSet = anchorSet || key == "anchor";
        }
        // Done after all keys are read, so their order does not matter: at=10,20 without an anchor
        // puts the anchor at 10,20.
        if (fly && !anchorSet)
            object.Anchor = object.Pos;
        m_Level.vObjects.push_back(object);
        // Points into the list itself, not to the local object, so that points lines reach the
        // stored road.
        m_pRoad = road ? &m_Level.vObjects.back() : nullptr;
        return true;
    }

    bool Field(sLevelObject& object, const std::string& key, const std::string& value) {
        std::string error;
        if (key == "id") {
            if (!ParseInt(value, object.iId))
                return Fail("id must be an integer: " + value);
        } else if (key == "data") {
            if (!ParseInt(value, object.iData))
                return Fail("data must be an integer: " + value);
        } else if (key == "at") {
            if (!ParsePair(value, object.Pos))
                return Fail("at takes X,Y: " + value);
        } else if (key == "anchor") {
            if (!ParsePair(value, object.Anchor))
                return Fail("anchor takes X,Y: " + value);
        } else if (key == "angle") {
            if (!ParseFloat(value, object.fAngle))
                return Fail("angle must be a number: " + value);
        } else if (key == "scale") {
            // One number scales both ways: 2 gives 2 and 2, while 2,3 sets them apart.
            if (value.find(',') != std::string::npos) {
                if (!ParsePair(value, object.Scale))
                    return Fail("scale takes S or SX,SY: " + value);
            } else {
                if (!ParseFloat(value, object.Scale.fX))
                    return Fail("scale takes S or SX,SY: " + value);
                object.Scale.fY = object.Scale.fX;
            }
        } else if (key == "name" || key == "kind" || key == "tag") {
            // The three strings share their reading; only the target differs, and the key goes in
            // front of the error.
            std::string& target = key == "name" ? object.sName : key == "kind" ? object.sKind : object.sTag;
            if (!Unquote(value, target, error))
                return Fail(key + ": " + error);
        } else {
            return Fail("unknown key: " + key);
        }
        return true;
    }

    bool Points(const std::vector<std::string>& words) {
        if (!m_pRoad)
            return Fail("points must follow a road");
        // A line with the word points alone is accepted and adds nothing.
        for (size_t i = 1; i < words.size(); ++i) {
            sPoint point;
            if (!ParsePair(words[i], point))
                return Fail("a point is X,Y: " + words[i]);
            m_pRoad->vPoints.push_back(point);
        }
        return true;
    }

    const sTypeLookup& m_Types;
    sLevelText& m_Level;
    bool m_bNameSet = false;
    bool m_bInLayers = false;
    int32_t m_iLayer = 0;
    std::set<std::string> m_Seen;
    // The road that points lines add to; only the statement right after it.
    sLevelObject* m_pRoad = nullptr;
};

// The road reader's table: the scene's road and flyer by name and id (the
// two records of their own); any other name or id stands for some class,
// which the road's points do not need to know.
const sTypeInfo kRoadInfo{kRoadType, "road", "cRoad", false, true, false};
const sTypeInfo kFlyInfo{kFlyDecorType, "fly_decor", "cFlyDecor", true, true, true};
// Objects under this entry get type 0 and are passed over by ReadRoadPoints, yet their keys are
// still checked.
const sTypeInfo kOtherInfo{0, "", "", true, true, true};

// Gives null just for a number, which makes the parser ask RoadTypeById; otherwise a road written
// by its id would be lost among the other classes.
const sTypeInfo* RoadTypeByName(const std::string& name) {
    if (name == kRoadInfo.pName)
        return &kRoadInfo;
    if (name == kFlyInfo.pName)
        return &kFlyInfo;
    int32_t id = 0;
    // A number is an id: the reader looks it up by id.
    return ParseInt(name, id) ? nullptr : &kOtherInfo;
}

const sTypeInfo* RoadTypeById(int id) { return id == kRoadType ? &kRoadInfo : id == kFlyDecorType ? &kFlyInfo : &kOtherInfo; }

} // namespace

// Besides plain numbers it takes the exact bits of a float, for values that must come back
// unchanged: bits:40000000 is 2.0.
bool ParseFloat(const std::string& text, float& value) {
    if (text.compare(0, 5, "bits:") == 0) {
        // Five characters of prefix and eight hexadecimal digits, 32 bits in all; shorter forms
        // are not padded.
        if (text.size() != 13)
            return false;
        uint32_t bits = 0;
        for (size_t i = 5; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0)
                return false;
            bits = bits * 16 + static_cast<uint32_t>(digit);
        }
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // Written as numbers, "inf" and "nan" read too, as they always have.
    return tools::ParseFloat(text, value, false);
}

bool ParseLevelTextWith(const std::string& text, const sTypeLookup& types, sLevelText& level, std::string& error) {
    // The parser lives only for this call, so a lookup built in the caller's argument list lasts
    // long enough.
    cParser parser(types, level, error);
    return parser.Run(text);
}

bool ReadRoadPoints(const std::string& text, std::vector<sPoint>& points, std::string& error) {
    // A text without a road succeeds and leaves the points empty, so callers must be ready for
    // none.
    points.clear();
    sLevelText level;
    if (!ParseLevelTextWith(text, sTypeLookup{RoadTypeByName, RoadTypeById}, level, error))
        return false;
    const sLevelObject* road = nullptr;
    for (const sLevelObject& object : level.vObjects) {
        if (object.iType != kRoadType)
            continue;
        // Two roads would leave it open whose points are meant, so the second is an error with its
        // own line.
        if (road) {
            error = tools::LineError(object.iLine, "a second road");
            return false;
        }
        road = &object;
    }
    if (road)
        points = road->vPoints;
    return true;
}

// Leaves the scene as it was when the word is unknown.
bool ParseSceneName(const std::string& text, eScene& scene) {
    if (text == "level")
        scene = eScene::Level;
    else if (text == "map")
        scene = eScene::Map;
    else if (text == "base")
        scene = eScene::Base;
    else
        return false;
    return true;
}

const char* SceneName(eScene scene) {
    switch (scene) {
    case eScene::Level:
        return "level";
    case eScene::Map:
        return "map";
    case eScene::Base:
        return "base";
    case eScene::Any:
        break;
    }
    // This word is for display: ParseSceneName does not take it back, unlike the other three.
    return "any";
}

} // namespace levelc
