#include "tools/level/level_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "tools/common/recipe_reader.h"

namespace levelc {

namespace {

uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }

bool ParseInt(const std::string& text, int32_t& value) { return tools::ParseInt(text, INT32_MIN, INT32_MAX, value); }

using tools::HexDigit;

// "X,Y" with exactly one comma.
bool ParsePair(const std::string& text, sPoint& point) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        return false;
    return ParseFloat(text.substr(0, comma), point.fX) && ParseFloat(text.substr(comma + 1), point.fY);
}

std::string FormatPair(const sPoint& point) { return FormatFloat(point.fX) + "," + FormatFloat(point.fY); }

// Length of the well-formed UTF-8 sequence at text[i], or 0 (overlong forms,
// surrogates and values past U+10FFFF are not well formed).
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t code;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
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
        std::string word;
        bool quoted = false;
        bool comment = false;
        while (i < n) {
            const char d = line[i];
            if (!quoted && (d == ' ' || d == '\t' || d == '\r'))
                break;
            if (!quoted && d == '#') {
                comment = true;
                break;
            }
            if (d == '"')
                quoted = !quoted;
            else if (quoted && d == '\\' && i + 1 < n) {
                word += d;
                ++i;
            }
            word += line[i];
            ++i;
        }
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

bool Unquote(const std::string& word, std::string& bytes, std::string& error) {
    if (word.size() < 2 || word.front() != '"' || word.back() != '"') {
        error = "expected a string in double quotes: " + word;
        return false;
    }
    bytes.clear();
    for (size_t i = 1; i + 1 < word.size(); ++i) {
        const char c = word[i];
        if (c == '"') {
            error = "stray quote in " + word;
            return false;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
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
    if (bytes.size() > kMaxStringBytes) {
        error = "string longer than " + std::to_string(kMaxStringBytes) + " bytes";
        return false;
    }
    return true;
}

class cParser : public tools::cRecipeParser {
public:
    cParser(sLevelText& level, std::string& error) : cRecipeParser(error), m_Level(level) {}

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
            if (!words.empty() && !Statement(words))
                return false;
        }
        if (!m_bNameSet)
            return FailRecipe("no level statement");
        return true;
    }

private:
    bool Statement(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        if (head == "points")
            return Points(words);
        m_pRoad = nullptr;
        if (head == "level" || head == "version" || head == "last_id" || head == "scene")
            return Header(words);
        if (head == "layer")
            return Layer(words);
        return Object(words);
    }

    bool Header(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        if (m_bInLayers)
            return Fail(head + " must come before the first layer");
        if (words.size() != 2)
            return Fail(head + " takes one value");
        if (!m_Seen.insert(head).second)
            return Fail(head + " given twice");
        const std::string& value = words[1];
        std::string error;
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
        if (!m_bNameSet)
            return Fail("the level statement must come first");
        int32_t layer = 0;
        if (words.size() != 2 || !ParseInt(words[1], layer) || layer < 0 || layer >= kLayerCount)
            return Fail("layer takes a number from 0 to 9");
        m_bInLayers = true;
        m_iLayer = layer;
        return true;
    }

    bool Object(const std::vector<std::string>& words) {
        const std::string& head = words[0];
        const sTypeInfo* info = FindTypeByName(head);
        if (!info) {
            int32_t id = 0;
            if (ParseInt(head, id))
                info = FindTypeById(id);
            if (!info)
                return Fail("unknown object type: " + head);
        }
        if (!m_bInLayers)
            return Fail("an object needs a layer statement before it");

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
            const size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0)
                return Fail("expected key=value: " + word);
            const std::string key = word.substr(0, eq);
            const std::string value = word.substr(eq + 1);
            if (!seen.insert(key).second)
                return Fail(key + " given twice");
            if (road && key != "id")
                return Fail("a road takes only id; its points follow on points lines");
            if (key == "anchor" && !fly)
                return Fail("only a fly_decor has an anchor");
            if (!Field(object, key, value))
                return false;
            anchorSet = anchorSet || key == "anchor";
        }
        if (fly && !anchorSet)
            object.Anchor = object.Pos;
        m_Level.vObjects.push_back(object);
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
            if (value.find(',') != std::string::npos) {
                if (!ParsePair(value, object.Scale))
                    return Fail("scale takes S or SX,SY: " + value);
            } else {
                if (!ParseFloat(value, object.Scale.fX))
                    return Fail("scale takes S or SX,SY: " + value);
                object.Scale.fY = object.Scale.fX;
            }
        } else if (key == "name" || key == "kind" || key == "tag") {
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
        for (size_t i = 1; i < words.size(); ++i) {
            sPoint point;
            if (!ParsePair(words[i], point))
                return Fail("a point is X,Y: " + words[i]);
            m_pRoad->vPoints.push_back(point);
        }
        return true;
    }

    sLevelText& m_Level;
    bool m_bNameSet = false;
    bool m_bInLayers = false;
    int32_t m_iLayer = 0;
    std::set<std::string> m_Seen;
    // The road that points lines add to; only the statement right after it.
    sLevelObject* m_pRoad = nullptr;
};

constexpr size_t kPointsPerLine = 6;
// Level names are 600 plus the level's index.
constexpr int32_t kFirstLevelNumber = 600;
constexpr int32_t kLevelNumbers = 70;

} // namespace

