/*
 * Turns a thumbnail recipe into one atlas PNG and a Lua script for it. The text is parsed into
 * thumbnail kinds and level ranges, and every kind is crossed with every level to give the sprite
 * list that is laid out in the atlas. Each level's picture is then put together from PNG files
 * made earlier, shrunk to the window of each kind and blended in at its sprite's place, with the
 * kinds' frames drawn on top last. Canvas rows count from the bottom, while PNG rows count from
 * the top. A step that fails returns false with a message in error, and nothing is written until
 * all drawing has succeeded.
 */
#include "tools/picmake/thumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/path.h"
#include "tools/atlasmake/atlas_layout.h"
#include "tools/atlasmake/atlas_output.h"
#include "tools/atlasmake/atlas_recipe.h"
#include "tools/atlasmake/atlas_svg.h"
#include "tools/common/recipe_reader.h"
#include "tools/common/tool_common.h"
#include "tools/picmake/picture_recipe.h"

namespace picmake {

namespace {

// The highest level number a range may name. The message in Levels spells the limit out as 9999,
// so the two change together.
constexpr int kMaxLevel = 9999;

// Fills the recipe directive by directive, checking each against what the earlier lines stored. It
// writes straight into the caller's recipe, so after a failure the lines before the fault are
// still in it.
class cThumbParser : public tools::cRecipeParser {
public:
    cThumbParser(std::string& error, sThumbRecipe& recipe) : cRecipeParser(error), m_Recipe(recipe) {}

    bool Parse(const std::string& text) {
        tools::cRecipeLines lines(text);
        std::vector<std::string> words;
        while (lines.NextWords(words)) {
            m_iLine = lines.GetLineNumber();
            if (!Line(words))
                return false;
        }
        // Line refuses every other directive until the atlas name is set, so this is reached only
        // by a text without a single directive.
        if (m_Recipe.sAtlas.empty())
            return FailRecipe("no atlas line");
        if (m_Recipe.vKinds.empty() || m_Recipe.vLevels.empty())
            return FailRecipe("no thumbnail or no levels");
        return true;
    }

private:
    // Reads w[0] unchecked, so it relies on NextWords handing over at least one word.
    bool Line(const std::vector<std::string>& w) {
        if (w[0] == "atlas")
            return Atlas(w);
        if (m_Recipe.sAtlas.empty())
            return Fail("the atlas line comes first");
        if (w[0] == "thumbnail")
            return Thumbnail(w);
        if (w[0] == "levels")
            return Levels(w);
        return Fail("unknown directive '" + w[0] + "'");
    }

    // A non-empty sAtlas doubles as the mark that the atlas line has been seen, both here and in
    // Line.
    bool Atlas(const std::vector<std::string>& w) {
        if (!m_Recipe.sAtlas.empty())
            return Fail("a second atlas line");
        if (w.size() != 2 && w.size() != 4)
            return Fail("atlas NAME [width N]");
        if (!atlasmake::IsValidName(w[1]))
            return Fail("bad atlas name '" + w[1] + "'");
        m_Recipe.sAtlas = w[1];
        if (w.size() == 4) {
            int width = 0;
            // A power of two shares no bit with the number below it: 256 & 255 is 0 and passes, 96
            // & 95 is 64 and fails. Without a width the recipe's default stays.
            if (w[2] != "width" || !tools::ParseInt(w[3], atlasmake::kMinAtlasWidth, atlasmake::kMaxAtlasSide, width) ||
                (width & (width - 1)) != 0)
                return Fail("the atlas width is a power of two from 64 to 4096");
            m_Recipe.iAtlasWidth = width;
        }
        return true;
    }

