#include "tools/atlasmake/atlas_output.h"

#include <cstdio>
#include <cstring>

#include "engine/image_data.h"
#include "engine/image_readers.h"
#include "engine/path.h"
#include "tools/atlasmake/atlas_svg.h"
#include "tools/common/tool_common.h"

namespace atlasmake {

namespace {

// Nine significant digits give every float back exactly when read again.
std::string Num(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
    return buffer;
}

std::string Channel(uint32_t rgb, int shift) { return std::to_string((rgb >> shift) & 0xFF); }

bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    if (tools::WriteWholeFile(path, text))
        return true;
    error = "cannot write " + path;
    return false;
}

// Whether the file reads back, through the game's own reader, as the
// canvas: PNG rows run from the top, the canvas's from the bottom.
bool ReadsBackAs(const std::string& path, const cCanvas& canvas) {
    qim::cImageData back;
    if (qim::ReadPng(&back, qim::cPath(path)) != qim::IMAGE_FILE_OK || back.GetFormat() != qim::IMAGE_FORMAT_R8G8B8A8 ||
        back.GetWidth() != canvas.GetWidth() || back.GetHeight() != canvas.GetHeight())
        return false;
    const uint8_t* pixels = back.GetLevelData(0);
    const size_t stride = static_cast<size_t>(canvas.GetWidth()) * 4;
    if (!pixels || back.GetLevelSize(0) != stride * canvas.GetHeight())
        return false;
    const uint8_t* bytes = canvas.GetBytes().data();
    for (int row = 0; row < canvas.GetHeight(); ++row)
        if (std::memcmp(pixels + stride * row, bytes + stride * (canvas.GetHeight() - 1 - row), stride) != 0)
            return false;
    return true;
}

// Through a temporary file beside the target, checked and renamed over it,
// so that a failed or cut-short write never leaves a broken image where the
// build expects a whole one.
bool WritePngWhole(const qim::cImageData& image, const cCanvas& canvas, const std::string& path) {
    const std::string temporary = path + ".part";
    const bool ok = qim::WritePng(&image, qim::cPath(temporary)) == qim::IMAGE_FILE_OK &&
                    ReadsBackAs(temporary, canvas) && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

} // namespace

bool WriteCanvasPng(const cCanvas& canvas, const std::string& path, std::string& error) {
    // The canvas holds its rows from the bottom, the order the PNG writer
    // turns upright.
    qim::cImageData image(qim::IMAGE_FORMAT_R8G8B8A8, canvas.GetWidth(), canvas.GetHeight(), 1);
    uint8_t* pixels = image.GetLevelData(0);
    if (!pixels || image.GetLevelSize(0) != canvas.GetBytes().size()) {
        error = "cannot hold the image";
        return false;
    }
    std::memcpy(pixels, canvas.GetBytes().data(), canvas.GetBytes().size());
    if (!WritePngWhole(image, canvas, path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool DrawAtlas(const sAtlasRecipe& recipe, const sAtlasLayout& layout, const std::string& art, cCanvas& canvas,
               std::string& error) {
    canvas = cCanvas(layout.iWidth, layout.iHeight);
    for (size_t i = 0; i < recipe.vSprites.size(); ++i) {
        const sSpriteRecipe& sprite = recipe.vSprites[i];
        const std::string path = SvgPath(art, sprite.sName);
        const bool drawn = FileExists(path);
        cSvgArt svg;
        if (drawn && !svg.Load(path, error))
            return false;
        for (size_t k = 0; k < layout.vPlaces[i].size(); ++k) {
            const sFramePlace& place = layout.vPlaces[i][k];
            if (!drawn)
                DrawFrame(canvas, sprite, static_cast<int>(k), place.iX, place.iY);
            else if (!svg.Draw(canvas, static_cast<int>(k), sprite.iFrames, place.iX, place.iY, sprite.iWidth,
                               sprite.iHeight, error))
                return false;
        }
    }
    return true;
}

std::string SpriteScript(const sAtlasRecipe& recipe, const sAtlasLayout& layout, const std::string& textureName,
                         const std::string& source) {
    const float width = static_cast<float>(layout.iWidth);
    const float height = static_cast<float>(layout.iHeight);
    std::string s;
    s += "-- The sprites of the texture \"" + textureName + "\", made by atlasmake from " + source + ". Do not edit.\n";
    s += "local r\n";
    for (size_t i = 0; i < recipe.vSprites.size(); ++i) {
        const sSpriteRecipe& sprite = recipe.vSprites[i];
        const sPoint pivot = sprite.GetPivot();
        const float w = static_cast<float>(sprite.iWidth);
        const float h = static_cast<float>(sprite.iHeight);
        s += "\nr = createTextureInfoEx(\"" + sprite.sName + "\")\n";
        s += "addTextureInfoExNodes(r, \"" + textureName + "\", {\n";
        for (const sFramePlace& place : layout.vPlaces[i]) {
            s += "  { dx = " + Num(pivot.fX) + ", dy = " + Num(pivot.fY) +
                 ", u = " + Num(static_cast<float>(place.iX) / width) +
                 ", v = " + Num(static_cast<float>(place.iY) / height) + ", cu = " + Num(w / width) +
                 ", cv = " + Num(h / height) + ", w = " + Num(w) + ", h = " + Num(h) + " },\n";
        }
        s += "}, " + Num(sprite.fFps) + ")\n";
        if (!sprite.vBound.empty()) {
            s += "addBoundInfoExNodes(r, {";
            for (size_t p = 0; p < sprite.vBound.size(); ++p)
                s += std::string(p ? ", " : " ") + "{ x = " + Num(sprite.vBound[p].fX - pivot.fX) +
                     ", y = " + Num(sprite.vBound[p].fY - pivot.fY) + " }";
            s += " })\n";
        }
        if (!sprite.vPoints.empty()) {
            s += "addPointsInfoExNodes(r, {\n";
            for (const sNamedPoint& point : sprite.vPoints)
                s += "  { r = " + Channel(point.uColor, 16) + ", g = " + Channel(point.uColor, 8) +
                     ", b = " + Channel(point.uColor, 0) + ", x = " + Num(point.Pos.fX - pivot.fX) +
                     ", y = " + Num(point.Pos.fY - pivot.fY) + " },\n";
            s += "})\n";
        }
    }
    return s;
}

bool MakeAtlas(const std::string& recipeText, const std::string& name, const std::string& source,
               const std::string& outDir, std::string& error, const std::string& art) {
    if (!IsValidName(name)) {
        error = "bad atlas name '" + name + "' (letters, digits and _)";
        return false;
    }
    sAtlasRecipe recipe;
    if (!ParseRecipe(recipeText, recipe, error))
        return false;
    sAtlasLayout layout;
    if (!LayoutAtlas(recipe, layout, error))
        return false;
    cCanvas canvas(1, 1);
    if (!DrawAtlas(recipe, layout, art, canvas, error))
        return false;
    const std::string base = outDir + "/" + name;
    if (!WriteCanvasPng(canvas, base + ".png", error))
        return false;
    return WriteText(base + ".lua", SpriteScript(recipe, layout, name, source), error);
}

} // namespace atlasmake
