/*
 * Writes a level held in memory as text and reports faults in its content. PrintLevelText puts out
 * the header, then the objects in their stored order, leaving out fields at their defaults;
 * FormatFloat and QuoteString pick forms that keep the exact float bits and string bytes.
 * CheckLevelText goes over the same objects with the same type table and gathers faults without
 * changing the level. Reading begins here by handing the game's own type lookups to the general
 * reader.
 */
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

// memcpy copies the exact bit pattern; reading the float through a uint32_t pointer would be
// undefined behaviour.
uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Patterns are compared, not values: -0.0 differs from 0.0, and a NaN equals itself when its bits
// match. The printer relies on this, since an angle of -0.0 left out as a default would come back
// as 0.0.
bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }

bool ParseInt(const std::string& text, int32_t& value) { return tools::ParseInt(text, INT32_MIN, INT32_MAX, value); }

using tools::HexDigit;

std::string FormatPair(const sPoint& point) { return FormatFloat(point.fX) + "," + FormatFloat(point.fY); }

// Length of the well-formed UTF-8 sequence at text[i], or 0 (overlong forms,
// surrogates and values past U+10FFFF are not well formed).
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t code;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only begin overlong two-byte forms, so starting at C2 settles that case and
    // the last test needs no check for length 2.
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
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // These sequences have well-shaped bytes and fail only by value: E0 80 80 decodes to 0, ED A0
    // 80 to 0xD800, F4 90 80 80 to 0x110000.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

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
        // Eight digits, highest four bits first, so positive infinity becomes bits:7f800000.
        for (int shift = 28; shift >= 0; shift -= 4)
            text += kHex[(bits >> shift) & 0xF];
        return text;
    }
    // The shortest text that reads back to the same float.
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark stays a point. It writes no terminating
    // zero, which is why the string is cut at result.ptr.
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string QuoteString(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const size_t length = Utf8SequenceLength(bytes, i);
        // A multi-byte character is copied whole. An ASCII byte has length 1 and a malformed byte
        // 0; both go through the tests below one byte at a time, so decoding starts afresh right
        // after a bad byte.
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
    return ParseLevelTextWith(text, sTypeLookup{FindTypeByName, FindTypeById}, level, error);
}

std::string PrintLevelText(const sLevelText& level) {
    std::string out;
    out += "level " + QuoteString(level.sName) + "\n";
    out += "version " + std::to_string(level.iVersion) + "\n";
    if (level.bLastIdSet)
        out += "last_id " + std::to_string(level.iLastId) + "\n";
    if (level.Scene != eScene::Any)
        out += std::string("scene ") + SceneName(level.Scene) + "\n";

    // Layer 0 equals the starting value of layer, so without this flag a level beginning in layer
    // 0 would get no layer line before its first object.
    bool first = true;
    int32_t layer = 0;
    for (const sLevelObject& object : level.vObjects) {
        if (first || object.iLayer != layer) {
            out += "\nlayer " + std::to_string(object.iLayer) + "\n";
            layer = object.iLayer;
            first = false;
        }
        const sTypeInfo* info = FindTypeById(object.iType);
        // A type outside the table is written as its number, so the object still appears in the
        // text.
        out += info ? info->pName : std::to_string(object.iType);
        if (object.iId != 0)
            out += " id=" + std::to_string(object.iId);
        if (object.iType == kRoadType) {
            out += "\n";
            // Fourteen points give lines of six, six and two; a road without points gets no points
            // line.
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
        // One number stands for both axes only when their bits match; 2 and 2 print as scale=2, 2
        // and 3 as scale=2,3.
        if (!SameBits(object.Scale.fX, 1.0f) || !SameBits(object.Scale.fY, 1.0f)) {
            if (SameBits(object.Scale.fX, object.Scale.fY))
                out += " scale=" + FormatFloat(object.Scale.fX);
            else
                out += " scale=" + FormatPair(object.Scale);
        }
        // The default anchor is the object's position, not 0,0, so it is compared with Pos.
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
        // Comparing with to_string leaves one spelling per number: "0600" has the value 600 but is
        // refused.
        if (!ParseInt(level.sName, number) || number < kFirstLevelNumber ||
            number >= kFirstLevelNumber + kLevelNumbers || level.sName != std::to_string(number))
            faults.push_back("a level is named \"600\" to \"669\", not " + QuoteString(level.sName));
    }
    std::map<int32_t, int> idLines;
    for (const sLevelObject& object : level.vObjects) {
        const sTypeInfo* info = FindTypeById(object.iType);
        const std::string what = info ? info->pName : std::to_string(object.iType);
        // An id outside the table counts as one that cannot be created, so unknown types are
        // reported here too.
        if (!SceneCreates(level.Scene, object.iType)) {
            if (level.Scene == eScene::Any)
                fault(object, "no scene creates a " + what);
            else
                fault(object, std::string("a ") + SceneName(level.Scene) + " scene cannot create a " + what);
        }
        if (object.iId < 0) {
            fault(object, "object id " + std::to_string(object.iId) + " is negative");
        } else if (object.iId > 0) {
            // emplace keeps the first holder of an id and reports false for later ones, so an id
            // used three times gives two faults. Id 0 does not get here, because several objects
            // may each wait for a free id.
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