    bool Thumbnail(const std::vector<std::string>& w) {
        // Nine words without a frame, eleven with one. The size is tested before w[4] and w[9] are
        // read, so a short line cannot index past its end.
        if ((w.size() != 9 && w.size() != 11) || w[4] != "window" || (w.size() == 11 && w[9] != "frame"))
            return Fail("thumbnail PREFIX W H window X Y W H [frame DRAWING]");
        sThumbKind kind;
        kind.sPrefix = w[1];
        if (!atlasmake::IsValidName(kind.sPrefix))
            return Fail("bad prefix '" + kind.sPrefix + "'");
        const int side = atlasmake::kMaxSpriteSide;
        if (!tools::ParseInt(w[2], 1, side, kind.iWidth) || !tools::ParseInt(w[3], 1, side, kind.iHeight))
            return Fail("the size is 1 to " + std::to_string(side) + " pixels a side");
        // The order matters: X and Y are parsed first because they bound the width and height. In
        // a thumbnail 64 wide with X 4, the window may be 1 to 60 wide. X stops at W - 1 so that
        // at least one pixel is left.
        if (!tools::ParseInt(w[5], 0, kind.iWidth - 1, kind.iWindowX) ||
            !tools::ParseInt(w[6], 0, kind.iHeight - 1, kind.iWindowY) ||
            !tools::ParseInt(w[7], 1, kind.iWidth - kind.iWindowX, kind.iWindowWidth) ||
            !tools::ParseInt(w[8], 1, kind.iHeight - kind.iWindowY, kind.iWindowHeight))
            return Fail("the window lies inside the thumbnail");
        if (w.size() == 11) {
            if (!atlasmake::IsValidName(w[10]))
                return Fail("bad drawing name '" + w[10] + "'");
            kind.sFrame = w[10];
        }
        // Sprite names are the prefix followed by the level number, so two kinds with one prefix
        // would give the same names.
        for (const sThumbKind& other : m_Recipe.vKinds)
            if (other.sPrefix == kind.sPrefix)
                return Fail("a second thumbnail '" + kind.sPrefix + "'");
        m_Recipe.vKinds.push_back(kind);
        return true;
    }

    // FIRST is parsed before LAST because it is the lower limit of LAST; a range of a single
    // level, such as 5 5, is allowed.
    bool Levels(const std::vector<std::string>& w) {
        sThumbLevels levels;
        if (w.size() != 4 || !tools::ParseInt(w[1], 0, kMaxLevel, levels.iFirst) ||
            !tools::ParseInt(w[2], levels.iFirst, kMaxLevel, levels.iLast))
            return Fail("levels FIRST LAST RECIPE (0 to 9999, FIRST up to LAST)");
        if (!atlasmake::IsValidName(w[3]))
            return Fail("bad picture recipe name '" + w[3] + "'");
        levels.sRecipe = w[3];
        // Both ends belong to a range, so 1 to 5 and 5 to 9 overlap, while 1 to 5 and 6 to 9 do
        // not. An overlap would give a level two sprites of the same name in each kind.
        for (const sThumbLevels& other : m_Recipe.vLevels)
            if (levels.iFirst <= other.iLast && other.iFirst <= levels.iLast)
                return Fail("levels " + w[1] + " to " + w[2] + " overlap an earlier range");
        m_Recipe.vLevels.push_back(levels);
        return true;
    }

