/*
 * Turns recipe text into an sAtlasRecipe and works out the values a sprite leaves open.
 * ParseRecipe passes the words of each line that has any to a cParser, which picks a handler by
 * the first word and fills the recipe it holds by reference. Bound and point lines change the
 * sprite added last, so the order of lines carries meaning. The first fault ends the parse; the
 * check of colours against frames waits for Finish, which runs after the last line.
 */
#include "tools/atlasmake/atlas_recipe.h"

#include <set>

#include "tools/common/recipe_reader.h"

namespace atlasmake {

namespace {

using tools::ParseColor;
using tools::ParseFloat;
using tools::ParseInt;

// Covers the shapes that Sprite does not test for itself. An unknown name leaves shape as it was.
bool ParseShape(const std::string& name, eShape& shape) {
    static const struct {
        const char* m_pName;
        eShape m_Shape;
    } kShapes[] = {{"ring", eShape::Ring},       {"disc", eShape::Disc},   {"tree", eShape::Tree},
                   {"snowman", eShape::Snowman}, {"bird", eShape::Bird},   {"star", eShape::Star},
                   {"wheel", eShape::Wheel},     {"house", eShape::House}, {"boat", eShape::Boat},
                   {"flower", eShape::Flower},   {"arrow", eShape::Arrow}};
    for (const auto& entry : kShapes)
        if (name == entry.m_pName) {
            shape = entry.m_Shape;
            return true;
        }
    return false;
}

// A power of two has a single bit set, so 256 & 255 is 0, while 96 & 95 leaves 64. Zero would pass
// the bit test, hence the first condition.
bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

class cParser : public tools::cRecipeParser {
public:
    cParser(sAtlasRecipe& recipe, std::string& error) : cRecipeParser(error), m_Recipe(recipe) {}

    bool Line(const tools::cRecipeLines& lines, const std::vector<std::string>& words) {
        // Set before a handler runs, since Fail puts m_iLine in its message. words must not be
        // empty, which NextWords ensures when it returns true.
        m_iLine = lines.GetLineNumber();
        const std::string& directive = words[0];
        if (directive == "atlas")
            return Atlas(words);
        if (directive == "sprite")
            return Sprite(words);
        if (directive == "bound")
            return Bound(words);
        if (directive == "point")
            return Point(words);
        return Fail("unknown directive '" + directive + "'");
    }

    bool Finish() {
        // Frames and colours may come in either order on a sprite line, so their counts are
        // compared here. No colours at all is fine: GetFrameColor then makes shades.
        for (const sSpriteRecipe& sprite : m_Recipe.vSprites)
            if (!sprite.vFrameColors.empty() && static_cast<int>(sprite.vFrameColors.size()) != sprite.iFrames) {
                // The reader is past the last line by now, so Fail needs the sprite's own line
                // number back.
                m_iLine = sprite.iLine;
                return Fail("sprite '" + sprite.sName + "' has " + std::to_string(sprite.vFrameColors.size()) +
                            " colours for " + std::to_string(sprite.iFrames) + " frames");
            }
        if (m_Recipe.vSprites.empty())
            return FailRecipe("the recipe has no sprites");
        return true;
    }

private:
    bool Atlas(const std::vector<std::string>& w) {
        if (!m_Recipe.vSprites.empty())
            return Fail("'atlas' must come before the sprites");
        int width = 0;
        if (w.size() != 3 || w[1] != "width" || !ParseInt(w[2], kMinAtlasWidth, kMaxAtlasSide, width) ||
            !IsPowerOfTwo(width))
            return Fail("expected 'atlas width N' with a power of two from 64 to 4096");
        m_Recipe.iWidth = width;
        return true;
    }