std::string FormatFloat(float value) {
    if (!std::isfinite(value)) {
        static const char kHex[] = "0123456789abcdef";
        const uint32_t bits = FloatBits(value);
        std::string text = "bits:";
        for (int shift = 28; shift >= 0; shift -= 4)
            text += kHex[(bits >> shift) & 0xF];
        return text;
    }
    // The shortest text that reads back to the same float.
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ParseFloat(const std::string& text, float& value) {
    if (text.compare(0, 5, "bits:") == 0) {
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

std::string QuoteString(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const size_t length = Utf8SequenceLength(bytes, i);
        if (length > 1) {
            text.append(bytes, i, length);
            i += length;
            continue;
        }
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c < 0x20 || c == 0x7F || length == 0) {
            // Control characters and bytes that are no UTF-8 keep the text
            // file clean and still give back the same bytes.
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 0xF];
        } else {
            text += static_cast<char>(c);
        }
        ++i;
    }
    text += '"';
    return text;
}

bool ParseLevelText(const std::string& text, sLevelText& level, std::string& error) {
    cParser parser(level, error);
    return parser.Run(text);
}

std::string PrintLevelText(const sLevelText& level) {
    std::string out;
    out += "level " + QuoteString(level.sName) + "\n";
    out += "version " + std::to_string(level.iVersion) + "\n";
    if (level.bLastIdSet)
        out += "last_id " + std::to_string(level.iLastId) + "\n";
    if (level.Scene != eScene::Any)
        out += std::string("scene ") + SceneName(level.Scene) + "\n";

    bool first = true;
    int32_t layer = 0;
    for (const sLevelObject& object : level.vObjects) {
        if (first || object.iLayer != layer) {
            out += "\nlayer " + std::to_string(object.iLayer) + "\n";
            layer = object.iLayer;
            first = false;
        }
        const sTypeInfo* info = FindTypeById(object.iType);
        out += info ? info->pName : std::to_string(object.iType);
        if (object.iId != 0)
            out += " id=" + std::to_string(object.iId);
        if (object.iType == kRoadType) {
            out += "\n";
            for (size_t i = 0; i < object.vPoints.size(); i += kPointsPerLine) {
                out += "  points";
                for (size_t k = i; k < object.vPoints.size() && k < i + kPointsPerLine; ++k)
                    out += " " + FormatPair(object.vPoints[k]);
                out += "\n";
            }
            continue;
        }
        out += " at=" + FormatPair(object.Pos);
        if (!SameBits(object.fAngle, 0.0f))
            out += " angle=" + FormatFloat(object.fAngle);
        if (!SameBits(object.Scale.fX, 1.0f) || !SameBits(object.Scale.fY, 1.0f)) {
            if (SameBits(object.Scale.fX, object.Scale.fY))
                out += " scale=" + FormatFloat(object.Scale.fX);
            else
                out += " scale=" + FormatPair(object.Scale);
        }
        if (object.iType == kFlyDecorType &&
            (!SameBits(object.Anchor.fX, object.Pos.fX) || !SameBits(object.Anchor.fY, object.Pos.fY)))
            out += " anchor=" + FormatPair(object.Anchor);
        if (!object.sName.empty())
            out += " name=" + QuoteString(object.sName);
        if (!object.sKind.empty())
            out += " kind=" + QuoteString(object.sKind);
        if (!object.sTag.empty())
            out += " tag=" + QuoteString(object.sTag);
        if (object.iData != 0)
            out += " data=" + std::to_string(object.iData);
        out += "\n";
    }
    return out;
}

std::vector<std::string> CheckLevelText(const sLevelText& level) {
    std::vector<std::string> faults;
    auto fault = [&faults](const sLevelObject& object, const std::string& message) {
        faults.push_back(object.iLine > 0 ? tools::LineError(object.iLine, message) : message);
    };
    if (level.Scene == eScene::Level) {
        int32_t number = 0;
        if (!ParseInt(level.sName, number) || number < kFirstLevelNumber ||
            number >= kFirstLevelNumber + kLevelNumbers || level.sName != std::to_string(number))
            faults.push_back("a level is named \"600\" to \"669\", not " + QuoteString(level.sName));
    }
    std::map<int32_t, int> idLines;
    for (const sLevelObject& object : level.vObjects) {
        const sTypeInfo* info = FindTypeById(object.iType);
        const std::string what = info ? info->pName : std::to_string(object.iType);
        if (!SceneCreates(level.Scene, object.iType)) {
            if (level.Scene == eScene::Any)
                fault(object, "no scene creates a " + what);
            else
                fault(object, std::string("a ") + SceneName(level.Scene) + " scene cannot create a " + what);
        }
        if (object.iId < 0) {
            fault(object, "object id " + std::to_string(object.iId) + " is negative");
        } else if (object.iId > 0) {
            if (!idLines.emplace(object.iId, object.iLine).second)
                fault(object, "object id " + std::to_string(object.iId) + " given twice");
            if (level.bLastIdSet && object.iId > level.iLastId)
                fault(object,
                      "object id " + std::to_string(object.iId) + " is above last_id " + std::to_string(level.iLastId));
        }
    }
    return faults;
}

} // namespace levelc