    // Owned by the caller, and must outlive the parser.
    sThumbRecipe& m_Recipe;
};

// The PNG file as canvas rows (from the bottom). False with a message.
bool ReadPngCanvas(const std::string& path, int w, int h, atlasmake::cCanvas& out, int x, int y, std::string& error) {
    qim::cImageData image;
    if (qim::ReadPng(&image, qim::cPath(path)) != qim::IMAGE_FILE_OK) {
        error = "cannot read " + path;
        return false;
    }
    const int format = image.GetFormat();
    const int bytes = format == qim::IMAGE_FORMAT_R8G8B8A8 ? 4 : format == qim::IMAGE_FORMAT_R8G8B8 ? 3 : 0;
    // A bytes of 0 marks a format other than the two handled. The size must match the recipe
    // exactly, so a picture made before its recipe was resized is refused here.
    if (!bytes || image.GetWidth() != w || image.GetHeight() != h) {
        error = path + " is not an RGB(A) picture of " + std::to_string(w) + " by " + std::to_string(h);
        return false;
    }
    const uint8_t* pixels = image.GetLevelData(0);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // The cast comes before the multiplication so that the offset is worked out in size_t.
            // In an RGBA picture 10 wide, row 2 and column 3 start at byte (2 * 10 + 3) * 4 = 92.
            const uint8_t* p = pixels + (static_cast<size_t>(row) * w + col) * bytes;
            const uint32_t a = bytes == 4 ? p[3] : 0xFF;
            // The file's bytes run R, G, B, A and are packed as 0xAARRGGBB. Pixels of alpha 0 are
            // skipped below, leaving the canvas as it was.
            const uint32_t argb = (a << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            // PNG rows run from the top.
            if (a == 0xFF)
                out.Set(x + col, y + h - 1 - row, argb & 0xFFFFFFu);
            else if (a)
                out.Blend(x + col, y + h - 1 - row, argb);
        }
    return true;
}

// What each of n output cells covers of the source span [start, start +
// length): (source index, weight) pairs, the weights of a cell summing to 1.
std::vector<std::vector<std::pair<int, double>>> Cover(double start, double length, int n, int limit) {
    // With start 0.5, length 3, n 2 and limit 4, step is 1.5. Cell 0 spans 0.5 to 2.0 and takes a
    // third from source 0 and two thirds from source 1; cell 1 spans 2.0 to 3.5 and takes two
    // thirds from source 2 and a third from source 3.
    std::vector<std::vector<std::pair<int, double>>> cells(n);
    const double step = length / n;
    for (int i = 0; i < n; ++i) {
        const double a = start + i * step, b = a + step;
        // The bounds 0 and limit keep rounding at the ends of the span from giving an index
        // outside the picture.
        for (int s = std::max(0, static_cast<int>(std::floor(a))); s < limit && s < b; ++s) {
            const double part = std::min(b, s + 1.0) - std::max(a, static_cast<double>(s));
            if (part > 0.0)
                cells[i].push_back({s, part / step});
        }
    }
    return cells;
}

} // namespace

// The recipe is reset first, so nothing from an earlier parse survives, and a second atlas line is
// judged against this text alone.
bool ParseThumbnails(const std::string& text, sThumbRecipe& recipe, std::string& error) {
    recipe = sThumbRecipe();
    return cThumbParser(error, recipe).Parse(text);
}

// Names come kind by kind, then level by level, the order in which MakeThumbnails builds its
// sprites; change both loops together.
std::vector<std::string> ThumbnailNames(const sThumbRecipe& recipe) {
    std::vector<std::string> names;
    for (const sThumbKind& kind : recipe.vKinds)
        for (const sThumbLevels& levels : recipe.vLevels)
            for (int level = levels.iFirst; level <= levels.iLast; ++level)
                names.push_back(kind.sPrefix + std::to_string(level));
    return names;
}

// Each pass replaces the leftmost pair of underscores, so a__b__c becomes a/b/c and a___b becomes
// a/_b. Single underscores stay.
std::string PictureFolder(const std::string& recipe) {
    std::string folder = recipe;
    for (size_t at; (at = folder.find("__")) != std::string::npos;)
        folder.replace(at, 2, "/");
    return folder;
}

// The recipe text supplies only the size and the cuts; the pixels come from the PNG files under
// data, which must already have been made. The name has to match a picture of the recipe exactly.
bool ReadMadePicture(const std::string& pictures, const std::string& data, const std::string& recipe,
                     const std::string& name, atlasmake::cCanvas& picture, std::string& error) {
    std::string text;
    const std::string recipePath = pictures + "/" + recipe + ".txt";
    if (!tools::ReadWholeFile(recipePath, text)) {
        error = "cannot read " + recipePath;
        return false;
    }
    std::vector<sPictureRecipe> all;
    if (!ParsePictures(text, all, error)) {
        error = recipePath + ": " + error;
        return false;
    }
    const auto it = std::find_if(all.begin(), all.end(), [&](const sPictureRecipe& p) { return p.sName == name; });
    if (it == all.end()) {
        error = recipePath + " has no picture " + name;
        return false;
    }
    const std::string folder = data + "/" + PictureFolder(recipe) + "/";
    picture = atlasmake::cCanvas(it->iWidth, it->iHeight);
    if (it->vCuts.empty())
        return ReadPngCanvas(folder + name + ".png", it->iWidth, it->iHeight, picture, 0, 0, error);
    // A picture with cuts has no file of its own, so it is rebuilt by placing each cut where it
    // was taken from.
    for (const sCut& cut : it->vCuts)
        if (!ReadPngCanvas(folder + cut.sName + ".png", cut.iWidth, cut.iHeight, picture, cut.iX, cut.iY, error))
            return false;
    return true;
}

// Crops the picture to the proportions of the result, then averages the source area under each
// output pixel, weighting partly covered pixels by their share.
atlasmake::cCanvas Shrink(const atlasmake::cCanvas& picture, int w, int h) {
    atlasmake::cCanvas out(w, h);
    const double pw = picture.GetWidth(), ph = picture.GetHeight();
    // The middle part with the shape of the result.
    double cw = pw, ch = ph;
    // Compares pw / ph with w / h by cross-multiplying. An 800 by 600 picture shrunk to 64 by 64
    // is too wide: cw becomes 600, and the span starts at 100, cutting 100 from each side.
    if (pw * h > ph * w)
        cw = ph * w / h;
    else
        ch = pw * h / w;
    // The columns and rows are weighted separately and once for all; a pixel's weight is the
    // product of the two.
    const auto xs = Cover((pw - cw) / 2.0, cw, w, picture.GetWidth());
    const auto ys = Cover((ph - ch) / 2.0, ch, h, picture.GetHeight());
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Premultiplied sums, so that clear pixels give no colour.
            double sum[4] = {0, 0, 0, 0};
            for (const auto& [y, wy] : ys[j])
                for (const auto& [x, wx] : xs[i]) {
                    const uint32_t c = picture.Get(x, y);
                    const double a = (c >> 24) / 255.0, k = wx * wy;
                    sum[0] += k * a * ((c >> 16) & 0xFF);
                    sum[1] += k * a * ((c >> 8) & 0xFF);
                    sum[2] += k * a * (c & 0xFF);
                    sum[3] += k * a;
                }
            // Wholly clear cells stay clear, and the division by sum[3] below never meets zero.
            if (sum[3] <= 0.0)
                continue;
            // Dividing by the averaged alpha undoes the premultiplying. Half opaque red and half
            // clear sums to 127.5 red and 0.5 alpha, giving red 255 at alpha 128 instead of a
            // darkened red.
            auto channel = [&](double v) {
                return static_cast<uint32_t>(std::clamp(std::lround(v / sum[3]), 0L, 255L));
            };
            const uint32_t alpha = static_cast<uint32_t>(std::clamp(std::lround(sum[3] * 255.0), 0L, 255L));
            const uint32_t rgb = (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
            if (alpha == 0xFF)
                out.Set(i, j, rgb);
            else if (alpha)
                out.Blend(i, j, (alpha << 24) | rgb);
        }
    return out;
}

// The PNG is written before the script, so a failure on the script leaves the new PNG in place.
bool MakeThumbnails(const std::string& text, const std::string& source, const std::string& pictures,
                    const std::string& data, const std::string& art, const std::string& outDir, std::string& error) {
    sThumbRecipe recipe;
    if (!ParseThumbnails(text, recipe, error))
        return false;
    // The sprites in the atlas's order: kind by kind, level by level.
    atlasmake::sAtlasRecipe atlas;
    atlas.iWidth = recipe.iAtlasWidth;
    // Says which kind and level sprite i stands for; the index is shared with atlas.vSprites and
    // layout.vPlaces. The pointers lead into recipe's vectors, which must not grow or be
    // reassigned after this.
    struct sSource {
        const sThumbKind* m_pKind;
        const sThumbLevels* m_pLevels;
        int m_iLevel;
    };
    std::vector<sSource> sources;
    for (const sThumbKind& kind : recipe.vKinds)
        for (const sThumbLevels& levels : recipe.vLevels)
            for (int level = levels.iFirst; level <= levels.iLast; ++level) {
                atlasmake::sSpriteRecipe sprite;
                sprite.sName = kind.sPrefix + std::to_string(level);
                sprite.iWidth = kind.iWidth;
                sprite.iHeight = kind.iHeight;
                atlas.vSprites.push_back(sprite);
                sources.push_back({&kind, &levels, level});
            }
    atlasmake::sAtlasLayout layout;
    if (!atlasmake::LayoutAtlas(atlas, layout, error))
        return false;
    atlasmake::cCanvas canvas(layout.iWidth, layout.iHeight);
    // Each level's picture read once, shrunk for every kind.
    for (const sThumbLevels& levels : recipe.vLevels)
        for (int level = levels.iFirst; level <= levels.iLast; ++level) {
            atlasmake::cCanvas picture(1, 1);
            // The picture is looked up by the bare level number, so level 7 needs a picture named
            // 7, without leading zeros.
            if (!ReadMadePicture(pictures, data, levels.sRecipe, std::to_string(level), picture, error))
                return false;
            for (size_t i = 0; i < sources.size(); ++i) {
                // Ranges are compared by address. With two kinds and levels 1 to 3, level 2
                // matches sprites 1 and 4.
                if (sources[i].m_pLevels != &levels || sources[i].m_iLevel != level)
                    continue;
                const sThumbKind& kind = *sources[i].m_pKind;
                const atlasmake::sFramePlace& place = layout.vPlaces[i][0];
                const atlasmake::cCanvas small = Shrink(picture, kind.iWindowWidth, kind.iWindowHeight);
                for (int y = 0; y < kind.iWindowHeight; ++y)
                    for (int x = 0; x < kind.iWindowWidth; ++x)
                        if (const uint32_t c = small.Get(x, y))
                            canvas.Blend(place.iX + kind.iWindowX + x, place.iY + kind.iWindowY + y, c);
            }
        }
    // The frames over the pictures, each drawing read once.
    for (const sThumbKind& kind : recipe.vKinds) {
        // A kind without a frame never asks for the art folder, so art may be empty when no kind
        // names a drawing.
        if (kind.sFrame.empty())
            continue;
        const std::string path = atlasmake::SvgPath(art, kind.sFrame);
        if (path.empty()) {
            error = "no art folder for the frame " + kind.sFrame;
            return false;
        }
        atlasmake::cSvgArt svg;
        if (!svg.Load(path, error))
            return false;
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i].m_pKind == &kind) {
                const atlasmake::sFramePlace& place = layout.vPlaces[i][0];
                // The frame is drawn over the whole thumbnail, not just its window, so it can
                // cover the window's edges; it has to come after the pictures.
                if (!svg.Draw(canvas, 0, 1, place.iX, place.iY, kind.iWidth, kind.iHeight, error))
                    return false;
            }
    }
    const std::string base = outDir + "/" + recipe.sAtlas;
    if (!atlasmake::WriteCanvasPng(canvas, base + ".png", error))
        return false;
    std::string script = atlasmake::SpriteScript(atlas, layout, recipe.sAtlas, source);
    const std::string maker = "made by atlasmake";
    // The script is built by atlasmake's own code, so its credit is changed to name this tool. If
    // the phrase is not found, the script is written as it is.
    if (const size_t at = script.find(maker); at != std::string::npos)
        script.replace(at, maker.size(), "made by thumbmake");
    if (!tools::WriteWholeFile(base + ".lua", script)) {
        error = "cannot write " + base + ".lua";
        return false;
    }
    return true;
}

} // namespace picmake