    bool Sprite(const std::vector<std::string>& w) {
        if (w.size() < 5)
            return Fail("expected 'sprite NAME WIDTH HEIGHT RRGGBB ...'");
        sSpriteRecipe s;
        s.iLine = m_iLine;
        s.sName = w[1];
        if (!IsValidName(s.sName))
            return Fail("bad sprite name '" + s.sName + "' (letters, digits and _)");
        // insert gives false in second for a name already in the set, so one call both tests and
        // records it.
        if (!m_Names.insert(s.sName).second)
            return Fail("sprite '" + s.sName + "' is already defined");
        if (!ParseInt(w[2], 1, kMaxSpriteSide, s.iWidth) || !ParseInt(w[3], 1, kMaxSpriteSide, s.iHeight))
            return Fail("bad size (1 to " + std::to_string(kMaxSpriteSide) + " pixels)");
        if (!ParseColor(w[4], s.uColor))
            return Fail("bad colour '" + w[4] + "' (RRGGBB)");
        size_t i = 5;
        // Each turn takes one key and its values and leaves i on the next key. A repeated frames,
        // fps, pivot or shape replaces the earlier value.
        while (i < w.size()) {
            const std::string& key = w[i++];
            // True when n more words remain from i, which is already past the key. With 7 words
            // and pivot at index 5, i is 6 and value(2) asks whether 8 <= 7, so w[i + 1] is not
            // read.
            auto value = [&](size_t n) { return i + n <= w.size(); };
            if (key == "frames") {
                if (!value(1) || !ParseInt(w[i], 1, kMaxFrames, s.iFrames))
                    return Fail("bad frame count (1 to " + std::to_string(kMaxFrames) + ")");
                i += 1;
            } else if (key == "fps") {
                if (!value(1) || !ParseFloat(w[i], s.fFps) || !(s.fFps > 0.0f))
                    return Fail("bad frame rate (above 0)");
                i += 1;
            } else if (key == "pivot") {
                if (!value(2) || !ParseFloat(w[i], s.Pivot.fX) || !ParseFloat(w[i + 1], s.Pivot.fY))
                    return Fail("expected 'pivot X Y'");
                // A flag, because 0 0 is a valid pivot and could not be told from an unset one.
                s.bPivotSet = true;
                i += 2;
            } else if (key == "shape") {
                if (!value(1))
                    return Fail("expected a shape");
                const std::string& shape = w[i++];
                if (shape == "rect")
                    s.Shape = eShape::Rect;
                else if (shape == "ellipse")
                    s.Shape = eShape::Ellipse;
                else if (shape == "diamond")
                    s.Shape = eShape::Diamond;
                else if (!ParseShape(shape, s.Shape))
                    return Fail("unknown shape '" + shape + "'");
            } else if (key == "colors") {
                // Every colour up to the next key.
                while (i < w.size()) {
                    uint32_t color = 0;
                    // No key consists of six hexadecimal digits, so the next key ends the list by
                    // failing as a colour. A mistyped colour after a good one ends it too and is
                    // then reported as an unknown key.
                    if (!ParseColor(w[i], color))
                        break;
                    s.vFrameColors.push_back(color);
                    ++i;
                }
                if (s.vFrameColors.empty())
                    return Fail("expected colours after 'colors'");
            } else {
                return Fail("unknown sprite key '" + key + "'");
            }
        }
        m_Recipe.vSprites.push_back(s);
        return true;
    }

    // The pointer leads into vSprites and holds only until another sprite is added, so callers use
    // it within one line. On null, Fail has already set the message.
    sSpriteRecipe* Last(const char* directive) {
        if (m_Recipe.vSprites.empty()) {
            Fail(std::string("'") + directive + "' before any sprite");
            return nullptr;
        }
        return &m_Recipe.vSprites.back();
    }

    bool Bound(const std::vector<std::string>& w) {
        sSpriteRecipe* s = Last("bound");
        if (!s)
            return false;
        if (!s->vBound.empty())
            return Fail("sprite '" + s->sName + "' has a bound polygon already");
        // The directive and three pairs make 7 words. The even count of numbers is what lets the
        // loop read w[i + 1].
        if (w.size() < 7 || (w.size() - 1) % 2 != 0)
            return Fail("expected 'bound X Y X Y X Y ...' with at least 3 points");
        for (size_t i = 1; i < w.size(); i += 2) {
            sPoint p;
            if (!ParseFloat(w[i], p.fX) || !ParseFloat(w[i + 1], p.fY))
                return Fail("bad coordinate in 'bound'");
            s->vBound.push_back(p);
        }
        return true;
    }

    bool Point(const std::vector<std::string>& w) {
        sSpriteRecipe* s = Last("point");
        if (!s)
            return false;
        sNamedPoint p;
        if (w.size() != 4 || !ParseColor(w[1], p.uColor) || !ParseFloat(w[2], p.Pos.fX) || !ParseFloat(w[3], p.Pos.fY))
            return Fail("expected 'point RRGGBB X Y'");
        s->vPoints.push_back(p);
        return true;
    }

    sAtlasRecipe& m_Recipe;
    std::set<std::string> m_Names;
};

} // namespace

sPoint sSpriteRecipe::GetPivot() const {
    if (bPivotSet)
        return Pivot;
    return sPoint{static_cast<float>(iWidth) / 2.0f, static_cast<float>(iHeight) / 2.0f};
}

// A listed colour wins; otherwise the shade is in steps of 1/256. With 4 frames the scale runs
// 256, 235, 214, 192, so a channel of 255 ends at 191.
uint32_t sSpriteRecipe::GetFrameColor(int frame) const {
    if (frame >= 0 && frame < static_cast<int>(vFrameColors.size()))
        return vFrameColors[frame];
    // Also keeps the division by iFrames - 1 from dividing by zero.
    if (iFrames < 2)
        return uColor;
    // From the colour itself down to three quarters of it.
    const uint32_t scale = 256 - static_cast<uint32_t>(64 * frame / (iFrames - 1));
    uint32_t out = 0;
    // Each channel is scaled apart, so none carries into its neighbour.
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (uColor >> shift) & 0xFF;
        out |= ((c * scale) >> 8) << shift;
    }
    return out;
}

bool IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    // Plain ASCII ranges, so the locale has no say. No dot or slash gets through.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

bool ParseRecipe(const std::string& text, sAtlasRecipe& recipe, std::string& error) {
    // Drops what the caller's recipe held. After a failure it keeps the sprites read before the
    // fault, so use it only when the result is true.
    recipe = sAtlasRecipe();
    cParser parser(recipe, error);
    tools::cRecipeLines lines(text);
    std::vector<std::string> words;
    while (lines.NextWords(words))
        if (!parser.Line(lines, words))
            return false;
    return parser.Finish();
}

} // namespace atlasmake
